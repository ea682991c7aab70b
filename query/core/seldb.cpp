#include "query/core/seldb.h"

#include <QDir>
#include "platform/ui/Dialogs.h"
#include "query/core/dmglob1.h"

namespace tessik {

using vandra::ui::ModalResult;

QStringList vandraLinkFiles(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    // Regular files only: a FIFO or a device would block the read.
    const QStringList entries = dir.entryList({QStringLiteral("*.udl")}, QDir::Files | QDir::Hidden,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString& name : entries) {
        if (name.left(6).toLower() == QLatin1String("vandra"))
            names.append(name);
    }
    return names;
}

TfmSelectDB::TfmSelectDB(TdmGlobalC& global, QWidget* parent) : Form(parent), m_global(global)
{
    setObjectName(QStringLiteral("fmSelectDB"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(305, 230);
    setFixedSize(size());
    lbAlias = new QListWidget(this);
    lbAlias->setGeometry(8, 8, 289, 177);
    lbAlias->setSortingEnabled(true);
    buSelect = new QPushButton(this);
    buSelect->setGeometry(64, 195, 75, 25);
    buAbort = new QPushButton(this);
    buAbort->setGeometry(168, 195, 75, 25);
    setButtonModalResult(buAbort, ModalResult::Abort);
    connectHandler(buSelect, &QPushButton::clicked, this, [this] { buSelectClick(); });
    connectHandler(lbAlias, &QListWidget::itemDoubleClicked, this, [this] { buSelectClick(); });
}

void TfmSelectDB::FormShow()
{
    setWindowTitle(QStringLiteral("VNX - Select Database"));
    buSelect->setText(QStringLiteral("Select"));
    buAbort->setText(QStringLiteral("Abort"));
    lbAlias->clear();
    lbAlias->addItems(vandraLinkFiles(QDir::currentPath()));
    if (lbAlias->count() == 0) {
        m_global.CloseDatabase();
        vandra::ui::FileRequest request;
        request.filter = QStringLiteral("Microsoft Data Link|*.udl");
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
    if (!lbAlias->currentItem())
        return;
    // A failure reaches the error box and the chooser stays open.
    m_global.OpenDatabase(QStringLiteral("File Name=") + lbAlias->currentItem()->text());
    setModalResult(ModalResult::Ok);
}

} // namespace tessik
