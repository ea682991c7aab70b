#pragma once
// What the frames of the deposit editor and the deposit-group editor differ in: names, texts,
// header, membership links, referrers, deletion order and filter queries. The group side is the
// deposit side under the naming rule, with the texts and differences listed in FrameSide.cpp.
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/ui/ControlTexts.h"
#include "shell/core/EditorWindows.h"
#include "shell/deposit_editors/EditorPages.h"
#include "shell/deposit_editors/EditorSide.h"
#include "shell/deposit_editors/RankedTabs.h"

namespace kolvik {

using vandra::ui::ControlText;

// One of the four filters over a detail table (by NTS, province/state, country, continent).
struct FilterMode {
    QStringList listQuery;  // the pick list, one piece per line
    QString caption;        // the pick dialog's caption
    QStringList keyQuery;   // the filtered keys; the chosen values follow as an SQL IN list (or :CONTINENT)
    QString status;         // status panel 3
    bool multipleChoice = true;
};

struct FrameSide {
    const EditorSide* side = nullptr;
    const EditorPages* pages = nullptr;
    const QList<RankedTab>* tabs = nullptr;  // the ranked tabs' controls and handlers
    EditorCommand command = EditorCommand::Deposit;
    QString instance;        // fmDeposit
    QString caption;
    QString pageControl;     // pcDepositDetail
    QString masterPanel;     // paDpgeol
    QString masterNavigator; // dnDpgeol
    QString masterSource;    // dsDpgeol
    QStringList keepsSubStatus;  // the tables whose ordered status leaves status panel 2 as it is
    // The header: the panel of the record's names and the panel of the other side with its buttons.
    QString namesPanel;      // paDPNAMES
    QString linksPanel;      // paDGNAMES (deposit: the groups), paDEPOSITS (group: the member deposits)
    QList<ControlText> headerControls;  // edits, labels and buttons of the header after edCOUNTRY
    QStringList linkButtons;            // enabled in edit mode only: buLinkGroup, buUnlinkGroup
    QList<ControlText> topTexts;        // buInsert, buDelete, buQuery, buReport, cbFilter, sbLinks, buClose
    QStringList filterItems;
    QString llComputedHint;
    bool queryButton = true;            // the stored-query browser
    // Tab lists of the user's choice and the standard ones.
    const QStringList* userTabs = nullptr;
    const QStringList* tabSheets = nullptr;
    const QStringList* tabCaptions = nullptr;
    // Master records.
    QStringList referrers;   // counted on the key column before a delete
    QString refusal;         // with one %1, %2 ... per referrer
    QString confirmation;
    QStringList deletionOrder;  // detail tables, then the master
    QString startingCaption, startingPrompt;
    QString goToCaption, goToPrompt;
    QStringList byNameQuery;
    QString byNameCaption;
    QList<FilterMode> filters;  // in the list's order, after the three go-to items
};

const FrameSide& depositFrame();
const FrameSide& groupFrame();

} // namespace kolvik
