/*
 * Builds a small window and does the whole table job inside one button click. The click handler
 * opens the chosen data link on the Tdm's Connection1, hands that connection to addExtraTables
 * with a callback that writes the status label, and leaves the clean-up to local guard objects.
 * The handler does not return before the job has ended, so texts and button states must be painted
 * at once. The Tdm is held by reference and must outlive the window.
 */
#include "utilities/Tessikplus/master.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "utilities/Tessikplus/ExtraTables.h"
#include "utilities/Tessikplus/dm1.h"

namespace tessikplus {

namespace {

constexpr int kWidth = 380, kHeight = 96;

// Disables the window's buttons for as long as it lives; they are enabled again also when a step fails.
class ButtonsDisabled {
public:
    explicit ButtonsDisabled(std::initializer_list<QPushButton*> buttons) : m_buttons(buttons)
    {
        for (QPushButton* button : m_buttons) {
            button->setEnabled(false);
            // The click handler keeps control until the job is done, so a paint left to the event
            // loop would show the grey buttons too late.
            button->repaint();
        }
    }
    // Enables each button whatever its state was before, so the guard suits only buttons that were
    // enabled when it was made.
    ~ButtonsDisabled()
    {
        for (QPushButton* button : m_buttons)
            button->setEnabled(true);
    }
    // A copy would enable the buttons at its own end, while the job still runs.
    ButtonsDisabled(const ButtonsDisabled&) = delete;
    ButtonsDisabled& operator=(const ButtonsDisabled&) = delete;

private:
    QList<QPushButton*> m_buttons;
};

// Closes the connection when the action ends, also when it fails.
class ClosedAtEnd {
public:
    explicit ClosedAtEnd(vandra::data::Connection& connection) : m_connection(connection) {}
    ~ClosedAtEnd() { m_connection.close(); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

private:
    vandra::data::Connection& m_connection;
};

} // namespace

TfmMaster::TfmMaster(Tdm& dm, QWidget* parent) : Form(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmMaster"));
    setWindowTitle(QStringLiteral("TessikADO -- Xtra Tables"));
    setClientSize(kWidth, kHeight);
    // Exit keeps to the right edge and the status to the width of the window.
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buAddTables = new QPushButton(QStringLiteral("Add Tables"), this);
    buAddTables->setObjectName(QStringLiteral("buAddTables"));
    buAddTables->setFixedSize(90, 25);
    buExit = new QPushButton(QStringLiteral("Exit"), this);
    buExit->setObjectName(QStringLiteral("buExit"));
    buExit->setFixedSize(75, 25);
    buttons->addWidget(buAddTables);
    buttons->addStretch();
    buttons->addWidget(buExit);
    layout->addLayout(buttons);
    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setMinimumHeight(36);
    layout->addWidget(Panel2);
    connectHandler(buAddTables, &QPushButton::clicked, this, [this] { buAddTablesClick(); });
    connectHandler(buExit, &QPushButton::clicked, this, [this] { buExitClick(); });
    // Centring needs the size set above, since rect() is half of the sum. With an available area
    // of 1920 by 1040 at the origin the centres are (959,519) and (189,47), so the window goes to
    // (770,472). Without a screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

void TfmMaster::FormCreate()
{
    m_initialFolder = QCoreApplication::applicationDirPath();
}

void TfmMaster::setStatus(const QString& text)
{
    Panel2->setText(text);
    Panel2->repaint();
}

void TfmMaster::buAddTablesClick()
{
    vandra::ui::FileRequest request;
    request.filter = QStringLiteral("Data Link|*.udl");
    request.defaultExtension = QStringLiteral("udl");
    request.initialFolder = m_initialFolder;
    const std::optional<QString> file = vandra::ui::dialogs().openFile(request);
    if (!file)
        return;
    // A failure reaches the error box with the status on the step that failed; the database is as it was.
    const ButtonsDisabled disabled{buAddTables, buExit};
    // Made before open(), so that a failed open also ends in close(). Locals end in reverse order:
    // first the wait cursor, then the connection, and last the buttons, which come back only when
    // the connection is closed.
    const ClosedAtEnd closed(m_dm.Connection1);
    m_dm.Connection1.open(QStringLiteral("FILE NAME=") + QFileInfo(*file).absoluteFilePath());
    const vandra::ui::SqlWaitCursor cursor;
    addExtraTables(m_dm.Connection1, [this](const QString& text) { setStatus(text); });
    setStatus(QStringLiteral("All done!"));
}

void TfmMaster::buExitClick()
{
    m_dm.Connection1.close();
    close();
}

} // namespace tessikplus
