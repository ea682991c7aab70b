/*
 * Reduces the open database, in place, to the master records named in a key file and what still
 * hangs on them. The file is parsed into a key column and keys, the column picks the master table
 * to cut, and the keys are split by whether a record has them. Nothing is deleted until at least
 * one key has matched and both confirmations were given. The deletes and the rebuilding of the
 * summary tables then share one transaction. The deletes run from the master outwards, because
 * each later one looks at the link rows that the earlier ones left.
 */
#include "utilities/VNXTools/SubsetExport.h"

#include <QRegularExpression>
#include <QSet>
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/text/CommaText.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFile.h"
#include "utilities/VNXTools/CatalogueNames.h"
#include "utilities/VNXTools/SummaryTables.h"
#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

using vandra::data::Connection;

namespace {

// The keys to keep and the references to keep, while the cut runs; gone with its transaction.
const QString kKeptKeys = QStringLiteral("vnx_subset_keys");
const QString kKeptReferences = QStringLiteral("vnx_subset_refs");

// What a cut by one master key deletes first, and then which records of the other master no kept
// record contains.
struct Cut {
    // The master table that is cut directly, keeping only rows whose key was asked for.
    QString table;
    QString key;
    // A whole statement, run after the cut of the first master, when dpdg holds only the links
    // that remain.
    QString unlinked;
};

// Only DGNO, in any letter case, selects dggeol; every other column name gives the DEPNO cut, so
// the caller must have checked the name first.
Cut cutFor(const QString& keyColumn)
{
    if (keyColumn.compare(QLatin1String("DGNO"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("dggeol"), QStringLiteral("DGNO"),
                QStringLiteral("delete * from dpgeol where DEPNO not in (select DEPNO from dpdg)")};
    return {QStringLiteral("dpgeol"), QStringLiteral("DEPNO"),
            QStringLiteral("delete * from dggeol where DGNO not in (select DGNO from dpdg)")};
}

// Both names go into the statement bare, so they must be plain identifiers; the callers pass
// constants.
void createKeyTable(Connection& connection, const QString& name, const QString& column)
{
    connection.execute(QStringLiteral("create temporary table %1 (%2 bigint)").arg(name, column));
}

// The references that a kept record cites: REFNO of every table outside the reference group that has
// one, and the symposium volumes that a kept symposium article belongs to.
void collectKeptReferences(Connection& connection)
{
    // Must run after the other deletes: it reads the tables as they then stand, so a reference
    // cited only by deleted records is not collected.
    createKeyTable(connection, kKeptReferences, QStringLiteral("REFNO"));
    const QStringList citing = queryColumn(
        connection, {QStringLiteral("select t.TABLENAME from tabledoc t inner join columndoc c on c.TABLENAME = "
                                    "t.TABLENAME where (c.FIELDNAME = 'REFNO') and       (t.TABLEGROUP <> "
                                    "'References')")});
    for (const QString& table : citing) {
        const CatalogueTable catalogue(connection, table, QStringLiteral("tabledoc"));
        const QString refno = catalogue.quotedColumn(QStringLiteral("REFNO"));
        // Nulls are left out because a single null in the list would make the later "not in" true
        // for no row, and refmain would lose nothing. Repeated numbers do no harm there.
        connection.execute(QStringLiteral("insert into %1 (REFNO) select %2 from %3 where %2 is not null")
                               .arg(kKeptReferences, refno, catalogue.quoted()));
    }
    // Article 12 in the list with SYMPREFNO 40 adds 40, so the volume outlives the cut even when
    // no record cites it directly.
    connection.execute(QStringLiteral("insert into %1 (REFNO) select SYMPREFNO from symsrc where SYMPREFNO is not "
                                      "null and REFNO in (select REFNO from %1)")
                           .arg(kKeptReferences));
}

// Deletes what the kept masters no longer need; the cascades take each master's detail and link rows.
void cutDatabase(Connection& connection, const Cut& cut, const QList<qlonglong>& kept)
{
    // The keys go through a table rather than into the statement's text, so the length of the list
    // does not matter to the delete.
    createKeyTable(connection, kKeptKeys, QStringLiteral("KEYVALUE"));
    vandra::data::Statement insert(connection, QStringLiteral("insert into %1 (KEYVALUE) values (?)").arg(kKeptKeys));
    for (const qlonglong key : kept) {
        insert.bind(0, key);
        insert.run();
    }
    // With an empty key table this would delete every master row; exportSubset returns before the
    // cut when no key matched.
    connection.execute(
        QStringLiteral("delete from %1 where %2 not in (select KEYVALUE from %3)").arg(cut.table, cut.key, kKeptKeys));
    connection.execute(cut.unlinked);
    connection.execute(QStringLiteral("delete * from mine where MINENO not in (select MINENO from dpmine)"));
    // A production record may be shared, so it goes only when none of the three link tables names
    // it. Mines are deleted before this so that their links no longer count.
    connection.execute(QStringLiteral("delete * from prodmain where   (PRODNO not in (select PRODNO from proddg)) "
                                      "and   (PRODNO not in (select PRODNO from  proddp)) and   (PRODNO not in "
                                      "(select PRODNO from prodmine))"));
    connection.execute(QStringLiteral("delete * from resmain where   (RESNO not in (select RESNO from resdg)) and   "
                                      "(RESNO not in (select RESNO from  resdp)) and   (RESNO not in (select RESNO "
                                      "from resmine))"));
    // A kept resource's contained-in and added-to rows go with the resource they name.
    connection.execute(QStringLiteral("delete from resinres where LGRESNO not in (select RESNO from resmain)"));
    connection.execute(QStringLiteral("delete from resadded2 where RESNOMAIN not in (select RESNO from resmain)"));
    // Only now are the citing tables down to their final rows.
    collectKeptReferences(connection);
    connection.execute(QStringLiteral("delete from refmain where REFNO not in (select REFNO from %1)").arg(kKeptReferences));
    connection.execute(QStringLiteral("drop table %1").arg(kKeptReferences));
    connection.execute(QStringLiteral("drop table %1").arg(kKeptKeys));
}

// Reads the key values file; none (with the report line) when it is not usable.
std::optional<KeyValues> readKeyValues(Connection& connection, const QString& path, Report& report)
{
    QStringList lines;
    try {
        lines = vandra::text::readTextLines(path);
    } catch (const std::runtime_error& error) {
        // Passed on as a DataError, with the same message, so that a failed read reaches the
        // caller as the same type as a database error.
        throw vandra::data::DataError(QString::fromStdString(error.what()));
    }
    // The file's heading must be one of these key columns.
    const QStringList keyColumns = queryColumn(connection, {QStringLiteral("select EDATA from entities where RANK = 1")});
    std::optional<KeyValues> values = parseKeyValues(lines, keyColumns);
    if (!values)
        report.write({QStringLiteral("Key values file is missing or not usable!"), QString()});
    return values;
}

QString keyList(const QList<qlonglong>& keys)
{
    QStringList texts;
    for (const qlonglong key : keys)
        texts.append(QString::number(key));
    return texts.join(QStringLiteral(", "));
}

// Splits the keys into those that name a record and those that do not.
std::pair<QList<qlonglong>, QList<qlonglong>> matchKeys(const Connection& connection, const Cut& cut,
                                                        const QList<qlonglong>& keys)
{
    // One pass over the master's keys, then a lookup for each wanted key; both result lists keep
    // the order of the file.
    QSet<qlonglong> present;
    forEachRow(connection, QStringLiteral("select %1 from %2").arg(cut.key, cut.table),
               [&](const vandra::data::Statement& row) { present.insert(row.value(0).toLongLong()); });
    std::pair<QList<qlonglong>, QList<qlonglong>> split;
    for (const qlonglong key : keys)
        (present.contains(key) ? split.first : split.second).append(key);
    return split;
}

} // namespace

// Tabs count as commas, so "12", "12,abc" and "12" followed by a tab and more text all give 12. A
// line without items gives an empty string.
QString firstItem(const QString& line)
{
    QString text = line;
    text.replace(QLatin1Char('\t'), QLatin1Char(','));
    const QStringList items = vandra::text::parseCommaText(text);
    return items.isEmpty() ? QString() : items.first();
}

// The first line names the key column and each further line starts with a key. One unusable line,
// an empty one included, rejects the whole file, so a cut never runs on part of a list.
std::optional<KeyValues> parseKeyValues(const QStringList& lines, const QStringList& keyColumns)
{
    // A heading without a key is not enough.
    if (lines.size() < 2)
        return std::nullopt;
    KeyValues values;
    values.keyColumn = firstItem(lines.first());
    if (values.keyColumn.isEmpty() || !keyColumns.contains(values.keyColumn, Qt::CaseInsensitive))
        return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QSet<qlonglong> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString item = firstItem(lines.at(i));
        bool ok = false;
        // The pattern shuts out signs and inner blanks, and ok stays false for them; it also ends
        // false for digits too large for 64 bits. So "-5" and "99999999999999999999" are both
        // refused.
        const qlonglong key = digits.match(item).hasMatch() ? item.toLongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
        // Repeats are dropped and the first place is kept: 5, 7, 5 becomes 5, 7.
        if (!seen.contains(key)) {
            seen.insert(key);
            values.keys.append(key);
        }
    }
    return values;
}

void exportSubset(Connection& connection, const std::function<std::optional<QString>()>& chooseFile,
                  const std::function<bool(const QString& warning)>& confirm, vandra::ui::Progress& progress,
                  Report& report)
{
    const QStringList completed{QStringLiteral("Export operation completed."), QString()};
    report.write(QStringLiteral("Getting key values for export database..."));
    progress.setPosition(0);
    try {
        const std::optional<QString> path = chooseFile();
        if (!path) {
            report.write({str(sOperationCancelled), QString()});
            report.write(completed);
            return;
        }
        const std::optional<KeyValues> values = readKeyValues(connection, *path, report);
        if (!values) {
            report.write(completed);
            return;
        }
        const Cut cut = cutFor(values->keyColumn);
        // Done before the confirmations, so the user sees which keys match nothing before agreeing
        // to the deletion.
        const auto [kept, unmatched] = matchKeys(connection, cut, values->keys);
        if (!unmatched.isEmpty())
            report.write(vandra::text::format(QStringLiteral("Key values that match no record: %s"), {keyList(unmatched)}));
        if (kept.isEmpty()) {
            report.write(QStringLiteral("None of the key values matches a record; nothing was deleted."));
            report.write(completed);
            return;
        }
        // The second question is asked only when the first was accepted; refusing either ends the
        // run with the database unchanged.
        if (!confirm(vandra::text::format(str(sSubsetWarning), {values->keyColumn})) || !confirm(str(sSubsetWarningAgain))) {
            report.write(completed);
            return;
        }
        report.write(QStringLiteral("Deleting excess records ..."));
        // Opened only after the questions, so no transaction stays open while the user decides.
        vandra::data::Transaction transaction(connection);
        cutDatabase(connection, cut, kept);
        // Comes after the cut so that the summaries describe the remaining records, and before the
        // commit so that both take effect together.
        buildSummaryTables(connection, progress, report, false);
        transaction.commit();
    } catch (...) {
        // Also reached when choosing or reading the file throws; the report gets its failure line
        // and the caller still receives the error.
        report.write({str(sOperationFailed), QString()});
        throw;
    }
    report.write(QStringLiteral("After this operation, you should compact the database."));
    report.write(completed);
    progress.setPosition(0);
}

} // namespace vnxtools
