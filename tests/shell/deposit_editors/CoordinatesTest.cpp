/*
 * Checks the conversion between decimal degrees and degrees, minutes and seconds, first as plain
 * functions and then on a table row. The plain tests run tables of cases through decimalDegrees
 * and degreesMinutesSeconds, with values off the axis that must raise FieldValueError. The
 * parameterized tests run computeParts and computeDecimal on a row in edit in a fresh SQLite
 * database, once for each master table. The caller sets the typed field first and passes the value
 * it held before, because a refused conversion restores that value.
 */
#include <cmath>
#include <limits>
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
using vandra::data::FieldValueError;

namespace {

// NaN compares false with both bounds, so a check written as "below the minimum or above the
// maximum" would let it through; the refusal cases need it beside the infinities.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// One conversion with its signed result. A null part counts as 0, and a letter that is null or in
// the wrong case leaves the result positive.
struct DecimalCase {
    Axis axis;
    QVariant degrees, minutes, seconds, letter;
    double expected;
};

TEST(Coordinates, DecimalFromParts)
{
    const QVariant null;
    // For the longitude case with null minutes the sum is 10 + 0/60 + 36/3600 = 10.01, and W makes
    // it -10.01. The two half-second cases together pin the rounding: 30.5 goes down to 30 and
    // 31.5 up to 32, while plain rounding up would give 31 for the first.
    const DecimalCase cases[] = {
        {Axis::Latitude, 45, 30, 0.0, "S", -45.5},
        {Axis::Latitude, 45, 30, 0.0, "N", 45.5},
        {Axis::Latitude, 45, 30, 0.0, null, 45.5},
        {Axis::Latitude, 45, 30, 0.0, "s", 45.5},            // the letter is compared with its case
        {Axis::Latitude, 45, 30, 30.5, "N", 45 + 30 / 60.0 + 30 / 3600.0},  // halves to even: 30 seconds
        {Axis::Latitude, 45, 30, 31.5, "N", 45 + 30 / 60.0 + 32 / 3600.0},  // 32 seconds
        {Axis::Longitude, 10, null, 36.0, "W", -10.01},
        {Axis::Latitude, -5, 10, 0.0, "N", 10 / 60.0},       // a negative part counts as 0
        {Axis::Latitude, null, null, null, "N", 0.0},
        {Axis::Latitude, 90, 0, 0.0, "S", -90.0},            // the poles and the date line are positions
        {Axis::Longitude, 180, 0, 0.0, "E", 180.0},
    };
    // Sums of sixtieths are not exact in binary, so the comparison allows the few last places of
    // EXPECT_DOUBLE_EQ. The streamed parts tell which case failed.
    for (const DecimalCase& c : cases)
        EXPECT_DOUBLE_EQ(decimalDegrees(c.axis, c.degrees, c.minutes, c.seconds, c.letter), c.expected)
            << c.degrees.toString().toStdString() << " " << c.minutes.toString().toStdString() << " "
            << c.seconds.toString().toStdString() << " " << c.letter.toString().toStdString();
}

TEST(Coordinates, PartsFromDecimal)
{
    // 123.456 leaves 0.456 * 60 = 27.36 minutes, and 0.36 * 60 = 21.6 seconds, which round to 22.
    // For 0.9999999 the seconds round to 60, which makes 60 minutes, which makes 1 degree.
    const struct { Axis axis; double decimal; Dms expected; } cases[] = {
        {Axis::Latitude, 45.3, {45, 18, 0, false}},        // seconds round to 60 and carry into the minutes
        {Axis::Latitude, -12.25, {12, 15, 0, true}},
        {Axis::Longitude, 123.456, {123, 27, 22, false}},
        {Axis::Latitude, 0.9999999, {1, 0, 0, false}},     // both carries
        {Axis::Latitude, -0.0001, {0, 0, 0, true}},
        {Axis::Latitude, 0.0, {0, 0, 0, false}},
        {Axis::Latitude, -90.0, {90, 0, 0, true}},
        {Axis::Longitude, 180.0, {180, 0, 0, false}},
    };
    for (const auto& c : cases) {
        const Dms dms = degreesMinutesSeconds(c.axis, c.decimal);
        EXPECT_EQ(dms.degrees, c.expected.degrees) << c.decimal;
        EXPECT_EQ(dms.minutes, c.expected.minutes) << c.decimal;
        EXPECT_EQ(dms.seconds, c.expected.seconds) << c.decimal;
        // The sign travels apart from the parts because a degree count of 0 cannot carry it:
        // -0.0001 is 0.36 seconds, rounds to 0, 0, 0 and is still negative.
        EXPECT_EQ(dms.negative, c.expected.negative) << c.decimal;
    }
}

// Values that are not a position on the axis are refused before anything is computed from them.
TEST(Coordinates, RefusesWhatIsNoPosition)
{
    // The huge and infinite values matter because converting a double outside the range of an int
    // is undefined in C++; the range has to be checked before the whole degrees are taken.
    const struct { Axis axis; double decimal; } decimals[] = {
        {Axis::Latitude, 90.5}, {Axis::Latitude, -200}, {Axis::Longitude, 180.01}, {Axis::Longitude, 1e300},
        {Axis::Latitude, -1e300}, {Axis::Latitude, nan}, {Axis::Longitude, inf}, {Axis::Longitude, -inf},
    };
    for (const auto& c : decimals)
        EXPECT_THROW(degreesMinutesSeconds(c.axis, c.decimal), FieldValueError) << c.decimal;

    const QVariant null;
    // 60 minutes are refused, not carried into the degrees. 180 degrees and 1 second pass as
    // single parts but lie 1/3600 of a degree beyond the date line.
    const struct { Axis axis; QVariant degrees, minutes, seconds; } parts[] = {
        {Axis::Latitude, 91, 0, 0.0},
        {Axis::Latitude, 90, 30, 0.0},        // each part in its range, the position beyond the pole
        {Axis::Longitude, 180, 0, 1.0},
        {Axis::Longitude, 10, 60, 0.0},
        {Axis::Latitude, 10, null, 59.5},     // above the seconds' range before rounding
        {Axis::Latitude, 10, 0, 1e300},
        {Axis::Longitude, 10, 0, nan},
        {Axis::Longitude, 10, 0, -inf},
    };
    for (const auto& c : parts)
        EXPECT_THROW(decimalDegrees(c.axis, c.degrees, c.minutes, c.seconds, "N"), FieldValueError)
            << c.degrees.toString().toStdString() << " " << c.minutes.toString().toStdString() << " "
            << c.seconds.toString().toStdString();
}

// The operations on a deposit and a group master table of a real database, whose row starts at
// 45°30'0" N, 12°15'0" W in both forms.
class CoordinateOperations : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The order matters: the schema is built through the open connection, and the row can be
        // inserted only once its table exists.
        connection.open(db.connectionString());
        vandra::schema::buildDatabase(connection, {});
        // Both forms agree at the start: 45 + 30/60 = 45.5, and 12 + 15/60 = 12.25, negative for
        // W.
        connection.execute(QString("INSERT INTO %1 (%2, LATDEG, LATMIN, LATSEC, NS, LATDD, LONGDEG, LONGMIN, LONGSEC, "
                                   "EW, LONGDD) VALUES (1, 45, 30, 0, 'N', 45.5, 12, 15, 0, 'W', -12.25)")
                               .arg(table(), key()));
        // The table is set up but left closed, so that a test can change the stored row by SQL
        // before it opens the table and reads it.
        master.SetConnection(&connection);
        master.SetTableName(table());
        master.SetIndexFieldNames(key());
        master.SetFieldDefs(vandra::schema::fieldDefs(table()));
    }
    QString table() const { return QString::fromLatin1(GetParam()); }
    QString key() const { return table() == QLatin1String("dpgeol") ? "DEPNO" : "DGNO"; }
    // Every coordinate column of the stored row, as text.
    QString stored()
    {
        // The table holds a single row, so the queries need no WHERE. A NULL turns into an empty
        // text, which still shows in the joined string as an extra blank.
        QStringList values;
        for (const char* column : {"LATDEG", "LATMIN", "LATSEC", "NS", "LATDD", "LONGDEG", "LONGMIN", "LONGSEC", "EW",
                                   "LONGDD"})
            values << connection.scalar(QString("SELECT %1 FROM %2").arg(column, table())).toString();
        return values.join(' ');
    }

    // Members are destroyed in reverse order: the table goes before the connection it points to,
    // and the connection before the database it is open on.
    vandra::test::TestDatabase db{vandra::test::Kind::SQLite};
    vandra::data::Connection connection;
    vandra::data::Table master;
};

