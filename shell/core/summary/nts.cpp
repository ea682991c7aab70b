/*
 * Finds a map-sheet id by dividing latitude and longitude into nested grid cells. Coverage is
 * checked first, which keeps the grid indices from going negative. Quotients and remainders then
 * give the primary number and pick the letter and the sheet from small tables, and AppendPadded
 * writes the numbers.
 */
#include "shell/core/summary/nts.h"

#include <cmath>
#include "shell/core/summary/SummaryTexts.h"

namespace kolvik {
namespace {

struct Box {
    double south, north, east, west;
};

constexpr Box kCoverage[] = {{41.5, 68, 52, 141}, {68, 80, 64, 141}, {80, 83.25, 60, 104}};

// Map-area letters by letter row (south to north) and letter column (east to west).
const char* const kLettersBelow68[] = {"ABCD", "HGFE", "IJKL", "PONM"};
const char* const kLettersFrom68[] = {"AB", "DC", "EF", "HG"};
// Sheet numbers by sheet row (south to north) and sheet column (east to west).
constexpr int kSheets[4][4] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {9, 10, 11, 12}, {16, 15, 14, 13}};

} // namespace

bool InNtsCoverage(double latitude, double longitude)
{
    // Bounds are inclusive. NaN fails every comparison, so it never reaches the integer casts in
    // NtsMapSheetId.
    for (const Box& box : kCoverage)
        if (latitude >= box.south && latitude <= box.north && longitude >= box.east && longitude <= box.west)
            return true;
    return false;
}

QString NtsMapSheetId(double latitude, double longitude)
{
    if (!InNtsCoverage(latitude, longitude))
        return {};
    // At 49.3 N, 123.1 W, q is 37, so row 2, letterRow 1, sheetRow 1; cell is 150, so
    // primaryColumn 9, letterColumn 1. That gives 92, G and sheet 6: "092G06".
    const int q = static_cast<int>(std::trunc((latitude - 40) / 0.25));
    const int row = q / 16;
    const int letterRow = (q % 16) / 4;
    const int sheetRow = q % 4;

    int cell;
    int primaryColumn;
    int letterColumn;
    int primary;
    QChar letter;
    if (latitude < 68) {
        cell = static_cast<int>(std::trunc((longitude - 48) / 0.5));
        primaryColumn = cell / 16;
        letterColumn = (cell % 16) / 4;
        primary = row + 10 * primaryColumn;
        letter = QLatin1Char(kLettersBelow68[letterRow][letterColumn]);
    } else {
        // Cells widen from half a degree to 1 degree from 68 and 2 degrees from 80, so a primary
        // column holds 8 cells instead of 16, in two letter columns.
        cell = latitude < 80 ? static_cast<int>(std::trunc(longitude - 48))
                             : static_cast<int>(std::trunc((longitude - 56) / 2));
        primaryColumn = cell / 8;
        letterColumn = (cell % 8) / 4;
        if (latitude < 80)
            primary = row + 10 * primaryColumn;
        else
            primary = primaryColumn == 0 ? 120 : primaryColumn == 1 ? 340 : 560;
        letter = QLatin1Char(kLettersFrom68[letterRow][letterColumn]);
    }
    const int sheet = kSheets[sheetRow][cell % 4];
    QString id;
    id.reserve(6);
    AppendPadded(id, primary, 3);
    id.append(letter);
    AppendPadded(id, sheet, 2);
    return id;
}

} // namespace kolvik
