#include "utilities/VNXTools/DatabaseImport.h"

#include <optional>
#include <QRegularExpression>
#include <QSet>
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/text/NumberFormat.h"
#include "utilities/VNXTools/CatalogueNames.h"
#include "utilities/VNXTools/SummaryTables.h"
#include "utilities/VNXTools/TableOrder.h"
#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

using vandra::data::ColumnInfo;
using vandra::data::ColumnType;
using vandra::data::Connection;
using vandra::data::DataError;

namespace {

struct MasterKey {
    const char* key;
    const char* table;
};
const MasterKey kMasterKeys[] = {{"DGNO", "dggeol"},    {"DEPNO", "dpgeol"},  {"MINENO", "mine"},
                                 {"PRODNO", "prodmain"}, {"RESNO", "resmain"}, {"REFNO", "refmain"}};

// Lookup tables keyed by a surrogate number: merged by their value column, new rows numbered on.
struct SurrogateLookup {
    const char* table;
    const char* valueColumn;
};
const SurrogateLookup kSurrogateLookups[] = {{"hostrock", "HOSTROCK"}, {"rigneous", "RIGNEOUS"}};

// A look-up in the source's catalogue; a table or column the source lacks is refused naming the source.
template <typename Lookup>
auto inSource(const Lookup& lookup) -> decltype(lookup())
{
    try {
        return lookup();
    } catch (const DataError& error) {
        throw DataError(QStringLiteral("Source database: %1").arg(error.message()));
    }
}

CatalogueTable sourceTable(const Connection& source, const QString& table)
{
    return inSource([&] { return CatalogueTable(source, table, QStringLiteral("the target's metadata")); });
}

struct KeyRange {
    qlonglong count = 0;
    qlonglong min = 0;
    qlonglong max = 0;
};

KeyRange keyRange(const Connection& connection, const QString& table, const QString& key)
{
    KeyRange range;
    forEachRow(connection, QStringLiteral("select count(*),min(%1),max(%1) from %2").arg(key, table),
               [&](const vandra::data::Statement& row) {
                   range = {row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toLongLong()};
               });
    return range;
}

// A source value in the target column's form: yes/no as the target stores it, a text cut to the
// target's width.
QVariant targetValue(const QVariant& value, const ColumnInfo& column)
{
    if (value.isNull())
        return value;
    if (column.type == ColumnType::Boolean) {
        const bool yes = value.typeId() == QMetaType::QString
                             ? value.toString().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0
                             : value.toLongLong() != 0;
        return column.booleanAsText ? QVariant(QString(yes ? QLatin1Char('T') : QLatin1Char('F')))
                                    : QVariant(qlonglong(yes ? 1 : 0));
    }
    if ((column.type == ColumnType::Text || column.type == ColumnType::Memo) && column.size > 0) {
        const QString text = value.toString();
        if (text.size() > column.size)
            return text.left(column.size);
    }
    return value;
}

// Copies the source's rows of a table into the target, the columns the target's columndoc lists, by
// name. accept sees each row's values in that order, may change them, and decides whether the row is
// copied. Returns the rows copied.
class TableCopy {
public:
    TableCopy(Connection& target, const Connection& source, const QString& table)
        : m_target(target), m_source(source), m_table(table)
    {
        m_names = queryColumn(target, {QStringLiteral("select FIELDNAME"), QStringLiteral("from columndoc"),
                                       QStringLiteral("where TABLENAME = :tablename"), QStringLiteral("order by FIELDORDER")},
                              {table});
        if (m_names.isEmpty())
            throw DataError(QStringLiteral("Table \"%1\" has no columns in columndoc.").arg(table));
        const CatalogueTable into(target, table, QStringLiteral("tabledoc"));
        m_into = into.quoted();
        const CatalogueTable from = sourceTable(source, table);
        m_from = from.quoted();
        for (const QString& name : m_names) {
            m_columns.append(into.column(name));
            m_inserted.append(into.quotedColumn(name));
            m_selected.append(inSource([&] { return from.quotedColumn(name); }));
        }
    }
    const QStringList& names() const { return m_names; }
    const QString& quotedTarget() const { return m_into; }
    QString quotedTargetColumn(int index) const { return m_inserted.at(index); }

    int run(const std::function<bool(QVariantList&)>& accept)
    {
        const QStringList marks(m_names.size(), QStringLiteral("?"));
        vandra::data::Statement insert(
            m_target, QStringLiteral("insert into %1 (%2) values (%3)").arg(m_into, m_inserted.join(','), marks.join(',')));
        int copied = 0;
        QVariantList values;
        forEachRow(m_source, QStringLiteral("select %1 from %2").arg(m_selected.join(','), m_from),
                   [&](const vandra::data::Statement& row) {
                       values.clear();
                       for (int i = 0; i < m_columns.size(); ++i)
                           values.append(targetValue(row.value(i), m_columns.at(i)));
                       if (!accept(values))
                           return;
                       for (int i = 0; i < values.size(); ++i)
                           insert.bind(i, values.at(i));
                       insert.run();
                       ++copied;
                   });
        return copied;
    }

