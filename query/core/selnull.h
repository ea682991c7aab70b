#pragma once
// The NULL dialog: "IS NULL" or "IS NOT NULL".
#include <QRadioButton>
#include "query/core/conddialog.h"

namespace tessik {

class TfmSelectNull : public TConditionDialog {
    Q_OBJECT
public:
    explicit TfmSelectNull(QWidget* parent = nullptr);

    QRadioButton* rbIsNull;
    QRadioButton* rbIsNotNull;

protected:
    void showDialog() override;
    std::optional<QString> answer() override;
};

} // namespace tessik
