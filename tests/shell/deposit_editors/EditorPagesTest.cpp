// The description of the two editors' tab sheets, checked without a window against the schema, the
// shell's standard tab lists and the counts the editors are known for.
#include <QSet>
#include <gtest/gtest.h>
#include "schema/Schema.h"
#include "shell/core/tabconfig.h"
#include "shell/deposit_editors/EditorPages.h"

namespace kolvik::test {
namespace {

// Treats the page descriptions as plain data and holds both editors to the same assertions. The
// suite fills the shared tab lists once, and editors() then pairs each description with its master
// table and lists, so a test loops over the two pairs instead of repeating itself. The last test
// works differently: it walks the deposit rows, derives the group's names from them through
// groupName(), and lets through only the differences it spells out.
struct Editor {
    const char* name;
    const EditorPages& pages;
    QString masterTable;
    // Both members refer to the shell's shared lists, so they show whatever those lists hold when
    // read; SetUpTestSuite has to fill them first.
    const QStringList& sheets;    // the shell's standard lists
    const QStringList& captions;
};

class EditorPagesTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, which is enough because the tests only read the lists.
    static void SetUpTestSuite() { BuildStandardTabLists(); }
    static void TearDownTestSuite() { ClearTabLists(); }
    // The order matters: the counts test matches its expected numbers to this list by position,
    // deposit first and group second.
    QList<Editor> editors() const
    {
        return {{"deposit", depositPages(), "dpgeol", DepositTabSheets, DepositTabCaptions},
                {"group", groupPages(), "dggeol", GroupTabSheets, GroupTabCaptions}};
    }
};

// The ASSERT lines leave only this helper, so the caller goes on to its next column; they also
// keep a null table or column from being dereferenced.
void expectColumn(const QString& table, const QString& column, const QString& what)
{
    const vandra::schema::Table* t = vandra::schema::vandraSchema().table(table);
    ASSERT_NE(t, nullptr) << what.toStdString() << ": no table " << table.toStdString();
    const vandra::schema::Column* c = t->field(column);
    ASSERT_NE(c, nullptr) << what.toStdString() << ": " << table.toStdString() << " has no " << column.toStdString();
    // A column that is declared in the schema but not stored fails as well.
    EXPECT_TRUE(c->stored()) << what.toStdString();
}

TEST_F(EditorPagesTest, EveryTableAndColumnIsInTheSchema)
{
    const vandra::schema::Schema& schema = vandra::schema::vandraSchema();
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.name);
        for (const PageDescription& p : e.pages.sheets) {
            for (const QString& table : p.tables)
                EXPECT_NE(schema.table(table), nullptr) << table.toStdString();
            for (const SheetTable& t : p.sheetTables) {
                EXPECT_TRUE(p.tables.contains(t.table)) << p.sheet.toStdString();
                const vandra::schema::Table* st = schema.table(t.table);
                // Has to be fatal, since st is dereferenced below; a failure here ends the test
                // for both editors.
                ASSERT_NE(st, nullptr) << t.table.toStdString();
                if (t.rank != RankKind::None)
                    expectColumn(t.table, "RANK", p.sheet);
                if (t.rank == RankKind::SubDetail) {
                    // The parent rank column follows the key and leads to the parent's RANK.
                    ASSERT_EQ(st->indexFieldNames.size(), 3) << t.table.toStdString();
                    EXPECT_EQ(st->masterFields.last(), "RANK") << t.table.toStdString();
                }
            }
            EXPECT_TRUE(p.tables.contains(p.statusTable)) << p.sheet.toStdString();
        }
        for (const ComboFill& c : e.pages.allComboFills()) {
            const QString what = c.combo;
            // Fills from AgeCombos skip the check of their target column, but their list table is
            // checked like that of the other sources.
            if (c.source != ComboSource::AgeCombos)
                expectColumn(c.table, c.column, what);
            expectColumn(c.listTable, c.column, what);
        }
    }
}

TEST_F(EditorPagesTest, CountsOfPagesSheetsFillsAndNavigators)
{
    // The group editor has one page, one sheet and one navigator more, all from its host names
    // page. That page has no combos, so both editors stay at 76 fills.
    struct Expected {
        int pages, sheets, fills, navigators;
    } expected[] = {{26, 37, 76, 43}, {27, 38, 76, 44}};
    for (int i = 0; i < 2; ++i) {
        // Copied on purpose: editors() returns a temporary list, and a reference into it would
        // dangle after this statement.
        const Editor e = editors().at(i);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.pages.pages().size(), expected[i].pages);
        EXPECT_EQ(e.pages.sheets.size(), expected[i].sheets);  // one OnShow handler each
        EXPECT_EQ(e.pages.allComboFills().size(), expected[i].fills);
        const QStringList navigators = e.pages.navigators(e.masterTable);
        EXPECT_EQ(navigators.size(), expected[i].navigators);
        // A set drops duplicates, so equal sizes mean that no navigator is named twice.
        EXPECT_EQ(QSet<QString>(navigators.begin(), navigators.end()).size(), navigators.size());
        QStringList sheets;
        for (const PageDescription& p : e.pages.sheets)
            sheets << p.sheet;
        EXPECT_EQ(QSet<QString>(sheets.begin(), sheets.end()).size(), sheets.size());
    }
}

