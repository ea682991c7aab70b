// Combining conditions: AND, OR, NOT and the two mixed forms over conditions built in the record
// selection window, the join depth and its bounds, the texts of a combined condition, and the
// condition table.
#include "SelectionFixture.h"
#include "platform/data/MemDataset.h"
#include "query/core/cmbcond1.h"
#include "query/core/dbtree.h"
#include "query/core/dispcondtable.h"
#include "query/core/dmquery1.h"
#include "query/core/joindepth.h"
#include "query/core/ordtable.h"
#include "query/core/selbysql.h"
#include "query/core/selrec.h"
#include "query/core/selstring.h"

namespace tessik::test {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;

// Fills slots of a record selection window with simple conditions and combines them. The helpers
// only script the dialogs in the order they will open; the click on the window then runs through
// that script, and keys() reads what ended up in a slot.
class CombineConditionsTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // Without this check a skipped or failed base SetUp would go on to use a master that may
        // not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        insert("refmain", {"REFNO"}, {{7}, {8}});
        // Production record 5 cites reference 7 twice, under ranks 1 and 2, and record 6 cites
        // reference 8 once. The join depth test relies on the two rows that differ in rank alone.
        insert("prodrefx", {"PRODNO", "REFNO", "RANK", "CHAPTER"}, {{5, 7, 1, "Intro"}, {5, 7, 2, "Geology"}, {6, 8, 1, "Ore"}});
        loadDeposits();
        window = std::make_unique<TfmSelectRecords>(*master->dmGlobalC, *master->dmQuery);
    }
    void TearDown() override
    {
        // The window works on master's data modules, so it has to go first.
        window.reset();
        // Environment variables belong to the whole process; left set, they would change the
        // windows of later tests.
        qunsetenv("TESSIK_DIAGNOSTIC_INITIALS");
        qunsetenv("TESSIK_CONDITION_TABLE_INITIALS");
        SelectionTest::TearDown();
    }

    // Fills a slot with a condition on a column, all ranks: a LIKE pattern for a text column, the
    // values picked from the list of a lookup column (dpcom.COMMODITY).
    void build(int slot, const QString& table, const QString& column, const QString& pattern)
    {
        // Decides which dialog follows the tree: the list of values for the lookup column, the
        // text dialog otherwise.
        const bool picked = column == "COMMODITY";
        window->CurrentSlot = slot;
        // The expectations follow the order in which the dialogs open: tree, value, then ranks for
        // a ranked table.
        expectTree(table, {column});
        if (picked) {
            // The lambda runs only during buDBTreeClick below, so it takes its own copy of the
            // pattern.
            dialogs.expectModal("fmSelectBySQL", [pattern](Form& form) {
                auto& picker = static_cast<TfmSelectBySQL&>(form);
                vandra::data::Dataset& rows = *picker.DBGrid1->gridModel().dataset();
                for (int row = 0; row < rows.RecordCount(); ++row) {
                    // Rows are added to the selection one by one, so every row whose first column
                    // equals the pattern is picked. This has to happen before buSelectClick reads
                    // the selection.
                    if (rows.valueAt(row, 0).toString() == pattern)
                        picker.DBGrid1->selectionModel()->select(picker.DBGrid1->model()->index(row, 0),
                                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
                }
                picker.buSelectClick();
                return ModalResult::Ok;
            });
        } else {
            dialogs.expectModal("fmSelectString", [pattern](Form& form) {
                auto& dialog = static_cast<TfmSelectString&>(form);
                dialog.edValue->setText(pattern);
                dialog.buNextClick();
                return ModalResult::Ok;
            });
        }
        const SearchTree& tree = master->dmQuery->SearchTables();
        // A table without ranks, such as dpgeol, does not bring up this dialog, so it is scripted
        // only where the search table is ranked.
        if (tree.SearchTableAt(tree.TableIndex(table)).Ranked()) {
            dialogs.expectModal("fmOrdered", [](Form& form) {
                auto& ordered = static_cast<TfmOrdered&>(form);
                // Item 3 takes all ranks, which lets a condition hit rows such as 1/2 and not only
                // the first of each deposit.
                ordered.rgRecords->setItemIndex(3);
                ordered.buNextClick();
                return ModalResult::Ok;
            });
        }
        // Opens the dialogs scripted above, one after the other, and stores the condition in the
        // current slot.
        window->buDBTreeClick();
        // ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(window->Conditions(slot), nullptr) << table.toStdString();
    }

    // What the user does in the combination window: ticks slots, chooses an operation (and a mixed
    // form), presses Next.
    struct Choice {
        // Condition names as the list shows them: slot 1 is "Q01".
        QStringList ticked;
        const char* operation;  // "rbAll", "rbAny", "rbNot", "rbBoolean" or "" for none
        int form = -1;          // item of rgBoolean
    };
    // The choice and the check are copied into the lambda, since it runs only when the window
    // opens. The check sees the window after the choices and before Next.
    void expectCombination(const Choice& choice, std::function<void(TfmCombineConditions&)> check = {})
    {
        dialogs.expectModal("fmCombineConditions", [choice, check](Form& form) {
            auto& combine = static_cast<TfmCombineConditions&>(form);
            for (int i = 0; i < combine.clbSelectConditions->count(); ++i) {
                QListWidgetItem* item = combine.clbSelectConditions->item(i);
                // Items are matched by text, so a name that the window does not offer is passed
                // over.
                if (choice.ticked.contains(item->text()))
                    item->setCheckState(Qt::Checked);
            }
            // Ticking comes first, because the number of ticks decides which operations are
            // enabled and click() does nothing on a disabled button. The string has to be the
            // object name of a radio button.
            if (*choice.operation)
                combine.findChild<QRadioButton*>(choice.operation)->click();
            if (choice.form >= 0)
                combine.rgBoolean->choose(choice.form);
            if (check)
                check(combine);
            // A real click, so it only works if the choices above have enabled Next.
            combine.buNext->click();
            return ModalResult::Ok;
        });
    }
    // The join depth dialog answers with an item (-1: Cancel) after showing these lines.
    void expectJoinDepth(int item, const QStringList& lines = {})
    {
        // Item 0 stands for depth 1, matching on the first key alone; each further item adds one
        // table of the common path.
        dialogs.expectModal("fmJoinDepth", [item, lines](Form& form) {
            auto& depth = static_cast<TfmJoinDepth&>(form);
            // An empty list means that the caller does not care about the lines.
            if (!lines.isEmpty()) {
                QStringList shown;
                for (int i = 0; i < depth.lbJoinTables->count(); ++i)
                    shown.append(depth.lbJoinTables->item(i)->text());
                EXPECT_EQ(shown, lines);
            }
            if (item < 0) {
                depth.buCancel->click();
                return ModalResult::Cancel;
            }
            // Next is disabled until a line is chosen. The click handler is called by hand after
            // the row is set.
            EXPECT_FALSE(depth.buNext->isEnabled());
            depth.lbJoinTables->setCurrentRow(item);
            depth.lbJoinTablesClick();
            depth.buNext->click();
            return ModalResult::Ok;
        });
    }
    // Gives one text per hit with its keys joined by slashes, so "1/2" is deposit 1, rank 2. An
    // empty slot gives the single text "(empty slot)".
    QStringList keys(int slot) { return conditionKeys(*window, slot); }

    std::unique_ptr<TfmSelectRecords> window;
};

