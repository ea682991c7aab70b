/*
 * Finds the checker's jar and runs it once over a list of pages, turning its JSON report into
 * short error lines. Failures of the run itself are returned in the same list as errors in the
 * pages, so an empty list means that the checker ran and found nothing beyond the expected
 * messages.
 */
#include "NuChecker.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace tessik::test {

QString nuCheckerJar()
{
    if (QStandardPaths::findExecutable("java").isEmpty())
        return {};
    // A path set here is final: if it names no file, the result is empty and the cache is not
    // tried.
    QString jar = qEnvironmentVariable("VANDRA_VNU_JAR");
    if (jar.isEmpty()) {
        QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        if (cache.isEmpty())
            cache = QDir::homePath() + "/.cache";
        jar = cache + "/vandra/vnu-jar/node_modules/vnu-jar/build/dist/vnu.jar";
    }
    // isFile() is false for a directory as well as for a missing path.
    return QFileInfo(jar).isFile() ? jar : QString();
}

QStringList nuCheckerErrors(const QString& jar, const QStringList& pages)
{
    // XHTML 1.0 Strict is an obsolete doctype to a checker of current HTML, and the pages' headings
    // start below level 1 by design.
    static const QRegularExpression expected("^Obsolete doctype\\.|heading level", QRegularExpression::CaseInsensitiveOption);

    // The checker reports nothing at all on a file it cannot read.
    QStringList errors;
    // Collects all unreadable pages before giving up, so one run names them all.
    for (const QString& page : pages) {
        if (!QFileInfo(page).isReadable())
            errors << page + ": cannot be read";
    }
    if (!errors.isEmpty())
        return errors;

    QProcess checker;
    // The arguments go as a list without a shell, so blanks in paths do no harm. By default the
    // checker writes its report to standard error; --stdout moves it to where it is read below.
    checker.start("java", QStringList{"-jar", jar, "--format", "json", "--stdout"} + pages);
    // Waits up to three minutes. The result is also false when java could not be started, and
    // errorString() then tells the two apart.
    if (!checker.waitForFinished(180000))
        return {"the checker did not finish: " + checker.errorString()};
    const QByteArray output = checker.readAllStandardOutput();
    QJsonParseError parseError;
    const QJsonDocument report = QJsonDocument::fromJson(output, &parseError);
    // The exit code is quoted but not judged, since the checker also exits with a non-zero code
    // when it has merely found errors. What counts is a JSON object with a "messages" array.
    if (parseError.error != QJsonParseError::NoError || !report.object().value("messages").isArray())
        return {"the checker gave no report (exit code " + QString::number(checker.exitCode())
                + "): " + QString::fromUtf8(output + checker.readAllStandardError())};

    for (const QJsonValue& value : report.object().value("messages").toArray()) {
        const QJsonObject message = value.toObject();
        const QString type = message.value("type").toString();
        const QString text = message.value("message").toString();
        // Warnings and notes have the type "info" and are passed over. A "non-document-error" is
        // kept, because it means that the checker could not do its work.
        if ((type != "error" && type != "non-document-error") || expected.match(text).hasMatch())
            continue;
        // Shortens the file URL to its name, so the text does not depend on the temporary
        // directory: for example "stray.html:8: ...".
        errors << QFileInfo(QUrl(message.value("url").toString()).path()).fileName() + ':'
                      + QString::number(message.value("lastLine").toInt()) + ": " + text;
    }
    return errors;
}

} // namespace tessik::test
