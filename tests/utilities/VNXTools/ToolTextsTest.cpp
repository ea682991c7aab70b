// Hints wrapped for the tool buttons, the data source shown for a connection, the base name of a
// data-link file, and the report heading's date and time.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "platform/ui/QtPrinters.h"
#include "utilities/VNXTools/ToolTexts.h"

using namespace vnxtools;

namespace {

TEST(WrapHint, BreaksAtTheFirstBlankFromPositionFiftyThenFiftyFurther)
{
    const QString fifty(50, 'a');
    EXPECT_EQ(wrapHint(fifty), fifty);
    // 51 characters, the 50th a blank: one line feed there.
    EXPECT_EQ(wrapHint(QString(49, 'a') + " b"), QString(49, 'a') + "\nb");
    // The last character is never examined.
    EXPECT_EQ(wrapHint(QString(49, 'a') + " "), QString(49, 'a') + " ");
    // A blank after position 50 breaks, and the search jumps 50 on from there.
    const QString text = QString(52, 'a') + " " + QString(40, 'b') + " c " + QString(60, 'd') + " e";
    const QString expected = QString(52, 'a') + "\n" + QString(40, 'b') + " c " + QString(60, 'd') + "\ne";
    EXPECT_EQ(wrapHint(text), expected);
}

TEST(DataSourceText, KeepsOnlyTheDataSource)
{
    EXPECT_EQ(dataSourceText("Provider=SQLite;Data Source=/tmp/x.sqlite;"), "Data Source=/tmp/x.sqlite");
    EXPECT_EQ(dataSourceText("Provider=PostgreSQL;Data Source=127.0.0.1:5433;Initial Catalog=v;User ID=u;"),
              "Data Source=127.0.0.1:5433");
    EXPECT_EQ(dataSourceText("Provider=X;Data Source=end"), "Data Source=end");
    EXPECT_EQ(dataSourceText("Provider=X;User ID=u;"), "Provider=X");
}

TEST(DatabaseBaseName, EndsBeforeTheFirstPoint)
{
    EXPECT_EQ(databaseBaseName("/data/vandra.release.udl"), "vandra");
    EXPECT_EQ(databaseBaseName("/data/vandra"), "vandra");
    EXPECT_EQ(databaseBaseName("/data.d/vandra.udl"), "vandra");
}

TEST(ReportTimestamp, ShortDateAndLongTimeWithoutTheTimeZone)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 5, 9), Qt::UTC);
    const QLocale burmese("my_MM");
    struct Case {
        const char* locale;
        QString expected;
    };
    const QList<Case> cases = {
        {"en_US", "3/5/24 2:05:09 PM"},
        {"de_DE", "05.03.24 14:05:09"},
        {"ca_ES", "5/3/24 14:05:09"},             // zone in parentheses
        {"be_BY", "5.03.24 14:05:09"},            // zone after a comma
        {"nds_DE", "5.03.24 Klock 14.05:09"},     // quoted text stays
        {"my_MM", burmese.toString(when, "dd-MM-yy HH:mm:ss")},  // zone first
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportTimestamp(when, QLocale(c.locale)), c.expected) << c.locale;
}

} // namespace
