#include <cmath>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "schema/Builder.h"
#include "schema/FieldDefs.h"
#include "shell/deposit_editors/coordinates.h"

using namespace kolvik;
using vandra::data::Dataset;

namespace {

struct DecimalCase {
    QVariant degrees, minutes, seconds, letter;
    const char* negativeLetter;
    double expected;
};

TEST(Coordinates, DecimalFromParts)
{
    const QVariant null;
    const DecimalCase cases[] = {
        {45, 30, 0.0, "S", "S", -45.5},
        {45, 30, 0.0, "N", "S", 45.5},
        {45, 30, 0.0, null, "S", 45.5},
        {45, 30, 0.0, "s", "S", 45.5},            // the letter is compared with its case
        {45, 30, 30.5, "N", "S", 45 + 30 / 60.0 + 30 / 3600.0},  // halves to even: 30 seconds
        {45, 30, 31.5, "N", "S", 45 + 30 / 60.0 + 32 / 3600.0},  // 32 seconds
        {10, null, 36.0, "W", "W", -10.01},
        {-5, 10, 0.0, "N", "S", 10 / 60.0},       // a negative part counts as 0
        {null, null, null, "N", "S", 0.0},
    };
    for (const DecimalCase& c : cases)
        EXPECT_DOUBLE_EQ(decimalDegrees(c.degrees, c.minutes, c.seconds, c.letter, c.negativeLetter), c.expected)
            << c.degrees.toString().toStdString() << " " << c.minutes.toString().toStdString() << " "
            << c.seconds.toString().toStdString() << " " << c.letter.toString().toStdString();
}

TEST(Coordinates, PartsFromDecimal)
{
    const struct { double decimal; Dms expected; } cases[] = {
        {45.3, {45, 18, 0, false}},        // seconds round to 60 and carry into the minutes
        {-12.25, {12, 15, 0, true}},
        {123.456, {123, 27, 22, false}},
        {0.9999999, {1, 0, 0, false}},     // both carries
        {-0.0001, {0, 0, 0, true}},
        {0.0, {0, 0, 0, false}},
    };
    for (const auto& c : cases) {
        const Dms dms = degreesMinutesSeconds(c.decimal);
        EXPECT_EQ(dms.degrees, c.expected.degrees) << c.decimal;
        EXPECT_EQ(dms.minutes, c.expected.minutes) << c.decimal;
        EXPECT_EQ(dms.seconds, c.expected.seconds) << c.decimal;
        EXPECT_EQ(dms.negative, c.expected.negative) << c.decimal;
    }
}

// The operations on a deposit and a group master table of a real database.
class CoordinateOperations : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        connection.open(db.connectionString());
        vandra::schema::buildDatabase(connection, {});
        const QString key = table() == QLatin1String("dpgeol") ? "DEPNO" : "DGNO";
        connection.execute(QString("INSERT INTO %1 (%2, LATDD, LONGDD) VALUES (1, 95.0, -12.25)").arg(table(), key));
        master.SetConnection(&connection);
        master.SetTableName(table());
        master.SetIndexFieldNames(key);
        master.SetFieldDefs(vandra::schema::fieldDefs(table()));
        master.Open();
    }
    QString table() const { return QString::fromLatin1(GetParam()); }

    vandra::test::TestDatabase db{vandra::test::Kind::SQLite};
    vandra::data::Connection connection;
    vandra::data::Table master;
};

TEST_P(CoordinateOperations, WritesTheOtherFormAndLeavesTheRowInEdit)
{
    computeParts(master, Axis::Longitude);
    EXPECT_EQ(master.State(), vandra::data::DatasetState::Edit);
    EXPECT_EQ(master.FieldByName("LONGDEG")->AsInteger(), 12);
    EXPECT_EQ(master.FieldByName("LONGMIN")->AsInteger(), 15);
    EXPECT_EQ(master.FieldByName("LONGSEC")->AsFloat(), 0.0);
    EXPECT_EQ(master.FieldByName("EW")->AsString(), "W");

    master.FieldByName("LONGSEC")->SetAsFloat(36);
    computeDecimal(master, Axis::Longitude);
    EXPECT_DOUBLE_EQ(master.FieldByName("LONGDD")->AsFloat(), -(12 + 15 / 60.0 + 36 / 3600.0));
    master.Post();
    EXPECT_DOUBLE_EQ(connection.scalar(QString("SELECT LONGDD FROM %1").arg(table())).toDouble(),
                     -(12 + 15 / 60.0 + 36 / 3600.0));
}

TEST_P(CoordinateOperations, RefusedValuesChangeNothing)
{
    // 95 degrees of latitude is outside LATDEG's range: nothing of the row is converted.
    EXPECT_THROW(computeParts(master, Axis::Latitude), vandra::data::FieldValueError);
    EXPECT_TRUE(master.FieldByName("LATDEG")->IsNull());
    EXPECT_TRUE(master.FieldByName("NS")->IsNull());
    EXPECT_DOUBLE_EQ(master.FieldByName("LATDD")->AsFloat(), 95.0);

    master.FieldByName("LATDD")->Clear();
    EXPECT_THROW(computeParts(master, Axis::Latitude), vandra::data::FieldValueError);
    EXPECT_EQ(master.State(), vandra::data::DatasetState::Edit);
    EXPECT_TRUE(master.FieldByName("LATMIN")->IsNull());
}

INSTANTIATE_TEST_SUITE_P(Masters, CoordinateOperations, testing::Values("dpgeol", "dggeol"));

} // namespace
