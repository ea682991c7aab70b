// The database tree: the search kind of a column, the tree of each caller built from the metadata, the
// search tables of tables reached through a junction, and the choice the window hands back.
#include "SelectionFixture.h"
#include "query/core/dbtree.h"
#include "query/core/searchtree.h"

namespace tessik::test {

using vandra::ui::MessageKind;

// Checks a plain function of two texts, so it needs neither the database fixture nor its variants.
TEST(SearchKindTest, FollowsTypeAndSearchMark)
{
    struct Case {
        const char* type;
        const char* tsearch;
        char kind;
    };
    // The search mark usually decides, and "Null" gives Z for numbers and text alike. A Yes/No
    // column is B whatever its mark: "Yes/No" with "Number" is not N.
    const Case cases[] = {
        {"Number (Long)", "Null", 'Z'}, {"Text", "Null", 'Z'},      {"Number (Double)", "Number", 'N'},
        {"Text", "Agesearch", 'A'},     {"Text", "Age", 'A'},       {"Text", "Query", 'T'},
        {"Text", "Text", 'S'},          {"Yes/No", "YesNo", 'B'},   {"Yes/No", "Number", 'B'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchKindOf(c.type, c.tsearch), QChar(c.kind)) << c.type << " / " << c.tsearch;
}

// Looks at the tree from two sides: children() reads the search tree in the data module, shown()
// the items of the window built from it.
class DBTreeTest : public SelectionTest {
protected:
    // Direct children only, in node order. The table has to be in the tree, since TableIndex gives
    // -1 for one that is not.
    QStringList children(const SearchTree& tree, const QString& table)
    {
        QStringList names;
        const int parent = tree.TableIndex(table);
        for (int i = 0; i < tree.count(); ++i) {
            if (tree.node(i).parent == parent)
                names.append(tree.node(i).table.TableName());
        }
        return names;
    }
    // Keeps the label up to its first blank, so "dpgeol (3 records)" gives "dpgeol". This yields
    // table names only while UseCaptions is false.
    QStringList shown(const TfmDBTree& window)
    {
        QStringList names;
        // The iterator also visits items below collapsed branches.
        for (QTreeWidgetItemIterator it(window.TreeView1); *it; ++it)
            names.append((*it)->text(0).section(' ', 0, 0));
        return names;
    }
};

TEST_P(DBTreeTest, FullTreeHoldsJunctionSubtreesWithTheirKeys)
{
    loadDeposits();
    const SearchTree& tree = master->dmQuery->SearchTables();
    ASSERT_GT(tree.count(), 0);
    EXPECT_EQ(tree.node(0).table.TableName(), "dpgeol");
    // Only the first three children are compared in order.
    EXPECT_EQ(children(tree, "dpgeol").mid(0, 3), QStringList({"dpname", "dpctry", "dpcom"}));
    EXPECT_TRUE(children(tree, "dpgeol").contains("dpdg"));
    EXPECT_EQ(children(tree, "dpctryrx"), QStringList({"dpcproto", "dpclith"}));
    EXPECT_EQ(children(tree, "dpdg"), QStringList({"dggeol"}));

    // A junction adds the key of the table behind it to the master's key.
    const TSearchTable& junction = tree.SearchTableAt(tree.TableIndex("dpdg"));
    EXPECT_TRUE(junction.IsJunction());
    EXPECT_EQ(junction.KeyFieldsText(), "DEPNO,DGNO");
    EXPECT_EQ(junction.ParentTable(), "dpgeol");
    // The table behind the junction hangs below it and keeps both keys, so its rows can still be
    // traced to a deposit.
    const TSearchTable& group = tree.SearchTableAt(tree.TableIndex("dggeol"));
    EXPECT_EQ(group.KeyFieldsText(), "DEPNO,DGNO");
    EXPECT_EQ(group.ParentTable(), "dpdg");
    EXPECT_EQ(group.JunctionTable(), "dpdg");
    const TSearchTable& groupNames = tree.SearchTableAt(tree.TableIndex("dgname"));
    EXPECT_EQ(groupNames.KeyFieldsText(), "DEPNO,DGNO,RANK");
    // DEPNO is taken from the junction dpdg, while DGNO and RANK come from dgname itself. A select
    // using this list has to join the junction.
    EXPECT_EQ(groupNames.KeySelectList(), "dpdg.DEPNO,dgname.DGNO,dgname.RANK");
    EXPECT_EQ(tree.KeyFieldsTextOf("prodgrad"), "DEPNO,PRODNO,RANK");
    EXPECT_EQ(tree.SearchTableAt(tree.TableIndex("prodmain")).JunctionTable(), "proddp");
    EXPECT_EQ(tree.node(tree.TableIndex("dpagets")).recordCount, 3);
}

TEST_P(DBTreeTest, NodesKeepTheirTablesAcrossOrderGaps)
{
    // Without a record count dpname leaves the metadata: a gap in its siblings' TABLEORDER.
    exec("delete from tk_recordcount where TABLENAME = 'dpname'");
    // The fixture's master may already have read the metadata, so a new one is made after the row
    // is deleted.
    master = createMaster();
    expectSelection("Deposits");
    master->buSelectDBClick();
    const SearchTree& tree = master->dmQuery->SearchTables();
    EXPECT_EQ(tree.TableIndex("dpname"), -1);
    // The nodes are found by name and must carry their own search table; a node index shifted by
    // the gap would return a neighbour's.
    for (const char* name : {"dpcproto", "dphlith", "dpctryrx", "dggeol"}) {
        ASSERT_GE(tree.TableIndex(name), 0) << name;
        EXPECT_EQ(tree.SearchTableAt(tree.TableIndex(name)).TableName(), name);
    }
    EXPECT_EQ(children(tree, "dphostrx"), QStringList({"dphform", "dphproto", "dphstruc", "dphlith", "dphstrat"}));
}

TEST_P(DBTreeTest, OutputColumnCallerSeesMasterAndDirectDetailsWithEveryColumn)
{
    loadDeposits();
    TfmDBTree window(*master->dmQuery, BuildOutputColumnCaller);
    window.UseCaptions = false;
    window.show();
    const QStringList names = shown(window);
    EXPECT_EQ(names.first(), "dpgeol");
    EXPECT_TRUE(names.contains("dpagets"));
    // Junctions, the tables behind them and details of details such as dpcproto, which hangs below
    // dpctryrx, are left out.
    for (const char* hidden : {"dpdg", "dggeol", "dpcproto", "prodmain"})
        EXPECT_FALSE(names.contains(hidden)) << hidden;
    EXPECT_FALSE(window.buSelectByKeyValues->isEnabled());
    ASSERT_TRUE(window.selectTable("dpagets"));
    // Key columns are offered here because a column may be output without being searchable; the
    // selection caller does not list DEPNO.
    EXPECT_TRUE(master->dmQuery->cdsColumndoc.Locate("FIELDNAME", "DEPNO"));
    window.markColumns({"STARTAGE", "CTRYHOST"});
    window.buNextClick();
    ASSERT_EQ(window.SearchFieldCount(), 2);  // no whole-table age search for this caller
    EXPECT_EQ(window.SearchFields.at(0).FieldName(), "STARTAGE");
    EXPECT_EQ(window.CurrentSearchTable.ParentTable(), "dpgeol");
}

TEST_P(DBTreeTest, SelectionCallerChoosesColumnsWithTheirKinds)
{
    loadDeposits();
    TfmDBTree window(*master->dmQuery, SelectRecordsCaller);
    // Has to precede show so that shown() can read table names from the labels.
    window.UseCaptions = false;
    window.show();
    EXPECT_TRUE(shown(window).contains("dpcproto"));
    EXPECT_TRUE(window.selectTable("dpgeol"));
    // Key columns are not searchable for ordinary users.
    EXPECT_FALSE(master->dmQuery->cdsColumndoc.Locate("FIELDNAME", "DEPNO"));
    // Marked in a different order from that of the table; the result follows the table.
    window.markColumns({"LATDD", "DEPCLAN", "LLCOMPUTED"});
    window.buNextClick();
    ASSERT_EQ(window.SearchFieldCount(), 3);
    QString kinds;
    for (const TSearchField& field : window.SearchFields)
        kinds += field.SearchKind();
    EXPECT_EQ(kinds, "TNB");  // in column order: DEPCLAN (a lookup), LATDD, LLCOMPUTED
    // The search table keeps its caption even while the window shows plain names.
    EXPECT_EQ(window.CurrentSearchTable.Caption(), "Deposits");

    // A table with a start age is searched whole by age.
    window.show();
    ASSERT_TRUE(window.selectTable("dpagets"));
    window.markColumns({"CTRYHOST"});
    window.buNextClick();
    // The marked CTRYHOST gives way to a single age search over the table. The output column
    // caller gets its marked columns instead.
    ASSERT_EQ(window.SearchFieldCount(), 1);
    EXPECT_EQ(window.SearchFields.at(0).SearchKind(), u'A');
}

TEST_P(DBTreeTest, RefusesEmptyTablesAndMoreThanFifteenColumns)
{
    loadDeposits();
    TfmDBTree window(*master->dmQuery, SelectRecordsCaller);
    window.show();
    dialogs.expectMessage(MessageKind::Warning, "This table is empty.");
    // The warning does not undo the selection, so selectTable still returns true.
    EXPECT_TRUE(window.selectTable("dpmnrlgy"));
    ASSERT_TRUE(window.selectTable("dpgeol"));
    QStringList all;
    // Column 1 of the dataset holds the field name, which markColumns expects.
    for (int row = 0; row < master->dmQuery->cdsColumndoc.RecordCount(); ++row)
        all.append(master->dmQuery->cdsColumndoc.valueAt(row, 1).toString());
    // Makes sure that dpgeol has enough columns to exceed the limit; otherwise the refusal would
    // not be tested.
    ASSERT_GT(all.size(), TfmDBTree::MaxSearchFields);
    window.markColumns(all);
    dialogs.expectMessage(MessageKind::Warning, "At most 15 columns can be chosen at once.\nPlease mark fewer columns.");
    window.buNextClick();
    // The choice is refused as a whole, not cut to the first fifteen.
    EXPECT_EQ(window.SearchFieldCount(), 0);
    // This button does not go by the marked columns: it gives one field, the key DEPNO, with the
    // kind R.
    window.buSelectMostRecentClick();
    ASSERT_EQ(window.SearchFieldCount(), 1);
    EXPECT_EQ(window.SearchFields.at(0).FieldName(), "DEPNO");
    EXPECT_EQ(window.SearchFields.at(0).SearchKind(), u'R');
    EXPECT_EQ(window.CurrentSearchTable.TableName(), "dpgeol");
}

TEST_P(DBTreeTest, SwitchingCaptionModeRelabelsEveryNode)
{
    loadDeposits();
    TfmDBTree window(*master->dmQuery, SelectRecordsCaller);
    window.UseCaptions = true;
    window.show();
    EXPECT_EQ(window.TreeView1->topLevelItem(0)->text(0), "Deposits (3 records)");
    // The window is hidden and shown again, and the labels are compared after that.
    window.hide();
    window.UseCaptions = false;
    window.show();
    EXPECT_EQ(window.TreeView1->topLevelItem(0)->text(0), "dpgeol (3 records)");
    // dpdg lies below the root, so finding it by name shows that nested nodes were relabelled too.
    EXPECT_TRUE(shown(window).contains("dpdg"));
}

TESSIK_ALL_VARIANTS(DBTreeTest);

} // namespace tessik::test