// Runs each operation on the same three operands and puts every result in slot 5, so a wrong
// result cannot spoil the next case.
TEST_P(CombineConditionsTest, OperationsOnRecordsAndDetailRows)
{
    build(1, "dpname", "DEPNAME", "B%");   // 1/1
    build(2, "dpname", "DEPNAME", "O%");   // 1/2
    build(3, "dpcom", "COMMODITY", "Cu");  // 1/1, 2/1
    struct Case {
        Choice choice;
        int depthItem;  // answer of the join depth dialog; -2: no dialog expected
        QString shortText, longText;
        QStringList keys;
    };
    // The hits are Q01 = {1/1}, Q02 = {1/2} and Q03 = {1/1, 2/1}. Cut to depth 1 they become {1},
    // {1} and {1, 2}. Q01 AND Q02 is therefore empty on rows but gives record 1 at depth 1, and
    // (NOT Q01) AND Q03 leaves record 2. NOT Q01 asks for no depth and stays on the rows of
    // dpname, all of them but 1/1.
    const Case cases[] = {
        // The same detail table: at depth 2 rows must match, at depth 1 records.
        {{{"Q01", "Q02"}, "rbAll"}, 1, "Q01 AND Q02", "Condition No.1 AND Condition No.2", {}},
        {{{"Q01", "Q02"}, "rbAll"}, 0, "Q01 AND Q02", "Condition No.1 AND Condition No.2", {"1"}},
        {{{"Q01", "Q02"}, "rbAny"}, 1, "Q01 OR Q02", "Condition No.1 OR Condition No.2", {"1/1", "1/2"}},
        // Different detail tables share only the master: depth 1 without asking.
        {{{"Q01", "Q03"}, "rbAll"}, -2, "Q01 AND Q03", "Condition No.1 AND Condition No.3", {"1"}},
        {{{"Q01", "Q02", "Q03"}, "rbAny"}, -2, "Q01 OR Q02 OR Q03", "Condition No.1 OR Condition No.2 OR Condition No.3",
         {"1", "2"}},
        {{{"Q01", "Q03"}, "rbBoolean", 2}, -2, "Q01 AND (NOT Q03)", "Condition No.1 AND (NOT Condition No.3)", {}},
        {{{"Q01", "Q03"}, "rbBoolean", 3}, -2, "(NOT Q01) AND Q03", "(NOT Condition No.1) AND Condition No.3", {"2"}},
        {{{"Q01", "Q03"}, "rbBoolean", 1}, -2, "Q01 OR Q03", "Condition No.1 OR Condition No.3", {"1", "2"}},
        // The complement within the rows of the condition's table.
        {{{"Q01"}, "rbNot"}, -2, "NOT Q01", "NOT Condition No.1", {"1/2", "2/1", "3/1", "3/2"}},
    };
    for (const Case& c : cases) {
        window->CurrentSlot = 5;
        // The slot is empty in the first round; from the second on it holds the previous result
        // and the window asks first.
        if (window->Conditions(5))
            dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current condition?", ModalResult::Ok);
        expectCombination(c.choice);
        // -2 scripts no dialog, while -1 would script a Cancel.
        if (c.depthItem >= -1)
            expectJoinDepth(c.depthItem);
        window->buCombineConditionsClick();
        const TCondition* combined = window->Conditions(5);
        ASSERT_NE(combined, nullptr) << c.shortText.toStdString();
        EXPECT_EQ(combined->Kind(), u'C');
        EXPECT_EQ(combined->NamesText(), c.shortText);
        EXPECT_EQ(combined->CaptionsText(), c.longText);
        EXPECT_EQ(keys(5), c.keys) << c.shortText.toStdString();
        // The count is right-aligned to five places: four hits read "    4".
        EXPECT_EQ(combined->HitsText(), QString("%1").arg(c.keys.size(), 5));
        // A combined condition has one key for each table on its path, DEPNO with dpgeol at depth
        // 1.
        EXPECT_EQ(combined->Tables().size(), combined->Keys().size());
    }
    // The three operands and slot 5; overwriting does not add to the count.
    EXPECT_EQ(window->ConditionCount(), 4);
    // The operands are untouched.
    EXPECT_EQ(keys(3), QStringList({"1/1", "2/1"}));
}

