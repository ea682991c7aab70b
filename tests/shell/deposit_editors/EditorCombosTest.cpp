// The editors' combo machinery: completion on plain combos, and lists, exit checks and hints on real
// data-aware combos over the data module's tables, on both database kinds.
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include "platform/data/Field.h"
#include "tests/platform/ui/QtPrinters.h"
#include "platform/data/Table.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Hints.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "shell/deposit_editors/EditorCombos.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;
using vandra::ui::ComboBox;
using vandra::ui::DBComboBox;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

// Keyboard focus exists only in the active window, so the tests wait for activation before they
// type. A failed ASSERT here returns from this helper alone; the calling test is marked as failed
// but runs on.
void showActive(QWidget& window)
{
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Types into a combo: '\b' is Backspace, '\x18' selects all and cuts it (Ctrl+X).
void type(ComboBox& combo, const QString& keys)
{
    // The keys go to the line edit one at a time, as press and release, so that the combo's
    // handlers run between them as they do for a user.
    for (const QChar key : keys) {
        if (key == u'\b') {
            QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
        } else if (key == u'\x18') {
            combo.lineEdit()->selectAll();
            QTest::keyClick(combo.lineEdit(), Qt::Key_X, Qt::ControlModifier);
        } else {
            // The text is passed apart from the key code: the code is that of the upper-case
            // letter, while the text keeps the case and the accent as typed.
            QTest::sendKeyEvent(QTest::Click, combo.lineEdit(), Qt::Key(key.toUpper().unicode()), QString(key),
                                Qt::NoModifier);
        }
    }
}

// The line break and the two blanks belong to the expected message, so a change of its layout has
// to be repeated here.
QString notInLookup(const QString& column)
{
    return "The value you entered for " + column
         + " is not in the\nlookup table.  Do you wish to add it to the list?";
}

// Completion needs no database: plain combos wired as Bind wires them.
class Completion : public ::testing::Test {
protected:
    void SetUp() override { showActive(window); }
    ComboBox* combo(const QStringList& items, bool sorted = true)
    {
        auto* c = new ComboBox(&window);
        c->setSorted(sorted);
        // The combo's own completion is switched off so that TypeAhead alone decides the text and
        // the selection.
        c->setAutoComplete(false);
        c->setItems(items);
        // The two handlers work as a pair: the key is recorded before the text changes, so when
        // TypeAhead runs it can tell a Backspace from a letter. Without the recorded key, deleting
        // the completed rest would bring it straight back.
        c->onChange = [this, c] { combos.TypeAhead(*c); };
        c->onKeyPress = [this](QChar& key) { combos.SetLastKey(key); };
        c->show();
        return c;
    }

    TdmGlobal dm;  // never connected
    QWidget window;
    // Declared last because it is built on the data module and the window, and so also destroyed
    // before them.
    EditorCombos combos{dm, depositSide(), window};
};

TEST_F(Completion, TypedTextCompletesFromTheList)
{
    const QStringList metals{"Copper", "Gold", "Gold-Silver"};
    // The selection starts where the typed text ends, so the next key replaces the completed rest.
    // In "gox" the text is Gold with "ld" selected after two keys; the x replaces "ld" and gives
    // "Gox", with the capital taken from the item. No item starts with that, so the text stays.
    struct Case {
        QStringList items;
        bool sorted;
        QString keys;
        QString text;
        int selStart;
        QString selected;
    } cases[] = {
        {metals, true, "go", "Gold", 2, "ld"},
        {metals, true, "gox", "Gox", 3, ""},
        {metals, true, "gox\b", "Go", 2, ""},     // Backspace does not complete again
        {metals, true, "GOLD", "Gold", 4, ""},    // the item's own case
        {metals, true, "gold-", "Gold-Silver", 5, "Silver"},
        {metals, true, "z", "z", 1, ""},
        {metals, true, "go\x18", "Copper", 0, "Copper"},  // emptied by a cut: the first item, all selected
        {{}, true, "g\x18", "", 0, ""},
        {{"Tabular", "Irregular"}, false, "i", "i", 1, ""},  // the scan stops at Tabular
        {{"Tabular", "Irregular"}, true, "i", "Irregular", 1, "rregular"},
        {{"Zinc", "École", "Ecu", "Fer"}, true, "f", "Fer", 1, "er"},
        {{"Zinc", "École", "Ecu", "Fer"}, true, "É", "École", 1, "cole"},
        {{"Zinc", "École", "Ecu", "Fer"}, true, "éc", "École", 2, "ole"},
        {{"apple", "Banana"}, true, "b", "Banana", 1, "anana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString() + " in " + c.items.join(',').toStdString());
        // Each case gets a new combo, but the last key is kept in the shared EditorCombos. A
        // Backspace that ends one case does no harm, because the first letter of the next case
        // replaces it.
        ComboBox* cb = combo(c.items, c.sorted);
        cb->setFocus();
        type(*cb, c.keys);
        EXPECT_EQ(cb->text(), c.text);
        EXPECT_EQ(cb->selStart(), c.selStart);
        EXPECT_EQ(cb->selText(), c.selected);
        delete cb;
    }
}

TEST_F(Completion, BackspaceInOneComboHoldsCompletionBackInTheNextUntilAnotherKey)
{
    ComboBox* first = combo({"Copper"});
    ComboBox* second = combo({"Gold"});
    first->setFocus();
    type(*first, "c\b");
    // The recorded Backspace is character 8. It belongs to the EditorCombos object and not to a
    // combo, which is why it still counts after the move to the second one.
    EXPECT_EQ(combos.LastKey(), QChar(8));
    second->setFocus();
    type(*second, "\x18");  // a cut runs no key handler
    // With Backspace still the recorded key, an empty text stays empty instead of taking the first
    // item. The g typed next replaces the recorded key, and completion works again.
    EXPECT_EQ(second->text(), "");
    type(*second, "g");
    EXPECT_EQ(second->text(), "Gold");
}

// The sorted list's order and the completion's comparison are one: every prefix of every item, typed
// in any case, completes to an item at or before it. Accented letters order by their codes, after
// the plain ones; the micro sign, whose upper case is the Greek capital mu and whose lower case is
// itself, folds to the Greek small mu: a scan that lower-cased where the list folds would stop early.
TEST_F(Completion, EveryPrefixCompletesInTheListsOwnOrder)
{
    ComboBox* cb = combo({"Zinc", "École", "Ecu", "écorce", "Fer", "İzmir", "Iron", "apple", "Banana", "Ærø",
                          "Øre", "Gold-Silver", "Gold", "µm"});
    const QStringList items = cb->items();
    // The expected order is that of the folded texts: "gold" is a prefix of "gold-silver" and
    // comes first, and "école" comes before "écorce" because l precedes r, whatever the case of
    // the first letter.
    EXPECT_EQ(items, QStringList({"apple", "Banana", "Ecu", "Fer", "Gold", "Gold-Silver", "Iron", "Zinc", "Ærø", "École",
                                  "écorce", "Øre", "İzmir", "µm"}));
    for (int at = 0; at < items.size(); ++at) {
        const QString& item = items.at(at);
        for (qsizetype length = 1; length <= item.size(); ++length) {
            // The upper-cased prefix must have as many characters as the original, or the check of
            // selStart would fail. An item with ß, which becomes SS, would therefore not fit this
            // list.
            for (const QString& typed : {item.left(length), item.left(length).toUpper()}) {
                SCOPED_TRACE(typed.toStdString());
                // The text is set directly and TypeAhead called by hand. No key has been recorded
                // in this test, so nothing holds completion back.
                cb->setText(typed);
                combos.TypeAhead(*cb);
                const qsizetype completed = items.indexOf(cb->text());
                EXPECT_GE(completed, 0);
                // An earlier item may share the prefix: "Gold" taken from Gold-Silver at index 5
                // completes to Gold at index 4. A later one would mean that the scan had passed
                // over a match.
                EXPECT_LE(completed, at);
                EXPECT_EQ(cb->selStart(), length);
            }
        }
    }
}

// The data module on a fresh database with a few commodities and two deposits, and an editor window
// holding real data-aware combos on the data module's data sources.
class EditorCombosTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // A skip in the base class returns only from the base SetUp, so it has to be tested here
        // before the data module is used.
        if (IsSkipped())
            return;
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO dpgeol (DEPNO) VALUES (2)",
              "INSERT INTO commodity (COMMODITY) VALUES ('Gold')",
              "INSERT INTO commodity (COMMODITY) VALUES ('Copper')",
              "INSERT INTO commodity (COMMODITY) VALUES ('Gold-Silver')",
              "INSERT INTO dpcom (DEPNO, RANK, COMMODITY) VALUES (1, 1, 'Copper')"});
        // A program-wide flag, which TearDown sets back so that it does not reach the next test.
        EditingAllowed = true;
        editor = std::make_unique<QWidget>();
        other = new QLineEdit(editor.get());
        // Has to exist before the first call of bound, which hands its combo to Bind.
        combos = std::make_unique<EditorCombos>(*dm, depositSide(), *editor);
        cbDpcomCOMMODITY = bound("dsDpcom", "COMMODITY", {.kind = ComboKind::Lookup});
        // The tables open after the inserts, so dpcom stands on the Copper row of deposit 1 when
        // the combo is shown.
        dm->dpgeol->Open();
        dpcom().Open();
        showActive(*editor);
    }
    void TearDown() override
    {
        // The combo machinery refers to the window, and the window's combos to data sources of the
        // data module, so they go in that order before the base class takes the data module down.
        combos.reset();
        editor.reset();
        EditingAllowed = false;
        DataModuleTest::TearDown();
    }

    // The description is taken by value because the combo it describes is created here and filled
    // in. Data source and field are set before Bind, so that the combo is already tied to its
    // column when it is bound.
    DBComboBox* bound(const QString& dataSource, const QString& column, ComboDescription description)
    {
        auto* combo = new DBComboBox(editor.get());
        combo->setDataSource(&dm->dataSource(dataSource));
        combo->setDataField(column);
        combo->show();
        description.combo = combo;
        combos->Bind(description);
        return combo;
    }
    vandra::data::Table& dpcom() { return dm->table("dpcom"); }
    // Leaves the combo for another control, as the user does.
    void leave(QWidget* combo)
    {
        // Focus is first given to the combo so that moving to the other control is a real exit,
        // even when the combo did not have it. The event loop then runs what the exit has queued
        // before the test looks at the result.
        combo->setFocus();
        other->setFocus();
        QApplication::processEvents();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    std::unique_ptr<QWidget> editor;
    QLineEdit* other = nullptr;
    std::unique_ptr<EditorCombos> combos;
    DBComboBox* cbDpcomCOMMODITY = nullptr;
};

