// The reference picker: By Title and By Author, and what each offers.
#include <gtest/gtest.h>
#include "PickerFixture.h"
#include "shell/core/pickers/selref.h"

using namespace kolvik;
using namespace kolvik::test;

namespace {

// Checks which references the picker offers in its two modes and how a row is reached in each. By
// Title lists titled references that have a first author and allows a text search; By Author lists
// them by the first author's last name, with the rolodex alone. The tests click in the scripted
// dialog, follow the cursor of the data module's FindRef query, and read SelectedRefNo once the
// dialog has closed.
class SelectRefTest : public PickerKindTest {
protected:
    void SetUp() override
    {
        PickerKindTest::SetUp();
        if (IsSkipped())
            return;
        // References 1 and 2 have a title and an author of rank 1. Reference 3 lacks the title,
        // and 4 has an author of rank 2 only. The second author of 2 shows whether a reference
        // could be listed twice.
        exec({"insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (1,1990,'Zinc in shale','JA')",
              "insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (2,1991,'Gold veins of the Red Lake Mine','JA')",
              "insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (3,1992,NULL,'JA')",
              "insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (4,1993,'Anonymous report','GR')",
              "insert into authors (REFNO,RANK,LASTNAME,FIRSTNAME) values (1,1,'Abbott','Ann')",
              "insert into authors (REFNO,RANK,LASTNAME,FIRSTNAME) values (2,1,'Martin','Bo')",
              "insert into authors (REFNO,RANK,LASTNAME,FIRSTNAME) values (2,2,'Young','Cy')",
              "insert into authors (REFNO,RANK,LASTNAME,FIRSTNAME) values (3,1,'Young','Di')",
              "insert into authors (REFNO,RANK,LASTNAME,FIRSTNAME) values (4,2,'Zed','Ed')"});
    }
    static int currentRef() { return dmGlobal->FindRef->FieldByName("REFNO")->AsInteger(); }
};

} // namespace

TEST_P(SelectRefTest, ByTitleOffersTitledReferencesWithAFirstAuthorAndFinds)
{
    TfmSelectRef dialog;
    ScriptedDialogs script;
    script.expectModal("fmSelectRef", acting<TfmSelectRef>([](TfmSelectRef& f) {
        EXPECT_TRUE(f.sbByTitle->isChecked());
        EXPECT_EQ(RefSearchField, "TITLE");
        EXPECT_EQ(dmGlobal->FindRef->RecordCount(), 2);  // no title (3) and no first author (4) left out
        // By title, Gold (2) comes before Zinc (1).
        EXPECT_EQ(currentRef(), 2);
        f.Rolodex->press('Z' - 'A');
        EXPECT_EQ(currentRef(), 1);
        // The words stand in mid-title and in another case, and the row lies above the current
        // one, so the search ignores case and starts from the top.
        f.edStringSearch->setText("red lake");
        f.buStringSearch->click();
        EXPECT_EQ(currentRef(), 2);
        f.buSelect->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(dialog), ModalResult::Ok);
    EXPECT_EQ(SelectedRefNo, 2);
    EXPECT_FALSE(dmGlobal->FindRef->Active());
    // The button is let go on closing, which leaves the dialog ready to press it again at the next
    // showing.
    EXPECT_FALSE(dialog.sbByTitle->isChecked());
}

TEST_P(SelectRefTest, ByAuthorHidesFindAndTheNextShowingIsByTitleAgain)
{
    TfmSelectRef dialog;
    ScriptedDialogs script;
    script.expectModal("fmSelectRef", acting<TfmSelectRef>([](TfmSelectRef& f) {
        f.sbByAuthor->click();
        EXPECT_FALSE(f.sbByTitle->isChecked());
        EXPECT_EQ(RefSearchField, "LASTNAME");
        EXPECT_FALSE(f.edStringSearch->isVisible());
        EXPECT_FALSE(f.buStringSearch->isVisible());
        // One row for each first author: Abbott (1), Martin (2) and Young (3). Listing all five
        // author rows would show 2 twice and bring in 4.
        EXPECT_EQ(dmGlobal->FindRef->RecordCount(), 3);  // the untitled reference is offered here
        // Young is also the second author of 2, but only the first author counts, so Y leads to 3.
        f.Rolodex->press('Y' - 'A');
        EXPECT_EQ(currentRef(), 3);
        f.sbByAuthor->click();  // released
        EXPECT_FALSE(dmGlobal->FindRef->Active());
        EXPECT_FALSE(f.Rolodex->isEnabled());
        // With the list closed, neither the rolodex nor Select has a row to work on; the dialog
        // still closes and SelectedRefNo is 0.
        f.Rolodex->press(0);
        f.buSelect->click();
        return ModalResult::None;
    }));
    script.showModal(dialog);
    EXPECT_EQ(SelectedRefNo, 0);

    // The same dialog object is shown again, so the By Author state and the hidden search controls
    // would carry over if showing it did not reset them.
    script.expectModal("fmSelectRef", acting<TfmSelectRef>([](TfmSelectRef& f) {
        EXPECT_TRUE(f.sbByTitle->isChecked());
        EXPECT_TRUE(f.edStringSearch->isVisible());
        EXPECT_TRUE(f.Rolodex->isEnabled());
        return ModalResult::Cancel;
    }));
    script.showModal(dialog);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SelectRefTest, bothKinds(), kindParamName);
