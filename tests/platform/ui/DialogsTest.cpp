// The Dialogs service: its shorthands, file filters, and the scripted double of the tests.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include "QtPrinters.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using namespace vandra::ui;
using vandra::ui::testing::ScriptedDialogs;

// Runs the Dialogs service with a ScriptedDialogs in place of real boxes: a test queues the
// dialogs it expects with their answers, then calls dialogs() as a form would. The script fails
// the test on a dialog that is out of turn or never shown, and gives the service back when it is
// destroyed. The last test needs no script and checks how file filters are rewritten for Qt.
TEST(Dialogs, ScriptAnswersInOrder)
{
    ScriptedDialogs script;
    script.expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Cancel)
        .expectInput("Enter starting value for DEPNO: ", std::nullopt)
        .expectInput("Enter value for DEPNO", QString("12"))
        .expectMessage(MessageKind::Warning, "This table is empty.");
    EXPECT_EQ(dialogs().confirm("Delete record?", Buttons::OkCancel), ModalResult::Cancel);
    // The input box gives its default back when cancelled.
    EXPECT_EQ(dialogs().inputBox("Starting DEPNO", "Enter starting value for DEPNO: ", "1"), "1");
    EXPECT_EQ(dialogs().inputQuery("Go to specific deposit", "Enter value for DEPNO", {}), QString("12"));
    dialogs().warning("This table is empty.");
    EXPECT_EQ(script.shown().size(), 4);
    EXPECT_EQ(script.remaining(), 0);
}

TEST(Dialogs, ScriptFailsTheTestOnAnUnexpectedDialog)
{
    // The macro wants exactly one failure, so confirm must still answer Cancel here; another
    // answer would make the inner EXPECT_EQ a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            EXPECT_EQ(dialogs().confirm("Delete record?", Buttons::OkCancel), ModalResult::Cancel);
        },
        "unexpected dialog: Confirmation: Delete record?");
    // One failure again: the mismatched expectation must not be reported a second time as unused.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectMessage(MessageKind::Error, "Wrong");
            dialogs().error("Right");
        },
        "expected: Error: Wrong");
}

TEST(Dialogs, ScriptFailsTheTestOnAnAnswerLeftUnused)
{
    // The failure is raised when script goes out of scope, so the block has to end inside the
    // macro.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectOpenFile(QString("/tmp/x.udl"));
        },
        "dialog expected but not shown: file-open dialog");
}

TEST(Dialogs, ScriptedServiceIsInstalledOnlyWhileItLives)
{
    Dialogs* before = &dialogs();
    {
        ScriptedDialogs script;
        EXPECT_EQ(&dialogs(), &script);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(Dialogs, ChosenFileCanChangeTheCurrentFolder)
{
    QTemporaryDir folder;
    // The current folder belongs to the whole process, so it is kept here and put back at the end
    // for later tests.
    const QString start = QDir::currentPath();
    ScriptedDialogs script;
    script.expectOpenFile(folder.filePath("vandra.udl")).expectSaveFile(QString("/elsewhere/out.tkt"));
    FileRequest open{.caption = {}, .filter = "Microsoft Data Link|*.udl", .defaultExtension = "*.udl", .initialFolder = {}, .fileName = {}};
    EXPECT_EQ(dialogs().openFile(open), folder.filePath("vandra.udl"));
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
    FileRequest save{.caption = {}, .filter = "Template files (*.tkt)|*.TKT", .defaultExtension = "tkt", .initialFolder = {}, .fileName = {}, .overwritePrompt = false, .changeCurrentFolder = false};
    EXPECT_EQ(dialogs().saveFile(save), QString("/elsewhere/out.tkt"));
    // With changeCurrentFolder false the save leaves the folder chosen by the open.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
    QDir::setCurrent(start);
}

TEST(Dialogs, FiltersBecomeQtFilters)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        {"Microsoft Data Link|*.udl", "Microsoft Data Link (*.udl)"},
        // A description that names its patterns already shows them once.
        {"Microsoft Data Link (*.udl)|*.udl", "Microsoft Data Link (*.udl)"},
        {"Template files (*.tkt)|*.TKT", "Template files (*.tkt)"},
        {"Text (*.txt;*.csv)|*.txt;*.csv", "Text (*.txt *.csv)"},
        {"Pictures (bitmaps)|*.bmp", "Pictures (bitmaps) (*.bmp)"},
        {"Text|*.txt;*.csv|All files|*.*", "Text (*.txt *.csv);;All files (*.*)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFileFilter(c.filter), c.qt) << c.filter;
}
