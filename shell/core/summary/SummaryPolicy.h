#pragma once
// What the programs that write the derived tables do differently. The shell's refresh, the maintenance
// tools and the extra-tables program share one builder; each passes its policy.
namespace kolvik {

struct SummaryPolicy {
    // Keys declared as named constraints (PK_TK_RECORDCOUNT...) or inline.
    bool namedConstraints = true;
    // Drop all three tables before creating any, or each just before it is created.
    bool dropAllFirst = false;
    // The text rules' NULL handling. Shell: a NULL first name or commodity leaves the text empty and a later
    // value follows a leading "; "; every later country row adds " / ". Otherwise only non-NULL values are
    // joined, with no separator while the text is still empty.
    bool separatorsForNulls = true;
    // Minutes and seconds of the longitude as two digits ("123.06.30 W") or as plain numbers ("123.6.30 W").
    bool paddedLongitudeParts = true;
    // NULL DEPCLAN written as empty text, NULL coordinates as 0; otherwise NULL kept.
    bool emptyClanAndZeroCoordinates = false;
    // Map-sheet rows added for Canadian records after each summary table.
    bool fillMapSheets = true;
    // tk_recordcount created by the statement in lower case, constraint "pk_tk_recordcount".
    bool lowerCaseRecordCount = false;
    // COUNTRY holds the RANK 1 country row's COUNTRY alone (NULL when there is none), not every country
    // with its province.
    bool firstCountryOnly = false;

    static SummaryPolicy shell() { return {}; }
    static SummaryPolicy maintenanceTools()
    {
        return {.namedConstraints = false, .dropAllFirst = true, .separatorsForNulls = false,
                .paddedLongitudeParts = false, .emptyClanAndZeroCoordinates = true, .fillMapSheets = false};
    }
    static SummaryPolicy extraTables()
    {
        return {.fillMapSheets = false, .lowerCaseRecordCount = true, .firstCountryOnly = true};
    }
};

} // namespace kolvik
