#pragma once
// The Geological Age and Radiometric Age pages of both editors, and the age-data hooks of the frame:
// the age tool combos splitting an AGECOMBO entry into age and qualifier, the dated object's Link and
// Unlink with its pick list, the reference of a dating, the OBJDATED lock, the two pages' navigators,
// and the rank actions and deletes of the six age-data tables (AgeData). Installed once per editor
// while it is created; the object lives as the frame's child.
#include <memory>
#include <QObject>
#include "platform/ui/DBNavigator.h"
#include "shell/deposit_editors/AgeData.h"
#include "shell/deposit_editors/RankEngine.h"

namespace vandra::ui {
class ComboBox;
}

namespace kolvik {

class TfmEditorFrame;

class AgeDataTabs : public QObject {
    Q_OBJECT
public:
    explicit AgeDataTabs(TfmEditorFrame& fm);
    ~AgeDataTabs() override;

    AgeData& ageData() { return m_ageData; }

    // The dated object's button: Link picks a row of the dating's category (OBJDATED), Unlink clears
    // OBJRANK; both leave the dating in edit and end with UpdateObjDatedLock.
    void buLinkOBJDATEDClick();
    bool PickDatedObject(int category);
    void buLinkREFNOClick();
    // The OBJDATED combo is read-only and grey while the dating points at a row.
    void UpdateObjDatedLock();
    // The age tool: the entry typed or chosen goes into the age and its qualifier (start or end).
    void AgeComboChange(bool start);
    void dnAgetsClick(vandra::ui::NavigateButton button);
    void dnRadageClick(vandra::ui::NavigateButton button);

private:
    vandra::data::Table& ages() const;
    vandra::ui::ComboBox& combo(const QString& name) const;
    QString name(const QString& depositName) const;  // the side's component or table name
    void initRank(vandra::data::Table& table);

    TfmEditorFrame& m_fm;
    AgeData m_ageData;
    RankEngine m_ranks;
};

// Creates the frame's AgeDataTabs and sets its age-data hooks.
void installAgeData(TfmEditorFrame& fm);
AgeDataTabs& ageDataTabsOf(const TfmEditorFrame& fm);

} // namespace kolvik
