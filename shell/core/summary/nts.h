#pragma once
// Sheet ids of the 1:50,000 map sheets of the National Topographic System of Canada, from a position.
#include <QString>

namespace kolvik {

// Whether the point lies in the covered area. Longitude is in degrees WEST POSITIVE.
bool InNtsCoverage(double latitude, double longitude);
// The sheet id ("092G06") of the point, or an empty text outside the covered area. Longitude west positive.
QString NtsMapSheetId(double latitude, double longitude);

} // namespace kolvik
