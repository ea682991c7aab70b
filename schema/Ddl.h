#pragma once
// The DDL of an empty Vandra database, for SQLite and for PostgreSQL, produced from the description.
// Declared types are those of platform/data/Connection.h, so the catalogue reports width, memo and yes/no.
#include <QStringList>
#include "platform/data/Connection.h"
#include "schema/Relations.h"
#include "schema/Schema.h"

namespace vandra::schema {

// Schema levels whose databases this project builds.
enum class SchemaLevel { Level319, Level321, Level322 };
QString levelText(SchemaLevel level);  // "3.19", "3.21", "3.22"

// How yes/no values are stored: 0/1 in file databases below level 3.22, 'T'/'F' at 3.22 and on a server.
enum class YesNoStorage { ZeroOne, TrueFalseText };
YesNoStorage yesNoStorage(data::DatabaseKind kind, SchemaLevel level);

// The declared type of a stored column.
QString declaredType(const Column& column, data::DatabaseKind kind, SchemaLevel level);

// Statements creating the tables (with their keys, foreign keys and indexes) in an order that lets every
// foreign key name a table already made, preceded on PostgreSQL by the extension and domains they use.
QStringList createStatements(const QList<Table>& tables, const QList<Relation>& foreignKeys,
                             data::DatabaseKind kind, SchemaLevel level);

// The whole empty database: the schema's tables, the optional extra tables, then the derived tables.
QStringList schemaStatements(const Schema& schema, data::DatabaseKind kind, SchemaLevel level,
                             const QList<Table>& extraTables = {});

} // namespace vandra::schema
