/*
 * Builds table descriptions from compact text entries, assembles them into one schema and checks
 * that they agree with each other. makeTable expands an entry, the table-list functions supply the
 * tables, and vandraSchema joins and validates them on first use before handing out a shared
 * constant reference. Table and field searches ignore case and return pointers into the lists
 * searched, so they last only as long as those lists stay unchanged. The derived tables stand
 * apart: they are fixed SQL statements and are not validated.
 */
#include "schema/Schema.h"

#include <QSet>
#include "schema/ColumnText.h"
#include "schema/TableEntry.h"

namespace vandra::schema {

// Skipping empty parts makes "" an empty list rather than a list of one empty name; the tests for
// a missing key or missing link columns depend on that.
QStringList splitNames(const char* list)
{
    return QString::fromUtf8(list).split(';', Qt::SkipEmptyParts);
}

QList<Column> stampColumns()
{
    return parseColumns("REVWHO text(5), REVDATE text(12), RELDATE text(12)", "stamp");
}

Table makeTable(const TableEntry& entry)
{
    Table t;
    t.name = entry.name;
    t.area = entry.area;
    t.role = entry.role;
    t.caption = entry.caption;
    t.indexFieldNames = splitNames(entry.key);
    // The key serves as both read order and primary key here, so an entry without key columns gets
    // neither.
    t.primaryKey = t.indexFieldNames;
    t.master = entry.master;
    t.masterFields = splitNames(entry.masterFields);
    t.cursor = entry.cursor;
    // Each letter sets one bit: "BC" gives 1 | 4 = 5, and an empty string leaves 0. An unknown
    // letter throws, so a typing error cannot silently drop a handler.
    for (const char* e = entry.events; *e; ++e) {
        switch (*e) {
        case 'B': t.events |= BeforePost; break;
        case 'A': t.events |= AfterPost; break;
        case 'C': t.events |= CalcFields; break;
        case 'I': t.events |= AfterInsert; break;
        default: throw DescriptionError(QString("table %1: unknown event letter %2").arg(t.name).arg(*e));
        }
    }
    // Fields that are not stored wait here so that the stamps can go before them. For mine the
    // order becomes ..., REFNO, REVWHO, REVDATE, RELDATE, PUBYEAR, AUTHORS, TITLE. Trailing
    // columns come last even when stored, as COMPONENT in resmain does.
    QList<Column> notStored;
    for (const Column& c : parseColumns(entry.columns, t.name))
        (c.stored() ? t.fields : notStored) << c;
    t.fields << stampColumns() << notStored << parseColumns(entry.trailing, t.name);
    return t;
}

QList<Column> Table::storedColumns() const
{
    QList<Column> result;
    for (const Column& c : fields)
        if (c.stored())
            result << c;
    return result;
}

const Column* Table::field(const QString& name) const
{
    for (const Column& c : fields)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

Schema::Schema(QList<Table> tables, QList<QueryMaster> queryMasters)
    : m_tables(std::move(tables)), m_queryMasters(std::move(queryMasters))
{
}

const Table* Schema::table(const QString& name) const
{
    for (const Table& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const Table& Schema::at(const QString& name) const
{
    if (const Table* t = table(name))
        return *t;
    throw DescriptionError("the schema has no table " + name);
}

// Collects messages instead of stopping at the first, so one run shows all it can find. Names are
// lowered before comparison because table() and field() ignore case and return the first match,
// which would hide a second one.
QStringList Schema::problems() const
{
    QStringList problems;
    QSet<QString> tableNames;
    for (const Table& t : m_tables) {
        if (tableNames.contains(t.name.toLower()))
            problems << QString("table %1 is described twice").arg(t.name);
        tableNames.insert(t.name.toLower());
    }
    // Being a field is not enough: a key or link to a lookup or calculated field would name
    // something the database table does not have.
    auto storedColumn = [](const Table& t, const QString& name) {
        const Column* c = t.field(name);
        return c && c->stored();
    };
    for (const Table& t : m_tables) {
        QSet<QString> fieldNames;
        for (const Column& c : t.fields) {
            if (fieldNames.contains(c.name.toLower()))
                problems << QString("table %1 has field %2 twice").arg(t.name, c.name);
            fieldNames.insert(c.name.toLower());
            // Checks both ends: the key and result columns in the table read, and the column of
            // this row that holds the key.
            if (c.kind == FieldKind::Lookup) {
                const Table* source = table(c.lookupDataset);
                if (!source)
                    problems << QString("lookup field %1.%2 reads table %3, which does not exist")
                                    .arg(t.name, c.name, c.lookupDataset);
                else if (!storedColumn(*source, c.lookupKeyField) || !storedColumn(*source, c.lookupResultField))
                    problems << QString("lookup field %1.%2 reads %3.%4 by %5, which %3 lacks")
                                    .arg(t.name, c.name, c.lookupDataset, c.lookupResultField, c.lookupKeyField);
                if (!storedColumn(t, c.keyField))
                    problems << QString("lookup field %1.%2 is found by %3, which is not a column")
                                    .arg(t.name, c.name, c.keyField);
            }
            if (c.kind == FieldKind::Calculated && !storedColumn(t, c.calculatedFrom))
                problems << QString("calculated field %1.%2 reads %3, which is not a column")
                                .arg(t.name, c.name, c.calculatedFrom);
        }
        for (const QString& k : t.indexFieldNames)
            if (!storedColumn(t, k))
                problems << QString("key column %1 of table %2 is not a column").arg(k, t.name);
        for (const QString& k : t.primaryKey)
            if (!storedColumn(t, k))
                problems << QString("primary key column %1 of table %2 is not a column").arg(k, t.name);
        if (t.master.isEmpty()) {
            if (!t.masterFields.isEmpty())
                problems << QString("table %1 has link columns but no master").arg(t.name);
            continue;
        }
        // Compares only the counts, since the names on the two sides may differ. prodrefx passes
        // with 2 link columns against a key of 3.
        if (t.masterFields.isEmpty() || t.masterFields.size() > t.indexFieldNames.size())
            problems << QString("table %1: its %2 link columns do not fit its key %3")
                            .arg(t.name)
                            .arg(t.masterFields.size())
                            .arg(t.indexFieldNames.join(';'));
        // A table is sought first and a query only if none is found. With neither, there are no
        // columns to compare, so the loop moves on after reporting it.
        QStringList masterColumns;
        if (const Table* m = table(t.master)) {
            for (const Column& c : m->storedColumns())
                masterColumns << c.name;
        } else {
            const auto q = std::find_if(m_queryMasters.begin(), m_queryMasters.end(),
                                        [&](const QueryMaster& q) { return q.name == t.master; });
            if (q == m_queryMasters.end()) {
                problems << QString("table %1 has master %2, which does not exist").arg(t.name, t.master);
                continue;
            }
            masterColumns = q->fields;
        }
        for (const QString& f : t.masterFields)
            if (!masterColumns.contains(f, Qt::CaseInsensitive))
                problems << QString("link column %1 of table %2 is not a column of its master %3")
                                .arg(f, t.name, t.master);
    }
    return problems;
}

void Schema::validate() const
{
    const QStringList found = problems();
    if (!found.isEmpty())
        throw DescriptionError("the schema description contradicts itself:\n" + found.join('\n'));
}

const Schema& vandraSchema()
{
    // Runs once, even when several threads make the first call. If the description is unsound, the
    // exception leaves the static unset, and the next call tries again.
    static const Schema schema = [] {
        // Built first because groupTables takes the deposit tables as its input.
        const QList<Table> deposits = depositTables();
        QList<Table> tables = deposits;
        tables << groupTables(deposits) << untwinnedDepositAreaTables() << recordTables() << lookupTables()
               << metadataTables();
        Schema s(std::move(tables), linkQueryMasters());
        s.validate();
        return s;
    }();
    return schema;
}

const QList<DerivedTable>& derivedTables()
{
    // %1 is the table prefix, %2 the key column, used twice, and %3 the prefix in capitals for the
    // constraint: "dg", "DGNO", "DG" give dg_summary with PK_DG_SUMMARY on DGNO.
    static const QString summary =
        "create table %1_summary(  %2 integer not null,  COUNTRY varchar(35),  LOCATION varchar(30),  "
        "ALLNAMES varchar(200),  COMMODITIES varchar(100),  DEPCLAN varchar(50),  LONGDD float,  LATDD float,  "
        "DBNAME varchar(30),  COMPBY varchar(200),  RELDATE varchar(10),  constraint PK_%3_SUMMARY primary key "
        "(%2))";
    static const QList<DerivedTable> tables = {
        {"tk_recordcount",
         "create table tk_recordcount (  TABLENAME varchar(16) not null,  RECORDCOUNT integer,  "
         "constraint PK_TK_RECORDCOUNT primary key (TABLENAME));"},
        {"dg_summary", summary.arg("dg", "DGNO", "DG")},
        {"dp_summary", summary.arg("dp", "DEPNO", "DP")},
    };
    return tables;
}

} // namespace vandra::schema
