/*
 * Derives the relations between tables from their keys, masters and lookup fields, so no separate
 * list of relations is kept. foreignKeys yields the cascading ones and rankLinks the others, both
 * in schema table order.
 */
#include "schema/Relations.h"

namespace vandra::schema {
namespace {

// The record tables that own a key, and that key.
const std::pair<const char*, const char*> recordKeys[] = {
    {"DEPNO", "dpgeol"}, {"DGNO", "dggeol"}, {"MINENO", "mine"}, {"PRODNO", "prodmain"}, {"RESNO", "resmain"},
};

QString recordTableOf(const QString& column)
{
    for (const auto& [key, table] : recordKeys)
        if (column == key)
            return table;
    return {};
}

} // namespace

QList<Relation> foreignKeys(const Schema& schema)
{
    QList<Relation> keys;
    auto add = [&](const QString& parent, const QString& parentColumn, const Table& child, const QString& column) {
        keys << Relation{parent, {parentColumn}, child.name, {column}, true};
    };
    for (const Table& t : schema.tables()) {
        if (t.indexFieldNames.isEmpty())
            continue;
        const QString leading = t.indexFieldNames.first();
        const QString owner = recordTableOf(leading);
        // The second test stops a record table from referring to itself: mine leads with its own
        // MINENO.
        if (!owner.isEmpty() && owner != t.name)
            add(owner, leading, t, leading);
        // The leading column was handled above, so dpmine gets dpgeol there and mine here.
        if (t.role == Role::Junction && t.indexFieldNames.size() == 2) {
            const QString second = t.indexFieldNames[1];
            if (const QString other = recordTableOf(second); !other.isEmpty())
                add(other, second, t, second);
        }
        if (t.master == "refmain")
            add("refmain", "REFNO", t, "REFNO");
    }
    if (const Table* columndoc = schema.table("columndoc"))
        add("tabledoc", "TABLENAME", *columndoc, "TABLENAME");
    return keys;
}

QList<Relation> rankLinks(const Schema& schema)
{
    QList<Relation> links;
    for (const Table& t : schema.tables()) {
        // Parent and child columns pair by position, and the child's names may differ. Masters
        // that are queries are passed over.
        if (t.masterFields.size() == 2 && t.masterFields[1] == "RANK" && schema.table(t.master))
            links << Relation{t.master, t.masterFields, t.name, t.indexFieldNames.mid(0, 2), false};
        // Here the row's keyField holds the parent's rank. Such a table needs a nonempty index,
        // since first() supplies the shared record key.
        for (const Column& c : t.fields)
            if (c.kind == FieldKind::Lookup && c.lookupKeyField == "RANK")
                links << Relation{c.lookupDataset, {t.indexFieldNames.first(), "RANK"}, t.name,
                                  {t.indexFieldNames.first(), c.keyField}, false};
    }
    return links;
}

} // namespace vandra::schema