TEST_P(CombineConditionsTest, DepthBoundedByPathThroughJunction)
{
    // Citations of production records reached through proddp: four keys on a path of three tables.
    build(1, "prodrefx", "CHAPTER", "%");
    build(2, "prodrefx", "CHAPTER", "G%");
    // The keys are DEPNO, PRODNO, REFNO and RANK. The first two hits differ in RANK alone.
    ASSERT_EQ(keys(1), QStringList({"1/5/7/1", "1/5/7/2", "2/6/8/1"}));
    const TCondition& first = *window->Conditions(1);
    // Depth counts tables, not keys, so it ends at 3 and RANK can never take part in the match.
    ASSERT_EQ(first.Tables().size(), 3);
    QStringList lines;
    // The dialog is expected to list the tables of the path from the master down, one line each.
    for (int i = 0; i < 3; ++i)
        lines.append(first.CaptionAt(i) + " (table: " + first.TableAt(i) + ")");
    // A tree window opened for the column editor must not change what the combination reads.
    DBTreeFor(BuildOutputColumnCaller, *master->dmQuery);

    window->CurrentSlot = 5;
    expectCombination({{"Q01", "Q02"}, "rbAll"});
    // Item 2 is the last line, depth 3, so the match uses DEPNO, PRODNO and REFNO.
    expectJoinDepth(2, lines);
    window->buCombineConditionsClick();
    // Cut to three keys, Q01 is {1/5/7, 2/6/8}, its two ranks falling together, and Q02 is
    // {1/5/7}. Both hold only 1/5/7.
    EXPECT_EQ(keys(5), QStringList({"1/5/7"}));
    const TCondition& combined = *window->Conditions(5);
    EXPECT_EQ(combined.Keys(), QStringList({"DEPNO", "PRODNO", "REFNO"}));
    EXPECT_EQ(combined.Tables(), first.Tables());

    // Combined again: the complement on its three keys, through the junction.
    window->CurrentSlot = 6;
    expectCombination({{"Q05"}, "rbNot"});
    window->buCombineConditionsClick();
    // The complement is taken among the three-key hits: 1/5/7 and 2/6/8 without 1/5/7.
    EXPECT_EQ(keys(6), QStringList({"2/6/8"}));
    EXPECT_EQ(window->Conditions(6)->NamesText(), "NOT Q05");

    // Cancel in the depth dialog matches on the entity key alone.
    window->CurrentSlot = 7;
    expectCombination({{"Q01", "Q02"}, "rbAny"});
    expectJoinDepth(-1);
    window->buCombineConditionsClick();
    // At depth 1 Q01 is {1, 2} and Q02 is {1}, so OR gives both deposits. Cancel picks the depth
    // here; it does not give up the combination.
    EXPECT_EQ(keys(7), QStringList({"1", "2"}));
    EXPECT_EQ(window->Conditions(7)->Keys(), QStringList({"DEPNO"}));
}

