#include "schema/FieldDefs.h"

namespace vandra::schema {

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
        defs << d;
    }
    return defs;
}

data::FieldDefs fieldDefs(const QString& tableName)
{
    return fieldDefs(vandraSchema().at(tableName));
}

} // namespace vandra::schema
