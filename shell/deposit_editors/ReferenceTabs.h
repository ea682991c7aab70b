#pragma once
// The References, Deposit Type and Sample Data pages of both editors: their handlers beyond what the
// frame builds from their ranked-tab rows (the controls, the rank initialiser on entering or clicking a
// data control, the combos' checks and the type combo's header refresh). Here: the References page's
// Link and Unlink, the citations' navigator, the reference buttons of a deposit type and a sample with
// their rank initialisers on entering, the navigators of the types, samples, grades and weights, the
// type grid's click, and UpdateLinkButtons. The handlers bear the deposit editor's names; the group
// editor runs the same members on its own tables. Created once per editor (installReferenceLinks);
// the object lives as the frame's child.
#include <QObject>
#include <QString>
#include "platform/ui/DBNavigator.h"
#include "shell/deposit_editors/RankEngine.h"

class QAbstractButton;

namespace vandra::data {
class Table;
}

namespace kolvik {

class TfmEditorFrame;

class ReferenceTabs : public QObject {
    Q_OBJECT
public:
    explicit ReferenceTabs(TfmEditorFrame& fm);
    ~ReferenceTabs() override;

    // References: a reference chosen in fmSelectRef is linked to the record at once ("This record is
    // already linked!" when the pair exists; any other failure of the post is its own error, the new
    // row cancelled). Unlink deletes the current link row at once, or says that none is linked; the
    // citation rows of that reference stay.
    void buLinkReferenceClick();
    void buUnlinkReferenceClick();
    void dnDprefxClick(vandra::ui::NavigateButton button);
    void dbeDprefxCHAPTEREnter();  // InitRefxRank

    // Deposit Type.
    void buLinkDpdeptypREFNOClick();
    void buLinkDpdeptypREFNOEnter();
    void cbDpdeptypDEPTYPEEnter();
    void dbcgDpdeptypClick();
    void dnDpdeptypClick(vandra::ui::NavigateButton button);

    // Sample Data and its Sample Grades and Sample Weights.
    void buLinkDpsampleREFNOClick();
    void cbDpsampleSAMPTYPEEnter();  // also the Link button's OnEnter
    void dnDpsampleClick(vandra::ui::NavigateButton button);
    void cbDpsmpgradeCOMMODITYEnter();
    void cbDpsmpwgtCOMMODITYEnter();
    void dnDpsmpgradeClick(vandra::ui::NavigateButton button);
    void dnDpsmpwgtClick(vandra::ui::NavigateButton button);

    // The Link/Unlink captions and hints of the active page's buttons from its current row (Radiometric
    // Age, Deposit Type, Sample Data; nothing on other pages).
    void UpdateLinkButtons();

protected:
    // The OnEnter of the two Link buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString name(const QString& depositName) const;  // the side's table or component name
    vandra::data::Table& table(const QString& depositName) const;
    QAbstractButton& button(const QString& depositName) const;
    void initDetailRank(const QString& depositTable);
    void initSubDetailRank(const QString& depositTable);
    // What the pages' navigators share: Insert ranks the new row, Post runs the row's post checks
    // (the combos' exits, in order).
    void navigated(const QString& depositTable, vandra::ui::NavigateButton button, void (ReferenceTabs::*initRank)());
    void focusNavigator(const QString& depositTable);
    void showByReference(const QString& depositTable);

    TfmEditorFrame& m_fm;
    RankEngine m_ranks;
    QAbstractButton* m_typeLink;
    QAbstractButton* m_sampleLink;
};

ReferenceTabs& referenceTabsOf(const TfmEditorFrame& fm);

} // namespace kolvik
