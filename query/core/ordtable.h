#pragma once
// The rank dialog of ranked tables: how many of each record's ranked rows to search.
#include <QLabel>
#include <QPushButton>
#include "platform/ui/Form.h"
#include "platform/ui/RadioGroup.h"

namespace tessik {

class TfmOrdered : public vandra::ui::Form {
    Q_OBJECT
public:
    static constexpr int AllRanks = 9999;

    explicit TfmOrdered(QWidget* parent = nullptr);

    // 1, 2, 3, or AllRanks ("All of them" and Cancel).
    int MaxRank() const { return m_maxRank; }

    void buNextClick();
    void buCancelClick();

    QLabel* laOrdered;
    vandra::ui::RadioGroup* rgRecords;
    QPushButton* buNext;
    QPushButton* buCancel;

protected:
    void FormShow() override;

private:
    int m_maxRank = AllRanks;
};

} // namespace tessik
