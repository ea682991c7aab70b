#pragma once
// The two forms of a position in dpgeol and dggeol: degrees, minutes and seconds with a hemisphere letter,
// and signed decimal degrees (negative south and west). The deposit and group editors convert between them
// on their master table's current row, leaving it in edit state for the posting rules to stamp.
#include <QString>
#include <QVariant>

namespace vandra::data {
class Dataset;
}

namespace kolvik {

struct Dms {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    bool negative = false;  // south or west
};

enum class Axis { Latitude, Longitude };

// Both conversions refuse, with vandra::data::FieldValueError, what is not a position on the axis: a value
// that is not finite, a part above its field's range (degrees 90 or 180, minutes and seconds 59), and a
// position beyond 90 (latitude) or 180 (longitude) degrees either way.

// Decimal degrees from the stored parts: each part counts when it is above 0, as a whole number (halves to
// the even neighbour), else as 0; the sign is negative exactly when the letter is the axis' negative letter
// (S, W; compared with its case).
double decimalDegrees(Axis axis, const QVariant& degrees, const QVariant& minutes, const QVariant& seconds,
                      const QVariant& letter);
// Whole degrees, minutes and seconds of a decimal value, seconds rounded halves to even with carries.
Dms degreesMinutesSeconds(Axis axis, double decimal);

// The operations on the current row of a master table (dpgeol or dggeol), called after the user (or an
// automation call) wrote one coordinate field. Each puts the table in edit state. A refused conversion
// (the errors above; a NULL decimal value for computeParts) changes no column it would write and puts the
// field that was written back to the value it held before, so that the refused value is never posted.
// ComputeLatDD, ComputeLongDD: typedField is the part or letter written.
void computeDecimal(vandra::data::Dataset& master, Axis axis, const QString& typedField, const QVariant& typedBefore);
// ComputeLatDMS, ComputeLongDMS: the decimal field was written.
void computeParts(vandra::data::Dataset& master, Axis axis, const QVariant& decimalBefore);

} // namespace kolvik
