// The deposit and deposit-group automation objects through the session bus, against editor doubles over
// a real database: each member, the empty answers with no editor open, and the call rules (checked
// coordinates, one transaction undone on failure, getters that leave the user's record alone, the
// filter, busy).
#include <cmath>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include "ServerFixture.h"
#include "platform/data/Connection.h"
#include "platform/data/Table.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;

// Checks the server's call rules with doubles in place of the editors, so that a test can choose
// where a handler fails, cancels or calls back. The doubles append the handlers they run to a log,
// and flags such as failIn, cancelInsert and busy steer them. A typical test sends a call over the
// bus, then looks at the reply, at the stored rows through scalar, and at the editor's own dataset
// through dpProperty or dm, since an undone call must leave the last two in agreement. Refusals
// come under three error names: this standard D-Bus one for bad arguments, busyError when a call
// may not start, and failedError when one breaks off.
const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

using EditorServerTest = ServerFixture;

TEST_P(EditorServerTest, WithNoEditorOpenEveryMemberAnswersItsEmptyValues)
{
    // The deposit editor is closed (its master table too); the group editor is not there at all.
    dm->dpgeol->Close();
    // The two ways of having no editor are covered together: a deposit editor whose table is
    // closed, and a group editor that does not exist.
    groupEditorOpen = false;
    // Keys 2 and 7 are in the database, so the empty answers come from the closed editors and not
    // from unknown keys.
    for (const auto& [code, key] : {std::pair{QStringLiteral("DP"), 2}, std::pair{QStringLiteral("DG"), 7}}) {
        const auto call = [&](const QString& member, const QVariantList& arguments) {
            return code == "DP" ? dp(member, arguments) : dg(member, arguments);
        };
        // The code replaces %1, so "Add%1Record" is called as AddDPRecord and then as AddDGRecord.
        const QList<std::pair<QString, QVariantList>> methods{
            {"Add%1Record", {52.0, -110.0}}, {"Locate%1Record", {key}}, {"Delete%1Record", {key}},
            {"Update%1LatLong", {key, 1.0, 2.0}}, {"Update%1DigitizedRecord", {key, 1.0, 2.0, 26911}},
            {"Get%1DigitizedRecord", {key}}, {"Get%1LatLong", {key}}, {"Delete%1DigitizedRecord", {key}},
            {"Get%1CompilationProgress", {key}}, {"Update%1Datum", {key, QStringLiteral("X")}}};
        // Matched to methods by position, so a method added above needs its answer at the same
        // index. An empty list stands for a reply that carries no values; the sixth entry, for
        // instance, belongs to the digitized getter and has two doubles and an integer.
        const QList<QVariantList> empty{{0}, {}, {}, {}, {}, {0.0, 0.0, 0}, {0.0, 0.0}, {}, {QString(), QString()}, {}};
        for (int i = 0; i < methods.size(); ++i) {
            const QString member = methods[i].first.arg(code);
            EXPECT_EQ(answer(call(member, methods[i].second)), empty[i]) << member.toStdString();
        }
        const QString path = '/' + code + QStringLiteral("Server");
        const QString interface = QStringLiteral("KolvikADO.I%1Server").arg(code);
        // GetAll replies with a single map, which arrives still packed as a D-Bus argument and has
        // to be cast before it can be compared.
        const QVariantMap properties =
            qdbus_cast<QVariantMap>(answer(client->call(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("GetAll"), {interface}))
                                        .value(0));
        // The file name is answered even now, as it depends on the database and not on an open
        // editor.
        EXPECT_EQ(properties, (QVariantMap{{code == "DP" ? "DEPNO" : "DGNO", 0}, {"Latitude", 0.0}, {"Longitude", 0.0},
                                           {"Datum", QString()}, {"CurrentMDBFileName", db->sqlitePath()}}));
    }
    // The add, delete and update calls above carried valid arguments, so unchanged rows show that
    // they did nothing.
    EXPECT_EQ(scalar("select count(*) from dpgeol").toInt(), 3);
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 2").toDouble(), 60.5);
    EXPECT_EQ(scalar("select count(*) from dpdigitized").toInt(), 1);
}

