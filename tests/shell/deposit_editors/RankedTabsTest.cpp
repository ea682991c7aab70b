// The ranked tabs of both editors as the user drives them: every tab's navigator, rank initialiser,
// post checks and rank buttons over a table of the tabs, then the header refreshes, the value combos,
// the age-data hook, the map-sheet picker and the digitized-position stamp; on both database kinds.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "schema/Schema.h"
#include "shell/core/pickers/selnts.h"
#include "shell/core/summary/nts.h"
#include "shell/deposit_editors/RankedTabs.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/shell/deposit_editors/EditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::Table;
using vandra::ui::NavigateButton;

// The question about a value that is not in its lookup table, with the column name in place of %1.
// The line break belongs to the expected text.
const QString notInLookup = QStringLiteral(
    "The value you entered for %1 is not in the\nlookup table.  Do you wish to add it to the list?");

// The windowless description: every control's column and lookup list exists, every post check is a
// combo of its own tab, and the group rows carry the group's names and differences.
TEST(RankedTabsDescription, ControlsAndChecksNameRealColumnsOnBothEditors)
{
    const vandra::schema::Schema& schema = vandra::schema::vandraSchema();
    for (const QList<RankedTab>* tabs : {&depositRankedTabs(), &groupRankedTabs()})
        for (const RankedTab& tab : *tabs) {
            SCOPED_TRACE(tab.table.toStdString());
            // An unknown table gives null, and the assertion stops the test before the fields are
            // looked up through it.
            const vandra::schema::Table* t = schema.table(tab.table);
            ASSERT_NE(t, nullptr);
            for (const TabField& f : tab.fields) {
                EXPECT_NE(t->field(f.column), nullptr) << f.column.toStdString();
                // A lookup list must have a column of the same name as the one it fills. Fields of
                // kind Values are exempt from this check.
                if (!f.listTable.isEmpty() && f.kind != TabFieldKind::Values) {
                    const vandra::schema::Table* list = schema.table(f.listTable);
                    ASSERT_NE(list, nullptr) << f.listTable.toStdString();
                    EXPECT_NE(list->field(f.column), nullptr) << f.listTable.toStdString();
                }
            }
            // Post checks refer to controls by name, and a name that matches nothing would be a
            // check that cannot run. A plain edit has no list to check against, so it does not
            // count as a match.
            for (const QString& check : tab.postChecks) {
                bool found = false;
                for (const TabField& f : tab.fields)
                    found = found || (f.control == check && f.kind != TabFieldKind::Edit);
                EXPECT_TRUE(found) << check.toStdString();
            }
        }
    const RankedTab* names = findRankedTab(groupRankedTabs(), "dgname");
    ASSERT_NE(names, nullptr);
    // The control names are compared letter for letter because the rest of the code reaches
    // controls by their exact name; dbeDgameRANK cannot be worked out from the table name dgname.
    EXPECT_EQ(names->fields.at(0).control, "dbeDgameRANK");
    EXPECT_EQ(names->fields.at(1).control, "dbeDgnameDGNAME");
    EXPECT_EQ(names->fields.at(1).label, "DGNAME:");
    const RankedTab* status = findRankedTab(groupRankedTabs(), "dgstatus");
    EXPECT_EQ(status->fields.at(1).control, "cbDgstatusDGSTAT");
    EXPECT_EQ(status->fields.at(1).listTable, "dgstat");
    EXPECT_EQ(status->caption, "Deposit Group Status");
    // The two editors differ here: the deposit tab names a link table to close on moves, the group
    // tab names none.
    EXPECT_TRUE(findRankedTab(depositRankedTabs(), "dpaltsig")->styleLinkClosedOnMoves == "dpaltmin");
    EXPECT_TRUE(findRankedTab(groupRankedTabs(), "dgaltsig")->styleLinkClosedOnMoves.isEmpty());
}

