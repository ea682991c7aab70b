/*
 * Times the deposit editor's opening, a deletion and the stepping from deposit to deposit. Each
 * function first makes an EditorSession, whose data module and globals the editor code works on.
 * The matching SQL is put together from the page descriptions, deletion order and table properties
 * that the editor's side uses too, so a change there reaches both sides. Composing it stays
 * outside the timed part.
 */
#include "EditorBenchmarks.h"
#include "EditorSession.h"
#include "ScriptFile.h"

#include <cstdio>
#include <stdexcept>
#include <QElapsedTimer>
#include "platform/data/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PageControl.h"
#include "schema/Schema.h"
#include "shell/core/dmglobal.h"
#include "shell/deposit_editors/EditorPages.h"
#include "shell/deposit_editors/FrameSide.h"
#include "shell/deposit_editors/MasterRecords.h"
#include "shell/deposit_editors/deposits.h"

namespace vandra::bench {
namespace {

using data::Table;

// The tables of a page that follow the deposit itself (not another detail row).
QList<Table*> depositDetails(kolvik::TdmGlobal& dm, const kolvik::PageDescription& page)
{
    QList<Table*> tables;
    // Tables whose master is another detail follow that detail's current row, so a select by DEPNO
    // alone would give other rows than the editor shows.
    for (const QString& name : page.tables)
        if (schema::vandraSchema().at(name).master.compare(QStringLiteral("dpgeol"), Qt::CaseInsensitive) == 0)
            tables << &dm.table(name);
    return tables;
}

// The statement a table's opening runs: its rows in index order, a detail only the master key's.
QString tableSelect(const Table& table, const QString& keyColumn = {}, int key = 0)
{
    QString sql = QStringLiteral("SELECT * FROM %1").arg(table.TableName());
    // Without a key column the whole table is selected and the key is ignored.
    if (!keyColumn.isEmpty())
        sql += QStringLiteral(" WHERE %1 = %2").arg(keyColumn).arg(key);
    // Index fields are parted by semicolons, SQL wants commas: "A;B" becomes " ORDER BY A,B". A
    // table without an index order gets no clause.
    const QString order = table.IndexFieldNames();
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + QString(order).replace(';', ',');
    return sql;
}

// The sheet's object name is the link to its description, so renaming a sheet means renaming both.
const kolvik::PageDescription& pageOf(const vandra::ui::TabSheet& sheet)
{
    const kolvik::PageDescription* page = kolvik::depositPages().find(sheet.objectName());
    if (!page)
        throw std::runtime_error("no description of the sheet " + sheet.objectName().toStdString());
    return *page;
}

} // namespace

void editorOpen(const QString& connection, const QString& script)
{
    EditorSession session(connection);
    kolvik::TfmDeposit editor;
    QElapsedTimer timer;
    timer.start();
    editor.show();
    const qint64 ms = timer.elapsed();

    kolvik::TdmGlobal& dm = session.dm();
    const Table& master = dm.table(QStringLiteral("dpgeol"));
    QStringList statements{tableSelect(master)};
    qlonglong rows = master.RecordCount();
    for (const kolvik::ComboFill& fill : kolvik::depositPages().allComboFills()) {
        // A Values combo offers the distinct non-null values of one column; the other kinds list a
        // whole table in its index order.
        if (fill.source == kolvik::ComboSource::Values)
            statements << QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE NOT %1 IS NULL ORDER BY %1")
                              .arg(fill.column, fill.listTable);
        else
            statements << tableSelect(dm.table(fill.listTable));
        // Counts what the combo really received. The cast is unchecked, so the fill has to name a
        // ComboBox.
        rows += static_cast<const vandra::ui::ComboBox&>(editor.control(fill.combo)).items().size();
    }
    // The editor's opening decides which deposit is current; the detail selects have to ask for
    // that one.
    const int key = master.FieldByName(QStringLiteral("DEPNO"))->AsInteger();
    for (const Table* table : depositDetails(dm, pageOf(*editor.pageControl->activePage()))) {
        statements << tableSelect(*table, QStringLiteral("DEPNO"), key);
        rows += table->RecordCount();
    }
    writeScript(script, statements);
    std::printf("%lld %lld\n", static_cast<long long>(ms), rows);
    editor.close();
}

void depositDelete(const QString& connection, int depno, const QString& script)
{
    EditorSession session(connection);
    const kolvik::FrameSide& frame = kolvik::depositFrame();
    QStringList statements{QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("BEGIN")};
    // With foreign keys on, rows that refer to others must go first. The order comes from the same
    // frame that the timed deletion is given.
    for (const QString& table : frame.deletionOrder)
        statements << QStringLiteral("DELETE FROM %1 WHERE DEPNO = %2").arg(table).arg(depno);
    statements << QStringLiteral("COMMIT");
    writeScript(script, statements);
    QElapsedTimer timer;
    timer.start();
    kolvik::DeleteMasterRecord(session.dm(), frame, depno);
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
}

void depositStep(const QString& connection, int moves, const QString& script)
{
    EditorSession session(connection);
    kolvik::TdmGlobal& dm = session.dm();
    Table& master = dm.table(QStringLiteral("dpgeol"));
    // The master is opened before the details, which take their rows from its current deposit; all
    // of it happens before the clock starts.
    master.Open();
    QList<Table*> details;
    for (const kolvik::PageDescription* page : kolvik::depositPages().pages().mid(0, 5))
        details << depositDetails(dm, *page);
    for (Table* table : std::as_const(details))
        table->Open();
    data::Field* key = master.FieldByName(QStringLiteral("DEPNO"));
    QStringList statements;
    qlonglong rows = 0;
    QElapsedTimer timer;
    timer.start();
    // Stops early when the deposits run out. Asking for the counts inside the loop means that a
    // detail that fetches its rows only on demand would still be timed.
    for (int move = 0; move < moves && !master.Eof(); ++move) {
        master.Next();
        for (const Table* table : std::as_const(details))
            rows += table->RecordCount();
    }
    const qint64 ms = timer.elapsed();
    // The same keys again for the reference, outside the timing.
    master.First();
    // Has to move exactly as the timed loop does, so that the statements cover the deposits whose
    // rows were counted. The key field follows the master, so it gives the DEPNO of the current
    // move.
    for (int move = 0; move < moves && !master.Eof(); ++move) {
        master.Next();
        for (const Table* table : std::as_const(details))
            statements << tableSelect(*table, QStringLiteral("DEPNO"), key->AsInteger());
    }
    writeScript(script, statements);
    std::printf("%lld %lld\n", static_cast<long long>(ms), rows);
}

} // namespace vandra::bench
