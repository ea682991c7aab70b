#pragma once
// The customise dialog: the user's choice and order of the deposit and deposit-group editors' tab
// pages, each edited as a custom set beside the complete set of standard captions; Save rewrites the
// user's tab configuration file.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"

namespace kolvik {

// The folder the dialog saves into: the current folder when the dialog was last activated.
extern QString TabConfigFolder;

// One page of the dialog: the standard captions and the user list it edits.
struct CustomizePage {
    vandra::ui::TabSheet* sheet;
    QLabel* laCompleteSet;
    QLabel* laCustomSet;
    QListWidget* lbCompleteSet;
    QListWidget* lbCustomSet;
    QPushButton* buAddAll;
    QPushButton* buAdd;
    QPushButton* buRemove;
    QPushButton* buClear;
    QToolButton* sbUp;
    QToolButton* sbDown;

    void fill(const QStringList& standard, const QStringList& user);
    void add();
    void addAll();
    void remove();
    void clear(const QStringList& standard);
    void up();
    void down();
    QStringList customSet() const;
};

class TfmCustomize : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmCustomize(QWidget* parent = nullptr);

    // index := -1; false for fewer than two items; else index := the last selected row, and true only
    // when exactly one row is selected.
    static bool SingleSelectedIndex(const QListWidget& listBox, int& index);

    void buSaveClick();
    void buDpAddClick() { dp.add(); }
    void buDpAddAllClick() { dp.addAll(); }
    void buDpRemoveClick() { dp.remove(); }
    void buDpClearClick();
    void sbDpUpClick() { dp.up(); }
    void sbDpDownClick() { dp.down(); }
    void buDgAddClick() { dg.add(); }
    void buDgAddAllClick() { dg.addAll(); }
    void buDgRemoveClick() { dg.remove(); }
    void buDgClearClick();
    void sbDgUpClick() { dg.up(); }
    void sbDgDownClick() { dg.down(); }

    vandra::ui::PageControl* pcPages;
    CustomizePage dp;  // lbDpCompleteSet, lbDpCustomSet, buDpAdd, ...
    CustomizePage dg;  // lbDgCompleteSet, lbDgCustomSet, buDgAdd, ...
    QPushButton* buSave;
    QPushButton* buCancel;

protected:
    void FormActivate() override;

private:
    void FormCreate();
    CustomizePage createPage(const QString& side);
};

} // namespace kolvik