// Drives an open editor through its named controls and then checks the database. The helpers work
// on the current editor, so one has to be open before a control is used, and it is closed before
// the other side is opened.
class RankedTabsTest : public EditorTest {
protected:
    // What differs between the deposit and the group editor, so that one test body can run over
    // both. The tabs and pages are held by reference, not copied.
    struct Side {
        const QList<RankedTab>& tabs;
        const EditorPages& pages;
        QString key;
        QString master;
        bool group;
    };
    QList<Side> sides() const
    {
        return {{depositRankedTabs(), depositPages(), "DEPNO", "dpgeol", false},
                {groupRankedTabs(), groupPages(), "DGNO", "dggeol", true}};
    }
    TfmEditorFrame& openSide(const Side& s)
    {
        if (s.group)
            return openGroups();
        return openDeposits();
    }
    template <typename W>
    W& widget(const QString& name)
    {
        // The cast is not checked at run time: the caller must name the real class of the control,
        // or the behaviour is undefined.
        return static_cast<W&>(editor->control(name));
    }
    void press(const QString& navigator, NavigateButton button)
    {
        widget<vandra::ui::DBNavigator>(navigator).click(button);
    }
    // Finds the page through the tables it shows. A table that no page lists gives an empty
    // caption, which the comparison with the active caption then reports.
    QString pageCaption(const EditorPages& pages, const QString& table)
    {
        for (const PageDescription* p : pages.pages())
            if (p->tables.contains(table))
                return editor->sheet(p->sheet).caption();
        return {};
    }
    // A deposit editor's name on this side: the naming rule, and the parent-rank columns.
    static QString groupOr(const Side& s, const QString& name)
    {
        // On the group side the general naming rule comes first, then the parent-rank columns:
        // DPSRANK becomes DGSRANK and DPHRANK becomes DGHRANK. Names such as ALTSIGRK do not match
        // the pattern. It works on any text, so whole INSERT statements are passed through it as
        // well. On the deposit side the text comes back unchanged.
        return s.group ? groupName(name).replace(QRegularExpression("DP([CHRS])RANK"), "DG\\1RANK") : name;
    }
    int rankOf(const QString& table, const QString& marker)
    {
        // RELDATE serves as a row marker that does not change when ranks do. The rank is read from
        // the database, not from the dataset on screen.
        return scalar("SELECT RANK FROM " + table + " WHERE RELDATE = '" + marker + "'").toInt();
    }
};

// Where a move must carry rows pointing at the moved rank.
struct Dependant {
    const char* parent;
    const char* child;
    const char* column;
    const char* insert;  // %1: the key column
};
// Every child points at parent rank 1, the rank of row a, and carries the marker dep, so after a's
// move down its link column must read 2. The names are those of the deposit side; groupOr turns
// them into the group's.
const Dependant dependants[] = {
    {"dpshape", "dpsdim", "DPSRANK", "INSERT INTO dpsdim (%1, DPSRANK, RANK, RELDATE) VALUES (1, 1, 7, 'dep')"},
    {"dpaltsig", "dpaltmin", "ALTSIGRK", "INSERT INTO dpaltmin (%1, ALTSIGRK, MINSTLRK, RELDATE) VALUES (1, 1, 1, 'dep')"},
    {"dpminstl", "dpcftmin", "MINSTLRK", "INSERT INTO dpcftmin (%1, CFEATRK, MINSTLRK, RELDATE) VALUES (1, 1, 1, 'dep')"},
    {"dphostrx", "dphstrat", "DPHRANK", "INSERT INTO dphstrat (%1, DPHRANK, RANK, RELDATE) VALUES (1, 1, 1, 'dep')"},
    {"dpsample", "dpsmpgrade", "DPSRANK", "INSERT INTO dpsmpgrade (%1, DPSRANK, RANK, RELDATE) VALUES (1, 1, 1, 'dep')"},
};

