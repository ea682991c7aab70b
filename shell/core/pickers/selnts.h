#pragma once
// The map-sheet picker: the sheets of ntsmaps in a chosen order, with the sheet of the caller's
// position looked up as its id is typed or computed.
#include <QLabel>
#include <QToolButton>
#include "shell/core/pickers/PickDialog.h"
#include "shell/core/pickers/SortButtons.h"

namespace kolvik {

struct MapSheet {
    QString MAPID;  // empty: nothing chosen
    QString NTSP;
    QString NTSS;
    QString NTST;
    QString QUADRANT;
    QString NTSNAME;
};

// The caller's position, written before each showing: decimal degrees, north and east positive (as
// LONGDD stores it); 0 when unknown. The picker negates NtsLongitude in place when it shows.
extern double NtsLatitude;
extern double NtsLongitude;
// The chosen sheet; only MAPID is cleared when the picker shows.
extern MapSheet SelectedMapSheet;
// The picker's current order: "MAPID", "NTSP,NTSS,NTST" or "NTSNAME".
extern QString NtsSortField;

class TfmSelNTS : public TfmPickDialog {
    Q_OBJECT
public:
    explicit TfmSelNTS(QWidget* parent = nullptr);
    ~TfmSelNTS() override;

    QLabel* laSortBy;
    QToolButton* sbMapId;
    QToolButton* sbNts;
    QToolButton* sbNtsName;
    QLabel* laMapId;
    QLineEdit* edMapId;

    void edMapIdChange();

protected:
    QString searchField() const override;
    void clearSelection() override;
    void StoreSelection() override;
    void activate() override;
    void closeDataset() override;

private:
    void sortClick(int index, bool down);

    SortButtons* m_sort;
};

extern TfmSelNTS* fmSelNTS;

} // namespace kolvik
