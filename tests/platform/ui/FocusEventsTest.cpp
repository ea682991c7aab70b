// Enter, exit and click events of controls and containers, and the focus given to a navigator.
#include <stdexcept>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include "QtPrinters.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemDataset.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using namespace vandra;
using namespace vandra::ui;
using data::DatasetState;
using data::memField;
using vandra::ui::testing::ScriptedDialogs;

namespace {

// A shown, active form over an in-memory table of three mines (NO, NAME text(20), ACTIVE yes/no),
// with an edit edOutside on NAME that stands outside every container; events go to log.
class FocusForm : public ::testing::Test {
protected:
    // Each test starts on record 1 with the focus in edOutside and an empty log, so a first move
    // elsewhere logs "outside exit". The window must be active before setFocus, or the edit would
    // not get the focus yet. The log is cleared last because focusing edOutside may write to it.
    void SetUp() override
    {
        mine.SetFieldDefs({memField("NO", data::ColumnType::Integer), memField("NAME", data::ColumnType::Text, 20),
                           memField("ACTIVE", data::ColumnType::Boolean)});
        mine.CreateDataSet();
        for (const auto& [no, name] : {std::pair{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}})
            mine.AppendRecord({no, name, false});
        // Appending leaves a later record current; the tests count on Alpha.
        mine.First();
        edOutside = edit(&form, "outside", "NAME");
        form.resize(500, 400);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edOutside->setFocus();
        log.clear();
    }

    // A data edit that logs its enter and exit as "<name> enter" / "<name> exit".
    DBEdit* edit(QWidget* parent, const QString& name, const QString& field)
    {
        auto* e = new DBEdit(parent);
        e->setDataSource(&dsMine);
        e->setDataField(field);
        logEnterExit(*e, name);
        e->show();
        return e;
    }

    // A template, so that it serves any control with onEnter and onExit. The name is captured by
    // value because the handlers outlive this call. A test that assigns onEnter or onExit
    // afterwards replaces the logging for that event.
    template <typename Control>
    void logEnterExit(Control& control, const QString& name)
    {
        control.onEnter = [this, name] { log << name + " enter"; };
        control.onExit = [this, name] { log << name + " exit"; };
    }

    Panel* panel(QWidget* parent, const QString& name)
    {
        auto* p = new Panel(parent);
        logEnterExit(*p, name);
        p->show();
        return p;
    }

    // Members are destroyed in reverse order, so the form and its child controls go before the
    // data source and the table they are bound to.
    data::MemDataset mine;
    data::DataSource dsMine{&mine};
    Form form;
    DBEdit* edOutside = nullptr;
    QStringList log;
};

} // namespace

TEST_F(FocusForm, PanelsRunTheirEventsWhenTheFocusCrossesTheirBorderInTheOrderOfTheMove)
{
    Panel* paOuter = panel(&form, "outer");
    paOuter->setGeometry(0, 40, 400, 200);
    DBEdit* edA = edit(paOuter, "a", "NAME");
    Panel* paInner = panel(paOuter, "inner");
    paInner->setGeometry(0, 40, 300, 100);
    DBEdit* edB = edit(paInner, "b", "NAME");
    DBEdit* edC = edit(paInner, "c", "NAME");

    edA->setFocus();
    // The control that loses the focus exits first, then the containers being entered run from the
    // outside in, and the new control comes last.
    EXPECT_EQ(log, QStringList({"outside exit", "outer enter", "a enter"}));
    log.clear();
    edB->setFocus();
    // The outer panel is silent because its border is not crossed: inner lies within it.
    EXPECT_EQ(log, QStringList({"a exit", "inner enter", "b enter"}));
    log.clear();
    edC->setFocus();  // a move within both panels
    EXPECT_EQ(log, QStringList({"b exit", "c enter"}));
    log.clear();
    edOutside->setFocus();
    // Leaving is the mirror image: the control, then its panels from the inside out, and only then
    // the enter of the new control.
    EXPECT_EQ(log, QStringList({"c exit", "inner exit", "outer exit", "outside enter"}));
}

