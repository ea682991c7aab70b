#pragma once
// The generic pick dialog over FindBySQL, whose SQL the caller writes: the first column is what it
// returns, the third the one the rolodex searches. With the grid's multiple choice it returns the
// marked rows as an SQL IN list.
#include "shell/core/pickers/PickDialog.h"

namespace kolvik {

// Single choice: the first column of the chosen row as a whole number (0 when it is none) and as
// text. Multiple choice: SelectedNumber 0 and SelectedText the marked rows' first columns as an SQL
// IN list ('a','b'). 0 and empty: nothing chosen.
extern int SelectedNumber;
extern QString SelectedText;

class TfmSelectBySQL : public TfmPickDialog {
    Q_OBJECT
public:
    explicit TfmSelectBySQL(QWidget* parent = nullptr);
    ~TfmSelectBySQL() override;

protected:
    QString searchField() const override;
    void clearSelection() override;
    void StoreSelection() override;
    void activate() override;
};

extern TfmSelectBySQL* fmSelectBySQL;

} // namespace kolvik
