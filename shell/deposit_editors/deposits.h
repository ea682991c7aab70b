#pragma once
// The deposit editor: the editor frame over dpgeol with the deposit editor's names.
#include "shell/deposit_editors/EditorFrame.h"

namespace kolvik {

class TfmDeposit : public TfmEditorFrame {
    Q_OBJECT
public:
    explicit TfmDeposit(QWidget* parent = nullptr);
    ~TfmDeposit() override;

    vandra::ui::DBNavigator* dnDpgeol;
    vandra::ui::Panel* paDpgeol;
    vandra::ui::PageControl* pcDepositDetail;
    vandra::ui::StatusBar* stbDeposits;

    void pcDepositDetailChanging(bool& allowChange) { DetailChanging(allowChange); }
    void pcDepositDetailChange() { DetailChange(); }
    void dnDpgeolClick() { MasterNavigatorClick(); }
    void dbeDpgeolLONGDDExit() { DecimalExit(Axis::Longitude); }
    void dbeDpgeolLATDDExit() { DecimalExit(Axis::Latitude); }
    void cbDpgeolEWExit() { PartsExit(Axis::Longitude, QStringLiteral("EW")); }
    void cbDpgeolNSExit() { PartsExit(Axis::Latitude, QStringLiteral("NS")); }
};

// The window while it exists.
extern TfmDeposit* fmDeposit;

} // namespace kolvik
