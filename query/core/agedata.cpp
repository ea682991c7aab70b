/*
 * Turns the named ages of a table's records into numeric ranges and selects records by them.
 * LoadAgeLookup fills a lookup of age texts from the database; BuildAgeData resolves each record's
 * ages through the lookup in the query module, which must be filled by then, and registers the
 * result there as an in-memory dataset. EvaluateAgeFilter later narrows such a dataset to a set of
 * keys. The two loading functions share the FindBySQL slot of the global module, so neither may
 * run while the other is still reading rows from it.
 */
#include "query/core/agedata.h"

#include <QDir>
#include <QHash>
#include <QScopeGuard>
#include "platform/data/Field.h"
#include "platform/data/MemDataset.h"
#include "platform/text/TextFile.h"
#include "query/core/TessikStrings.h"
#include "query/core/condsql.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/steps.h"

namespace tessik {

using vandra::data::ColumnType;
using vandra::data::memField;
using vandra::data::MemDataset;

namespace {

// The numeric span behind one age text, from its STARTMA to its ENDMA.
struct Range {
    double start = 0;
    double end = 0;
};

// The lookup by its exact AGECOMBO text, case included.
QHash<QString, Range> ageRanges(MemDataset& lookup)
{
    QHash<QString, Range> ranges;
    lookup.Open();
    // Columns are read by position, in the order LoadAgeLookup appends them. If a text occurs
    // twice, the later row replaces the earlier one.
    for (int row = 0; row < lookup.RecordCount(); ++row)
        ranges.insert(lookup.valueAt(row, 0).toString(), {lookup.valueAt(row, 1).toDouble(), lookup.valueAt(row, 2).toDouble()});
    return ranges;
}

// Builds the text that is looked up: age "X" with qualifier "Y" gives "X, Y", and with a NULL
// qualifier just "X". Spacing and case must match AGECOMBO exactly, since the hash compares whole
// strings.
QString ageText(const vandra::data::Field& age, const vandra::data::Field& qualifier)
{
    return qualifier.IsNull() ? age.AsString() : age.AsString() + QStringLiteral(", ") + qualifier.AsString();
}

} // namespace

QString ageDataName(const QString& table)
{
    return table + QStringLiteral("_agedata");
}

void LoadAgeLookup(TdmGlobalC& global, MemDataset& lookup, vandra::ui::Progress* progress)
{
    vandra::data::Query& slot = global.FindBySQL;
    // Counted beforehand so that the progress display knows its total before the first row is
    // read.
    TdmGlobalC::Run(slot, QStringLiteral("select count(*) as CNT from agetsma"));
    const int count = slot.Fields(0)->AsInteger();
    const Steps steps{progress};
    steps.start(text(Str::AgeLookupProgress), count);
    TdmGlobalC::Run(slot, QStringLiteral("select AGECOMBO,STARTMA,ENDMA from agetsma order by AGECOMBO"));
    const auto close = qScopeGuard([&slot] { slot.Close(); });
    QList<QVariantList> rows;
    rows.reserve(slot.RecordCount());
    for (int row = 0; row < slot.RecordCount(); ++row) {
        rows.append({slot.valueAt(row, 0).toString(), slot.valueAt(row, 1).toDouble(), slot.valueAt(row, 2).toDouble()});
        steps.step();
    }
    // The old content goes only after all rows have been read, so a query that throws leaves the
    // lookup as it was.
    lookup.Open();
    lookup.EmptyDataSet();
    lookup.AppendRecords(std::move(rows));
}

QStringList BuildAgeData(TdmGlobalC& global, TdmQuery& query, SqlNames& names, const TSearchTable& table,
                         vandra::ui::Progress* progress)
{
    const QString name = ageDataName(table.TableName());
    const ConditionSql sql(names, table);
    const QHash<QString, Range> ranges = ageRanges(query.cdsAgetsma);

    auto ageData = std::make_unique<MemDataset>();
    ageData->setObjectName(name);
    vandra::data::FieldDefs defs;
    for (const QString& key : table.KeyFields())
        defs.append(memField(key, ColumnType::Integer));
    defs.append(memField(QStringLiteral("CTRYHOST"), ColumnType::Text, 30));
    defs.append(memField(QStringLiteral("STARTMA"), ColumnType::Float));
    defs.append(memField(QStringLiteral("ENDMA"), ColumnType::Float));
    ageData->SetFieldDefs(defs);
    ageData->CreateDataSet();
    ageData->SetIndexFieldNames(table.KeyFields().join(';'));

    const Steps steps{progress};
    // The total comes from the table's RECORDCOUNT in cdsTabledoc instead of a second count query;
    // a null value there reads as 0.
    steps.start(text(Str::AgeDataProgress),
                  query.cdsTabledoc.Lookup(QStringLiteral("TABLENAME"), table.TableName(), QStringLiteral("RECORDCOUNT")).toInt());
    // The key columns come first and the five age columns after them. The field positions below,
    // keys to keys + 4, depend on this order.
    QString select = QStringLiteral("select ") + sql.keyList();
    for (const char* column : {"STARTAGE", "STARTQU", "ENDAGE", "ENDQU", "CTRYHOST"})
        select += ',' + sql.column(QString::fromLatin1(column));
    select += QStringLiteral(" from ") + sql.from();
    if (!sql.join().isEmpty())
        select += QStringLiteral(" where ") + sql.join();
    vandra::data::Query& slot = global.FindBySQL;
    TdmGlobalC::Run(slot, select);
    const auto close = qScopeGuard([&slot] { slot.Close(); });

    const int keys = table.KeyCount();
    const vandra::data::Field& startAge = *slot.Fields(keys);
    const vandra::data::Field& startQualifier = *slot.Fields(keys + 1);
    const vandra::data::Field& endAge = *slot.Fields(keys + 2);
    const vandra::data::Field& endQualifier = *slot.Fields(keys + 3);
    const vandra::data::Field& region = *slot.Fields(keys + 4);
    QStringList rejected;
    QList<QVariantList> rows;
    for (slot.First(); !slot.Eof(); slot.Next()) {
        steps.step();
        // constEnd marks an unresolved age, whether the start age is NULL or its text is missing
        // from the lookup.
        const auto start = startAge.IsNull() ? ranges.constEnd() : ranges.constFind(ageText(startAge, startQualifier));
        // Without an end age the start's entry serves for both. If the start is 200 to 150, the
        // row gets 200 and 150; with an end age of 100 to 60 it gets 200 and 60.
        const auto end = endAge.IsNull() ? start : ranges.constFind(ageText(endAge, endQualifier));
        if (start == ranges.constEnd() || end == ranges.constEnd()) {
            rejected.append(QString::number(slot.Fields(0)->Value().toLongLong()));
            continue;
        }
        QVariantList row;
        for (int i = 0; i < keys; ++i)
            row.append(vandra::data::asFieldType(slot.Fields(i)->Value(), ColumnType::Integer));
        // A NULL CTRYHOST stays NULL instead of becoming an empty text.
        row << (region.IsNull() ? QVariant() : QVariant(region.AsString())) << start->start << end->end;
        rows.append(std::move(row));
    }
    ageData->AppendRecords(std::move(rows));
    ageData->Close();
    // An earlier dataset of this name is freed before the new one takes its place. The new one is
    // handed over closed, and EvaluateAgeFilter opens it when needed.
    query.FreeTempDataSet(name);
    query.RegisterTempDataSet(name, std::move(ageData));
    return rejected;
}

QString WriteUnreferencedAges(const QString& table, const QStringList& keys)
{
    const QString path = QDir::current().filePath(table + QStringLiteral("_baddata.txt"));
    vandra::text::writeTextLines(path, keys);
    return path;
}

void EvaluateAgeFilter(MemDataset& ageData, const QString& filter, MemDataset& keyTable)
{
    // Set up before the filter is applied, so that a malformed filter that throws also leaves the
    // age data unfiltered and closed.
    const auto unfilter = qScopeGuard([&ageData] {
        ageData.SetFiltered(false);
        ageData.SetFilter({});
        ageData.Close();
    });
    ageData.Open();
    ageData.SetFilter(filter);
    ageData.SetFiltered(true);
    // The key fields are matched by name once, so the key set may order its fields differently
    // from the age data.
    QList<int> columns;
    for (int i = 0; i < keyTable.FieldCount(); ++i)
        columns.append(ageData.FieldByName(keyTable.Fields(i)->FieldName())->Index());
    QList<QVariantList> rows;
    // With the filter on, the loop relies on RecordCount and valueAt covering just the rows that
    // pass.
    for (int row = 0; row < ageData.RecordCount(); ++row) {
        QVariantList keys;
        for (int column : std::as_const(columns))
            keys.append(ageData.valueAt(row, column));
        rows.append(std::move(keys));
    }
    keyTable.AppendRecords(std::move(rows));
}

} // namespace tessik
