#pragma once
// The descriptive tabs of the deposit and deposit-group editors that share the ranked-tab pattern:
// data controls bound to one ranked table, a rank initialiser run on entering or clicking them, a
// navigator whose Post runs the tab's post checks (combo exits, in order), Renumber/Up/Down, lookup and
// value combos, and the header refreshes that follow. One row per table of the deposit editor; the
// group editor's rows are derived by the naming rule plus the differences listed in RankedTabs.cpp.
// The frame builds the tabs' controls and handlers from these rows.
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/ui/DBNavigator.h"

namespace kolvik {

enum class TabFieldKind {
    Rank,        // the RANK edit: read-only, greyed, skipped by the Tab key
    TypedRank,   // the RANK edit greyed like the others but taking input (comments)
    Edit,
    Memo,
    AgeData,     // read-only check box of the age-data tables
    ReadOnly,    // an edit that shows its column only
    Lookup,      // combo filled from a lookup table; its exit checks the value there
    LookupNoCheck,  // combo filled like a lookup combo whose value is not looked up on exit
    Values,      // combo of the values already stored in its column; its exit adds a new text
    LookupAddsText,  // filled like a lookup combo; its exit adds a new text, looking nothing up
    OwnCombo,    // combo whose exit the tab's own code provides (setComboExit); its list comes from that
                 // code or from the page's fills at the editor's show (rock categories and rocks)
    Greyed,      // a read-only edit shown grey (a reference's number, year, authors and title)
    Check,       // a check box captioned with its label, storing "True" and "False"
    LinkButton,  // a push button captioned "Link" among the controls, connected by the tab's own code
};

// What a tab's handlers write into the header after they ran.
enum class HeaderRefresh { None, Names, Country, Status, Types };

// Where a control runs the tab's rank initialiser.
enum RankTrigger : unsigned { OnEnter = 1, OnClick = 2 };

struct TabField {
    QString control;    // cbDpcomCOMMODITY
    QString column;     // COMMODITY
    QString label;      // "COMMODITY:"; empty for none
    TabFieldKind kind = TabFieldKind::Edit;
    unsigned initOn = 0;  // RankTrigger flags
    QString listTable;  // a lookup combo's table (the column in lower case unless given)
    bool sorted = true;
    int maxLength = 0;  // memos: the characters they take (0: the column's size)
    bool enterBreaksLine = true;  // memos
    bool setsLastKey = false;     // an edit whose keys count for the combos' completion (dimensions)
    HeaderRefresh afterExit = HeaderRefresh::None;
    bool ownCompletion = false;   // combos: the list control's own completion beside TypeAhead
    // Combos: the table whose tab's show fills the list with the values stored in the column (a values
    // combo: its own table when empty); on a lookup combo this replaces the lookup list.
    QString filledOnShowOf{};
    int width = 0;  // a fixed width in pixels for a short value (0: as the line gives)
};

struct RankedTab {
    QString table;             // dpcom
    QString caption;           // the tab's caption, also the dated-object name on age-data tabs
    QList<TabField> fields;
    QStringList postChecks;    // combos whose exit runs after Post, in this order
    QList<vandra::ui::NavigateButton> buttons{vandra::ui::NavigateButton::Insert,
                                              vandra::ui::NavigateButton::Delete,
                                              vandra::ui::NavigateButton::Post};
    HeaderRefresh afterButtons = HeaderRefresh::None;  // after every navigator button
    HeaderRefresh afterDelete = HeaderRefresh::None;   // after Delete only
    bool ageData = false;      // rank buttons and deletes go through the age-data hooks
    QString styleLinkClosedOnMoves;  // the style-link table closed around Up and Down
    bool picksMapSheet = false;      // Insert takes its row from the map-sheet picker
    bool initOnGridEnter = false;    // entering the control grid also runs the rank initialiser
    QStringList barButtons;          // push buttons beside the navigator, connected by the tab's own code
    // Layout: a control grid of rows x columns of panels with perLine controls a line, or, with
    // rows 0, one row at a time on a plain panel.
    int rows = 1;
    int columns = 1;
    int perLine = 3;

};

const QList<RankedTab>& depositRankedTabs();
const QList<RankedTab>& groupRankedTabs();
const RankedTab* findRankedTab(const QList<RankedTab>& tabs, const QString& table);

} // namespace kolvik