    // The same copy as run() with every row accepted, as one INSERT ... SELECT from the source attached
    // to the target's connection under the given name; each value is put in the target's form by SQL.
    int appendFrom(const QString& attached)
    {
        QStringList values;
        for (int i = 0; i < m_columns.size(); ++i)
            values.append(targetExpression(m_selected.at(i), m_columns.at(i)));
        vandra::data::Statement insert(m_target, QStringLiteral("insert into %1 (%2) select %3 from %4.%5")
                                                     .arg(m_into, m_inserted.join(','), values.join(','), attached, m_from));
        return insert.run();
    }

private:
    // targetValue() in SQL: yes/no as the target stores it, a text cut to the target's width.
    static QString targetExpression(const QString& value, const ColumnInfo& column)
    {
        if (column.type == ColumnType::Boolean) {
            const QString yes = column.booleanAsText ? QStringLiteral("'T'") : QStringLiteral("1");
            const QString no = column.booleanAsText ? QStringLiteral("'F'") : QStringLiteral("0");
            return QStringLiteral("case when %1 is null then null when typeof(%1) = 'text' then "
                                  "(case when %1 in ('T','t') then %2 else %3 end) "
                                  "when round(%1) <> 0 then %2 else %3 end")
                .arg(value, yes, no);
        }
        if ((column.type == ColumnType::Text || column.type == ColumnType::Memo) && column.size > 0)
            return QStringLiteral("case when length(%1) > %2 then substr(%1, 1, %2) else %1 end").arg(value).arg(column.size);
        return value;
    }


    Connection& m_target;
    const Connection& m_source;
    QString m_table;
    QStringList m_names;
    QList<ColumnInfo> m_columns;
    QString m_into;
    QString m_from;
    QStringList m_inserted;
    QStringList m_selected;
};

int columnPosition(const TableCopy& copy, const QString& column, const QString& table)
{
    const qsizetype index = copy.names().indexOf(QRegularExpression(
        QStringLiteral("^%1$").arg(QRegularExpression::escape(column)), QRegularExpression::CaseInsensitiveOption));
    if (index < 0)
        throw DataError(QStringLiteral("The key column \"%1\" of lookup table \"%2\" is not in columndoc.")
                            .arg(column, table));
    return int(index);
}

// The texts of some columns of a row, as one key that ignores case.
QString matchKey(const QVariantList& values, const QList<int>& positions)
{
    QStringList parts;
    for (int position : positions)
        parts.append(values.at(position).toString().toLower());
    return parts.join(QChar(0x1f));
}

// Adds the source's lookup values that the target lacks (compared ignoring case); a lookup with a
// surrogate key is compared by its value and its new rows take the next numbers.
int mergeLookupTable(Connection& target, const Connection& source, const QString& table, const QString& keyFields)
{
    TableCopy copy(target, source, table);
    QStringList matched = keyFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& column : matched)
        column = column.trimmed();
    std::optional<int> surrogate;
    for (const SurrogateLookup& lookup : kSurrogateLookups) {
        if (table.compare(QLatin1String(lookup.table), Qt::CaseInsensitive) == 0 && matched.size() == 1) {
            surrogate = columnPosition(copy, matched.first(), table);
            matched = QStringList{QString::fromLatin1(lookup.valueColumn)};
        }
    }
    // A lookup without key fields (EPSG_Canada) is merged row by row: a row is new when no row of the
    // target has all its values.
    if (matched.isEmpty())
        matched = copy.names();
    QList<int> positions;
    QStringList selected;
    for (const QString& column : matched) {
        positions.append(columnPosition(copy, column, table));
        selected.append(copy.quotedTargetColumn(positions.last()));
    }

    QSet<QString> present;
    QList<int> own;  // the matched columns' positions in the query below
    for (int i = 0; i < positions.size(); ++i)
        own.append(i);
    forEachRow(target, QStringLiteral("select %1 from %2").arg(selected.join(','), copy.quotedTarget()),
               [&](const vandra::data::Statement& row) {
                   QVariantList values;
                   for (int i = 0; i < positions.size(); ++i)
                       values.append(row.value(i));
                   present.insert(matchKey(values, own));
               });
    qlonglong nextId = 1;
    if (surrogate)
        nextId = countOf(target, QStringLiteral("select max(%1) from %2")
                                     .arg(copy.quotedTargetColumn(*surrogate), copy.quotedTarget())) + 1;
    return copy.run([&](QVariantList& values) {
        const QString key = matchKey(values, positions);
        if (present.contains(key))
            return false;
        present.insert(key);
        if (surrogate)
            values[*surrogate] = nextId++;
        return true;
    });
}

