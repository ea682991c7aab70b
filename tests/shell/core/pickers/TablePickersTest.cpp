// The journal, news-name and symposium-volume pickers: rolodex, Find, Insert New and the results.
#include <gtest/gtest.h>
#include "PickerFixture.h"
#include "shell/core/pickers/PickerStrings.h"
#include "shell/core/pickers/seljourn.h"
#include "shell/core/pickers/selnews.h"
#include "shell/core/pickers/selsvol.h"

using namespace kolvik;
using namespace kolvik::test;

namespace {

// Drives the three pickers that share the rolodex, Find and Insert New controls, each offering the
// ones its list needs. The journal tests cover searching, then a new row through its possible
// ends: posted by Select, refused by the key, kept or dropped on leaving. Rows are typed straight
// into the data module's table while the dialog shows, and the tests then compare the Selected...
// globals with what the database holds. The news-name and symposium-volume tests check what
// differs there.
class TablePickersTest : public PickerKindTest {
protected:
    void SetUp() override
    {
        PickerKindTest::SetUp();
        if (IsSkipped())
            return;
        // Two journals contain "Lake", so Find Next has a second match to reach, and the first of
        // them has a NULL ISSN to show how that is returned.
        exec({"insert into journal (JOURNAL,ISSN) values ('Acta Geologica','1000-0001')",
              "insert into journal (JOURNAL,ISSN) values ('Bulletin of Ore Lake Studies',NULL)",
              "insert into journal (JOURNAL,ISSN) values ('Economic Geology','0361-0128')",
              "insert into journal (JOURNAL,ISSN) values ('Lake Science','2000-0002')",
              "insert into newsname (NEWSNAME) values ('Mining Times')",
              "insert into newsname (NEWSNAME) values ('Northern Miner')"});
    }
    // The table behind the dialog's grid: a move or an edit made through it is one made in the
    // dialog.
    static vandra::data::Table& journals() { return dmGlobal->table("journal"); }
    static QString currentJournal() { return journals().FieldByName("JOURNAL")->AsString(); }
    // The name goes into an SQL literal as it is, so a caller has to double any quote in it, as in
    // O''Neil.
    int journalCount(const QString& name)
    {
        return scalar("select count(*) from journal where JOURNAL = '" + name + "'").toInt();
    }
};

} // namespace

