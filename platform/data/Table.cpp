/*
 * Reads a database table or view into the rows of a Dataset and writes edited rows back.
 * prepareOpen looks up the columns, settles the fields and the row identity and has prepareSelect
 * build the SELECT, which readRows then runs. Each row holds FieldCount() field slots followed by
 * the identity slots, and updateRow and deleteRow find the stored row by those identity slots.
 * Write statements are prepared on first use and kept until the table closes or is opened again.
 * With a master source the SELECT is filtered by the master's current values, and masterChanged
 * reads again when these differ.
 */
#include "platform/data/Table.h"

#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"

namespace vandra::data {
namespace {

// Names are trimmed and blank parts dropped: "Id; ;Name " gives Id and Name.
QStringList splitNames(const QString& names)
{
    QStringList list;
    for (const QString& name : names.split(';', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            list.append(name.trimmed());
    }
    return list;
}

} // namespace

Table::Table(QObject* parent) : Dataset(parent) {}

Table::~Table()
{
    closeCursor();
}

// The object name, else the table name; it opens most error messages here.
QString Table::displayName() const
{
    return objectName().isEmpty() ? m_tableName : objectName();
}

void Table::SetTableName(const QString& name)
{
    // The columns, identity and prepared statements of an open table all stem from the name it was
    // opened with.
    if (Active())
        throw DatasetStateError(QStringLiteral("%1: cannot change the table name of an open table").arg(displayName()));
    m_tableName = name;
}

void Table::SetIndexFieldNames(const QString& names)
{
    if (names == m_indexFieldNames)
        return;
    m_indexFieldNames = names;
    rebuild();
}

void Table::SetMasterSource(DataSource* source)
{
    if (source == MasterSource())
        return;
    // The source is set before the rebuild, because prepareSelect asks MasterSource() whether to
    // add a WHERE.
    follow(source);
    rebuild();
}

void Table::SetMasterFields(const QString& names)
{
    if (names == m_masterFields)
        return;
    m_masterFields = names;
    rebuild();
}

// A closed table needs nothing here, since prepareOpen builds the SELECT from the current
// settings. On an open one the fields and identity stay and only the SELECT and the rows are
// renewed.
void Table::rebuild()
{
    if (!Active())
        return;
    CheckBrowseMode();
    prepareSelect();
    readAgain();
}

QStringList Table::detailFields() const
{
    const QStringList master = splitNames(m_masterFields);
    const QStringList index = splitNames(m_indexFieldNames);
    // Master fields pair by position with the leading index fields: master "Id" with index
    // "OrderId;Line" filters on OrderId. With fewer index names than master names, the master's
    // names serve for the detail columns too.
    return index.size() >= master.size() ? index.mid(0, master.size()) : master;
}

// The values follow the order of m_masterFields. The list is empty when the master is missing,
// closed or has no current row, which callers take as "no detail rows".
QVariantList Table::masterValues() const
{
    const DataSource* source = MasterSource();
    Dataset* master = source ? source->DataSet() : nullptr;
    if (!master || !master->Active() || master->currentRow() < 0)
        return {};
    QVariantList values;
    for (const QString& name : splitNames(m_masterFields))
        values.append(master->FieldByName(name)->Value());
    return values;
}

void Table::prepareOpen()
{
    Connection& connection = *GetConnection();
    if (m_tableName.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("%1: no table name").arg(displayName()));
    // From here on the catalog's name for the table is used, not the one typed in.
    const std::optional<QString> name = connection.catalogName(m_tableName);
    if (!name)
        throw DatabaseError(QStringLiteral("Table '%1' does not exist").arg(m_tableName));
    m_catalogName = *name;
    m_columns = connection.columns(m_catalogName);
    const bool view = connection.isView(m_catalogName);

    // Finds a column ignoring case. The pointer leads into m_columns and holds only while that
    // list is unchanged.
    auto column = [&](const QString& wanted) -> const ColumnInfo* {
        for (const ColumnInfo& info : std::as_const(m_columns)) {
            if (info.name.compare(wanted, Qt::CaseInsensitive) == 0)
                return &info;
        }
        return nullptr;
    };

    FieldDefs defs;
    // Runs parallel to defs, one flag per field; a field that is not of kind Data has no column
    // and gets false.
    QList<bool> booleanAsText;
    if (!PersistentFieldDefs().isEmpty()) {
        defs = PersistentFieldDefs();
        for (const FieldDef& def : std::as_const(defs)) {
            const ColumnInfo* info = def.kind == FieldKind::Data ? column(def.name) : nullptr;
            if (def.kind == FieldKind::Data && !info)
                throw FieldNotFoundError(QStringLiteral("Table %1 has no column %2").arg(m_tableName, def.name));
            booleanAsText.append(info && info->booleanAsText);
        }
    } else {
        for (const ColumnInfo& info : std::as_const(m_columns)) {
            FieldDef def;
            def.name = info.name;
            def.type = info.type;
            def.size = info.size;
            defs.append(def);
            booleanAsText.append(info.booleanAsText);
        }
    }

    m_storedFields.clear();
    m_quotedColumns.clear();
    // The two lists run in step: entry j is column j of the SELECT, and m_storedFields gives its
    // field. With fields Id, Total and Name, where Total is not Data, m_storedFields is 0, 2, so
    // SELECT column 1 fills field 2.
    for (int i = 0; i < defs.size(); ++i) {
        if (defs.at(i).kind == FieldKind::Data) {
            m_storedFields.append(i);
            // column() cannot return null here: persistent Data fields were checked above and the
            // others were made from m_columns.
            m_quotedColumns.append(connection.quoteName(column(defs.at(i).name)->name));
        }
    }

    // Rows are written back by primary key, else by the row's physical identity; never by the index
    // fields, which need not be unique.
    m_identity.clear();
    m_identityFields.clear();
    m_identityIsPrimaryKey = false;
    // Views and read-only tables get no identity, so their SELECT fetches no extra columns.
    if (!view && !ReadOnly()) {
        const QStringList key = connection.primaryKey(m_catalogName);
        if (!key.isEmpty()) {
            m_identityIsPrimaryKey = true;
            for (const QString& part : key) {
                m_identity.append(connection.quoteName(part));
                // Stays -1 when the key part is not among the fields. The part is still selected
                // into an identity slot, so the row can be found without a visible key field.
                int field = -1;
                for (int i = 0; i < defs.size() && field < 0; ++i) {
                    if (defs.at(i).kind == FieldKind::Data && defs.at(i).name.compare(part, Qt::CaseInsensitive) == 0)
                        field = i;
                }
                m_identityFields.append(field);
            }
        } else {
            // Without a primary key the row is found by its physical address, which no field
            // holds, hence the -1.
            m_identity.append(connection.kind() == DatabaseKind::File ? QStringLiteral("rowid") : QStringLiteral("ctid"));
            m_identityFields.append(-1);
        }
    }
    setFields(defs, booleanAsText, int(m_identity.size()));
    m_quotedTable = connection.quoteName(m_catalogName);
    // The cached writes have the old table, column and identity names in their SQL.
    m_updates.clear();
    m_inserts.clear();
    m_delete.reset();
    prepareSelect();
}

// Builds for example SELECT "Id", "Name", "Id" FROM "Lines" WHERE "OrderId" = ? ORDER BY
// "OrderId"; the key appears twice, once as a field and once as identity. Names are looked up in
// m_columns, so an unknown index or detail field throws before any SQL is prepared.
void Table::prepareSelect()
{
    Connection& connection = *GetConnection();
    auto quotedColumn = [&](const QString& wanted) {
        for (const ColumnInfo& info : std::as_const(m_columns)) {
            if (info.name.compare(wanted, Qt::CaseInsensitive) == 0)
                return connection.quoteName(info.name);
        }
        throw FieldNotFoundError(QStringLiteral("Table %1 has no column %2").arg(m_tableName, wanted));
    };

    // Stored columns first, then identity; readRows counts on this order.
    QStringList selected = m_quotedColumns;
    selected += m_identity;
    // With nothing to select, the constant keeps the SQL valid and still gives one result row per
    // table row.
    QString sql = QStringLiteral("SELECT ") + (selected.isEmpty() ? QStringLiteral("1") : selected.join(QStringLiteral(", ")))
        + QStringLiteral(" FROM ") + m_quotedTable;

    m_hasMaster = MasterSource() && !splitNames(m_masterFields).isEmpty();
    if (m_hasMaster) {
        QStringList conditions;
        // The marks follow detailFields(), whose order matches masterValues(), so readRows can
        // bind by position.
        for (const QString& name : detailFields())
            conditions.append(quotedColumn(name) + QStringLiteral(" = ?"));
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    const QStringList order = splitNames(m_indexFieldNames);
    if (!order.isEmpty()) {
        QStringList terms;
        for (const QString& name : order) {
            // NULLs first on both kinds (SQLite's default order).
            terms.append(quotedColumn(name)
                         + (connection.kind() == DatabaseKind::Server ? QStringLiteral(" NULLS FIRST") : QString()));
        }
        sql += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    }

    try {
        m_select = std::make_unique<Statement>(connection, sql);
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), e.message()));
    }
    m_masterKey.clear();
}

