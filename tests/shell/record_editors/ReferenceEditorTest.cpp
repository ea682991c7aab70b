// The reference editor on both database kinds: new references and their numbers, the authors' ranks,
// the usage flags, the filters, the delete refused, cancelled, confirmed and failing part-way, and the
// source panels with their orphan questions and Link buttons.
#include <QApplication>
#include <gtest/gtest.h>
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "shell/core/EditorWindows.h"
#include "shell/core/HintsExport.h"
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/seljourn.h"
#include "shell/core/pickers/selnews.h"
#include "shell/core/pickers/selref.h"
#include "shell/core/pickers/selsvol.h"
#include "shell/record_editors/RecordEditors.h"
#include "shell/record_editors/ReferenceEditor.h"
#include "tests/shell/record_editors/RecordEditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::Table;

// The tests call the form's handlers and read its controls directly. Moving the data set does not
// stand in for a navigator click, so a test calls refmain().Next() and then dnRefmainClick().
class ReferenceEditorTest : public EditorWindowTest<TfmReferences> {
protected:
    // References 1..n with titles "T1".., type P, their authors given by rank lists.
    void references(int n)
    {
        // The single arg fills every %1 in the text, so reference 2 gets the title T2 and the
        // author Author2. With an author of rank 1 present, showing the editor has no author to
        // add.
        for (int i = 1; i <= n; ++i)
            exec({QString("INSERT INTO refmain (REFNO, TITLE, SRCTP) VALUES (%1, 'T%1', 'P')").arg(i),
                  QString("INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (%1, 1, 'Author%1')").arg(i)});
    }
    Table& refmain() { return *dm->refmain; }
    // Reads the cursor of the data module's table, which the form shares, so it tells which
    // reference the form is on.
    int current() { return refmain().FieldByName("REFNO")->AsInteger(); }
};

TEST_P(ReferenceEditorTest, NewReferencesTakeTheStartingNumberThenTheLargestPlusOne)
{
    TfmReferences& f = show();
    EXPECT_FALSE(f.buDelete->isEnabled());
    EXPECT_FALSE(f.paMaster->isEnabled());
    {
        // Each invalid answer brings an error and the same prompt again: 0, -3 and x1 are refused
        // in turn. The script must list prompts and errors in exactly this order.
        ScriptedDialogs dialogs;
        for (const char* bad : {"0", "-3", "x1"})
            dialogs.expectInput("Enter starting value for REFNO: ", QString(bad))
                .expectMessage(MessageKind::Error, "You entered an invalid value, try again!");
        dialogs.expectInput("Enter starting value for REFNO: ", std::nullopt);  // Cancel: the default 1
        f.buInsertClick();
    }
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(refmain().FieldByName("SRCTP")->AsString(), "P");
    // The insertion also writes an author of rank 1 with a placeholder name, so a new reference
    // starts with a ranked author.
    EXPECT_EQ(scalar("SELECT LASTNAME FROM authors WHERE REFNO = 1 AND RANK = 1").toString(), "Anonymous");
    // The refx row with the usage flags is not part of the insertion. Until it is added, the add
    // button shows in place of the flag check boxes.
    EXPECT_EQ(count("refx"), 0);
    EXPECT_TRUE(f.buAddRefx->isVisibleTo(&f));
    EXPECT_FALSE(f.dbckMINE->isVisibleTo(&f));
    EXPECT_TRUE(f.buDelete->isEnabled());
    EXPECT_TRUE(f.JustInserted());
    EXPECT_EQ(f.frontPanel(), f.sourcePanel("P"));

    // The number 7 is used and freed again, then 5 becomes the largest stored number. The next
    // reference therefore gets 5 + 1 = 6: the number comes from the stored rows, not from a
    // counter that remembers 7. No starting value is asked for, because references exist.
    exec({"INSERT INTO refmain (REFNO) VALUES (7)", "DELETE FROM refmain WHERE REFNO = 7"});
    exec({"INSERT INTO refmain (REFNO) VALUES (5)"});
    f.buInsertClick();
    EXPECT_EQ(current(), 6);  // lower free numbers are not reused

    f.buAddRefxClick();
    // The flags are stored as an explicit no rather than null, so the check boxes show a definite
    // unchecked state.
    EXPECT_EQ(count("refx", "REFNO = 6 AND DEPGROUP IS NOT NULL AND ASSAYS IS NOT NULL"), 1);
    EXPECT_TRUE(f.dbckASSAYS->isVisibleTo(&f));
    EXPECT_FALSE(f.dbckASSAYS->isChecked());
}

