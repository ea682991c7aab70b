/*
 * Runs eight groups of checks over the data with select statements alone. A group takes its work
 * list from the metadata tables tabledoc, columndoc and links or from a fixed array, turns each
 * entry into a query that finds offending rows, and adds lines and counts to the CheckResult it is
 * given. Table and column names go through CatalogueTable before they enter SQL text, so an entry
 * that names something absent ends the run with a DataError. verifyDataValues sets the order of
 * the groups and writes each result to the report.
 */
#include "utilities/VNXTools/DataValueCheck.h"

#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/text/NumberFormat.h"
#include "utilities/VNXTools/CatalogueNames.h"

namespace vnxtools {

namespace {

using vandra::data::ColumnInfo;
using vandra::data::ColumnType;
using vandra::data::Connection;
using vandra::data::DatabaseKind;
using vandra::data::DataError;
using vandra::data::Statement;
using vandra::text::format;

// The rows of a metadata query; the metadata table itself must hold rows.
QList<QStringList> metadataRows(Connection& connection, const QString& table, const QStringList& sql)
{
    const QList<QStringList> rows = queryRows(connection, sql);
    // An empty result alone is no error, because the query may have a filter. If columndoc has 50
    // rows and none names a lookup table, the empty list is returned; if columndoc has no rows at
    // all, the check stops here.
    if (rows.isEmpty() && countOf(connection, QStringLiteral("select count(*) from %1").arg(table)) == 0)
        throw DataError(QStringLiteral("Metadata table \"%1\" has no rows.").arg(table));
    return rows;
}

// A key list of the metadata; empty text is a table without key columns.
QStringList keyList(const QString& text, QChar separator)
{
    // Splitting empty text would give one empty name, which quotedColumns refuses. Names are not
    // trimmed: "A, B" gives "A" and " B", and the blank stays part of the second name.
    return text.isEmpty() ? QStringList{} : text.split(separator);
}

// Joins the first count columns of the row, so the query must select the wanted values first.
QString joinedValues(const Statement& row, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values.append(row.value(i).toString());
    return values.join(',');
}

// Puts each column into the pattern's %1 and joins the results. Columns A and B with "(%1 is
// NULL)" and " or " give "(A is NULL) or (B is NULL)".
QString termsJoined(const QStringList& columns, const QString& pattern, const QString& separator)
{
    QStringList terms;
    for (const QString& column : columns)
        terms.append(pattern.arg(column));
    return terms.join(separator);
}

// Makes two tests on one table. Each adds at most one line and one error, however many rows
// offend, so a table counts for two at most.
void checkKeyValues(const Connection& connection, const QString& table, const QString& keyFields, CheckResult& result)
{
    const CatalogueTable catalogue(connection, table, QStringLiteral("tabledoc"));
    const QStringList keys = catalogue.quotedColumns(keyList(keyFields, ','));
    // Without key columns both the where and the group by list would be empty and the SQL invalid.
    if (keys.isEmpty())
        return;
    const QString nulls = QStringLiteral("select count(*) from %1 where %2")
                              .arg(catalogue.quoted(), termsJoined(keys, QStringLiteral("(%1 is NULL)"), QStringLiteral(" or ")));
    if (countOf(connection, nulls) > 0) {
        result.lines.append(format(QStringLiteral("Table \"%s\", field(s) \"%s\": there are NULL values."), {table, keyFields}));
        ++result.errors;
    }
    // Grouping puts NULL keys together, so two rows with the same NULL key appear here as well as
    // in the test above. Both %2 places are filled with the same key list.
    const QString repeated = QStringLiteral("select %2 from %1 group by %2 having count(*) > 1")
                                 .arg(catalogue.quoted(), keys.join(','));
    if (hasRow(connection, repeated)) {
        result.lines.append(format(QStringLiteral("Table \"%s\", field(s) \"%s\":  value(s) not unique."), {table, keyFields}));
        ++result.errors;
    }
}

void primaryKeyValues(Connection& connection, vandra::ui::Progress& progress, CheckResult& result)
{
    // KEYFIELDS that is NULL arrives as empty text and so means a table without keys.
    const QList<QStringList> rows = metadataRows(connection, QStringLiteral("tabledoc"),
                                                 {QStringLiteral("select TABLENAME,KEYFIELDS from tabledoc")});
    ProgressSteps steps(progress, int(rows.size()));
    for (const QStringList& row : rows) {
        checkKeyValues(connection, row.at(0), row.at(1), result);
        steps.advance();
    }
}

// A value that no row of the lookup table holds; NULL values never fail.
void lookupValues(Connection& connection, vandra::ui::Progress& progress, CheckResult& result)
{
    const QList<QStringList> rows = metadataRows(connection, QStringLiteral("columndoc"), {
        QStringLiteral("select TABLENAME,FIELDNAME,LTABLENAME,LFIELDNAME "),
        QStringLiteral("from columndoc where not LTABLENAME is NULL")});
    ProgressSteps steps(progress, int(rows.size()));
    for (const QStringList& row : rows) {
        // Both tables are resolved anew for each row, and the error of a missing one names
        // columndoc as the source.
        const CatalogueTable table(connection, row.at(0), QStringLiteral("columndoc"));
        const CatalogueTable lookup(connection, row.at(2), QStringLiteral("columndoc"));
        const QString column = table.quotedColumn(row.at(1));
        // "not exists" is needed here: with "not in", a single NULL in the lookup column would
        // make the comparison unknown for every unmatched value, and nothing would be found.
        const QString sql = QStringLiteral("select 1 from %1 t where t.%2 is not NULL and not exists "
                                           "(select 1 from %3 l where l.%4 = t.%2)")
                                .arg(table.quoted(), column, lookup.quoted(), lookup.quotedColumn(row.at(3)));
        // One finding per column pair, not one per bad value.
        if (hasRow(connection, sql)) {
            result.lines.append(format(QStringLiteral("Table \"%s\", field \"%s\" contains values not found in \"%s\"."),
                                       {row.at(0), row.at(1), row.at(2)}));
            ++result.errors;
        }
        steps.advance();
    }
}

void validValues(Connection& connection, vandra::ui::Progress& progress, CheckResult& result)
{
    struct Rule {
        const char* table;
        const char* column;
        // Ready-made SQL list with its quotes, put between the brackets of "in (...)" as it
        // stands.
        const char* values;
    };
    static const Rule rules[]{{"DGGEOL", "EW", "'E','W'"}, {"DGGEOL", "NS", "'N','S'"},
                              {"DPGEOL", "EW", "'E','W'"}, {"DPGEOL", "NS", "'N','S'"}};
    ProgressSteps steps(progress, int(std::size(rules)));
    for (const Rule& rule : rules) {
        const QString tableName = QString::fromLatin1(rule.table);
        const QString columnName = QString::fromLatin1(rule.column);
        const CatalogueTable table(connection, tableName, QStringLiteral("the fixed rules"));
        // A NULL makes the condition unknown, so it is not counted as an invalid value.
        const QString sql = QStringLiteral("select count(*) from %1 where not %2 in (%3)")
                                .arg(table.quoted(), table.quotedColumn(columnName), QString::fromLatin1(rule.values));
        if (countOf(connection, sql) > 0) {
            result.lines.append(format(QStringLiteral("Table \"%s\", field \"%s\": there are invalid values."),
                                       {tableName, columnName}));
            ++result.errors;
        }
        steps.advance();
    }
}

// Detail rows without their master row. A row with a NULL key is not tested. Two keys are matched
// together on the master row, so that a detail row under another master's rank is found.
void checkForeignKey(const Connection& connection, const QStringList& link, const ShowMessage& showMessage,
                     CheckResult& result)
{
    const QString& detailName = link.at(0);
    const QString& masterName = link.at(1);
    const QStringList detailKeys = keyList(link.at(2), ';');
    const QStringList masterKeys = keyList(link.at(3), ';');
    // The master's key list decides the number of keys; the detail list must have at least as
    // many.
    const int keyCount = int(masterKeys.size());
    // Three or four keys are only announced through showMessage; neither the report nor the error
    // count changes.
    if (keyCount == 3 || keyCount == 4) {
        showMessage(QStringLiteral("%1 keys").arg(keyCount));
        return;
    }
    // Other counts, such as 0 for an empty key list, are passed over without a message.
    if (keyCount != 1 && keyCount != 2)
        return;
    const CatalogueTable detail(connection, detailName, QStringLiteral("links"));
    const CatalogueTable master(connection, masterName, QStringLiteral("links"));
    QStringList present;
    QStringList matched;
    for (int i = 0; i < keyCount; ++i) {
        // value(i) gives an empty name when the detail list is too short, and quotedColumn refuses
        // that with a DataError. This also keeps detailKeys.at(reported) below within range.
        const QString detailKey = detail.quotedColumn(detailKeys.value(i));
        present.append(QStringLiteral("f.%1 is not NULL").arg(detailKey));
        matched.append(QStringLiteral("p.%1 = f.%2").arg(master.quotedColumn(masterKeys.at(i)), detailKey));
    }
    // With detail keys "A;B" and master keys "C;D", quotes left out, the condition reads f.A is
    // not NULL and f.B is not NULL, and no master row has p.C = f.A and p.D = f.B.
    const QString sql = QStringLiteral("select 1 from %1 f where %2 and not exists (select 1 from %3 p where %4)")
                            .arg(detail.quoted(), present.join(QStringLiteral(" and ")), master.quoted(),
                                 matched.join(QStringLiteral(" and ")));
    if (hasRow(connection, sql)) {
        // The line names only the last key pair: with two keys this is index 1, so B and D in the
        // example above.
        const int reported = keyCount - 1;
        result.lines.append(format(
            QStringLiteral("Detail table \"%s\", field \"%s\", master table \"%s\", field \"%s\": foreign key problem."),
            {detailName, detailKeys.at(reported), masterName, masterKeys.at(reported)}));
        ++result.errors;
    }
}

void foreignKeys(Connection& connection, vandra::ui::Progress& progress, const ShowMessage& showMessage,
                 CheckResult& result)
{
    const QList<QStringList> rows = metadataRows(connection, QStringLiteral("links"),
                                                 {QStringLiteral("select FTABLE,PTABLE,FKEYS,PKEYS from links")});
    // Maximum: one step per relationship and one for symsrc.
    ProgressSteps steps(progress, int(rows.size()) + 1);
    for (const QStringList& row : rows) {
        checkForeignKey(connection, row, showMessage, result);
        // Advances also for relationships that checkForeignKey passed over, since the maximum
        // counts every row of links.
        steps.advance();
    }
    const CatalogueTable symsrc(connection, QStringLiteral("symsrc"), QStringLiteral("the fixed rules"));
    if (hasRow(connection, QStringLiteral("select 1 from %1 where %2 is NULL")
                               .arg(symsrc.quoted(), symsrc.quotedColumn(QStringLiteral("SYMPREFNO"))))) {
        result.lines.append(QStringLiteral("Table \"symsrc\", field \"SYMPREFNO\": there are NULL entries."));
        ++result.errors;
    }
    steps.advance();
}

void referenceSourceTypes(Connection& connection, vandra::ui::Progress& progress, CheckResult& result)
{
    static const std::pair<const char*, const char*> sources[]{
        {"filsrc", "F"}, {"mapsrc", "M"},  {"newsrc", "NP"}, {"papsrc", "P"},
        {"repsrc", "R"}, {"svolsrc", "SV"}, {"symsrc", "SA"}, {"volsrc", "V"}};
    // Resolved once before the loop, as all the source tables are compared with this one.
    const CatalogueTable refmain(connection, QStringLiteral("refmain"), QStringLiteral("the fixed rules"));
    const QString refno = refmain.quotedColumn(QStringLiteral("REFNO"));
    const QString srctp = refmain.quotedColumn(QStringLiteral("SRCTP"));
    ProgressSteps steps(progress, int(std::size(sources)));
    for (const auto& [tableName, code] : sources) {
        const CatalogueTable source(connection, QString::fromLatin1(tableName), QStringLiteral("the fixed rules"));
        // Column 0 is REFNO and column 1 the SRCTP found. A mapsrc row with REFNO 12 whose refmain
        // row has SRCTP "F" instead of "M" is reported as "mapsrc" (12) with "F". The inner join
        // drops a REFNO that refmain lacks, and a NULL SRCTP is not reported because <> is then
        // unknown.
        const QString sql = QStringLiteral("select r.%3, r.%4 from %1 t inner join %2 r on t.%5 = r.%3 where r.%4 <> '%6'")
                                .arg(source.quoted(), refmain.quoted(), refno, srctp,
                                     source.quotedColumn(QStringLiteral("REFNO")), QString::fromLatin1(code));
        // Here each mismatching row gives its own line and error, unlike the checks above that
        // report once per table or column.
        forEachRow(connection, sql, [&](const Statement& row) {
            result.lines.append(format(QStringLiteral("Table \"%s\" (%s) mismatches with SRCTP (\"%s\") in refmain."),
                                       {source.name(), row.value(0).toString(), row.value(1).toString()}));
            ++result.errors;
        });
        steps.advance();
    }
}

// Decides for one value whether it counts as empty. False in a yes/no column does, stored either
// as the text F in any case or as 0. A 0 in a column of another type is content.
bool holdsNothing(const QVariant& value, const ColumnInfo& column)
{
    if (value.isNull())
        return true;
    if (column.type != ColumnType::Boolean)
        return false;
    return column.booleanAsText ? value.toString().compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0
                                : value.toLongLong() == 0;
}

bool isRevisionColumn(const QString& name)
{
    static const QStringList revision{QStringLiteral("REVWHO"), QStringLiteral("REVDATE"), QStringLiteral("RELDATE")};
    return revision.contains(name, Qt::CaseInsensitive);
}

// A row whose columns besides its keys and its revision stamp are all NULL (or false, for yes/no).
// The columns are picked by name, wherever the table places them.
void checkEmptyRecords(const Connection& connection, const QString& table, const QString& keyFields,
                       CheckResult& result)
{
    const CatalogueTable catalogue(connection, table, QStringLiteral("tabledoc"));
    const QStringList keyNames = keyList(keyFields, ',');
    const QStringList keys = catalogue.quotedColumns(keyNames);
    // Takes its entries from the catalogue, so their names need no lookup and can be quoted
    // directly below.
    QList<ColumnInfo> examined;
    for (const ColumnInfo& column : catalogue.columns()) {
        if (!isRevisionColumn(column.name) && !keyNames.contains(column.name, Qt::CaseInsensitive))
            examined.append(column);
    }
    // A table made up of keys and revision columns alone would otherwise have every row reported
    // as empty.
    if (examined.isEmpty())
        return;
    // Keys come first so that joinedValues can print them. With two keys, examined column 0 is
    // result column 2, which is the keyCount + i used below.
    QStringList selected = keys;
    for (const ColumnInfo& column : examined)
        selected.append(connection.quoteName(column.name));
    const int keyCount = int(keys.size());
    forEachRow(connection, QStringLiteral("select %1 from %2").arg(selected.join(','), catalogue.quoted()),
               [&](const Statement& row) {
                   for (int i = 0; i < examined.size(); ++i) {
                       // The first value with content settles it; this return leaves only the
                       // callback, and reading goes on with the next row.
                       if (!holdsNothing(row.value(keyCount + i), examined.at(i)))
                           return;
                   }
                   result.lines.append(format(QStringLiteral("Data table \"%s\" (%s) is an empty record"),
                                              {table, joinedValues(row, keyCount)}));
                   ++result.errors;
               });
}

void emptyRecords(Connection& connection, vandra::ui::Progress& progress, CheckResult& result)
{
    // Read without the test for an empty metadata table, so no matching row means no work. A NULL
    // TABLETYPE makes the filter unknown and leaves that table out.
    const QList<QStringList> rows = queryRows(connection, {QStringLiteral("select TABLENAME,KEYFIELDS from tabledoc "),
                                                           QStringLiteral("where not TABLETYPE in ('Lookup','Junction')")});
    ProgressSteps steps(progress, int(rows.size()));
    for (const QStringList& row : rows) {
        checkEmptyRecords(connection, row.at(0), row.at(1), result);
        steps.advance();
    }
}

// Groups whose largest RANK is above their number of rows.
void checkRankGaps(const Connection& connection, const QString& table, const QString& keyFields, CheckResult& result)
{
    const CatalogueTable catalogue(connection, table, QStringLiteral("tabledoc"));
    QStringList keys = catalogue.quotedColumns(keyList(keyFields, ','));
    // The caller selects only key lists ending in ",RANK", so the last key is the rank and the
    // remaining ones form the group. An empty list must not get here, as takeLast needs an
    // element.
    const QString rank = keys.takeLast();
    // Ranks 1, 2 and 4 in one group give max 4 and count 3, so the group is reported; 1, 2 and 3
    // give 3 and 3 and pass.
    const QString sql = QStringLiteral("select %2, count(*), max(%3) from %1 group by %2 having max(%3) > count(*)")
                            .arg(catalogue.quoted(), keys.join(','), rank);
    forEachRow(connection, sql, [&](const Statement& row) {
        QStringList values;
        // Prints only the group keys; the count and maximum that follow them in the row stay
        // unused.
        for (int i = 0; i < keys.size(); ++i)
            values.append(QString::number(row.value(i).toLongLong()));
        result.lines.append(format(QStringLiteral("Table \"%s\" (%s): there are gaps in numbering."),
                                   {table, values.join(',')}));
        ++result.errors;
    });
}

void rankGaps(Connection& connection, vandra::ui::Progress& progress, CheckResult& result)
{
    const QList<QStringList> rows = queryRows(connection, {
        QStringLiteral("select TABLENAME,KEYFIELDS from tabledoc "),
        QStringLiteral("where (TABLETYPE = 'Data') and       (TABLEPARENT <> '[none]') and       (KEYFIELDS like '%,RANK')")});
    ProgressSteps steps(progress, int(rows.size()));
    for (const QStringList& row : rows) {
        checkRankGaps(connection, row.at(0), row.at(1), result);
        steps.advance();
    }
}

// Citation rows whose REFNO is not their record's, a record whose REFNO is NULL included.
void extraneousCitations(Connection& connection, CheckResult& result)
{
    static const char* const citations[][3]{
        {"prodrefx", "prodmain", "PRODNO"}, {"resrefx", "resmain", "RESNO"}, {"minerefx", "mine", "MINENO"}};
    // A plain <> gives unknown when either side is NULL and would drop the row. The comparison
    // that treats NULL as a value is spelled differently for the two kinds of database.
    const QString differs = connection.kind() == DatabaseKind::Server ? QStringLiteral("is distinct from")
                                                                       : QStringLiteral("is not");
    for (const auto& [citationName, mainName, keyName] : citations) {
        const QString key = QString::fromLatin1(keyName);
        const CatalogueTable citation(connection, QString::fromLatin1(citationName), QStringLiteral("the fixed rules"));
        const CatalogueTable main(connection, QString::fromLatin1(mainName), QStringLiteral("the fixed rules"));
        // Goes into the result like a finding, so the three headings and their findings reach the
        // report together when the section ends.
        result.lines.append(format(QStringLiteral("Looking for extraneous %s records ..."), {citation.name()}));
        const QString refno = QStringLiteral("REFNO");
        // The inner join limits the check to citations whose main record exists. The
        // multi-argument arg() fills all places in one pass, so a % sign inside a name is not
        // taken for another place.
        const QString sql = QStringLiteral("select x.%3, x.%4, x.%5 from %1 x inner join %2 m on x.%3 = m.%6 "
                                           "where x.%4 %7 m.%8")
                                .arg(citation.quoted(), main.quoted(), citation.quotedColumn(key),
                                     citation.quotedColumn(refno), citation.quotedColumn(QStringLiteral("RANK")),
                                     main.quotedColumn(key), differs, main.quotedColumn(refno));
        forEachRow(connection, sql, [&](const Statement& row) {
            result.lines.append(format(QStringLiteral("Table \"%s\" (%s,%s,%s) mismatches with REFNO in %s."),
                                       {citation.name(), row.value(0).toString(), row.value(1).toString(),
                                        row.value(2).toString(), main.name()}));
            ++result.errors;
        });
    }
}

} // namespace

void verifyDataValues(Connection& connection, vandra::ui::Progress& progress, Report& report,
                      const ShowMessage& showMessage)
{
    struct Section {
        const char* heading;  // none: the section writes its own headings
        std::function<void(CheckResult&)> check;
    };
    // The lambdas capture by reference, which is sound because the list is used only within this
    // call. The order is the order in the report.
    const QList<Section> sections{
        {"Verifying primary key values ...", [&](CheckResult& r) { primaryKeyValues(connection, progress, r); }},
        {"Verifying lookup values ...", [&](CheckResult& r) { lookupValues(connection, progress, r); }},
        {"Verifying valid values ...", [&](CheckResult& r) { validValues(connection, progress, r); }},
        {"Verifying foreign keys ...", [&](CheckResult& r) { foreignKeys(connection, progress, showMessage, r); }},
        {"Verifying reference source type ...", [&](CheckResult& r) { referenceSourceTypes(connection, progress, r); }},
        {"Looking for empty records ...", [&](CheckResult& r) { emptyRecords(connection, progress, r); }},
        {"Looking for gaps in RANK sequences ...", [&](CheckResult& r) { rankGaps(connection, progress, r); }},
        {nullptr, [&](CheckResult& r) { extraneousCitations(connection, r); }},
    };
    for (const Section& section : sections) {
        // The heading is written before the check starts, so it is visible while the check runs.
        if (section.heading)
            report.write(QString::fromLatin1(section.heading));
        // A fresh result per section makes each "Errors found" line count its own section only. If
        // a check throws, the lines of earlier sections are already in the report, and the later
        // sections do not run.
        CheckResult result;
        section.check(result);
        result.lines.append(errorsFoundLine(result.errors));
        // An empty line separates this section from the next.
        result.lines.append(QString());
        report.write(result.lines);
    }
}

} // namespace vnxtools
