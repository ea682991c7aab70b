/*
 * Carries out the automation calls on the two editors; one class serves both, with a ServerSide
 * supplying the tables, key column and name code. describe() builds the bus members, whose
 * handlers call the methods here. The methods that work on records first ask openEditor() and do
 * nothing, or give a default value, when no editor is open. Reads by key go to the database with
 * SQL and leave the user's current record alone. Changes go through write(), which posts the
 * user's pending edits, then runs the steps in a transaction and rolls it back when one throws.
 */
#include "shell/KolvikADO/automation/EditorServer.h"
#include <cmath>
#include "platform/automation/AutomationErrors.h"
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/data/Table.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"

namespace kolvik {

using vandra::automation::Argument;
using vandra::automation::ArgumentError;
using vandra::automation::InterfaceDescription;
using vandra::automation::Member;
using vandra::automation::ValueType;
using vandra::data::DatasetState;
using vandra::data::Table;

namespace {

// Shared by both sides, unlike the key column, which each ServerSide names for itself.
const QString rankColumn = QStringLiteral("RANK");

void checkNumber(const QString& name, double value)
{
    if (!std::isfinite(value))
        throw ArgumentError(QStringLiteral("%1 must be a number, not %2").arg(name, QString::number(value)));
}

void checkCoordinate(const QString& name, double value, double limit)
{
    // Has to come first: a NaN compares false with any limit, so the range test below would let it
    // through.
    checkNumber(name, value);
    // The limits themselves are allowed: a latitude of 90 or -90 passes, while 90.5 is refused
    // with "Latitude must lie between -90 and 90 degrees, not 90.5".
    if (std::abs(value) > limit)
        throw ArgumentError(QStringLiteral("%1 must lie between -%2 and %2 degrees, not %3")
                                .arg(name, QString::number(limit), QString::number(value)));
}

void checkPosition(double latitude, double longitude)
{
    checkCoordinate(QStringLiteral("Latitude"), latitude, 90);
    checkCoordinate(QStringLiteral("Longitude"), longitude, 180);
}

bool editing(const Table& table)
{
    return table.State() == DatasetState::Edit || table.State() == DatasetState::Insert;
}

// A failed call's own edits go, its transaction is rolled back and the open tables show the database
// again. Nothing here may hide the call's error.
void abandon(TdmGlobal& dm, vandra::data::Transaction& transaction)
{
    // Edits are cancelled before the rollback, so that no half-filled row of the failed call stays
    // open in a table while the database goes back.
    for (Table* table : dm.tables()) {
        if (table->Active() && editing(*table)) {
            // Caught table by table, so that one failing Cancel stops neither the other tables nor
            // the rollback.
            try {
                table->Cancel();
            } catch (const std::exception&) {
            }
        }
    }
    try {
        transaction.rollback();
    } catch (const std::exception&) {
    }
    for (Table* table : dm.tables()) {
        if (table->Active()) {
            try {
                table->Refresh();
            } catch (const std::exception&) {
            }
        }
    }
}

} // namespace

const ServerSide& depositServerSide()
{
    // Built at the first call and kept until the program ends, so references to it stay valid for
    // the servers' whole life.
    static const ServerSide side{&DPServerClass(), QStringLiteral("DP"), QStringLiteral("DEPNO"),
                                 QStringLiteral("dpgeol"), QStringLiteral("dpdigitized"),
                                 QStringLiteral("dpprogress"), QStringLiteral("deposit editor")};
    return side;
}

const ServerSide& groupServerSide()
{
    static const ServerSide side{&DGServerClass(), QStringLiteral("DG"), QStringLiteral("DGNO"),
                                 QStringLiteral("dggeol"), QStringLiteral("dgdigitized"),
                                 QStringLiteral("dgprogress"), QStringLiteral("deposit-group editor")};
    return side;
}

// describe() runs before this object is complete. That works because it only stores the pointer in
// the handlers and reads the side from its parameter, not from m_side.
EditorServer::EditorServer(const ServerSide& side, EditorLocator locator, vandra::automation::CallGate& gate,
                           QObject* parent)
    : AutomationObject(describe(side, this), KolvikErrorDomain(), gate, parent), m_side(side),
      m_locator(std::move(locator))
{
}

InterfaceDescription EditorServer::describe(const ServerSide& side, EditorServer* server)
{
    const QString code = side.code;
    const Argument key{side.keyColumn, ValueType::Int32};
    const Argument latitude{QStringLiteral("Latitude"), ValueType::Double};
    const Argument longitude{QStringLiteral("Longitude"), ValueType::Double};
    const auto value = [](ValueType type) { return QList<Argument>{{QStringLiteral("Value"), type}}; };
    const auto method = [](const QString& name, QList<Argument> in, QList<Argument> out,
                           std::function<QVariantList(const QVariantList&)> run) {
        return Member{Member::Kind::Method, name, std::move(in), std::move(out), {}, std::move(run)};
    };
    const auto property = [](const QString& name, QList<Argument> out, std::function<QVariantList(const QVariantList&)> run) {
        return Member{Member::Kind::Property, name, {}, std::move(out), {}, std::move(run)};
    };
    // Wraps an action without results as a handler, which must return a list; the empty list
    // matches the empty out arguments of such a method.
    const auto none = [](auto&& action) {
        return [action](const QVariantList& in) {
            action(in);
            return QVariantList{};
        };
    };

    // The order of this list is fixed by two things below: each member takes the dispatch id at
    // its own position, and the member made non-exclusive is picked as the last one. A new member
    // therefore needs its id at the same place in dispIds, and the file name must stay last. The
    // code goes into the names: "DP" gives AddDPRecord, "DG" gives AddDGRecord.
    QList<Member> members{
        method("Add" + code + "Record", {latitude, longitude}, {key},
               [server](const QVariantList& in) { return QVariantList{server->AddRecord(in[0].toDouble(), in[1].toDouble())}; }),
        method("Locate" + code + "Record", {key}, {}, none([server](const QVariantList& in) { server->LocateRecord(in[0].toInt()); })),
        method("Delete" + code + "Record", {key}, {}, none([server](const QVariantList& in) { server->DeleteRecord(in[0].toInt()); })),
        property(side.keyColumn, value(ValueType::Int32), [server](const QVariantList&) { return QVariantList{server->Key()}; }),
        property(QStringLiteral("Latitude"), value(ValueType::Double),
                 [server](const QVariantList&) { return QVariantList{server->Latitude()}; }),
        property(QStringLiteral("Longitude"), value(ValueType::Double),
                 [server](const QVariantList&) { return QVariantList{server->Longitude()}; }),
        method("Update" + code + "LatLong", {key, latitude, longitude}, {}, none([server](const QVariantList& in) {
                   server->UpdateLatLong(in[0].toInt(), in[1].toDouble(), in[2].toDouble());
               })),
        method("Update" + code + "DigitizedRecord",
               {key, {QStringLiteral("X"), ValueType::Double}, {QStringLiteral("Y"), ValueType::Double},
                {QStringLiteral("EPSG"), ValueType::Int32}},
               {}, none([server](const QVariantList& in) {
                   server->UpdateDigitizedRecord(in[0].toInt(), in[1].toDouble(), in[2].toDouble(), in[3].toInt());
               })),
        method("Get" + code + "DigitizedRecord", {key},
               {{QStringLiteral("X"), ValueType::Double}, {QStringLiteral("Y"), ValueType::Double},
                {QStringLiteral("EPSG"), ValueType::Int32}},
               [server](const QVariantList& in) {
                   const DigitizedPosition position = server->GetDigitizedRecord(in[0].toInt());
                   return QVariantList{position.x, position.y, position.epsg};
               }),
        method("Get" + code + "LatLong", {key}, {latitude, longitude}, [server](const QVariantList& in) {
            const LatLong position = server->GetLatLong(in[0].toInt());
            return QVariantList{position.latitude, position.longitude};
        }),
        method("Delete" + code + "DigitizedRecord", {key}, {},
               none([server](const QVariantList& in) { server->DeleteDigitizedRecord(in[0].toInt()); })),
        method("Get" + code + "CompilationProgress", {key},
               {{QStringLiteral("Compstage"), ValueType::String}, {QStringLiteral("Proglevel"), ValueType::String}},
               [server](const QVariantList& in) {
                   const CompilationProgress progress = server->GetCompilationProgress(in[0].toInt());
                   return QVariantList{progress.compstage, progress.proglevel};
               }),
        property(QStringLiteral("Datum"), value(ValueType::String),
                 [server](const QVariantList&) { return QVariantList{server->Datum()}; }),
        method("Update" + code + "Datum", {key, {QStringLiteral("Datum"), ValueType::String}}, {},
               none([server](const QVariantList& in) { server->UpdateDatum(in[0].toInt(), in[1].toString()); })),
        property(QStringLiteral("CurrentMDBFileName"), value(ValueType::String),
                 [](const QVariantList&) { return QVariantList{CurrentMDBFileName()}; }),
    };
    // The file name touches no editor, so it answers also while another call runs.
    members.last().exclusive = false;
    // Paired by position: the Add method at 0 takes dispIds.at(0), so dispIds needs at least as
    // many entries as there are members.
    const QList<int>& dispIds = side.automationClass->dispIds;
    for (int i = 0; i < members.size(); ++i)
        members[i].annotations << dispIdAnnotation(dispIds.at(i));
    return {side.automationClass->busInterface(), interfaceAnnotations(*side.automationClass), members};
}

// The entry check of the record methods. A result other than nullptr means that the data module
// exists, the master table is open and no dialog is running, which master() and the steps of a
// call rely on. A closed editor is no error, but a busy one throws.
AutomatedEditor* EditorServer::openEditor() const
{
    AutomatedEditor* editor = m_locator ? m_locator() : nullptr;
    // The order matters: dmGlobal is tested before master() goes through it.
    if (!editor || !dmGlobal || !master().Active())
        return nullptr;
    if (editor->Busy())
        throw vandra::automation::BusyError(
            QStringLiteral("The %1 is busy with a dialog; try again when it is closed").arg(m_side.editorName));
    return editor;
}

Table& EditorServer::master() const
{
    return dmGlobal->table(m_side.masterTable);
}

Table& EditorServer::openDetail(const QString& name) const
{
    // A detail table may still be closed when a call needs it; it is opened here and left open
    // afterwards.
    Table& table = dmGlobal->table(name);
    if (!table.Active())
        table.Open();
    return table;
}

bool EditorServer::recordExists(int key) const
{
    // Asks the database instead of the table, so a record hidden by the editor's filter is found
    // too.
    vandra::data::Connection& connection = dmGlobal->Database1;
    return connection
               .scalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                           .arg(connection.quoteName(m_side.masterTable), connection.quoteName(m_side.keyColumn)),
                       {key})
               .toInt()
        > 0;
}