void Table::readRows()
{
    if (m_hasMaster) {
        // Kept even when the read stops below, so that masterChanged can tell whether the master
        // has moved since.
        m_masterKey = masterValues();
        // No master row, or a master key with a NULL in it: no detail row can match.
        if (m_masterKey.isEmpty() || std::any_of(m_masterKey.cbegin(), m_masterKey.cend(), [](const QVariant& v) { return v.isNull(); }))
            return;
        for (int i = 0; i < m_masterKey.size(); ++i)
            m_select->bind(i, m_masterKey.at(i));
    }
    try {
        m_select->exec();
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), e.message()));
    }
    const int stored = int(m_storedFields.size());
    const int identity = int(m_identity.size());
    const int fields = FieldCount();
    const int width = fields + identity;
    // Worked out once per read rather than for each row; indexed by SELECT column, not by field.
    QList<bool> boolean;
    for (int j = 0; j < stored; ++j)
        boolean.append(Fields(m_storedFields.at(j))->DataType() == ColumnType::Boolean);
    RowBuilder row(width);
    while (m_select->next()) {
        for (int j = 0; j < stored; ++j) {
            const int field = m_storedFields.at(j);
            if (boolean.at(j)) {
                // A Boolean held as an integer is set directly. One held as text, or any value
                // from a server, goes through storedBoolean.
                const std::optional<qlonglong> number = Fields(field)->BooleanAsText() ? std::nullopt : m_select->integer(j);
                if (number)
                    row.setBool(field, int(*number) != 0);  // as storedBoolean reads it
                else
                    row.set(field, storedBoolean(field, m_select->value(j)));
            } else
                m_select->store(row, field, j);
        }
        // Identity goes behind the fields: with 3 fields and 2 stored columns, SELECT column 2
        // fills slot 3.
        for (int k = 0; k < identity; ++k)
            m_select->store(row, fields + k, stored + k);
        appendRow(row.take());
    }
    // Ends the read but keeps the statement prepared, so a move of the master only binds and runs
    // it again.
    m_select->finish();
}

