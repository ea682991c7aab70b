/*
 * Holds the database's actual tables, keys and columns against what tabledoc and columndoc
 * declare. verifySchemaConformity runs four checks in a fixed order and stops at the first that
 * finds errors, because the last one relies on primary keys, FIELDSIZE and FIELDORDER being in
 * order. Each check returns its lines and an error count; the lines go to the report and the count
 * decides whether the next check runs. The checks that compare names exactly first call
 * useMetadataSpellings, so that the catalogue answers in the metadata's spelling.
 */
#include "utilities/VNXTools/SchemaConformity.h"

#include <functional>
#include <optional>
#include "platform/data/Errors.h"
#include "platform/text/NumberFormat.h"

namespace vnxtools {

namespace {

using vandra::data::ColumnInfo;
using vandra::data::ColumnType;
using vandra::data::Connection;
using vandra::text::format;

// Links a catalogue type to the name shown in messages and to the FIELDTYPE texts accepted for it.
struct TypeRule {
    ColumnType type;
    const char* name;
    QStringList fieldTypes;  // the FIELDTYPE texts it matches
};

// Text is a wide string with a declared width; Memo has none.
const QList<TypeRule>& typeRules()
{
    // Both floating-point texts map to Float, so single against double is not reported. Memo and
    // Text share "Text", so a column without a width passes the type test where a text is
    // documented.
    static const QList<TypeRule> rules{
        {ColumnType::SmallInt, "Short integer", {"Number (Integer)"}},
        {ColumnType::Integer, "Long integer", {"Number (Long)"}},
        {ColumnType::Boolean, "Yes/No", {"Yes/No"}},
        {ColumnType::Float, "Float", {"Number (Single)", "Number (Double)"}},
        {ColumnType::Memo, "Text", {"Text"}},
        {ColumnType::Text, "Text", {"Text"}},
    };
    return rules;
}

// The pointer leads into the static list and stays valid. A type without a rule gives nullptr,
// which the callers turn into "Unknown" and into no match.
const TypeRule* ruleFor(const ColumnInfo& column)
{
    for (const TypeRule& rule : typeRules()) {
        if (rule.type == column.type)
            return &rule;
    }
    return nullptr;
}

// The catalogue's spelling of a table name, looked up ignoring case in the table list.
std::optional<QString> findName(const QStringList& names, const QString& name)
{
    // Returns the candidate, not the name asked for, since later catalogue calls are made with the
    // spelling found here.
    for (const QString& candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return std::nullopt;
}

// FIELDSIZE read as an integer: NULL reads as 0, any other text that is not an integer is an error.
int fieldSizeValue(const QString& text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Surrounding blanks are allowed, so " 50 " reads as 50, while "12.5" or a text of blanks
    // alone throws and ends the check.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw vandra::data::FieldValueError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// Tables named by the queries, each once, in the order found.
QStringList tablesFound(Connection& connection, const QList<QStringList>& queries)
{
    // A table caught by several queries is listed once, so the count made from this list is one of
    // tables, not of faults.
    QStringList tables;
    for (const QStringList& sql : queries) {
        for (const QString& table : queryColumn(connection, sql)) {
            if (!tables.contains(table))
                tables.append(table);
        }
    }
    return tables;
}

CheckResult problemTables(const QStringList& tables, const char* pattern)
{
    // Three bad tables give one line with their names joined by commas, but an error count of 3.
    CheckResult result;
    if (!tables.isEmpty())
        result.lines.append(format(QString::fromLatin1(pattern), {tables.join(',')}));
    result.errors = int(tables.size());
    result.lines.append(errorsFoundLine(result.errors));
    return result;
}

// The columns of one table and the findings on them; returns the number of errors.
int checkColumns(Connection& connection, const QString& table, const QString& catalogName, QStringList& lines)
{
    // The rows are read by index below, 0 to 3 in the order of this select, so a change to the
    // column list must be carried through there.
    const QList<QStringList> documented = queryRows(connection, {
        QStringLiteral("select FIELDNAME, FIELDTYPE, FIELDSIZE, FIELDORDER"),
        QStringLiteral("from columndoc"),
        QStringLiteral("where TABLENAME = :tablename"),
        QStringLiteral("order by FIELDORDER")}, {table});
    const QList<ColumnInfo> fields = connection.columns(catalogName);
    // With too few fields the positions cannot all be filled, so the table gets this single error
    // instead of one for each shifted column. Surplus fields are not reported: 12 fields against
    // 10 documented ones pass this test.
    if (fields.size() < documented.size()) {
        lines.append(format(QStringLiteral("Table \"%s\" has too few fields."), {table}));
        return 1;
    }
    int errors = 0;
    for (const QStringList& row : documented) {
        const QString& column = row.at(0);
        const QString& fieldType = row.at(1);
        // Presence ignores case, but the comparison by position further down does not: a field
        // "Dgno" documented as "DGNO" counts as present and is then reported as a mismatch.
        const bool present = std::any_of(fields.begin(), fields.end(), [&](const ColumnInfo& field) {
            return field.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (!present) {
            lines.append(format(QStringLiteral("Field \"%s\" is missing from table \"%s\"."), {column, table}));
            ++errors;
            continue;
        }
        // FIELDORDER counts from 1 and the field list from 0, so FIELDORDER 3 looks at index 2.
        // The mismatch message prints the index counted from 0.
        const int position = row.at(3).toInt() - 1;
        // Read for every column that is present, whatever its type, so a FIELDSIZE that is not an
        // integer throws even on a number column.
        const int size = fieldSizeValue(row.at(2));
        // The gates keep positions within the fields; a position outside them still reads as a mismatch.
        const ColumnInfo field = position >= 0 && position < fields.size() ? fields.at(position) : ColumnInfo{};
        // Position, type and size are tested in that order and only the first fault of a column is
        // reported, since type and size mean nothing when another field stands at the position.
        if (field.name != column) {
            lines.append(format(QStringLiteral("Mismatch %s.%s at position %d, expected field \"%s\", found field \"%s\"."),
                                {table, column, position, column, field.name}));
            ++errors;
        } else if (!fieldTypeMatches(field, fieldType)) {
            lines.append(format(QStringLiteral("Mismatch %s.%s, expected field type \"%s\", found \"%s\"."),
                                {table, column, fieldType, fieldTypeName(field)}));
            // Only Text has its width compared; a Memo column documented with size 50 therefore
            // conforms.
            ++errors;
        } else if (field.type == ColumnType::Text && field.size != size) {
            lines.append(format(QStringLiteral("Mismatch %s.%s, expected field size \"%d\", found \"%d\"."),
                                {table, column, size, field.size}));
            ++errors;
        }
    }
    return errors;
}

} // namespace

QString fieldTypeName(const ColumnInfo& column)
{
    const TypeRule* rule = ruleFor(column);
    return rule ? QString::fromLatin1(rule->name) : QStringLiteral("Unknown");
}

// The FIELDTYPE text must match exactly, case included; a type without a rule matches nothing.
bool fieldTypeMatches(const ColumnInfo& column, const QString& fieldType)
{
    const TypeRule* rule = ruleFor(column);
    return rule && rule->fieldTypes.contains(fieldType);
}

void useMetadataSpellings(Connection& connection)
{
    const QStringList tables = connection.tableNames();
    // Without both tables there is nothing to take spellings from, so the connection's spellings
    // stay as they are and the queries below are not run.
    if (!findName(tables, QStringLiteral("tabledoc")) || !findName(tables, QStringLiteral("columndoc")))
        return;
    // One spelling per name: a column named like its table (a lookup table's key) takes the column's
    // spelling, which the exact-case checks compare; table names are only ever matched ignoring case.
    const QStringList names = queryColumn(connection, {QStringLiteral("select TABLENAME from tabledoc")})
                              + queryColumn(connection, {QStringLiteral("select FIELDNAME from columndoc")});
    connection.setPreferredSpellings(names);
}

CheckResult checkPrimaryKeyIndex(Connection& connection, vandra::ui::Progress& progress)
{
    // Must come before the catalogue is read: the key fields are compared below with case, and
    // would differ by spelling alone otherwise.
    useMetadataSpellings(connection);
    const QStringList tables = connection.tableNames();
    const QList<QStringList> rows = queryRows(connection, {QStringLiteral("select tablename,keyfields from tabledoc")});
    CheckResult result;
    ProgressSteps steps(progress, int(rows.size()));
    for (const QStringList& row : rows) {
        const QString& table = row.at(0);
        const QString& keyFields = row.at(1);
        // Tables that are absent are reported by the conformity step.
        if (const std::optional<QString> name = findName(tables, table)) {
            const QStringList indexes = connection.indexNames(*name);
            const std::optional<QString> primaryKey = findName(indexes, QStringLiteral("PrimaryKey"));
            if (!primaryKey) {
                // A table documented without key fields (EPSG_Canada) conforms when it has no key either.
                if (!keyFields.isEmpty()) {
                    result.lines.append(format(QStringLiteral("Table \"%s\" is missing index \"PrimaryKey\", found \"%s\"."),
                                               {table, indexes.join(',')}));
                    ++result.errors;
                }
            } else {
                // The columns are compared as one text, so their order and the lack of blanks
                // count: "TABLENAME,FIELDNAME" does not match "FIELDNAME,TABLENAME" or "TABLENAME,
                // FIELDNAME". A key on a table documented without key fields is a mismatch too.
                const QString found = connection.indexColumns(*name, *primaryKey).join(',');
                if (found != keyFields) {
                    result.lines.append(format(
                        QStringLiteral("Mismatch tabledoc.KEYFIELDS for table \"%s\", expected key fields \"%s\", found \"%s\"."),
                        {table, keyFields, found}));
                    ++result.errors;
                }
            }
        }
        // Absent tables advance the progress as well, because the number of steps was taken from
        // all rows of tabledoc.
        steps.advance();
    }
    result.lines.append(errorsFoundLine(result.errors));
    return result;
}

CheckResult checkFieldSize(Connection& connection)
{
    // Only NULL is a problem here; a size of 0 passes. The distinct makes the error count one per
    // table.
    const QStringList tables = queryColumn(connection, {QStringLiteral("select distinct tablename from columndoc "),
                                                        QStringLiteral("where fieldsize is NULL")});
    return problemTables(tables, "Problems with columndoc.FIELDSIZE for tables \"%s\".");
}

CheckResult checkFieldOrder(Connection& connection)
{
    // Together the three queries leave only the whole numbers 1 to n, each once. Orders 1,1,3 have
    // the right maximum and are caught as a duplicate; 1,2,4 are caught because the maximum 4 is
    // not the count 3; 0,1,3 pass both and are caught by the last query, as are NULLs.
    const QStringList tables = tablesFound(connection, {
        {QStringLiteral("select tablename,fieldorder from columndoc "), QStringLiteral("group by tablename,fieldorder "),
         QStringLiteral("having count(*) > 1")},
        {QStringLiteral("select tablename from columndoc "), QStringLiteral("group by tablename "),
         QStringLiteral("having max(fieldorder) <> count(*)")},
        {QStringLiteral("select distinct tablename from columndoc "),
         QStringLiteral("where (fieldorder is NULL) or (fieldorder < 1)")},
    });
    return problemTables(tables, "Problems with columndoc.FIELDORDER for tables \"%s\".");
}

CheckResult checkSchemaConformity(Connection& connection, vandra::ui::Progress& progress)
{
    // Called here as well as in the key check, so that this check gives the same result when it is
    // run on its own.
    useMetadataSpellings(connection);
    const QStringList tables = connection.tableNames();
    const QStringList documented =
        queryColumn(connection, {QStringLiteral("select TABLENAME from tabledoc order by TABLENAME")});
    CheckResult result;
    ProgressSteps steps(progress, int(documented.size()));
    for (const QString& table : documented) {
        // An absent table is one error and its columns are not looked at; otherwise checkColumns
        // adds its lines to the same result and returns only the count.
        if (const std::optional<QString> name = findName(tables, table)) {
            result.errors += checkColumns(connection, table, *name, result.lines);
        } else {
            result.lines.append(format(QStringLiteral("Table \"%s\" is missing from database."), {table}));
            ++result.errors;
        }
        steps.advance();
    }
    result.lines.append(errorsFoundLine(result.errors));
    return result;
}

void verifySchemaConformity(Connection& connection, vandra::ui::Progress& progress, Report& report)
{
    // One entry per check. A null refusal marks the last step, which ends the loop whatever it
    // finds.
    struct Step {
        const char* heading;
        std::function<CheckResult()> check;
        const char* refusal;  // written when the step found errors; none for the last step
    };
    // The lambdas hold references to the parameters and run only inside this call, so they must
    // not be kept beyond it.
    const QList<Step> steps{
        {"Verifying primary keys against tabledoc.KEYFIELDS ...",
         [&] { return checkPrimaryKeyIndex(connection, progress); },
         "Cannot proceed with conformity test until primary key problems are fixed!"},
        {"Verifying columndoc.FIELDSIZE for missing values ...", [&] { return checkFieldSize(connection); },
         "Cannot proceed with conformity test until columndoc.FIELDSIZE problems are fixed!"},
        {"Verifying columndoc.FIELDORDER for invalid values ...", [&] { return checkFieldOrder(connection); },
         "Cannot proceed with conformity test until columndoc.FIELDORDER problems are fixed!"},
        {"Verifying conformity of database schema to metadata ...",
         [&] { return checkSchemaConformity(connection, progress); }, nullptr},
    };
    for (const Step& step : steps) {
        report.write(QString::fromLatin1(step.heading));
        const CheckResult result = step.check();
        report.write(result.lines);
        // Leaving before the empty line below keeps the ending uniform: after the last step or
        // after a refusal, exactly one empty line follows, the one written behind the loop.
        if (!step.refusal)
            break;
        report.write(QString());
        // The gate reads the step's error count.
        if (result.errors != 0) {
            report.write(QString::fromLatin1(step.refusal));
            break;
        }
    }
    report.write(QString());
}

} // namespace vnxtools
