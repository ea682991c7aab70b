#pragma once
// Collects the demo's rows table by table, in the order they are first added, and stamps the rows of
// data and lookup tables with the compiler's initials and a revision date.
#include "schema/Rows.h"

namespace vandra::schema {

class DemoSet {
public:
    void add(const QString& table, const QStringList& columns, const QVariantList& values);
    const QList<TableRows>& tables() const { return m_tables; }

private:
    QList<TableRows> m_tables;
};

// Parts of the demo data.
void addDemoLookups(DemoSet& set);
void addDemoReferences(DemoSet& set);
void addDemoDeposits(DemoSet& set);
void addDemoGroups(DemoSet& set);
void addDemoMinesProductionResources(DemoSet& set);

// The map sheets of the demo's area, as the lookup table holds them: MAPID, NTSP, NTSS, NTST, QUADRANT, NTSNAME.
QList<QStringList> demoMapSheets();
QStringList demoMapSheet(const QString& mapId);  // the six values; throws when the demo lacks the sheet

} // namespace vandra::schema
