#pragma once
// What the rock tabs of both editors (Country Rocks, Host Rocks, Related Igneous Rocks) do beyond their
// ranked-tab rows: the category-filtered host-rock and igneous-rock lists (FilterHostRocks,
// FilterIgneousRocks) and the exits of their category and rock combos, which the tabs' rows leave to
// this code. Installed once per editor while it is created.
#include <QObject>
#include <QString>

namespace kolvik {

class TfmEditorFrame;

class RockTabs : public QObject {
    Q_OBJECT
public:
    explicit RockTabs(TfmEditorFrame& fm);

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

private:
    void filter(int rock, const QString& category);

    TfmEditorFrame& m_fm;
    QString m_categories[2];
};

void installRockTabs(TfmEditorFrame& fm);
RockTabs& rockTabsOf(const TfmEditorFrame& fm);

} // namespace kolvik