TEST_P(EditorServerTest, AddCreatesARecordWithItsCoordinatesThroughTheEditorsHandlers)
{
    const QVariantList added = answer(dp("AddDPRecord", {52.25, -110.5}));
    EXPECT_EQ(added, QVariantList{4});
    // The order matters to the failure tests below: longitude is handled before latitude, so a
    // failure in LatitudeExit strikes when half of the position is already in the record.
    EXPECT_EQ(deposits->log, (QStringList{"InsertRecord", "LongitudeExit", "LatitudeExit"}));
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 4").toDouble(), 52.25);
    EXPECT_EQ(scalar("select LONGDD from dpgeol where DEPNO = 4").toDouble(), -110.5);
    // The parts are derived by the exit handlers: -110.5 gives W and 110, 52.25 gives N and 52.
    EXPECT_EQ(scalar("select EW || NS || LONGDEG || '/' || LATDEG from dpgeol where DEPNO = 4").toString(), "WN110/52");
    EXPECT_EQ(scalar("select REVWHO from dpgeol where DEPNO = 4").toString(), "ABC");
    // The editor shows the new record.
    EXPECT_EQ(dpProperty("DEPNO").toInt(), 4);
    EXPECT_EQ(dpProperty("Latitude").toDouble(), 52.25);
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
}

TEST_P(EditorServerTest, AnInsertTheUserCancelsWritesNoCoordinatesAnywhere)
{
    deposits->cancelInsert = true;
    // Puts the editor on an existing record, which is where the coordinates would land if the call
    // carried on after the cancelled insert.
    dm->dpgeol->Locate("DEPNO", 1);
    // Key 0 tells the client that no record was made; a cancel is a normal reply, not an error.
    EXPECT_EQ(answer(dp("AddDPRecord", {10.0, 10.0})), QVariantList{0});
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 1").toDouble(), 52.25);
    EXPECT_EQ(scalar("select count(*) from dpgeol").toInt(), 3);
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
}

TEST_P(EditorServerTest, CoordinatesAreCheckedBeforeAnythingIsWritten)
{
    struct Case {
        double latitude, longitude;
        QString text;
    };
    // NaN and infinity have a message of their own, apart from the range check, which 1e300
    // reaches because it is finite. 90.0001 lies just past the limit. The other coordinate is 0,
    // which is valid, so the text must name the one at fault.
    const QList<Case> cases{
        {qQNaN(), 0, "Latitude must be a number, not nan"},
        {0, qInf(), "Longitude must be a number, not inf"},
        {1e300, 0, "Latitude must lie between -90 and 90 degrees, not 1e+300"},
        {90.0001, 0, "Latitude must lie between -90 and 90 degrees, not 90.0001"},
        {0, -180.5, "Longitude must lie between -180 and 180 degrees, not -180.5"},
    };
    for (const Case& c : cases) {
        // Add and update must refuse the same values with the same text.
        for (const QDBusMessage& reply : {dp("AddDPRecord", {c.latitude, c.longitude}),
                                          dp("UpdateDPLatLong", {2, c.latitude, c.longitude})}) {
            EXPECT_EQ(reply.errorName(), invalidArgs) << c.text.toStdString();
            EXPECT_EQ(reply.errorMessage(), c.text);
        }
    }
    // No handler ran, so the check comes before the editor is touched and there is nothing to
    // undo.
    EXPECT_TRUE(deposits->log.isEmpty()) << deposits->log.join(", ").toStdString();
    EXPECT_EQ(scalar("select count(*) from dpgeol").toInt(), 3);
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 2").toDouble(), 60.5);
    // The limits themselves are positions.
    answer(dp("UpdateDPLatLong", {2, -90.0, 180.0}));
    // Both limits are inclusive: exactly -90 and 180 are stored.
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 2").toDouble(), -90.0);
}

TEST_P(EditorServerTest, UpdateLatLongMovesToTheRecordAndRunsTheExitHandlers)
{
    // Starts away from deposit 3, so the key checked below shows that the call moved the editor.
    dm->dpgeol->Locate("DEPNO", 1);
    answer(dp("UpdateDPLatLong", {3, -12.5, 33.75}));
    EXPECT_EQ(deposits->log, (QStringList{"LongitudeExit", "LatitudeExit"}));
    // -12.5 is south and 33.75 is east, hence SE.
    EXPECT_EQ(scalar("select LATDD || ' ' || LONGDD || ' ' || NS || EW from dpgeol where DEPNO = 3").toString(),
              "-12.5 33.75 SE");
    EXPECT_EQ(dpProperty("DEPNO").toInt(), 3);

    deposits->log.clear();
    answer(dp("UpdateDPLatLong", {99, 1.0, 1.0}));  // no such deposit: nothing, the record stays
    EXPECT_TRUE(deposits->log.isEmpty());
    EXPECT_EQ(dpProperty("DEPNO").toInt(), 3);
}

