#pragma once
// Databases for the query program's tests: the schema at a level on either kind, with the records and
// derived tables a test needs, and the main window driven through scripted dialogs.
#include <memory>
#include <gtest/gtest.h>
#include <QDir>
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "query/core/mastform.h"
#include "query/core/startinf.h"
#include "schema/Ddl.h"

namespace tessik::test {

using vandra::test::Kind;
using vandra::schema::SchemaLevel;

struct Variant {
    Kind kind;
    SchemaLevel level;
};
std::string variantName(const ::testing::TestParamInfo<Variant>& info);

// A database of the variant: the schema, three deposits and the derived tables built from them.
class QueryTest : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool isServer() const { return GetParam().kind == Kind::PostgreSQL; }
    // A statement on a writable connection to the test database.
    void exec(const QString& sql);
    // The main window after the information window was accepted.
    std::unique_ptr<TfmMaster> createMaster();
    // Scripts the chooser answering Select on the first data-link file of the current folder.
    void expectChooser();
    // Scripts the chooser (the first data-link file) and the entity chooser (the entity group given).
    void expectSelection(const QString& entityGroup);

    std::unique_ptr<vandra::test::TestDatabase> db;
    vandra::data::Connection writer;
    vandra::ui::testing::ScriptedDialogs dialogs;

private:
    QString m_previousFolder;
};

#define TESSIK_ALL_VARIANTS(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Variants, Suite,                                                                 \
                             ::testing::Values(Variant{Kind::SQLite, SchemaLevel::Level321},                 \
                                               Variant{Kind::SQLite, SchemaLevel::Level322},                 \
                                               Variant{Kind::PostgreSQL, SchemaLevel::Level321},             \
                                               Variant{Kind::PostgreSQL, SchemaLevel::Level322}),            \
                             ::tessik::test::variantName)

} // namespace tessik::test
