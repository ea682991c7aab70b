/*
 * Gives the deposit editor's own names to widgets and actions that the base frame and the free
 * functions provide. The handlers hold no logic: they pass on the axis, the letter column or the
 * link table that the shared code needs.
 */
#pragma once
// The deposit editor: the editor frame over dpgeol with the deposit editor's names.
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/GroupMembership.h"
#include "shell/deposit_editors/StyleLinks.h"

namespace kolvik {

class TfmDeposit : public TfmEditorFrame {
    Q_OBJECT
public:
    explicit TfmDeposit(QWidget* parent = nullptr);
    ~TfmDeposit() override;

    // Second names for the base frame's widgets, set in the constructor; they do not own them.
    vandra::ui::DBNavigator* dnDpgeol;
    vandra::ui::Panel* paDpgeol;
    vandra::ui::PageControl* pcDepositDetail;
    vandra::ui::StatusBar* stbDeposits;

    void pcDepositDetailChanging(bool& allowChange) { DetailChanging(allowChange); }
    void pcDepositDetailChange() { DetailChange(); }
    void dnDpgeolClick() { MasterNavigatorClick(); }
    // Leaving a decimal field goes to DecimalExit, while leaving a letter combo goes to PartsExit
    // with its column.
    void dbeDpgeolLONGDDExit() { DecimalExit(Axis::Longitude); }
    void dbeDpgeolLATDDExit() { DecimalExit(Axis::Latitude); }
    void cbDpgeolEWExit() { PartsExit(Axis::Longitude, QStringLiteral("EW")); }
    void cbDpgeolNSExit() { PartsExit(Axis::Latitude, QStringLiteral("NS")); }

    // Group membership, the links summary and the mineralization-style links.
    void buLinkGroupClick() { linkDepositToGroup(*this); }
    void buUnlinkGroupClick() { unlinkDepositFromGroup(*this); }
    void sbLinksClick() { showCurrentLinks(*this); }
    // The link is looked up by table name at each call, and an unknown name throws.
    void buLinkdpaltminClick() { linkStyle(*this, styleLinkOf(*this, QStringLiteral("dpaltmin"))); }
    void buUnlinkdpaltminClick() { unlinkStyle(styleLinkOf(*this, QStringLiteral("dpaltmin"))); }
    void buLinkdpmetminClick() { linkStyle(*this, styleLinkOf(*this, QStringLiteral("dpmetmin"))); }
    void buUnlinkdpmetminClick() { unlinkStyle(styleLinkOf(*this, QStringLiteral("dpmetmin"))); }
    void buLinkdpcftminClick() { linkStyle(*this, styleLinkOf(*this, QStringLiteral("dpcftmin"))); }
    void buUnlinkdpcftminClick() { unlinkStyle(styleLinkOf(*this, QStringLiteral("dpcftmin"))); }
    void SelectMinStyleToLink(const QString& linkTable, const QString& parentRankColumn, int parentRank) const
    {
        // The namespace is required: unqualified, the name would find this member and not the free
        // function.
        kolvik::SelectMinStyleToLink(*this, linkTable, parentRankColumn, parentRank);
    }
};

// The window while it exists.
extern TfmDeposit* fmDeposit;

} // namespace kolvik