// Follows the ways in which the window makes no condition and checks after each that the slots are
// as before.
TEST_P(CombineConditionsTest, ChoicesRefusalsAndCancel)
{
    build(1, "dpname", "DEPNAME", "B%");
    // Only the current slot is occupied: asked to overwrite, then told there is nothing to combine.
    dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current condition?", ModalResult::Ok);
    // The overwrite question comes before the search for operands. Agreeing to it does not yet
    // clear the slot: condition 1 is still there afterwards.
    dialogs.expectMessage(MessageKind::Plain, "There are no conditions to combine!");
    window->buCombineConditionsClick();
    EXPECT_EQ(keys(1), QStringList({"1/1"}));
    // Cancel at the overwrite question ends at once.
    build(2, "dpcom", "COMMODITY", "Cu");
    build(3, "dpcom", "COMMODITY", "Mo");
    window->CurrentSlot = 3;
    dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current condition?", ModalResult::Cancel);
    window->buCombineConditionsClick();
    EXPECT_EQ(keys(3), QStringList({"2/2"}));

    // The operations offered follow the number ticked; the current slot is not offered.
    window->CurrentSlot = 4;
    dialogs.expectModal("fmCombineConditions", [](Form& form) {
        auto& combine = static_cast<TfmCombineConditions&>(form);
        QStringList offered;
        for (int i = 0; i < combine.clbSelectConditions->count(); ++i)
            offered.append(combine.clbSelectConditions->item(i)->text());
        EXPECT_EQ(offered, QStringList({"Q01", "Q02", "Q03"}));
        // One digit per button in the order AND, OR, NOT, mixed, with 1 for enabled.
        const auto enabled = [&] {
            QString flags;
            for (QRadioButton* button : {combine.rbAll, combine.rbAny, combine.rbNot, combine.rbBoolean})
                flags += button->isEnabled() ? '1' : '0';
            return flags;
        };
        EXPECT_EQ(enabled(), "0000");
        // One tick allows NOT alone, two allow AND, OR and the mixed forms, three only AND and OR,
        // as the mixed forms take exactly two operands.
        const char* expected[] = {"0010", "1101", "1100"};
        for (int i = 0; i < 3; ++i) {
            combine.clbSelectConditions->item(i)->setCheckState(Qt::Checked);
            EXPECT_EQ(enabled(), expected[i]) << i;
        }
        // Back to two ticks, Q01 and Q02, which the mixed forms need.
        combine.clbSelectConditions->item(2)->setCheckState(Qt::Unchecked);
        combine.rbBoolean->click();
        EXPECT_TRUE(combine.rgBoolean->isVisible());
        // The forms are written with the names of the ticked conditions, in slot order.
        EXPECT_EQ(combine.rgBoolean->items(),
                  QStringList({"Q01 AND Q02", "Q01 OR Q02", "Q01 AND (NOT Q02)", "(NOT Q01) AND Q02"}));
        // Q01 is on dpname and Q02 on dpcom, which share only the master table.
        EXPECT_EQ(combine.laJoinDepth->text(), "Join depth: 1");
        // The mixed operation alone is not enough; one of its four forms has to be chosen as well.
        EXPECT_FALSE(combine.buNext->isEnabled());
        return ModalResult::Cancel;
    });
    window->buCombineConditionsClick();
    EXPECT_EQ(keys(4), QStringList({"(empty slot)"}));

    // Next without an operation: either answer makes nothing.
    for (ModalResult answer : {ModalResult::No, ModalResult::Yes}) {
        dialogs.expectModal("fmCombineConditions", [](Form& form) {
            auto& combine = static_cast<TfmCombineConditions&>(form);
            combine.clbSelectConditions->item(0)->setCheckState(Qt::Checked);
            // The handler is called directly, so the warning is reached whether or not the button
            // is enabled.
            combine.buNextClick();
            return ModalResult::Ok;
        });
        dialogs.expectMessage(MessageKind::Warning, "You have not selected an operation.\nDo you wish to continue?", answer);
        window->buCombineConditionsClick();
        EXPECT_EQ(keys(4), QStringList({"(empty slot)"}));
    }
    // Slots 1 to 3; slot 4 stayed empty throughout.
    EXPECT_EQ(window->ConditionCount(), 3);
}