bool EditorServer::moveTo(AutomatedEditor& editor, int key) const
{
    // Makes the record current, which the editor's handlers need since they act on the current
    // master record. The result is false when the key cannot be reached.
    Table& table = master();
    if (table.Locate(m_side.keyColumn, key))
        return true;
    // The user's filter is dropped only when the record exists behind it; an unknown key leaves
    // the filter as it was.
    if (!editor.FilterActive() || !recordExists(key))
        return false;
    editor.RemoveFilter();
    return table.Locate(m_side.keyColumn, key);
}

// Reads one row without moving a table's cursor. A closed editor and a missing row both give
// nullopt, so callers answer the same in either case. Names are quoted into the text, while the
// key is bound as a parameter.
std::optional<QVariantList> EditorServer::readRecord(const QString& table, const QStringList& columns, int key) const
{
    if (!openEditor())
        return std::nullopt;
    const vandra::data::Connection& connection = dmGlobal->Database1;
    QStringList quoted;
    for (const QString& column : columns)
        quoted << connection.quoteName(column);
    const QString keyName = connection.quoteName(m_side.keyColumn);
    QString sql = QStringLiteral("select %1 from %2 where %3 = ?")
                      .arg(quoted.join(QStringLiteral(", ")), connection.quoteName(table), keyName);
    // For key 7 the master query, quoting aside, is "select LATDD, LONGDD from dpgeol where DEPNO
    // = ?". On dpdigitized it continues "and RANK = 1 and exists (select 1 from dpgeol where DEPNO
    // = ?)". The bare DEPNO inside the subquery means the master's own column, hence the key is
    // bound a second time.
    const bool detail = table != m_side.masterTable;
    if (detail)  // the first-ranked row, of a record that exists
        sql += QStringLiteral(" and %1 = 1 and exists (select 1 from %2 where %3 = ?)")
                   .arg(connection.quoteName(rankColumn), connection.quoteName(m_side.masterTable), keyName);
    vandra::data::Statement statement(connection, sql);
    statement.bind(0, key);
    if (detail)
        statement.bind(1, key);
    statement.exec();
    if (!statement.next())
        return std::nullopt;
    // The values are taken out in the order of the requested columns, so callers pick them by
    // index, and before finish() ends the statement.
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values << statement.value(i);
    statement.finish();
    return values;
}

