#pragma once
// The tab sheets of the deposit and deposit-group editors as one description: a row per sheet of the
// deposit editor, and the group editor's rows derived from them by the naming rule (Dp -> Dg, dp -> dg,
// DEPNO -> DGNO, DEPSTAT -> DGSTAT, dpdg unchanged) plus its short list of differences. The frame builds
// its pages, texts, OnShow family, page changes, combo filling and browse-mode hiding from it; a sheet
// with handlers of its own says so, and its tab's code hooks them into the frame.
#include <QList>
#include <QString>
#include <QStringList>
#include "shell/deposit_editors/EditorSide.h"

namespace kolvik {

// What leaving a top-level page does with its tables.
enum class LeaveRule {
    PostAndClose,            // post an unposted change, then close, in the page's order
    PostKeepOpen,            // post, leave open: the table stays open once opened
    CloseStyleLinkUnposted,  // post the signature table, close its style-link table unposted, close both
};

// How the rows of a table are ranked, which decides its rank buttons and initialiser.
enum class RankKind {
    None,       // no rank buttons nor initialiser: style links, the read-only digitized positions
    Detail,     // RANK within the master key
    SubDetail,  // RANK within the key and the parent row's rank (the second index column)
    Citation,   // RANK within the key and REFNO
};

// Where a combo box's list comes from.
enum class ComboSource {
    Lookup,     // the column of a lookup table (FillLookupCombo)
    Values,     // the distinct values of a table's column (FillValueCombo)
    AgeCombos,  // cbSTARTAGE and cbENDAGE: the AGECOMBO of every agetsma row, one step for both
};

struct ComboFill {
    QString combo;   // cbDpcomCOMMODITY
    QString table;   // the record table the combo edits (empty for the age combos)
    QString column;  // its column
    ComboSource source = ComboSource::Lookup;
    QString listTable;  // the lookup table or the table whose values are listed
};

// A table shown on a sheet with its navigator, rank buttons and rank kind.
struct SheetTable {
    QString table;
    RankKind rank = RankKind::Detail;
    QString navigator() const;        // dnDpname
    QString renumberButton() const;   // buRenumberDpname (empty for unranked tables)
    QString upButton() const;         // sbUpDpname
    QString downButton() const;       // sbDownDpname
};

// What entering a page does besides the common steps (status, open, sub-page change, focus).
enum EnterStep : unsigned {
    OpensNothing = 1,            // its table is open from FormShow on; focuses nothing
    StatusAfterFirstTable = 2,   // opens the first table before the status of the status table
    LinkButtonsAfterFirst = 4,   // UpdateLinkButtons after opening the first table
    ObjDatedLockAfterFirst = 8,  // UpdateObjDatedLock after that
    FocusLinkReference = 16,     // focus buLinkReference (edit mode only) in place of the navigator
};

struct PageDescription {
    QString sheet;                 // tsDpctryrx
    QString caption;               // the standard caption (a sub-sheet's own caption)
    QString parent;                // the parent sheet of a sub-sheet; empty for a page
    QString subPageControl;        // pcDpctryrxDetail on the four parent pages
    QStringList tables;            // opened on entering, in this order (a page: also its sub-sheets')
    QString statusTable;           // the table whose ordered status the page shows
    LeaveRule leave = LeaveRule::PostAndClose;
    QList<SheetTable> sheetTables; // the tables with a navigator and rank buttons on this sheet
    QStringList editingControls;   // link buttons and tool panels the OnShow rule switches
    QList<ComboFill> combos;       // filled in edit mode when the page is visible (pages only)
    unsigned enter = 0;            // EnterStep flags
    bool headerAfterMoves = false; // Up and Down refresh the header, which lists the rows in rank order
    bool ownHandlers = false;      // the tab adds handlers of its own beyond the ranked pattern

    bool isPage() const { return parent.isEmpty(); }
    // Every control the OnShow rule enables in edit mode: rank buttons, then editingControls.
    QStringList switchedControls() const;
};

struct EditorPages {
    QList<PageDescription> sheets;  // pages in standard order, each followed by its sub-sheets
    QList<ComboFill> masterCombos;  // the master panel's lookup combos, filled whatever is visible

    QList<const PageDescription*> pages() const;
    QList<const PageDescription*> subSheets(const QString& parentSheet) const;
    const PageDescription* find(const QString& sheet) const;
    // The four master combos and then each page's fills, in filling order.
    QList<ComboFill> allComboFills() const;
    QStringList navigators(const QString& masterTable) const;  // the master's first
    // The pages in the alphabetical order of their first tables: the visiting order of browse-mode hiding.
    QList<const PageDescription*> hidingOrder() const;
    // Every table any page opens.
    QStringList pageTables() const;
    // The style-link tables (closed unposted).
    QStringList styleLinkTables() const;
};

// A table's name as it stands in component names: dpcom -> Dpcom (dnDpcom, cbDpcomCOMMODITY).
QString componentName(const QString& table);

const EditorPages& depositPages();
const EditorPages& groupPages();


} // namespace kolvik
