#pragma once
// The pattern of the modal pick dialogs: a read-only grid over a dataset of the data module, the
// rolodex, Select and Cancel, and where the dialog has them the text search (Find, Find Next) and
// Insert New. Each showing starts afresh: the result values are cleared and the dataset opened;
// closing closes the dataset. The dialogs differ in their dataset, searched field, result values and
// a few steps, which they override.
#include <QLineEdit>
#include <QPushButton>
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/LetterTabs.h"
#include "shell/core/pickers/PickerStrings.h"

namespace kolvik {

struct PickDialogTraits {
    const char* instance;    // "fmSelectJournal"
    PickStr caption;
    const char* dataSource;  // the data module's data source the grid shows
    bool withFind = false;
    bool withInsertNew = false;  // also: an editable table, rolodex by locate, Select posts
};

class TfmPickDialog : public vandra::ui::Form {
    Q_OBJECT
public:
    vandra::ui::DBGrid* DBGrid1;
    vandra::ui::LetterTabs* Rolodex;
    QPushButton* buSelect;
    QPushButton* buCancel;
    QLineEdit* edStringSearch = nullptr;
    QPushButton* buStringSearch = nullptr;
    QPushButton* buStringSearchNext = nullptr;
    QPushButton* buInsertNew = nullptr;

    void buSelectClick();
    void buCancelClick();
    void buStringSearchClick();
    void buStringSearchNextClick();
    void buInsertNewClick();
    void RolodexChange(int index);

protected:
    // Needs the data module (dmGlobal).
    TfmPickDialog(const PickDialogTraits& traits, QWidget* parent);

    vandra::data::Dataset& pickDataset() const;
    bool hasCurrentRow() const;
    // The field the rolodex and the text search work on; empty: none.
    virtual QString searchField() const = 0;
    virtual void clearSelection() = 0;
    virtual void StoreSelection() = 0;
    // The activation of each showing after the results are cleared: opens the dataset, selects the
    // first tab, clears the search text, makes the grid read-only and focuses Cancel.
    virtual void activate();
    virtual void closeDataset();

    void FormShow() override;
    // An unposted change in an editable table is kept or dropped as the user answers.
    void FormCloseQuery(bool& canClose) override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    void search(bool fromStart);

    bool m_editable;
};

} // namespace kolvik
