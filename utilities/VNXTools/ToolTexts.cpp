#include "utilities/VNXTools/ToolTexts.h"

#include <QFileInfo>

namespace vnxtools {

QString wrapHint(const QString& text)
{
    QString wrapped = text;
    qsizetype position = 50;  // 1-based
    while (position < wrapped.size()) {
        if (wrapped.at(position - 1) == QLatin1Char(' ')) {
            wrapped[position - 1] = QLatin1Char('\n');
            position += 50;
        } else {
            ++position;
        }
    }
    return wrapped;
}

QString dataSourceText(const QString& connectionString)
{
    static const QString key = QStringLiteral("Data Source=");
    const qsizetype start = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    const QString rest = start < 0 ? connectionString : connectionString.mid(start);
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    return end < 0 ? rest : rest.left(end);
}

QString databaseBaseName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    return point < 0 ? name : name.left(point);
}

} // namespace vnxtools
