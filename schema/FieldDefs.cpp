#include "schema/FieldDefs.h"

namespace vandra::schema {
namespace {

// Looked-up tables too large to hold open for a lookup: a citation's reference, a link's style.
bool readByKey(const QString& lookedUp)
{
    static const QStringList large{QStringLiteral("refmain"), QStringLiteral("dpminstl"), QStringLiteral("dgminstl")};
    return large.contains(lookedUp, Qt::CaseInsensitive);
}

// A lookup read by key. A looked-up table that follows a master (a deposit's styles) is read within the
// row's own master key, as the held detail would be: each side's leading key columns lead its key list.
void setReadByKey(data::FieldDef& def, const Column& column, const Table& table)
{
    def.lookupByKey = true;
    const Table* lookedUp = vandraSchema().table(column.lookupDataset);
    const QStringList scope = lookedUp ? lookedUp->indexFieldNames.mid(0, lookedUp->masterFields.size()) : QStringList();
    def.lookupKeyField = (scope + QStringList{column.lookupKeyField}).join(';');
    def.keyField = (table.indexFieldNames.mid(0, scope.size()) << column.keyField).join(';');
}

} // namespace

data::FieldDefs fieldDefs(const Table& table)
{
    data::FieldDefs defs;
    for (const Column& c : table.fields) {
        data::FieldDef d;
        d.name = c.name;
        d.type = c.type;
        d.size = c.size;
        d.displayFormat = c.displayFormat;
        d.displayWidth = c.displayWidth;
        d.minValue = c.minValue;
        d.maxValue = c.maxValue;
        d.kind = c.kind;
        d.lookupDataset = c.lookupDataset;
        d.lookupKeyField = c.lookupKeyField;
        d.keyField = c.keyField;
        d.lookupResultField = c.lookupResultField;
        if (c.kind == FieldKind::Lookup && readByKey(c.lookupDataset))
            setReadByKey(d, c, table);
        defs << d;
    }
    return defs;
}

data::FieldDefs fieldDefs(const QString& tableName)
{
    return fieldDefs(vandraSchema().at(tableName));
}

} // namespace vandra::schema
