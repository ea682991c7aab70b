// The automation server driving the real, shown deposit and group editors through the session bus: what
// a client reads and writes goes through the editors' own handlers (insert with its starting-value
// question, delete with its confirmation, the coordinate exits, the filter, the digitized-position stamp),
// a dialog of the editor's own makes calls busy, and a call that fails part-way leaves nothing behind.
#include <QAbstractItemModel>
#include <QDBusConnection>
#include <QDialog>
#include <QLineEdit>
#include "ServerCalls.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/DBGrid.h"
#include "shell/KolvikADO/automation/EditorAdapter.h"
#include "tests/shell/deposit_editors/EditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;

// Runs the automation server against the real editor forms and a seeded database, once for each
// kind that bothKinds() yields. SetUp writes three deposits, registers the server on the session
// bus and points a client at this same process. A test then opens an editor, queues on script the
// dialogs it expects, sends calls through dp or dg, and compares the reply with the stored rows
// and with what the form shows. Dialogs have to be queued before the call that raises them,
// because the call does not return until they are answered.
class EditorAdapterTest : public EditorTest, public ServerCalls {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // A skip or fatal failure in the base SetUp merely returns from that function, so without
        // this check the inserts would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows differ on purpose: 1 has a map sheet to filter by, 2 has a name and a digitized
        // position, 3 has no coordinates. Degree and minute parts are left out, so any that a test
        // finds were computed by the editor.
        exec({
            "insert into dpgeol (DEPNO, DEPCLAN, LATDD, LONGDD, DATUM) values (1, 'Alpha', 52.25, -110.5, 'NAD27')",
            "insert into dpgeol (DEPNO, DEPCLAN, LATDD, LONGDD, DATUM) values (2, 'Beta', 60.5, 20.125, 'WGS84')",
            "insert into dpgeol (DEPNO, DEPCLAN) values (3, 'Gamma')",
            "insert into dpname (DEPNO, RANK, DEPNAME) values (2, 1, 'Beta Mine')",
            "insert into dpnts (DEPNO, RANK, MAPID) values (1, 1, '031G05')",
            "insert into dpdigitized (DEPNO, RANK, DIGITIZED_X, DIGITIZED_Y, DIGITIZED_EPSG) values (2, 1, 500.5, 6000.25, 26911)",
            "insert into EPSG_Canada (DIGITIZED_EPSG, COORD_REFSYSNAME) values (26911, 'NAD83 / UTM zone 11N')",
        });
        server = std::make_unique<AutomationServer>(adapters.locators());
        QString problem;
        ASSERT_TRUE(server->registerObjects(QDBusConnection::sessionBus(), &problem)) << problem.toStdString();
        // The client addresses this process by its unique bus name, so calls travel over the bus
        // and return to the server registered above.
        client = std::make_unique<vandra::test::BusClient>(vandra::test::clientConnection(),
                                                           QDBusConnection::sessionBus().baseService());
    }
    void TearDown() override
    {
        // Reverse of SetUp: client and server go while the editors and the database they work on
        // still exist.
        client.reset();
        server.reset();
        EditorTest::TearDown();
    }

    QString row(const QString& sql) { return scalar(sql).toString(); }

    // Declared before server, which is built from its locators, so it is also destroyed after it.
    EditorAdapters adapters;
    std::unique_ptr<AutomationServer> server;
};

