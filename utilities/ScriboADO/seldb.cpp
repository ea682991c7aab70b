/*
 * Lists the data-link files of a folder and opens the data module's connection with the one
 * selected. The result reaches the caller through the state of Database1 and HaltRequested, so the
 * caller checks these after the dialog ends. The tables are not opened here.
 */
#include "utilities/ScriboADO/seldb.h"

#include "platform/datalink/LinkFolder.h"
#include "platform/ui/DefaultButton.h"
#include "platform/ui/Dialogs.h"
#include "utilities/ScriboADO/ServerLogin.h"
#include "utilities/ScriboADO/dmglob1.h"

namespace scribo {

using vandra::ui::ModalResult;

TfmSelectDB::TfmSelectDB(TdmGlobal& global, const QString& folder, QWidget* parent)
    : Form(parent), m_global(global), m_folder(folder)
{
    setObjectName(QStringLiteral("fmSelectDB"));
    setWindowTitle(QStringLiteral("Vandra - Select Database"));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setBorderIcons({});
    setClientSize(233, 188);
    lbAlias = new QListWidget(this);
    lbAlias->setObjectName(QStringLiteral("lbAlias"));
    // Sorted already, ignoring case, by vandraLinkFiles.
    lbAlias->setGeometry(16, 12, 201, 129);
    buSelect = new QPushButton(QStringLiteral("Select"), this);
    buSelect->setObjectName(QStringLiteral("buSelect"));
    buSelect->setGeometry(32, 152, 75, 25);
    buAbort = new QPushButton(QStringLiteral("Abort"), this);
    buAbort->setObjectName(QStringLiteral("buAbort"));
    buAbort->setGeometry(124, 152, 75, 25);
    vandra::ui::setDefaultButton(buSelect);
    connectHandler(buSelect, &QPushButton::clicked, this, [this] { buSelectClick(); });
    connectHandler(lbAlias, &QListWidget::itemDoubleClicked, this, [this] { buSelectClick(); });
    connectHandler(buAbort, &QPushButton::clicked, this, [this] { buAbortClick(); });
}

void TfmSelectDB::FormShow()
{
    // Emptied first, so that showing the form again does not list the files twice.
    lbAlias->clear();
    lbAlias->addItems(vandra::datalink::vandraLinkFiles(m_folder));
    if (lbAlias->count() == 0) {
        vandra::ui::dialogs().showMessage(QStringLiteral("No Vandra databases were found\nHalting the program!"));
        // Set before the modal result, so that the caller finds it when the dialog has ended.
        m_halt = true;
        setModalResult(ModalResult::Abort);
        return;
    }
    // A row is selected from the start, so Select works without a click in the list.
    lbAlias->setCurrentRow(0);
}

void TfmSelectDB::buSelectClick()
{
    const QListWidgetItem* item = lbAlias->currentItem();
    // With no current item there is no file name to build a path from, and the open database is
    // left alone.
    if (!item)
        return;
    // The earlier database is closed before the attempt, so after a failure or a cancelled login
    // it does not come back.
    m_global.Database1.close();
    // A failed connection reaches the error box and the chooser stays open; so does a cancelled login.
    if (openWithLogin(m_global.Database1, m_folder + u'/' + item->text()))
        setModalResult(ModalResult::Ok);
}

void TfmSelectDB::buAbortClick()
{
    // This also closes a database opened before the chooser appeared; the main window then finds
    // the connection closed and opens no tables.
    m_global.Database1.close();
    setModalResult(ModalResult::Abort);
}

} // namespace scribo