TEST_P(EditorServerTest, ACallFailingPartWayIsUndoneAndLeavesNoRecordInEdit)
{
    // LongitudeExit has run by the time this one fails, so the undo has real changes to take back.
    deposits->failIn = "LatitudeExit";
    const QDBusMessage updated = dp("UpdateDPLatLong", {2, 1.5, 2.5});
    EXPECT_EQ(updated.errorName(), failedError);
    EXPECT_EQ(updated.errorMessage(), "disk I/O error in LatitudeExit");
    // EW was null before the call and coalesce turns that into '-'. A W or E here would mean that
    // the work of the longitude handler had survived.
    EXPECT_EQ(scalar("select LATDD || ' ' || LONGDD || ' ' || coalesce(EW, '-') from dpgeol where DEPNO = 2").toString(),
              "60.5 20.125 -");
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
    EXPECT_EQ(dpProperty("Latitude").toDouble(), 60.5);  // the editor shows what is stored

    // The new record of a failed add goes with the rest of the call.
    EXPECT_EQ(dp("AddDPRecord", {1.0, 2.0}).errorName(), failedError);
    EXPECT_EQ(scalar("select count(*) from dpgeol").toInt(), 3);
    // The dataset is counted as well as the table: a row undone in the database could still linger
    // in what the editor has loaded.
    EXPECT_EQ(dm->dpgeol->RecordCount(), 3);
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
    // A transaction left open would swallow the writes of later calls.
    EXPECT_FALSE(dm->Database1.inTransaction());
}

TEST_P(EditorServerTest, APostTheDatabaseRefusesIsTheCallsErrorAndTheEditorShowsWhatIsStored)
{
    // Another user changes the deposit after the editor has read it.
    {
        // A second connection stands in for the other user. The block closes it before the call,
        // while the editor still holds the values it read earlier.
        vandra::data::Connection other;
        other.open(db->connectionString());
        other.execute("update dpgeol set LATDD = 1.25, REVDATE = '202601010000' where DEPNO = 2");
    }
    const QDBusMessage reply = dp("UpdateDPLatLong", {2, 3.5, 4.5});
    EXPECT_EQ(reply.errorName(), failedError);
    EXPECT_TRUE(reply.errorMessage().contains("changed by another user")) << reply.errorMessage().toStdString();
    // The other user's 1.25 stands; neither the 3.5 of the call nor the old 60.5 replaces it.
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 2").toDouble(), 1.25);
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
    // The failed call also reloads the record, so the user sees 1.25 and not the outdated value.
    EXPECT_EQ(dpProperty("Latitude").toDouble(), 1.25);
    EXPECT_FALSE(dm->Database1.inTransaction());
}

TEST_P(EditorServerTest, TheUsersOwnUnpostedEditIsPostedBeforeASetterAndKeptWhenTheCallFails)
{
    dm->dpgeol->Locate("DEPNO", 1);
    dm->dpgeol->Edit();
    // Left unposted on purpose: the call has to leave deposit 1 for deposit 2, and the typed text
    // must not be lost on the way.
    dm->dpgeol->FieldByName("DEPCLAN")->SetAsString("Alpha edited");
    deposits->failIn = "LatitudeExit";
    EXPECT_EQ(dp("UpdateDPLatLong", {2, 1.5, 2.5}).errorName(), failedError);
    // The user's edit is posted outside the call's own transaction, so undoing the call does not
    // take it back.
    EXPECT_EQ(scalar("select DEPCLAN from dpgeol where DEPNO = 1").toString(), "Alpha edited");
}

