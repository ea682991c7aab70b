/*
 * Turns the in-memory schema description into rows for six metadata tables. metadataRows is the
 * entry point: it appends the extra tables to the schema's own and gives that list to the tabledoc
 * and columndoc builders, while entities, links and lookup see the schema alone. Each builder's
 * values follow the column list at its head by position, so the two must change together. Entities
 * and links rest on the relations derived by foreignKeys and rankLinks, and lookupSource also
 * steers how a text column is searched.
 */
#include "schema/Metadata.h"

#include <QHash>
#include "schema/ColumnCaptions.h"
#include "schema/Relations.h"

namespace vandra::schema {

QString tableType(Role role)
{
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when a Role is added. The empty string below is reached only by a value outside the
    // listed ones.
    switch (role) {
    case Role::Data: return "Data";
    case Role::Junction: return "Junction";
    case Role::Lookup: return "Lookup";
    case Role::Service: return "Service";
    }
    return {};
}

QString tableGroup(Area area)
{
    switch (area) {
    case Area::Deposits: return "Deposits";
    case Area::DepositGroups: return "Deposit Groups";
    case Area::References: return "References";
    case Area::Mines: return "Mines";
    case Area::Production: return "Production";
    case Area::Resources: return "Resources";
    case Area::Lookup: return "Lookup";
    case Area::Metadata: return "Metadata";
    }
    return {};
}

QString fieldType(ColumnType type)
{
    // Text and Memo share one type name; fieldSize tells them apart, giving a memo 0.
    switch (type) {
    case ColumnType::Integer: return "Number (Long)";
    case ColumnType::SmallInt: return "Number (Integer)";
    case ColumnType::Float: return "Number (Double)";
    case ColumnType::Boolean: return "Yes/No";
    case ColumnType::Text:
    case ColumnType::Memo: return "Text";
    default: return {};
    }
}

int fieldSize(const Column& column)
{
    switch (column.type) {
    case ColumnType::Text: return column.size;
    case ColumnType::Integer: return 4;
    case ColumnType::SmallInt: return 2;
    case ColumnType::Float: return 8;
    case ColumnType::Boolean: return 1;
    default: return 0;  // memo: no declared width
    }
}

namespace {

// Written to TABLEPARENT and also compared against in tabledocRows, so both uses must keep sharing
// this constant.
const QString noParent = "[none]";

// Columns whose lookup table is not named like the column.
const std::pair<const char*, const char*> namedLookups[] = {
    {"COUNTRY", "contctry"}, {"HOSTROCK", "hostrock"}, {"RIGNEOUS", "rigneous"}, {"DIGITIZED_EPSG", "EPSG_Canada"},
};

// Tests position only: in minerefx, keyed MINENO;REFNO;RANK, the middle column REFNO qualifies.
// The size is checked first so that index 1 exists when it is read.
bool isParentRank(const Table& t, const QString& column)
{
    return t.indexFieldNames.size() == 3 && t.indexFieldNames[1] == column;
}

bool isStamp(const QString& column)
{
    return column == "REVWHO" || column == "REVDATE" || column == "RELDATE";
}

// The first matching rule wins. Key and stamp columns are excluded before anything else, and the
// two age columns are picked by name before their type is considered. Only text columns become
// "Query", so a numeric column with a lookup table is still "Number". In prodmain, PRODNO gives
// "None", NOTRECMD "YesNo" and TONNAGE "Number".
QString searchKind(const Schema& schema, const Table& t, const Column& c)
{
    if (t.indexFieldNames.contains(c.name) || t.primaryKey.contains(c.name) || isParentRank(t, c.name)
        || isStamp(c.name))
        return "None";
    if (c.name == "STARTAGE")
        return "Agesearch";
    if (c.name == "ENDAGE")
        return "Age";
    if (c.type == ColumnType::Boolean)
        return "YesNo";
    if (c.type == ColumnType::Text && !lookupSource(schema, t, c).first.isEmpty())
        return "Query";
    if (c.type == ColumnType::Text || c.type == ColumnType::Memo)
        return "Text";
    return "Number";
}

// Keeps an absent name or key distinct from an empty text.
QVariant orNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Numbers each parent's detail tables 1, 2, 3 ... in description order; a table without parent gets 0.
QHash<QString, int> tableOrders(const QList<Table>& tables)
{
    // A missing counter starts at 0, so the pre-increment gives the first child 1. In resmain's
    // run, resgrade, reswgt and rescut get consecutive numbers; reordering the description
    // renumbers them.
    QHash<QString, int> order, children;
    for (const Table& t : tables)
        order[t.name] = t.master.isEmpty() ? 0 : ++children[t.master];
    return order;
}

// A master may be a query rather than a table: proddg follows FindProdlinkDG, which the schema
// does not hold as a table, so its parent is "[none]".
QString parentOf(const Schema& schema, const Table& t)
{
    return schema.table(t.master) ? t.master : noParent;
}

TableRows tabledocRows(const Schema& schema, const QList<Table>& tables)
{
    TableRows r{"tabledoc",
                {"TABLENAME", "ECAPTION", "FCAPTION", "TABLEDESC", "TABLETYPE", "TABLEGROUP", "TABLEPARENT",
                 "KEYFIELDS", "TABLEORDER", "READONLY", "USED", "ORDERED"},
                {}};
    const QHash<QString, int> orders = tableOrders(tables);
    for (const Table& t : tables) {
        const QString parent = parentOf(schema, t);
        // True for detail tables whose rows are ranked under a real parent table: mineowner
        // (MINENO;RANK) qualifies, filsrc (REFNO) does not. The empty-key test must precede
        // last(), which needs an element.
        const bool ordered = t.role == Role::Data && parent != noParent && !t.primaryKey.isEmpty()
                             && t.primaryKey.last() == "RANK";
        r.rows << QVariantList{t.name, t.caption, t.caption, t.caption + ".", tableType(t.role),
                               tableGroup(t.area), parent, orNull(t.primaryKey.join(',')), orders.value(t.name),
                               false, true, ordered};
    }
    return r;
}

TableRows columndocRows(const Schema& schema, const QList<Table>& tables)
{
    TableRows r{"columndoc",
                {"TABLENAME", "FIELDNAME", "ECAPTION", "FCAPTION", "FIELDTYPE", "FIELDSIZE", "FIELDDESC",
                 "FIELDORDER", "LTABLENAME", "LFIELDNAME", "TSEARCH", "TREPORT", "READONLY", "USED"},
                {}};
    for (const Table& t : tables) {
        // Counts stored columns from 1, stamps included, and restarts for each table. Lookup and
        // calculated fields take no number: mineowner runs from MINENO 1 to SHAREPCT 4, then its
        // stamps take 5 to 7.
        int position = 0;
        for (const Column& c : t.storedColumns()) {
            const auto [lookupTable, lookupColumn] = lookupSource(schema, t, c);
            const QString caption = columnCaption(c.name);
            const QString kind = searchKind(schema, t, c);
            r.rows << QVariantList{t.name, c.name, caption, caption, fieldType(c.type),
                                   QString::number(fieldSize(c)), caption + " (" + t.caption + ").", ++position,
                                   orNull(lookupTable), orNull(lookupColumn), kind, kind != "None", false, true};
        }
    }
    return r;
}

// The entity rows: the entity's own master first, then one row per junction table to another record.
TableRows entitiesRows(const Schema& schema)
{
    struct Entity {
        const char* group;
        const char* table;
        const char* key;
        const char* code;
    };
    static const Entity entities[] = {{"Deposits", "dpgeol", "DEPNO", "DP"}, {"Deposit Groups", "dggeol", "DGNO", "DG"}};
    TableRows r{"entities", {"ENTITY", "RANK", "TABLENAME", "TABLEGROUP", "EDATA", "ECAPTION"}, {}};
    for (const Entity& e : entities) {
        int rank = 1;
        r.rows << QVariantList{e.group, rank, e.table, e.group, e.key, e.code};
        // Finds the records linked to this entity through junction tables. A two-column junction
        // yields one key per side, and the side that is the entity's own key is skipped. For
        // DEPNO, dpmine yields keys to dpgeol and mine; only the latter makes a row, with mine as
        // TABLENAME and dpmine as EDATA. Ranks therefore follow the schema's table order.
        for (const Relation& fk : foreignKeys(schema)) {
            const Table& junction = schema.at(fk.child);
            if (junction.role != Role::Junction || !junction.indexFieldNames.contains(e.key) ||
                fk.childColumns.first() == e.key)
                continue;
            const Table& other = schema.at(fk.parent);
            r.rows << QVariantList{e.group, ++rank, other.name, tableGroup(other.area), junction.name,
                                   other.caption};
        }
    }
    return r;
}

TableRows linksRows(const Schema& schema)
{
    TableRows r{"links", {"RELNAME", "PTABLE", "PKEYS", "FTABLE", "FKEYS", "ATTRIBS"}, {}};
    for (const Relation& rel : foreignKeys(schema) + rankLinks(schema))
        r.rows << QVariantList{rel.name(), rel.parent, rel.parentColumns.join(';'), rel.child,
                               rel.childColumns.join(';'), rel.cascades ? "Cascade delete" : "Parent rank"};
    return r;
}

TableRows lookupRows(const Schema& schema)
{
    TableRows r{"lookup", {"TABLENAME", "DESCRIPTION", "READONLY"}, {}};
    for (const Table& t : schema.tables())
        if (t.role == Role::Lookup)
            r.rows << QVariantList{t.name, t.caption, false};
    return r;
}

TableRows dbversionRows(SchemaLevel level, const DatabaseIdentity& id)
{
    return {"dbversion",
            {"DBNAME", "DBREL", "COMPBY", "DBAGENCY", "RELDATE"},
            {{id.name, "Vandra schema release " + levelText(level), id.compiledBy, id.agency, id.releaseStamp}}};
}

} // namespace

// Names are compared exactly, including case. The fixed list is tried first and is returned
// without checking that the schema has the table; otherwise the first lookup table whose whole
// primary key is this one column wins. Lookup tables themselves get no source, so their key never
// points back to itself.
std::pair<QString, QString> lookupSource(const Schema& schema, const Table& table, const Column& column)
{
    if (table.role == Role::Lookup || table.role == Role::Service || isStamp(column.name))
        return {};
    for (const auto& [name, lookup] : namedLookups)
        if (column.name == name)
            return {lookup, name};
    for (const Table& t : schema.tables())
        if (t.role == Role::Lookup && t.primaryKey.size() == 1 && t.primaryKey.first() == column.name)
            return {t.name, column.name};
    return {};
}

QList<TableRows> metadataRows(const Schema& schema, SchemaLevel level, const DatabaseIdentity& identity,
                              const QList<Table>& extraTables)
{
    const QList<Table> documented = schema.tables() + extraTables;
    // columndoc has a foreign key to tabledoc on TABLENAME, so the parent rows must stand first
    // for writing in list order. Both builders take the same list, so each documented column has
    // its table's row.
    return {dbversionRows(level, identity), tabledocRows(schema, documented), columndocRows(schema, documented),
            entitiesRows(schema), linksRows(schema), lookupRows(schema)};
}

} // namespace vandra::schema
