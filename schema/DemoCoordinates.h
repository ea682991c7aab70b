#pragma once
// Degrees, minutes and seconds of a coordinate, rounded to the whole second, for the rows of generated
// databases (the demo's and the benchmarks'), whose dpgeol rows hold both forms.
#include <cmath>

namespace vandra::schema {

struct Dms {
    int degrees;
    int minutes;
    double seconds;
};

inline Dms dms(double value)
{
    const long total = std::lround(std::fabs(value) * 3600.0);
    return {int(total / 3600), int((total % 3600) / 60), double(total % 60)};
}

} // namespace vandra::schema
