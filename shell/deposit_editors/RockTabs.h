#pragma once
// The rock tabs of both editors (Country Rocks, Host Rocks, Related Igneous Rocks): their rank buttons
// and deletes through the age-data rules (AgeData), the category-filtered host-rock and igneous-rock
// lists (FilterHostRocks, FilterIgneousRocks) with the checks of their category and rock combos, the
// free-text combos filled when a tab is shown, and the lookup checks their navigators repeat after a Post. Installed once per editor while it is created.
#include <memory>
#include <QObject>
#include <QString>

namespace kolvik {

class EditorCombos;
class RankEngine;
class TfmEditorFrame;

class RockTabs : public QObject {
    Q_OBJECT
public:
    explicit RockTabs(TfmEditorFrame& fm);
    ~RockTabs() override;

    // Edit mode only: the rock combo's list becomes the rock names of the lookup table, of the category
    // when it is not empty; the lookup table is left unfiltered and closed, a row without a rock name
    // is skipped. The combo's hint names the category, which the editor keeps as the list's category.
    void FilterHostRocks(const QString& category);
    void FilterIgneousRocks(const QString& category);
    QString HostCategory() const { return m_categories[0]; }
    QString IgneousCategory() const { return m_categories[1]; }

    // Leaving the category combo and the rock combo (edit mode only).
    void CategoryExit(int rock);  // 0: host rocks, 1: related igneous rocks
    void RockExit(int rock);

    // A rock tab is shown (edit mode only): its free-text lists, and its Protolith page's, from the values
    // stored in their columns; in the deposit editor Country Rocks also lists the stored lithologies.
    void RockTabShow(const QString& sheet);

private:
    void filter(int rock, const QString& category);
    void addFreeTextCombo(const QString& table, const QString& column);

    TfmEditorFrame& m_fm;
    QString m_categories[2];
    std::unique_ptr<EditorCombos> m_freeText;  // the tabs' free-text combos
    std::unique_ptr<RankEngine> m_ranks;
};

void installRockTabs(TfmEditorFrame& fm);
RockTabs& rockTabsOf(const TfmEditorFrame& fm);

} // namespace kolvik