TEST_P(EditorCombosTest, ListsOfEachKindAndWhenTheyAreFilled)
{
    // The rows test how a list is drawn from data: Plutonic and foliated occur twice and must
    // appear once, and the rows without a category or qualifier must add no empty entry. The
    // lower-case values show that sorting ignores case.
    exec({"INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (1, 'Granite', 'Plutonic')",
          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (2, 'Basalt', 'volcanic')",
          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (3, 'Gabbro', 'Plutonic')",
          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK) VALUES (4, 'Tuff')",
          "INSERT INTO dpctryrx (DEPNO, RANK, CTRYRQUL) VALUES (1, 1, 'foliated')",
          "INSERT INTO dpctryrx (DEPNO, RANK) VALUES (1, 2)",
          "INSERT INTO dpctryrx (DEPNO, RANK, CTRYRQUL) VALUES (2, 1, 'Massive')",
          "INSERT INTO dpctryrx (DEPNO, RANK, CTRYRQUL) VALUES (2, 2, 'foliated')"});
    DBComboBox* category = bound("dsDphostrx", "HOSTCAT", {.kind = ComboKind::Category, .listTable = "hostrock"});
    DBComboBox* freeText = bound("dsDpctryrx", "CTRYRQUL", {.kind = ComboKind::FreeText});
    ComboDescription fixed{.kind = ComboKind::Fixed};
    // The items are given as S, N and come out sorted. They are there as soon as the combo is
    // bound, without any fill.
    fixed.items = {"S", "N"};
    DBComboBox* ns = bound("dsDpgeol", "NS", fixed);
    EXPECT_EQ(ns->items(), QStringList({"N", "S"}));

    // The filter is asked with the name of the combo's table, not of the list table: refusing
    // dphostrx leaves the category list empty although its values come from hostrock. The second
    // call has no filter and fills it.
    combos->FillShowLists([](const QString& table) { return table != "dphostrx"; });
    EXPECT_EQ(cbDpcomCOMMODITY->items(), QStringList({"Copper", "Gold", "Gold-Silver"}));
    EXPECT_TRUE(category->items().isEmpty());
    EXPECT_TRUE(freeText->items().isEmpty());  // free-text lists wait for their tab
    combos->FillShowLists();
    EXPECT_EQ(category->items(), QStringList({"Plutonic", "volcanic"}));
    combos->FillTabLists("dpctryrx");
    EXPECT_EQ(freeText->items(), QStringList({"foliated", "Massive"}));  // every deposit's, no NULL
    EXPECT_EQ(ns->items(), QStringList({"N", "S"}));
    // Filling opens the lookup tables and the shared query only for its own time, and nothing may
    // be left open afterwards.
    EXPECT_FALSE(dm->table("commodity").Active());
    EXPECT_FALSE(dm->table("hostrock").Active());
    EXPECT_FALSE(dm->QPickList->Active());
}

