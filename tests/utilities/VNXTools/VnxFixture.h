#pragma once
// Small Vandra-like databases for the tools' checks: the metadata tables, a documented sample table,
// and a report that keeps its lines.
#include <memory>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/ui/QtPrinters.h"
#include "platform/data/Connection.h"
#include "schema/Schema.h"
#include "utilities/VNXTools/CheckSupport.h"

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

// A report that keeps the lines written to it.
class LinesReport : public Report {
public:
    using Report::write;
    void write(const QStringList& lines) override { this->lines += lines; }
    QStringList lines;
};

// A progress that shows nothing.
class NoProgress : public vandra::ui::Progress {
public:
    void setText(const QString&) override {}
    void setMaximum(int) override {}
    void setPosition(int) override {}
    void setStep(int) override {}
    void stepIt() override {}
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
