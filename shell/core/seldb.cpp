/*
 * Settles which data-link file the data module connects through. Showing the form lists the
 * current folder's link files or, when there are none, drops the connection and asks for a file;
 * if none is given, it requests the end of the program. Select replaces the connection in a fixed
 * order: disconnect, set the string, connect. Abort depends on whether the old connection is still
 * open. DataLinkFileName is shared with the rest of the program and is changed as soon as the form
 * shows.
 */
#include "shell/core/seldb.h"

#include <QDir>
#include "platform/datalink/LinkFolder.h"
#include "platform/ui/DefaultButton.h"
#include "platform/ui/Dialogs.h"
#include "shell/core/ShellStrings.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/startup.h"

namespace kolvik {

using vandra::datalink::isVandraLinkName;
using vandra::ui::ModalResult;

QString DataLinkFileName;

TfmSelectDB::TfmSelectDB(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmSelectDB"));
    // With only the title hint the window has no close button, in line with FormCloseQuery, which
    // refuses to close until a result is set.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(211, 164);
    setFixedSize(size());
    lbAlias = new QListWidget(this);
    lbAlias->setObjectName(QStringLiteral("lbAlias"));
    lbAlias->setGeometry(45, 16, 121, 97);
    buSelect = new QPushButton(this);
    buSelect->setObjectName(QStringLiteral("buSelect"));
    buSelect->setGeometry(28, 128, 75, 25);
    buAbort = new QPushButton(this);
    buAbort->setObjectName(QStringLiteral("buAbort"));
    buAbort->setGeometry(108, 128, 75, 25);
    vandra::ui::setDefaultButton(buSelect);
    connectHandler(buSelect, &QPushButton::clicked, this, [this] { buSelectClick(); });
    connectHandler(lbAlias, &QListWidget::itemDoubleClicked, this, [this] { buSelectClick(); });
    connectHandler(buAbort, &QPushButton::clicked, this, [this] { buAbortClick(); });

    setWindowTitle(text(Str::SelectDBCaption));
    buSelect->setText(text(Str::SelectDBSelect));
    buAbort->setText(text(Str::SelectDBAbort));
}

void TfmSelectDB::FormShow()
{
    // Moves the window by the distance between the two centres; without a main window it stays
    // where it is.
    if (const QWidget* main = fmMaster)
        move(main->frameGeometry().center() - frameGeometry().center() + pos());
    m_folder = QDir::currentPath();
    m_previousLinkFile = DataLinkFileName;
    DataLinkFileName = m_folder;
    lbAlias->clear();
    lbAlias->addItems(vandra::datalink::vandraLinkFiles(m_folder));
    if (lbAlias->count() > 0) {
        lbAlias->setCurrentRow(0);
        return;
    }
    // With nothing listed the connection is given up at once, so an Abort after this point finds
    // none open and clears the connection string.
    dmGlobal->Disconnect();
    vandra::ui::FileRequest request;
    request.filter = text(Str::DataLinkFilter);
    request.defaultExtension = QStringLiteral("*.udl");
    request.initialFolder = m_folder;
    if (const std::optional<QString> file = vandra::ui::dialogs().openFile(request)) {
        lbAlias->addItem(*file);
        lbAlias->setCurrentRow(0);
        return;
    }
    vandra::ui::dialogs().showMessage(text(Str::NoDatabaseSelected));
    RequestTermination();
    setModalResult(ModalResult::Abort);
}

void TfmSelectDB::buSelectClick()
{
    // With no current entry there is nothing to connect to, and the form stays open.
    const QListWidgetItem* item = lbAlias->currentItem();
    if (!item)
        return;
    const QString entry = item->text();
    dmGlobal->Disconnect();
    dmGlobal->SetConnectionString(QStringLiteral("File Name=") + entry);
    // A listed name is relative to the folder the list came from; anything else is the dialog's path.
    DataLinkFileName = isVandraLinkName(entry) ? m_folder + u'/' + entry : entry;
    dmGlobal->Connect();
    // Set last: if Connect throws, this line is not reached and the form is not closed with Ok.
    setModalResult(ModalResult::Ok);
}

void TfmSelectDB::buAbortClick()
{
    // An open connection cannot change its string: the database stays chosen, with its file.
    if (dmGlobal->Connected())
        DataLinkFileName = m_previousLinkFile;
    else
        dmGlobal->SetConnectionString(QString());
    setModalResult(ModalResult::Abort);
}

void TfmSelectDB::FormCloseQuery(bool& canClose)
{
    canClose = modalResult() != ModalResult::None;
}

} // namespace kolvik
