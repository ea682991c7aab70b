#include "platform/data/Table.h"

#include <QSqlError>
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"

namespace vandra::data {
namespace {

QStringList splitNames(const QString& names)
{
    QStringList list;
    for (const QString& name : names.split(';', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            list.append(name.trimmed());
    }
    return list;
}

QString driverText(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

} // namespace

Table::Table(QObject* parent) : Dataset(parent) {}

Table::~Table()
{
    closeCursor();
}

QString Table::displayName() const
{
    return objectName().isEmpty() ? m_tableName : objectName();
}

void Table::SetTableName(const QString& name)
{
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
    return index.size() >= master.size() ? index.mid(0, master.size()) : master;
}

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
    const std::optional<QString> name = connection.catalogName(m_tableName);
    if (!name)
        throw DatabaseError(QStringLiteral("Table '%1' does not exist").arg(m_tableName));
    m_catalogName = *name;
    m_columns = connection.columns(m_catalogName);
    const bool view = connection.isView(m_catalogName);

    auto column = [&](const QString& wanted) -> const ColumnInfo* {
        for (const ColumnInfo& info : std::as_const(m_columns)) {
            if (info.name.compare(wanted, Qt::CaseInsensitive) == 0)
                return &info;
        }
        return nullptr;
    };

    FieldDefs defs;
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
    for (int i = 0; i < defs.size(); ++i) {
        if (defs.at(i).kind == FieldKind::Data) {
            m_storedFields.append(i);
            m_quotedColumns.append(connection.quoteName(column(defs.at(i).name)->name));
        }
    }

    // Rows are written back by primary key, else by the row's physical identity; never by the index
    // fields, which need not be unique.
    m_identity.clear();
    m_identityFields.clear();
    m_identityIsPrimaryKey = false;
    if (!view && !ReadOnly()) {
        const QStringList key = connection.primaryKey(m_catalogName);
        if (!key.isEmpty()) {
            m_identityIsPrimaryKey = true;
            for (const QString& part : key) {
                m_identity.append(connection.quoteName(part));
                int field = -1;
                for (int i = 0; i < defs.size() && field < 0; ++i) {
                    if (defs.at(i).kind == FieldKind::Data && defs.at(i).name.compare(part, Qt::CaseInsensitive) == 0)
                        field = i;
                }
                m_identityFields.append(field);
            }
        } else {
            m_identity.append(connection.kind() == DatabaseKind::File ? QStringLiteral("rowid") : QStringLiteral("ctid"));
            m_identityFields.append(-1);
        }
    }
    setFields(defs, booleanAsText, int(m_identity.size()));
    m_quotedTable = connection.quoteName(m_catalogName);
    m_update.reset();
    m_inserts.clear();
    prepareSelect();
}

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

    QStringList selected = m_quotedColumns;
    selected += m_identity;
    QString sql = QStringLiteral("SELECT ") + (selected.isEmpty() ? QStringLiteral("1") : selected.join(QStringLiteral(", ")))
        + QStringLiteral(" FROM ") + m_quotedTable;

