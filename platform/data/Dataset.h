#pragma once
// The common base of tables and queries: a set of rows read from the database, a cursor on one of them,
// the states Inactive/Browse/Edit/Insert, the record's modified mark, events and fields.
//
// Rows are read whole when the dataset opens (or re-reads for a new master row) and kept in memory, one
// compact block of values per row (RowValues). Member names follow the data-set model that the programs are written
// against (First, Next, Eof, FieldByName, Post...).
//
// Events are plain handlers (std::function): an exception thrown by a handler reaches the caller of the
// operation that raised the event. Order:
//   Open:   BeforeOpen, (rows read), AfterOpen, AfterScroll
//   Close:  BeforeClose, AfterClose (pending edits are dropped; closing never posts). A detail whose
//           master closes drops its pending edit too.
//   Insert/Append: BeforeInsert, (new record, master key copied), OnNewRecord, (modified mark cleared),
//           AfterInsert, AfterScroll. Assignments up to and including OnNewRecord are not changes.
//   Edit:   BeforeEdit
//   Post:   BeforePost (still in Edit/Insert; an exception abandons the post), (write), (Browse),
//           AfterPost. A post of an unchanged record in Edit state writes nothing.
//   Delete: BeforeDelete, (delete), AfterDelete, AfterScroll
//   Moves:  AfterScroll after the cursor moved
//   OnCalcFields: whenever a record comes into the buffer and after a stored field of it changes.
// Moving the cursor, Refresh and Insert first post a modified record and cancel an unmodified one.
//
// Controls follow the dataset through Qt signals (directly or through a DataSource); while controls are
// disabled no signal is sent, and enabling them sends one dataChanged(). Details and parameter queries
// follow their master through their DataSource by direct calls, so their errors reach the caller too.
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include "platform/data/Field.h"
#include "platform/data/FieldDef.h"
#include "platform/data/RowValues.h"

namespace vandra::data {

class Connection;
class DataSource;
class FilterExpression;

enum class DatasetState { Inactive, Browse, Edit, Insert };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// Identifies a row for GotoBookmark while the dataset stays open; 0 is no bookmark.
using Bookmark = quint64;

class Dataset : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Dataset&)>;

    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    void SetConnection(Connection* connection);
    Connection* GetConnection() const { return m_connection; }

    // Persistent fields: the dataset's field list is exactly these (checked against the database when
    // it opens). Without them the fields come from the database when the dataset opens.
    void SetFieldDefs(const FieldDefs& defs);
    const FieldDefs& PersistentFieldDefs() const { return m_persistentDefs; }

    // Opening and state.
    void Open();
    void Close();
    bool Active() const { return m_state != DatasetState::Inactive; }
    void SetActive(bool active);
    DatasetState State() const { return m_state; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // Whether rows can be written: not read-only, and a table whose rows can be identified.
    bool CanModify() const;

    // Cursor.
    void First();
    void Prior();
    void Next();
    void Last();
    int MoveBy(int distance);  // returns the distance moved
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 when there is no current record
    void SetRecNo(int recNo);
    bool IsEmpty() const;
    Bookmark GetBookmark() const;
    void GotoBookmark(Bookmark bookmark);  // DatasetStateError when the row is gone
    bool BookmarkValid(Bookmark bookmark) const;

    // Editing.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();  // reads the rows again, staying on the current row where it still exists
    void CheckBrowseMode();
    bool Modified() const { return m_modified; }

    // Fields. Names are matched ignoring case.
    int FieldCount() const { return int(m_fields.size()); }
    Field* Fields(int index) const { return m_fields.at(size_t(index)).get(); }
    Field* FindField(const QString& name) const;
    Field* FieldByName(const QString& name) const;  // FieldNotFoundError when absent
    QStringList FieldNames() const;

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Search. keyFields "A;B"; keyValues one value, or a QVariantList with one value per field.
    bool Locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options = {});
    // The resultFields ("X" or "X;Y") of the first row matching exactly, without moving; a QVariantList
    // for several result fields; an invalid QVariant when no row matches.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    // Filter: comparisons (= <> < > <= >=) of field names with numbers, 'quoted text' or other fields,
    // joined by AND, OR, NOT and parentheses; IS NULL / IS NOT NULL. Text compares ignoring case.
    // Evaluated on the rows as they are read; changing it on an open dataset reads the rows again.
    QString Filter() const { return m_filterText; }
    void SetFilter(const QString& filter);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);

    // For grids: the value of a field in any row (0-based), without moving the cursor. For the current
    // row in Edit/Insert state it is the value being edited.
    // Calculated and lookup values are computed for a row on first request (errors give NULL).
    QVariant valueAt(int row, int fieldIndex);
    int currentRow() const { return m_current; }  // 0-based, -1 when none

    // Event handlers.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, OnNewRecord, AfterInsert, BeforeEdit;
    Event BeforePost, AfterPost, BeforeDelete, AfterDelete;
    Event AfterScroll, OnCalcFields;