TEST_P(EditorCombosTest, TypingCompletesAndTheRowGetsTheCompletedText)
{
    combos->FillShowLists();
    cbDpcomCOMMODITY->setFocus();
    // The combo shows Copper from the current row. With all of it selected, the first key replaces
    // it instead of being added to it.
    cbDpcomCOMMODITY->lineEdit()->selectAll();
    type(*cbDpcomCOMMODITY, "go");
    EXPECT_EQ(cbDpcomCOMMODITY->selText(), "ld");
    // Typing alone brings the row into edit, and the field receives the completed text, not the
    // two letters typed.
    EXPECT_EQ(dpcom().State(), DatasetState::Edit);
    EXPECT_EQ(dpcom().FieldByName("COMMODITY")->AsString(), "Gold");
    // Backspace removes the selected "ld". The field follows to the incomplete "Go", since the
    // exit check, not the typing, deals with values outside the list.
    type(*cbDpcomCOMMODITY, "\b");
    EXPECT_EQ(dpcom().FieldByName("COMMODITY")->AsString(), "Go");
}

TEST_P(EditorCombosTest, LeavingALookupComboWithAMissingValueOffersToAddIt)
{
    combos->FillShowLists();
    cbDpcomCOMMODITY->setFocus();
    cbDpcomCOMMODITY->lineEdit()->selectAll();
    type(*cbDpcomCOMMODITY, "Zin");
    {
        ScriptedDialogs dialogs;
        // The answer is scripted before the combo is left, because the question comes up during
        // the exit itself.
        dialogs.expectMessage(MessageKind::Confirmation, notInLookup("COMMODITY"), ModalResult::No);
        leave(cbDpcomCOMMODITY);
    }
    // After No the user is back in the combo with the text still in the row, free to correct it,
    // and the lookup table is unchanged.
    EXPECT_TRUE(cbDpcomCOMMODITY->hasFocus());  // given back
    EXPECT_EQ(dpcom().FieldByName("COMMODITY")->AsString(), "Zin");
    EXPECT_EQ(count("SELECT COUNT(*) FROM commodity WHERE COMMODITY = 'Zin'"), 0);

    {
        ScriptedDialogs dialogs;  // asked again on the next exit
        dialogs.expectMessage(MessageKind::Confirmation, notInLookup("COMMODITY"), ModalResult::Yes);
        // The exit check is called directly, as the combo has the focus again. Yes adds the value
        // to the lookup table and to the list, where it takes its sorted place, with no refill
        // needed.
        combos->Exit(*cbDpcomCOMMODITY);
    }
    EXPECT_EQ(cbDpcomCOMMODITY->items(), QStringList({"Copper", "Gold", "Gold-Silver", "Zin"}));
    EXPECT_FALSE(dm->table("commodity").Active());
    EXPECT_EQ(scalar("SELECT REVWHO FROM commodity WHERE COMMODITY = 'Zin'").toString(), "ABC");
    EXPECT_TRUE(scalar("SELECT LONGDESC FROM commodity WHERE COMMODITY = 'Zin'").isNull());
    EXPECT_EQ(dpcom().State(), DatasetState::Edit);  // the row is the editor's to post

    // Values that ask nothing: in the list now, in another case, empty, picked from the list.
    ScriptedDialogs dialogs;
    combos->Exit(*cbDpcomCOMMODITY);
    // The comparison with the list ignores case, so "gold" counts as the item Gold.
    dpcom().FieldByName("COMMODITY")->SetAsString("gold");
    combos->Exit(*cbDpcomCOMMODITY);
    dpcom().FieldByName("COMMODITY")->Clear();
    combos->Exit(*cbDpcomCOMMODITY);
    // The signal is sent as a choice from the open list would send it. The row must take the
    // item's text before the exit check runs.
    emit cbDpcomCOMMODITY->activated(cbDpcomCOMMODITY->indexOf("Gold-Silver"));
    EXPECT_EQ(dpcom().FieldByName("COMMODITY")->AsString(), "Gold-Silver");
    combos->Exit(*cbDpcomCOMMODITY);
}