// For every tab with rank buttons: Up on the first row refused, Down/Up/Renumber with the stored ranks,
// dependants following, Insert taking the next rank, and Post asking about a value not in its lookup.
TEST_P(RankedTabsTest, EveryTabRanksMovesAndChecksItsRows)
{
    for (const Side& s : sides())
        addRow(s.master, s.key, 1);
    for (const Side& s : sides()) {
        SCOPED_TRACE(s.master.toStdString());
        openSide(s);
        for (const RankedTab& tab : s.tabs) {
            // The References page's rows rank by reference: tested with that page.
            if (tab.picksMapSheet || tab.table.endsWith("digitized") || tab.table.contains("ref"))
                continue;
            SCOPED_TRACE(tab.table.toStdString());
            const QString caption = pageCaption(s.pages, tab.table);
            const QString name = componentName(tab.table);
            // A sub-page's rows hang under the parent row of rank 1.
            const vandra::schema::Table& described = vandra::schema::vandraSchema().at(tab.table);
            // A table whose master in the schema is not the editor's main table hangs under
            // another ranked table, and so needs a parent row and the sub-detail buttons.
            const bool sub = described.master != s.master;
            // The second index field of a sub-table is used as its parent-rank column. With its
            // comma it slots into the INSERT below, where "1, " supplies its value; on an ordinary
            // tab both pieces are empty.
            const QString parentRank = sub ? described.indexFieldNames.value(1) + ", " : "";
            const SheetTable buttons{tab.table, sub ? RankKind::SubDetail : RankKind::Detail};
            // Leaves the tab's page before its rows are replaced, so that choosing it again below
            // is a real page change. The Names page itself needs another page to go to, hence
            // Commodities.
            choosePage(caption == "Names" ? "Commodities" : "Names");
            // Children go before their parents. Rows left by the passes over earlier tabs would
            // otherwise add to the ranks counted here.
            exec({"DELETE FROM " + groupOr(s, "dpsdim"), "DELETE FROM " + groupOr(s, "dpshape"),
                  "DELETE FROM " + tab.table});
            if (sub)
                exec({"DELETE FROM " + described.master,
                      QString("INSERT INTO %1 (%2, RANK) VALUES (1, 1)").arg(described.master, s.key)});
            for (const auto& [rank, marker] : {std::pair{1, "a"}, {2, "b"}})
                exec({QString("INSERT INTO %1 (%2, %3RANK, RELDATE) VALUES (1, %4%5, '%6')")
                          .arg(tab.table, s.key, parentRank, sub ? "1, " : "", QString::number(rank), marker)});
            const Dependant* dependant = nullptr;
            for (const Dependant& d : dependants)
                if (groupOr(s, d.parent) == tab.table)
                    dependant = &d;
            // The key column is filled in first and the naming rule applied to the finished
            // statement, so a single text serves both editors.
            if (dependant)
                exec({"DELETE FROM " + groupOr(s, dependant->child),
                      groupOr(s, QString(dependant->insert).arg(s.key))});
            choosePage(caption);
            ASSERT_EQ(activeCaption(), caption);
            Table& t = dm->table(tab.table);
            // The parent is refreshed before its rows: they are read for the parent's current row,
            // which was replaced by SQL behind the dataset's back.
            if (sub)
                dm->table(described.master).Refresh();
            t.Refresh();
            ASSERT_TRUE(t.Locate("RELDATE", "a"));

            script->expectMessage(MessageKind::Plain, "The first record cannot be moved up!");
            widget<QToolButton>(buttons.upButton()).click();
            // Located again before every button, so that each step starts from row a wherever the
            // previous one left the cursor.
            ASSERT_TRUE(t.Locate("RELDATE", "a"));
            widget<QToolButton>(buttons.downButton()).click();
            EXPECT_EQ(rankOf(tab.table, "a"), 2);
            EXPECT_EQ(rankOf(tab.table, "b"), 1);
            if (dependant) {
                // Row a went from rank 1 to 2, and the child that pointed at 1 must have gone with
                // it.
                EXPECT_EQ(scalar("SELECT " + groupOr(s, dependant->column) + " FROM " + groupOr(s, dependant->child)
                                 + " WHERE RELDATE = 'dep'")
                              .toInt(),
                          2);
            }
            ASSERT_TRUE(t.Locate("RELDATE", "a"));
            widget<QToolButton>(buttons.upButton()).click();
            EXPECT_EQ(rankOf(tab.table, "a"), 1);
            // Written by SQL to make a gap that the buttons cannot produce: ranks 1 and 5, which
            // Renumber closes to 1 and 2. The refresh is needed for the dataset to see it.
            exec({"UPDATE " + tab.table + " SET RANK = 5 WHERE RELDATE = 'b'"});
            t.Refresh();
            widget<QPushButton>("buRenumber" + name).click();
            EXPECT_EQ(rankOf(tab.table, "b"), 2);

            press("dn" + name, NavigateButton::Insert);
            // The navigator's Insert runs the rank initialiser, so the row has the next rank, 2 +
            // 1, before anything is typed.
            EXPECT_EQ(t.FieldByName("RANK")->AsInteger(), 3);
            const TabField* checked = nullptr;
            // Picks the first lookup combo in the order of the post checks; once one is found, the
            // test on checked keeps later matches from replacing it. Tabs without such a combo are
            // posted with no question.
            for (const QString& combo : tab.postChecks)
                for (const TabField& f : tab.fields)
                    if (!checked && f.control == combo && f.kind == TabFieldKind::Lookup)
                        checked = &f;
            if (checked) {
                t.FieldByName(checked->column)->SetAsString("Zzz");
                // The answer No refuses only the addition to the list. The row itself is still
                // stored, as the count of rank 3 shows.
                script->expectMessage(MessageKind::Confirmation, notInLookup.arg(checked->column), ModalResult::No);
            }
            press("dn" + name, NavigateButton::Post);
            EXPECT_EQ(count(tab.table, "RANK = 3"), 1);
            if (checked) {
                EXPECT_EQ(count(checked->listTable), 0) << "nothing is added to the lookup table on No";
            }
            // A message that was expected but never shown would stay in the script and be found
            // here, on the tab that owes it.
            EXPECT_EQ(script->remaining(), 0);
        }
        editor->close();
    }
}

