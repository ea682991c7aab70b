// The initials prompt that every program shows before its windows.
#include <gtest/gtest.h>
#include "QtPrinters.h"
#include "platform/ui/Initials.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {

using vandra::ui::askInitials;
using vandra::ui::MessageKind;
using vandra::ui::testing::ScriptedDialogs;

const QString Prompt = "Please enter your initials (up to 3 letters):";

// The script is queued before askInitials runs: the prompt, the reminder for the empty answer,
// then the prompt again. No answer is altered, so " a b " keeps its blanks and "abcdef" its six
// letters.
TEST(AskInitials, RepeatsAfterAnEmptyAnswerAndKeepsTheAnswerAsTyped)
{
    for (const QString typed : {"zzz", " a b ", "abcdef"}) {
        ScriptedDialogs dialogs;
        dialogs.expectInput(Prompt, QString())
            .expectMessage(MessageKind::Plain, "You forgot to enter your initials.")
            .expectInput(Prompt, typed);
        EXPECT_EQ(askInitials(), typed);
    }
}

// Cancel arrives as std::nullopt, unlike the empty string, which brings the prompt back.
TEST(AskInitials, CancelGivesZZZWithoutAskingAgain)
{
    ScriptedDialogs dialogs;
    dialogs.expectInput(Prompt, std::nullopt);
    EXPECT_EQ(askInitials(), "ZZZ");
}

} // namespace