TEST_P(EditorCombosTest, AnAdditionTheDatabaseRefusesReachesTheErrorBoxAndAddsNothing)
{
    combos->FillShowLists();
    // The list was filled before this insert and does not know Zinc, so the check still asks. The
    // addition of ZINC then collides with the stored row.
    exec({"INSERT INTO commodity (COMMODITY) VALUES ('Zinc')"});  // another user, after the fill
    cbDpcomCOMMODITY->setFocus();
    cbDpcomCOMMODITY->lineEdit()->selectAll();
    type(*cbDpcomCOMMODITY, "ZINC");
    ScriptedDialogs dialogs;
    // The dialogs come in this order: the question, answered with Yes, and then the error of the
    // failed insert.
    dialogs.expectMessage(MessageKind::Confirmation, notInLookup("COMMODITY"), ModalResult::Yes)
        .expectApplicationError("");
    leave(cbDpcomCOMMODITY);
    // The list must not run ahead of the database: after a refused insert the text is not in it,
    // and the lookup table is closed again. The four rows are the three of SetUp and the one
    // inserted above.
    EXPECT_EQ(cbDpcomCOMMODITY->indexOf("ZINC"), -1);
    EXPECT_FALSE(dm->table("commodity").Active());
    EXPECT_EQ(count("SELECT COUNT(*) FROM commodity"), 4);
}

