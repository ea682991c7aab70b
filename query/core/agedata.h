#pragma once
// Geological ages of a table's records in millions of years: the age lookup (agetsma), each age
// table's age data (one row per record whose named ages resolve: its keys, CTRYHOST, STARTMA, ENDMA),
// the list of records whose ages do not resolve, and the evaluation of an age filter into a key set.
#include <QString>
#include <QStringList>

namespace vandra::data {
class MemDataset;
}
namespace vandra::ui {
class Progress;
}

namespace tessik {

class SqlNames;
class TSearchTable;
class TdmGlobalC;
class TdmQuery;

// "T_agedata": the name under which the age data of a table is registered.
QString ageDataName(const QString& table);

// Fills the lookup from agetsma (NULL ages read as 0), replacing what it held.
void LoadAgeLookup(TdmGlobalC& global, vandra::data::MemDataset& lookup, vandra::ui::Progress* progress);

// Builds the age data of the table from the database and registers it in the query module, replacing
// an earlier one. Returns the first key of every record whose ages do not resolve: no start age, or a
// start or end text ("AGE" or "AGE, QUALIFIER") that is not exactly an AGECOMBO of the lookup. A
// record without an end age ends at its start age's end.
QStringList BuildAgeData(TdmGlobalC& global, TdmQuery& query, SqlNames& names, const TSearchTable& table,
                         vandra::ui::Progress* progress);

// Writes the rejected keys, one a line, as "T_baddata.txt" in the current folder; returns its path.
QString WriteUnreferencedAges(const QString& table, const QStringList& keys);

// Appends to the key set (fields named as the age data's keys) the keys of the age rows that pass the
// filter; the age data is left unfiltered. DataError for a malformed filter.
void EvaluateAgeFilter(vandra::data::MemDataset& ageData, const QString& filter, vandra::data::MemDataset& keyTable);

} // namespace tessik