TEST_P(EditorServerTest, GettersReadByKeyWithoutMovingOrPostingTheUsersRecord)
{
    dm->dpgeol->Locate("DEPNO", 1);
    dm->dpgeol->Edit();
    // An unposted value tells the two sources apart: the database still has 52.25 while the editor
    // shows 11. A getter that moved the editor's record would disturb this edit.
    dm->dpgeol->FieldByName("LATDD")->SetAsFloat(11.0);

    EXPECT_EQ(answer(dp("GetDPLatLong", {2})), (QVariantList{60.5, 20.125}));
    EXPECT_EQ(answer(dp("GetDPLatLong", {3})), (QVariantList{0.0, 0.0}));  // no coordinates: 0
    // An unknown key and a deposit without coordinates give the same zeros, so a client cannot
    // tell them apart from this reply.
    EXPECT_EQ(answer(dp("GetDPLatLong", {99})), (QVariantList{0.0, 0.0}));
    EXPECT_EQ(answer(dp("GetDPDigitizedRecord", {2})), (QVariantList{500.5, 6000.25, 26911}));
    EXPECT_EQ(answer(dp("GetDPDigitizedRecord", {1})), (QVariantList{0.0, 0.0, 0}));
    EXPECT_EQ(answer(dp("GetDPCompilationProgress", {2})), (QVariantList{"Checked", "Complete"}));
    EXPECT_EQ(answer(dp("GetDPCompilationProgress", {1})), (QVariantList{QString(), QString()}));

    EXPECT_EQ(dm->dpgeol->FieldByName("DEPNO")->AsInteger(), 1);
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Edit);
    // Still the stored value, so none of the getters posted the edit.
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 1").toDouble(), 52.25);
    // The properties are the record the editor shows, the user's edit included.
    EXPECT_EQ(dpProperty("Latitude").toDouble(), 11.0);
    EXPECT_EQ(dpProperty("Longitude").toDouble(), -110.5);
    EXPECT_EQ(dpProperty("Datum").toString(), "NAD27");
    EXPECT_FALSE(dm->findTable("dpdigitized")->Active());  // read without opening the editor's tables
}

TEST_P(EditorServerTest, DigitizedPositionsAreAddedFirstRankedAndDeletedFromTheTop)
{
    answer(dp("UpdateDPDigitizedRecord", {2, 510.0, 6010.0, 26911}));
    // The position is first appended as a detail record and stamped afterwards, two steps that
    // must succeed or fail together.
    EXPECT_EQ(deposits->log, (QStringList{"AppendDetailRecord dpdigitized", "StampDigitizedPosition 2 2 26911"}));
    answer(dp("UpdateDPDigitizedRecord", {2, 520.0, 6020.0, 4326}));
    EXPECT_EQ(scalar("select count(*) from dpdigitized where DEPNO = 2").toInt(), 3);
    // The latest position is the one answered, because it takes rank 1 and pushes the others down:
    // 520 is now rank 1, 510 rank 2 and 500.5 rank 3.
    EXPECT_EQ(answer(dp("GetDPDigitizedRecord", {2})), (QVariantList{520.0, 6020.0, 4326}));
    EXPECT_EQ(scalar("select RANK from dpdigitized where DIGITIZED_X = 510").toInt(), 2);
    // The call passes just the code 26911; the name of the reference system and WHO are filled in
    // by the stamp.
    EXPECT_EQ(scalar("select COORD_REFSYSNAME || ' ' || WHO from dpdigitized where DIGITIZED_X = 510").toString(),
              "NAD83 / UTM zone 11N ABC");

    answer(dp("DeleteDPDigitizedRecord", {2}));
    // The newest goes; the others keep their ranks, so no position is first-ranked until a new one comes.
    EXPECT_EQ(answer(dp("GetDPDigitizedRecord", {2})), (QVariantList{0.0, 0.0, 0}));
    EXPECT_EQ(scalar("select count(*) from dpdigitized where DEPNO = 2").toInt(), 2);
    EXPECT_EQ(scalar("select RANK from dpdigitized where DIGITIZED_X = 510").toInt(), 2);
    // Ranks 2 and 3 remain with a gap at 1. Deleting does not renumber, so the getter answers
    // zeros while two positions are still stored.
    EXPECT_EQ(scalar("select RANK from dpdigitized where DIGITIZED_X = 500.5").toInt(), 3);
}

