/*
 * Derives the level 3.19 description by editing a copy of the current tables, then builds and
 * validates a separate Schema from them; other levels get the current schema itself. Two lists
 * drive the edits, and an entry that fits no table or column throws. Removals run before
 * insertions, so an insertion must be placed after a column that is not removed.
 */
#include "schema/Levels.h"

#include "schema/ColumnText.h"

namespace vandra::schema {
namespace {

// A column that level 3.19 has and later levels lack, placed after a named column.
struct AddedColumn {
    const char* table;
    const char* after;
    const char* column;  // in the description's column text
};

const AddedColumn added319[] = {
    {"dghostrx", "HOSTRQUL", "HOSTRNAM text(50)"},
    {"dphostrx", "HOSTRQUL", "HOSTRNAM text(50)"},
};

// Columns that came with level 3.20.
const std::pair<const char*, const char*> removed319[] = {
    {"dghostrx", "COMPONENT"}, {"dphostrx", "COMPONENT"}, {"dgignrx", "COMPONENT"}, {"dpignrx", "COMPONENT"},
    {"dgaltsig", "COMPONENT"}, {"dpaltsig", "COMPONENT"}, {"dgmnrlgy", "COMPONENT"}, {"dpmnrlgy", "COMPONENT"},
    {"dgshape", "COMPONENT"},  {"dpshape", "COMPONENT"},  {"resmain", "COMPONENT"},
    {"dgctry", "HOWFAR"},      {"dgctry", "FARUNITS"},    {"dgctry", "DIRFROM"},
    {"dpctry", "HOWFAR"},      {"dpctry", "FARUNITS"},    {"dpctry", "DIRFROM"},
};

// Returns a reference into the list, so the caller's edits reach the list itself.
Table& tableOf(QList<Table>& tables, const QString& name)
{
    for (Table& table : tables) {
        if (table.name == name)
            return table;
    }
    throw DescriptionError("level 3.19 changes table " + name + ", which the description lacks");
}

qsizetype columnIndex(const Table& table, const QString& name)
{
    for (qsizetype i = 0; i < table.fields.size(); ++i) {
        if (table.fields[i].name == name)
            return i;
    }
    throw DescriptionError("level 3.19 changes column " + table.name + "." + name + ", which the description lacks");
}

Schema level319()
{
    const Schema& later = vandraSchema();
    QList<Table> tables = later.tables();
    for (const auto& [name, column] : removed319) {
        Table& table = tableOf(tables, name);
        table.fields.removeAt(columnIndex(table, column));
    }
    for (const AddedColumn& change : added319) {
        Table& table = tableOf(tables, change.table);
        // In dphostrx HOSTRQUL is at index 4, so HOSTRNAM goes in at 5, ahead of HSERIES.
        table.fields.insert(columnIndex(table, change.after) + 1, parseColumns(change.column, table.name).first());
    }
    Schema schema(tables, later.queryMasters());
    schema.validate();
    return schema;
}

} // namespace

const Schema& schemaAt(SchemaLevel level)
{
    if (level != SchemaLevel::Level319)
        return vandraSchema();
    // If level319() throws, the static stays uninitialized and the next call tries again.
    static const Schema schema = level319();
    return schema;
}

} // namespace vandra::schema
