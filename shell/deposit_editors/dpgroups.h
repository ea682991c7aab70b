#pragma once
// The deposit-group editor: the editor frame over dggeol with the group editor's names.
#include "shell/deposit_editors/EditorFrame.h"

namespace kolvik {

class TfmDepGroup : public TfmEditorFrame {
    Q_OBJECT
public:
    explicit TfmDepGroup(QWidget* parent = nullptr);
    ~TfmDepGroup() override;

    vandra::ui::DBNavigator* dnDggeol;
    vandra::ui::Panel* paDggeol;
    vandra::ui::PageControl* pcDepositGroupDetail;
    vandra::ui::StatusBar* stbDepositGroups;

    void pcDepositGroupDetailChanging(bool& allowChange) { DetailChanging(allowChange); }
    void pcDepositGroupDetailChange() { DetailChange(); }
    void dnDggeolClick() { MasterNavigatorClick(); }
    void dbeDggeolLONGDDExit() { DecimalExit(Axis::Longitude); }
    void dbeDggeolLATDDExit() { DecimalExit(Axis::Latitude); }
    void cbDggeolEWExit() { PartsExit(Axis::Longitude, QStringLiteral("EW")); }
    void cbDggeolNSExit() { PartsExit(Axis::Latitude, QStringLiteral("NS")); }
};

// The window while it exists.
extern TfmDepGroup* fmDepGroup;

} // namespace kolvik
