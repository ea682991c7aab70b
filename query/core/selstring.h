#pragma once
// The text dialog: a pattern, answered as "LIKE '...'" with its quotes doubled.
#include <QLineEdit>
#include "query/core/conddialog.h"

namespace tessik {

class TfmSelectString : public TConditionDialog {
    Q_OBJECT
public:
    explicit TfmSelectString(QWidget* parent = nullptr);

    QLineEdit* edValue;

protected:
    void showDialog() override;
    std::optional<QString> answer() override;
};

} // namespace tessik