TEST_P(RankedTabsTest, HeadersFollowNamesCountriesAndStatuses)
{
    addRow("dpgeol", "DEPNO", 1);
    exec({"INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 1, 'Alpha')",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 2, 'Beta')",
          "INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (1, 1, 'Canada')",
          "INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (1, 2, 'Chile')",
          "INSERT INTO depstat (DEPSTAT) VALUES ('Past producer')"});
    TfmDeposit& fm = openDeposits();
    // The header joins the names in rank order.
    EXPECT_EQ(widget<QLineEdit>("edDPNAMES").text(), "Alpha / Beta");
    ASSERT_TRUE(dm->dpname->Locate("DEPNAME", "Beta"));
    script->expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    press("dnDpname", NavigateButton::Delete);
    EXPECT_EQ(widget<QLineEdit>("edDPNAMES").text(), "Alpha");

    choosePage("Country/Province");
    ASSERT_TRUE(dm->table("dpctry").Locate("COUNTRY", "Canada"));
    widget<QToolButton>("sbDownDpctry").click();
    // The header follows the order as well as the contents: exchanging the two countries turns it
    // round without a reload.
    EXPECT_EQ(fm.edCOUNTRY->text(), "Chile / Canada");
    // The move left Canada current, now in second place, so it is Canada that is deleted and Chile
    // that remains.
    script->expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    press("dnDpctry", NavigateButton::Delete);
    EXPECT_EQ(fm.edCOUNTRY->text(), "Chile");

    choosePage("Deposit Status");
    press("dnDpstatus", NavigateButton::Insert);
    Table& status = dm->table("dpstatus");
    EXPECT_EQ(status.FieldByName("RANK")->AsInteger(), 1);
    status.FieldByName("DEPSTAT")->SetAsString("Past producer");
    // The value was put into depstat at the start. Nothing is scripted for this Post, and the
    // header takes up the new status right after it.
    press("dnDpstatus", NavigateButton::Post);  // in the lookup table: no question
    EXPECT_EQ(widget<QLineEdit>("edSTATUS").text(), "Past producer");
}