    m_hasMaster = MasterSource() && !splitNames(m_masterFields).isEmpty();
    if (m_hasMaster) {
        QStringList conditions;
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
    while (m_select->next()) {
        QVector<QVariant> values(width);
        for (int j = 0; j < stored; ++j)
            values[m_storedFields.at(j)] = m_select->value(j);
        for (int k = 0; k < identity; ++k)
            values[fields + k] = m_select->value(stored + k);
        appendRow(std::move(values));
    }
    m_select->finish();
}

void Table::closeCursor()
{
    m_select.reset();
    m_update.reset();
    m_inserts.clear();
    m_identity.clear();
    m_identityFields.clear();
    m_masterKey.clear();
}

void Table::masterChanged()
{
    if (!Active() || !m_hasMaster)
        return;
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
    for (int i = 0; i < fields.size() && i < values.size(); ++i) {
        if (Field* field = FindField(fields.at(i)))
            field->SetValue(values.at(i));
    }
}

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
    for (const QString& column : m_identity)
        parts.append(column + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(" AND "));
}

void Table::bindIdentity(QSqlQuery& query, const QVector<QVariant>& values, int first) const
{
    for (int k = 0; k < m_identity.size(); ++k)
        query.bindValue(first + k, values.at(FieldCount() + k));
}

void Table::updateRow(QVector<QVariant>& values)
{
    if (m_storedFields.isEmpty())
        return;
    const bool returnsCtid = !m_identityIsPrimaryKey && GetConnection()->kind() == DatabaseKind::Server;
    if (!m_update) {
        // Prepared once per opening and reused for every edit posted.
        QStringList assignments;
        for (const QString& column : std::as_const(m_quotedColumns))
            assignments.append(column + QStringLiteral(" = ?"));
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3%4")
            .arg(m_quotedTable, assignments.join(QStringLiteral(", ")), identityCondition(),
                 returnsCtid ? QStringLiteral(" RETURNING ctid") : QString());
        m_update = std::make_unique<QSqlQuery>(GetConnection()->database());
        if (!m_update->prepare(sql)) {
            const QString text = driverText(*m_update);
            m_update.reset();
            throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), text));
        }
    }
    for (int j = 0; j < m_storedFields.size(); ++j)
        m_update->bindValue(j, storageValue(m_storedFields.at(j), values.at(m_storedFields.at(j))));
    bindIdentity(*m_update, values, int(m_storedFields.size()));
    if (!m_update->exec())
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), driverText(*m_update)));
    bool found;
    if (returnsCtid) {
        // An update gives the row a new ctid.
        found = m_update->next();
        if (found)
            values[FieldCount()] = m_update->value(0);
    } else {
        found = m_update->numRowsAffected() > 0;
    }
    m_update->finish();
    if (!found)
        throw DatabaseError(QStringLiteral("%1: the record to update was not found; it was changed or deleted by another user").arg(displayName()));
    for (int k = 0; k < m_identityFields.size(); ++k) {
        if (m_identityFields.at(k) >= 0)
            values[FieldCount() + k] = values.at(m_identityFields.at(k));
    }
}

void Table::insertRow(QVector<QVariant>& values)
{
    // Columns left NULL are not named, so that the database's defaults apply to them.
    QStringList columns;
    QVariantList params;
    for (int j = 0; j < m_storedFields.size(); ++j) {
        const QVariant& value = values.at(m_storedFields.at(j));
        if (!value.isNull()) {
            columns.append(m_quotedColumns.at(j));
            params.append(storageValue(m_storedFields.at(j), value));
        }
    }
    const QString names = columns.join(QStringLiteral(", "));
    std::unique_ptr<QSqlQuery>& prepared = m_inserts[names];
    if (!prepared) {
        QString sql = QStringLiteral("INSERT INTO ") + m_quotedTable;
        if (columns.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks.append(QStringLiteral("?"));
            sql += QStringLiteral(" (%1) VALUES (%2)").arg(names, marks.join(QStringLiteral(", ")));
        }
        if (!m_identity.isEmpty())
            sql += QStringLiteral(" RETURNING ") + m_identity.join(QStringLiteral(", "));
        auto query = std::make_unique<QSqlQuery>(GetConnection()->database());
        if (!query->prepare(sql)) {
            const QString text = driverText(*query);
            m_inserts.erase(names);
            throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), text));
        }
        prepared = std::move(query);
    }
    QSqlQuery& query = *prepared;
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec())
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), driverText(query)));
    if (!m_identity.isEmpty() && query.next()) {
        for (int k = 0; k < m_identity.size(); ++k) {
            values[FieldCount() + k] = query.value(k);
            const int field = m_identityFields.at(k);
            if (field >= 0 && values.at(field).isNull())
                values[field] = query.value(k);  // a key the database generated
        }
    }
    query.finish();
}

void Table::deleteRow(const QVector<QVariant>& values)
{
    QSqlQuery query(GetConnection()->database());
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_quotedTable, identityCondition());
    bool ok = query.prepare(sql);
    if (ok) {
        bindIdentity(query, values, 0);
        ok = query.exec();
    }
    if (!ok)
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), driverText(query)));
    if (query.numRowsAffected() <= 0)
        throw DatabaseError(QStringLiteral("%1: the record to delete was not found; it was changed or deleted by another user").arg(displayName()));
}

} // namespace vandra::data