TEST_F(EditorPagesTest, PagesAreTheStandardTabsInOrder)
{
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.name);
        QStringList sheets, captions;
        for (const PageDescription* p : e.pages.pages()) {
            sheets << p->sheet;
            captions << p->caption;
            // A parent page opens its sub-sheets' tables after its own.
            for (const PageDescription* sub : e.pages.subSheets(p->sheet))
                EXPECT_TRUE(p->tables.contains(sub->statusTable)) << sub->sheet.toStdString();
        }
        // List comparison respects position, so a swapped pair of tabs fails even when the names
        // are complete.
        EXPECT_EQ(sheets, e.sheets);
        EXPECT_EQ(captions, e.captions);
        // Only the length is compared here; the place of the host names table in the hiding order
        // is checked in the next test.
        EXPECT_EQ(e.pages.hidingOrder().size(), e.pages.pages().size());
    }
}

TEST_F(EditorPagesTest, GroupRowsAreTheDepositRowsUnderTheNamingRulePlusTheDifferences)
{
    // The pairs include names that must stay as they are: dpdg links both sides and must not turn
    // into dgdg, and hostrock has no deposit part to replace.
    const struct {
        const char* deposit;
        const char* group;
    } names[] = {{"tsDpname", "tsDgname"}, {"dnDpgeolClick", "dnDggeolClick"}, {"proddp", "proddg"},
                 {"resdp", "resdg"},       {"DEPNO", "DGNO"},                {"DEPSTAT", "DGSTAT"},
                 {"depstat", "dgstat"},    {"dpdg", "dpdg"},                 {"buLinkdpmetmin", "buLinkdgmetmin"},
                 {"cbDpstatusDEPSTAT", "cbDgstatusDGSTAT"}, {"hostrock", "hostrock"}};
    for (const auto& n : names)
        EXPECT_EQ(groupName(n.deposit), n.group);

    const EditorPages& dp = depositPages();
    const EditorPages& dg = groupPages();
    // Counts group rows separately from the deposit loop, because it runs one ahead once the host
    // names row has been taken.
    int g = 0;
    for (const PageDescription& d : dp.sheets) {
        const PageDescription& row = dg.sheets.at(g++);
        EXPECT_EQ(row.sheet, groupName(d.sheet));
        EXPECT_EQ(row.tables, [&] { QStringList t; for (const QString& x : d.tables) t << groupName(x); return t; }());
        EXPECT_EQ(row.leave, d.leave);
        EXPECT_EQ(row.enter, d.enter);
        EXPECT_EQ(row.combos.size(), d.combos.size());
        EXPECT_EQ(row.switchedControls().size(), d.switchedControls().size());
        if (d.sheet == "tsDpstatus")
            EXPECT_EQ(row.caption, "Deposit Group Status");
        else
            EXPECT_EQ(row.caption, d.caption);
        if (d.sheet == "tsDptstruc") {
            const PageDescription& hostNames = dg.sheets.at(g++);
            EXPECT_EQ(hostNames.sheet, "tsDghostnm");
            EXPECT_EQ(hostNames.caption, "Host Names");
            EXPECT_TRUE(hostNames.combos.isEmpty());
            EXPECT_EQ(hostNames.switchedControls(),
                      (QStringList{"buRenumberDghostnm", "sbUpDghostnm", "sbDownDghostnm"}));
        }
    }
    // Equality shows that the walk used up the group rows, so no extra row hides at the end.
    EXPECT_EQ(g, dg.sheets.size());
    // The index is zero-based, so host names is the fifteenth page.
    EXPECT_EQ(dg.pages().indexOf(dg.find("tsDghostnm")), 14);
    QStringList order;
    for (const PageDescription* p : dg.hidingOrder())
        order << p->tables.first();
    EXPECT_EQ(order.indexOf("dghostnm"), order.indexOf("dggeosig") + 1);
    EXPECT_EQ(order.indexOf("dghostrx"), order.indexOf("dghostnm") + 1);
    EXPECT_EQ(dg.find("tsDgstatus")->combos.first().listTable, "dgstat");
}

} // namespace
} // namespace kolvik::test
