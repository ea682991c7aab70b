// Template files: what the writer puts on each line, the round trip through the reader, and the
// malformed files the reader refuses whole, naming the line.
#include <gtest/gtest.h>
#include "platform/data/MemDataset.h"
#include "query/core/tktfile.h"

namespace tessik::test {

using vandra::data::ColumnType;
using vandra::data::memField;
using vandra::data::MemDataset;

// Holds two small in-memory documentation tables, from which columns take their table captions,
// keys and field captions. The writer and the reader work on line lists, so no file on disk is
// involved.
class TemplateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tabledoc.SetFieldDefs({memField("TABLENAME", ColumnType::Text, 16), memField("ECAPTION", ColumnType::Text, 50),
                               memField("KEYFIELDS", ColumnType::Text, 24)});
        tabledoc.CreateDataSet();
        // The key fields of dpname are what later splits into the group key DEPNO and the order
        // key RANK.
        tabledoc.AppendRecords({{"dpgeol", "Deposits", "DEPNO"}, {"dpname", "Deposit names", "DEPNO,RANK"}});
        columndoc.SetFieldDefs({memField("TABLENAME", ColumnType::Text, 16), memField("FIELDNAME", ColumnType::Text, 16),
                                memField("ECAPTION", ColumnType::Text, 50)});
        columndoc.CreateDataSet();
        // RANK has a NULL caption on purpose; it must read back as an empty text.
        columndoc.AppendRecords({{"dpgeol", "LATDD", "Latitude"}, {"dpname", "DEPNAME", "Name"}, {"dpname", "RANK", QVariant()}});
    }
    // Builds one output column from its parts. In the columns used here each field has its own
    // encloser, and there is one separator fewer than fields: two fields take one separator, a
    // single field none.
    std::unique_ptr<TOutputColumn> column(const QString& heading, const QString& table, const QString& style,
                                          const QStringList& fields, const QStringList& enclosers, QStringList separators,
                                          const QString& prefix, const QString& suffix)
    {
        auto made = std::make_unique<TOutputColumn>();
        made->SetHeading(heading);
        made->SetSourceTable(table, tabledoc);
        made->SetStyle(style);
        made->SetFieldNames(fields);
        made->SetEnclosers(enclosers);
        made->SetSeparators(separators);
        made->SetPrefix(prefix);
        made->SetSuffix(suffix);
        return made;
    }
    // The shared sample of 23 lines: three header lines, 12 for the concatenated column and 8 for
    // the single one. The refusal test depends on these positions, so a changed column shifts its
    // line numbers.
    QStringList twoColumns()
    {
        auto names = column("", "dpname", "Concatenated", {"DEPNAME", "RANK"}, {"( )", ""}, {"  "}, "__", "");
        names->SetConcatSeparator(" - ");
        auto latitude = column("[none]", "dpgeol", "Single", {"LATDD"}, {""}, {}, "[", "]");
        // The writer gets bare pointers; both columns stay owned here until the lines are
        // returned.
        return TemplateLines({"DP", "ABC-202612261500", "Test"}, {names.get(), latitude.get()});
    }

    MemDataset tabledoc, columndoc;
};

TEST_F(TemplateFileTest, WrittenLinesAndRoundTrip)
{
    const QStringList lines = twoColumns();
    // Spaces are written as underscores, so " - " becomes "_-_". An empty heading or suffix
    // becomes "[none]", while an empty encloser stays an empty line. Only the concatenated column
    // has a line for the concat separator before its field count.
    EXPECT_EQ(lines, QStringList({"DP", "ABC-202612261500", "Test",
                                  "[none]", "dpname", "Concatenated", "_-_", "2", "DEPNAME", "( )", "RANK", "", "__", "__", "[none]",
                                  "[none]", "dpgeol", "Single", "1", "LATDD", "", "[", "]"}));
    const TemplateFile file = ReadTemplate(lines, tabledoc, columndoc);
    EXPECT_EQ(file.header.description, "Test");
    ASSERT_EQ(file.columns.size(), 2u);
    const TOutputColumn& names = *file.columns[0];
    EXPECT_EQ(names.Heading(), "");
    EXPECT_EQ(names.ConcatSeparator(), " - ");
    // The prefix was set as two underscores but comes back as two spaces, because the reader can't
    // tell them from encoded spaces.
    EXPECT_EQ(names.Prefix(), "  ");
    EXPECT_EQ(names.Separators(), QStringList({"  "}));
    EXPECT_EQ(names.Enclosers(), QStringList({"( )", ""}));
    EXPECT_EQ(names.GroupKeys(), QStringList({"DEPNO"}));
    EXPECT_EQ(names.OrderKey(), "RANK");
    EXPECT_EQ(names.TableCaption(), "Deposit names");
    EXPECT_EQ(names.FieldCaptions(), QStringList({"Name", ""}));
    // A heading made of the text "[none]" comes back empty.
    EXPECT_EQ(file.columns[1]->Heading(), "");
    EXPECT_EQ(file.columns[1]->FormatPattern(), "[%s]");
    EXPECT_TRUE(file.columns[1]->Separators().isEmpty());
}

// Damages the sample in one place per case and expects an error that carries the line number,
// counted from 1, and where it applies the column.
TEST_F(TemplateFileTest, MalformedFilesAreRefusedNamingTheLine)
{
    const QStringList good = twoColumns();
    QStringList tooMany = good.mid(0, 3);
    for (int i = 0; i < 100; ++i)
        tooMany += good.mid(15);
    struct Case {
        const char* what;
        QStringList lines;
        const char* message;
    };
    const Case cases[] = {
        {"no header", {"DP", "ABC"}, "line 3: the file ends before its three header lines."},
        {"ends inside a column", good.mid(0, 20), "line 21: the file ends inside column 2."},
        {"count not a number", QStringList(good).replaceInStrings(QRegularExpression("^2$"), "two"),
         "line 8: the field count of column 1 is not a whole number of 1 or more."},
        {"count zero", QStringList(good).replaceInStrings(QRegularExpression("^1$"), "0"),
         "line 19: the field count of column 2 is not a whole number of 1 or more."},
        {"100 columns", tooMany, "line 796: the file holds more than 99 columns."},
    };
    for (const Case& c : cases) {
        try {
            ReadTemplate(c.lines, tabledoc, columndoc);
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.what << ": read";
        } catch (const TemplateError& error) {
            EXPECT_EQ(error.message(), c.message) << c.what;
        }
    }
    // 99 columns are read.
    EXPECT_EQ(ReadTemplate(tooMany.mid(0, tooMany.size() - 8), tabledoc, columndoc).columns.size(), 99u);
}

} // namespace tessik::test
