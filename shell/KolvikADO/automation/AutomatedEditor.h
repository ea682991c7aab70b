#pragma once
// What the automation server needs of the open deposit or deposit-group editor: the editor's own
// handlers that a client's call runs, so that a change made through the server is posted, stamped and
// shown as if the user had made it. The server moves, reads and writes the records itself through the
// data module's tables (dmGlobal), inside one transaction per call; what it asks of the editor here runs
// inside that transaction and reports failure by throwing.
//
// The server reaches the editor through a locator (AutomationServer::Editors) that gives the open
// editor's AutomatedEditor or nullptr. The editor counts as open while its master table is open.
namespace vandra::data {
class Table;
}
class QString;

namespace kolvik {

class AutomatedEditor {
public:
    virtual ~AutomatedEditor() = default;

    // Whether a handler of the editor's own is running with a modal dialog open (a pick dialog, a
    // question). A call then is refused as busy rather than acting in the middle of that handler.
    virtual bool Busy() const = 0;

    // buInsertClick: creates and posts a new master record with the next key (asking the user for a
    // starting value when the table is empty) and makes it the current record. False when no record was
    // created (the user cancelled the question).
    virtual bool InsertRecord() = 0;
    // buDeleteClick on the current master record: refuses a record that other records point at, asks
    // the user and deletes the record with its detail rows.
    virtual void DeleteRecord() = 0;
    // The master navigator's click handler with its Refresh button (dnDpgeolClick, dnDggeolClick).
    virtual void RefreshRecord() = 0;

    // The filter of the master table that the editor's filter box sets, and its removal (the "no filter"
    // choice: every record again, the status panel cleared).
    virtual bool FilterActive() const = 0;
    virtual void RemoveFilter() = 0;

    // The exit handlers of the decimal coordinate edits (dbeDpgeolLONGDDExit, dbeDpgeolLATDDExit):
    // recompute the degrees, minutes, seconds and hemisphere letter of the master record being edited
    // from LONGDD or LATDD, whatever the edits' modified flags say.
    virtual void LongitudeExit() = 0;
    virtual void LatitudeExit() = 0;

    // AppendDetailRecord: appends an unposted row to the detail table with the master's key and the
    // next rank.
    virtual void AppendDetailRecord(vandra::data::Table& table, vandra::data::Table& master,
                                    const QString& keyColumn) = 0;
    // StampDigitizedPosition: completes the position row (key, rank) just posted (reference-system
    // name, WHO, CREATDATE) and makes it rank 1, the older positions moving one rank down.
    virtual void StampDigitizedPosition(int key, int rank, int epsg) = 0;
};

} // namespace kolvik
