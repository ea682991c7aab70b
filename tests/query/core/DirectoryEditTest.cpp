// The folder edit: its button follows the enabled state and stays inside the right edge, the hint
// follows the text only when asked, and the folder chooser (or the form's own handler) sets the text.
#include <gtest/gtest.h>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include "platform/ui/testing/ScriptedDialogs.h"
#include "query/core/DirectoryEdit.h"

namespace tessik::test {
namespace {

using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

TEST(TDirectoryEdit, ButtonFollowsEnabledStateAndRightEdge)
{
    TDirectoryEdit edit;
    EXPECT_EQ(edit.button()->text(), "...");
    EXPECT_EQ(edit.height(), 21);
    edit.setEnabled(false);
    EXPECT_FALSE(edit.button()->isEnabled());
    edit.setEnabled(true);
    EXPECT_TRUE(edit.button()->isEnabled());

    edit.show();
    for (const int width : {60, 300}) {
        edit.resize(width, 25);
        const QRect button = edit.button()->geometry();
        EXPECT_LE(button.right(), width - 1);
        EXPECT_EQ(button.width(), 17);
        // The text ends before the button starts.
        EXPECT_GE(edit.textMargins().right(), button.width());
    }
}

TEST(TDirectoryEdit, HintFollowsTextOnlyWhenAsked)
{
    TDirectoryEdit edit;
    edit.setToolTip("fixed");
    edit.setText("/srv/pages");
    EXPECT_EQ(edit.toolTip(), "fixed");
    edit.SetHint = true;
    edit.setText("/srv/other");
    EXPECT_EQ(edit.toolTip(), "/srv/other");
}

TEST(TDirectoryEdit, ChooserSetsTextOrLeavesIt)
{
    QTemporaryDir temp;
    const QString existing = temp.path();
    const QString fresh = temp.filePath("new/pages");
    const QString refused = temp.filePath("refused");
    const QString question = QString("The folder \"%1\" does not exist. Create it?");
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        std::optional<ModalResult> createAnswer;  // asked only for a folder that is not there
        bool textSet;
    };
    const Case cases[]{{"cancelled", std::nullopt, std::nullopt, false},
                       {"existing", existing, std::nullopt, true},
                       {"new_created", fresh, ModalResult::Yes, true},
                       {"new_refused", refused, ModalResult::No, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDirectoryEdit edit;
        edit.setText("before");
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        {
            ScriptedDialogs dialogs;
            dialogs.expectFolder(c.chosen);
            if (c.createAnswer)
                dialogs.expectMessage(MessageKind::Confirmation, question.arg(*c.chosen), *c.createAnswer);
            edit.button()->click();
        }
        EXPECT_EQ(edit.text(), c.textSet ? *c.chosen : QString("before"));
        EXPECT_EQ(changed.count(), c.textSet ? 1 : 0);
        if (c.chosen)
            EXPECT_EQ(QDir(*c.chosen).exists(), c.textSet);
    }
}

TEST(TDirectoryEdit, FormHandlerReplacesTheChooser)
{
    TDirectoryEdit edit;
    TDirectoryEdit* sender = nullptr;
    edit.OnButtonClick = [&](TDirectoryEdit* control) { sender = control; };
    ScriptedDialogs dialogs;  // any dialog would fail the test
    edit.button()->click();
    EXPECT_EQ(sender, &edit);
}

} // namespace
} // namespace tessik::test