// Post looks up the listed combos in their order, after the row is stored; the others wait for their
// own exit. No adds nothing.
TEST_P(RankedTabsTest, PostLooksUpTheListedCombosInOrder)
{
    addRow("dpgeol", "DEPNO", 1);
    openDeposits();
    choosePage("Tectonic Setting");
    press("dnDptecset", NavigateButton::Insert);
    Table& settings = dm->table("dptecset");
    // Set through the dataset and not typed into the controls, so no control's own exit has looked
    // the values up before Post does.
    for (const char* column : {"SETTINGOF", "TECQUAL", "DFREGIME", "REALM", "TECTOBJ"})
        settings.FieldByName(column)->SetAsString("New");
    // Five columns hold an unknown value but four questions come: TECQUAL is not among the post
    // checks. REALM is asked before DFREGIME although it was filled later, so the order is that of
    // the tab's list.
    for (const char* column : {"SETTINGOF", "REALM", "DFREGIME", "TECTOBJ"})
        script->expectMessage(MessageKind::Confirmation, notInLookup.arg(column), ModalResult::No);
    press("dnDptecset", NavigateButton::Post);
    EXPECT_EQ(count("dptecset", "RANK = 1 AND TECQUAL = 'New'"), 1);
    EXPECT_EQ(count("settingof"), 0);

    // Yes adds the value to its lookup table and to the list.
    choosePage("Commodities");
    press("dnDpcom", NavigateButton::Insert);
    dm->table("dpcom").FieldByName("COMMODITY")->SetAsString("Gold");
    script->expectMessage(MessageKind::Confirmation, notInLookup.arg("COMMODITY"), ModalResult::Yes);
    press("dnDpcom", NavigateButton::Post);
    EXPECT_EQ(count("commodity", "COMMODITY = 'Gold'"), 1);
    // The lookup table was empty, so the list now holds exactly the added value, without the page
    // being opened again.
    EXPECT_EQ(widget<vandra::ui::ComboBox>("cbDpcomCOMMODITY").items(), QStringList{"Gold"});
}

// The comment memo takes 4000 characters, and Enter does not break its line.
TEST_P(RankedTabsTest, CommentsTakeFourThousandCharactersOnOneLine)
{
    addRow("dpgeol", "DEPNO", 1);
    openDeposits();
    choosePage("Comments");
    press("dnDpcomment", NavigateButton::Insert);
    auto& memo = widget<vandra::ui::DBMemo>("dbmDpcommentCOMMENTS");
    const auto key = [&](Qt::Key k, const QString& text) {
        // Sent straight to the memo, so the key arrives at once and the test needs neither focus
        // nor an active window.
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&memo, &event);
    };
    key(Qt::Key_A, "a");
    key(Qt::Key_Return, "\r");
    key(Qt::Key_B, "b");
    EXPECT_EQ(memo.toPlainText(), "ab");
    Table& comments = dm->table("dpcomment");
    // Both sides of the limit: 3999 characters take the c and become 4000, while 4000 refuse it
    // and stay as they are.
    for (const int length : {3999, 4000}) {
        comments.FieldByName("COMMENTS")->SetAsString(QString(length, u'x'));
        // Places the cursor at the end and drops any selection; a key typed over a selection would
        // replace text and say nothing about the limit.
        memo.moveCursor(QTextCursor::End);
        key(Qt::Key_C, "c");
        EXPECT_EQ(memo.toPlainText().size(), 4000) << length;
    }
}

// A row started without the navigator gets its rank from the control the user clicks, where the
// editor's tab says so: SUBPROV on the deposit editor, not on the group editor.
TEST_P(RankedTabsTest, ClickingAControlRanksANewRowWhereTheTabSaysSo)
{
    for (const Side& s : sides())
        addRow(s.master, s.key, 1);
    for (const Side& s : sides()) {
        SCOPED_TRACE(s.master.toStdString());
        openSide(s);
        choosePage("Country/Province");
        Table& countries = dm->table(groupOr(s, "dpctry"));
        // Appending on the dataset goes past the navigator and its initialiser, so the row starts
        // without a rank.
        countries.Append();
        for (const QString& control : {QStringLiteral("dbeDpctrySUBPROV"), QStringLiteral("dbeDpctryNEARCITY")}) {
            auto& edit = widget<vandra::ui::DBEdit>(groupOr(s, control));
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&edit, &release);
            if (control.endsWith("SUBPROV")) {
                // SUBPROV is clicked first, while the rank is still empty. On the deposit editor
                // this click gives the rank; on the group editor the rank stays null until
                // NEARCITY is clicked.
                EXPECT_EQ(countries.FieldByName("RANK")->IsNull(), s.group);
            }
        }
        // On the deposit editor the second click finds a rank already there and must leave it at
        // 1.
        EXPECT_EQ(countries.FieldByName("RANK")->AsInteger(), 1);
        // Drops the unposted row, so that the editor closes with nothing pending.
        countries.Cancel();
        editor->close();
    }
}

