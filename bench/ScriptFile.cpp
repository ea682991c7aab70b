/*
 * Writes each statement with a semicolon and a line break to a text file, replacing what it held,
 * and throws runtime_error when it cannot be opened.
 */
#include "ScriptFile.h"

#include <stdexcept>
#include <QFile>
#include <QTextStream>

namespace vandra::bench {

void writeScript(const QString& path, const QStringList& statements)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("cannot write " + path.toStdString());
    QTextStream out(&file);
    for (const QString& statement : statements)
        out << statement << ";\n";
}

} // namespace vandra::bench
