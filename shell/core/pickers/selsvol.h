#pragma once
// The symposium-volume picker over FindSvol, ordered by title.
#include "shell/core/pickers/PickDialog.h"

namespace kolvik {

extern int SelectedSvolRefNo;  // the REFNO of the chosen volume; 0: nothing chosen

class TfmSelectSvol : public TfmPickDialog {
    Q_OBJECT
public:
    explicit TfmSelectSvol(QWidget* parent = nullptr);
    ~TfmSelectSvol() override;

protected:
    QString searchField() const override { return QStringLiteral("TITLE"); }
    void clearSelection() override { SelectedSvolRefNo = 0; }
    void StoreSelection() override;
};

extern TfmSelectSvol* fmSelectSvol;

} // namespace kolvik
