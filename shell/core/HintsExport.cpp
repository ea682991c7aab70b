#include "shell/core/HintsExport.h"

#include <QDir>
#include <QLabel>
#include "platform/text/TextFile.h"

namespace kolvik {
namespace {

// The two-part hint as it was given: setHint keeps the short part as the tool tip and the long part
// as the status tip, and a hint without a bar as both.
QString hintOf(const QWidget& control)
{
    const QString shortPart = control.toolTip();
    const QString longPart = control.statusTip();
    return shortPart == longPart ? shortPart : shortPart + u'|' + longPart;
}

} // namespace

QString hintsFilePath(const QString& prefix)
{
    return QDir::tempPath() + u'/' + prefix + QStringLiteral("KolvikHints.txt");
}

QStringList formHintLines(const QWidget& form, const QString& prefix)
{
    QStringList lines;
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Qt's own inner widgets (viewports, scroll bars) are not the window's controls.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const QLabel*>(control))
            continue;
        const QString line = prefix + u'\t' + name + u'\t' + hintOf(*control);
        if (!lines.contains(line, Qt::CaseInsensitive))
            lines << line;
    }
    lines.sort(Qt::CaseInsensitive);
    return lines;
}

void SaveFormHints(const QWidget& form, const QString& prefix)
{
    vandra::text::writeTextLines(hintsFilePath(prefix), formHintLines(form, prefix), vandra::text::LineEnd::CrLf);
}

} // namespace kolvik
