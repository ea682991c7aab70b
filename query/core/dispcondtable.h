#pragma once
// The condition table: a read-only grid of a condition's key set with a navigator (First to Last).
#include <QPushButton>
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"

namespace vandra::data {
class DataSource;
}

namespace tessik {

class TfmDisplayConditionTable : public vandra::ui::Form {
    Q_OBJECT
public:
    TfmDisplayConditionTable(vandra::data::DataSource& source, QWidget* parent = nullptr);

    void buCloseClick();

    vandra::ui::DBGrid* DBGrid1;
    vandra::ui::DBNavigator* DBNavigator1;
    QPushButton* buClose;
};

} // namespace tessik
