// The main window's table of pick dialogs makes the real dialogs once they are installed.
#include <gtest/gtest.h>
#include "PickerFixture.h"
#include "shell/core/EditorWindows.h"
#include "shell/core/pickers/PickDialogFactories.h"
#include "shell/core/pickers/dpqueries.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/core/pickers/seljourn.h"
#include "shell/core/pickers/selnews.h"
#include "shell/core/pickers/selnts.h"
#include "shell/core/pickers/selref.h"
#include "shell/core/pickers/selsvol.h"

using namespace kolvik;
using namespace kolvik::test;

// Installs the pick dialogs, then makes seven of them through createPickDialog and checks each
// form's object name and its global instance pointer. The table pairs a PickDialog value with a
// predicate on the form made for it. Each form is destroyed before the next is created, and the
// last check reads a global pointer after its form is gone.
TEST_F(PickerTest, InstalledFactoriesMakeTheDialogsUnderTheirInstanceNames)
{
    installPickDialogs();
    // A predicate casts the form to the expected class and compares the result with that class's
    // global pointer, so it has to run while the form is alive.
    const std::pair<PickDialog, std::function<bool(vandra::ui::Form*)>> dialogs[] = {
        {PickDialog::SelectBySQL, [](auto* f) { return qobject_cast<TfmSelectBySQL*>(f) == fmSelectBySQL; }},
        {PickDialog::SelectRef, [](auto* f) { return qobject_cast<TfmSelectRef*>(f) == fmSelectRef; }},
        {PickDialog::SelNTS, [](auto* f) { return qobject_cast<TfmSelNTS*>(f) == fmSelNTS; }},
        {PickDialog::DPQueries, [](auto* f) { return qobject_cast<TfmDPQueries*>(f) == fmDPQueries; }},
        {PickDialog::SelectJournal, [](auto* f) { return qobject_cast<TfmSelectJournal*>(f) == fmSelectJournal; }},
        {PickDialog::SelectNewsname, [](auto* f) { return qobject_cast<TfmSelectNewsname*>(f) == fmSelectNewsname; }},
        {PickDialog::SelectSvol, [](auto* f) { return qobject_cast<TfmSelectSvol*>(f) == fmSelectSvol; }},
    };
    for (const auto& [dialog, isInstance] : dialogs) {
        std::unique_ptr<vandra::ui::Form> form = createPickDialog(dialog);
        EXPECT_EQ(form->objectName(), pickDialogInstance(dialog));
        EXPECT_TRUE(isInstance(form.get())) << pickDialogInstance(dialog).toStdString();
        // Destroys the form here, at a fixed point, which the null check after the loop relies on.
        form.reset();
    }
    EXPECT_EQ(fmSelNTS, nullptr);  // released with its window
}
