/*
 * Builds a record's header texts by querying its detail tables and joining one column's values.
 * Names, types, statuses, countries and map sheets go through rankedList, which writes the SQL for
 * one table and hands it to list; a deposit's group names need a join and call list directly. The
 * texts share the query FindStuff, so a result set that a caller still has open there is lost.
 * UpdateHeader takes the key from the master table's current row and collects the texts in refresh
 * order.
 */
#include "shell/deposit_editors/RecordSummaries.h"

#include "platform/data/Errors.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "shell/core/dmglobal.h"

namespace kolvik {

namespace {

const QString separator = QStringLiteral(" / ");

} // namespace

// Both arguments are kept as references, so the data module and the side must outlive this object.
RecordSummaries::RecordSummaries(TdmGlobal& dm, const EditorSide& side) : m_dm(dm), m_side(side) {}

// A NULL in the first row still leaves the separator before the next value, as the header always showed.
QString RecordSummaries::list(const QStringList& lines, const QString& column)
{
    // The shared query may still hold another caller's statement, so it is closed and its SQL
    // emptied before the new lines go in.
    vandra::data::Query& query = *m_dm.FindStuff;
    query.Close();
    query.SQL().clear();
    query.SQL() << lines;
    struct Closer {
        vandra::data::Query& query;
        ~Closer() { query.Close(); }
    } closer{query};
    // The closer is declared before Open, so the query is closed again even when Open or a field
    // access throws.
    query.Open();
    QString result;
    const vandra::data::Field* field = query.FieldByName(column);
    for (bool first = true; !query.Eof(); query.Next(), first = false) {
        // A NULL row is skipped but still uses up the first turn: "Cu", NULL, "Au" gives "Cu /
        // Au", while NULL, "Cu" gives " / Cu".
        if (field->IsNull())
            continue;
        result = first ? field->AsString() : result + separator + field->AsString();
    }
    return result;
}

QString RecordSummaries::rankedList(const QString& table, const QString& column, int key)
{
    // The key is an int, so it can be joined into the SQL text as plain digits.
    return list({"select " + table + ".RANK, " + table + "." + column + " from " + table + " ",
                 "where " + m_side.keyColumn + " = " + QString::number(key), "order by RANK"},
                column);
}

QString RecordSummaries::Names(int key)
{
    return rankedList(m_side.namesTable, m_side.nameColumn, key);
}

QString RecordSummaries::GroupNamesOfDeposit(int depno)
{
    return list({"select dpdg.DEPNO, dpdg.DGNO, dgname.DGNO, dgname.RANK, dgname.DGNAME ", "from dpdg,dgname ",
                 "where (dgname.DGNO = dpdg.DGNO) and (dpdg.DEPNO = " + QString::number(depno) + ") ",
                 "order by dgname.DGNO, dgname.RANK"},
                "DGNAME");
}

QString RecordSummaries::CountriesAndSheets(int key)
{
    const QString countries = rankedList(m_side.countryTable, "COUNTRY", key);
    const QString sheets = rankedList(m_side.mapSheetTable, "MAPID", key);
    // With countries "Peru / Chile" and sheets "12A" the text is "Peru / Chile (12A)"; the
    // brackets appear only when both lists have text.
    if (sheets.isEmpty())
        return countries;
    if (countries.isEmpty())
        return sheets;
    return countries + " (" + sheets + ")";
}

QString RecordSummaries::TypeNames(int key)
{
    return rankedList(m_side.typeTable, "DEPTYPE", key);
}

QString RecordSummaries::StatusNames(int key)
{
    return rankedList(m_side.statusTable, m_side.statusColumn, key);
}

int RecordSummaries::TableRowCount(const QString& tableName)
{
    // A table name cannot be bound as a query parameter, so it is looked up in the catalogue, and
    // an unknown name throws before any SQL is built.
    const auto name = m_dm.Database1.catalogName(tableName);
    if (!name)
        throw vandra::data::DataError(QStringLiteral("There is no table %1 in the database").arg(tableName));
    vandra::data::Query& query = *m_dm.FindBySQL;
    query.Close();
    query.SetSQLText(QStringLiteral("select count(*) as RC from %1").arg(m_dm.Database1.quoteName(*name)));
    struct Closer {
        vandra::data::Query& query;
        ~Closer() { query.Close(); }
    } closer{query};
    query.Open();
    return query.FieldByName("RC")->AsInteger();
}

QList<HeaderText> RecordSummaries::UpdateHeader()
{
    const vandra::data::Table& master = m_dm.table(m_side.masterTable);
    const bool hasRow = master.Active() && master.RecordCount() > 0;
    // The 0 is a filler for the case without a row; each text below tests hasRow again, so no
    // query runs with it.
    const int key = hasRow ? master.FieldByName(m_side.keyColumn)->AsInteger() : 0;
    QList<HeaderText> texts{{"edCOUNTRY", hasRow ? CountriesAndSheets(key) : QString()},
                            {m_side.namesEdit, hasRow ? Names(key) : QString()}};
    if (m_side.showsGroupsOfRecord)
        texts << HeaderText{"edDGNAMES", hasRow ? GroupNamesOfDeposit(key) : QString()};
    texts << HeaderText{"edDEPTYPE", hasRow ? TypeNames(key) : QString()}
          << HeaderText{"edSTATUS", hasRow ? StatusNames(key) : QString()};
    return texts;
}

QString DepositNames(TdmGlobal& dm, int depno)
{
    return RecordSummaries(dm, depositSide()).Names(depno);
}

QString GroupNames(TdmGlobal& dm, int dgno)
{
    return RecordSummaries(dm, groupSide()).Names(dgno);
}

} // namespace kolvik