TEST_P(CoordinateOperations, WritesTheOtherFormAndLeavesTheRowInEdit)
{
    master.Open();
    master.Edit();
    // The old value has to be read before the field is overwritten, since computeParts can restore
    // only what it is given.
    const QVariant before = master.FieldByName("LONGDD")->Value();
    master.FieldByName("LONGDD")->SetAsFloat(-12.5);
    // -12.5 splits into 12 degrees, 30 minutes and 0 seconds, and the minus becomes the letter W.
    computeParts(master, Axis::Longitude, before);
    EXPECT_EQ(master.State(), vandra::data::DatasetState::Edit);
    EXPECT_EQ(master.FieldByName("LONGDEG")->AsInteger(), 12);
    EXPECT_EQ(master.FieldByName("LONGMIN")->AsInteger(), 30);
    EXPECT_EQ(master.FieldByName("LONGSEC")->AsFloat(), 0.0);
    EXPECT_EQ(master.FieldByName("EW")->AsString(), "W");

    // The way back starts from the parts just computed: 12 + 30/60 + 36/3600 = 12.51, made
    // negative by the W still in EW. The 0.0 passed on is what LONGSEC held before.
    master.FieldByName("LONGSEC")->SetAsFloat(36);
    computeDecimal(master, Axis::Longitude, "LONGSEC", 0.0);
    EXPECT_DOUBLE_EQ(master.FieldByName("LONGDD")->AsFloat(), -(12 + 30 / 60.0 + 36 / 3600.0));
    // The conversions change only the row in edit. The stored value follows with this Post, which
    // the query then confirms on the database itself.
    master.Post();
    EXPECT_DOUBLE_EQ(connection.scalar(QString("SELECT LONGDD FROM %1").arg(table())).toDouble(),
                     -(12 + 30 / 60.0 + 36 / 3600.0));
}