// Drops the statements and the identity; prepareOpen sets them up afresh at the next open.
void Table::closeCursor()
{
    m_select.reset();
    m_updates.clear();
    m_inserts.clear();
    m_delete.reset();
    m_identity.clear();
    m_identityFields.clear();
    m_masterKey.clear();
}

void Table::masterChanged()
{
    if (!Active() || !m_hasMaster)
        return;
    // A change in the master that leaves the linking values alone, such as an edit of another
    // field, causes no new read.
    if (masterValues() == m_masterKey)
        return;
    readAgain();
}

void Table::initNewRecord()
{
    if (!m_hasMaster)
        return;
    const QVariantList values = masterValues();
    const QStringList fields = detailFields();
    // Fills the linking fields of a new detail record from the master. Without a current master
    // row values is empty and nothing is set; a detail column that has no field is skipped.
    for (int i = 0; i < fields.size() && i < values.size(); ++i) {
        if (Field* field = FindField(fields.at(i)))
            field->SetValue(values.at(i));
    }
}

// Turns a Boolean field's value into the form its column stores: 'T' or 'F' for a text column,
// else 1 or 0. NULL and other types pass unchanged.
QVariant Table::storageValue(int field, const QVariant& value) const
{
    const Field& f = *Fields(field);
    if (f.DataType() != ColumnType::Boolean || value.isNull())
        return value;
    const bool flag = value.toBool();
    if (f.BooleanAsText())
        return flag ? QStringLiteral("T") : QStringLiteral("F");
    return flag ? 1 : 0;
}

