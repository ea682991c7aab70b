// The Nu Html Checker as the page-set tests run it: a real error is reported by file and line, the
// XHTML 1.0 doctype and heading-level messages of a clean page are not.
#include <QFile>
#include <QTemporaryDir>
#include "NuChecker.h"

namespace tessik::test {
namespace {

TEST(NuChecker, ReportsErrorsButNotTheDoctypeOrHeadingLevels)
{
    const QString jar = nuCheckerJar();
    TESSIK_REQUIRE_NU_CHECKER(jar);
    const QByteArray head = "<!DOCTYPE html\nPUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
                            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                            "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n"
                            "<head><title>t</title></head>\n<body>\n<h2>Only a second-level heading</h2>\n";
    const std::pair<const char*, QByteArray> pages[] = {
        {"clean.html", head + "<p>text</p>\n</body>\n</html>\n"},
        {"stray.html", head + "<p>text</p></div>\n</body>\n</html>\n"},
    };
    QTemporaryDir dir;
    QStringList paths;
    for (const auto& [name, markup] : pages) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(markup), markup.size());
        paths << file.fileName();
    }
    EXPECT_EQ(nuCheckerErrors(jar, paths), QStringList{"stray.html:8: Stray end tag \u201cdiv\u201d."});
}

TEST(NuChecker, AFileThatCannotBeReadIsAnError)
{
    const QString jar = nuCheckerJar();
    TESSIK_REQUIRE_NU_CHECKER(jar);
    QTemporaryDir dir;
    EXPECT_FALSE(nuCheckerErrors(jar, {dir.filePath("missing.html")}).isEmpty());
}

} // namespace
} // namespace tessik::test
