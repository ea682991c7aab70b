#pragma once
// The data module connected to a fresh, empty level-3.21 database of one kind, built by the schema
// builder; tests insert the few rows they need.
#include <memory>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "schema/Builder.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"

namespace kolvik::test {

using vandra::test::Kind;

inline std::string kindParamName(const ::testing::TestParamInfo<Kind>& info)
{
    return vandra::test::kindName(info.param).toStdString();
}

// Databases of either kind; a test suite says which through kindUnderTest().
class DataModuleFixture : public ::testing::Test {
protected:
    virtual Kind kindUnderTest() const = 0;

    void SetUp() override
    {
        if (kindUnderTest() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        db = std::make_unique<vandra::test::TestDatabase>(kindUnderTest());
        {
            vandra::data::Connection builder;
            builder.open(db->connectionString());
            vandra::schema::buildDatabase(builder, {});
        }
        UserInitials = QStringLiteral("ABC");
        dm = std::make_unique<TdmGlobal>();
        dm->Connect(db->connectionString());
    }
    void TearDown() override
    {
        dm.reset();
        UserInitials.clear();
    }

    // Runs setup statements (values spliced only by the tests themselves).
    void exec(const QStringList& statements)
    {
        for (const QString& sql : statements)
            dm->Database1.execute(sql);
    }
    QVariant scalar(const QString& sql) { return dm->Database1.scalar(sql); }

    std::unique_ptr<vandra::test::TestDatabase> db;
    std::unique_ptr<TdmGlobal> dm;
};

class DataModuleTest : public DataModuleFixture, public ::testing::WithParamInterface<Kind> {
protected:
    Kind kindUnderTest() const override { return GetParam(); }
};

inline auto bothKinds() { return ::testing::Values(Kind::SQLite, Kind::PostgreSQL); }

} // namespace kolvik::test
