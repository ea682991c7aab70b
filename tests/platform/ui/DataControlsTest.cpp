// Data-aware controls driven through the data layer on a real SQLite database.
#include <QApplication>
#include <QHeaderView>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include "QtPrinters.h"
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using namespace vandra;
using namespace vandra::ui;
using data::DatasetState;
using vandra::ui::testing::ScriptedDialogs;

namespace {

// A shown form over the table mine (MINENO, NAME text(20), ACTIVE yes/no) holding three mines.
class MineForm : public ::testing::Test {
protected:
    // Builds the data first and the controls after it, so the controls find an open dataset. A
    // fatal failure in here makes googletest skip the test body.
    void SetUp() override
    {
        connection.open(database.connectionString());
        connection.execute("CREATE TABLE mine (MINENO INTEGER PRIMARY KEY, NAME VARCHAR(20) COLLATE NOCASE, "
                           "ACTIVE BOOLEAN)");
        // The first pair fixes the element type, which the other braces then take.
        for (const auto& [no, name] : {std::pair{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}})
            connection.execute("INSERT INTO mine VALUES (?, ?, 0)", {no, name});
        mine.setObjectName("mine");
        mine.SetConnection(&connection);
        mine.SetTableName("mine");
        // The order by MINENO makes Alpha the first record, and the tests count on that for
        // positions and neighbours.
        mine.SetIndexFieldNames("MINENO");
        // Connection, table name and index are set before this call, since opening uses them.
        mine.Open();
        dbeNAME = new DBEdit(&form);
        dbeNAME->setDataSource(&dsMine);
        dbeNAME->setDataField("NAME");
        dbeNAME->setGeometry(8, 8, 120, 21);
        dnMine = new DBNavigator(&form);
        dnMine->setDataSource(&dsMine);
        dnMine->setGeometry(8, 40, 240, 25);
        form.resize(400, 300);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // This and nameOf ask the database by SQL instead of the dataset, so they show what was really
    // stored and not what waits in an edit.
    int rows() { return connection.scalar("SELECT COUNT(*) FROM mine").toInt(); }
    // A number without a record gives an empty text, which the delete test uses as proof that the
    // row is gone.
    QString nameOf(int no) { return connection.scalar("SELECT NAME FROM mine WHERE MINENO = ?", {no}).toString(); }
    // A click on a disabled button does nothing in Qt, so a test that presses one sees no change.
    void press(NavigateButton button) { dnMine->button(button)->click(); }
    // A combo on NAME listing Alpha and Zeta, and a check box on ACTIVE, both shown.
    std::pair<DBComboBox*, DBCheckBox*> comboAndCheckBox()
    {
        auto* combo = new DBComboBox(&form);
        combo->setItems({"Alpha", "Zeta"});
        combo->setDataSource(&dsMine);
        combo->setDataField("NAME");
        auto* check = new DBCheckBox("Active", &form);
        check->setDataSource(&dsMine);
        check->setDataField("ACTIVE");
        // The form is already shown by then, and Qt keeps a child added later hidden until it is
        // shown itself.
        combo->show();
        check->show();
        return {combo, check};
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // form goes first with its controls, then the data source, the table, the connection and at
    // last the database. Each is gone before what it depends on.
    vandra::test::TestDatabase database{vandra::test::Kind::SQLite};
    data::Connection connection;
    data::Table mine;
    data::DataSource dsMine{&mine};
    Form form;
    DBEdit* dbeNAME = nullptr;
    DBNavigator* dnMine = nullptr;
};

} // namespace

TEST_F(MineForm, TypingIntoAnEditPutsTheDatasetInEditAndWritesTheField)
{
    EXPECT_EQ(dbeNAME->text(), "Alpha");
    EXPECT_EQ(dbeNAME->QLineEdit::maxLength(), 20);  // the field's size
    dbeNAME->setFocus();
    // Selecting the text makes the first key replace Alpha instead of adding to it.
    dbeNAME->selectAll();
    QTest::keyClicks(dbeNAME, "Delta");
    EXPECT_EQ(mine.State(), DatasetState::Edit);
    EXPECT_TRUE(mine.Modified());
    EXPECT_TRUE(dbeNAME->isModified());
    // The field already holds the typed text before any post, while the database row is written by
    // the post below.
    EXPECT_EQ(mine.FieldByName("NAME")->AsString(), "Delta");
    // The navigator's buttons leave the focus in the edit.
    press(NavigateButton::Post);
    EXPECT_TRUE(dbeNAME->hasFocus());
    EXPECT_EQ(mine.State(), DatasetState::Browse);
    EXPECT_EQ(nameOf(1), "Delta");
}

TEST_F(MineForm, EditShowsTheDisplayFormatUnlessTheUserEdits)
{
    // The dataset is closed while its field definitions are replaced, and opened again to take
    // them up.
    mine.Close();
    const auto def = [](const char* name, data::ColumnType type, int size, const char* format) {
        data::FieldDef d;
        d.name = name;
        d.type = type;
        d.size = size;
        d.displayFormat = format;
        return d;
    };
    mine.SetFieldDefs({def("MINENO", data::ColumnType::Integer, 0, "000"), def("NAME", data::ColumnType::Text, 20, ""),
                       def("ACTIVE", data::ColumnType::Boolean, 0, "")});
    mine.Open();
    auto* dbeMINENO = new DBEdit(&form);
    dbeMINENO->setDataSource(&dsMine);
    dbeMINENO->setDataField("MINENO");
    dbeMINENO->show();
    // Without the focus the edit shows the field through its format 000. On gaining it the plain 1
    // appears, so the user edits the value and not its decoration.
    EXPECT_EQ(dbeMINENO->text(), "001");
    dbeMINENO->setFocus();
    EXPECT_EQ(dbeMINENO->text(), "1");
    dbeMINENO->selectAll();
    QTest::keyClicks(dbeMINENO, "12");
    // Moving the focus away turns the typed 12 into 012 on show, while the field holds the number
    // 12.
    dbeNAME->setFocus();
    EXPECT_EQ(dbeMINENO->text(), "012");
    EXPECT_EQ(mine.FieldByName("MINENO")->AsInteger(), 12);
}

TEST_F(MineForm, TextTheFieldRefusesIsWrittenOnLeavingWithItsError)
{
    auto* dbeMINENO = new DBEdit(&form);
    dbeMINENO->setDataSource(&dsMine);
    dbeMINENO->setDataField("MINENO");
    dbeMINENO->show();
    dbeMINENO->setFocus();
    dbeMINENO->selectAll();
    QTest::keyClicks(dbeMINENO, "x");
    // The first key puts the dataset in Edit although x is no integer, and the field keeps its 1.
    // The text waits in the control until the focus leaves it.
    EXPECT_EQ(mine.State(), DatasetState::Edit);
    EXPECT_EQ(mine.FieldByName("MINENO")->AsInteger(), 1);
    // The script must be in place before the focus moves, because leaving the edit brings up the
    // error box.
    ScriptedDialogs script;
    script.expectApplicationError("");
    dbeNAME->setFocus();
    // Pending events run first, so that the focus is checked after it has settled.
    QApplication::processEvents();
    EXPECT_TRUE(dbeMINENO->hasFocus());
    EXPECT_EQ(dbeMINENO->text(), "x");
    // Cancel drops the refused text with the edit.
    mine.Cancel();
    // Nothing may stay waiting to be written after the cancel, and the edit goes back to the value
    // of the field.
    EXPECT_FALSE(dbeMINENO->link().pending());
    EXPECT_EQ(dbeMINENO->text(), "1");
}

TEST_F(MineForm, MemoLimitsItsLengthAndEnterStartsALineOnlyWhenWanted)
{
    auto* meNAME = new DBMemo(&form);
    meNAME->setDataSource(&dsMine);
    meNAME->setDataField("NAME");
    // The limit is below the 20 characters of the field, so it is the memo that stops the typing.
    meNAME->setMaxLength(8);
    meNAME->show();
    EXPECT_EQ(meNAME->toPlainText(), "Alpha");
    meNAME->setFocus();
    // From the end of Alpha, five characters long, the limit of 8 leaves room for 1, 2 and 3; the
    // 4 and 5 are dropped.
    meNAME->moveCursor(QTextCursor::End);
    QTest::keyClicks(meNAME, "12345");
    EXPECT_EQ(meNAME->toPlainText(), "Alpha123");
    EXPECT_EQ(mine.FieldByName("NAME")->AsString(), "Alpha123");
    // Zero lifts the limit. The memo is full at 8 characters, so otherwise a refused Return could
    // not be told from one that did not fit.
    meNAME->setMaxLength(0);
    meNAME->setWantReturns(false);
    QTest::keyClick(meNAME, Qt::Key_Return);
    EXPECT_EQ(meNAME->toPlainText(), "Alpha123");
    meNAME->setWantReturns(true);
    QTest::keyClick(meNAME, Qt::Key_Return);
    EXPECT_EQ(meNAME->toPlainText(), "Alpha123\n");
}

TEST_F(MineForm, ReadOnlyEditRefusesKeysAndKeyPressCanSwallowThem)
{
    dbeNAME->setReadOnly(true);
    dbeNAME->setFocus();
    QTest::keyClicks(dbeNAME, "x");
    EXPECT_EQ(mine.State(), DatasetState::Browse);
    dbeNAME->setReadOnly(false);
    QStringList keys;
    // Each key is noted before it is dropped, which proves that the handler ran. A dropped key
    // must not start an edit either, so the dataset stays in Browse.
    dbeNAME->onKeyPress = [&](QChar& key) {
        keys << QString(key);
        key = QChar(0);
    };
    QTest::keyClicks(dbeNAME, "yz");
    EXPECT_EQ(keys, QStringList({"y", "z"}));
    EXPECT_EQ(dbeNAME->text(), "Alpha");
    EXPECT_EQ(mine.State(), DatasetState::Browse);
}

TEST_F(MineForm, EditFollowsTheCursorAndAnUnmodifiedMoveLosesNothing)
{
    auto* shown = new DBEdit(&form);  // an edit not typed in shows its text from the start
    shown->setDataSource(&dsMine);
    shown->setDataField("NAME");
    shown->show();
    mine.Last();
    // The edit has the fixture's focus or not, but in both edits the text follows the record. Text
    // put in by a move does not count as modified.
    EXPECT_EQ(dbeNAME->text(), "Gamma");
    EXPECT_EQ(shown->text(), "Gamma");
    ASSERT_FALSE(shown->hasFocus());
    // With the cursor at 0 a text too long for the edit shows its beginning rather than its end.
    EXPECT_EQ(shown->cursorPosition(), 0);
    EXPECT_FALSE(dbeNAME->isModified());
    press(NavigateButton::First);
    EXPECT_EQ(dbeNAME->text(), "Alpha");
    // At the first record there is nothing before it, and in Browse there is nothing to post, so
    // those buttons are disabled.
    EXPECT_FALSE(dnMine->button(NavigateButton::Prior)->isEnabled());
    EXPECT_TRUE(dnMine->button(NavigateButton::Next)->isEnabled());
    EXPECT_FALSE(dnMine->button(NavigateButton::Post)->isEnabled());
}

TEST_F(MineForm, NavigatorInsertPostAndCancel)
{
    press(NavigateButton::Insert);
    EXPECT_EQ(mine.State(), DatasetState::Insert);
    EXPECT_TRUE(dnMine->button(NavigateButton::Post)->isEnabled());
    // The form has no control for the key, so it is set through the field.
    mine.FieldByName("MINENO")->SetAsInteger(7);
    dbeNAME->setFocus();
    QTest::keyClicks(dbeNAME, "Omega");
    press(NavigateButton::Post);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(nameOf(7), "Omega");

    press(NavigateButton::Insert);
    mine.FieldByName("MINENO")->SetAsInteger(8);
    // The focus is still in the edit from the first insert, so the keys go there without setting
    // it again.
    QTest::keyClicks(dbeNAME, "Lost");
    press(NavigateButton::Cancel);
    EXPECT_EQ(mine.State(), DatasetState::Browse);
    EXPECT_EQ(rows(), 4);
    // The test leaves open which record is current after a cancelled insert, and requires only
    // that the dropped text is gone.
    EXPECT_NE(dbeNAME->text(), "Lost");
}

TEST_F(MineForm, NavigatorDeleteAsksFirstAndOnClickFollows)
{
    QStringList clicks;
    dnMine->onClick = [&](NavigateButton b) { clicks << QString::number(int(b)); };
    ScriptedDialogs script;
    // The answers are used in this order: the first press is cancelled and keeps three rows, the
    // second is confirmed and leaves two.
    script.expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Cancel)
        .expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    press(NavigateButton::Delete);
    EXPECT_EQ(rows(), 3);
    press(NavigateButton::Delete);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(nameOf(1), "");
    // With the first record deleted, the dataset stands on the one that followed it.
    EXPECT_EQ(dbeNAME->text(), "Beta");
    // 5 is the enum value of Delete. It appears twice, so onClick runs after the cancelled
    // confirmation as well.
    EXPECT_EQ(clicks, QStringList({"5", "5"}));
}

TEST_F(MineForm, BeforeActionRunsAfterTheConfirmationAndCanRefuse)
{
    QStringList log;
    dnMine->beforeAction = [&](NavigateButton b, bool& proceed) {
        log << "before " + mine.FieldByName("NAME")->AsString();
        // Refusing here stops both the deletion and onClick, unlike a cancelled confirmation,
        // after which onClick still runs.
        proceed = false;
    };
    dnMine->onClick = [&](NavigateButton) { log << "click"; };
    ScriptedDialogs script;
    script.expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    press(NavigateButton::Delete);
    EXPECT_EQ(rows(), 3);
    // The handler reads Alpha, so it runs while the record still exists.
    EXPECT_EQ(log, QStringList({"before Alpha"}));
}

TEST_F(MineForm, FailingPostReachesTheErrorBoxAndKeepsTheEdit)
{
    press(NavigateButton::Insert);
    // MINENO is the primary key, so the database refuses a second 2.
    mine.FieldByName("MINENO")->SetAsInteger(2);  // the key of Beta
    ScriptedDialogs script;
    script.expectApplicationError("");
    press(NavigateButton::Post);
    // The record stays in Insert with its values, so the user can correct the key and post again.
    EXPECT_EQ(mine.State(), DatasetState::Insert);
    EXPECT_EQ(rows(), 3);
}

TEST_F(MineForm, NavigatorDataSourceCanChangeWhileRunning)
{
    data::Table other;
    other.SetConnection(&connection);
    other.SetTableName("mine");
    other.SetIndexFieldNames("MINENO");
    // Declared after the table it refers to, so it is destroyed before it.
    data::DataSource dsOther(&other);
    dnMine->setDataSource(&dsOther);
    EXPECT_FALSE(dnMine->button(NavigateButton::Next)->isEnabled());  // closed
    other.Open();
    // The buttons follow the opening of the dataset without the data source being set again.
    EXPECT_TRUE(dnMine->button(NavigateButton::Next)->isEnabled());
    press(NavigateButton::Last);
    // Both tables read the same rows but keep their own cursors, so moving one leaves the other at
    // its first record.
    EXPECT_EQ(other.RecNo(), 3);
    EXPECT_EQ(mine.RecNo(), 1);
    dnMine->setVisibleButtons({NavigateButton::Insert, NavigateButton::Delete, NavigateButton::Post});
    EXPECT_TRUE(dnMine->isButtonVisible(NavigateButton::Post));
    EXPECT_FALSE(dnMine->isButtonVisible(NavigateButton::First));
    // Refresh is not among the visible buttons, yet its button still exists and can be asked for
    // its hints.
    EXPECT_EQ(dnMine->button(NavigateButton::Refresh)->toolTip(), "Refresh");
    EXPECT_EQ(dnMine->button(NavigateButton::Refresh)->statusTip(), "Refresh data");
    // The navigator belongs to the form and outlives the local data source, so it is given the
    // fixture's one before that goes out of scope.
    dnMine->setDataSource(&dsMine);
}

TEST_F(MineForm, ComboAndCheckBoxWriteTheirFields)
{
    const auto [cbNAME, ckbACTIVE] = comboAndCheckBox();
    EXPECT_EQ(cbNAME->text(), "Alpha");
    EXPECT_FALSE(ckbACTIVE->isChecked());
    cbNAME->setFocus();
    cbNAME->lineEdit()->selectAll();
    // One letter is enough: z matches Zeta without regard to case, and the field receives the
    // completed text, not just the letter.
    QTest::keyClicks(cbNAME->lineEdit(), "z");
    EXPECT_EQ(mine.State(), DatasetState::Edit);
    EXPECT_EQ(mine.FieldByName("NAME")->AsString(), "Zeta");  // completed from the list
    ckbACTIVE->click();
    EXPECT_TRUE(mine.FieldByName("ACTIVE")->AsBoolean());
    // The name and the check mark wait in the same edit, so one post stores both.
    mine.Post();
    EXPECT_EQ(connection.scalar("SELECT ACTIVE FROM mine WHERE MINENO = 1").toInt(), 1);
    EXPECT_EQ(nameOf(1), "Zeta");
    mine.Next();
    // The second record was inserted with ACTIVE 0, so the box must drop the mark it showed for
    // the first.
    EXPECT_FALSE(ckbACTIVE->isChecked());
    EXPECT_EQ(cbNAME->text(), "Beta");
}

TEST_F(MineForm, ReadOnlyComboAndCheckBoxAreGreyedAndLeaveTheRecordAlone)
{
    const auto [cbNAME, ckbACTIVE] = comboAndCheckBox();
    cbNAME->setReadOnly(true);
    ckbACTIVE->setReadOnly(true);
    // The casts give the list one element type, since the two pointers differ.
    for (const QWidget* control : {static_cast<QWidget*>(cbNAME), static_cast<QWidget*>(ckbACTIVE)})
        EXPECT_EQ(control->palette().color(QPalette::Base), control->palette().color(QPalette::Window));

    cbNAME->setFocus();
    cbNAME->lineEdit()->selectAll();
    QTest::keyClicks(cbNAME->lineEdit(), "z");
    // The signal goes around the closed list and the keys, so the control itself has to ignore a
    // choice while it is read-only.
    emit cbNAME->activated(1);
    ckbACTIVE->click();
    ckbACTIVE->setFocus();
    QTest::keyClick(ckbACTIVE, Qt::Key_Space);
    EXPECT_EQ(mine.State(), DatasetState::Browse);
    EXPECT_EQ(cbNAME->text(), "Alpha");
    EXPECT_FALSE(ckbACTIVE->isChecked());
    // Read-only stops the user, not the data: the combo box still follows the dataset to the next
    // record.
    mine.Next();
    EXPECT_EQ(cbNAME->text(), "Beta");  // still shows the field

    cbNAME->setReadOnly(false);
    ckbACTIVE->setReadOnly(false);
    ckbACTIVE->click();
    EXPECT_EQ(mine.State(), DatasetState::Edit);
    EXPECT_TRUE(mine.FieldByName("ACTIVE")->AsBoolean());
}

TEST_F(MineForm, GridShowsTheRowsAndFollowsTheCursor)
{
    auto* grid = new DBGrid(&form);
    // NAME gets no title, so its header falls back to the field name, as checked below.
    grid->setColumns({{"MINENO", "No.", 40}, {"NAME", {}, 100}});
    grid->setDataSource(&dsMine);
    grid->setGeometry(8, 80, 300, 150);
    grid->show();
    const QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "No.");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "NAME");
    EXPECT_EQ(model->index(2, 1).data().toString(), "Gamma");
    mine.Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // A click on a row moves the dataset; a double click runs onDblClick.
    int doubleClicks = 0;
    grid->onDblClick = [&] { ++doubleClicks; };
    // Rows of the model count from 0 and RecNo counts from 1, so a click in row 1 leads to record
    // 2.
    const QRect cell = grid->visualRect(model->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(mine.RecNo(), 2);
    EXPECT_EQ(dbeNAME->text(), "Beta");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubleClicks, 1);
    // Editing follows the dataset into the model.
    mine.Edit();
    mine.FieldByName("NAME")->SetAsString("Bravo");
    // The grid shows the value being edited before it is posted, and the cancel below brings back
    // Beta.
    EXPECT_EQ(model->index(1, 1).data().toString(), "Bravo");
    mine.Cancel();
    EXPECT_EQ(model->index(1, 1).data().toString(), "Beta");
}

