// The dataset model: cursor, bookmarks, search, filters, controls, events and the modified mark.
#include "DataFixture.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/Table.h"

namespace vandra::data::test {

class DatasetTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the lines below would use a connection that was never opened.
        if (HasFatalFailure() || IsSkipped())
            return;
        createTable("dpname", "DEPNO int, RANK int, DEPNAME text(50), REVWHO text(5)");
        // Inserted out of order on purpose. Sorted by DEPNO and RANK the rows are Alpha, alpha
        // two, Beta, the NULL name and Gamma, and the tests count on these as record numbers 1 to
        // 5. REVWHO stays NULL.
        connection.execute("INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES "
                           "(2, 1, 'Beta'), (1, 2, 'alpha two'), (1, 1, 'Alpha'), (3, 1, NULL), (5, 1, 'Gamma')");
        table.SetConnection(&connection);
        table.SetTableName("dpname");
        table.SetIndexFieldNames("DEPNO;RANK");
        table.Open();
    }

    // Joins one column over all the rows the table currently shows. It moves the cursor and leaves
    // it at the end, and a NULL adds an empty item, seen as two commas in a row.
    QString column(const char* name)
    {
        QStringList values;
        for (table.First(); !table.Eof(); table.Next())
            values.append(table.FieldByName(name)->AsString());
        return values.join(',');
    }

    Table table;
};

TEST_P(DatasetTest, CursorWalksInIndexOrderWithEofAndBof)
{
    EXPECT_EQ(table.State(), DatasetState::Browse);
    EXPECT_EQ(table.RecordCount(), 5);
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(column("DEPNAME"), "Alpha,alpha two,Beta,,Gamma");
    EXPECT_TRUE(table.Eof());
    // Eof is a mark set by trying to go past the last row. The cursor itself stays on row 5, so
    // Prior() leads to row 4 and clears the mark.
    EXPECT_EQ(table.RecNo(), 5);
    table.Prior();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.RecNo(), 4);
    // The move stops at the first row and returns the distance really covered: from row 4 to row 1
    // is -3.
    EXPECT_EQ(table.MoveBy(-10), -3);
    EXPECT_TRUE(table.Bof());
    table.Last();
    EXPECT_TRUE(table.Eof());
    // Record numbers start at 1.
    table.SetRecNo(2);
    EXPECT_EQ(table.FieldByName("DEPNAME")->AsString(), "alpha two");
    table.Close();
    EXPECT_EQ(table.State(), DatasetState::Inactive);
    // A closed table refuses to move instead of reporting an empty result.
    EXPECT_THROW(table.Next(), DatasetStateError);
}

TEST_P(DatasetTest, BookmarksReturnToTheirRow)
{
    table.SetRecNo(3);
    const Bookmark mark = table.GetBookmark();
    table.First();
    EXPECT_TRUE(table.BookmarkValid(mark));
    table.GotoBookmark(mark);
    EXPECT_EQ(table.FieldByName("DEPNAME")->AsString(), "Beta");
    // Deleting the marked row makes the bookmark invalid. Going to it must then throw, not land on
    // the row that took its place.
    table.Delete();
    EXPECT_FALSE(table.BookmarkValid(mark));
    EXPECT_THROW(table.GotoBookmark(mark), DatasetStateError);
}