TEST_P(CombineConditionsTest, DiagnosticMessageAndConditionTable)
{
    qputenv("TESSIK_DIAGNOSTIC_INITIALS", "abc");
    // A new window, because the one from SetUp was built before the variable was set.
    window = std::make_unique<TfmSelectRecords>(*master->dmGlobalC, *master->dmQuery);
    EXPECT_FALSE(window->sbShowTable->isHidden());
    build(1, "dpname", "DEPNAME", "B%");
    build(2, "dpcom", "COMMODITY", "Cu");
    window->CurrentSlot = 3;
    expectCombination({{"Q01", "Q02"}, "rbAny"});
    const TCondition& first = *window->Conditions(1);
    // The diagnostic text shows the combined condition. The operands share only the master, so one
    // caption, one key and one table remain.
    dialogs.expectMessage(MessageKind::Plain, "OK\n\nShort Text: Q01 OR Q02\n\nLong Text: Condition No.1 OR Condition No.2"
                                              "\n\nCaptions: " + first.CaptionAt(0) + "\n\nKeys: DEPNO\n\nTables: dpgeol");
    window->buCombineConditionsClick();
    EXPECT_TRUE(window->sbShowTable->isEnabled());

    dialogs.expectModal("fmDisplayConditionTable", [](Form& form) {
        auto& table = static_cast<TfmDisplayConditionTable&>(form);
        vandra::data::Dataset* shown = table.DBGrid1->gridModel().dataset();
        // EXPECT with a test for null, because ASSERT returns without a value and cannot be used
        // in a lambda that returns a ModalResult.
        EXPECT_NE(shown, nullptr);
        if (shown)
            EXPECT_EQ(shown->RecordCount(), 2);
        // The navigator offers moving through the rows but not inserting any.
        EXPECT_TRUE(table.DBNavigator1->isButtonVisible(vandra::ui::NavigateButton::Last));
        EXPECT_FALSE(table.DBNavigator1->isButtonVisible(vandra::ui::NavigateButton::Insert));
        table.buCloseClick();
        return ModalResult::Cancel;
    });
    window->sbShowTableClick();
    // The data source must be detached once the window has closed.
    EXPECT_EQ(master->dmQuery->dsConditionTable.DataSet(), nullptr);
    // Clearing empties the current slot 3, and with no condition there the table button is
    // disabled again.
    window->buClearConditionClick();
    EXPECT_FALSE(window->sbShowTable->isEnabled());
}

TESSIK_ALL_VARIANTS(CombineConditionsTest);

} // namespace tessik::test
