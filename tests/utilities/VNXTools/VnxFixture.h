#pragma once
// Small Vandra-like databases for the tools' checks: the metadata tables, a documented sample table,
// and a report that keeps its lines.
#include <csignal>
#include <functional>
#include <memory>
#include <QMap>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/ui/QtPrinters.h"
#include "platform/data/Connection.h"
#include "schema/Ddl.h"
#include "schema/Schema.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "utilities/VNXTools/CheckSupport.h"
#include "utilities/VNXTools/master.h"

namespace vnxtools::test {

using vandra::test::Kind;

inline std::string kindParamName(const ::testing::TestParamInfo<Kind>& info)
{
    return vandra::test::kindName(info.param).toStdString();
}

// A fresh, empty database of one kind with an open connection.
struct FreshDatabase {
    explicit FreshDatabase(Kind kind);
    std::unique_ptr<vandra::test::TestDatabase> db;
    vandra::data::Connection connection;
};

// A test run on each database kind with a fresh database; PostgreSQL is required under CI.
class FreshDatabaseTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        fresh = std::make_unique<FreshDatabase>(GetParam());
    }
    std::unique_ptr<FreshDatabase> fresh;
};

// Creates tables from descriptions (keys and indexes as described, no foreign keys).
void createTables(vandra::data::Connection& connection, const QList<vandra::schema::Table>& tables);
// The metadata tables (tabledoc, columndoc, entities, links, dbversion, ...), empty.
void createMetadataTables(vandra::data::Connection& connection);

// "sample": DEPNO int, RANK int, NAME text(20), NOTE memo, AMOUNT float, FLAG bool, CODE smallint and the
// revision stamp, keyed on DEPNO, RANK.
vandra::schema::Table sampleTable();
// Creates the metadata tables and the sample table, and documents the sample table in tabledoc and
// columndoc exactly as it is.
void createDocumentedSample(vandra::data::Connection& connection);

// A whole Vandra database with the demo's data, at the level given.
void buildDemoDatabase(vandra::data::Connection& connection,
                       vandra::schema::SchemaLevel level = vandra::schema::SchemaLevel::Level321);

// Every table's rows, each row as one text (columns in catalogue order, NULL as \N), sorted: two dumps
// are equal exactly when the tables and their rows are.
QMap<QString, QStringList> dumpDatabase(const vandra::data::Connection& connection);

// Expects the database to hold exactly the dump taken before, and an SQLite file to pass its
// integrity and foreign-key checks.
void expectAsBefore(vandra::data::Connection& connection, const QMap<QString, QStringList>& before);

// Runs a tool on a connection of its own, in a child process that is killed at the progress's nth
// step, then expects the database as it was (expectAsBefore).
void expectKilledToolChangesNothing(FreshDatabase& database, int step,
                                    const std::function<void(vandra::data::Connection& own,
                                                             vandra::ui::Progress& progress, Report& report)>& tool);

// The tools window, shown and connected to a database through its scripted dialogs.
struct ConnectedTools {
    explicit ConnectedTools(const QString& linkFile);
    vandra::ui::testing::ScriptedDialogs dialogs;
    TfmMaster fm;
};

// A report that keeps the lines written to it.
class LinesReport : public Report {
public:
    using Report::write;
    void write(const QStringList& lines) override { this->lines += lines; }
    QStringList lines;
};

using NoProgress = vandra::ui::SilentProgress;

// A progress that kills its own process at its nth step, as the system or the user might part-way
// through an operation.
class KillingProgress : public NoProgress {
public:
    explicit KillingProgress(int step) : m_step(step) {}
    void stepIt() override
    {
        if (++m_steps == m_step)
            raise(SIGKILL);
    }

private:
    int m_step;
    int m_steps = 0;
};

// A progress that records the positions it was set to and its steps.
class RecordingProgress : public vandra::ui::Progress {
public:
    void setText(const QString&) override {}
    void setMaximum(int value) override { maximum = value; }
    void setPosition(int value) override { position = value; }
    void setStep(int) override {}
    void stepIt() override { ++position; ++steps; }
    int maximum = -1;
    int position = 0;
    int steps = 0;
};

} // namespace vnxtools::test