// A failure while writing the new reference's author leaves neither the reference nor the author.
TEST_P(ReferenceEditorTest, NewReferenceIsWrittenWholeOrNotAtAll)
{
    // One reference must exist beforehand, so that the insertion takes number 2 without asking for
    // a starting value and goes on to the author's post, where it fails.
    references(1);
    show();
    auto rules = dm->authors->BeforePost;
    dm->authors->BeforePost = [](vandra::data::Dataset&) { throw vandra::data::DatabaseError("injected"); };
    EXPECT_THROW(editor->buInsertClick(), vandra::data::DatabaseError);
    // The table belongs to the data module, not the editor, so its handler is put back before the
    // counts and before the window is closed.
    dm->authors->BeforePost = rules;
    EXPECT_EQ(count("refmain"), 1);
    EXPECT_EQ(count("authors"), 1);
    EXPECT_FALSE(dm->Database1.inTransaction());
}

// Showing the window writes nothing beyond the author of rank 1: the focus starts on Close, not in a
// source panel, whose entry would write the type and a source row.
TEST_P(ReferenceEditorTest, ShowingWritesOnlyTheMissingAuthor)
{
    // Type R without a repsrc row makes an unwanted panel entry visible: it would add that row.
    exec({"INSERT INTO refmain (REFNO, SRCTP) VALUES (1, 'R')"});
    TfmReferences& f = show();
    f.activateWindow();
    // Focus changes arrive as events. They are processed here so that an entry handler set off by
    // showing the window would have run before the counts are taken.
    QApplication::processEvents();
    EXPECT_EQ(count("repsrc"), 0);
    EXPECT_EQ(scalar("SELECT SRCTP FROM refmain").toString(), "R");
    EXPECT_EQ(count("authors", "REFNO = 1 AND RANK = 1"), 1);
    // The second alternative covers a platform that does not activate the window, where no widget
    // has the focus at all.
    EXPECT_TRUE(f.buClose->hasFocus() || QApplication::focusWidget() == nullptr);
}

TEST_P(ReferenceEditorTest, MovingToAReferenceGivesItATypeAndAnAuthorAlsoInBrowseMode)
{
    // Switched off before show(), because the show handler looks at the editing mode when it
    // decides what to write and which buttons to enable.
    EditingAllowed = false;
    exec({"INSERT INTO refmain (REFNO) VALUES (1)", "INSERT INTO refmain (REFNO) VALUES (2)"});
    TfmReferences& f = show();
    EXPECT_EQ(count("authors"), 0);  // the show handler writes the author in edit mode only
    EXPECT_FALSE(f.buInsert->isEnabled());
    EXPECT_FALSE(f.buDelete->isEnabled());
    EXPECT_FALSE(f.sbUp->isEnabled());
    EXPECT_TRUE(f.buAddRefx->isVisibleTo(&f));
    refmain().Next();
    // The navigator's handler completes the reference that has just become current: the type P and
    // the author are written although editing is off.
    f.dnRefmainClick();
    EXPECT_EQ(scalar("SELECT SRCTP FROM refmain WHERE REFNO = 2").toString(), "P");
    EXPECT_EQ(scalar("SELECT LASTNAME FROM authors WHERE REFNO = 2 AND RANK = 1").toString(), "Anonymous");
    // Index 2 is the journal's place in the preview list. Other tests here rely on 3 for the map
    // and 4 for the newspaper.
    EXPECT_EQ(f.cbPreview->itemIndex(), 2);
}

