/*
 * Reads the summary table and metadata tables of the chosen entity into memory, and rebuilds the
 * grid's selected rows from the summary. LoadSummaryAndMetadata reads everything into local
 * datasets first and hands them to the module only when the last read has succeeded. FillSelected
 * then picks rows out of the loaded summary by key, for the first full selection as for later
 * ones, so it needs a load before it. The metadata and the captions are read through one shared
 * slot, FindStuff, so each result must be used up before the next statement runs. The search tree
 * is built on demand from the metadata copies and dropped whenever they are replaced.
 */
#include "query/core/dmquery1.h"

#include <QScopeGuard>
#include <QSet>
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/Statement.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Progress.h"
#include "query/core/dmglob1.h"
#include "query/core/globals.h"
#include "query/core/steps.h"

using vandra::data::ColumnType;
using vandra::data::FieldDefs;
using vandra::data::MemDataset;
using vandra::data::memField;
using vandra::data::Query;
using vandra::data::Statement;

namespace tessik {
namespace {

// Used for both the summary and the selected dataset: FillSelected moves stored rows from one to
// the other by position, so the two must have the same fields in the same order. The key field has
// to stay first, because a key set without an index is read at column 0.
FieldDefs summaryDefs(const QString& keyField)
{
    return {
        memField(keyField, ColumnType::Integer),
        memField("COUNTRY", ColumnType::Text, 35),
        memField("LOCATION", ColumnType::Text, 30),
        memField("ALLNAMES", ColumnType::Text, 200),
        memField("COMMODITIES", ColumnType::Text, 100),
        memField("DEPCLAN", ColumnType::Text, 50),
        memField("LONGDD", ColumnType::Float),
        memField("LATDD", ColumnType::Float),
        memField("DBNAME", ColumnType::Text, 100),
        memField("COMPBY", ColumnType::Text, 200),
        memField("RELDATE", ColumnType::Text, 10),
    };
}

// Appends every row of a slot to a metadata copy, column by column in the copy's field order;
// convert turns the value of a field into what the copy keeps.
template <typename Convert>
void copyRows(Query& slot, MemDataset& copy, const QStringList& columns, const Steps& steps, Convert convert)
{
    // The fields are looked up once, before the loop, and stay tied to the slot's present result.
    // The position in the list of columns is also the target field's position and the number given
    // to convert, so reordering the list means changing the lambdas that test for a position.
    QList<const vandra::data::Field*> fields;
    for (const QString& column : columns)
        fields.append(slot.FieldByName(column));
    for (slot.First(); !slot.Eof(); slot.Next()) {
        QVariantList values;
        for (int i = 0; i < fields.size(); ++i)
            values.append(convert(i, fields.at(i)->Value()));
        copy.AppendRecord(values);
        steps.step();
    }
}

// Reads every row of a summary table into the summary's field order, each value once in its field's
// type; every row's DBNAME is the database's name as dbversion gives it, not the summary row's own.
std::vector<vandra::data::RowValues> readSummaryRows(const vandra::data::Connection& connection, const QString& table,
                                    const FieldDefs& defs, const QString& databaseName, const Steps& steps)
{
    // The count serves only the progress total and the reserve below; the rows are read until the
    // result ends, so a count that differs from the rows does no harm.
    Statement count(connection, QStringLiteral("select count(*) from ") + table);
    count.exec();
    const int total = count.next() ? count.value(0).toInt() : 0;
    count.finish();
    steps.start(QStringLiteral("Populating summary table..."), total);

    Statement select(connection, QStringLiteral("select * from ") + table);
    select.exec();
    const QList<vandra::data::ResultColumn> result = select.columns();
    QList<int> columns;
    // Columns are matched by name before the first row is read, so their order in the table does
    // not matter and a missing one throws at once. DBNAME gets -1 on purpose, which the row loop
    // takes as the sign to store the database name instead; it therefore need not exist in the
    // table.
    for (const vandra::data::FieldDef& def : defs) {
        const bool named = def.name == QLatin1String("DBNAME");
        const int column = named ? -1 : vandra::data::columnIndex(result, def.name);
        if (!named && column < 0)
            throw vandra::data::FieldNotFoundError(QStringLiteral("%1: Field '%2' not found").arg(table, def.name));
        columns.append(column);
    }
    const QVariant name(databaseName);
    std::vector<vandra::data::RowValues> rows;
    rows.reserve(size_t(total));
    vandra::data::RowBuilder row(int(defs.size()));
    while (select.next()) {
        for (int i = 0; i < defs.size(); ++i) {
            const int column = columns.at(i);
            if (column < 0)
                row.set(i, name);
            else
                select.storeAs(row, i, column, defs.at(i).type);
        }
        rows.push_back(row.take());
        steps.step();
    }
    return rows;
}

} // namespace

// The comparison is case-sensitive, so "dg" is refused just as an empty code is. The result is
// joined to the SQL text in readSummaryRows, which is why it is one of two fixed strings and not
// built from the argument.
QString summaryTableName(const QString& entityCode)
{
    // Only the two known codes reach SQL text.
    if (entityCode == QLatin1String("DG"))
        return QStringLiteral("dg_summary");
    if (entityCode == QLatin1String("DP"))
        return QStringLiteral("dp_summary");
    throw vandra::data::DataError(QStringLiteral("Unknown entity code \"%1\": expected DG or DP").arg(entityCode));
}

TdmQuery::TdmQuery(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmQuery"));
    cdsEntities.setObjectName(QStringLiteral("cdsEntities"));
    cdsEntities.SetFieldDefs({memField("ENTITY", ColumnType::Text, 24), memField("RANK", ColumnType::Integer),
                              memField("TABLENAME", ColumnType::Text, 16), memField("TABLEGROUP", ColumnType::Text, 24),
                              memField("EDATA", ColumnType::Text, 16), memField("ECAPTION", ColumnType::Text, 50)});
    cdsTabledoc.setObjectName(QStringLiteral("cdsTabledoc"));
    cdsTabledoc.SetFieldDefs({memField("TABLENAME", ColumnType::Text, 16), memField("ECAPTION", ColumnType::Text, 50),
                              memField("TABLETYPE", ColumnType::Text, 16), memField("TABLEGROUP", ColumnType::Text, 24),
                              memField("TABLEPARENT", ColumnType::Text, 16), memField("KEYFIELDS", ColumnType::Text, 24),
                              memField("TABLEORDER", ColumnType::Integer), memField("TSEARCH", ColumnType::Text, 10),
                              memField("RANKED", ColumnType::Boolean), memField("RECORDCOUNT", ColumnType::Integer)});
    cdsColumndoc.setObjectName(QStringLiteral("cdsColumndoc"));
    cdsColumndoc.SetFieldDefs({memField("TABLENAME", ColumnType::Text, 16), memField("FIELDNAME", ColumnType::Text, 16),
                               memField("ECAPTION", ColumnType::Text, 50), memField("FIELDTYPE", ColumnType::Text, 24),
                               memField("FIELDORDER", ColumnType::Integer), memField("TSEARCH", ColumnType::Text, 10),
                               memField("TREPORT", ColumnType::Boolean)});
    cdsAgetsma.setObjectName(QStringLiteral("cdsAgetsma"));
    vandra::data::FieldDef startMa = memField("STARTMA", ColumnType::Float);
    startMa.displayFormat = QStringLiteral("#.#");
    vandra::data::FieldDef endMa = memField("ENDMA", ColumnType::Float);
    endMa.displayFormat = QStringLiteral("#.#");
    cdsAgetsma.SetFieldDefs({memField("AGECOMBO", ColumnType::Text, 50), startMa, endMa});
    // The datasets are created only after their fields are defined. From here on they exist but
    // are empty, so the data sources bound below have a valid dataset before the first load.
    for (MemDataset* copy : {&cdsEntities, &cdsTabledoc, &cdsColumndoc, &cdsAgetsma})
        copy->CreateDataSet();
    dsColumndoc.SetDataSet(&cdsColumndoc);
    dsAgetsma.SetDataSet(&cdsAgetsma);
    // Gives PageCaption the default texts before any database is loaded. The array runs parallel
    // to pageCaptionKeys(): entry i is the caption of key i.
    for (size_t i = 0; i < m_pageCaptions.size(); ++i)
        m_pageCaptions[i] = QString::fromUtf8(pageCaptionKeys()[i].defaultText);
}

TdmQuery::~TdmQuery()
{
    // Members are destroyed in reverse order of declaration, so m_selected would go while
    // dsQSummary still pointed at it. Detaching first prevents that.
    dsQSummary.SetDataSet(nullptr);
    FreeTempDataSets();
}

// EntityKeyField and DatabaseName must already hold the values of the entity and database being
// loaded, since the field definitions and the DBNAME column are made from them. Up to the replace
// step, only local datasets are filled; the captions are the one exception and are put back by
// hand.
void TdmQuery::LoadSummaryAndMetadata(const QString& entityCode, TdmGlobalC& global, vandra::ui::Progress* progress)
{
    vandra::ui::SqlWaitCursor cursor;
    const Steps steps{progress};
    const QString summaryTable = summaryTableName(entityCode);

    auto summary = std::make_unique<MemDataset>();
    summary->setObjectName(QStringLiteral("cdsSummary"));
    summary->SetFieldDefs(summaryDefs(EntityKeyField));
    // FillSelected finds the key column of a key set through its index, and the summary is itself
    // the key set at the end of this load.
    summary->SetIndexFieldNames(EntityKeyField);
    summary->CreateDataSet();
    auto selected = std::make_unique<MemDataset>();
    selected->setObjectName(QStringLiteral("cdsSelected"));
    selected->SetFieldDefs(summaryDefs(EntityKeyField));
    selected->CreateDataSet();

    std::vector<vandra::data::RowValues> rows = readSummaryRows(global.Database(), summaryTable,
                                                                summary->PersistentFieldDefs(), DatabaseName, steps);
    // Taken before the move, after which the size of rows can no longer be relied on.
    const int count = int(rows.size());
    summary->AppendStoredRows(std::move(rows));
    Query& stuff = global.FindStuff;

    // The copies are refilled in place: on an error they stay as they were.
    MemDataset entities, tabledoc, columndoc;
    // The local copies borrow the definitions of the module's datasets, so that the contents fit
    // when they are loaded over at the end.
    entities.SetFieldDefs(cdsEntities.PersistentFieldDefs());
    tabledoc.SetFieldDefs(cdsTabledoc.PersistentFieldDefs());
    columndoc.SetFieldDefs(cdsColumndoc.PersistentFieldDefs());
    for (MemDataset* copy : {&entities, &tabledoc, &columndoc})
        copy->CreateDataSet();

    steps.text(QStringLiteral("Gathering metadata..."));
    // Run closes the slot before it sets the new SQL, so each copyRows call has to finish before
    // the next Run.
    TdmGlobalC::Run(stuff, QStringLiteral("select ENTITY,RANK,TABLENAME,TABLEGROUP,EDATA,ECAPTION from entities"));
    copyRows(stuff, entities, {"ENTITY", "RANK", "TABLENAME", "TABLEGROUP", "EDATA", "ECAPTION"}, Steps{nullptr},
             [](int, const QVariant& value) { return value; });

    // The inner join leaves out tables without a row in tk_recordcount. A table whose TABLETYPE is
    // NULL is left out too, since in SQL a comparison with NULL is not true.
    TdmGlobalC::Run(stuff, QStringLiteral(
        "select tabledoc.TABLENAME,ECAPTION,TABLETYPE,TABLEGROUP,TABLEPARENT,KEYFIELDS,TABLEORDER,TSEARCH,ORDERED,"
        "RECORDCOUNT from tabledoc inner join tk_recordcount on tabledoc.TABLENAME=tk_recordcount.TABLENAME "
        "where TABLETYPE <> 'Lookup'"));
    steps.start(QStringLiteral("Gathering metadata..."), stuff.RecordCount());
    // The source column ORDERED fills the field RANKED, as values go by position and not by name.
    // Position 8, counted from 0, is that yes/no column: the text "T" is stored as true, NULL as
    // false.
    copyRows(stuff, tabledoc,
             {"TABLENAME", "ECAPTION", "TABLETYPE", "TABLEGROUP", "TABLEPARENT", "KEYFIELDS", "TABLEORDER", "TSEARCH",
              "ORDERED", "RECORDCOUNT"},
             steps, [&](int i, const QVariant& value) { return i == 8 ? QVariant(global.YesNoToBoolean(value)) : value; });

    // Here the join is with tabledoc alone, so the columns of a table without a record count are
    // still copied. Position 6 in the list below is TREPORT, again a yes/no value.
    TdmGlobalC::Run(stuff, QStringLiteral(
        "select c.TABLENAME,c.FIELDNAME,c.ECAPTION,c.FIELDTYPE,c.FIELDORDER,c.TSEARCH,c.TREPORT from columndoc c "
        "inner join tabledoc t on c.TABLENAME = t.TABLENAME where t.TABLETYPE <> 'Lookup'"));
    steps.start(QStringLiteral("Gathering metadata..."), stuff.RecordCount());
    copyRows(stuff, columndoc, {"TABLENAME", "FIELDNAME", "ECAPTION", "FIELDTYPE", "FIELDORDER", "TSEARCH", "TREPORT"},
             steps, [&](int i, const QVariant& value) { return i == 6 ? QVariant(global.YesNoToBoolean(value)) : value; });
    stuff.Close();

    // LoadPageCaptions writes straight into m_pageCaptions and starts by resetting it to the
    // defaults, so a failure halfway would lose the old captions without this copy.
    std::array<QString, PageCaptionCount> previousCaptions = m_pageCaptions;
    try {
        LoadPageCaptions(global);
    } catch (...) {
        m_pageCaptions = previousCaptions;
        throw;
    }

    // Everything is read: the module takes the new contents.
    const auto replace = [](MemDataset& target, MemDataset& source) {
        target.DisableControls();
        target.LoadFromDataset(source);
        target.EnableControls();
    };
    replace(cdsEntities, entities);
    replace(cdsTabledoc, tabledoc);
    replace(cdsColumndoc, columndoc);
    // The tree was built from the previous metadata; the next SearchTables call builds it again
    // from the new copies.
    m_searchTree.reset();

    // The assignments below destroy the previous datasets, so the data sources must let go of them
    // first. dsQSummary is attached again only when the new selection is filled.
    dsQSummary.SetDataSet(nullptr);
    dsConditionTable.SetDataSet(nullptr);
    m_selected = std::move(selected);
    m_summary = std::move(summary);
    m_summaryRecordCount = count;
    // FillSelected does not touch this count, so it is set here; after later selections it changes
    // only through SetSelectedCount.
    m_selectedCount = count;
    FillSelected(*m_summary);
    dsQSummary.SetDataSet(m_selected.get());
}

// Walks the key set by row position and gathers the matching summary rows before adding them
// together. The key set must not be the selected dataset itself, which is emptied before the keys
// are read. Without a loaded summary it throws and changes nothing.
void TdmQuery::FillSelected(vandra::data::Dataset& keySet)
{
    if (!m_summary || !m_selected)
        throw vandra::data::DatasetStateError(QStringLiteral("dmQuery: no summary is loaded"));
    MemDataset& selected = *m_selected;
    MemDataset& summary = *m_summary;
    const QString keyField = summary.Fields(0)->FieldName();
    selected.DisableControls();
    // Turns the controls back on at every exit, exceptions included.
    const auto enable = qScopeGuard([&selected] { selected.EnableControls(); });
    selected.EmptyDataSet();
    selected.SetIndexFieldNames(QStringLiteral("COUNTRY;ALLNAMES"));

    // For an index of "DEPNO;COUNTRY" the key is read from the column DEPNO, wherever it stands. A
    // dataset without an index, or of another class than MemDataset, must have the key in its
    // first column.
    int keyIndex = 0;
    if (auto* indexed = qobject_cast<MemDataset*>(&keySet); indexed && !indexed->IndexFieldNames().isEmpty())
        keyIndex = indexed->FieldByName(indexed->IndexFieldNames().section(';', 0, 0).trimmed())->Index();
    // Rows are read by position, so that keySet may be the summary itself (whose rows are then taken
    // as they stand); the selected rows share the summary's values and are added in one step, so
    // that the grid's order is sorted once.
    QSet<qlonglong> added;
    std::vector<vandra::data::RowValues> rows;
    rows.reserve(size_t(keySet.RecordCount()));
    for (int row = 0; row < keySet.RecordCount(); ++row) {
        const QVariant key = keySet.valueAt(row, keyIndex);
        // NULL keys and repeats are skipped, and keys unknown to the summary are dropped below.
        // With the keys 7, NULL, 7 and 9, and no 9 in the summary, one row is selected.
        if (key.isNull() || added.contains(key.toLongLong()))
            continue;
        // When the key set is the summary, the row number already is the position and no search is
        // needed.
        const int position = &keySet == &summary ? row : summary.KeyPosition({key});
        if (position < 0)
            continue;
        added.insert(key.toLongLong());
        rows.push_back(summary.StoredValues(position));
    }
    selected.AppendStoredRows(std::move(rows));
    selected.First();
}

void TdmQuery::LoadPageCaptions(TdmGlobalC& global)
{
    const auto& keys = pageCaptionKeys();
    // Every caption goes back to its default first, so that none from an earlier database survives
    // where this one has no row for it.
    for (size_t i = 0; i < keys.size(); ++i)
        m_pageCaptions[i] = QString::fromUtf8(keys[i].defaultText);
    Query& stuff = global.FindStuff;
    // Asking tabledoc first lets a database that does not list tk_captions keep the defaults,
    // without a select on a table it may not have.
    TdmGlobalC::Run(stuff, QStringLiteral("select count(*) from tabledoc where TABLENAME = 'tk_captions'"));
    const bool listed = !stuff.Eof() && stuff.Fields(0)->AsInteger() > 0;
    if (listed) {
        TdmGlobalC::Run(stuff, QStringLiteral("select * from tk_captions"));
        // The table is read by position: the first two columns form the key, the fourth holds the
        // caption. Their names are taken from the result, so only the order matters.
        if (stuff.FieldCount() < 4) {
            stuff.Close();
            throw vandra::data::DataError(QStringLiteral("The caption table tk_captions has fewer than four columns"));
        }
        const QString keyFields = stuff.Fields(0)->FieldName() + ';' + stuff.Fields(1)->FieldName();
        for (size_t i = 0; i < keys.size(); ++i) {
            // Exact comparison, case included; rows of unknown keys are not read.
            if (stuff.Locate(keyFields, QVariantList{QString::fromLatin1(keys[i].ekey), QString::fromLatin1(keys[i].fieldName)}))
                m_pageCaptions[i] = stuff.Fields(3)->AsString();
        }
    }
    stuff.Close();
}

// Both parts must match exactly, case included. The position found among the keys is the index
// into m_pageCaptions.
QString TdmQuery::PageCaption(const QString& fieldName, const QString& ekey) const
{
    const auto& keys = pageCaptionKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (fieldName == QLatin1String(keys[i].fieldName) && ekey == QLatin1String(keys[i].ekey))
            return m_pageCaptions[i];
    }
    return {};
}

