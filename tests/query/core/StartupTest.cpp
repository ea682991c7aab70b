// Start-up of the query program: initials, the server prompt, the information window and the refusal;
// and the small rules of database selection (data-link names, levels, yes/no values).
#include <QAbstractTextDocumentLayout>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include "QueryFixture.h"
#include "query/core/dbversion.h"
#include "query/core/globals.h"
#include "query/core/startup.h"
#include "query/core/warning.h"

namespace tessik::test {
namespace {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

const QString InitialsPrompt = "Please enter your initials (up to 3 letters):";

// Runs start-up twice with the same settings, once with typed initials and once with the prompt
// cancelled, and checks the globals each run sets.
TEST(AskUserInitials, SetsTheInitialsAndTheServerAddressAndMakesTheHiddenProgressWindow)
{
    Settings settings;
    settings.ServerAddress = "10.0.0.1";
    settings.ServerPromptInitials = "ZZZ";
    {
        ScriptedDialogs dialogs;
        // "zzz" differs from the configured "ZZZ" in case alone, so no address prompt is scripted
        // and the configured address stays.
        dialogs.expectInput(InitialsPrompt, QString("zzz"));
        AskUserInitials(settings);
        EXPECT_EQ(UserInitials, "zzz");
        EXPECT_EQ(ServerAddress, "10.0.0.1");
        ASSERT_NE(fmStartInfo, nullptr);
        EXPECT_FALSE(fmStartInfo->isVisible());
        // The initials and the progress window are globals, so each run has to be finished or its
        // state would leak into the next test.
        FinishRun();
        EXPECT_EQ(fmStartInfo, nullptr);
        EXPECT_EQ(UserInitials, "");
    }
    ScriptedDialogs dialogs;
    // Cancelling the first prompt yields the initials "ZZZ". Here these are also the configured
    // prompt initials, so the address prompt follows at once.
    dialogs.expectInput(InitialsPrompt, std::nullopt).expectInput("Enter alternate IP:", QString("192.168.1.9"));
    AskUserInitials(settings);
    EXPECT_EQ(UserInitials, "ZZZ");
    EXPECT_EQ(ServerAddress, "192.168.1.9");
    FinishRun();
}

// Covers the three ways to an address: no prompt initials configured, initials that differ in
// case, and an exact match. The script is installed only before the exact match, as the first two
// calls must not ask.
TEST(AskServerAddress, OnlyTheExactServerPromptInitialsAreAsked)
{
    Settings settings;
    settings.ServerAddress = "10.0.0.1";
    EXPECT_EQ(AskServerAddress("abc", settings), "10.0.0.1");  // no prompt initials configured
    settings.ServerPromptInitials = "Mx";
    EXPECT_EQ(AskServerAddress("mx", settings), "10.0.0.1");
    ScriptedDialogs dialogs;
    // The two answers are used in order: the first call returns the typed address, the second is
    // cancelled and returns an empty text, not the configured 10.0.0.1.
    dialogs.expectInput("Enter alternate IP:", QString("192.168.1.9")).expectInput("Enter alternate IP:", std::nullopt);
    EXPECT_EQ(AskServerAddress("Mx", settings), "192.168.1.9");
    EXPECT_EQ(AskServerAddress("Mx", settings), "");
}

// One start of the program: the two dialog answers going in, then the expected outcome. Refusal
// implies termination in the cases below, but an Abort terminates without a refusal.
struct StartCase {
    std::optional<QString> initials;  // none: the prompt cancelled
    ModalResult information;
    // True when the message about missing initials has to appear.
    bool refusal;
    bool terminated;
};

class MasterStart : public ::testing::TestWithParam<StartCase> {};

// Plays the start in program order: initials first, then the main window, which raises the
// information window and, for refused initials, the message. All answers must be queued before the
// window is constructed.
TEST_P(MasterStart, InformationAndInitialsDecideWhetherTheProgramRuns)
{
    const StartCase& c = GetParam();
    ScriptedDialogs dialogs;
    dialogs.expectInput(InitialsPrompt, c.initials);
    AskUserInitials(Settings{});
    // Locals are destroyed in reverse order, so the main window goes first, then FinishRun clears
    // the globals, then the script ends. The guard also covers an early exit.
    const auto finish = qScopeGuard([] { FinishRun(); });
    dialogs.expectModal("fmWarning", [&](Form&) { return c.information; });
    if (c.refusal)
        dialogs.expectMessage(MessageKind::Plain, "You did not enter your initials.\nYou cannot use this program!");
    TfmMaster master;
    master.ConnectionMode = "ADO";
    EXPECT_EQ(master.Terminated(), c.terminated);
    // The query data module exists only in a program that goes on running.
    EXPECT_EQ(master.dmQuery != nullptr, !c.terminated);
    // The button follows the refusal, not the termination: after Abort the window is terminated,
    // yet the button is still enabled.
    EXPECT_EQ(master.buSelectDB->isEnabled(), !c.refusal);
    EXPECT_FALSE(master.buResetAll->isEnabled());
    EXPECT_EQ(master.windowTitle(), "Vandra System -- Data selection and extraction tool");
    if (!c.terminated) {
        master.show();
        EXPECT_EQ(master.laVersion->text(), "Tessik -- 3.7 ADO (3.19..3.22 -- 2008-12-16)");
        EXPECT_FALSE(fmStartInfo->isVisible());
    }
}

// "zzz" passes while "ZZZ" is refused, so the comparison is case-sensitive. A cancelled prompt
// ends the same way as "ZZZ", because cancelling sets those initials.
INSTANTIATE_TEST_SUITE_P(Cases, MasterStart,
                         ::testing::Values(StartCase{"abc", ModalResult::Ok, false, false},
                                           StartCase{"zzz", ModalResult::Ok, false, false},
                                           StartCase{"abc", ModalResult::Abort, false, true},
                                           StartCase{"ZZZ", ModalResult::Ok, true, true},
                                           StartCase{std::nullopt, ModalResult::Ok, true, true}));

// Guards against wrapping: every text line becomes one block, and each block must fit on one
// laid-out line at the window's real width and font.
TEST(InformationWindow, ShowsEachLineOfTheTextAsOneLine)
{
    TfmWarning warning;
    warning.show();
    const QStringList lines = warningLines();
    EXPECT_EQ(lines.first(), "Vandra -- Kandorra");
    // The index counts from 0, so this is the twelfth line.
    EXPECT_EQ(lines.at(11), "on a server at Ostmark.  TessikADO connects to databases using Microsoft Data Link files.");
    const QTextDocument& text = *warning.meWarning->document();
    ASSERT_EQ(text.blockCount(), lines.size());
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        text.documentLayout()->blockBoundingRect(block);  // lays the block out
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
}

// Presses Return with the focus on each control in turn. The memo must pass the key on as OK
// instead of taking it as text, and Abort must not be overruled by a default button.
TEST(InformationWindow, ReturnAnswersOkAndTheButtonsAnswerAsLabelled)
{
    struct Case {
        const char* name;
        QWidget* (*focused)(TfmWarning&);  // the control that has the focus when Return is pressed
        ModalResult answer;
    };
    // The return type is spelled out because a lambda converts to the function pointer only if it
    // returns exactly QWidget*.
    const Case cases[] = {{"memo", [](TfmWarning& f) -> QWidget* { return f.meWarning; }, ModalResult::Ok},
                          {"OK", [](TfmWarning& f) -> QWidget* { return f.buOK; }, ModalResult::Ok},
                          {"Abort", [](TfmWarning& f) -> QWidget* { return f.buAbort; }, ModalResult::Abort}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        TfmWarning warning;
        dialogs.expectModal("fmWarning", [&](Form&) {
            QWidget* control = c.focused(warning);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            // Differs from both expected answers, so a key press that did nothing would show up as
            // Cancel and fail the comparison.
            return ModalResult::Cancel;
        });
        EXPECT_EQ(vandra::ui::dialogs().showModal(warning), c.answer);
    }
}

// The order is that of the levels, not of the text: "3.21 after 3.19" gives 3.19 although 3.21 is
// read first. A text without a known level gives an empty string.
TEST(LevelOfRelease, TheFirstLevelInOrderWins)
{
    const QList<std::pair<QString, QString>> cases = {
        {"Vandra schema release 3.22", "3.22"}, {"3.21 after 3.19", "3.19"}, {"3.20", "3.20"}, {"release 4", ""}, {"", ""}};
    for (const auto& [dbrel, level] : cases)
        EXPECT_EQ(levelOfRelease(dbrel), level) << dbrel.toStdString();
}

// Next without a choice answers an empty text, item 3 counted from 0 answers "3.22", and Cancel
// wipes the answer given before.
TEST(ReleaseDialog, NextMapsTheChosenItem)
{
    TfmDBVersion dialog;
    dialog.buNextClick();
    EXPECT_EQ(dialog.Answer(), "");
    dialog.gbDBVersion->choose(3);
    dialog.buNextClick();
    EXPECT_EQ(dialog.Answer(), "3.22");
    dialog.buCancelClick();
    EXPECT_EQ(dialog.Answer(), "");
}

// Checks ten values in six contexts, since neither the database kind nor the level may change the
// result. The number 1 is true but the text "1" is false, as are a lower-case "t" and NULL.
TEST(YesNoToBoolean, TextIsTrueOnlyForTAndRealValuesReadAsThemselvesAtEveryLevel)
{
    // The level is unknown ("") when the release dialog was cancelled.
    struct Context {
        QString kind, level;
    };
    const QList<Context> contexts = {{"MSACCESS", "3.21"}, {"MSACCESS", "3.22"}, {"MSACCESS", ""},
                                     {"PGSQL", "3.21"},    {"PGSQL", "3.22"},    {"PGSQL", ""}};
    struct Case {
        QVariant value;
        bool result;
    };
    const QList<Case> cases = {
        {true, true}, {false, false}, {1, true},    {0, false},     {qlonglong(1), true},
        {"T", true},  {"F", false},   {"t", false}, {"1", false},   {QVariant(), false},
    };
    TdmGlobalC global;
    for (const Context& context : contexts) {
        global.DatabaseKind = context.kind;
        global.UpgradeLevel = context.level;
        for (const Case& c : cases) {
            // An invalid QVariant has no type name to print, so the message says NULL instead.
            EXPECT_EQ(global.YesNoToBoolean(c.value), c.result)
                << context.kind.toStdString() << " '" << context.level.toStdString() << "' "
                << (c.value.isValid() ? c.value.typeName() : "NULL") << ' ' << c.value.toString().toStdString();
        }
    }
}

} // namespace
} // namespace tessik::test