TEST_P(ReferenceEditorTest, AuthorsAreRankedRenumberedAndMoved)
{
    exec({"INSERT INTO refmain (REFNO, SRCTP) VALUES (1, 'P')"});
    for (int rank : {1, 4, 9})
        exec({QString("INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (1, %1, 'A%1')").arg(rank)});
    TfmReferences& f = show();
    Table& authors = *dm->authors;
    // The ranks 1, 4 and 9 become 1, 2 and 3, so the author named A9 ends at rank 3. The second
    // click finds them consecutive and only shows the message.
    f.buRenumberClick();
    EXPECT_EQ(scalar("SELECT LASTNAME FROM authors WHERE RANK = 3").toString(), "A9");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Plain, "No need to renumber!");
        f.buRenumberClick();
    }
    f.dgAUTHORSEnter();
    authors.Append();
    // Append alone leaves the row without a rank; entering a column gives it one, the largest rank
    // 3 plus one.
    f.dgAUTHORSColEnter();
    EXPECT_EQ(authors.FieldByName("RANK")->AsInteger(), 4);
    authors.FieldByName("LASTNAME")->SetAsString("New");
    authors.Post();
    // The cursor is placed on the new row explicitly, because the move acts on the current row.
    // Its exchange with rank 3 gives New rank 3 and A9 rank 4.
    authors.Locate("REFNO;RANK", QVariantList{1, 4});
    f.sbUpClick();
    EXPECT_EQ(scalar("SELECT RANK FROM authors WHERE LASTNAME = 'New'").toInt(), 3);
    authors.First();
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Plain, "The first record cannot be moved up!");
        f.sbUpClick();
    }
    // The inserted row already carries rank 5 but is not posted. NextAuthorRank still answers 5,
    // so it counts stored rows only and the pending row does not push the number to 6.
    f.dnAuthors->click(vandra::ui::NavigateButton::Insert);
    EXPECT_EQ(f.NextAuthorRank(), 5);
    EXPECT_EQ(authors.FieldByName("RANK")->AsInteger(), 5);
}

TEST_P(ReferenceEditorTest, FiltersGoToANumberOrAPickedReference)
{
    references(3);
    // Never used by name below: the filter shows this form, and the script answers for it under
    // the name fmSelectRef.
    TfmSelectRef picker;
    TfmReferences& f = show();
    // The cases run on one window, so each starts where the last one ended. After 2 is found, the
    // others must stay there: 99 is a valid number without a reference and brings no message,
    // while abc and 0 are refused as invalid.
    struct { std::optional<QString> answer; const char* message; int after; } cases[] = {
        {"2", "", 2}, {"99", "", 2}, {"abc", "The value you entered was invalid!", 2},
        {"0", "The value you entered was invalid!", 2}, {std::nullopt, "", 2}};
    for (const auto& c : cases) {
        f.cbFilter->setItemIndex(1);
        ScriptedDialogs dialogs;
        dialogs.expectInput("Enter value for REFNO", c.answer);
        if (*c.message)
            dialogs.expectMessage(MessageKind::Plain, c.message);
        f.cbFilterClick();
        EXPECT_EQ(current(), c.after);
        // A refused value sets the filter back to its first entry. An unknown number or a
        // cancelled prompt leaves it on entry 1.
        EXPECT_EQ(f.cbFilter->itemIndex(), *c.message ? 0 : 1);
    }
    f.cbFilter->setItemIndex(2);
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectRef", [](vandra::ui::Form&) {
            // The picker hands over its result through a global, so the scripted answer sets that
            // before it returns Ok.
            SelectedRefNo = 3;
            return ModalResult::Ok;
        });
        f.cbFilterClick();
    }
    EXPECT_EQ(current(), 3);
    f.cbFilter->setItemIndex(0);
    f.cbFilterClick();
    EXPECT_EQ(current(), 1);
}

TEST_P(ReferenceEditorTest, DeleteIsRefusedWhileCitedAndListsTheCounts)
{
    references(3);
    // Deposit 1 cites reference 1 through REFNO, while references 2 and 3 name it as their
    // symposium volume through SYMPREFNO. The symsrc count must therefore go by the second column:
    // by REFNO it would be 0 instead of 2.
    exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO dpref (DEPNO, REFNO) VALUES (1, 1)",
          "INSERT INTO symsrc (REFNO, SYMPREFNO) VALUES (2, 1)", "INSERT INTO symsrc (REFNO, SYMPREFNO) VALUES (3, 1)"});
    TfmReferences& f = show();
    ScriptedDialogs dialogs;
    // The message lists tables with a count of 0 too. No confirmation is scripted, because the
    // refusal comes before the question whether to delete.
    dialogs.expectMessage(MessageKind::Error,
                          "You cannot remove this reference from the database\nbecause these tables point to it at "
                          "least once:\n\n\tdgdeptyp : 0 times\n\tdgradage : 0 times\n\tdgref : 0 times\n\tdgsample : "
                          "0 times\n\tdpdeptyp : 0 times\n\tdpradage : 0 times\n\tdpref : 1 times\n\tdpsample : 0 "
                          "times\n\tmine : 0 times\n\tprodmain : 0 times\n\tresmain : 0 times\n\tsymsrc : 2 times");
    f.buDeleteClick();
    EXPECT_EQ(count("refmain"), 3);
}