// A refused conversion puts back the field that was typed, so that the next post stores nothing of it.
TEST_P(CoordinateOperations, RefusedConversionPutsTheTypedFieldBack)
{
    const QVariant null;
    // A refusal can come from the typed value or from a part already stored. With LONGMIN stored
    // as 75, the typed 10 degrees are fine by themselves, yet the conversion fails and LONGDEG is
    // what goes back.
    const struct {
        const char* name;
        const char* storedBefore;  // a stored value the row is read with, or ""
        Axis axis;
        bool toDecimal;            // computeDecimal, else computeParts
        const char* typedField;
        QVariant typed;
    } cases[] = {
        {"DecimalOutOfRange", "", Axis::Latitude, false, "LATDD", 200.0},
        {"DecimalBeyondThePole", "", Axis::Latitude, false, "LATDD", -90.5},
        {"DecimalBeyondTheDateLine", "", Axis::Longitude, false, "LONGDD", 180.5},
        {"HugeDecimal", "", Axis::Longitude, false, "LONGDD", 1e300},
        {"ClearedDecimal", "", Axis::Latitude, false, "LATDD", null},
        {"PartsBeyondThePole", "LATDEG = 90", Axis::Latitude, true, "LATMIN", 30},
        {"StoredMinutesOutOfRange", "LONGMIN = 75", Axis::Longitude, true, "LONGDEG", 10},
        {"StoredHugeSeconds", "LATSEC = 1e300", Axis::Latitude, true, "NS", "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is closed while the row is changed by SQL, so that the Open below reads the
        // prepared values.
        master.Close();
        if (*c.storedBefore)
            connection.execute(QString("UPDATE %1 SET %2").arg(table(), c.storedBefore));
        // Taken after the preparation, so the comparison at the end expects the odd stored value,
        // such as 75 minutes, to be left as it was.
        const QString start = stored();
        master.Open();
        master.Edit();
        vandra::data::Field* typed = master.FieldByName(c.typedField);
        const QVariant before = typed->Value();
        typed->SetValue(c.typed);
        if (c.toDecimal)
            EXPECT_THROW(computeDecimal(master, c.axis, c.typedField, before), FieldValueError);
        else
            EXPECT_THROW(computeParts(master, c.axis, before), FieldValueError);
        EXPECT_EQ(master.State(), vandra::data::DatasetState::Edit);
        EXPECT_EQ(typed->Value(), before);
        // The row is still in edit, so this Post would store whatever the refused conversion had
        // left in it.
        master.Post();
        EXPECT_EQ(stored(), start);
        master.Close();
        // Undoes the columns that the storedBefore texts change, so that each case starts from the
        // same position. A new case that prepares another column has to add it here.
        connection.execute(QString("UPDATE %1 SET LATDEG = 45, LATMIN = 30, LATSEC = 0, LONGMIN = 15").arg(table()));
    }
}

INSTANTIATE_TEST_SUITE_P(Masters, CoordinateOperations, testing::Values("dpgeol", "dggeol"));

} // namespace
