/*
 * Offers data-link files in a list and opens the database the user picks. FormShow fills the list
 * again at each showing and asks for a file when the folder has none. buSelectClick, reached by
 * the button or a double click, passes the file to TdmGlobalC and closes the form only after the
 * database has opened. The Abort button closes it with its own result and opens nothing.
 */
#include "query/core/seldb.h"

#include <QDir>
#include "platform/datalink/LinkFolder.h"
#include "platform/ui/DefaultButton.h"
#include "platform/ui/Dialogs.h"
#include "query/core/TessikStrings.h"
#include "query/core/dmglob1.h"

namespace tessik {

using vandra::ui::ModalResult;

TfmSelectDB::TfmSelectDB(TdmGlobalC& global, QWidget* parent) : Form(parent), m_global(global)
{
    setObjectName(QStringLiteral("fmSelectDB"));
    // These flags leave a title bar without a close button, so the form's own buttons are the
    // visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(305, 230);
    setFixedSize(size());
    // The list keeps the order vandraLinkFiles gives it.
    lbAlias = new QListWidget(this);
    lbAlias->setObjectName(QStringLiteral("lbAlias"));
    lbAlias->setGeometry(8, 8, 289, 177);
    buSelect = new QPushButton(this);
    buSelect->setObjectName(QStringLiteral("buSelect"));
    buSelect->setGeometry(64, 195, 75, 25);
    buAbort = new QPushButton(this);
    buAbort->setObjectName(QStringLiteral("buAbort"));
    buAbort->setGeometry(168, 195, 75, 25);
    vandra::ui::setDefaultButton(buSelect);
    setButtonModalResult(buAbort, ModalResult::Abort);
    connectHandler(buSelect, &QPushButton::clicked, this, [this] { buSelectClick(); });
    connectHandler(lbAlias, &QListWidget::itemDoubleClicked, this, [this] { buSelectClick(); });
}

void TfmSelectDB::FormShow()
{
    setWindowTitle(text(Str::SelectDBCaption));
    buSelect->setText(text(Str::SelectDBSelect));
    buAbort->setText(text(Str::SelectDBAbort));
    // The form can be shown again, and without this the files of the last showing would be listed
    // twice.
    lbAlias->clear();
    lbAlias->addItems(vandra::datalink::vandraLinkFiles(QDir::currentPath()));
    // If the file dialog is cancelled too, the list stays empty and Select is disabled below,
    // which leaves Abort.
    if (lbAlias->count() == 0) {
        m_global.CloseDatabase();
        vandra::ui::FileRequest request;
        request.filter = text(Str::DataLinkFilter);
        request.defaultExtension = QStringLiteral("*.udl");
        request.initialFolder = QDir::currentPath();
        if (const std::optional<QString> file = vandra::ui::dialogs().openFile(request))
            lbAlias->addItem(*file);
    }
    if (lbAlias->count() > 0)
        lbAlias->setCurrentRow(0);
    buSelect->setEnabled(lbAlias->count() > 0);
}

void TfmSelectDB::buSelectClick()
{
    // The list may have no current item, and the text of a null item must not be read.
    if (!lbAlias->currentItem())
        return;
    // A failure reaches the error box and the chooser stays open.
    m_global.OpenDatabase(QStringLiteral("File Name=") + lbAlias->currentItem()->text());
    setModalResult(ModalResult::Ok);
}

} // namespace tessik
