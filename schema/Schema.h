#pragma once
// The Vandra schema as one description: every table with its columns in order (type, size, display format,
// range, lookup and calculated fields), its index order, primary key, master link, cursor kind and posting
// events. The DDL of both database kinds, the data module's field lists, the metadata rows and the tests all
// read it.
#include <optional>
#include <stdexcept>
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/data/FieldDef.h"

namespace vandra::schema {

using data::ColumnType;
using data::FieldKind;

// The area a table belongs to; it gives the table's group in the metadata.
enum class Area { Deposits, DepositGroups, References, Mines, Production, Resources, Lookup, Metadata };

// What a table is for; it gives the table's type in the metadata.
enum class Role {
    Data,      // master and detail tables of the six areas
    Junction,  // link tables between two areas (dpdg, dpmine, proddg ... resmine)
    Lookup,    // permitted values of one kind of column
    Service,   // metadata tables
};

enum class Cursor { Keyset, Static };

// Data-module handlers a table binds.
enum Event : unsigned { BeforePost = 1, AfterPost = 2, CalcFields = 4, AfterInsert = 8 };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;                   // text(n): n
    QString displayFormat;
    std::optional<double> minValue;
    std::optional<double> maxValue;
    int displayWidth = 0;           // characters shown, where it differs from the size
    FieldKind kind = FieldKind::Data;
    // Lookup fields: the dataset searched, its key column, the row's own key column, the column shown.
    QString lookupDataset;
    QString lookupKeyField;
    QString keyField;
    QString lookupResultField;
    // Calculated fields: the row's column whose reference the value is computed from (AUTHORS).
    QString calculatedFrom;

    bool stored() const { return kind == FieldKind::Data; }
};

struct Table {
    QString name;
    Area area = Area::Lookup;
    Role role = Role::Data;
    QString caption;                 // English caption of the table
    QList<Column> fields;            // persistent fields in order: stored columns, stamp, lookup/calculated
    QStringList indexFieldNames;     // read order; need not be unique
    QStringList primaryKey;          // empty where the table has none
    QString master;                  // master table or query, empty for none
    QStringList masterFields;        // the master's columns = the leading index fields
    Cursor cursor = Cursor::Keyset;
    unsigned events = 0;

    QList<Column> storedColumns() const;
    const Column* field(const QString& name) const;  // ignoring case; nullptr when absent
    bool hasField(const QString& name) const { return field(name) != nullptr; }
};

// A query of the data module that a link table follows as its master, with its persistent fields.
struct QueryMaster {
    QString name;
    QStringList fields;
};

// A contradiction in the description (a master that does not exist, a key column that is not a column).
class DescriptionError : public std::runtime_error {
public:
    explicit DescriptionError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class Schema {
public:
    // Builds a schema from tables; validate() checks it.
    Schema(QList<Table> tables, QList<QueryMaster> queryMasters);

    const QList<Table>& tables() const { return m_tables; }
    const QList<QueryMaster>& queryMasters() const { return m_queryMasters; }
    const Table* table(const QString& name) const;  // ignoring case
    const Table& at(const QString& name) const;     // throws DescriptionError when absent

    // Every contradiction found, one message each; empty for a sound description.
    QStringList problems() const;
    // Throws DescriptionError listing the problems, if any.
    void validate() const;

private:
    QList<Table> m_tables;
    QList<QueryMaster> m_queryMasters;
};

// The Vandra schema: the 204 tables of the data module, validated once on first use.
const Schema& vandraSchema();

// The derived tables, created by their own fixed statements (the same on both kinds).
struct DerivedTable {
    QString name;
    QString createStatement;
};
const QList<DerivedTable>& derivedTables();

} // namespace vandra::schema
