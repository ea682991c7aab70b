#pragma once
// The entity chooser: one row per entity with records, from the entity query in FindBySQL. OK (also
// Return, and reached by Tab from the grid) takes the current row.
#include <QPushButton>
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

namespace tessik {

class TdmGlobalC;

class TfmSelectEntity : public vandra::ui::Form {
    Q_OBJECT
public:
    TfmSelectEntity(TdmGlobalC& global, QWidget* parent = nullptr);

    // Takes the entity values of the current row and closes.
    void buOKClick();

    vandra::ui::DBGrid* dbgEntity;
    QPushButton* buOK;

protected:
    void FormShow() override;

private:
    TdmGlobalC& m_global;
};

} // namespace tessik