TEST_P(ReferenceEditorTest, DeleteTakesTheReferenceWithItsRowsAndTheCitationsLeftBehind)
{
    references(2);
    // These citation rows in dprefx and minerefx do not block the deletion, since the refusal
    // looks at other tables. Mine 3 is inserted without a REFNO for that reason: a mine that
    // pointed to reference 1 would count.
    exec({"INSERT INTO refx (REFNO) VALUES (1)", "INSERT INTO papsrc (REFNO, JOURNAL) VALUES (1, 'J')",
          "INSERT INTO mapsrc (REFNO) VALUES (1)", "INSERT INTO dpgeol (DEPNO) VALUES (4)",
          "INSERT INTO dprefx (DEPNO, REFNO, RANK) VALUES (4, 1, 1)", "INSERT INTO mine (MINENO) VALUES (3)",
          "INSERT INTO minerefx (MINENO, REFNO, RANK) VALUES (3, 1, 1)",
          "INSERT INTO minerefx (MINENO, REFNO, RANK) VALUES (3, 2, 1)"});
    const QString question = "You are about to permanently remove this reference and its\nassociated records from "
                             "the database.  Are you sure?";
    TfmReferences& f = show();
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question, ModalResult::Cancel);
        f.buDeleteClick();
    }
    EXPECT_EQ(count("refmain"), 2);

    // A failure part-way (the reference row itself) leaves everything.
    auto rules = refmain().BeforeDelete;
    // The failure hits the refmain row itself after the user has confirmed, so rows removed
    // earlier in the same operation must come back with the rollback.
    refmain().BeforeDelete = [](vandra::data::Dataset&) { throw vandra::data::DatabaseError("injected"); };
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question, ModalResult::Ok);
        EXPECT_THROW(f.buDeleteClick(), vandra::data::DatabaseError);
    }
    refmain().BeforeDelete = rules;
    EXPECT_FALSE(dm->Database1.inTransaction());
    for (const char* table : {"refx", "papsrc", "mapsrc", "dprefx"})
        EXPECT_EQ(count(table, "REFNO = 1"), 1) << table;
    // Rolling back the database is not enough. The editor must also stand on reference 1 again,
    // and its open papsrc table must show the restored row.
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(dm->table("papsrc").RecordCount(), 1);

    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question, ModalResult::Ok);
        f.buDeleteClick();
    }
    for (const char* table : {"refmain", "authors", "refx", "papsrc", "mapsrc", "dprefx", "minerefx"})
        EXPECT_EQ(count(table, "REFNO = 1"), 0) << table;
    // Mine 3 also cites reference 2, and that row must survive: the citations are removed by
    // reference, not by mine.
    EXPECT_EQ(count("minerefx", "REFNO = 2"), 1);
    EXPECT_EQ(current(), 2);

    {
        // Reference 2 is the last one, still cited by its minerefx row, and can be deleted all the
        // same. With no reference left, deleting, the authors and the add button for the flags are
        // all withdrawn.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question, ModalResult::Ok);
        f.buDeleteClick();
    }
    EXPECT_EQ(count("refmain"), 0);
    EXPECT_FALSE(f.buDelete->isEnabled());
    EXPECT_FALSE(f.paAUTHORS->isEnabled());
    EXPECT_FALSE(f.buAddRefx->isVisibleTo(&f));
}

