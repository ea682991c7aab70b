/*
 * Builds a fixed-size start window whose text comes from the string table plus an optional
 * environment setting, and whose two buttons carry the modal results Ok and Abort. The constructor
 * lays everything out; placing the window and setting the focus wait until it is shown.
 */
#include "query/core/warning.h"

#include <QGuiApplication>
#include <QScreen>
#include "platform/ui/DefaultButton.h"
#include "platform/ui/ModalResult.h"
#include "query/core/TessikStrings.h"

namespace tessik {

QStringList warningLines()
{
    QStringList lines = text(Str::WarningText).split(u'\n');
    const QString contact = qEnvironmentVariable("TESSIK_CONTACT_TEXT");
    // The split is on the two characters backslash and n, not on a real line break. An unset or
    // empty variable adds no line.
    if (!contact.isEmpty())
        lines.append(contact.split(QStringLiteral("\\n")));
    return lines;
}

TfmWarning::TfmWarning(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmWarning"));
    setWindowTitle(text(Str::WarningCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(532, 321);
    // size() must be read after the client size is set, since it fixes whatever size the window
    // has now.
    setFixedSize(size());
    meWarning = new QPlainTextEdit(this);
    meWarning->setObjectName(QStringLiteral("meWarning"));
    meWarning->setGeometry(0, 0, 532, 281);
    meWarning->setReadOnly(true);
    // The text is laid out in lines of its own; wrapping them at the memo's width would break them
    // again in other places.
    meWarning->setLineWrapMode(QPlainTextEdit::NoWrap);
    meWarning->setPlainText(warningLines().join(u'\n'));
    buOK = new QPushButton(text(Str::WarningOK), this);
    buOK->setObjectName(QStringLiteral("buOK"));
    buOK->setGeometry(176, 289, 75, 25);
    buAbort = new QPushButton(text(Str::WarningAbort), this);
    buAbort->setObjectName(QStringLiteral("buAbort"));
    buAbort->setGeometry(280, 289, 75, 25);
    vandra::ui::setDefaultButton(buOK);
    setButtonModalResult(buOK, vandra::ui::ModalResult::Ok);
    setButtonModalResult(buAbort, vandra::ui::ModalResult::Abort);
}

void TfmWarning::FormShow()
{
    // Without a screen the window stays where it is. The area's left and top are added because it
    // need not start at 0,0; 1920 free pixels put the window 694 from the left edge.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.left() + (desktop.width() - width()) / 2, desktop.top() + (desktop.height() - height()) / 2);
    }
    buOK->setFocus();
}

} // namespace tessik