TEST_P(DatasetTest, LocateAndLookup)
{
    struct Case { const char* fields; QVariant values; LocateOptions options; bool found; const char* name; };
    // Field names match in any case, but values are compared exactly unless an option says
    // otherwise, even though the columns themselves ignore case in the database. So "alpha" finds
    // nothing without CaseInsensitive, and PartialKey alone accepts "alpha t" as the beginning of
    // "alpha two". The text "5" matches the integer 5, and a null value finds the row whose name
    // is NULL.
    const Case cases[] = {
        {"DEPNO;RANK", QVariantList{1, 2}, {}, true, "alpha two"},
        {"depname", "alpha", {}, false, ""},
        {"DEPNAME", "alpha", LocateOption::CaseInsensitive, true, "Alpha"},
        {"DEPNAME", "alpha t", LocateOption::PartialKey, true, "alpha two"},
        {"DEPNAME", "GAM", LocateOption::PartialKey | LocateOption::CaseInsensitive, true, "Gamma"},
        {"DEPNO", "5", {}, true, "Gamma"},
        {"DEPNAME", QVariant(), {}, true, ""},
        {"DEPNO;RANK", QVariantList{4, 1}, {}, false, ""},
    };
    for (const Case& c : cases) {
        // Starting on the last row shows that the search covers the rows before the cursor too,
        // and gives a failed search a known position to keep.
        table.Last();
        EXPECT_EQ(table.Locate(c.fields, c.values, c.options), c.found) << c.fields;
        if (c.found)
            EXPECT_EQ(table.FieldByName("DEPNAME")->AsString(), QString(c.name)) << c.fields;
        else
            EXPECT_EQ(table.RecNo(), 5) << "a failed locate moved the cursor";
    }
    table.First();
    // One result field gives a plain value and several give a list in the order asked for. No
    // match gives an invalid value, and the cursor does not move in either case.
    EXPECT_EQ(table.Lookup("DEPNO;RANK", QVariantList{5, 1}, "DEPNAME"), QVariant("Gamma"));
    EXPECT_EQ(table.Lookup("DEPNO", 2, "RANK;DEPNAME").toList(), (QVariantList{1, "Beta"}));
    EXPECT_FALSE(table.Lookup("DEPNO", 9, "DEPNAME").isValid());
    EXPECT_EQ(table.RecNo(), 1);
    // An unknown field is an error, so it cannot pass for a search without a match.
    EXPECT_THROW(table.Locate("NOPE", 1), FieldNotFoundError);
}

TEST_P(DatasetTest, FilterKeepsMatchingRows)
{
    struct Case { const char* filter; const char* names; };
    // Text in a filter is compared without regard to case, unlike a plain Locate: 'beta' finds
    // Beta. In the last case DEPNO below 3 leaves Alpha, alpha two and Beta, and the second
    // condition removes only Alpha.
    const Case cases[] = {
        {"DEPNO = 1", "Alpha,alpha two"},
        {"DEPNAME = 'beta' or DEPNO >= 5", "Beta,Gamma"},
        {"DEPNO = 1 and not (RANK <> 1)", "Alpha"},
        {"DEPNAME is null", ""},
        {"[DEPNO] < 3 and DEPNAME <> 'Alpha'", "alpha two,Beta"},
    };
    for (const Case& c : cases) {
        table.SetFilter(c.filter);
        table.SetFiltered(true);
        EXPECT_EQ(column("DEPNAME"), QString(c.names)) << c.filter;
        table.SetFiltered(false);
    }
    EXPECT_EQ(table.RecordCount(), 5);
    // With filtering off, the text is only stored. The incomplete expression is reported when
    // filtering is turned on.
    table.SetFilter("DEPNO = ");
    EXPECT_THROW(table.SetFiltered(true), DataError);
}

TEST_P(DatasetTest, DisabledControlsGetOneRefreshWhenEnabled)
{
    DataSource source(&table);
    int data = 0;
    int records = 0;
    QObject::connect(&source, &DataSource::dataChanged, [&] { ++data; });
    QObject::connect(&source, &DataSource::recordChanged, [&] { ++records; });
    // The calls are counted, so two of them need two EnableControls() before the source hears
    // anything. The walk over all the rows in between is held back.
    table.DisableControls();
    table.DisableControls();
    for (table.First(); !table.Eof(); table.Next()) {
    }
    table.EnableControls();
    EXPECT_EQ(data + records, 0);
    table.EnableControls();
    // The last EnableControls() sends a single dataChanged for everything held back, and no
    // recordChanged for the separate moves.
    EXPECT_EQ(data, 1);
    EXPECT_EQ(records, 0);
    table.Next();
    EXPECT_EQ(records, 0);  // at the end already: no move
    // A real move, from row 5 to row 1, reports one changed record.
    table.First();
    EXPECT_EQ(records, 1);
}

