#pragma once
// Translation of the Jet SQL forms that SQLite or PostgreSQL reject, applied wherever statements run:
//   "delete * from"        -> "delete from"                      (both kinds)
//   [name]                 -> name, unquoted                     (PostgreSQL; SQLite accepts brackets)
//   = "text" (a value)     -> = 'text'                           (PostgreSQL; SQLite accepts it)
// A double-quoted token counts as a text value only right after a comparison operator (= <> < > <= >=,
// LIKE); elsewhere it stays a quoted name. Text in single quotes is left alone.
#include <QString>
#include "platform/data/Connection.h"

namespace vandra::data {

QString translateJetSql(const QString& sql, DatabaseKind kind);

} // namespace vandra::data
