/*
 * Gives the group editor's own names to widgets and actions that the base frame and the free
 * functions provide. Each handler forwards at once, with the axis, letter column or link table
 * filled in, so behaviour is changed in the shared functions and not here.
 */
#pragma once
// The deposit-group editor: the editor frame over dggeol with the group editor's names.
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/GroupMembership.h"
#include "shell/deposit_editors/StyleLinks.h"

namespace kolvik {

class TfmDepGroup : public TfmEditorFrame {
    Q_OBJECT
public:
    explicit TfmDepGroup(QWidget* parent = nullptr);
    ~TfmDepGroup() override;

    // These point at the base frame's own widgets, which exist by the time the constructor copies
    // the pointers.
    vandra::ui::DBNavigator* dnDggeol;
    vandra::ui::Panel* paDggeol;
    vandra::ui::PageControl* pcDepositGroupDetail;
    vandra::ui::StatusBar* stbDepositGroups;

    void pcDepositGroupDetailChanging(bool& allowChange) { DetailChanging(allowChange); }
    void pcDepositGroupDetailChange() { DetailChange(); }
    void dnDggeolClick() { MasterNavigatorClick(); }
    // The axis tells the shared exit code which set of coordinate columns to convert.
    void dbeDggeolLONGDDExit() { DecimalExit(Axis::Longitude); }
    void dbeDggeolLATDDExit() { DecimalExit(Axis::Latitude); }
    void cbDggeolEWExit() { PartsExit(Axis::Longitude, QStringLiteral("EW")); }
    void cbDggeolNSExit() { PartsExit(Axis::Latitude, QStringLiteral("NS")); }

    // Group membership, the links summary and the mineralization-style links.
    void buLinkDepositClick() { linkDepositToThisGroup(*this); }
    void buUnlinkDepositClick() { unlinkDepositFromThisGroup(*this); }
    void buDisplayDepositsClick() { displayDepositsOfGroup(*this); }
    void sbLinksClick() { showCurrentLinks(*this); }
    // styleLinkOf searches the list chosen by the frame's command, so these dg table names are
    // found just when the frame runs as DepositGroup.
    void buLinkdgaltminClick() { linkStyle(*this, styleLinkOf(*this, QStringLiteral("dgaltmin"))); }
    void buUnlinkdgaltminClick() { unlinkStyle(styleLinkOf(*this, QStringLiteral("dgaltmin"))); }
    void buLinkDgmetminClick() { linkStyle(*this, styleLinkOf(*this, QStringLiteral("dgmetmin"))); }
    void buUnlinkDgmetminClick() { unlinkStyle(styleLinkOf(*this, QStringLiteral("dgmetmin"))); }
    void buLinkDgcftminClick() { linkStyle(*this, styleLinkOf(*this, QStringLiteral("dgcftmin"))); }
    void buUnlinkDgcftminClick() { unlinkStyle(styleLinkOf(*this, QStringLiteral("dgcftmin"))); }
    void SelectMinStyleToLink(const QString& linkTable, const QString& parentRankColumn, int parentRank) const
    {
        // Qualified so that the free function is called; the member of the same name hides it
        // inside the class.
        kolvik::SelectMinStyleToLink(*this, linkTable, parentRankColumn, parentRank);
    }
};

// The window while it exists.
extern TfmDepGroup* fmDepGroup;

} // namespace kolvik