TEST_P(DatasetTest, EventsComeInOrderAndTheModifiedMarkFollowsTheRules)
{
    QStringList log;
    // Makes a handler that writes its event's name, followed by a plus sign if the record counts
    // as modified at that moment. The log is captured by reference, so it has to outlive the
    // handlers' use.
    auto logged = [&](const char* name) { return [&log, name](Dataset& d) { log.append(QString(name) + (d.Modified() ? "+" : "")); }; };
    table.BeforeInsert = logged("BeforeInsert");
    table.OnNewRecord = [&](Dataset& d) {
        d.FieldByName("RANK")->SetAsInteger(9);  // a default: no change
        log.append(QString("OnNewRecord") + (d.Modified() ? "+" : ""));
    };
    table.AfterInsert = [&](Dataset& d) {
        // Logged before the assignment below, so it shows the mark still clear after the defaults
        // were set.
        log.append(QString("AfterInsert") + (d.Modified() ? "+" : ""));
        d.FieldByName("DEPNO")->SetAsInteger(7);  // after the defaults: a change
    };
    table.AfterScroll = logged("AfterScroll");
    table.BeforePost = [&](Dataset& d) {
        log.append(QString("BeforePost") + (d.Modified() ? "+" : "") + (d.State() == DatasetState::Insert ? "I" : "?"));
    };
    table.AfterPost = [&](Dataset& d) { log.append(QString("AfterPost") + (d.State() == DatasetState::Browse ? "B" : "?")); };
    table.BeforeEdit = logged("BeforeEdit");
    table.BeforeDelete = logged("BeforeDelete");
    table.AfterDelete = logged("AfterDelete");

    table.Insert();
    EXPECT_TRUE(table.Modified());
    table.Post();
    // AfterInsert has no plus, but AfterScroll has one because DEPNO was set between them.
    // BeforePost still sees the Insert state, and AfterPost runs when the table is back in Browse.
    EXPECT_EQ(log.join(' ').toStdString(), "BeforeInsert OnNewRecord AfterInsert AfterScroll+ BeforePost+I AfterPostB");
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM dpname WHERE DEPNO = 7 AND RANK = 9").toInt(), 1);

    log.clear();
    table.Edit();
    EXPECT_FALSE(table.Modified());
    // Deleting while in Edit drops the edit without posting it, so no BeforePost appears in the
    // log. The cursor is still on the row just posted, which is the one removed.
    table.Delete();
    EXPECT_EQ(log.join(' ').toStdString(), "BeforeEdit BeforeDelete AfterDelete AfterScroll");
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM dpname WHERE DEPNO = 7").toInt(), 0);
}

TEST_P(DatasetTest, UnchangedEditIsNotWrittenAndChangedOneIs)
{
    table.First();
    connection.execute("UPDATE dpname SET DEPNAME = 'changed elsewhere' WHERE DEPNO = 1 AND RANK = 1");
    table.Edit();
    table.Post();  // unchanged: no UPDATE that would write the old name back
    EXPECT_EQ(connection.scalar("SELECT DEPNAME FROM dpname WHERE DEPNO = 1 AND RANK = 1").toString(), "changed elsewhere");
    table.Refresh();  // on PostgreSQL the outside update gave the row a new ctid
    EXPECT_EQ(table.FieldByName("DEPNAME")->AsString(), "changed elsewhere");
    table.Edit();
    table.FieldByName("REVWHO")->SetAsString("ABC");
    EXPECT_TRUE(table.Modified());
    table.Next();  // moving posts the modified record
    EXPECT_EQ(connection.scalar("SELECT REVWHO FROM dpname WHERE DEPNO = 1 AND RANK = 1").toString(), "ABC");
    EXPECT_EQ(table.State(), DatasetState::Browse);
}

TEST_P(DatasetTest, ExceptionInBeforePostAbandonsThePostAndKeepsTheState)
{
    // Throwing is how a handler refuses a post. The typed value, the Edit state and the modified
    // mark must survive, so that the user can correct the record or cancel.
    table.BeforePost = [](Dataset&) { throw DataError("refused"); };
    table.Edit();
    table.FieldByName("DEPNAME")->SetAsString("Changed");
    EXPECT_THROW(table.Post(), DataError);
    EXPECT_EQ(table.State(), DatasetState::Edit);
    EXPECT_TRUE(table.Modified());
    EXPECT_EQ(table.FieldByName("DEPNAME")->AsString(), "Changed");
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM dpname WHERE DEPNAME = 'Changed'").toInt(), 0);
    // Cancel brings back the values the record had when the edit began.
    table.Cancel();
    EXPECT_EQ(table.FieldByName("DEPNAME")->AsString(), "Alpha");
    EXPECT_FALSE(table.Modified());
}

