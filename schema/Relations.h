#pragma once
// The relations between the schema's tables: the foreign keys with cascading delete, and the parent-rank
// links that the data checks test but no foreign key enforces (ranks move; their rows must not cascade).
#include <QList>
#include <QStringList>
#include "schema/Schema.h"

namespace vandra::schema {

struct Relation {
    QString parent;
    QStringList parentColumns;
    QString child;
    QStringList childColumns;
    bool cascades = false;  // a foreign key with ON DELETE CASCADE

    QString name() const { return parent + "_" + child; }
};

// Foreign keys, exactly on: every table whose leading key column is the key of a deposit, group, mine,
// production or resource record, to that record's table; both columns of the junction tables; the tables
// whose master is refmain; columndoc to tabledoc.
QList<Relation> foreignKeys(const Schema& schema);
// Links on (key, parent rank) to the ranked row above: third-level and mineralization-style tables.
QList<Relation> rankLinks(const Schema& schema);

} // namespace vandra::schema
