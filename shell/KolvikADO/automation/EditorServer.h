#pragma once
// The automation object of one editor, IDPServer or IDGServer: the same fifteen members under the naming
// rule ("DP" and DEPNO for deposits, "DG" and DGNO for groups), acting through the open editor and the data
// module dmGlobal. With no editor open every member but CurrentMDBFileName answers its empty values.
//
// Beyond the members' plain rule:
// - a call that writes runs in one transaction, after the user's own unposted edits have been posted; if
//   it fails part-way its edits are cancelled, the transaction is rolled back and the open tables are
//   read again, so the record is as it was and not left in edit;
// - coordinates are checked before anything is written (finite, |latitude| <= 90, |longitude| <= 180;
//   digitised X and Y finite);
// - the getters read by key from the database, neither moving the current record nor posting the
//   user's edit; the setters move to the record, removing the editor's filter when the key is outside it;
// - a call while another runs, or while the editor has a dialog of its own open, is refused as busy.
#include <functional>
#include <optional>
#include <QString>
#include <QVariantList>
#include "platform/automation/AutomationObject.h"
#include "shell/KolvikADO/automation/AutomatedEditor.h"
#include "shell/KolvikADO/automation/KolvikADO_TLB.h"

namespace vandra::automation {
class CallGate;
}

namespace kolvik {

class TdmGlobal;

// The open editor's AutomatedEditor, or nullptr.
using EditorLocator = std::function<AutomatedEditor*()>;

struct ServerSide {
    const AutomationClass* automationClass;
    QString code;            // "DP": AddDPRecord, GetDPLatLong ...
    QString keyColumn;       // "DEPNO"
    QString masterTable;     // "dpgeol"
    QString digitizedTable;  // "dpdigitized"
    QString progressTable;   // "dpprogress"
    QString editorName;      // "deposit editor", for messages
};

const ServerSide& depositServerSide();
const ServerSide& groupServerSide();

struct DigitizedPosition {
    double x = 0;
    double y = 0;
    int epsg = 0;
};

struct CompilationProgress {
    QString compstage;
    QString proglevel;
};

struct LatLong {
    double latitude = 0;
    double longitude = 0;
};

class EditorServer : public vandra::automation::AutomationObject {
    Q_OBJECT
public:
    EditorServer(const ServerSide& side, EditorLocator locator, vandra::automation::CallGate& gate,
                 QObject* parent = nullptr);

    const ServerSide& side() const { return m_side; }

    // The members, in the interface's order.
    int AddRecord(double latitude, double longitude);
    void LocateRecord(int key);
    void DeleteRecord(int key);
    int Key() const;
    double Latitude() const;
    double Longitude() const;
    void UpdateLatLong(int key, double latitude, double longitude);
    void UpdateDigitizedRecord(int key, double x, double y, int epsg);
    DigitizedPosition GetDigitizedRecord(int key) const;
    LatLong GetLatLong(int key) const;
    void DeleteDigitizedRecord(int key);
    CompilationProgress GetCompilationProgress(int key) const;
    QString Datum() const;
    void UpdateDatum(int key, const QString& datum);
    static QString CurrentMDBFileName();

private:
    static vandra::automation::InterfaceDescription describe(const ServerSide& side, EditorServer* server);
    // The open editor, nullptr when none is; throws BusyError while it has a dialog of its own open.
    AutomatedEditor* openEditor() const;
    vandra::data::Table& master() const;
    vandra::data::Table& openDetail(const QString& name) const;
    // Makes the record with the key current (removing the editor's filter when the key is outside it);
    // false when there is none.
    bool moveTo(AutomatedEditor& editor, int key) const;
    bool recordExists(int key) const;
    // The columns of the row with the key (a detail's first-ranked row), read on the connection; none when
    // there is no such row or no editor is open.
    std::optional<QVariantList> readRecord(const QString& table, const QStringList& columns, int key) const;
    QVariant currentValue(const QString& field) const;  // of the master's current record
    // Runs the steps of a writing call as one transaction (see above); writeRecord runs them only when
    // the record with the key could be made current.
    void write(const std::function<void()>& steps) const;
    void writeRecord(AutomatedEditor& editor, int key, const std::function<void()>& steps) const;
    // Sets the master record's decimal coordinates in edit, runs the exit handlers and posts.
    void setPosition(AutomatedEditor& editor, double latitude, double longitude) const;

    const ServerSide& m_side;
    EditorLocator m_locator;
};

// An EditorServer fixed to one side (TDPServer, TDGServer).
template <const ServerSide& (*describeSide)()>
class SideServer : public EditorServer {
public:
    SideServer(EditorLocator locator, vandra::automation::CallGate& gate, QObject* parent = nullptr)
        : EditorServer(describeSide(), std::move(locator), gate, parent)
    {
    }
};

} // namespace kolvik