TEST_P(TablePickersTest, JournalRolodexFindAndSelect)
{
    TfmSelectJournal dialog;
    SelectedJournal = {"old", "old"};
    ScriptedDialogs script;
    script.expectModal("fmSelectJournal", acting<TfmSelectJournal>([&script](TfmSelectJournal& f) {
        EXPECT_TRUE(SelectedJournal.JOURNAL.isEmpty());
        // The grid accepts typing only after Insert New, so browsing cannot alter a journal.
        EXPECT_TRUE(f.DBGrid1->readOnly());
        f.Rolodex->press('E' - 'A');
        EXPECT_EQ(currentJournal(), "Economic Geology");
        f.Rolodex->press('Q' - 'A');  // no journal of the letter: the row stays
        EXPECT_EQ(currentJournal(), "Economic Geology");
        f.edStringSearch->setText("lake");
        f.buStringSearch->click();
        EXPECT_EQ(currentJournal(), "Bulletin of Ore Lake Studies");
        // Goes on below Bulletin of Ore Lake Studies; Economic Geology does not contain the text
        // and is passed over.
        f.buStringSearchNext->click();
        EXPECT_EQ(currentJournal(), "Lake Science");
        // The message comes up during the click, so the script has to expect it beforehand.
        script.expectMessage(MessageKind::Plain, text(PickStr::StringNotFound));
        f.buStringSearchNext->click();
        EXPECT_EQ(currentJournal(), "Lake Science");
        script.expectMessage(MessageKind::Plain, text(PickStr::StringNotFound));
        // As a wildcard % would match every journal; as plain text it is found in none.
        f.edStringSearch->setText("%");
        f.buStringSearch->click();
        f.Rolodex->press('B' - 'A');
        f.buSelect->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(dialog), ModalResult::Ok);
    EXPECT_EQ(SelectedJournal.JOURNAL, "Bulletin of Ore Lake Studies");
    // The NULL ISSN comes back as empty text, replacing the "old" set at the start.
    EXPECT_EQ(SelectedJournal.ISSN, "");
    EXPECT_FALSE(journals().Active());
}

TEST_P(TablePickersTest, InsertNewJournalIsPostedBySelect)
{
    TfmSelectJournal dialog;
    ScriptedDialogs script;
    script.expectModal("fmSelectJournal", acting<TfmSelectJournal>([](TfmSelectJournal& f) {
        f.buInsertNew->click();
        EXPECT_FALSE(f.DBGrid1->readOnly());
        // Setting the fields stands in for typing in the grid; the row is not in the database
        // until it is posted.
        journals().FieldByName("JOURNAL")->SetAsString("O'Neil Review");
        journals().FieldByName("ISSN")->SetAsString("3000-0003");
        // Select posts the new row before it reads the choice, so the journal is both stored and
        // returned.
        f.buSelect->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(dialog), ModalResult::Ok);
    EXPECT_EQ(SelectedJournal.JOURNAL, "O'Neil Review");
    EXPECT_EQ(SelectedJournal.ISSN, "3000-0003");
    EXPECT_EQ(journalCount("O''Neil Review"), 1);
}

TEST_P(TablePickersTest, NewJournalThatBreaksTheKeyKeepsTheDialogOpen)
{
    TfmSelectJournal dialog;
    ScriptedDialogs script;
    script.expectModal("fmSelectJournal", acting<TfmSelectJournal>([&script](TfmSelectJournal& f) {
        f.buInsertNew->click();
        // This name is already in the table, so the post that Select makes fails on the key.
        journals().FieldByName("JOURNAL")->SetAsString("Acta Geologica");
        script.expectApplicationError("");
        f.buSelect->click();  // the user's click: the error reaches the default error box
        // Lets a close that the click might have queued take effect, so the check that the form is
        // still visible means something.
        settle();
        EXPECT_TRUE(f.isVisible());
        // The table is still inserting, so the user can correct the name in the same row and press
        // Select again.
        EXPECT_EQ(journals().State(), vandra::data::DatasetState::Insert);
        journals().FieldByName("JOURNAL")->SetAsString("Acta Geologica Nova");
        f.buSelect->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(dialog), ModalResult::Ok);
    EXPECT_EQ(SelectedJournal.JOURNAL, "Acta Geologica Nova");
    EXPECT_EQ(journalCount("Acta Geologica"), 1);
}

TEST_P(TablePickersTest, UnpostedNewJournalIsKeptOrDroppedAsTheUserAnswers)
{
    // One way of leaving with an unposted row: byFrame closes the window itself instead of
    // clicking Cancel, and kept is the number of rows of that name expected afterwards.
    struct Case {
        bool byFrame;
        ModalResult answer;
        int kept;
    };
    const Case cases[] = {{false, ModalResult::Yes, 1}, {false, ModalResult::No, 0},
                          {true, ModalResult::Yes, 1}, {true, ModalResult::No, 0}};
    int round = 0;
    for (const Case& c : cases) {
        // A fresh name in each round, because the rows kept by the Yes rounds stay in the table
        // and would clash with a repeated one.
        const QString name = QStringLiteral("New Journal %1").arg(++round);
        TfmSelectJournal dialog;
        ScriptedDialogs script;
        script.expectModal("fmSelectJournal", acting<TfmSelectJournal>([&](TfmSelectJournal& f) {
            f.buInsertNew->click();
            journals().FieldByName("JOURNAL")->SetAsString(name);
            if (c.byFrame)
                f.close();
            else
                f.buCancel->click();
            return ModalResult::None;
        }));
        script.expectMessage(MessageKind::Confirmation, text(PickStr::KeepChanges), c.answer);
        // Yes keeps the row but does not choose it: the result is Cancel and SelectedJournal stays
        // empty.
        EXPECT_EQ(script.showModal(dialog), ModalResult::Cancel);
        EXPECT_TRUE(SelectedJournal.JOURNAL.isEmpty());
        EXPECT_EQ(journalCount(name), c.kept) << name.toStdString();
    }

    // A new row with nothing typed in it goes without a question.
    TfmSelectJournal dialog;
    ScriptedDialogs script;
    // No message is scripted, since cancelling an untouched new row should ask nothing.
    script.expectModal("fmSelectJournal", acting<TfmSelectJournal>([](TfmSelectJournal& f) {
        f.buInsertNew->click();
        f.buCancel->click();
        return ModalResult::None;
    }));
    script.showModal(dialog);
    // Four journals from SetUp and one from each of the two Yes rounds make 6; the empty row adds
    // none.
    EXPECT_EQ(scalar("select count(*) from journal").toInt(), 6);
}

TEST_P(TablePickersTest, NewsnameRolodexInsertNewAndSelect)
{
    TfmSelectNewsname dialog;
    // This picker is built without the Find field, so code shared between the pickers has to allow
    // for a null pointer here.
    EXPECT_EQ(dialog.edStringSearch, nullptr);
    ScriptedDialogs script;
    script.expectModal("fmSelectNewsname", acting<TfmSelectNewsname>([](TfmSelectNewsname& f) {
        f.Rolodex->press('N' - 'A');
        f.buSelect->click();
        return ModalResult::None;
    }));
    script.showModal(dialog);
    EXPECT_EQ(SelectedNewsname, "Northern Miner");

    script.expectModal("fmSelectNewsname", acting<TfmSelectNewsname>([](TfmSelectNewsname& f) {
        f.buInsertNew->click();
        dmGlobal->table("newsname").FieldByName("NEWSNAME")->SetAsString("Yukon Weekly");
        // A double click does the work of Select: it posts the new row, returns its name and
        // closes the dialog with Ok.
        f.DBGrid1->onDblClick();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(dialog), ModalResult::Ok);
    EXPECT_EQ(SelectedNewsname, "Yukon Weekly");
    EXPECT_EQ(scalar("select count(*) from newsname where NEWSNAME = 'Yukon Weekly'").toInt(), 1);
}

TEST_P(TablePickersTest, SymposiumVolumesAreTheSvReferencesWithASource)
{
    // Only 1 and 2 qualify. Reference 3 is of type SV but has no svolsrc row, and 4 has one but is
    // of type JA.
    exec({"insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (1,1990,'Porphyry Deposits of the Cordillera','SV')",
          "insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (2,1995,'Gold Symposium','SV')",
          "insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (3,1996,'Volume without source','SV')",
          "insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (4,1997,'A journal article','JA')",
          "insert into svolsrc (REFNO,SUBTITLE,SOCIETY) values (1,'Special volume','CIM')",
          "insert into svolsrc (REFNO,SUBTITLE,SOCIETY) values (2,NULL,'GAC')",
          "insert into svolsrc (REFNO,SUBTITLE,SOCIETY) values (4,NULL,NULL)"});
    TfmSelectSvol dialog;
    // A volume cannot be added from this picker, so it has no Insert New button.
    EXPECT_EQ(dialog.buInsertNew, nullptr);
    ScriptedDialogs script;
    script.expectModal("fmSelectSvol", acting<TfmSelectSvol>([](TfmSelectSvol& f) {
        EXPECT_EQ(dmGlobal->FindSvol->RecordCount(), 2);
        f.edStringSearch->setText("CORDILL");
        f.buStringSearch->click();
        EXPECT_EQ(dmGlobal->FindSvol->FieldByName("SVOLREFNO")->AsInteger(), 1);
        // G moves from volume 1 to Gold Symposium, which is why 2 is returned and not the row that
        // Find had reached.
        f.Rolodex->press('G' - 'A');
        f.buSelect->click();
        return ModalResult::None;
    }));
    script.showModal(dialog);
    EXPECT_EQ(SelectedSvolRefNo, 2);
    script.expectModal("fmSelectSvol");  // closed as by the frame
    script.showModal(dialog);
    // The 2 of the previous showing is cleared when the dialog closes without a choice.
    EXPECT_EQ(SelectedSvolRefNo, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TablePickersTest, bothKinds(), kindParamName);
