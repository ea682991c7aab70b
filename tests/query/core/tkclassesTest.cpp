// The query model objects: key lists, setters that undo the stored blanks, and output patterns.
#include <gtest/gtest.h>
#include <QObject>
#include "platform/data/MemDataset.h"
#include "query/core/tkclasses.h"

namespace tessik::test {
namespace {

// Exercises three query model classes through their public setters and getters, with no database
// behind them. Search tables turn key text into ordered lists and qualified select lists.
// Conditions keep table and caption paths in step and own a key table named after their slot.
// Output columns take settings in stored form, look up captions in metadata datasets and combine
// fields, enclosers and separators into a "%s" pattern. Several tests reuse one object across
// cases, so the order of the calls matters.
TEST(TSearchTable, KeyListsCaptionsAndSelectLists)
{
    TSearchTable table;
    table.SetTableName("dpname");
    EXPECT_EQ(table.DisplayCaption(), "dpname");
    table.SetCaption("Deposit names");
    EXPECT_EQ(table.DisplayCaption(), "Deposit names");
    EXPECT_EQ(table.RankedText(), "No");
    table.SetRanked(true);
    EXPECT_EQ(table.RankedText(), "Yes");

    // Semicolons and commas are both accepted between keys, even mixed in one text, but reading
    // back gives commas.
    table.SetKeyFieldsText("DEPNO;RANK");
    EXPECT_EQ(table.KeyFieldsText(), "DEPNO,RANK");
    EXPECT_EQ(table.KeySelectList(), "dpname.DEPNO,dpname.RANK");
    table.SetKeyFieldsText("DGNO,DEPNO;RANK");
    EXPECT_EQ(table.KeyCount(), 3);
    EXPECT_EQ(table.KeyField(1), "DEPNO");
    // With a junction table set, the first key is qualified by that table and the later ones stay
    // with the table itself. That makes the order of the keys significant: DGNO comes from dpdg,
    // DEPNO and RANK from dpname.
    table.SetJunctionTable("dpdg");
    EXPECT_EQ(table.KeySelectList(), "dpdg.DGNO,dpname.DEPNO,dpname.RANK");

    struct Case {
        QString name;
        QString keys;
    };
    // The moves are cumulative on one table. Moving the key that is already first changes nothing,
    // an unknown name is ignored, and moving RANK forward keeps DGNO and DEPNO in their relative
    // order.
    const QList<Case> moves = {{"DGNO", "DGNO,DEPNO,RANK"}, {"NOSUCH", "DGNO,DEPNO,RANK"}, {"RANK", "RANK,DGNO,DEPNO"}};
    for (const Case& c : moves) {
        table.MoveKeyFirst(c.name);
        EXPECT_EQ(table.KeyFieldsText(), c.keys) << c.name.toStdString();
    }
}

TEST(TCondition, KeyTableIsNamedForItsSlotAndPathEntriesGoInPairs)
{
    // The slot number is padded to two digits, so 7 gives t07 while 12 needs no padding.
    for (const auto& [slot, name] : {std::pair{7, "t07"}, std::pair{12, "t12"}}) {
        TCondition condition(slot, 'S');
        EXPECT_EQ(condition.KeyTable().objectName(), name);
    }

    TCondition condition(1, 'C');
    EXPECT_EQ(condition.Kind(), 'C');
    condition.SetKeysText("DEPNO,RANK");
    EXPECT_EQ(condition.KeyAt(1), "RANK");
    EXPECT_EQ(condition.KeysText(), "DEPNO,RANK");
    condition.AddTables({"dpgeol", "dpname"});
    condition.AddCaptions({"Deposits", "Names"});
    // Tables and captions are inserted separately but removed together. Inserting at 1 gives
    // dpgeol, dpdg, dpname; removing entry 0 then drops dpgeol and its caption Deposits in one
    // call.
    condition.InsertTable(1, "dpdg");
    condition.InsertCaption(1, "Links");
    condition.RemovePathEntry(0);
    EXPECT_EQ(condition.Tables(), QStringList({"dpdg", "dpname"}));
    EXPECT_EQ(condition.Captions(), QStringList({"Links", "Names"}));
}

TEST(TCondition, OutlivesTheWindowThatCreatedIt)
{
    // The record-selection window may go before the conditions it made: the key table is the
    // condition's alone, stays usable and is freed once.
    auto window = std::make_unique<QObject>();
    auto condition = std::make_unique<TCondition>(3, 'S');
    window.reset();
    EXPECT_EQ(condition->KeyTable().objectName(), "t03");
    // A QObject with a parent is deleted along with it, so the key table has to report none.
    EXPECT_EQ(condition->KeyTable().parent(), nullptr);
    condition.reset();
}

TEST(TOutputColumn, SettersTurnStoredUnderscoresIntoBlanks)
{
    TOutputColumn column;
    struct Case {
        const char* what;
        // Each function runs a setter and then reads a getter on the one shared column. Nothing
        // happens until the loop calls it.
        std::function<QString()> stored;
        QString expected;
    };
    // The first three cases go from stored underscores to blanks. The last goes the other way: a
    // separator holding real blanks is handed back in its stored form, with underscores.
    const QList<Case> cases = {
        {"prefix", [&] { column.SetPrefix("__"); return column.Prefix(); }, "  "},
        {"suffix", [&] { column.SetSuffix("_]"); return column.Suffix(); }, " ]"},
        {"concat", [&] { column.SetConcatSeparator("_-_"); return column.ConcatSeparator(); }, " - "},
        {"stored concat", [&] { column.SetConcatSeparator(" - "); return column.StoredConcatSeparator(); }, "_-_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored(), c.expected) << c.what;

    // SetSeparators converts the caller's list in place as well as keeping it, so it needs a
    // modifiable variable and not a temporary.
    QStringList separators = {":_", "_/_"};
    column.SetSeparators(separators);
    EXPECT_EQ(separators, QStringList({": ", " / "}));
    EXPECT_EQ(column.Separators(), separators);
}

TEST(TOutputColumn, KeyFieldsSplitIntoGroupAndOrderKeys)
{
    TOutputColumn column;
    // The last key gives the order and those before it form the group. A single key is therefore
    // only an order key, and an empty list leaves the order key empty.
    column.SetKeyFields({"DEPNO", "RANK"});
    EXPECT_EQ(column.GroupKeys(), QStringList({"DEPNO"}));
    EXPECT_EQ(column.OrderKey(), "RANK");
    column.SetKeyFields({"DEPNO"});
    EXPECT_TRUE(column.GroupKeys().isEmpty());
    EXPECT_EQ(column.OrderKey(), "DEPNO");
    column.SetKeyFields({});
    EXPECT_TRUE(column.OrderKey().isEmpty());
}

TEST(TOutputColumn, SourceTableAndCaptionsComeFromTheMetadataCopies)
{
    using vandra::data::ColumnType;
    using vandra::data::memField;
    vandra::data::MemDataset tabledoc, columndoc;
    tabledoc.SetFieldDefs({memField("TABLENAME", ColumnType::Text, 16), memField("ECAPTION", ColumnType::Text, 50),
                           memField("KEYFIELDS", ColumnType::Text, 24)});
    tabledoc.CreateDataSet();
    // Values are matched to the field definitions by position. KEYFIELDS holds comma-separated
    // text that SetSourceTable splits into the column's key list.
    tabledoc.AppendRecord({"dpname", "Deposit names", "DEPNO,RANK"});
    columndoc.SetFieldDefs({memField("TABLENAME", ColumnType::Text, 16), memField("FIELDNAME", ColumnType::Text, 16),
                            memField("ECAPTION", ColumnType::Text, 50)});
    columndoc.CreateDataSet();
    columndoc.AppendRecord({"dpname", "DEPNAME", "Name"});
    columndoc.AppendRecord({"dpname", "NAMETYPE", QVariant()});

    TOutputColumn column;
    column.SetSourceTable("dpname", tabledoc);
    EXPECT_EQ(column.KeyFields(), QStringList({"DEPNO", "RANK"}));
    EXPECT_EQ(column.OrderKey(), "RANK");
    // The three fields cover a caption, a null caption and a field without a metadata row. The
    // last two both give empty text, so the captions stay aligned with the field names by index.
    column.SetFieldNames({"DEPNAME", "NAMETYPE", "MISSING"});
    column.FillCaptions(tabledoc, columndoc);
    EXPECT_EQ(column.TableCaption(), "Deposit names");
    EXPECT_EQ(column.FieldCaptions(), QStringList({"Name", "", ""}));
}

TEST(TOutputColumn, FormatPatternPutsEnclosersSeparatorsPrefixAndSuffix)
{
    struct Case {
        QStringList fields, enclosers, separators;
        QString prefix, suffix, pattern;
    };
    // In the first case B is wrapped by the first and last marks of "( )" and the separator stands
    // between the fields: "[" + "%s" + ": " + "(%s)" + "]".
    const QList<Case> cases = {
        {{"A", "B"}, {"", "( )"}, {": "}, "[", "]", "[%s: (%s)]"},
        {{"A"}, {"< >"}, {}, "", "", "<%s>"},
        {{"A", "B", "C"}, {"", "", ""}, {"/", ";"}, "", ".", "%s/%s;%s."},
        // Missing separators and enclosers count as empty; a short encloser gives only its first mark.
        {{"A", "B"}, {"("}, {}, "", "", "(%s%s"},
    };
    for (const Case& c : cases) {
        TOutputColumn column;
        column.SetFieldNames(c.fields);
        column.SetEnclosers(c.enclosers);
        // The case is const, and SetSeparators writes to its argument, so it gets a copy.
        QStringList separators = c.separators;
        column.SetSeparators(separators);
        column.SetPrefix(c.prefix);
        column.SetSuffix(c.suffix);
        EXPECT_EQ(column.FormatPattern(), c.pattern);
    }
    TOutputColumn empty;
    empty.SetHeading("Names");
    // A pattern needs at least one field name. A heading alone does not count, and the call throws
    // instead of returning empty text.
    EXPECT_THROW(empty.FormatPattern(), ModelError);
}

} // namespace
} // namespace tessik::test
