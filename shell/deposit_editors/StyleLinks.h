#pragma once
// The mineralization-style links of the Alteration Signature, Metallic Signature and Coincident Feature
// tabs: under each signature's rows a read-only grid of the current row's links with a small navigator,
// Link (one of the record's styles not yet tied to the row, chosen in the generic pick dialog) and
// Unlink (the tie under the grid's cursor, at once). Link and Unlink work in browse mode too.
// Deleting a signature, feature or style row deletes the link rows pointing at its rank in the same
// transaction: no foreign key covers those links, so the next row given that rank would inherit them.
#include <QList>
#include <QString>
#include "platform/ui/DBGrid.h"

namespace vandra::data {
class Table;
}

namespace kolvik {

class TdmGlobal;
class TfmEditorFrame;

struct StyleLink {
    QString linkTable;         // dpaltmin
    QString parentTable;       // dpaltsig
    QString parentRankColumn;  // ALTSIGRK
    QString styleTable;        // dpminstl
    QString grid;              // dbcgDpaltmin
    QString linkButton;        // buLinkdpaltmin
    QString unlinkButton;      // buUnlinkdpaltmin
    QList<vandra::ui::GridColumn> columns;
};

// The three links of each editor, in the order Alteration Signature, Metallic Signature, Coincident Feature.
const QList<StyleLink>& depositStyleLinks();
const QList<StyleLink>& groupStyleLinks();
const QList<StyleLink>& styleLinksOf(const TfmEditorFrame& fm);
const StyleLink& styleLinkOf(const TfmEditorFrame& fm, const QString& linkTable);

// Sets up the link grids, their navigators and buttons on the frame's signature sheets, and routes the
// Delete of the signature, feature and style navigators through deleteWithStyleLinks. Called once
// while the frame is created.
void installStyleLinks(TfmEditorFrame& fm);

// The Link and Unlink handlers on one link table.
void linkStyle(TfmEditorFrame& fm, const StyleLink& link);
void unlinkStyle(const StyleLink& link);
// Writes the pick dialog's query (the record's styles not yet tied to the parent row of that rank) and
// shows it; the choice is in SelectedNumber afterwards.
void SelectMinStyleToLink(const TfmEditorFrame& fm, const QString& linkTable, const QString& parentRankColumn,
                          int parentRank);

// Deletes the table's current row and, in the same transaction, every style-link row pointing at its
// rank; the open link tables are read again. A failure leaves both as they were. A new row is cancelled.
void deleteWithStyleLinks(TdmGlobal& dm, vandra::data::Table& table);

} // namespace kolvik