TEST_P(ReferenceEditorTest, SourcePanelsShowTheTypeAndItsLinkButton)
{
    exec({"INSERT INTO refmain (REFNO, SRCTP) VALUES (1, 'NP')", "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (1, 1, 'A')",
          "INSERT INTO newsrc (REFNO, NEWSNAME) VALUES (1, 'Northern News')",
          "INSERT INTO refmain (REFNO, SRCTP) VALUES (2, 'M')", "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (2, 1, 'A')",
          "INSERT INTO refmain (REFNO, SRCTP) VALUES (3, 'X')", "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (3, 1, 'A')"});
    TfmReferences& f = show();
    EXPECT_EQ(f.frontPanel(), f.sourcePanel("NP"));
    EXPECT_EQ(f.cbPreview->itemIndex(), 4);
    // The caption follows the stored value: NEWSNAME is filled in, so the button offers to remove
    // the link.
    EXPECT_EQ(f.buLinkNewsname->text(), "Unlink");
    EXPECT_TRUE(f.buLinkNewsname->isEnabled());
    refmain().Next();
    f.dnRefmainClick();
    EXPECT_EQ(f.frontPanel(), f.sourcePanel("M"));
    // The map type has no button for linking, so callers must expect a null pointer here.
    EXPECT_EQ(f.linkButton(*sourceType("M")), nullptr);
    refmain().Next();
    f.dnRefmainClick();  // none of the eight: the map panel stays, nothing is asked
    EXPECT_EQ(f.frontPanel(), f.sourcePanel("M"));
    EXPECT_EQ(f.cbPreview->itemIndex(), -1);
    f.close();

    // The same form is shown again in browse mode. The caption still tells that a link exists, but
    // the button is disabled so that it cannot be changed.
    EditingAllowed = false;
    f.show();
    EXPECT_EQ(f.buLinkNewsname->text(), "Unlink");
    EXPECT_FALSE(f.buLinkNewsname->isEnabled());
}

TEST_P(ReferenceEditorTest, OrphanSourceRowsAreDeletedAdoptedOrKept)
{
    // The type is P, so the papsrc row belongs to the reference and the mapsrc row does not. That
    // second row is what makes the map panel ask.
    exec({"INSERT INTO refmain (REFNO, SRCTP) VALUES (1, 'P')", "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (1, 1, 'A')",
          "INSERT INTO papsrc (REFNO) VALUES (1)", "INSERT INTO mapsrc (REFNO) VALUES (1)"});
    const QString mapOrphan = "This reference source detail record (MAPSRC)\nis an orphan.  Do you wish to delete it?";
    const QString adopt = "Do you wish to make it the source detail record for this reference?";
    TfmReferences& f = show();
    {
        ScriptedDialogs dialogs;
        // Answering No to the deletion leads to the second question, whether to adopt the row. No
        // to both leaves the row and the type as they were, so the same questions come again
        // below.
        dialogs.expectMessage(MessageKind::Warning, mapOrphan, ModalResult::No)
            .expectMessage(MessageKind::Warning, adopt, ModalResult::No);
        f.cbPreview->setItemIndex(3);
        f.cbPreviewChange();
    }
    EXPECT_EQ(scalar("SELECT SRCTP FROM refmain").toString(), "P");  // a preview changes no type
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Warning, mapOrphan, ModalResult::No)
            .expectMessage(MessageKind::Warning, adopt, ModalResult::Yes);
        f.ShowSourcePanel("M");
    }
    EXPECT_EQ(scalar("SELECT SRCTP FROM refmain").toString(), "M");
    // Adopting the map row changes the type but leaves the journal row in place. It is now the
    // orphan that the later step asks about.
    EXPECT_EQ(count("papsrc"), 1);

    // Entering the report panel makes a report reference with an empty report row; the journal row is
    // then an orphan, deleted on Yes.
    f.sourcePanelEnter(*sourceType("R"));
    // Entering a panel writes, unlike previewing it: the type becomes R and the missing repsrc row
    // is created.
    EXPECT_EQ(scalar("SELECT SRCTP FROM refmain").toString(), "R");
    EXPECT_EQ(count("repsrc", "REFNO = 1"), 1);
    {
        ScriptedDialogs dialogs;
        // Yes deletes the row at once, so no question about adopting it follows.
        dialogs.expectMessage(MessageKind::Warning,
                              "This reference source detail record (PAPSRC)\nis an orphan.  Do you wish to delete it?",
                              ModalResult::Yes);
        f.ShowSourcePanel("P");
    }
    EXPECT_EQ(count("papsrc"), 0);

    // A new map row is not published; an empty stored type is the journal's, so its row is no orphan.
    exec({"INSERT INTO refmain (REFNO) VALUES (2)", "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (2, 1, 'A')",
          "INSERT INTO papsrc (REFNO) VALUES (2)", "DELETE FROM mapsrc"});
    // The rows were changed by SQL while the tables were open. Without the refreshes the form
    // would not know reference 2 and would still see the deleted map row, so no new one would be
    // made.
    refmain().Refresh();
    refmain().Locate("REFNO", 1);
    dm->table("mapsrc").Refresh();
    f.sourcePanelEnter(*sourceType("M"));
    // The new row must hold an explicit no, not null. The literal differs by database kind: 0 on
    // SQLite, 'F' on the other.
    EXPECT_EQ(count("mapsrc", "PUBTAG IS NOT NULL AND PUBTAG = " + QString(GetParam() == Kind::SQLite ? "0" : "'F'")), 1);
    refmain().Locate("REFNO", 2);
    // Reference 2 has no type but does have a papsrc row. No dialog is scripted, because an empty
    // type counts as P and the row is then the reference's own.
    f.ShowSourcePanel("");
    EXPECT_EQ(f.frontPanel(), f.sourcePanel("P"));
}

