/*
 * Pairs the rows of the same metadata table in two databases by key and turns each difference into
 * a report line. compareMetadata takes the descriptors from comparedTables in order and hands each
 * to compareTable, which loads both sides whole as text before it compares anything. A pass over
 * the master's rows finds missing rows and differing values; a second pass over the target's rows
 * finds the extra ones and needs the key set the first pass filled. Column names, keys and line
 * patterns come from the descriptor alone, so the comparing code knows no table by name.
 */
#include "utilities/VNXTools/MetadataComparison.h"

#include <QHash>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/text/NumberFormat.h"

namespace vnxtools {

namespace {

using vandra::text::format;

// Both lists follow the order of the descriptor's key and columns, so index c means the same
// column in a master row and a target row.
struct Row {
    QStringList key;
    QStringList values;  // the compared columns
};

// The separator keeps the parts apart: ("ab","c") and ("a","bc") would both give "abc" without it.
// Case is kept, so keys that differ only in case are different keys.
QString keyText(const QStringList& key)
{
    return key.join(QChar(0x1f));
}

QStringList texts(const vandra::data::Table& table, const QStringList& columns)
{
    QStringList values;
    for (const QString& column : columns)
        values.append(table.FieldByName(column)->AsString());
    return values;
}

// The whole table, in key order.
QList<Row> readTable(vandra::data::Connection& connection, const ComparedTable& compared)
{
    vandra::data::Table table;
    // Connection, name, order and read-only mode are set while the table is still closed. The
    // order fields are joined with semicolons, as in "TABLENAME;FIELDNAME", and fix the order of
    // the report lines.
    table.SetConnection(&connection);
    table.SetTableName(compared.table);
    table.SetIndexFieldNames(compared.key.join(';'));
    table.SetReadOnly(true);
    table.Open();
    // This matters for an empty table, where the row loop below never asks for a field and a
    // missing column would go unnoticed.
    for (const QString& column : compared.columns)
        table.FieldByName(column);  // a missing column fails before any row is compared
    QList<Row> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.append({texts(table, compared.key), texts(table, compared.columns)});
    return rows;
}

QVariantList arguments(const QStringList& values)
{
    QVariantList args;
    for (const QString& value : values)
        args.append(value);
    return args;
}

// The key values a mismatch line shows, taken from the full key.
QStringList shownValues(const ComparedTable& compared, const Row& row)
{
    QStringList values;
    // Each shownKey column must also stand in key with the same spelling; otherwise indexOf gives
    // -1 and at() is out of range. For entities, ENTITY is found at 0 and RANK is left out.
    for (const QString& column : compared.shownKey)
        values.append(row.key.at(compared.key.indexOf(column)));
    return values;
}

} // namespace

const QList<ComparedTable>& comparedTables()
{
    // The number of %s in a pattern must fit the descriptor: a mismatch line takes the column, one
    // per shownKey column and two values, so five for columndoc and four for the others; the
    // missing and extra lines take one per key column.
    static const QList<ComparedTable> tables{
        {"entities", {"ENTITY", "RANK"}, {"ENTITY"}, {"TABLENAME", "TABLEGROUP", "EDATA", "ECAPTION"},
         "Mismatch of entities.%s for entity \"%s\", master: %s / target: %s",
         "Missing entities.ENTITY \"%s\" / entities.RANK \"%s\" from target",
         "Found extra record in table \"entities\": %s,%s"},
        {"tabledoc", {"TABLENAME"}, {"TABLENAME"}, {"TABLETYPE", "TABLEGROUP", "TABLEPARENT", "KEYFIELDS", "TABLEORDER"},
         "Mismatch of tabledoc.%s for table \"%s\", master: %s / target: %s",
         "Missing tabledoc.TABLENAME \"%s\" from target",
         "Found extra record in table \"tabledoc\": %s"},
        {"columndoc", {"TABLENAME", "FIELDNAME"}, {"TABLENAME", "FIELDNAME"},
         {"FIELDTYPE", "FIELDSIZE", "FIELDORDER", "LTABLENAME", "LFIELDNAME"},
         "Mismatch of columndoc.%s for field \"%s.%s\", master: %s / target: %s",
         "Missing columndoc.TABLENAME \"%s\" / columndoc.FIELDNAME \"%s\" from target",
         "Found extra record in table \"columndoc\": %s,%s"},
        {"links", {"RELNAME"}, {"RELNAME"}, {"PTABLE", "PKEYS", "FTABLE", "FKEYS", "ATTRIBS"},
         "Mismatch of links.%s for relationship \"%s\", master: %s / target: %s",
         "Relationship \"%s\" is missing from database.",
         "Found extra record in table \"links\": %s"},
    };
    return tables;
}

CheckResult compareTable(vandra::data::Connection& target, vandra::data::Connection& master,
                         const ComparedTable& compared, vandra::ui::Progress& progress)
{
    const QList<Row> masterRows = readTable(master, compared);
    const QList<Row> targetRows = readTable(target, compared);
    QHash<QString, qsizetype> targetByKey;
    // insert replaces the value already stored, hence the downward loop: with one key at rows 3
    // and 7, 7 is stored first and then overwritten by 3.
    for (qsizetype i = targetRows.size() - 1; i >= 0; --i)
        targetByKey.insert(keyText(targetRows.at(i).key), i);  // the first row of a repeated key wins
    QSet<QString> masterKeys;

    CheckResult result;
    {
        ProgressSteps steps(progress, int(masterRows.size()));
        for (const Row& masterRow : masterRows) {
            masterKeys.insert(keyText(masterRow.key));
            const auto found = targetByKey.constFind(keyText(masterRow.key));
            if (found == targetByKey.constEnd()) {
                // A missing row is one error, however many columns are compared.
                result.lines.append(format(compared.missingLine, arguments(masterRow.key)));
                ++result.errors;
            } else {
                const Row& targetRow = targetRows.at(*found);
                for (qsizetype c = 0; c < compared.columns.size(); ++c) {
                    // Each differing column gets its own line and its own error, so a row that
                    // differs in two columns counts twice.
                    if (targetRow.values.at(c) == masterRow.values.at(c))
                        continue;
                    // The order must follow the %s of mismatchLine. The key is taken from the
                    // master row, which is the same as the target's because the rows were matched
                    // on it exactly.
                    const QStringList args = QStringList{compared.columns.at(c)} + shownValues(compared, masterRow)
                                             + QStringList{masterRow.values.at(c), targetRow.values.at(c)};
                    result.lines.append(format(compared.mismatchLine, arguments(args)));
                    ++result.errors;
                }
            }
            steps.advance();
        }
    }
    result.lines.append(errorsFoundLine(result.errors));

    // Extras are counted apart from errors, so a target that only has surplus rows still reports
    // no errors. Later rows of a repeated key are looked at only here, and count as extra only
    // when the master lacks that key.
    for (const Row& targetRow : targetRows) {
        if (!masterKeys.contains(keyText(targetRow.key))) {
            result.lines.append(format(compared.extraLine, arguments(targetRow.key)));
            ++result.extras;
        }
    }
    result.lines.append(format(QStringLiteral("Extras found: %d"), {result.extras}));
    return result;
}

void compareMetadata(vandra::data::Connection& target, vandra::data::Connection& master,
                     vandra::ui::Progress& progress, Report& report)
{
    for (const ComparedTable& compared : comparedTables()) {
        // The heading is written before the tables are read, so when a comparison throws, its
        // heading and the blocks of earlier tables are already in the report.
        report.write(format(QStringLiteral("Comparing %s against master database ..."), {compared.table}));
        report.write(compareTable(target, master, compared, progress).lines + QStringList{QString()});
    }
}

} // namespace vnxtools