TEST_P(EditorServerTest, ADigitizedUpdateIsOneTransaction)
{
    // Fails in the second step, when the new position has already been appended.
    deposits->failIn = "StampDigitizedPosition";
    const QDBusMessage reply = dp("UpdateDPDigitizedRecord", {2, 510.0, 6010.0, 26911});
    EXPECT_EQ(reply.errorMessage(), "disk I/O error in StampDigitizedPosition");
    EXPECT_EQ(scalar("select count(*) from dpdigitized").toInt(), 1);
    // The editor's own table is checked too: it must be out of insert state and back to one row,
    // or the next append would start from a leftover.
    const vandra::data::Table& digitized = *dm->findTable("dpdigitized");
    EXPECT_EQ(digitized.State(), DatasetState::Browse);
    EXPECT_EQ(digitized.RecordCount(), 1);
    // Nothing half-made stays behind for the next call.
    deposits->failIn.clear();
    // The same call now succeeds and adds exactly one row to the one that was there.
    answer(dp("UpdateDPDigitizedRecord", {2, 510.0, 6010.0, 26911}));
    EXPECT_EQ(scalar("select count(*) from dpdigitized").toInt(), 2);
    // Digitized positions go through a number check as well, with the message naming X in place of
    // a latitude or longitude.
    EXPECT_EQ(dp("UpdateDPDigitizedRecord", {2, qQNaN(), 1.0, 1}).errorMessage(), "X must be a number, not nan");
}

TEST_P(EditorServerTest, DatumUpdatesAndATooLongDatumIsRefusedUnchanged)
{
    answer(dp("UpdateDPDatum", {1, "NAD83"}));
    EXPECT_EQ(scalar("select DATUM from dpgeol where DEPNO = 1").toString(), "NAD83");
    EXPECT_EQ(dpProperty("Datum").toString(), "NAD83");

    // 36 characters are more than the datum may have. The call is refused outright, and the stored
    // WGS84 shows that the text was not cut to fit.
    const QDBusMessage reply = dp("UpdateDPDatum", {2, QString(36, 'x')});
    EXPECT_EQ(reply.errorName(), invalidArgs);
    EXPECT_FALSE(reply.errorMessage().isEmpty());
    EXPECT_EQ(scalar("select DATUM from dpgeol where DEPNO = 2").toString(), "WGS84");
    EXPECT_EQ(dm->dpgeol->State(), DatasetState::Browse);
}

TEST_P(EditorServerTest, LocateAndDeleteMoveToTheKeyAndLeaveAnUnknownOneAlone)
{
    answer(dp("LocateDPRecord", {3}));
    EXPECT_EQ(dpProperty("DEPNO").toInt(), 3);
    answer(dp("LocateDPRecord", {99}));
    EXPECT_EQ(dpProperty("DEPNO").toInt(), 3);
    // Both locates refresh the record, including the one whose key does not exist.
    EXPECT_EQ(deposits->log, (QStringList{"RefreshRecord", "RefreshRecord"}));

    deposits->log.clear();
    answer(dp("DeleteDPRecord", {99}));
    // Unlike locate, a delete with an unknown key reaches no handler, so the current record,
    // deposit 3, is not deleted in its place.
    EXPECT_TRUE(deposits->log.isEmpty());
    answer(dp("DeleteDPRecord", {2}));
    EXPECT_EQ(deposits->log, QStringList{"DeleteRecord 2"});
    EXPECT_EQ(scalar("select count(*) from dpgeol").toInt(), 2);
}

TEST_P(EditorServerTest, AKeyOutsideTheEditorsFilterRemovesTheFilterFirst)
{
    // Set directly on the table, which hides deposits 2 and 3 from the editor.
    dm->dpgeol->SetFilter("DEPNO = 1");
    dm->dpgeol->SetFiltered(true);
    // The key is looked for in the whole database before the filter is given up, so a mistyped key
    // does not cost the user the filter.
    answer(dp("UpdateDPDatum", {99, "X"}));  // not in the database either: the filter stays
    EXPECT_TRUE(dm->dpgeol->Filtered());
    answer(dp("UpdateDPDatum", {2, "ED50"}));
    // Deposit 2 exists but is hidden, so the filter is removed first and the editor then moves to
    // the record.
    EXPECT_EQ(deposits->log, QStringList{"RemoveFilter"});
    EXPECT_EQ(scalar("select DATUM from dpgeol where DEPNO = 2").toString(), "ED50");
    EXPECT_EQ(dpProperty("DEPNO").toInt(), 2);
}

