#pragma once
// What the four record editors (references, mines, production and resource records) differ in, as data:
// one description per editor, read by the ranked-detail helpers and the delete and link-summary code.
#include <QList>
#include <QString>
#include <QStringList>

namespace kolvik {

// A table whose rows point at a record: the rows of table whose compared column holds the record's key,
// counted by the counted column.
struct Referrer {
    QString table;
    QString countedColumn;
    QString comparedColumn;
};

struct RecordSide {
    QString keyColumn;            // REFNO, MINENO, PRODNO, RESNO
    QString masterTable;          // refmain, mine, prodmain, resmain
    QString citationTable;        // minerefx, prodrefx, resrefx; empty for references
    QStringList citationFlags;    // the yes/no columns a new citation row starts False with
    QString statusBar;            // stbReferences, stbMines, stbProduction, stbResource
    // After a citation move the citation table is closed and opened again (its first row current).
    bool citationMoveReopens = false;
    // Renumbering a list without ranked rows says nothing (the reference editor's authors).
    bool quietWhenNothingToRenumber = false;
    // Moving down posts any unposted change before reading the highest rank (the authors), not only
    // the edit of a stored row.
    bool moveDownPostsAnyChange = false;
    QList<Referrer> referrers;    // what refuses a delete (references, mines) or is summarised
    QStringList deleteTables;     // DeleteByKey's tables, in order, the master last
    // Citation tables whose rows name a deleted reference by REFNO and go with it.
    QStringList citingTables;
};

const RecordSide& referencesSide();
const RecordSide& mineSide();
const RecordSide& productionSide();
const RecordSide& resourceSide();

} // namespace kolvik