TEST_F(MineForm, GridColumnsAreAsWideAsTheirFieldsDisplayWidth)
{
    mine.Close();
    // ACTIVE is left without a display width, to check the default width of a column.
    data::FieldDef no{"MINENO", data::ColumnType::Integer}, name{"NAME", data::ColumnType::Text, 20},
        active{"ACTIVE", data::ColumnType::Boolean};
    no.displayWidth = 10;
    name.displayWidth = 30;
    mine.SetFieldDefs({no, name, active});
    mine.Open();
    ASSERT_EQ(mine.FieldByName("NAME")->DisplayWidth(), 30);
    auto* grid = new DBGrid(&form);
    grid->setDataSource(&dsMine);
    const int characterWidth = grid->fontMetrics().averageCharWidth();
    const int noWidth = grid->columnWidth(0);
    // A column may be wider than its characters because of margins, so only a lower bound is
    // checked here.
    EXPECT_GE(grid->columnWidth(1), 30 * characterWidth);
    // Both columns have the same margins, so the difference leaves just the characters: 30 - 10 =
    // 20.
    EXPECT_EQ(grid->columnWidth(1) - noWidth, 20 * characterWidth);
    // Without a display width the column keeps the grid's default; a width the column gives wins,
    // also when the dataset is opened again.
    EXPECT_EQ(grid->columnWidth(2), grid->horizontalHeader()->defaultSectionSize());
    // The columns change places. NAME gives its own width of 40, while the 0 for MINENO leaves the
    // width to the field.
    grid->setColumns({{"NAME", {}, 40}, {"MINENO", {}, 0}});
    mine.Close();
    mine.Open();
    EXPECT_EQ(grid->columnWidth(0), 40);
    // MINENO is now the second column and has the same width as when it was the first, even after
    // the dataset was reopened.
    EXPECT_EQ(grid->columnWidth(1), noWidth);
}

