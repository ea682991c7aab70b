#pragma once
// The Nu Html Checker (npm's vnu-jar, run by java) on written pages. The jar is found through
// VANDRA_VNU_JAR or where scripts/install-deps puts it: ${XDG_CACHE_HOME:-~/.cache}/vandra/vnu-jar.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace tessik::test {

// The jar's path, or an empty string when there is none (or no java to run it).
QString nuCheckerJar();

// The checker's errors on the pages, each as "file:line: message", less the messages the pages are
// written to draw: the XHTML 1.0 doctype and the heading levels. A page that cannot be read, or a
// checker that cannot run or gives no readable report, is an error too.
QStringList nuCheckerErrors(const QString& jar, const QStringList& pages);

} // namespace tessik::test

// Fails under CI, skips elsewhere, when the checker is not installed.
#define TESSIK_REQUIRE_NU_CHECKER(jar)                                                              \
    do {                                                                                            \
        if ((jar).isEmpty()) {                                                                      \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                \
                FAIL() << "the Nu Html Checker is not installed (java and vnu.jar: scripts/install-deps)"; \
            GTEST_SKIP() << "the Nu Html Checker is not installed (java and vnu.jar: scripts/install-deps)"; \
        }                                                                                           \
    } while (0)