QString Table::identityCondition() const
{
    QStringList parts;
    // The marks stand in the order of m_identity, the order in which bindIdentity binds them.
    for (const QString& column : m_identity)
        parts.append(column + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(" AND "));
}

// Tests that a column still holds the value that was read. A plain = would never match when that
// value was NULL, so both forms compare NULL as equal to NULL.
QString Table::unchangedCondition(int storedIndex) const
{
    const QString& column = m_quotedColumns.at(storedIndex);
    if (GetConnection()->kind() == DatabaseKind::File)
        return column + QStringLiteral(" IS ? COLLATE BINARY");  // a change of case is a change
    const ColumnType type = Fields(m_storedFields.at(storedIndex))->DataType();
    if (type == ColumnType::Text || type == ColumnType::Memo)
        return column + QStringLiteral("::text IS NOT DISTINCT FROM ?::text");  // citext compares ignoring case
    return column + QStringLiteral(" IS NOT DISTINCT FROM ?");
}

// Takes the identity from the slots behind the fields, not from the key fields. When a user edits
// a key field, the condition still names the key the row has in the database.
void Table::bindIdentity(Statement& statement, const QVector<QVariant>& values, int first) const
{
    for (int k = 0; k < m_identity.size(); ++k)
        statement.bind(first + k, values.at(FieldCount() + k));
}

// The SQL is built only when the slot is empty. If preparing throws, the slot stays empty and the
// next call tries again.
Statement& Table::prepared(std::unique_ptr<Statement>& slot, const std::function<QString()>& sql)
{
    if (!slot) {
        try {
            slot = std::make_unique<Statement>(*GetConnection(), sql());
        } catch (const DatabaseError& e) {
            throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), e.message()));
        }
    }
    return *slot;
}

namespace {

// The same stored value: NULL only equals NULL, numbers compare as numbers whatever their C++ type.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Values that cannot be compared are not equivalent and so count as different.
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

} // namespace

// Writes only the changed columns and requires that they still hold the values read, so edits by
// two users to different columns of a row found by primary key both succeed. With Name changed on
// SQLite: UPDATE "T" SET "Name" = ? WHERE "Id" = ? AND "Name" IS ? COLLATE BINARY.
void Table::updateRow(QVector<QVariant>& values, const QVector<QVariant>& read)
{
    const int stored = int(m_storedFields.size());
    // One character per stored column and the key of the cached statement: of three columns with
    // the second changed, "010". A later edit of the same columns reuses the SQL.
    QByteArray changed(stored, '0');
    QList<int> columns;
    for (int j = 0; j < stored; ++j) {
        const int field = m_storedFields.at(j);
        if (!sameValue(values.at(field), read.at(field))) {
            changed[j] = '1';
            columns.append(j);
        }
    }
    if (columns.isEmpty())
        return;
    const bool returnsCtid = !m_identityIsPrimaryKey && GetConnection()->kind() == DatabaseKind::Server;
    Statement& update = prepared(m_updates[changed], [&] {
        QStringList assignments;
        QStringList unchanged;
        for (int j : std::as_const(columns)) {
            assignments.append(m_quotedColumns.at(j) + QStringLiteral(" = ?"));
            unchanged.append(unchangedCondition(j));
        }
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4%5")
            .arg(m_quotedTable, assignments.join(QStringLiteral(", ")), identityCondition(),
                 unchanged.join(QStringLiteral(" AND ")), returnsCtid ? QStringLiteral(" RETURNING ctid") : QString());
    });
    // The binding order must match the SQL: new values, identity, old values. With two changed
    // columns and a one-column key these are positions 0-1, 2 and 3-4.
    int position = 0;
    for (int j : std::as_const(columns))
        update.bind(position++, storageValue(m_storedFields.at(j), values.at(m_storedFields.at(j))));
    bindIdentity(update, values, position);
    position += int(m_identity.size());
    for (int j : std::as_const(columns))
        update.bind(position++, storageValue(m_storedFields.at(j), read.at(m_storedFields.at(j))));

    bool found;
    try {
        if (returnsCtid) {
            // An update gives the row a new ctid.
            update.exec();
            found = update.next();
            if (found) {
                // A ctid identity has a single slot, the first behind the fields; the new value
                // lets the next write find the row.
                values[FieldCount()] = update.value(0);
                update.next();
            }
            update.finish();
        } else {
            found = update.run() > 0;
        }
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), e.message()));
    }
    // No row matched: it is gone, its identity has changed, or a column being written no longer
    // holds the value read.
    if (!found)
        throw DatabaseError(QStringLiteral("%1: The record has been changed by another user").arg(displayName()));
    // Once the write has succeeded, an edited key field becomes the new identity. Parts without a
    // field cannot have been edited and keep their slot.
    for (int k = 0; k < m_identityFields.size(); ++k) {
        if (m_identityFields.at(k) >= 0)
            values[FieldCount() + k] = values.at(m_identityFields.at(k));
    }
}