TEST_F(FocusForm, FocusGoingToAnotherWindowAndBackRunsNoEvent)
{
    Panel* paMaster = panel(&form, "panel");
    paMaster->setGeometry(0, 40, 400, 200);
    DBEdit* edA = edit(paMaster, "a", "NAME");
    auto* meA = new DBMemo(paMaster);
    logEnterExit(*meA, "memo");
    meA->setGeometry(0, 40, 200, 60);
    meA->show();
    edA->setFocus();
    meA->setFocus();
    // The moves to edA and meA have logged their own events; from here on only the change of
    // window could add any.
    log.clear();

    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    otherEdit->setFocus();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The focus must really be back in the memo, or an empty log would prove nothing. On failure
    // the message names the class of the widget that has it.
    ASSERT_TRUE(meA->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_EQ(log, QStringList());

    // An edit likewise.
    edA->setFocus();
    log.clear();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(edA->hasFocus());
    EXPECT_EQ(log, QStringList());

    // Combo boxes, plain and data-aware, likewise.
    auto* cbPlain = new ComboBox(paMaster);
    auto* cbName = new DBComboBox(paMaster);
    cbName->setDataSource(&dsMine);
    cbName->setDataField("NAME");
    // The cast gives both list elements the one type ComboBox*, which the braced list needs.
    for (ComboBox* combo : {cbPlain, static_cast<ComboBox*>(cbName)}) {
        logEnterExit(*combo, "combo");
        combo->show();
        combo->setFocus();
        // Drops the events of the move into this combo, so that the check below sees just the trip
        // to the other window.
        log.clear();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(combo->hasFocus());
        EXPECT_EQ(log, QStringList()) << combo->metaObject()->className();
    }
    // The last combo of the loop still has the focus and its log is empty. A real move after the
    // window trips must log one exit and one enter, so the events were held back for the trips and
    // not lost for good.
    edA->setFocus();
    EXPECT_EQ(log, QStringList({"combo exit", "a enter"}));
}

TEST_F(FocusForm, CheckBoxAndMemoRunEnterAndExit)
{
    auto* ckACTIVE = new DBCheckBox("Active", &form);
    ckACTIVE->setDataSource(&dsMine);
    ckACTIVE->setDataField("ACTIVE");
    ckACTIVE->setGeometry(0, 40, 100, 20);
    logEnterExit(*ckACTIVE, "check");
    auto* meNAME = new DBMemo(&form);
    meNAME->setDataSource(&dsMine);
    meNAME->setDataField("NAME");
    meNAME->setGeometry(0, 70, 200, 60);
    logEnterExit(*meNAME, "memo");
    ckACTIVE->show();
    meNAME->show();

    // One click does two things: it moves the focus, which gives "check enter", and it ticks the
    // box, which reaches the field at once.
    QTest::mouseClick(ckACTIVE, Qt::LeftButton);
    EXPECT_TRUE(mine.FieldByName("ACTIVE")->AsBoolean());
    meNAME->setFocus();
    // With the cursor at the end, the "!" typed below turns Alpha into "Alpha!".
    meNAME->moveCursor(QTextCursor::End);
    // The memo's exit sees the text it was given.
    meNAME->onExit = [&] { log << "memo exit " + mine.FieldByName("NAME")->AsString(); };
    QTest::keyClicks(meNAME, "!");
    edOutside->setFocus();
    EXPECT_EQ(log, QStringList({"outside exit", "check enter", "check exit", "memo enter", "memo exit Alpha!",
                                "outside enter"}));
}

TEST_F(FocusForm, MemoWhoseTextIsRefusedKeepsTheFocusWithoutExit)
{
    auto* meNO = new DBMemo(&form);
    meNO->setDataSource(&dsMine);
    meNO->setDataField("NO");
    meNO->setGeometry(0, 70, 200, 60);
    logEnterExit(*meNO, "memo");
    meNO->show();
    meNO->setFocus();
    meNO->selectAll();
    // NO is an integer field, so "x" cannot be stored when the memo is left.
    QTest::keyClicks(meNO, "x");
    ScriptedDialogs script;
    script.expectApplicationError("");
    edOutside->setFocus();
    // Runs what is still queued after the refused move before the focus is judged.
    QApplication::processEvents();
    EXPECT_TRUE(meNO->hasFocus());
    // The filter keeps the memo's entries only, since edOutside may log events of its own during
    // the move. A "memo exit" here would mean that the exit ran although the text was refused.
    EXPECT_EQ(log.filter("memo"), QStringList({"memo enter"}));
}

TEST_F(FocusForm, EventHandlerErrorsReachTheDefaultErrorBox)
{
    Panel* paMaster = panel(&form, "panel");
    DBEdit* edA = edit(paMaster, "a", "NAME");
    // Takes the place of the logging exit, so the log gets no "panel exit" in this test.
    paMaster->onExit = [] { throw std::runtime_error("The record has been changed by another user"); };
    edA->setFocus();
    ScriptedDialogs script;
    // The thrown text has no full stop; the box shows it with one.
    script.expectApplicationError("The record has been changed by another user.");
    edOutside->setFocus();
    EXPECT_EQ(log.last(), "outside enter");  // the move went on
}

TEST_F(FocusForm, GridRunsEnterAndColumnEnterAndKeepsReadOnlyColumnsUnchanged)
{
    auto* dgMine = new DBGrid(&form);
    // Column 0 is the read-only NO and column 1 is NAME; selectedIndex and the log use these
    // numbers.
    dgMine->setColumns({{"NO", {}, 40, true}, {"NAME", {}, 100}});
    dgMine->setDataSource(&dsMine);
    dgMine->setGeometry(0, 40, 300, 150);
    dgMine->show();
    dgMine->onEnter = [&] { log << "grid enter"; };
    // Setting the index inside the handler runs the handler again. A click on column 0 therefore
    // logs "column 0" and then "column 1", and stops there because index 1 asks for no further
    // move.
    dgMine->onColEnter = [&] {
        log << "column " + QString::number(dgMine->selectedIndex());
        if (dgMine->selectedIndex() == 0)  // the read-only column passes the selection on
            dgMine->setSelectedIndex(1);
    };
    // Gives the centre of a cell in viewport coordinates, which is why the clicks below go to the
    // viewport and not to the grid itself.
    const auto cell = [&](int row, int column) {
        return dgMine->visualRect(dgMine->model()->index(row, column)).center();
    };

    // Rows count from 0 and RecNo from 1, so row 1 is record 2.
    QTest::mouseClick(dgMine->viewport(), Qt::LeftButton, {}, cell(1, 1));
    EXPECT_EQ(mine.RecNo(), 2);
    EXPECT_EQ(dgMine->selectedIndex(), 1);
    EXPECT_EQ(log, QStringList({"outside exit", "grid enter", "column 1"}));
    log.clear();
    // The record changes but the column does not, so onColEnter stays silent.
    QTest::mouseClick(dgMine->viewport(), Qt::LeftButton, {}, cell(2, 1));  // another row, same column
    EXPECT_EQ(log, QStringList());
    QTest::mouseClick(dgMine->viewport(), Qt::LeftButton, {}, cell(2, 0));
    EXPECT_EQ(log, QStringList({"column 0", "column 1"}));
    EXPECT_EQ(dgMine->selectedIndex(), 1);
    log.clear();

    // Typing into a cell edits it in the grid's own editor: the grid is not entered again.
    QTest::keyClicks(dgMine, "O");
    ASSERT_NE(QApplication::focusWidget(), dgMine);
    QTest::keyClicks(QApplication::focusWidget(), "mega");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the cell's editor commits once the key is handled
    EXPECT_EQ(mine.FieldByName("NAME")->AsString(), "Omega");
    EXPECT_EQ(log, QStringList());
    // The read-only column takes no typing.
    mine.Post();
    // With the handler still set, the selection would jump from column 0 to column 1 and the "9"
    // would go to NAME.
    dgMine->onColEnter = nullptr;
    dgMine->setSelectedIndex(0);
    QTest::keyClicks(dgMine, "9");
    EXPECT_EQ(mine.State(), DatasetState::Browse);
    EXPECT_EQ(mine.FieldByName("NO")->AsInteger(), 3);
}

TEST_F(FocusForm, ControlGridRunsEnterOnceAndClickAfterTheClickedRecordIsCurrent)
{
    auto* dbcgMine = new DBCtrlGrid(&form);
    dbcgMine->setRowCount(3);
    dbcgMine->setPanelSize(200, 30);
    DBEdit* edNO = edit(dbcgMine->panel(), "no", "NO");
    edNO->setGeometry(4, 4, 40, 21);
    DBEdit* edNAME = edit(dbcgMine->panel(), "name", "NAME");
    edNAME->setGeometry(50, 4, 100, 21);
    dbcgMine->setDataSource(&dsMine);
    dbcgMine->move(0, 40);
    dbcgMine->show();
    dbcgMine->onEnter = [&] { log << "grid enter"; };
    dbcgMine->onClick = [&] { log << "grid click on " + mine.FieldByName("NAME")->AsString(); };

    // A click on another record's place, beside its controls.
    const QPoint beside(180, 2 * 30 + 15);
    QWidget* place = dbcgMine->childAt(beside);
    ASSERT_NE(place, nullptr);
    // The click goes to the child widget at that spot, so the point is converted to that child's
    // coordinates.
    QTest::mouseClick(place, Qt::LeftButton, {}, place->mapFrom(dbcgMine, beside));
    EXPECT_EQ(mine.RecNo(), 3);
    // onClick reads NAME as it runs, so "Gamma" shows that the record had already moved. No "grid
    // enter" appears, as this click brings no focus into the grid.
    EXPECT_EQ(log, QStringList({"grid click on Gamma"}));
    log.clear();
    edNO->setFocus();
    edNAME->setFocus();
    // The grid is entered once, by the first control; going from NO to NAME stays inside it.
    EXPECT_EQ(log, QStringList({"outside exit", "grid enter", "no enter", "no exit", "name enter"}));
    log.clear();
    // A click on the live panel beside its controls.
    QTest::mouseClick(dbcgMine->panel(), Qt::LeftButton, {}, QPoint(180, 15));
    EXPECT_EQ(log, QStringList({"grid click on Gamma"}));
}

TEST_F(FocusForm, FocusGivenToANavigatorEndsTheEditingOfTheFocusedControl)
{
    auto* dnMine = new DBNavigator(&form);
    dnMine->setDataSource(&dsMine);
    dnMine->setGeometry(0, 300, 240, 25);
    dnMine->show();
    auto* cbNAME = new DBComboBox(&form);
    cbNAME->setItems({"Alpha", "Zeta"});
    cbNAME->setDataSource(&dsMine);
    cbNAME->setDataField("NAME");
    cbNAME->setGeometry(0, 40, 120, 24);
    logEnterExit(*cbNAME, "combo");
    cbNAME->show();

    cbNAME->setFocus();
    // Selecting everything first makes "Delta" replace the current name.
    cbNAME->lineEdit()->selectAll();
    QTest::keyClicks(cbNAME->lineEdit(), "Delta");
    dnMine->button(NavigateButton::Post)->click();  // the buttons leave the focus where it is
    EXPECT_TRUE(cbNAME->hasFocus());
    // Unlike the click on Post, giving the navigator the focus takes it from the combo, which logs
    // its one exit here.
    dnMine->setFocus();
    EXPECT_TRUE(dnMine->hasFocus());
    EXPECT_EQ(log, QStringList({"outside exit", "combo enter", "combo exit"}));
    edOutside->setFocus();
    dnMine->setFocus();
    // The navigator has no logging handlers, so the last entry is the exit of the edit it took the
    // focus from.
    EXPECT_EQ(log.last(), "outside exit");
}