TEST_P(DatasetTest, AfterPostCanRelocateTheCursor)
{
    table.AfterPost = [](Dataset& d) {
        // The key is taken before Refresh(), which reads the rows again and may leave the cursor
        // on another record.
        const QVariantList key{d.FieldByName("DEPNO")->Value(), d.FieldByName("RANK")->Value()};
        d.Refresh();
        d.Locate("DEPNO;RANK", key);
    };
    table.First();
    table.Edit();
    table.FieldByName("DEPNO")->SetAsInteger(4);  // moves the row after Refresh re-reads in index order
    table.Post();
    EXPECT_EQ(table.FieldByName("DEPNAME")->AsString(), "Alpha");
    // With key (4, 1) the order is (1, 2), (2, 1), (3, 1), (4, 1), (5, 1), so Alpha has gone from
    // row 1 to row 4.
    EXPECT_EQ(table.RecNo(), 4);
}

TEST_P(DatasetTest, CalculatedFieldsAreComputedWhenARecordIsReadOrChanged)
{
    Table calc;
    calc.SetConnection(&connection);
    calc.SetTableName("dpname");
    calc.SetIndexFieldNames("DEPNO;RANK");
    auto def = [](const char* name, ColumnType type, int size = 0) {
        FieldDef d;
        d.name = name;
        d.type = type;
        d.size = size;
        return d;
    };
    FieldDef depno = def("DEPNO", ColumnType::Integer);
    FieldDef name = def("DEPNAME", ColumnType::Text, 50);
    FieldDef label = def("LABEL", ColumnType::Text, 60);
    label.kind = FieldKind::Calculated;
    FieldDef first = def("FIRSTNAME", ColumnType::Text, 50);  // the rank-1 name of the same deposit, looked up
    first.kind = FieldKind::Lookup;
    first.lookupDataset = "dpname";
    first.keyField = "DEPNO";
    first.lookupKeyField = "DEPNO";
    first.lookupResultField = "DEPNAME";
    calc.SetFieldDefs({depno, name, label, first});
    // The definition gives the lookup dataset only by name, and this call supplies the object. The
    // fixture's table is already open, sorted by DEPNO and RANK.
    calc.FieldByName("FIRSTNAME")->SetLookupDataSet(&table);
    int runs = 0;
    calc.OnCalcFields = [&](Dataset& d) {
        ++runs;
        d.FieldByName("LABEL")->SetAsString(d.FieldByName("DEPNO")->AsString() + ":" + d.FieldByName("DEPNAME")->AsString());
    };
    calc.Open();
    EXPECT_EQ(calc.FieldByName("LABEL")->AsString(), "1:Alpha");
    calc.Next();
    EXPECT_EQ(calc.FieldByName("LABEL")->AsString(), "1:alpha two");
    // Two rows of the lookup table have DEPNO 1. The first in index order has rank 1, so the
    // record named alpha two shows Alpha.
    EXPECT_EQ(calc.FieldByName("FIRSTNAME")->AsString(), "Alpha");
    const int before = runs;
    calc.Edit();
    calc.FieldByName("DEPNAME")->SetAsString("two");
    // Assigning a field computes the record again at once, before any post. How often the handler
    // runs is left open; only the increase matters.
    EXPECT_GT(runs, before);
    EXPECT_EQ(calc.FieldByName("LABEL")->AsString(), "1:two");
    EXPECT_FALSE(calc.FieldByName("LABEL")->IsStored());
    calc.Post();  // the calculated and lookup values are not written
    EXPECT_EQ(connection.scalar("SELECT DEPNAME FROM dpname WHERE DEPNO = 1 AND RANK = 2").toString(), "two");
    // Rows and fields count from 0 here, so (4, 2) is the fifth row and LABEL, the third
    // definition. RecNo counts from 1 and is still 2.
    EXPECT_EQ(calc.valueAt(4, 2).toString(), "5:Gamma");  // for a grid, without moving
    EXPECT_EQ(calc.RecNo(), 2);
}

VANDRA_DATA_TEST_BOTH_KINDS(DatasetTest);

} // namespace vandra::data::test
