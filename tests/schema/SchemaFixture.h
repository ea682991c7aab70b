#pragma once
// A fresh database of one kind with an open Connection, built by the schema builder.
#include <memory>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/ui/QtPrinters.h"
#include "platform/data/Connection.h"
#include "schema/Builder.h"

namespace vandra::schema::test {

using vandra::test::Kind;

// A database kind with the schema level built on it.
struct Variant {
    Kind kind;
    SchemaLevel level;
};

inline std::string variantName(const ::testing::TestParamInfo<Variant>& info)
{
    return vandra::test::kindName(info.param.kind).toStdString() + "_" +
           levelText(info.param.level).remove('.').toStdString();
}

// SQLite at both levels, PostgreSQL (where yes/no is text at every level).
inline auto allVariants()
{
    return ::testing::Values(Variant{Kind::SQLite, SchemaLevel::Level321}, Variant{Kind::SQLite, SchemaLevel::Level322},
                             Variant{Kind::PostgreSQL, SchemaLevel::Level321});
}

// Opens a fresh database of the kind; skips (or fails under CI) when PostgreSQL is not configured.
#define VANDRA_OPEN_FRESH(db, connection, kind)                                \
    do {                                                                       \
        if ((kind) == ::vandra::test::Kind::PostgreSQL)                        \
            VANDRA_REQUIRE_POSTGRES();                                         \
        db = std::make_unique<::vandra::test::TestDatabase>(kind);             \
        (connection).open(db->connectionString());                             \
    } while (0)

} // namespace vandra::schema::test
