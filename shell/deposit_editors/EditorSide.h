#pragma once
// What the deposit editor and the deposit-group editor differ in, as data: the group side is the deposit
// side under the naming rule (dp -> dg in table names, DEPNO -> DGNO, DEPSTAT -> DGSTAT)
// plus its listed differences. The rank engine, the record summaries and the combo machinery are
// written once against this description.
#include <QString>
#include <QStringList>

namespace kolvik {

struct EditorSide {
    QString keyColumn;           // DEPNO, DGNO
    QString masterTable;         // dpgeol, dggeol
    QString citationTable;       // dprefx, dgrefx
    QString referenceLinkTable;  // dpref, dgref
    QStringList citationFlags;   // the source-of columns a new citation row starts False with
    // Record summaries.
    QString namesTable;          // dpname, dgname
    QString nameColumn;          // DEPNAME, DGNAME
    QString countryTable;        // dpctry
    QString mapSheetTable;       // dpnts
    QString typeTable;           // dpdeptyp
    QString statusTable;         // dpstatus
    QString statusColumn;        // DEPSTAT, DGSTAT
    // Header edit of the record's own names; the deposit side also shows the groups it belongs to.
    QString namesEdit;           // edDPNAMES, edDGNAMES
    bool showsGroupsOfRecord = false;
    // Combos: the editor's status bar, whose first panel shows the hint under the mouse.
    QString statusBar;           // stbDeposits, stbDepositGroups
};

// The naming rule on one name of the deposit editor (component, handler, table, column or a line of
// SQL): Dp -> Dg, dp -> dg, DEPNO -> DGNO, DEPSTAT -> DGSTAT; the membership table dpdg keeps its name.
QString groupName(const QString& depositName);
QStringList groupNames(const QStringList& depositNames);

const EditorSide& depositSide();
const EditorSide& groupSide();

} // namespace kolvik
