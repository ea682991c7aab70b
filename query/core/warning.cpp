#include "query/core/warning.h"

#include <QGuiApplication>
#include <QScreen>
#include "platform/ui/ModalResult.h"

namespace tessik {

QStringList warningLines()
{
    QStringList lines = {
        "Vandra -- Kandorra",
        "",
        "This program called Tessik is designed to work with databases built using the Vandra schema, at upgrade",
        "levels 19 through 22.  Databases are accessed in read-only mode and are not modified in any way by the",
        "program.  Its purpose is to help the user prepare a matrix of data extracted from the database(s) and to",
        "be saved as a tab-delimited ASCII file.  This is done by narrowing down the record set through a series",
        "of conditions (the rows of the matrix) and loading or building a template describing the fields to be",
        "extracted and their format (the columns of the matrix).  Complete data from selected records can also be",
        "extracted as HTML pages.",
        "",
        "There are two versions of Tessik:  TessikClient, works remotely with its companion TessikServer running",
        "on a server at Ostmark.  TessikADO connects to databases using Microsoft Data Link files.",
        "",
        "",
    };
    const QString contact = qEnvironmentVariable("TESSIK_CONTACT_TEXT");
    if (!contact.isEmpty())
        lines.append(contact.split(QStringLiteral("\\n")));
    return lines;
}

TfmWarning::TfmWarning(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmWarning"));
    setWindowTitle(QStringLiteral("Vandra System -- Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(532, 321);
    setFixedSize(size());
    meWarning = new QPlainTextEdit(this);
    meWarning->setGeometry(0, 0, 532, 281);
    meWarning->setReadOnly(true);
    meWarning->setPlainText(warningLines().join('\n'));
    buOK = new QPushButton(QStringLiteral("OK"), this);
    buOK->setGeometry(176, 289, 75, 25);
    buOK->setDefault(true);
    buAbort = new QPushButton(QStringLiteral("Abort"), this);
    buAbort->setGeometry(280, 289, 75, 25);
    setButtonModalResult(buOK, vandra::ui::ModalResult::Ok);
    setButtonModalResult(buAbort, vandra::ui::ModalResult::Abort);
}

void TfmWarning::FormShow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.left() + (desktop.width() - width()) / 2, desktop.top() + (desktop.height() - height()) / 2);
    }
    buOK->setFocus();
}

} // namespace tessik
