// "Set caption language": ECAPTION from FCAPTION in both metadata tables, as one unit.
#include <gtest/gtest.h>

#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "schema/Builder.h"
#include "schema/TableEntry.h"
#include "utilities/VNXTools/CaptionLanguage.h"
#include "utilities/VNXTools/VnxStrings.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;

namespace {

class CaptionLanguage : public FreshDatabaseTest {};

TEST_P(CaptionLanguage, CopiesFcaptionIncludingNulls)
{
    vandra::data::Connection& c = fresh->connection;
    createMetadataTables(c);
    // The two captions differ at the start, so an update that did nothing would be noticed.
    insertRows(c, {"tabledoc", {"TABLENAME", "ECAPTION", "FCAPTION"}, {{"sample", "Échantillon", "Sample"}}},
               SchemaLevel::Level321);
    // NOTE has no FCAPTION: its ECAPTION must become NULL and not keep "Remarque", since the copy
    // makes no exception for missing captions.
    insertRows(c, {"columndoc", {"TABLENAME", "FIELDNAME", "ECAPTION", "FCAPTION"},
                   {{"sample", "NAME", "Nom", "Name"}, {"sample", "NOTE", "Remarque", QVariant()}}},
               SchemaLevel::Level321);
    LinesReport report;
    setCaptionLanguage(c, report);

    // The closing line is a single space after success but an empty string after a failure, and
    // the comparison is exact.
    EXPECT_EQ(report.lines, (QStringList{"Setting ECAPTION to English ...", "Operation completed.", " "}));
    EXPECT_EQ(c.scalar("select ECAPTION from tabledoc").toString(), "Sample");
    EXPECT_EQ(c.scalar("select ECAPTION from columndoc where FIELDNAME = 'NAME'").toString(), "Name");
    EXPECT_TRUE(c.scalar("select ECAPTION from columndoc where FIELDNAME = 'NOTE'").isNull());
}

TEST_P(CaptionLanguage, ColumndocWithoutFcaptionUndoesTheTabledocUpdate)
{
    vandra::data::Connection& c = fresh->connection;
    QList<vandra::schema::Table> tabledocOnly;
    for (const vandra::schema::Table& table : vandra::schema::metadataTables())
        if (table.name == "tabledoc")
            tabledocOnly << table;
    createTables(c, tabledocOnly);
    // Built by hand without FCAPTION, so that the second update fails after the one on tabledoc
    // has already gone through.
    c.execute("create table columndoc (TABLENAME varchar(16), ECAPTION varchar(50))");
    insertRows(c, {"tabledoc", {"TABLENAME", "ECAPTION", "FCAPTION"}, {{"sample", "Échantillon", "Sample"}}},
               SchemaLevel::Level321);
    LinesReport report;
    // The error must reach the caller even though the report also records the failure.
    EXPECT_THROW(setCaptionLanguage(c, report), vandra::data::DataError);
    EXPECT_EQ(report.lines, (QStringList{"Setting ECAPTION to English ...", str(sOperationFailed), ""}));
    // The old caption is back, which shows that both updates share one transaction.
    EXPECT_EQ(c.scalar("select ECAPTION from tabledoc").toString(), "Échantillon");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CaptionLanguage, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