signals:
    void activeChanged(bool active);
    void stateChanged();
    void recordChanged();  // the cursor moved to another record
    void dataChanged();    // rows were read, added or removed, or anything changed: show everything again
    void fieldChanged(int fieldIndex);

protected:
    // Resolves the fields (persistent or from the database) with setFields(); called once per Open.
    virtual void prepareOpen() = 0;
    // Reads all rows into the buffer with appendRow(); called by Open, Refresh and re-reads.
    virtual void readRows() = 0;
    virtual void closeCursor() {}
    // Writes a new row (values[slot] for each field slot) and sets its identity and values as stored; or
    // updates the row with the given identity from the values it had when read; or deletes it. Only tables
    // write.
    virtual void insertRow(QVector<QVariant>& values);
    virtual void updateRow(QVector<QVariant>& values, const QVector<QVariant>& read);
    virtual void deleteRow(const QVector<QVariant>& values);
    // The row a post keeps of the edit buffer (after insertRow/updateRow): its stored part; a dataset
    // that stores the row itself gives that, so that the two share it.
    virtual RowValues postedRow(const QVector<QVariant>& values) { return storedPart(values); }
    virtual bool rowsIdentifiable() const { return false; }
    // Whether the rows come from a database, so that opening needs an open connection.
    virtual bool readsDatabase() const { return true; }
    // Sets the default values of a new record (the master key of a detail).
    virtual void initNewRecord() {}
    // A master's or parameter source's row changed (scroll, refresh, open/close, a key field edited).
    virtual void masterChanged() {}

    // Field list: FieldDefs plus, per field, whether a yes/no is stored as text. identitySlots extra
    // hidden values follow the fields in each row.
    void setFields(const FieldDefs& defs, const QList<bool>& booleanAsText, int identitySlots);
    // Appends a row read from the database; values hold one value per field slot then identity slots.
    // Yes/no values are converted to bool. Rows failing the filter are dropped: returns whether it was kept.
    bool appendRow(QVector<QVariant>&& values);
    bool appendRow(RowValues&& values);
    void reserveRows(size_t count) { m_rows.reserve(count); }  // before appending that many
    // Yes/no values as the database stores them (0/1, 'T'/'F') converted to bool, in place.
    void convertStoredBooleans(QVector<QVariant>& values) const;
    // One such value of the yes/no field at index: a bool, or NULL.
    QVariant storedBoolean(int index, const QVariant& read) const;
    void readAgain();  // re-reads the rows for a changed master, posting/cancelling an edit first
    // The stored part of an edit buffer (calculated and lookup values NULL) as a row.
    RowValues storedPart(const QVector<QVariant>& values) const;
    void setCurrentValue(int slot, const QVariant& value);  // in the edit buffer, not a change
    QVariant currentValue(int slot) const;
    bool currentIsNull(int slot) const;
    // A stored text value of the current record, read without a QVariant; none for any other value.
    std::optional<QString> currentText(int slot) const;
    virtual QString displayName() const;  // for messages: objectName, else the table name
    void checkActive() const;
    // Follows a master or parameter source: masterChanged() runs when its current row changes.
    void follow(DataSource* source);
    DataSource* followed() const { return m_followed; }