// Post moves the focus to the navigator, so the focused control runs its own exit: a country not in
// contctry is taken without a question and the header shows it; a new qualifier joins its list.
TEST_P(RankedTabsTest, LeavingAControlRunsItsExitAfterPost)
{
    addRow("dpgeol", "DEPNO", 1);
    exec({"INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (1, 1, 'Canada')"});
    TfmDeposit& fm = openDeposits();
    fm.activateWindow();
    // Keyboard focus is given and taken only in an active window; without the wait the control
    // might never have the focus, and its exit would not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
    choosePage("Country/Province");
    press("dnDpctry", NavigateButton::Insert);
    widget<QWidget>("cbDpctryCOUNTRY").setFocus();
    dm->table("dpctry").FieldByName("COUNTRY")->SetAsString("Atlantis");
    press("dnDpctry", NavigateButton::Post);
    // No question is scripted, so the unknown country has to pass silently and still reach the
    // header.
    EXPECT_EQ(fm.edCOUNTRY->text(), "Canada / Atlantis");

    choosePage("Coincident Feature");
    press("dnDpcfeat", NavigateButton::Insert);
    auto& qualifier = widget<vandra::ui::ComboBox>("cbDpcfeatCFTQUL");
    qualifier.setFocus();
    dm->table("dpcfeat").FieldByName("CFTQUL")->SetAsString("Near");
    press("dnDpcfeat", NavigateButton::Post);
    EXPECT_EQ(qualifier.items(), QStringList{"Near"});
}

TEST_P(RankedTabsTest, ValueCombosListStoredValuesAndBrowseModeFillsNothing)
{
    addRow("dpgeol", "DEPNO", 1);
    addRow("dpgeol", "DEPNO", 2);
    exec({"INSERT INTO dpcfeat (DEPNO, RANK, CFTQUL) VALUES (2, 1, 'Near')",
          "INSERT INTO dpcfeat (DEPNO, RANK, CFTQUL) VALUES (1, 1, 'Along')",
          "INSERT INTO dpcfeat (DEPNO, RANK, CFTQUL) VALUES (1, 2, 'Near')",
          "INSERT INTO cfeat (CFEAT) VALUES ('Fault')"});
    // EditingAllowed is set before the editor is opened, because opening already depends on it:
    // the question about empty pages comes only in browse mode. Answering No keeps all pages, so
    // the same page can be chosen in both passes.
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "edit mode" : "browse mode");
        EditingAllowed = editing;
        if (!editing)
            script->expectMessage(MessageKind::Confirmation, "Hide empty tab pages?", ModalResult::No);
        TfmDeposit& fm = openDeposits();
        choosePage("Coincident Feature");
        // Near is stored three times over the two deposits with Along beside it, yet the list
        // shows each value once and in sorted order. In browse mode the list is not filled at all.
        EXPECT_EQ(widget<vandra::ui::ComboBox>("cbDpcfeatCFTQUL").items(),
                  editing ? QStringList({"Along", "Near"}) : QStringList());
        EXPECT_EQ(widget<vandra::ui::ComboBox>("cbDpcfeatCFEAT").items(),
                  editing ? QStringList{"Fault"} : QStringList());
        EXPECT_EQ(fm.control("buRenumberDpcfeat").isEnabled(), editing);
        // The navigator stays enabled in browse mode, unlike the renumber button.
        EXPECT_TRUE(fm.control("dnDpcfeat").isEnabled());
        fm.close();
    }
}

