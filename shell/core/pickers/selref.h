#pragma once
// The reference picker over FindRef: every reference with its first author, by title or by author.
#include <QLabel>
#include <QToolButton>
#include "shell/core/pickers/PickDialog.h"
#include "shell/core/pickers/SortButtons.h"

namespace kolvik {

extern int SelectedRefNo;       // 0: nothing chosen
extern QString RefSearchField;  // "TITLE" or "LASTNAME": the column of the rolodex and Find

class TfmSelectRef : public TfmPickDialog {
    Q_OBJECT
public:
    explicit TfmSelectRef(QWidget* parent = nullptr);
    ~TfmSelectRef() override;

    QToolButton* sbByAuthor;
    QToolButton* sbByTitle;
    QLabel* laSearch;

protected:
    QString searchField() const override;
    void clearSelection() override { SelectedRefNo = 0; }
    void StoreSelection() override;
    void activate() override;
    void closeDataset() override;

private:
    void modeClick(int index, bool down);
    void showFind(bool visible);

    SortButtons* m_modes;
};

extern TfmSelectRef* fmSelectRef;

} // namespace kolvik