TEST_F(MineForm, GridMarksRowsByBookmark)
{
    auto* grid = new DBGrid(&form);
    grid->setDataSource(&dsMine);
    grid->setMultiSelect(true);
    grid->setReadOnly(true);
    grid->setGeometry(8, 80, 300, 150);
    grid->show();
    const auto rowCenter = [&](int row) { return grid->visualRect(grid->model()->index(row, 1)).center(); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCenter(0));
    // The Ctrl key adds the row to the selection; a plain click would have replaced the first
    // mark. Row 1 is left out, so the marks are not neighbours.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(2));
    const QList<data::Bookmark> marks = grid->selectedBookmarks();
    ASSERT_EQ(marks.size(), 2);
    // A bookmark leads back to its record wherever the cursor stands, so the marks are tried in
    // reverse order.
    mine.GotoBookmark(marks[1]);
    EXPECT_EQ(mine.FieldByName("NAME")->AsString(), "Gamma");
    mine.GotoBookmark(marks[0]);
    EXPECT_EQ(mine.FieldByName("NAME")->AsString(), "Alpha");
}

TEST_F(MineForm, ControlGridShowsItsRowsAndMakesTheClickedOneCurrent)
{
    auto* dbcgMine = new DBCtrlGrid(&form);
    // Two places for three records, so that the last record can only come into view by scrolling.
    dbcgMine->setRowCount(2);
    dbcgMine->setPanelSize(200, 30);
    // Controls go on the one live panel, which holds the current record. The other places show
    // copies made from it.
    auto* dbeMineNAME = new DBEdit(dbcgMine->panel());
    dbeMineNAME->setGeometry(4, 4, 120, 21);
    dbeMineNAME->setDataSource(&dsMine);
    dbeMineNAME->setDataField("NAME");
    dbcgMine->setDataSource(&dsMine);
    dbcgMine->move(8, 80);
    dbcgMine->show();
    EXPECT_EQ(dbcgMine->panelIndex(), 0);
    // Records count from 0 here, so place 1 holds the second record, Beta.
    EXPECT_EQ(dbcgMine->recordAt(1), 1);
    // The text shown at a place other than the live panel's.
    const auto copyText = [&](int place) {
        // A copy is a visible edit outside the live panel. Its place follows from the top of its
        // parent: the panels are 30 high, so place 1 starts at 30.
        for (const QLineEdit* edit : dbcgMine->findChildren<QLineEdit*>())
            if (!dbcgMine->panel()->isAncestorOf(edit) && edit->isVisibleTo(dbcgMine)
                && edit->parentWidget()->geometry().top() == place * 30)
                return edit->text();
        // This text equals none of the names, so a missing copy fails the comparison and says why.
        return QString("(no copy)");
    };
    EXPECT_EQ(copyText(1), "Beta");
    for (const QLineEdit* edit : dbcgMine->findChildren<QLineEdit*>())
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
    // The live panel moves to the clicked place, so Beta is now in the real edit and Alpha in a
    // copy at place 0.
    dbcgMine->clickPlace(1);
    EXPECT_EQ(mine.RecNo(), 2);
    EXPECT_EQ(dbcgMine->panelIndex(), 1);
    EXPECT_EQ(dbeMineNAME->text(), "Beta");
    EXPECT_EQ(copyText(0), "Alpha");
    // Moving past the last row shown scrolls the window of records.
    mine.Last();
    // The window now begins at record 1: Beta is at place 0, and the live panel with Gamma stays
    // at place 1.
    EXPECT_EQ(dbcgMine->panelIndex(), 1);
    EXPECT_EQ(dbcgMine->recordAt(0), 1);
    EXPECT_EQ(copyText(0), "Beta");
    EXPECT_EQ(dbeMineNAME->text(), "Gamma");
}