TEST_P(RankedTabsTest, AgeDataTabsRankAndDeleteThroughTheirHooks)
{
    addRow("dpgeol", "DEPNO", 1);
    exec({"INSERT INTO dpmnrlgy (DEPNO, RANK, MINERAL) VALUES (1, 1, 'Pyrite')",
          "INSERT INTO dpmnrlgy (DEPNO, RANK, MINERAL) VALUES (1, 2, 'Galena')"});
    TfmDeposit& fm = openDeposits();
    QStringList seen;
    // The hook replaces the rank action and receives the ordinary one as plain. It has to call
    // plain() itself, or the move does not take place.
    fm.onRankActionWithAgeData = [&](const RankedTab& tab, const QString& action, const std::function<void()>& plain) {
        seen << tab.caption + ":" + action;
        plain();
    };
    fm.onAgeDataBeforeAction = [&](const RankedTab& tab, NavigateButton button, bool& proceed) {
        if (button == NavigateButton::Delete) {
            seen << tab.caption + ":delete";
            // Clearing proceed stops the ordinary action: the user confirms the delete, yet both
            // rows are still there afterwards.
            proceed = false;
        }
    };
    choosePage("Mineralogy");
    Table& minerals = dm->table("dpmnrlgy");
    ASSERT_TRUE(minerals.Locate("MINERAL", "Pyrite"));
    widget<QToolButton>("sbDownDpmnrlgy").click();
    EXPECT_EQ(scalar("SELECT RANK FROM dpmnrlgy WHERE MINERAL = 'Pyrite'").toInt(), 2);
    script->expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    press("dnDpmnrlgy", NavigateButton::Delete);
    EXPECT_EQ(count("dpmnrlgy"), 2);
    EXPECT_EQ(seen, QStringList({"Mineralogy:Down", "Mineralogy:delete"}));
}

TEST_P(RankedTabsTest, MapSheetsComeOnlyFromThePicker)
{
    addRow("dpgeol", "DEPNO", 1);
    exec({"UPDATE dpgeol SET LATDD = 49.5, LONGDD = -123.2",
          "INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (1, 1, 'Canada')"});
    // The table stores western longitudes as negative numbers, while this function is given the
    // positive value.
    const QString first = NtsMapSheetId(49.5, 123.2);
    ASSERT_FALSE(first.isEmpty());
    // An id that does not come from the deposit's position, so the second pick shows that the
    // picker's choice counts and not its starting sheet.
    const QString second = QStringLiteral("zz999");
    for (const QString& id : {first, second})
        exec({"INSERT INTO ntsmaps (MAPID, NTSP, NTSS, NTST, QUADRANT, NTSNAME) VALUES ('" + id
              + "', '092', 'G', '03', 'NE', 'Sheet " + id + "')"});
    TfmSelNTS sheetPicker;
    TfmDeposit& fm = openDeposits();
    choosePage("NTS Map Data");
    Table& sheets = dm->table("dpnts");
    // The picker opens on the sheet of the deposit's position; the second pick types another id.
    for (const QString& id : {first, second}) {
        // The handler runs later, while the navigator's Insert has the picker open, so it keeps
        // its own copy of the id. It types the id, presses Select and closes with Ok; the editor
        // then fills and ranks the row.
        script->expectModal("fmSelNTS", [id](vandra::ui::Form& form) {
            auto& picker = static_cast<TfmSelNTS&>(form);
            picker.edMapId->setText(id);
            picker.buSelectClick();
            return ModalResult::Ok;
        });
        press("dnDpnts", NavigateButton::Insert);
    }
    // The picker's starting position was taken from the deposit's stored latitude.
    EXPECT_EQ(NtsLatitude, 49.5);
    EXPECT_EQ(scalar("SELECT RANK FROM dpnts WHERE MAPID = '" + first + "'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT RANK FROM dpnts WHERE MAPID = '" + second + "'").toInt(), 2);
    // The sheet's name comes from ntsmaps along with the id, although only the id was typed.
    EXPECT_EQ(scalar("SELECT NTSNAME FROM dpnts WHERE MAPID = '" + second + "'").toString(), "Sheet " + second);
    // The header shows the map sheets in brackets after the country, in rank order.
    EXPECT_EQ(fm.edCOUNTRY->text(), "Canada (" + first + " / " + second + ")");

    script->expectModal("fmSelNTS");  // cancelled: the new row is dropped
    press("dnDpnts", NavigateButton::Insert);
    // A cancelled pick must leave no half-made row behind: the count stays at 2 and the dataset is
    // back in browse state.
    EXPECT_EQ(count("dpnts"), 2);
    EXPECT_EQ(sheets.State(), vandra::data::DatasetState::Browse);

    ASSERT_TRUE(sheets.Locate("MAPID", first));
    script->expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    press("dnDpnts", NavigateButton::Delete);
    EXPECT_EQ(fm.edCOUNTRY->text(), "Canada (" + second + ")");
}