TEST_P(EditorServerTest, ACallWhileAnotherRunsOrWhileTheEditorHasADialogIsRefusedAsBusy)
{
    QDBusMessage inner;
    // The hook runs inside the insert, while AddDPRecord is still unanswered, so the inner call
    // arrives in the middle of the outer one.
    deposits->duringInsert = [&] { inner = dp("UpdateDPDatum", {1, "X"}); };
    // The outer call completes as usual; refusing the inner one does not disturb it.
    EXPECT_EQ(answer(dp("AddDPRecord", {1.0, 2.0})), QVariantList{4});
    EXPECT_EQ(inner.errorName(), busyError);
    EXPECT_EQ(inner.errorMessage(), "KolvikADO is busy with another automation call; try again when it has finished");
    EXPECT_EQ(scalar("select DATUM from dpgeol where DEPNO = 1").toString(), "NAD27");

    // Cleared so that what follows is refused for the dialog alone and not for a call in progress.
    deposits->duringInsert = {};
    deposits->busy = true;
    const QDBusMessage refused = dp("UpdateDPDatum", {1, "X"});
    EXPECT_EQ(refused.errorName(), busyError);
    EXPECT_EQ(refused.errorMessage(), "The deposit editor is busy with a dialog; try again when it is closed");
    EXPECT_EQ(scalar("select DATUM from dpgeol where DEPNO = 1").toString(), "NAD27");
    // Being busy holds back the setter above but not this property, which still answers.
    EXPECT_EQ(vandra::test::replyValue(client->getProperty("/DPServer", "KolvikADO.IDPServer", "CurrentMDBFileName")),
              db->sqlitePath());
}

TEST_P(EditorServerTest, TheGroupServerDrivesTheGroupEditor)
{
    dm->dggeol->Open();
    // The editor shows group 8 while the getter below is asked for group 7, so a property follows
    // the record shown and a getter follows its key.
    dm->dggeol->Locate("DGNO", 8);
    EXPECT_EQ(vandra::test::replyValue(client->getProperty("/DGServer", "KolvikADO.IDGServer", "Longitude")).toDouble(),
              -76.75);
    EXPECT_EQ(answer(dg("GetDGLatLong", {7})), (QVariantList{45.5, -75.25}));
    answer(dg("UpdateDGDigitizedRecord", {7, 1.0, 2.0, 26911}));
    EXPECT_EQ(groups->log, (QStringList{"AppendDetailRecord dgdigitized", "StampDigitizedPosition 7 1 26911"}));
    EXPECT_EQ(answer(dg("GetDGDigitizedRecord", {7})), (QVariantList{1.0, 2.0, 26911}));
    // Groups are numbered on their own: 9 follows group 8, whatever numbers the deposits have
    // reached.
    EXPECT_EQ(answer(dg("AddDGRecord", {5.0, 6.0})), QVariantList{9});
    // Shows that the group calls did not run handlers of the deposit editor.
    EXPECT_TRUE(deposits->log.isEmpty());
}

TEST_P(EditorServerTest, MalformedArgumentsGetAClearErrorAndChangeNothing)
{
    // The key is sent as a string, which makes the signature "sdd" where an int32 and two doubles
    // are wanted. It is not converted, even though the text is a number.
    const QDBusMessage reply = dp("UpdateDPLatLong", {"2", 1.0, 2.0});
    EXPECT_EQ(reply.errorName(), invalidArgs);
    EXPECT_EQ(reply.errorMessage(),
              "UpdateDPLatLong takes (DEPNO: int32, Latitude: double, Longitude: double), not values of signature \"sdd\"");
    EXPECT_EQ(scalar("select LATDD from dpgeol where DEPNO = 2").toDouble(), 60.5);

    // A standard client: gdbus reads the member's types from the introspection data.
    const QString service = QDBusConnection::sessionBus().baseService();
    // Arguments are plain text on the command line, so this call works only if the introspection
    // data declares the key as an integer and the reply as two doubles.
    const vandra::test::ProcessResult got =
        vandra::test::gdbusCall(service, "/DPServer", "KolvikADO.IDPServer.GetDPLatLong", {"1"});
    EXPECT_EQ(got.output.trimmed(), "(52.25, -110.5)");
    // Latitude 1 is valid and longitude 200 is not, so the message must name the longitude. The
    // tool also has to exit with an error, which is what a script would test for.
    const vandra::test::ProcessResult bad =
        vandra::test::gdbusCall(service, "/DPServer", "KolvikADO.IDPServer.UpdateDPLatLong", {"2", "1", "200"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.output.contains("Longitude must lie between -180 and 180 degrees, not 200")) << bad.output.toStdString();
}

// Each test above runs once for every kind, with the kind's name in the test name.
INSTANTIATE_TEST_SUITE_P(Kinds, EditorServerTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