QVariant EditorServer::currentValue(const QString& field) const
{
    // Reads whatever record is current in the master table, so the caller must have checked
    // openEditor() first.
    return master().FieldByName(field)->Value();
}

void EditorServer::write(const std::function<void()>& steps) const
{
    TdmGlobal& dm = *dmGlobal;
    // The user's pending edits are the user's: posted before the call, never rolled back with it.
    for (Table* table : dm.tables()) {
        // This runs before the transaction starts: if a pending edit cannot be posted, the error
        // ends the call with none of its own steps begun.
        if (table->Active() && editing(*table))
            table->CheckBrowseMode();
    }
    vandra::data::Transaction transaction(dm.Database1);
    try {
        steps();
        // Inside the try, so a failing commit is cleaned up in the same way as a failing step.
        transaction.commit();
    } catch (...) {
        abandon(dm, transaction);
        // Rethrows the original error after the cleanup, so the client is told why the call failed
        // and not how the cleanup went.
        throw;
    }
}

void EditorServer::writeRecord(AutomatedEditor& editor, int key, const std::function<void()>& steps) const
{
    // The move happens inside write(), after pending edits are posted, so the cursor does not
    // leave a record that is still being edited. For an unknown key the steps are skipped, an
    // empty transaction is committed and the call ends without an error.
    write([&] {
        if (moveTo(editor, key))
            steps();
    });
}