// Three positions appended as the automation server does: the newest is always rank 1.
TEST_P(RankedTabsTest, StampedPositionsBecomeRankOneOnBothEditors)
{
    // Only 4326 has an entry, so 9999 stands for a system whose name cannot be found.
    exec({"INSERT INTO EPSG_Canada (DIGITIZED_EPSG, COORD_REFSYSNAME) VALUES (4326, 'WGS 84')"});
    for (const Side& s : sides())
        addRow(s.master, s.key, 1);
    for (const Side& s : sides()) {
        SCOPED_TRACE(s.master.toStdString());
        TfmEditorFrame& fm = openSide(s);
        const QString name = groupOr(s, "dpdigitized");
        Table& positions = dm->table(name);
        positions.Open();
        for (int n = 1; n <= 3; ++n) {
            fm.AppendDetailRecord(positions, dm->table(s.master), s.key);
            positions.FieldByName("DIGITIZED_X")->SetAsFloat(n);
            positions.FieldByName("DIGITIZED_EPSG")->SetAsInteger(n == 3 ? 9999 : 4326);
            positions.Post();
            // Each position is appended last and then brought to the front: the second gets rank 2
            // and changes to 1, pushing the first to 2; the third gets 3 and changes to 1. From
            // oldest to newest the ranks end as 3, 2, 1.
            fm.StampDigitizedPosition(1, positions.FieldByName("RANK")->AsInteger(), n == 3 ? 9999 : 4326);
        }
        const auto rankOfPosition = [&](int x) {
            return scalar(QString("SELECT RANK FROM %1 WHERE DIGITIZED_X = %2").arg(name).arg(x)).toInt();
        };
        EXPECT_EQ(rankOfPosition(1), 3);
        EXPECT_EQ(rankOfPosition(2), 2);
        EXPECT_EQ(rankOfPosition(3), 1);
        EXPECT_EQ(scalar("SELECT COORD_REFSYSNAME FROM " + name + " WHERE DIGITIZED_X = 1").toString(), "WGS 84");
        // An unknown code leaves the name null and does not fail the stamp; the position has still
        // become rank 1.
        EXPECT_TRUE(scalar("SELECT COORD_REFSYSNAME FROM " + name + " WHERE DIGITIZED_X = 3").isNull());
        EXPECT_EQ(scalar("SELECT WHO FROM " + name + " WHERE DIGITIZED_X = 2").toString(), "ABC");
        EXPECT_EQ(scalar("SELECT CREATDATE FROM " + name + " WHERE DIGITIZED_X = 2").toString().size(), 12);
        // The stamp finds its row by record number and rank. Neither rank 7 of record 1 nor record
        // 2 exists, so both calls throw, and the check after them shows that no rank was moved on
        // the way.
        EXPECT_THROW(fm.StampDigitizedPosition(1, 7, 4326), vandra::data::DataError);
        EXPECT_THROW(fm.StampDigitizedPosition(2, 1, 4326), vandra::data::DataError);
        EXPECT_EQ(rankOfPosition(3), 1);
        fm.close();
    }
}

// Runs only the fixture-based tests for both database kinds; the test of the windowless
// description belongs to another suite and is not repeated.
INSTANTIATE_TEST_SUITE_P(Kinds, RankedTabsTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
