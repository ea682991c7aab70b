#pragma once
// A dataset over one table (or view) of the database, read in IndexFieldNames order, optionally the
// detail of a master dataset: then it holds only the rows whose leading IndexFieldNames columns equal the
// MasterFields of the master's current row, re-read (an indexed WHERE) as the master moves.
// Rows are written with parameterised statements that find the row by its primary key, or by rowid
// (SQLite) / ctid (PostgreSQL) when the table has none. An update writes the changed fields only, and
// only while they still hold the values that were read: else another user changed the record since,
// and the post is refused. Views open read-only.
#include <unordered_map>
#include <QByteArray>
#include "platform/data/Dataset.h"
#include "platform/data/Statement.h"

namespace vandra::data {

class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(QObject* parent = nullptr);
    ~Table() override;

    QString TableName() const { return m_tableName; }
    void SetTableName(const QString& name);  // only while closed
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& names);  // "DEPNO;RANK"; re-reads an open table
    DataSource* MasterSource() const { return followed(); }
    void SetMasterSource(DataSource* source);  // nullptr removes the link; re-reads an open table
    QString MasterFields() const { return m_masterFields; }
    void SetMasterFields(const QString& names);  // "DEPNO;RANK"; re-reads an open table

protected:
    void prepareOpen() override;
    void readRows() override;
    void closeCursor() override;
    void insertRow(QVector<QVariant>& values) override;
    void updateRow(QVector<QVariant>& values, const QVector<QVariant>& read) override;
    void deleteRow(const QVector<QVariant>& values) override;
    bool rowsIdentifiable() const override { return !m_identity.isEmpty(); }
    void initNewRecord() override;
    void masterChanged() override;

private:
    QVariantList masterValues() const;  // empty when the master has no current row
    QStringList detailFields() const;   // the leading index fields linked to the master fields
    void bindIdentity(Statement& statement, const QVector<QVariant>& values, int first) const;
    // The statement in slot, prepared from sql() when the slot is empty.
    Statement& prepared(std::unique_ptr<Statement>& slot, const std::function<QString()>& sql);
    QString unchangedCondition(int storedIndex) const;  // the column still holds the value read
    QString displayName() const override;
    QString identityCondition() const;
    void prepareSelect();
    void rebuild();  // a changed order or master link on an open table
    QVariant storageValue(int field, const QVariant& value) const;

    QString m_tableName;
    QString m_indexFieldNames;
    QString m_masterFields;

    // Resolved when the table opens.
    QString m_quotedTable;
    QStringList m_quotedColumns;    // per stored field, in field order
    QList<int> m_storedFields;      // field indexes of the stored fields
    QStringList m_identity;         // identity column names (quoted), read after the fields
    bool m_identityIsPrimaryKey = false;
    QList<int> m_identityFields;    // per identity column, the field holding it (-1 if none)
    bool m_hasMaster = false;
    QString m_catalogName;
    QList<ColumnInfo> m_columns;
    QVariantList m_masterKey;       // master values the rows were read for
    std::unique_ptr<Statement> m_select;
    // Prepared writes by the columns they name, one flag per stored field: UPDATEs by the fields
    // changed, INSERTs by the fields given (NULL ones are left out so that defaults apply).
    std::unordered_map<QByteArray, std::unique_ptr<Statement>> m_updates;
    std::unordered_map<QByteArray, std::unique_ptr<Statement>> m_inserts;
    std::unique_ptr<Statement> m_delete;
};

} // namespace vandra::data