void Table::insertRow(QVector<QVariant>& values)
{
    // Columns left NULL are not named, so that the database's defaults apply to them; the row comes back
    // as stored, defaults included, so that a later edit compares with what the database holds.
    const int stored = int(m_storedFields.size());
    // The cache key again, here marking the columns that have a value: Id empty and Name given is
    // "01".
    QByteArray given(stored, '0');
    QList<int> columns;
    for (int j = 0; j < stored; ++j) {
        if (!values.at(m_storedFields.at(j)).isNull()) {
            given[j] = '1';
            columns.append(j);
        }
    }
    Statement& insert = prepared(m_inserts[given], [&] {
        QString sql = QStringLiteral("INSERT INTO ") + m_quotedTable;
        // With no value given there is no column list to write, and an empty one is not valid SQL.
        if (columns.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList names;
            QStringList marks;
            for (int j : std::as_const(columns)) {
                names.append(m_quotedColumns.at(j));
                marks.append(QStringLiteral("?"));
            }
            sql += QStringLiteral(" (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        // Same order as in the SELECT, stored columns then identity, which the loops below rely
        // on.
        const QStringList returned = m_quotedColumns + m_identity;
        if (!returned.isEmpty())
            sql += QStringLiteral(" RETURNING ") + returned.join(QStringLiteral(", "));
        return sql;
    });
    int position = 0;
    for (int j : std::as_const(columns))
        insert.bind(position++, storageValue(m_storedFields.at(j), values.at(m_storedFields.at(j))));
    try {
        insert.exec();
        if (insert.next()) {
            for (int j = 0; j < stored; ++j)
                values[m_storedFields.at(j)] = insert.value(j);
            for (int k = 0; k < m_identity.size(); ++k)
                values[FieldCount() + k] = insert.value(stored + k);
            // Reads to the end before finish(), since an error of the insert may show only at the
            // last step.
            while (insert.next()) {
            }
        }
        insert.finish();
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), e.message()));
    }
    // The values just copied are in stored form, such as 1 or 'T' for a Boolean.
    convertStoredBooleans(values);
}

// Only the identity is compared, so with a primary key a change by another user to other columns
// does not stop the delete.
void Table::deleteRow(const QVector<QVariant>& values)
{
    Statement& remove = prepared(m_delete, [&] {
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_quotedTable, identityCondition());
    });
    bindIdentity(remove, values, 0);
    int deleted;
    try {
        deleted = remove.run();
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), e.message()));
    }
    // Also covers the -1 that run() gives when the driver does not know the count.
    if (deleted <= 0)
        throw DatabaseError(QStringLiteral("%1: the record to delete was not found; it was changed or deleted by another user").arg(displayName()));
}

} // namespace vandra::data
