// The start of the shell: the initials prompt, the refused start, edit and browse mode.
#include <QFile>
#include "ShellFixture.h"
#include "platform/text/TextFile.h"
#include "shell/core/dmglobal.h"

namespace kolvik::test {
namespace {

// An empty answer brings a message and the prompt again, while a cancelled prompt ends the loop;
// the scripted replies follow that order. Cancelling leaves the same initials as typing "ZZZ", and
// it is the creation of the main window that then refuses the run.
TEST_F(ShellRun, EmptyInitialsAreAskedAgainAndCancelRefusesTheRun)
{
    dialogs->expectInput(InitialsPrompt, QString())
        .expectMessage(MessageKind::Plain, "You forgot to enter your initials.")
        .expectInput(InitialsPrompt, std::nullopt);
    AskUserInitials();
    EXPECT_EQ(UserInitials, "ZZZ");
    EXPECT_FALSE(EditingAllowed);
    ASSERT_NE(fmStartInfo, nullptr);
    EXPECT_FALSE(fmStartInfo->isVisible());

    // Scripted before createMaster, because the message comes up while the main window is being
    // created.
    dialogs->expectMessage(MessageKind::Plain, text(Str::InitialsCancelled));
    createMaster();
    EXPECT_TRUE(master->Terminated());
    EXPECT_TRUE(TerminationRequested());
    // The refusal comes before the data module is built, so no tab file is written either.
    EXPECT_EQ(dmGlobal, nullptr);
    EXPECT_FALSE(master->miFile->isEnabled());
    EXPECT_FALSE(master->miEdit->menuAction()->isEnabled());
    EXPECT_FALSE(master->miHelp->isEnabled());
    EXPECT_FALSE(master->miRefreshSummaryTables->isEnabled());
    for (const EditorCommandInfo& info : editorCommands())
        EXPECT_FALSE(master->speedButton(info.command)->isEnabled()) << info.speedButton.toStdString();
    EXPECT_TRUE(master->buExit->isEnabled());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
}

// The initials are compared with "ZZZ" twice: as typed by the prompt, and in upper case when the
// main window is created. The two flags differ in meaning for "zzz", which gets past the prompt
// and is refused later.
struct InitialsCase {
    const char* typed;
    bool editingAfterPrompt;  // compared exactly, before upper-casing
    bool refused;             // after upper-casing
    const char* stamped;      // UserInitials once the main window exists
    const char* tabFile;      // the configuration file written; "" for none
};

class StartWithInitials : public ShellRun, public ::testing::WithParamInterface<InitialsCase> {};

TEST_P(StartWithInitials, DecideTheRefusalTheStampAndTheTabFile)
{
    const InitialsCase& c = GetParam();
    askInitials(QString::fromUtf8(c.typed));
    EXPECT_EQ(EditingAllowed, c.editingAfterPrompt);
    if (c.refused)
        dialogs->expectMessage(MessageKind::Plain, text(Str::InitialsCancelled));
    createMaster();
    EXPECT_EQ(master->Terminated(), c.refused);
    EXPECT_EQ(UserInitials, QString::fromUtf8(c.stamped));
    // The data module follows the exact comparison, not the refusal: "zzz" is refused yet has one.
    EXPECT_EQ(dmGlobal != nullptr, QString::fromUtf8(c.typed) != "ZZZ");
    // The file name is made from the typed text in lower case, with spaces, dots and slashes
    // replaced by underscores: "../x" becomes Kolvik.___x, which stays in the folder. Comparing
    // the whole listing also shows that no other file is left.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), c.tabFile[0] ? QStringList{c.tabFile} : QStringList{});
    EXPECT_EQ(master->pos(), QPoint(0, 0));
    EXPECT_EQ(master->size(), QSize(800, 572));
    EXPECT_EQ(master->windowTitle(), "Vandra System -- Data entry, editing and browsing application");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartWithInitials,
    ::testing::Values(InitialsCase{"ZZZ", false, true, "ZZZ", ""},
                      // another case passes the first check: the data module is built and the tab file
                      // written before the run is refused
                      InitialsCase{"zzz", true, true, "ZZZ", "Kolvik.zzz"},
                      InitialsCase{"Zzz", true, true, "ZZZ", "Kolvik.zzz"},
                      InitialsCase{"abc", true, false, "ABC", "Kolvik.abc"},
                      InitialsCase{"abcdef", true, false, "ABCDEF", "Kolvik.abcdef"},
                      InitialsCase{" a b ", true, false, " A B ", "Kolvik._a_b_"},
                      InitialsCase{"../x", true, false, "../X", "Kolvik.___x"},
                      InitialsCase{"é-_", true, false, "É-_", "Kolvik.é-_"}));

TEST_F(ShellRun, FirstStartWritesTheStandardTabsAndWarnsOfNothing)
{
    create(QStringLiteral("abc"));
    const QString path = folder() + "/Kolvik.abc";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 55);
    EXPECT_EQ(bytes.count('\n'), 55);
    const QStringList lines = vandra::text::readTextLines(path);
    EXPECT_EQ(lines.front(), "[Deposits Module]");
    EXPECT_EQ(lines.at(27), "[Deposit Groups Module]");
    EXPECT_EQ(DepositTabCaptions.size(), 26);
    EXPECT_EQ(GroupTabCaptions.size(), 27);
    // Captions and sheet names are parallel lists paired by index, so an entry added to one needs
    // its partner at the same place in the other.
    EXPECT_EQ(GroupTabCaptions.at(14), "Host Names");
    EXPECT_EQ(GroupTabSheets.at(14), "tsDghostnm");
    EXPECT_EQ(GroupTabSheets.at(15), "tsDgradage");
    EXPECT_EQ(GroupTabCaptions.at(17), "Deposit Group Status");
    EXPECT_EQ(DepositTabSheets.at(25), "tsDpsample");
    EXPECT_EQ(UserDepositTabs, DepositTabCaptions);
    EXPECT_EQ(UserGroupTabs, GroupTabCaptions);
    // The lists and the data module end with the main window: destroying it empties the lists and
    // nulls the pointer.
    master.reset();
    EXPECT_TRUE(DepositTabCaptions.isEmpty());
    EXPECT_TRUE(UserGroupTabs.isEmpty());
    EXPECT_EQ(dmGlobal, nullptr);
}

TEST_F(ShellRun, TheProgressWindowIsCentredOverTheMainWindowWithItsOwnLabel)
{
    create(QStringLiteral("abc"));
    ASSERT_TRUE(fmStartInfo->isVisible());
    // shown first with "Building data module...", which its show handler replaced; the second label stays
    EXPECT_EQ(fmStartInfo->Label1->text(), "Preparing main form...");
    // The show handler runs when the window goes from hidden to visible. Hiding it first makes
    // showProgress run the handler again, so "Building form..." gives way to the handler's text,
    // unlike the label above, which was set while the window was already visible.
    fmStartInfo->hide();
    fmStartInfo->showProgress("Building form...");
    EXPECT_EQ(fmStartInfo->pos(), QPoint(232, 231));
    EXPECT_EQ(fmStartInfo->Label1->text(), "Preparing modules and forms.  Please wait...");
    EXPECT_EQ(progressWindowPosition(801, 573), QPoint(232, 232));  // 232.5 and 231.5 go to the even side
}

struct ModeCase {
    const char* program;
    std::optional<ModalResult> answer;  // none: not asked
    bool editing;
};

class StartMode : public ShellRun, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StartMode, IsFixedWhenTheMainWindowIsShown)
{
    const ModeCase& c = GetParam();
    create(QStringLiteral("abc"));
    EXPECT_TRUE(fmStartInfo->isVisible());
    // The name is set once the window exists, since the mode is settled by show() and not by
    // creation.
    ProgramName = QString::fromLatin1(c.program);
    // Only Yes gives browse mode; No and Cancel both start editing. KolvikBrowser goes to browse
    // mode without asking.
    if (c.answer)
        dialogs->expectMessage(MessageKind::Confirmation, text(Str::BrowseQuestion), *c.answer);
    master->show();
    EXPECT_EQ(EditingAllowed, c.editing);
    EXPECT_EQ(master->miEdit->title(), c.editing ? "Edit" : "Browse");
    EXPECT_EQ(master->laApplicationName->text(),
              c.editing ? "Kolvik -- 3.7 ADO (3.21 -- 2006-08-02)"
                        : "Kolvik -- 3.7 ADO (3.21 -- 2006-08-02)  BROWSE MODE ONLY");
    EXPECT_FALSE(fmStartInfo->isVisible());
    EXPECT_FALSE(master->miDeposit->isEnabled());
    EXPECT_FALSE(master->miRefreshSummaryTables->isEnabled());
    EXPECT_TRUE(master->miSelectDatabase->isEnabled());
    EXPECT_TRUE(master->miCustomizeTabPages->isEnabled());
    EXPECT_FALSE(master->miHints->isVisible());
    master->hide();
    master->show();  // the mode is not asked again
}

INSTANTIATE_TEST_SUITE_P(Cases, StartMode,
                         ::testing::Values(ModeCase{"KolvikADO", ModalResult::No, true},
                                           ModeCase{"KolvikADO", ModalResult::Cancel, true},
                                           ModeCase{"KolvikADO", ModalResult::Yes, false},
                                           ModeCase{"KolvikBrowser", std::nullopt, false}));

TEST(ApplicationTitle, IsTheShellsOwnOnlyInTheEditingShell)
{
    // The result is optional, so that setting no title can be told from setting an empty one.
    EXPECT_EQ(ApplicationTitle("KolvikADO"), std::optional<QString>("VNX -- Kolvik ADO"));
    // the browse-only build sets none: its message boxes keep the program's name
    EXPECT_EQ(ApplicationTitle("KolvikBrowser"), std::nullopt);
}

} // namespace
} // namespace kolvik::test
