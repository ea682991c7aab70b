#pragma once
// The demo's own data set: lookup values, deposit groups, deposits (several in Canada, inside the NTS
// map-sheet area), references of every source type with their authors, mines, production and resource
// records with their links, and one stored query. All names and figures are invented.
#include <QStringList>
#include "schema/Rows.h"

namespace vandra::schema {

// Rows in an order that writes every master before its details.
QList<TableRows> demoRows();
// The stored query: a view whose name begins with "Q_" and that returns DEPNO.
QStringList demoViewStatements();
QString demoViewName();

} // namespace vandra::schema
