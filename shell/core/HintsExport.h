#pragma once
// The hints export: for each editor window, a file listing its controls' names and hints.
#include <QString>
#include <QStringList>

class QWidget;

namespace kolvik {

// QDir::tempPath() + "/" + prefix + "KolvikHints.txt".
QString hintsFilePath(const QString& prefix);
// Lines prefix TAB name TAB hint for each named control of the window that is not a label, sorted
// and with duplicates dropped, both ignoring case.
QStringList formHintLines(const QWidget& form, const QString& prefix);
// Writes formHintLines to hintsFilePath(prefix), replacing the file. Throws std::runtime_error.
void SaveFormHints(const QWidget& form, const QString& prefix);

} // namespace kolvik
