/*
 * Sets up, for each test, a seeded database, two fake editors, the automation server and a bus
 * client that calls it. The server reaches the editors through functions that look at the two open
 * flags, so a test can close an editor between calls. Setup goes from the data module to the
 * client, and teardown drops the server before the data module it works on.
 */
#pragma once
// The automation server on the session bus over a fresh database with a few deposits and groups, the
// data module installed as dmGlobal, each editor a FakeEditor that counts as open while its master table
// is open, and a client on a connection of its own.
#include <memory>
#include <QDBusConnection>
#include "FakeEditor.h"
#include "ServerCalls.h"
#include "shell/KolvikADO/automation/AutomationServer.h"
#include "shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {

class ServerFixture : public DataModuleTest, public ServerCalls {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // A fatal failure or skip in the base only returns from the base's SetUp, so it has to be
        // checked here before dm is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        dmGlobal = dm.get();
        // The rows differ on purpose in what they lack: deposit 3 has no coordinates or datum,
        // group 8 has coordinates but no datum, and only deposit 2 has a digitized position and
        // progress rows, two of them with different ranks.
        exec({
            "insert into dpgeol (DEPNO, DEPCLAN, LATDD, LONGDD, DATUM) values (1, 'Alpha', 52.25, -110.5, 'NAD27')",
            "insert into dpgeol (DEPNO, DEPCLAN, LATDD, LONGDD, DATUM) values (2, 'Beta', 60.5, 20.125, 'WGS84')",
            "insert into dpgeol (DEPNO, DEPCLAN) values (3, 'Gamma')",
            "insert into dpdigitized (DEPNO, RANK, DIGITIZED_X, DIGITIZED_Y, DIGITIZED_EPSG) values (2, 1, 500.5, 6000.25, 26911)",
            "insert into dpprogress (DEPNO, RANK, COMPSTAGE, PROGLEVEL) values (2, 1, 'Checked', 'Complete')",
            "insert into dpprogress (DEPNO, RANK, COMPSTAGE, PROGLEVEL) values (2, 2, 'Entered', 'Partial')",
            "insert into dggeol (DGNO, LATDD, LONGDD, DATUM) values (7, 45.5, -75.25, 'NAD83')",
            "insert into dggeol (DGNO, LATDD, LONGDD) values (8, 46.5, -76.75)",
            "insert into EPSG_Canada (DIGITIZED_EPSG, COORD_REFSYSNAME) values (26911, 'NAD83 / UTM zone 11N')",
        });
        deposits = std::make_unique<FakeEditor>(*dm, depositServerSide());
        groups = std::make_unique<FakeEditor>(*dm, groupServerSide());
        // A null pointer tells the server that the editor isn't open.
        server = std::make_unique<AutomationServer>(AutomationServer::Editors{
            [this] { return depositEditorOpen ? deposits.get() : nullptr; },
            [this] { return groupEditorOpen ? groups.get() : nullptr; }});
        QString problem;
        ASSERT_TRUE(server->registerObjects(QDBusConnection::sessionBus(), &problem)) << problem.toStdString();
        // The client addresses the server by the unique name of this process's connection, so the
        // calls reach this server whoever owns the well-known name.
        client = std::make_unique<vandra::test::BusClient>(vandra::test::clientConnection(),
                                                           QDBusConnection::sessionBus().baseService());
        dm->dpgeol->Open();
    }
    void TearDown() override
    {
        // The server goes first, while the data module and dmGlobal are still there.
        server.reset();
        dmGlobal = nullptr;
        DataModuleTest::TearDown();
    }

    bool depositEditorOpen = true;
    bool groupEditorOpen = true;
    std::unique_ptr<FakeEditor> deposits;
    std::unique_ptr<FakeEditor> groups;
    std::unique_ptr<AutomationServer> server;
};

} // namespace kolvik::test