// The metadata copies, the captions and both counts keep their values. Until the next load,
// cdsSummary and cdsSelected return null and FillSelected throws.
void TdmQuery::FreeSummary()
{
    FreeTempDataSets();
    // Must come before m_selected is freed, or the data source would point at a destroyed dataset.
    dsQSummary.SetDataSet(nullptr);
    m_selected.reset();
    m_summary.reset();
    m_searchTree.reset();
    cdsAgetsma.EmptyDataSet();
}

// The reference holds only until the next load or FreeSummary, which both drop the tree. The
// entity values are read when the tree is built, so they must be those of the loaded entity by
// then.
const SearchTree& TdmQuery::SearchTables()
{
    if (!m_searchTree)
        m_searchTree = std::make_unique<SearchTree>(cdsEntities, cdsTabledoc, EntityNames{EntityGroup, EntityTable, EntityKeyField});
    return *m_searchTree;
}

// ---- run-time datasets ----

void TdmQuery::RegisterTempDataSet(const QString& name, std::unique_ptr<MemDataset> dataset)
{
    // The name is not compared with those already there. Of two entries with the same name, lookup
    // and freeing take the earlier one.
    m_tempDataSets.emplace_back(name, std::move(dataset));
}

// An index is good only until a dataset is freed, as later entries move up: after entry 0 is
// freed, entry 2 is found at 1. Check for -1 before calling TempDataSet, whose bounds check throws
// on it.
int TdmQuery::TempDataSetIndex(const QString& name) const
{
    for (size_t i = 0; i < m_tempDataSets.size(); ++i) {
        if (m_tempDataSets[i].first == name)
            return int(i);
    }
    return -1;
}

void TdmQuery::FreeTempDataSet(const QString& name)
{
    const int index = TempDataSetIndex(name);
    if (index >= 0)
        m_tempDataSets.erase(m_tempDataSets.begin() + index);
}

void TdmQuery::FreeTempDataSets()
{
    // The name passed on is a reference into the vector's first entry, so FreeTempDataSet must not
    // use it after the erase. That entry is always found at index 0, so each pass removes one and
    // the loop ends.
    while (!m_tempDataSets.empty())
        FreeTempDataSet(m_tempDataSets.front().first);
}

} // namespace tessik
