/*
 * Fills the query test database with linked detail rows, then opens the main window over them and
 * scripts the dialogs it raises. SetUp writes the rows through the base fixture's writer; a test
 * may add more with insert before it calls loadDeposits, which derives the summary data from what
 * is there and creates the window. Dialog answers are queued before the click that needs them, and
 * conditionKeys turns the resulting conditions into comparable text.
 */
#include "SelectionFixture.h"

#include "platform/data/MemDataset.h"
#include "query/core/dbtree.h"
#include "query/core/selrec.h"
#include "schema/Builder.h"
#include "shell/core/summary/SummaryBuilder.h"

namespace tessik::test {

void SelectionTest::SetUp()
{
    QueryTest::SetUp();
    // A skip or fatal failure in the base only returns from the base, so without this check the
    // inserts would run on an unprepared database.
    if (IsSkipped() || HasFatalFailure())
        return;
    insert("dpname", {"DEPNO", "RANK", "DEPNAME"}, {{1, 2, "O'Brien"}, {3, 2, "A\\B"}});
    // Yes/no: true, false and NULL.
    const bool asText = isServer() || GetParam().level == SchemaLevel::Level322;
    // These updates bypass insert and its level argument, so the yes/no form is picked by hand;
    // deposit 3 is left alone.
    writer.execute("update dpgeol set LLCOMPUTED = ? where DEPNO = 1", {asText ? QVariant("T") : QVariant(1)});
    writer.execute("update dpgeol set LLCOMPUTED = ? where DEPNO = 2", {asText ? QVariant("F") : QVariant(0)});
    insert("dggeol", {"DGNO", "DEPCLAN"}, {{10, "Porphyry"}, {20, "Skarn"}});
    insert("dgname", {"DGNO", "RANK", "DGNAME"}, {{10, 1, "Group A"}, {20, 1, "Group B"}});
    insert("dgcom", {"DGNO", "RANK", "COMMODITY"}, {{10, 1, "Au"}, {20, 1, "Ag"}, {20, 2, "Au"}});
    // Through the groups, Au reaches all three deposits (1 and 2 by group 10, 3 by group 20), Ag
    // only deposit 3.
    insert("dpdg", {"DEPNO", "DGNO"}, {{1, 10}, {2, 10}, {3, 20}});
    insert("agetsma", {"AGEDES", "AGEQU", "STARTMA", "ENDMA", "AGECOMBO"},
           {{"Jurassic", QVariant(), 201.3, 145.0, "Jurassic"},
            {"Cretaceous", "Upper", 100.5, 66.0, "Cretaceous, Upper"},
            {"Paleogene", QVariant(), 66.0, 23.0, "Paleogene"}});
    // Deposit 2 runs from 100.5 to 23.0 across two ages; "Unknownian" has no row in the age lookup
    // above.
    insert("dpagets", {"DEPNO", "RANK", "STARTAGE", "STARTQU", "ENDAGE", "ENDQU", "CTRYHOST"},
           {{1, 1, "Jurassic", QVariant(), QVariant(), QVariant(), "Norway"},
            {2, 1, "Cretaceous", "Upper", "Paleogene", QVariant(), "Chile"},
            {3, 1, "Unknownian", QVariant(), QVariant(), QVariant(), "Norway"}});
    insert("prodmain", {"PRODNO", "TONNAGE", "REVWHO"}, {{5, 1000.0, "abc"}, {6, 20.0, "xyz"}});
    insert("proddp", {"PRODNO", "DEPNO", "PROPORTION", "REVWHO"}, {{5, 1, 0.5, "abc"}, {6, 2, 1.0, "abc"}});
}

void SelectionTest::TearDown()
{
    // The window must go before the base tears down; left to the member's destructor it would
    // outlive that.
    master.reset();
    QueryTest::TearDown();
}

void SelectionTest::insert(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    vandra::schema::insertRows(writer, {table, columns, rows}, GetParam().level);
}

void SelectionTest::loadDeposits()
{
    kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
    master = createMaster();
    expectSelection("Deposits");
    master->buSelectDBClick();
}

void SelectionTest::expectTree(const QString& table, const QStringList& columns)
{
    // The captures are copies because the handler runs after expectTree has returned.
    dialogs.expectModal("fmDBTree", [table, columns](vandra::ui::Form& form) {
        auto& tree = static_cast<TfmDBTree&>(form);
        EXPECT_TRUE(tree.selectTable(table)) << table.toStdString();
        tree.markColumns(columns);
        tree.buNextClick();
        return vandra::ui::ModalResult::Ok;
    });
}

QStringList conditionKeys(const TfmSelectRecords& window, int slot)
{
    const TCondition* condition = window.Conditions(slot);
    // The marker keeps an empty slot apart from a condition without keys, which gives an empty
    // list.
    if (!condition)
        return {"(empty slot)"};
    vandra::data::MemDataset& table = condition->KeyTable();
    QStringList rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
        QStringList values;
        for (int field = 0; field < table.FieldCount(); ++field)
            values.append(table.valueAt(row, field).toString());
        rows.append(values.join('/'));
    }
    return rows;
}

} // namespace tessik::test