TEST_P(EditorAdapterTest, GettersReadByKeyWhileLocateMovesTheEditor)
{
    TfmDeposit& fm = openDeposits();
    EXPECT_EQ(property("DP", "DEPNO").toInt(), 1);
    EXPECT_EQ(property("DP", "Datum").toString(), "NAD27");
    EXPECT_EQ(answer(dp("GetDPLatLong", {2})), (QVariantList{60.5, 20.125}));
    EXPECT_EQ(answer(dp("GetDPDigitizedRecord", {2})), (QVariantList{500.5, 6000.25, 26911}));
    EXPECT_EQ(property("DP", "DEPNO").toInt(), 1);  // the getters leave the user's record

    answer(dp("LocateDPRecord", {2}));
    EXPECT_EQ(property("DP", "DEPNO").toInt(), 2);
    EXPECT_EQ(static_cast<QLineEdit&>(fm.control("edDPNAMES")).text(), "Beta Mine");  // the editor shows it
    // An unknown key is not an error: the reply is a normal one and the editor stays on deposit 2.
    answer(dp("LocateDPRecord", {99}));
    EXPECT_EQ(property("DP", "DEPNO").toInt(), 2);
    EXPECT_TRUE(script->shown().isEmpty());
}

TEST_P(EditorAdapterTest, SetterUnderAFilterRemovesItAndRecomputesTheParts)
{
    TfmDeposit& fm = openDeposits();
    // Filtered by NTS to deposit 1, through the editor's own pick dialog.
    script->expectModal("fmSelectBySQL", [](vandra::ui::Form& form) {
        // Runs while cbFilterClick is waiting on the dialog. The row is found by its text, so the
        // test does not depend on the order of the list.
        auto& dialog = static_cast<TfmSelectBySQL&>(form);
        QAbstractItemModel* model = dialog.DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == "031G05")
                dialog.DBGrid1->selectionModel()->select(model->index(r, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialog.buSelect->click();
        return ModalResult::None;
    });
    fm.cbFilter->setItemIndex(3);
    fm.cbFilterClick();
    // Fatal, since the checks below would prove nothing without an active filter.
    ASSERT_TRUE(fm.filterActive());

    // Deposit 2 is hidden by the filter, which holds deposit 1 alone, so the call can reach it
    // only by removing the filter.
    answer(dp("UpdateDPLatLong", {2, -33.75, 151.5}));
    EXPECT_FALSE(fm.filterActive());
    EXPECT_EQ(fm.stbDeposits->panelText(3), "");
    EXPECT_EQ(fm.cbFilter->itemIndex(), 0);
    EXPECT_EQ(property("DP", "DEPNO").toInt(), 2);
    EXPECT_EQ(property("DP", "Latitude").toDouble(), -33.75);
    // The sign becomes the hemisphere letter and the fraction becomes minutes: -33.75 gives S, 33
    // and 0.75 * 60 = 45; 151.5 gives E, 151 and 30.
    EXPECT_EQ(row("select NS || LATDEG || '/' || LATMIN || ' ' || EW || LONGDEG || '/' || LONGMIN "
                  "from dpgeol where DEPNO = 2"),
              "S33/45 E151/30");
    EXPECT_EQ(row("select REVWHO from dpgeol where DEPNO = 2"), "ABC");
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
}

TEST_P(EditorAdapterTest, InsertAndDeleteRunTheEditorsHandlersWithTheirDialogs)
{
    TfmDeposit& fm = openDeposits();
    // Keys 1 to 3 exist, so the new one is 4, and no starting-value question is scripted here.
    EXPECT_EQ(answer(dp("AddDPRecord", {52.25, -110.5})), QVariantList{4});
    EXPECT_EQ(property("DP", "DEPNO").toInt(), 4);
    EXPECT_EQ(row("select EW || NS || LONGDEG || '/' || LONGMIN || ' ' || LATDEG || '/' || LATMIN "
                  "from dpgeol where DEPNO = 4"),
              "WN110/30 52/15");
    EXPECT_TRUE(fm.buDelete->isEnabled());

    script->expectMessage(MessageKind::Confirmation,
                          "You are about to permanently remove this deposit record and\nits associated records from "
                          "the database.  Are you sure?",
                          ModalResult::Ok);
    // The rows in dpname and dpdigitized must go with the deposit, not just its dpgeol row.
    answer(dp("DeleteDPRecord", {2}));
    EXPECT_EQ(count("dpgeol", "DEPNO = 2"), 0);
    EXPECT_EQ(count("dpname", "DEPNO = 2"), 0);
    EXPECT_EQ(count("dpdigitized", "DEPNO = 2"), 0);
    answer(dp("DeleteDPRecord", {99}));  // an unknown key asks nothing
    // Three seeded, one added, one deleted.
    EXPECT_EQ(count("dpgeol"), 3);
}

TEST_P(EditorAdapterTest, GroupEditorAsksForTheStartingValueAndStampsDigitizedPositions)
{
    openGroups();
    // SetUp inserts no groups, so there is no number to continue from and the editor asks; the
    // answer 50 becomes the key.
    script->expectInput("Enter starting value for DGNO: ", QString("50"));
    EXPECT_EQ(answer(dg("AddDGRecord", {45.5, -75.25})), QVariantList{50});
    EXPECT_EQ(property("DG", "Longitude").toDouble(), -75.25);

    answer(dg("UpdateDGDigitizedRecord", {50, 1.5, 2.5, 26911}));
    // The second position takes rank 1 and pushes the first to rank 2, which is where the query
    // below looks for 1.5.
    answer(dg("UpdateDGDigitizedRecord", {50, 3.5, 4.5, 0}));
    EXPECT_EQ(answer(dg("GetDGDigitizedRecord", {50})), (QVariantList{3.5, 4.5, 0}));
    EXPECT_EQ(row("select DIGITIZED_X || ' ' || COORD_REFSYSNAME || ' ' || WHO from dgdigitized "
                  "where DGNO = 50 and RANK = 2"),
              "1.5 NAD83 / UTM zone 11N ABC");
    // Deletes rank 1 without moving rank 2 up, so the getter, which reads rank 1, answers zeros
    // although a position remains.
    answer(dg("DeleteDGDigitizedRecord", {50}));
    EXPECT_EQ(answer(dg("GetDGDigitizedRecord", {50})), (QVariantList{0.0, 0.0, 0}));  // no rank 1 left
    EXPECT_EQ(count("dgdigitized", "DGNO = 50 and RANK = 2"), 1);
}

TEST_P(EditorAdapterTest, AModalDialogOfTheEditorMakesCallsBusy)
{
    TfmDeposit& fm = openDeposits();
    QDialog question(&fm);
    question.setWindowModality(Qt::ApplicationModal);
    // show() returns at once, unlike exec(), so the test can go on to send a call while the dialog
    // is open.
    question.show();
    const QDBusMessage refused = dp("UpdateDPLatLong", {1, 10.0, 20.0});
    EXPECT_EQ(refused.errorName(), busyError);
    EXPECT_EQ(refused.errorMessage(), "The deposit editor is busy with a dialog; try again when it is closed");
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 1").toDouble(), 52.25);

    question.close();
    answer(dp("UpdateDPLatLong", {1, 10.0, 20.0}));
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 1").toDouble(), 10.0);
}

TEST_P(EditorAdapterTest, AFailedStampUndoesTheWholeCall)
{
    openDeposits();
    // Refusing just UPDATE lets the call append its position before the stamp fails, which is the
    // part-way state to be undone.
    refuse("dpdigitized", "UPDATE");
    const QDBusMessage refused = dp("UpdateDPDigitizedRecord", {2, 7.5, 8.5, 26911});
    EXPECT_EQ(refused.errorName(), failedError);
    EXPECT_TRUE(refused.errorMessage().contains("refused by the test")) << refused.errorMessage().toStdString();
    // The appended position went with the refused stamp; the old one is rank 1 as before.
    EXPECT_EQ(count("dpdigitized", "DEPNO = 2"), 1);
    EXPECT_EQ(answer(dp("GetDPDigitizedRecord", {2})), (QVariantList{500.5, 6000.25, 26911}));
    EXPECT_EQ(dm->table("dpdigitized").State(), DatasetState::Browse);
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
    // The undo covers the data, not the move: the editor stays on the deposit the call went to.
    EXPECT_EQ(property("DP", "DEPNO").toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorAdapterTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