TEST_P(ReferenceEditorTest, JournalLinkStoresTheIssnOrNullAndUnlinkClearsBoth)
{
    exec({"INSERT INTO refmain (REFNO, SRCTP) VALUES (1, 'P')", "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (1, 1, 'A')",
          "INSERT INTO papsrc (REFNO) VALUES (1)"});
    TfmSelectJournal picker;
    TfmReferences& f = show();
    EXPECT_EQ(f.buLinkJournal->text(), "Link");
    // Builds a scripted answer that puts the given choice into the global the button reads. The
    // choice is captured by value, so the answer stays valid after pick has returned.
    const auto pick = [](JournalChoice choice) {
        return [choice](vandra::ui::Form&) {
            SelectedJournal = choice;
            return ModalResult::Ok;
        };
    };
    {
        ScriptedDialogs dialogs;
        // The dialog itself returns Ok. The empty choice is what makes this a cancelled pick, so
        // the button must look at the choice as well as the result.
        dialogs.expectModal("fmSelectJournal", pick({}));  // cancelled: nothing changes
        f.buLinkJournalClick();
    }
    EXPECT_EQ(f.buLinkJournal->text(), "Link");
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectJournal", pick({"Journal of Ores", ""}));
        f.buLinkJournalClick();
    }
    EXPECT_EQ(scalar("SELECT JOURNAL FROM papsrc").toString(), "Journal of Ores");
    // A journal without an ISSN is stored with null, not with an empty string.
    EXPECT_TRUE(scalar("SELECT ISSN FROM papsrc").isNull());
    EXPECT_EQ(f.buLinkJournal->text(), "Unlink");
    // The same button now unlinks. It opens no picker and asks nothing, and sets both columns to
    // null.
    f.buLinkJournalClick();
    EXPECT_EQ(count("papsrc", "JOURNAL IS NULL AND ISSN IS NULL"), 1);
    EXPECT_EQ(f.buLinkJournal->text(), "Link");

    // Without a source row (its panel never entered) nothing is asked or written.
    exec({"DELETE FROM papsrc"});
    // The row was deleted by SQL, so the open table is refreshed before the button looks for it.
    dm->table("papsrc").Refresh();
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Error, "This reference has no PAPSRC record to link.");
        f.buLinkJournalClick();
    }
    EXPECT_EQ(count("papsrc"), 0);
}