// Works on the current master record, so callers must have inserted it or moved to it, and have
// checked the ranges, beforehand.
void EditorServer::setPosition(AutomatedEditor& editor, double latitude, double longitude) const
{
    Table& table = master();
    table.Edit();
    table.FieldByName(QStringLiteral("LATDD"))->SetAsFloat(latitude);
    table.FieldByName(QStringLiteral("LONGDD"))->SetAsFloat(longitude);
    // Both decimal fields are set by now, and the record is still in edit state: the exit handlers
    // derive the degrees, minutes, seconds and hemisphere from them, and Post then stores
    // everything together.
    editor.LongitudeExit();
    editor.LatitudeExit();
    table.Post();
}

// Gives the new record's key, or 0 when no editor is open or the user cancelled the starting-value
// question.
int EditorServer::AddRecord(double latitude, double longitude)
{
    AutomatedEditor* editor = openEditor();
    if (!editor)
        return 0;
    // Checked before write(), so bad coordinates neither create a record nor post the user's
    // pending edits.
    checkPosition(latitude, longitude);
    int key = 0;
    write([&] {
        // A cancelled starting-value question creates nothing; the coordinates then go nowhere.
        if (!editor->InsertRecord())
            return;
        // The record is already posted here and is edited a second time for its position. Both lie
        // in one transaction, so a failure now takes the new record back as well.
        setPosition(*editor, latitude, longitude);
        key = master().FieldByName(m_side.keyColumn)->AsInteger();
    });
    return key;
}

void EditorServer::LocateRecord(int key)
{
    AutomatedEditor* editor = openEditor();
    if (!editor)
        return;
    // The result is not needed: the editor is refreshed whether or not the key was found.
    moveTo(*editor, key);
    editor->RefreshRecord();
}

void EditorServer::DeleteRecord(int key)
{
    // The editor's handler deletes whatever record is current. Going through writeRecord() ensures
    // that an unknown key deletes nothing, rather than the record the user happens to be on.
    if (AutomatedEditor* editor = openEditor())
        writeRecord(*editor, key, [editor] { editor->DeleteRecord(); });
}

int EditorServer::Key() const
{
    // Like the other properties this takes no key: it follows the editor's current record, which
    // the user or an earlier LocateRecord has chosen.
    return openEditor() ? currentValue(m_side.keyColumn).toInt() : 0;
}

double EditorServer::Latitude() const
{
    return openEditor() ? currentValue(QStringLiteral("LATDD")).toDouble() : 0;
}

double EditorServer::Longitude() const
{
    return openEditor() ? currentValue(QStringLiteral("LONGDD")).toDouble() : 0;
}

QString EditorServer::Datum() const
{
    return openEditor() ? currentValue(QStringLiteral("DATUM")).toString() : QString();
}

void EditorServer::UpdateLatLong(int key, double latitude, double longitude)
{
    AutomatedEditor* editor = openEditor();
    if (!editor)
        return;
    // A latitude of 91 throws here, before the cursor moves or a filter is dropped.
    checkPosition(latitude, longitude);
    writeRecord(*editor, key, [&] { setPosition(*editor, latitude, longitude); });
}