private:
    friend class Field;
    friend class DataSource;
    enum class Notice { Active, State, Scroll, Data, FieldValue };

    struct Row {
        RowValues values;          // one per field (NULL for calculated and lookup ones), then the identity
        std::unique_ptr<QVector<QVariant>> computed;  // calculated and lookup values by field, once set
        Bookmark bookmark = 0;
        bool calculated = false;   // calculated and lookup values filled
    };

    void notify(Notice notice, int fieldIndex = -1);
    void addDataSource(DataSource* source);
    void removeDataSource(DataSource* source);
    void scrolled();
    void moveTo(int row);
    void beginInsert(bool append);
    void loadRows();
    // Lookups that read by key read again for a record that comes into view; while the record is
    // edited they keep what they read for an unchanged key.
    enum class KeyReads { Fresh, Kept };
    void calculate(KeyReads reads = KeyReads::Fresh);
    void showChangedState();
    void calculateRow(int row);
    void runCalculations(KeyReads reads);
    std::optional<QVariantList> lookupKey(const Field& field) const;  // none when a key value is NULL
    QVariant readByKey(Field& field, const QVariantList& key, KeyReads reads);
    int slotCount() const { return FieldCount() + m_identitySlots; }
    const Row* currentRecord() const;  // the row the fields read, none in Edit/Insert state or without one
    bool isComputed(int slot) const { return slot < FieldCount() && !m_fields[size_t(slot)]->IsStored(); }
    // A row's values as one vector (calculated and lookup ones included), or one of them.
    QVector<QVariant> rowVector(const Row& row) const;
    QVariant rowValue(const Row& row, int slot) const;
    // Sets a calculated or lookup value of a row.
    void setComputed(Row& row, int slot, const QVariant& value);
    // An edit buffer's calculated and lookup values.
    std::unique_ptr<QVector<QVariant>> computedPart(const QVector<QVariant>& values) const;
    void assign(Field& field, const QVariant& value);
    int rowOfBookmark(Bookmark bookmark) const;
    QList<int> fieldIndexes(const QString& names) const;
    int findRow(const QList<int>& fields, const QVariantList& values, LocateOptions options) const;
    void compileFilter();

    Connection* m_connection = nullptr;
    FieldDefs m_persistentDefs;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex;  // lower-case name -> index
    int m_identitySlots = 0;
    std::vector<Row> m_rows;
    QVector<QVariant> m_buffer;        // the record in Edit/Insert state
    int m_current = -1;
    int m_calcRow = -1;                // row whose values OnCalcFields sees while a grid asks for it
    bool m_bof = true;
    bool m_eof = true;
    DatasetState m_state = DatasetState::Inactive;
    bool m_modified = false;
    bool m_settingDefaults = false;
    bool m_calculating = false;
    bool m_hasCalculated = false;      // the field list has calculated or lookup fields
    QList<int> m_booleanFields;
    bool m_readOnly = false;
    Bookmark m_nextBookmark = 1;
    int m_disableCount = 0;
    bool m_noticePending = false;
    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpression> m_filter;
    QList<DataSource*> m_dataSources;  // data sources showing this dataset
    DataSource* m_followed = nullptr;  // the master or parameter source followed
};

// Holds a dataset's controls still (DisableControls) for as long as it lives.
class ControlsHeld {
public:
    explicit ControlsHeld(Dataset& dataset) : m_dataset(dataset) { m_dataset.DisableControls(); }
    ~ControlsHeld() { m_dataset.EnableControls(); }
    ControlsHeld(const ControlsHeld&) = delete;
    ControlsHeld& operator=(const ControlsHeld&) = delete;

private:
    Dataset& m_dataset;
};

} // namespace vandra::data