QString addedLine(int count, const QString& table)
{
    return vandra::text::format(QStringLiteral("Added %d records to %s."), {count, table});
}

// The source file attached to the target's SQLite connection, so that whole tables are copied by SQL;
// detached when it goes, which must be after the transaction that read it has ended.
class AttachedSource {
public:
    static inline const QString kName = QStringLiteral("vnx_source");

    AttachedSource(Connection& target, const Connection& source) : m_target(target)
    {
        if (target.kind() != vandra::data::DatabaseKind::File || source.kind() != vandra::data::DatabaseKind::File)
            return;
        vandra::data::Statement attach(target, QStringLiteral("attach database ? as %1").arg(kName));
        attach.bind(0, source.filePath());
        attach.run();
        m_attached = true;
    }
    ~AttachedSource()
    {
        if (!m_attached)
            return;
        try {
            vandra::data::Statement(m_target, QStringLiteral("detach database %1").arg(kName)).run();
        } catch (...) {
            // The connection keeps the file attached until it closes; nothing reads it any more.
        }
    }
    AttachedSource(const AttachedSource&) = delete;
    AttachedSource& operator=(const AttachedSource&) = delete;
    bool attached() const { return m_attached; }

private:
    Connection& m_target;
    bool m_attached = false;
};

void importTables(Connection& target, const Connection& source, const AttachedSource& attached,
                  vandra::ui::Progress& progress, Report& report)
{
    const QList<QStringList> lookups = queryRows(
        target, {QStringLiteral("select tablename,keyfields from tabledoc where tabletype = 'Lookup'")});
    {
        ProgressSteps steps(progress, int(lookups.size()));
        for (const QStringList& lookup : lookups) {
            report.write(addedLine(mergeLookupTable(target, source, lookup.at(0), lookup.at(1)), lookup.at(0)));
            steps.advance();
        }
    }
    QSet<QString> documented;
    for (const QString& table : queryColumn(target, {QStringLiteral("select tablename from tabledoc where "
                                                                    "tabletype in ('Data','Junction')")}))
        documented.insert(table.toLower());
    ProgressSteps steps(progress, int(dataTableOrder().size()));
    for (const QString& table : dataTableOrder()) {
        if (!documented.contains(table.toLower()))
            continue;
        TableCopy copy(target, source, table);
        const int added = attached.attached() ? copy.appendFrom(AttachedSource::kName)
                                              : copy.run([](QVariantList&) { return true; });
        report.write(addedLine(added, table));
        steps.advance();
    }
}

} // namespace

QStringList overlappingKeys(const Connection& target, const Connection& source)
{
    QStringList overlapping;
    for (const MasterKey& master : kMasterKeys) {
        const QString table = QString::fromLatin1(master.table);
        const QString key = QString::fromLatin1(master.key);
        const CatalogueTable own(target, table, QStringLiteral("the key-range test"));
        const KeyRange mine = keyRange(target, own.quoted(), own.quotedColumn(key));
        const CatalogueTable their = sourceTable(source, table);
        const KeyRange theirs = keyRange(source, their.quoted(), inSource([&] { return their.quotedColumn(key); }));
        if (mine.count > 0 && theirs.count > 0 && mine.max >= theirs.min && mine.min <= theirs.max)
            overlapping.append(key);
    }
    return overlapping;
}

void importDatabase(Connection& target, Connection& source,
                    const std::function<std::optional<QString>()>& chooseSource, vandra::ui::Progress& progress,
                    Report& report)
{
    report.write(QStringLiteral("Merging source database into current database ..."));
    struct CloseSource {
        Connection& connection;
        ~CloseSource() { connection.close(); }
    } closeSource{source};
    const std::optional<QString> path = chooseSource();
    if (!path) {
        report.write({str(sOperationCancelled), QString()});
        return;
    }
    try {
        // The source is only read.
        source.setReadOnly(true);
        source.open(QStringLiteral("FILE NAME=") + *path);
        // Declared before the transaction, so that it is detached after the transaction has ended.
        std::optional<AttachedSource> attached;
        vandra::data::Transaction transaction(target);
        if (overlappingKeys(target, source).isEmpty()) {
            attached.emplace(target, source);
            importTables(target, source, *attached, progress, report);
        }
        else
            report.write(QStringLiteral("Cannot proceed as there are overlapping primary key values!"));
        source.close();
        buildSummaryTables(target, progress, report, false);
        transaction.commit();
    } catch (...) {
        report.write({str(sOperationFailed), QString()});
        throw;
    }
    report.write({QStringLiteral("Import operation completed."), QString()});
}

} // namespace vnxtools