void EditorServer::UpdateDigitizedRecord(int key, double x, double y, int epsg)
{
    AutomatedEditor* editor = openEditor();
    if (!editor)
        return;
    // Only finiteness is checked, since the sensible range of X and Y depends on the coordinate
    // system that the EPSG code names.
    checkNumber(QStringLiteral("X"), x);
    checkNumber(QStringLiteral("Y"), y);
    // Append, fill, stamp and renumber are one unit: a failure leaves no half-made position.
    writeRecord(*editor, key, [&] {
        Table& digitized = openDetail(m_side.digitizedTable);
        // Adds a position instead of overwriting the present one. With ranks 1 and 2 in place the
        // new row starts as 3; stamping then makes it 1 and moves the older ones to 2 and 3.
        editor->AppendDetailRecord(digitized, master(), m_side.keyColumn);
        // Taken while the new row is still current, because stamping finds the posted row by key
        // and rank.
        const int rank = digitized.FieldByName(rankColumn)->AsInteger();
        digitized.FieldByName(QStringLiteral("DIGITIZED_X"))->SetAsFloat(x);
        digitized.FieldByName(QStringLiteral("DIGITIZED_Y"))->SetAsFloat(y);
        digitized.FieldByName(QStringLiteral("DIGITIZED_EPSG"))->SetAsInteger(epsg);
        digitized.Post();
        editor->StampDigitizedPosition(key, rank, epsg);
    });
}

DigitizedPosition EditorServer::GetDigitizedRecord(int key) const
{
    // Gives the first-ranked position, which is the one UpdateDigitizedRecord added last unless
    // the ranks were changed since.
    const std::optional<QVariantList> row = readRecord(
        m_side.digitizedTable, {QStringLiteral("DIGITIZED_X"), QStringLiteral("DIGITIZED_Y"), QStringLiteral("DIGITIZED_EPSG")},
        key);
    return row ? DigitizedPosition{row->at(0).toDouble(), row->at(1).toDouble(), row->at(2).toInt()} : DigitizedPosition{};
}

LatLong EditorServer::GetLatLong(int key) const
{
    const std::optional<QVariantList> row =
        readRecord(m_side.masterTable, {QStringLiteral("LATDD"), QStringLiteral("LONGDD")}, key);
    return row ? LatLong{row->at(0).toDouble(), row->at(1).toDouble()} : LatLong{};
}

void EditorServer::DeleteDigitizedRecord(int key)
{
    if (AutomatedEditor* editor = openEditor()) {
        writeRecord(*editor, key, [&] {
            Table& digitized = openDetail(m_side.digitizedTable);
            // The names and values pair up in order: "DEPNO;RANK" with {7, 1} finds the
            // first-ranked position of deposit 7. Without such a row nothing is deleted.
            if (digitized.Locate(m_side.keyColumn + ';' + rankColumn, QVariantList{key, 1}))
                digitized.Delete();
        });
    }
}

CompilationProgress EditorServer::GetCompilationProgress(int key) const
{
    // The progress table counts as a detail, so this too reads the row of rank 1 and only for a
    // key the master table holds.
    const std::optional<QVariantList> row =
        readRecord(m_side.progressTable, {QStringLiteral("COMPSTAGE"), QStringLiteral("PROGLEVEL")}, key);
    return row ? CompilationProgress{row->at(0).toString(), row->at(1).toString()} : CompilationProgress{};
}

void EditorServer::UpdateDatum(int key, const QString& datum)
{
    if (AutomatedEditor* editor = openEditor()) {
        writeRecord(*editor, key, [&] {
            Table& table = master();
            table.Edit();
            // Only setting the value is translated into an argument error; errors from Post pass
            // on unchanged. Either way the exception leaves through write(), which cancels the
            // edit begun above.
            try {
                table.FieldByName(QStringLiteral("DATUM"))->SetAsString(datum);
            } catch (const vandra::data::FieldValueError& error) {
                throw ArgumentError(error.message());  // too long for the column: the client's to mend
            }
            table.Post();
        });
    }
}

QString EditorServer::CurrentMDBFileName()
{
    // Needs no editor, only the data module, and gives an empty name while that does not exist.
    return dmGlobal ? dmGlobal->CurrentMdbPath() : QString();
}

} // namespace kolvik