// The newspaper and symposium-volume buttons store the picked value, or nothing when cancelled, and
// clear it on Unlink.
TEST_P(ReferenceEditorTest, NewspaperAndVolumeLinksStoreThePickedValue)
{
    exec({"INSERT INTO refmain (REFNO, SRCTP) VALUES (1, 'NP')", "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (1, 1, 'A')",
          "INSERT INTO newsrc (REFNO) VALUES (1)", "INSERT INTO symsrc (REFNO) VALUES (1)"});
    TfmSelectNewsname newsPicker;
    TfmSelectSvol volumePicker;
    TfmReferences& f = show();
    const struct {
        const char* code;
        const char* picker;
        // Puts the picker's result into its global. An empty name and the number 0 mean that
        // nothing was chosen.
        std::function<void(bool chosen)> answer;
        const char* column;
        const char* stored;
    } links[] = {
        {"NP", "fmSelectNewsname", [](bool chosen) { SelectedNewsname = chosen ? "Mining Weekly" : ""; }, "NEWSNAME",
         "Mining Weekly"},
        {"SA", "fmSelectSvol", [](bool chosen) { SelectedSvolRefNo = chosen ? 5 : 0; }, "SYMPREFNO", "5"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.code);
        const SourceType& type = *sourceType(link.code);
        const auto click = [&] {
            type.code == "NP" ? f.buLinkNewsnameClick() : f.buLinkSymposiumREFNOClick();
        };
        const QString stored = QString("SELECT %1 FROM %2").arg(link.column, type.table);
        // The order is needed: the cancelled pick comes first and must leave the column null, and
        // the real pick then leaves the link that the Unlink step below removes. In the other
        // order the second click would unlink instead of opening the picker.
        for (bool chosen : {false, true}) {
            ScriptedDialogs dialogs;
            dialogs.expectModal(link.picker, [&link, chosen](vandra::ui::Form&) {
                link.answer(chosen);
                return ModalResult::Ok;
            });
            click();
            const QVariant value = scalar(stored);
            // Null is turned into an empty string, so one comparison covers both rounds. The
            // volume number is compared as text, hence "5" in the table.
            EXPECT_EQ(value.isNull() ? QString() : value.toString(), chosen ? link.stored : "");
        }
        // The reference stays of type NP throughout, so for SA this also shows that the button
        // works on the symsrc row whatever the stored type is.
        EXPECT_EQ(f.linkButton(type)->text(), "Unlink");
        click();
        EXPECT_TRUE(scalar(stored).isNull());
        EXPECT_EQ(f.linkButton(type)->text(), "Link");
    }
}

// In edit mode the digital-data combos list their lookup tables; in browse mode they stay empty.
TEST_P(ReferenceEditorTest, DigitalDataCombosAreFilledInEditModeOnly)
{
    references(1);
    exec({"INSERT INTO medium (MEDIUM) VALUES ('DVD')", "INSERT INTO medium (MEDIUM) VALUES ('Download')",
          "INSERT INTO activity (ACTIVITY) VALUES ('Survey')"});
    TfmReferences& f = show();
    // The order ignores case: Download comes before DVD because o precedes v. Sorting by character
    // code would put the capital V first.
    EXPECT_EQ(f.cbMEDIUM->items(), QStringList({"Download", "DVD"}));
    EXPECT_EQ(f.cbACTIVITY->items(), QStringList({"Survey"}));
    f.close();
    // The form object is reused, so the items from the first showing are cleared. Otherwise they
    // would hide whether the second showing filled the list.
    f.cbMEDIUM->clearItems();
    EditingAllowed = false;
    f.show();
    EXPECT_TRUE(f.cbMEDIUM->items().isEmpty());
}

// The window is built without a database, so the hints export lists its real controls.
TEST_P(ReferenceEditorTest, InstalledEditorIsBuiltWithoutADatabase)
{
    // Disconnected before the window is created, so that construction cannot draw on an open
    // database.
    dm->Disconnect();
    // Installing registers the editors, after which createEditor can build the reference editor
    // from its command. The type is asserted because the lines below dereference the window.
    installRecordEditors();
    const std::unique_ptr<vandra::ui::Form> window = createEditor(EditorCommand::References);
    ASSERT_NE(qobject_cast<TfmReferences*>(window.get()), nullptr);
    const QStringList lines = formHintLines(*window, "rf");
    EXPECT_TRUE(lines.contains("rf\tbuLinkJournal\tLink/Unlink journal|Link/Unlink a journal and this reference"));
    // The tab after each name ends the match there, so a longer control name with the same
    // beginning is not counted and exactly one line must remain.
    for (const char* control : {"rf\tdnPAPSRC\t", "rf\tcbMEDIUM\t", "rf\tpaSYMSRC\t", "rf\tdgAUTHORS\t"})
        EXPECT_EQ(lines.filter(control).size(), 1) << control;
    // Building the window and listing its hints must not have reconnected the data module either.
    EXPECT_FALSE(dm->Connected());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReferenceEditorTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
