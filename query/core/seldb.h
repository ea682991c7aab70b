#pragma once
// The database chooser: the "vandra" data-link files of the current folder, or one chosen in the
// file dialog when there are none. Select (also Return) opens the database read-only.
#include <QListWidget>
#include <QPushButton>
#include "platform/ui/Form.h"

namespace tessik {

class TdmGlobalC;

class TfmSelectDB : public vandra::ui::Form {
    Q_OBJECT
public:
    TfmSelectDB(TdmGlobalC& global, QWidget* parent = nullptr);

    void buSelectClick();

    QListWidget* lbAlias;
    QPushButton* buSelect;
    QPushButton* buAbort;

protected:
    void FormShow() override;

private:
    TdmGlobalC& m_global;
};

} // namespace tessik
