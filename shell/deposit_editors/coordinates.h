#pragma once
// The two forms of a position in dpgeol and dggeol: degrees, minutes and seconds with a hemisphere letter,
// and signed decimal degrees (negative south and west). The deposit and group editors convert between them
// on their master table's current row, leaving it in edit state for the posting rules to stamp.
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

// Decimal degrees from the stored parts: each part counts when it is above 0, as a whole number (halves to
// the even neighbour), else as 0; the sign is negative exactly when the letter is the negative letter
// (compared with its case).
double decimalDegrees(const QVariant& degrees, const QVariant& minutes, const QVariant& seconds,
                      const QVariant& letter, const QString& negativeLetter);
// Whole degrees, minutes and seconds of a decimal value, seconds rounded halves to even with carries.
Dms degreesMinutesSeconds(double decimal);

enum class Axis { Latitude, Longitude };

// The operations on the current row of a master table (dpgeol or dggeol). Each puts the table in edit
// state. The decimal-to-parts conversions refuse a NULL decimal value with the data layer's value error
// and, like the others, change no column when a value is refused.
void computeDecimal(vandra::data::Dataset& master, Axis axis);  // ComputeLatDD, ComputeLongDD
void computeParts(vandra::data::Dataset& master, Axis axis);    // ComputeLatDMS, ComputeLongDMS

} // namespace kolvik
