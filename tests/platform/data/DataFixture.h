#pragma once
// A fresh database of each kind with an open Connection, and the declared column types of both kinds.
#include <memory>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/data/Connection.h"

namespace vandra::data::test {

using vandra::test::Kind;

class DataTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override;

    // The declared type of a column kind: "int", "smallint", "float", "text(n)", "memo", "bool" (0/1)
    // and "yesno" ('T'/'F'); on PostgreSQL the domains are created on first use.
    QString type(const QString& kind);
    // Runs CREATE TABLE name (columns), the columns written "NAME int, TITLE text(50)".
    void createTable(const QString& name, const QString& columns, const QString& constraints = {});
    bool isServer() const { return GetParam() == Kind::PostgreSQL; }

    std::unique_ptr<vandra::test::TestDatabase> db;
    Connection connection;
};

std::string kindName(const ::testing::TestParamInfo<Kind>& info);

#define VANDRA_DATA_TEST_BOTH_KINDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Kinds, Suite, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), ::vandra::data::test::kindName)

} // namespace vandra::data::test
