#pragma once
// The newspaper-name picker over the newsname table, where the user may also enter a new name.
#include "shell/core/pickers/PickDialog.h"

namespace kolvik {

extern QString SelectedNewsname;  // empty: nothing chosen

class TfmSelectNewsname : public TfmPickDialog {
    Q_OBJECT
public:
    explicit TfmSelectNewsname(QWidget* parent = nullptr);
    ~TfmSelectNewsname() override;

protected:
    QString searchField() const override { return QStringLiteral("NEWSNAME"); }
    void clearSelection() override { SelectedNewsname.clear(); }
    void StoreSelection() override;
};

extern TfmSelectNewsname* fmSelectNewsname;

} // namespace kolvik
