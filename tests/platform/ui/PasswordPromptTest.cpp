// The password prompt of the Dialogs service: masked input, Cancel, and its scripted double.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include "QtPrinters.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using namespace vandra::ui;
using vandra::ui::testing::ScriptedDialogs;

namespace {

// Answers the password prompt that is about to open: types into its edit, after checking that the
// edit masks what is typed, and accepts or cancels.
void answerPrompt(std::optional<QString> password)
{
    QTimer::singleShot(0, [password] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "Password for vandra@db.example:");
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        if (!password) {
            dialog->reject();
            return;
        }
        QTest::keyClicks(edit, *password);
        EXPECT_NE(edit->displayText(), *password);
        dialog->accept();
    });
}

} // namespace

TEST(PasswordPrompt, GivesTheTypedPasswordOrNoneOnCancel)
{
    QtDialogs qtDialogs;
    answerPrompt(QString("s3cr;et"));
    EXPECT_EQ(qtDialogs.passwordQuery("Database Login", "Password for vandra@db.example:"), QString("s3cr;et"));
    answerPrompt(std::nullopt);
    EXPECT_EQ(qtDialogs.passwordQuery("Database Login", "Password for vandra@db.example:"), std::nullopt);
}

TEST(PasswordPrompt, ScriptAnswersItAndShowsThePromptOnly)
{
    ScriptedDialogs script;
    script.expectPassword("Password for vandra@db.example:", QString("s3cret"))
        .expectPassword("Password for vandra@db.example:", std::nullopt);
    EXPECT_EQ(dialogs().passwordQuery("Database Login", "Password for vandra@db.example:"), QString("s3cret"));
    EXPECT_EQ(dialogs().passwordQuery("Database Login", "Password for vandra@db.example:"), std::nullopt);
    EXPECT_EQ(script.shown(), QStringList(2, "password prompt Password for vandra@db.example:"));
}

TEST(PasswordPrompt, ScriptFailsTheTestOnAnUnexpectedPrompt)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            EXPECT_EQ(dialogs().passwordQuery("Database Login", "Password:"), std::nullopt);
        },
        "unexpected dialog: password prompt Password:");
    // An input box that the script expects does not answer a password prompt.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectInput("Password:", QString("typed"));
            EXPECT_EQ(dialogs().passwordQuery("Database Login", "Password:"), std::nullopt);
            EXPECT_EQ(dialogs().inputQuery("Database Login", "Password:", {}), QString("typed"));
        },
        "expected: input box Password:");
}
