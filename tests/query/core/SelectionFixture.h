#pragma once
// The deposits of the query tests with the detail rows that conditions search: names, commodities,
// ages with their lookup, two deposit groups linked through dpdg, and a production record linked
// through proddp; the main window has loaded the deposits entity.
#include "QueryFixture.h"

namespace tessik::test {

class SelectionTest : public QueryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows in the database's own yes/no form.
    void insert(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);
    // Rebuilds the derived tables after rows were added, and loads the deposits entity.
    void loadDeposits();
    // The database tree answers with a table and the columns marked in it.
    void expectTree(const QString& table, const QStringList& columns);

    std::unique_ptr<TfmMaster> master;
};

// The keys of a slot's condition, one text per row ("1/10/1"); "(empty slot)" for none.
QStringList conditionKeys(const TfmSelectRecords& window, int slot);

} // namespace tessik::test
