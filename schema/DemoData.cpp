/*
 * Collects the demo's rows and defines its stored query. demoRows passes one DemoSet through the
 * filling functions, whose order decides the order of the table groups in the result. Each row
 * arrives through DemoSet::add, which adds the revision stamp where needed.
 */
#include "schema/DemoData.h"

#include <stdexcept>
#include "schema/DemoSet.h"
#include "schema/Schema.h"

namespace vandra::schema {

void DemoSet::add(const QString& table, const QStringList& columns, const QVariantList& values)
{
    static const QStringList stamp = {"REVWHO", "REVDATE"};
    const Table* described = vandraSchema().table(table);
    // Service tables and tables missing from the description get no stamp columns.
    const bool stamped = described && described->role != Role::Service;
    const QStringList allColumns = stamped ? columns + stamp : columns;
    QVariantList allValues = values;
    if (stamped)
        allValues << "JDM" << "202403011030";
    // Only the newest group of this table may take the row. If its columns differ, a new group
    // starts, so the rows of a table keep the order in which they were added.
    for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it) {
        if (it->table == table && it->columns == allColumns) {
            it->rows << allValues;
            return;
        }
        if (it->table == table)
            break;
    }
    m_tables << TableRows{table, allColumns, {allValues}};
}

QList<TableRows> demoRows()
{
    DemoSet set;
    addDemoLookups(set);
    addDemoReferences(set);
    addDemoDeposits(set);
    addDemoGroups(set);
    addDemoMinesProductionResources(set);
    return set.tables();
}

QString demoViewName()
{
    return "Q_CanadianGoldDeposits";
}

QStringList demoViewStatements()
{
    return {"CREATE VIEW " + demoViewName() +
            " AS SELECT DISTINCT dpctry.DEPNO FROM dpctry INNER JOIN dpcom ON dpcom.DEPNO = dpctry.DEPNO "
            "WHERE dpctry.COUNTRY = 'Canada' AND dpcom.COMMODITY = 'Gold'"};
}

QStringList demoMapSheet(const QString& mapId)
{
    for (const QStringList& sheet : demoMapSheets())
        if (sheet.first() == mapId)
            return sheet;
    throw std::logic_error("the demo has no map sheet " + mapId.toStdString());
}

} // namespace vandra::schema
