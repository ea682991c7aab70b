// Controls without data: page control, letter tabs, radio group, combo box, cursors, string table,
// progress bar and status bar.
#include <stdexcept>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include "QtPrinters.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Form.h"
#include "platform/ui/LetterTabs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using namespace vandra::ui;
using vandra::ui::testing::ScriptedDialogs;

namespace {

// A shown form with a page control of three sheets; the second holds a nested control of two.
struct PagesFixture : ::testing::Test {
    // Members are built in this order, and each sheet or control needs the one it is placed on.
    // The form owns the controls through their Qt parents, so the raw pointers are never deleted
    // here.
    Form form;
    PageControl* pc = new PageControl(&form);
    TabSheet* tsA = pc->addSheet(new TabSheet("A"));
    TabSheet* tsB = pc->addSheet(new TabSheet("B"));
    TabSheet* tsC = pc->addSheet(new TabSheet("C"));
    // The nested control sits on sheet B, so its own sheets can only be seen while B is the active
    // page.
    PageControl* inner = new PageControl(tsB);
    TabSheet* tsB1 = inner->addSheet(new TabSheet("B1"));
    TabSheet* tsB2 = inner->addSheet(new TabSheet("B2"));
    QStringList log;

    // Every handler writes to the one log, so a test can compare the order of events across both
    // page controls. Only the outer control gets onChanging and onChange.
    void SetUp() override
    {
        pc->setGeometry(0, 0, 300, 200);
        inner->setGeometry(0, 0, 200, 100);
        // The sheet is captured by value, since the loop variable changes with each round.
        for (TabSheet* sheet : {tsA, tsB, tsC, tsB1, tsB2})
            sheet->onShow = [this, sheet] { log << "show " + sheet->caption(); };
        // While this handler runs the active page is still the old one; by onChange it is the new
        // one. That is why the two log entries name different pages.
        pc->onChanging = [this](bool& allow) {
            log << "changing from " + pc->activePage()->caption();
            allow = !refuse;
        };
        pc->onChange = [this] { log << "change to " + pc->activePage()->caption(); };
        form.show();
        // Showing the form may already run show events, so the log is emptied to let each test
        // start from nothing.
        log.clear();
    }
    bool refuse = false;
};

// Shows a form as the active window, as the user's window is.
void showActive(QWidget& form)
{
    form.show();
    // Key presses and focus changes in the tests need an active window. The assertion below leaves
    // only this helper when it fails, not the test that called it.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

} // namespace

TEST_F(PagesFixture, UserChangeRunsChangingThenShowThenChange)
{
    // Moving the tab bar itself stands in for the user's click, unlike setActivePage, which is the
    // way from code.
    pc->tabBar()->setCurrentIndex(2);
    EXPECT_EQ(log, QStringList({"changing from A", "show C", "change to C"}));
    EXPECT_EQ(pc->activePage(), tsC);
}

TEST_F(PagesFixture, ChangingCanRefuse)
{
    refuse = true;
    pc->tabBar()->setCurrentIndex(2);
    EXPECT_EQ(log, QStringList({"changing from A"}));
    EXPECT_EQ(pc->activePage(), tsA);
    // The tab bar has already moved to 2 when the handler refuses, so the page control has to set
    // it back to match the page.
    EXPECT_EQ(pc->tabBar()->currentIndex(), 0);
}

TEST_F(PagesFixture, ActivePageFromCodeRunsOnlyShowEventsNestedOnesIncluded)
{
    pc->setActivePage(tsB);
    // B1 is the active sheet of the nested control, so it comes into view together with B.
    EXPECT_EQ(log, QStringList({"show B", "show B1"}));
    log.clear();
    // B is in view, so B2 shows at once. When B is left and entered again, B2 is shown a second
    // time, because the nested control keeps its active page.
    inner->setActivePage(tsB2);
    pc->setActivePage(tsA);
    pc->setActivePage(tsB);
    EXPECT_EQ(log, QStringList({"show B2", "show A", "show B", "show B2"}));
}

TEST_F(PagesFixture, PagesCanBeHiddenAndReordered)
{
    pc->setTabVisible(tsB, false);
    EXPECT_FALSE(pc->tabVisible(tsB));
    // A hidden sheet still counts and keeps its index, so indices of pages do not depend on which
    // tabs are visible.
    EXPECT_EQ(pc->pageCount(), 3);
    EXPECT_EQ(pc->pageIndex(tsC), 2);
    pc->setPageIndex(tsC, 0);
    EXPECT_EQ(pc->pages(), QList<TabSheet*>({tsC, tsA, tsB}));
    EXPECT_EQ(pc->tabBar()->tabText(0), "C");
    // Moving C in front shifts A from index 0 to 1, yet A remains the active page: the active page
    // follows the sheet, not the number.
    EXPECT_EQ(pc->activePage(), tsA);
    pc->tabBar()->setCurrentIndex(0);
    EXPECT_EQ(pc->activePage(), tsC);
    // Hiding the active page's tab moves to a visible one.
    pc->setTabVisible(tsC, false);
    EXPECT_NE(pc->activePage(), tsC);
    EXPECT_TRUE(pc->tabVisible(pc->activePage()));
}

TEST_F(PagesFixture, ErrorInChangingKeepsThePageAndReachesTheErrorBox)
{
    // This replaces the fixture's handler, so nothing is logged. The error must be caught before
    // it leaves the signal handling, as Qt does not support exceptions passing through it.
    pc->onChanging = [](bool&) { throw std::runtime_error("post failed"); };
    ScriptedDialogs script;
    // The expected error box has to be scripted before the tab changes, since it comes up during
    // that call.
    script.expectApplicationError("post failed");
    pc->tabBar()->setCurrentIndex(1);
    EXPECT_EQ(pc->activePage(), tsA);
}

TEST(LetterTabs, PressReportsTheIndexAndCodeDoesNot)
{
    LetterTabs tabs;
    // At 260 pixels ten tabs of 26 pixels fit in a row, so 26 letters take rows of 10, 10 and 6.
    // At 26 * 26 pixels they all fit in one row, which gives the height to compare with.
    tabs.resize(26 * 10, 100);  // ten tabs a row: three rows
    EXPECT_EQ(tabs.heightForWidth(260), 3 * tabs.heightForWidth(26 * 26));
    QList<int> pressed;
    tabs.onLetter = [&](int index) { pressed << index; };
    tabs.press(12);
    // Setting the index from code adds nothing to the list, so a form can reset the tabs without
    // starting its own handler.
    tabs.setTabIndex(0);
    tabs.press(25);
    EXPECT_EQ(pressed, QList<int>({12, 25}));
    EXPECT_EQ(tabs.tabIndex(), 25);
}

TEST(RadioGroup, ItemIndexStartsUnchosenAndOnlyUserChoiceClicks)
{
    RadioGroup group("Database Release");
    group.setItems({"Level 19", "Level 20", "Level 21"});
    EXPECT_EQ(group.itemIndex(), -1);
    int clicks = 0;
    group.onClick = [&] { ++clicks; };
    // A choice made by code is silent; choose() takes the user's path and runs onClick. Setting -1
    // later clears the choice.
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(clicks, 0);
    group.choose(2);
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
}

TEST(ComboBox, SortedListIgnoresCaseAndIndexOfNeedsTheWholeText)
{
    ComboBox combo;
    combo.setSorted(true);
    for (const char* item : {"gold", "Copper", "Zinc", "antimony"})
        combo.addItem(item);
    // A plain comparison by character code would put Copper and Zinc before antimony. The index of
    // gold below is its place in the sorted list, not the order of adding.
    EXPECT_EQ(combo.items(), QStringList({"antimony", "Copper", "gold", "Zinc"}));
    EXPECT_EQ(combo.indexOf("GOLD"), 2);
    EXPECT_EQ(combo.indexOf("Gol"), -1);
    ComboBox unsorted;
    unsorted.setItems({"Tabular", "Irregular"});
    EXPECT_EQ(unsorted.items(), QStringList({"Tabular", "Irregular"}));
}

TEST(ComboBox, TypingRunsKeyPressThenChangeAndAFormCanComplete)
{
    QStringList log;
    Form form;
    auto* combo = new ComboBox(&form);
    combo->setSorted(true);
    // The built-in completion is off so that only the handler below completes the text.
    combo->setAutoComplete(false);
    combo->setItems({"Copper", "Gold", "Gold-Silver"});
    combo->onKeyPress = [&](QChar& key) { log << QString("key ") + key; };
    // A completion like the editors' own: the first item that begins with the typed text.
    combo->onChange = [&] {
        log << "change " + combo->text();
        // The typed text is copied first, because setText replaces what text() returns while its
        // length is still needed for the selection.
        const QString typed = combo->text();
        for (const QString& item : combo->items())
            if (!typed.isEmpty() && item.startsWith(typed, Qt::CaseInsensitive)) {
                combo->setText(item);
                // The added tail is selected so that the next key replaces it. After g the text is
                // Gold with old selected; o then leaves Go, which is completed again with ld
                // selected.
                combo->setSelection(int(typed.size()), int(item.size() - typed.size()));
                break;
            }
    };
    showActive(form);
    combo->setFocus();
    QTest::keyClicks(combo->lineEdit(), "go");
    EXPECT_EQ(combo->text(), "Gold");
    EXPECT_EQ(combo->selStart(), 2);
    EXPECT_EQ(combo->selText(), "ld");
    // Text set by typing or completion chooses no item, even where it equals one. The four log
    // entries also show that setText inside the handler does not run onChange again.
    EXPECT_EQ(combo->itemIndex(), -1);
    EXPECT_EQ(log, QStringList({"key g", "change g", "key o", "change Go"}));
}

TEST(ComboBox, KeyPressCanSwallowAKeyAndAutoCompletionCanBeOn)
{
    Form form;
    auto* combo = new ComboBox(&form);
    combo->setItems({"Copper", "Gold"});
    combo->onKeyPress = [](QChar& key) {
        // The handler gets the key by reference, and setting it to the null character drops it.
        // Without that, the last x would replace the selected completion and leave gx.
        if (key == u'x')
            key = QChar(0);
    };
    showActive(form);
    combo->setFocus();
    QTest::keyClicks(combo->lineEdit(), "xgx");
    EXPECT_EQ(combo->text(), "Gold");  // the list's own completion, the x keys swallowed
}

TEST(ComboBox, ChoosingFromTheListSetsItemIndexAndClicksBeforeChange)
{
    ComboBox combo;
    combo.setItems({"N", "S"});
    QStringList log;
    combo.onClick = [&] { log << "click " + combo.text(); };
    combo.onChange = [&] { log << "change"; };
    // Emitting the signal stands in for a choice from the open list.
    emit combo.activated(1);
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_EQ(log, QStringList({"click S", "change"}));
    // N is in the list, but setting it as text still leaves no item chosen and runs no handler.
    // Only setItemIndex ties text and item together from code.
    combo.setText("N");
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(log.size(), 2);
    combo.setItemIndex(0);
    EXPECT_EQ(combo.text(), "N");
    EXPECT_EQ(combo.itemIndex(), 0);
}

TEST(ComboBox, ReadOnlyIsGreyedAndNeitherTypesNorChooses)
{
    Form form;
    auto* typed = new ComboBox(&form);
    auto* picked = new ComboBox(&form, ComboBox::Style::DropDownList);
    int changes = 0;
    for (ComboBox* combo : {typed, picked}) {
        combo->setItems({"N", "S"});
        combo->onChange = [&] { ++changes; };
    }
    picked->setItemIndex(0);
    showActive(form);
    const QColor base = typed->palette().color(QPalette::Base);
    // If the two colours were equal, the check for greying below would pass without anything
    // having changed.
    ASSERT_NE(base, typed->palette().color(QPalette::Window));
    for (ComboBox* combo : {typed, picked}) {
        combo->setReadOnly(true);
        EXPECT_EQ(combo->palette().color(QPalette::Base), combo->palette().color(QPalette::Window));
    }

    typed->setFocus();
    // Typing, the arrow key and a choice from the list are separate ways to change the text, so
    // each is tried. The change counter covers both combo boxes.
    QTest::keyClicks(typed->lineEdit(), "S");
    QTest::keyClick(typed, Qt::Key_Down);
    emit typed->activated(1);
    EXPECT_EQ(typed->text(), "");
    picked->setFocus();
    QTest::keyClick(picked, Qt::Key_Down);
    QTest::keyClicks(picked, "s");
    picked->showPopup();
    EXPECT_FALSE(picked->view()->isVisible());
    EXPECT_EQ(picked->itemIndex(), 0);
    EXPECT_EQ(changes, 0);

    for (ComboBox* combo : {typed, picked}) {
        combo->setReadOnly(false);
        EXPECT_EQ(combo->palette().color(QPalette::Base), base);
    }
    // The same key that did nothing before now moves from N to S, which shows that the block was
    // lifted and not that the key never arrived.
    QTest::keyClick(picked, Qt::Key_Down);
    EXPECT_EQ(picked->itemIndex(), 1);
    typed->setFocus();
    QTest::keyClicks(typed->lineEdit(), "S");
    EXPECT_EQ(typed->text(), "S");
}

TEST(Cursors, BusyCursorsNestAndArePutBackWhenAnErrorEscapes)
{
    // Override cursors form one stack for the whole application, so the test must begin with none
    // set.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        SqlWaitCursor sql;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        {
            WaitCursor wait;
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Leaving the inner scope uncovers the cursor set before it, not the normal one.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // The throw leaves the block while sql still holds its cursor; its destructor runs during
        // unwinding and empties the stack.
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(StringTable, TextsByNumberAndFaultsOfTheTable)
{
    const StringTable table{{1, "VNX - Select Database"}, {2, "Select"}, {3, "Entrée"}};
    EXPECT_EQ(table.text(1), "VNX - Select Database");
    EXPECT_EQ(table.text(3), QString::fromUtf8("Entrée"));
    EXPECT_FALSE(table.contains(4));
    EXPECT_THROW(table.text(4), std::out_of_range);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((StringTable{{1, "a"}, {1, "b"}}), std::invalid_argument);
}

TEST(ProgressBar, StepItAdvancesAndStartsAgainPastTheMaximum)
{
    ProgressBar bar;
    bar.setRange(0, 5);
    bar.setStep(2);
    bar.stepIt();
    bar.stepIt();
    EXPECT_EQ(bar.value(), 4);
    // The steps give 2, 4 and then 6, which is 1 past the maximum of 5. The bar carries that
    // excess over and goes on from 0 + 1 rather than from 0.
    bar.stepIt();
    EXPECT_EQ(bar.value(), 1);
}

TEST(StatusBar, PanelsHoldTheirTexts)
{
    StatusBar bar;
    bar.setPanels({250, 150, 100});
    bar.setPanelText(1, "dpname is ordered");
    EXPECT_EQ(bar.panelCount(), 3);
    EXPECT_EQ(bar.panelText(1), "dpname is ordered");
    EXPECT_EQ(bar.panelText(0), "");
    // With three panels the last index is 2. A wrong index throws, whereas a panel without text
    // gives an empty string.
    EXPECT_THROW(bar.panelText(3), std::out_of_range);
}
