// Hints wrapped for the tool buttons, the data source shown for a connection, and the base name of a
// data-link file.
#include <gtest/gtest.h>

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

} // namespace
