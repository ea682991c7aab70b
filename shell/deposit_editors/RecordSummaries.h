#pragma once
// The summary texts of a deposit or group record, composed from its detail tables through the data
// module's scratch query FindStuff (closed again after each use): lists of values joined with " / " in
// the order of the query. They read nothing of an editor and can be called with no editor open.
#include <QList>
#include <QString>
#include "shell/deposit_editors/EditorSide.h"

namespace kolvik {

class TdmGlobal;

// One header edit and the text it shows.
struct HeaderText {
    QString edit;
    QString text;
};

class RecordSummaries {
public:
    RecordSummaries(TdmGlobal& dm, const EditorSide& side);

    QString Names(int key);                // DepositNames / GroupNames
    QString GroupNamesOfDeposit(int depno);
    QString CountriesAndSheets(int key);
    QString TypeNames(int key);
    QString StatusNames(int key);
    // The rows of the whole table; the name must be a table of the database.
    int TableRowCount(const QString& tableName);
    // The header edits in the order they are refreshed, from the master table's current row; every text
    // empty when the master shows no row.
    QList<HeaderText> UpdateHeader();

private:
    QString list(const QStringList& lines, const QString& column);
    QString rankedList(const QString& table, const QString& column, int key);

    TdmGlobal& m_dm;
    const EditorSide& m_side;
};

QString DepositNames(TdmGlobal& dm, int depno);
QString GroupNames(TdmGlobal& dm, int dgno);

} // namespace kolvik