TEST_P(EditorCombosTest, FreeTextJoinsTheListOnLeavingAndComesBackFromTheDatabase)
{
    vandra::data::Table& dpctryrx = dm->table("dpctryrx");
    dpctryrx.Open();
    DBComboBox* cbDpctryrxCTRYRQUL = bound("dsDpctryrx", "CTRYRQUL", {.kind = ComboKind::FreeText});
    combos->FillTabLists("dpctryrx");
    EXPECT_TRUE(cbDpctryrxCTRYRQUL->items().isEmpty());
    // The new row stays unposted while the combo is left, which separates what joins the list from
    // what is stored. RANK is set so that the later Post has its key.
    dpctryrx.Append();
    dpctryrx.FieldByName("RANK")->SetAsInteger(1);
    cbDpctryrxCTRYRQUL->setFocus();
    type(*cbDpctryrxCTRYRQUL, "Sheared");
    leave(cbDpctryrxCTRYRQUL);
    leave(cbDpctryrxCTRYRQUL);  // once only
    EXPECT_EQ(cbDpctryrxCTRYRQUL->items(), QStringList({"Sheared"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM dpctryrx"), 0);  // the list alone; the row posts it
    dpctryrx.Post();
    cbDpctryrxCTRYRQUL->setText("");
    combos->Exit(*cbDpctryrxCTRYRQUL);  // an empty text is no value
    // The value was posted under the first deposit. After the move to the second, the refilled
    // list still has it, so free text is offered across deposits.
    dm->dpgeol->Next();
    combos->FillTabLists("dpctryrx");
    EXPECT_EQ(cbDpctryrxCTRYRQUL->items(), QStringList({"Sheared"}));
}

TEST_P(EditorCombosTest, BrowseModeFillsNothingAndAsksNothing)
{
    // Cleared after SetUp has built and bound everything, so the fills and the exit check have to
    // read the flag when they run, not when they are created.
    EditingAllowed = false;
    DBComboBox* freeText = bound("dsDpctryrx", "CTRYRQUL", {.kind = ComboKind::FreeText});
    exec({"INSERT INTO dpctryrx (DEPNO, RANK, CTRYRQUL) VALUES (1, 1, 'foliated')"});
    combos->FillShowLists();
    combos->FillTabLists("dpctryrx");
    EXPECT_TRUE(cbDpcomCOMMODITY->items().isEmpty());
    EXPECT_TRUE(freeText->items().isEmpty());
    ScriptedDialogs dialogs;
    dpcom().Edit();
    // A value outside the lookup table, which would bring up the question if editing were allowed.
    // The free text below would join its list in the same way.
    dpcom().FieldByName("COMMODITY")->SetAsString("Unknown");
    combos->Exit(*cbDpcomCOMMODITY);
    freeText->setText("typed");
    combos->Exit(*freeText);
    EXPECT_TRUE(freeText->items().isEmpty());
}

// What differs between the combos is data: the side's status bar, and a description's exit check.
TEST_P(EditorCombosTest, SidesShowTheirHintAndDescriptionsChooseTheExitCheck)
{
    // Both bars are in the same window and differ only by object name, which is how each side
    // finds its own.
    for (const char* name : {"stbDeposits", "stbDepositGroups"}) {
        auto* bar = new vandra::ui::StatusBar(editor.get());
        bar->setObjectName(name);
        bar->setPanels({100, 100});
    }
    EditorCombos groupCombos(*dm, groupSide(), *editor);
    vandra::ui::setApplicationHint("Commodity of the group");
    // The hint reaches a bar only when its side's DisplayHint is called: the deposit bar stays
    // empty until the call on the other object, although the hint is shared.
    groupCombos.DisplayHint();
    auto panel = [&](const char* name) {
        return editor->findChild<vandra::ui::StatusBar*>(name)->panelText(0);
    };
    EXPECT_EQ(panel("stbDepositGroups"), "Commodity of the group");
    EXPECT_EQ(panel("stbDeposits"), "");
    combos->DisplayHint();
    EXPECT_EQ(panel("stbDeposits"), "Commodity of the group");
    // The hint belongs to the application and would outlast the test.
    vandra::ui::setApplicationHint({});

    exec({"INSERT INTO dggeol (DGNO) VALUES (10)", "INSERT INTO mseries (MSERIES) VALUES ('Tholeiitic')"});
    dm->dggeol->Open();
    dm->table("dgignrx").Open();
    auto* cbDgignrxMSERIES = new DBComboBox(editor.get());
    cbDgignrxMSERIES->setDataSource(&dm->dataSource("dsDgignrx"));
    cbDgignrxMSERIES->setDataField("MSERIES");
    ComboDescription series{.combo = cbDgignrxMSERIES, .kind = ComboKind::Lookup};
    // A lookup combo would otherwise ask about a value that is not in its table. With AddText the
    // text goes into the list without a question.
    series.exitCheck = ExitCheck::AddText;  // the group editor accepts any series
    int afterExit = 0;
    series.afterExit = [&] { ++afterExit; };
    groupCombos.Bind(series);
    groupCombos.FillShowLists();
    EXPECT_EQ(cbDgignrxMSERIES->items(), QStringList({"Tholeiitic"}));
    cbDgignrxMSERIES->setText("Calc-alkaline");
    ScriptedDialogs dialogs;
    groupCombos.Exit(*cbDgignrxMSERIES);
    EXPECT_EQ(cbDgignrxMSERIES->items(), QStringList({"Calc-alkaline", "Tholeiitic"}));
    // The hook ran once for the one exit, although the check had changed the list.
    EXPECT_EQ(afterExit, 1);
}

// Only the tests on a real database are run for both kinds; the completion tests are plain
// fixtures and run once.
INSTANTIATE_TEST_SUITE_P(Kinds, EditorCombosTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
