#pragma once
// The auxiliary window of record selection: the parts of one condition (its keys, tables and
// captions) and its text, shown beside the selection window without being modal.
#include <QLabel>
#include <QPlainTextEdit>
#include "platform/ui/Form.h"

namespace tessik {

class TCondition;

class TfmDisplayGridCell : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmDisplayGridCell(QWidget* parent = nullptr);

    // The slot's grid text and, when the slot holds one, its condition's lists.
    void showCondition(int slot, const QString& gridText, const TCondition* condition);

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QPlainTextEdit* Memo4;
    QPlainTextEdit* Memo1;
};

} // namespace tessik
