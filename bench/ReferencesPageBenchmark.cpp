#include "ReferencesPageBenchmark.h"
#include "EditorSession.h"
#include "ScriptFile.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include "platform/data/Table.h"
#include "platform/ui/PageControl.h"
#include "shell/core/dmglobal.h"
#include "shell/deposit_editors/deposits.h"

namespace vandra::bench {
namespace {

using data::Table;

// The values a grid shows of a table's rows as it scrolls over them, each row's in the order of the
// fields asked for.
using ShownRows = QList<QVariantList>;

ShownRows shownValues(Table& table, const QList<int>& fields)
{
    ShownRows shown;
    for (int row = 0; row < table.RecordCount(); ++row) {
        QVariantList values;
        for (const int field : fields)
            values << table.valueAt(row, field);
        shown << values;
    }
    return shown;
}

QList<int> storedFields(const Table& table)
{
    QList<int> fields;
    for (int i = 0; i < table.FieldCount(); ++i)
        if (table.Fields(i)->IsStored())
            fields << i;
    return fields;
}

QList<int> fieldIndexes(const Table& table, const QStringList& names)
{
    QList<int> fields;
    for (const QString& name : names)
        fields << table.FieldByName(name)->Index();
    return fields;
}

QString columnList(const Table& table, const QList<int>& fields)
{
    QStringList names;
    for (const int field : fields)
        names << table.Fields(field)->FieldName();
    return names.join(QStringLiteral(", "));
}

// The select a detail table's opening runs: its stored columns, the rows of the given key, in index order.
QString detailSelect(const Table& table, const QString& condition)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
        .arg(columnList(table, storedFields(table)), table.TableName(), condition,
             QString(table.IndexFieldNames()).replace(';', QStringLiteral(", ")));
}

// The reads of a citation's looked-up and calculated values: the year and the title by key, and the
// author list as the data module builds it ("Last, First; Last"), cut to the column's size.
QStringList lookupSelects(int refno, int authorsSize)
{
    return {QStringLiteral("SELECT PUBYEAR FROM refmain WHERE REFNO = %1").arg(refno),
            QStringLiteral("SELECT TITLE FROM refmain WHERE REFNO = %1").arg(refno),
            QStringLiteral("SELECT substr(group_concat(NAME, '; '), 1, %2) FROM (SELECT LASTNAME || ifnull(', ' || "
                           "FIRSTNAME, '') AS NAME FROM authors WHERE REFNO = %1 ORDER BY RANK)")
                .arg(refno)
                .arg(authorsSize)};
}

// A value as the sqlite3 shell's list mode shows it (the page's columns are integers, texts and yes/no).
QByteArray listText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? "1" : "0";
    return value.toString().toUtf8();
}

void addLines(QCryptographicHash& hash, const ShownRows& rows)
{
    for (const QVariantList& row : rows) {
        QByteArray line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i)
                line += '|';
            line += listText(row.at(i));
        }
        hash.addData(line + '\n');
    }
}

} // namespace

void referencesPage(const QString& connection, int depno, const QString& script)
{
    EditorSession session(connection);
    kolvik::TdmGlobal& dm = session.dm();
    kolvik::TfmDeposit editor;
    editor.show();
    if (!dm.table(QStringLiteral("dpgeol")).Locate(QStringLiteral("DEPNO"), depno))
        throw std::runtime_error("no deposit " + std::to_string(depno));
    vandra::ui::TabSheet& references = editor.sheet(QStringLiteral("tsDpref"));
    Table& links = dm.table(QStringLiteral("dpref"));
    Table& citations = dm.table(QStringLiteral("dprefx"));
    const QStringList looked{QStringLiteral("PUBYEAR"), QStringLiteral("TITLE"), QStringLiteral("AUTHORS")};

    QElapsedTimer timer;
    timer.start();
    bool allowChange = true;
    editor.pcDepositDetailChanging(allowChange);
    if (!allowChange)
        throw std::runtime_error("the editor kept its first page");
    editor.pageControl->setActivePage(&references);
    editor.pcDepositDetailChange();
    const ShownRows linkRows = shownValues(links, storedFields(links));
    const ShownRows lookedUp = shownValues(links, fieldIndexes(links, looked));
    const ShownRows citationRows = shownValues(citations, storedFields(citations));
    const double ms = double(timer.nsecsElapsed()) / 1e6;

    QStringList statements{detailSelect(links, QStringLiteral("DEPNO = %1").arg(depno))};
    const data::Field& refno = *links.FieldByName(QStringLiteral("REFNO"));
    const int authorsSize = links.FieldByName(QStringLiteral("AUTHORS"))->Size();
    for (int row = 0; row < links.RecordCount(); ++row)
        statements << lookupSelects(links.valueAt(row, refno.Index()).toInt(), authorsSize);
    // The citation rows follow the current reference.
    statements << detailSelect(citations,
                               QStringLiteral("DEPNO = %1 AND REFNO = %2").arg(depno).arg(refno.AsInteger()));
    writeScript(script, statements);

    QCryptographicHash hash(QCryptographicHash::Md5);
    addLines(hash, linkRows);
    for (const QVariantList& row : lookedUp)
        addLines(hash, {{row.at(0)}, {row.at(1)}, {row.at(2)}});
    addLines(hash, citationRows);
    std::printf("%.3f %s\n", ms, hash.result().toHex().constData());
    editor.close();
}

} // namespace vandra::bench
