/*
 * Holds rows in memory with a cursor, an edit buffer and derived fields. Open prepares the fields,
 * compiles the filter and loads the rows; appendRow keeps those that pass. An edit or insert works
 * on m_buffer and reaches the row at Post, after insertRow or updateRow has accepted it. Cursor
 * moves first call CheckBrowseMode, which posts a changed record and drops an untouched one.
 * calculate() fills the derived fields of the current row, valueAt those of other rows on demand.
 * Changes are announced through notify, which emits signals and calls the attached data sources,
 * and through them the detail datasets.
 */
#include "platform/data/Dataset.h"

#include <QScopeGuard>
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/FilterExpression.h"
#include "platform/data/KeyLookup.h"

namespace vandra::data {
namespace {

void run(const Dataset::Event& handler, Dataset& dataset)
{
    if (handler)
        handler(dataset);
}

bool isEditing(DatasetState state)
{
    return state == DatasetState::Edit || state == DatasetState::Insert;
}

// Turns "Id; ;Name" into Id and Name: the split drops empty parts, and the second removal drops
// those that were only spaces before trimming.
QStringList splitNames(const QString& names)
{
    QStringList list = names.split(';', Qt::SkipEmptyParts);
    for (QString& name : list)
        name = name.trimmed();
    list.removeAll(QString());
    return list;
}

} // namespace

Dataset::Dataset(QObject* parent) : QObject(parent) {}

Dataset::~Dataset()
{
    for (DataSource* source : QList<DataSource*>(m_dataSources))
        source->m_dataset = nullptr;
    if (m_followed)
        m_followed->removeFollower(this);
    if (m_connection)
        m_connection->detachDataset(this);
}

void Dataset::SetConnection(Connection* connection)
{
    if (connection == m_connection)
        return;
    Close();
    if (m_connection)
        m_connection->detachDataset(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attachDataset(this);
}

// Fields set here outlast Close. With an empty list, Close and a failed Open drop whatever fields
// the opening created.
void Dataset::SetFieldDefs(const FieldDefs& defs)
{
    if (Active())
        throw DatasetStateError(QStringLiteral("%1: cannot change the fields of an open dataset").arg(displayName()));
    m_persistentDefs = defs;
    setFields(defs, {}, 0);
}

void Dataset::setFields(const FieldDefs& defs, const QList<bool>& booleanAsText, int identitySlots)
{
    // Persistent fields keep their objects (callers hold pointers to them); only the storage form of
    // yes/no is learnt from the database.
    bool same = int(m_fields.size()) == defs.size();
    // Names must agree in position and in case. Id, Name against Name, Id counts as different and
    // builds new Field objects, which makes pointers to the old ones invalid.
    for (int i = 0; same && i < defs.size(); ++i)
        same = m_fields[size_t(i)]->m_def.name == defs.at(i).name;
    if (!same) {
        m_fields.clear();
        m_fieldIndex.clear();
        for (int i = 0; i < defs.size(); ++i) {
            m_fields.push_back(std::make_unique<Field>(*this, defs.at(i), i));
            m_fieldIndex.insert(defs.at(i).name.toLower(), i);
        }
    }
    m_booleanFields.clear();
    m_hasCalculated = false;
    for (int i = 0; i < defs.size(); ++i) {
        Field& field = *m_fields[size_t(i)];
        field.m_booleanAsText = i < booleanAsText.size() && booleanAsText.at(i);
        if (field.IsStored() && field.DataType() == ColumnType::Boolean)
            m_booleanFields.append(i);
        if (!field.IsStored())
            m_hasCalculated = true;
    }
    m_identitySlots = identitySlots;
}

QString Dataset::displayName() const
{
    return objectName().isEmpty() ? QStringLiteral("Dataset") : objectName();
}

void Dataset::checkActive() const
{
    if (!Active())
        throw DatasetStateError(QStringLiteral("%1: cannot perform this operation on a closed dataset").arg(displayName()));
}

// ---- opening ----

void Dataset::Open()
{
    if (Active())
        return;
    if (readsDatabase() && (!m_connection || !m_connection->isOpen()))
        throw DatabaseError(QStringLiteral("%1: no open database connection").arg(displayName()));
    run(BeforeOpen, *this);
    try {
        prepareOpen();
        // Comes before loadRows because appendRow tests rows against the filter, and after
        // prepareOpen because it looks names up among the fields.
        compileFilter();
        loadRows();
    } catch (...) {
        // The state is still Inactive at this point, so dropping the rows, the cursor and
        // temporary fields brings the dataset back to closed, and the caller gets the original
        // exception.
        m_rows.clear();
        closeCursor();
        if (m_persistentDefs.isEmpty())
            setFields({}, {}, 0);
        throw;
    }
    m_state = DatasetState::Browse;
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_modified = false;
    calculate();
    notify(Notice::Active);
    run(AfterOpen, *this);
    run(AfterScroll, *this);
}

void Dataset::Close()
{
    if (!Active())
        return;
    run(BeforeClose, *this);
    // A pending edit is dropped here, not posted. The state changes before the rows go, so code
    // called from here on sees a closed dataset.
    m_state = DatasetState::Inactive;
    m_rows.clear();
    m_buffer.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    closeCursor();
    for (const auto& field : m_fields)
        field->m_keyLookup.reset();  // its statement goes before the connection can close
    if (m_persistentDefs.isEmpty())
        setFields({}, {}, 0);
    notify(Notice::Active);
    run(AfterClose, *this);
}

void Dataset::SetActive(bool active)
{
    active ? Open() : Close();
}

void Dataset::SetReadOnly(bool readOnly)
{
    if (Active())
        throw DatasetStateError(QStringLiteral("%1: cannot change ReadOnly of an open dataset").arg(displayName()));
    m_readOnly = readOnly;
}

// On a closed dataset this tells just the ReadOnly setting; once open, the rows must also be
// identifiable, since a write has to find its row again.
bool Dataset::CanModify() const
{
    return !m_readOnly && (!Active() || rowsIdentifiable());
}

void Dataset::loadRows()
{
    m_rows.clear();
    readRows();
}

bool Dataset::appendRow(QVector<QVariant>&& values)
{
    convertStoredBooleans(values);
    return appendRow(RowValues(values));
}

bool Dataset::appendRow(RowValues&& values)
{
    // A row whose yes/no values are already in their form is kept as it is, shared with a store.
    for (int index : std::as_const(m_booleanFields)) {
        if (!values.isBoolOrPlainNull(index)) {
            QVector<QVariant> converted = values.toVector();
            convertStoredBooleans(converted);
            values = RowValues(converted);
            break;
        }
    }
    // Tested after the yes/no conversion, so the filter compares real booleans. A rejected row
    // uses up no bookmark; a kept one gets the next number, so rows read again have new bookmarks.
    if (m_filter && !m_filter->matches(values))
        return false;
    m_rows.push_back(Row{std::move(values), nullptr, m_nextBookmark++, false});
    return true;
}

// A null of whatever type becomes an invalid QVariant. For text storage " t " gives true and "F"
// or other text gives false; otherwise 0 is false and other whole numbers, such as -1, are true.
QVariant Dataset::storedBoolean(int index, const QVariant& read) const
{
    if (read.isNull())
        return {};
    if (m_fields[size_t(index)]->m_booleanAsText)
        return read.toString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
    if (read.typeId() != QMetaType::Bool)
        return read.toInt() != 0;
    return read;
}

// Must run once for a yes/no stored as text: on a second pass true would read as "true", differ
// from "T" and turn into false. The isBoolOrPlainNull test in appendRow keeps converted rows out
// of here.
void Dataset::convertStoredBooleans(QVector<QVariant>& values) const
{
    for (int index : std::as_const(m_booleanFields)) {
        const QVariant& read = std::as_const(values).at(index);
        if (read.isValid() && (read.isNull() || read.typeId() != QMetaType::Bool || m_fields[size_t(index)]->m_booleanAsText))
            values[index] = storedBoolean(index, read);
    }
}

void Dataset::readAgain()
{
    // A master that closed (the data module going away, a failed open) takes the pending edit with it:
    // closing never posts, so that it never fails.
    const Dataset* master = m_followed ? m_followed->DataSet() : nullptr;
    if (m_followed && (!master || !master->Active()))
        Cancel();
    else
        CheckBrowseMode();
    loadRows();
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    calculate();
    notify(Notice::Data);
    run(AfterScroll, *this);
}

void Dataset::compileFilter()
{
    // With no filter in force the pointer stays null and appendRow accepts each row. Calculated
    // and lookup fields resolve to -1 like unknown names, since they have no value while rows are
    // loaded.
    m_filter.reset();
    if (!m_filtered || m_filterText.trimmed().isEmpty())
        return;
    m_filter = std::make_unique<FilterExpression>(m_filterText, [this](const QString& name) {
        const Field* field = FindField(name);
        return field && field->IsStored() ? field->Index() : -1;
    });
}

void Dataset::SetFilter(const QString& filter)
{
    if (filter == m_filterText)
        return;
    m_filterText = filter;
    // While filtering is off or the dataset is closed, the text is just kept; Open or
    // SetFiltered(true) compiles it.
    if (Active() && m_filtered) {
        CheckBrowseMode();
        compileFilter();
        readAgain();
    }
}

void Dataset::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    if (Active()) {
        CheckBrowseMode();
        compileFilter();
        readAgain();
    }
}

// ---- cursor ----

int Dataset::RecordCount() const
{
    return Active() ? int(m_rows.size()) : 0;
}

int Dataset::RecNo() const
{
    return Active() ? m_current + 1 : 0;
}

bool Dataset::IsEmpty() const
{
    return m_rows.empty();
}

// Leaves m_bof, m_eof and the notice to its callers. They set the flags next and call scrolled()
// last, so handlers see the final flags.
void Dataset::moveTo(int row)
{
    m_current = row;
    calculate();
}

void Dataset::scrolled()
{
    notify(Notice::Scroll);
    run(AfterScroll, *this);
}

void Dataset::First()
{
    checkActive();
    CheckBrowseMode();
    moveTo(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
    scrolled();
}

void Dataset::Last()
{
    checkActive();
    CheckBrowseMode();
    moveTo(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
    scrolled();
}

void Dataset::Next()
{
    MoveBy(1);
}

void Dataset::Prior()
{
    MoveBy(-1);
}

// With 10 rows and m_current at 7, MoveBy(5) clamps 12 to 9, returns 2 and sets m_eof, as the
// target lay past the end. MoveBy(2) also lands on 9 but leaves m_eof false; a further Next()
// moves nothing, sets it and sends no scroll notice.
int Dataset::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    const int count = int(m_rows.size());
    if (distance == 0 || count == 0) {
        if (distance > 0)
            m_eof = true;
        if (distance < 0)
            m_bof = true;
        return 0;
    }
    const int target = std::clamp(m_current + distance, 0, count - 1);
    const int moved = target - m_current;
    const bool pastEnd = m_current + distance > count - 1;
    const bool pastStart = m_current + distance < 0;
    if (moved != 0) {
        moveTo(target);
        m_bof = false;
        m_eof = false;
    }
    if (pastEnd)
        m_eof = true;
    if (pastStart)
        m_bof = true;
    if (moved != 0)
        scrolled();
    return moved;
}

void Dataset::SetRecNo(int recNo)
{
    checkActive();
    CheckBrowseMode();
    // Checked after CheckBrowseMode, since cancelling an insert removes a row and changes the
    // count. A number out of range is ignored.
    if (recNo < 1 || recNo > int(m_rows.size()) || recNo == m_current + 1)
        return;
    moveTo(recNo - 1);
    m_bof = m_eof = false;
    scrolled();
}

Bookmark Dataset::GetBookmark() const
{
    return Active() && m_current >= 0 ? m_rows[size_t(m_current)].bookmark : 0;
}

int Dataset::rowOfBookmark(Bookmark bookmark) const
{
    if (bookmark == 0)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].bookmark == bookmark)
            return int(i);
    }
    return -1;
}

bool Dataset::BookmarkValid(Bookmark bookmark) const
{
    return Active() && rowOfBookmark(bookmark) >= 0;
}

void Dataset::GotoBookmark(Bookmark bookmark)
{
    checkActive();
    CheckBrowseMode();
    // Looked up after CheckBrowseMode, because dropping an untouched insert shifts the rows behind
    // it.
    const int row = rowOfBookmark(bookmark);
    if (row < 0)
        throw DatasetStateError(QStringLiteral("%1: record not found").arg(displayName()));
    moveTo(row);
    m_bof = m_eof = false;
    scrolled();
}

// ---- editing ----

void Dataset::CheckBrowseMode()
{
    checkActive();
    if (!isEditing(m_state))
        return;
    // An insert in which only defaults were set is not modified, so moving away removes it without
    // writing.
    if (m_modified)
        Post();
    else
        Cancel();
}

void Dataset::Edit()
{
    checkActive();
    if (isEditing(m_state))
        return;
    if (!CanModify())
        throw DatasetStateError(QStringLiteral("%1: cannot modify a read-only dataset").arg(displayName()));
    if (m_rows.empty()) {
        Append();
        return;
    }
    run(BeforeEdit, *this);
    // A copy: the row keeps its old values until Post, which passes them to updateRow as the
    // former record.
    m_buffer = rowVector(m_rows[size_t(m_current)]);
    m_state = DatasetState::Edit;
    m_modified = false;
    notify(Notice::State);
}

void Dataset::Insert()
{
    beginInsert(false);
}

void Dataset::Append()
{
    beginInsert(true);
}

void Dataset::beginInsert(bool append)
{
    checkActive();
    if (!CanModify())
        throw DatasetStateError(QStringLiteral("%1: cannot modify a read-only dataset").arg(displayName()));
    CheckBrowseMode();
    run(BeforeInsert, *this);
    // With 4 rows and m_current at 1, Insert places the new row at 1 and Append at 4; without a
    // current row both use the end. The blank row only holds the place, the values are in
    // m_buffer.
    const int position = append || m_current < 0 ? int(m_rows.size()) : m_current;
    m_rows.insert(m_rows.begin() + position, Row{RowValues(), nullptr, m_nextBookmark++, false});
    m_current = position;
    m_buffer = QVector<QVariant>(slotCount());
    m_state = DatasetState::Insert;
    m_bof = m_eof = false;
    // Values assigned by initNewRecord and OnNewRecord then do not mark the record as modified.
    // The catch block has to clear this too, or later edits would not be noticed.
    m_settingDefaults = true;
    try {
        initNewRecord();
        run(OnNewRecord, *this);
    } catch (...) {
        m_settingDefaults = false;
        m_rows.erase(m_rows.begin() + position);
        m_current = std::min(position, int(m_rows.size()) - 1);
        m_buffer.clear();
        m_state = DatasetState::Browse;
        calculate();
        notify(Notice::Data);
        throw;
    }
    m_settingDefaults = false;
    m_modified = false;
    showChangedState();
    run(AfterInsert, *this);
    run(AfterScroll, *this);
}

// After a record left edit or insert state: its calculated fields and what controls show.
void Dataset::showChangedState()
{
    calculate();
    notify(Notice::State);
    notify(Notice::Data);
}

// The write comes first: if insertRow or updateRow throws, the state and the buffer stay and the
// user can correct and post again. Both take the buffer by reference, so values they fill in reach
// the row. An edit without changes skips the write but still runs AfterPost.
void Dataset::Post()
{
    checkActive();
    if (!isEditing(m_state))
        return;
    run(BeforePost, *this);
    if (!isEditing(m_state))
        return;  // the handler cancelled
    if (m_state == DatasetState::Insert)
        insertRow(m_buffer);
    else if (m_modified)
        updateRow(m_buffer, rowVector(m_rows[size_t(m_current)]));
    Row& row = m_rows[size_t(m_current)];
    row.values = postedRow(m_buffer);
    row.computed = computedPart(m_buffer);
    row.calculated = false;
    m_buffer.clear();
    m_state = DatasetState::Browse;
    m_modified = false;
    showChangedState();
    run(AfterPost, *this);
}

void Dataset::Cancel()
{
    checkActive();
    if (!isEditing(m_state))
        return;
    // Only an insert has put a row into m_rows. After an append to 3 rows the blank one is at 3,
    // so the cursor goes to min(3, 2) = 2. A cancelled edit needs no undoing, as the row was not
    // touched.
    if (m_state == DatasetState::Insert) {
        m_rows.erase(m_rows.begin() + m_current);
        m_current = std::min(m_current, int(m_rows.size()) - 1);
        m_eof = m_bof = m_rows.empty();
    }
    m_buffer.clear();
    m_state = DatasetState::Browse;
    m_modified = false;
    showChangedState();
}

void Dataset::Delete()
{
    checkActive();
    if (m_state == DatasetState::Insert) {
        Cancel();
        return;
    }
    if (!CanModify())
        throw DatasetStateError(QStringLiteral("%1: cannot modify a read-only dataset").arg(displayName()));
    if (m_rows.empty())
        throw DatasetStateError(QStringLiteral("%1: cannot perform this operation on an empty dataset").arg(displayName()));
    run(BeforeDelete, *this);
    // The row is removed from memory once deleteRow has returned; a failure leaves it in place. It
    // gets the row's own values, not those being edited in m_buffer.
    deleteRow(rowVector(m_rows[size_t(m_current)]));
    m_rows.erase(m_rows.begin() + m_current);
    m_current = std::min(m_current, int(m_rows.size()) - 1);
    m_buffer.clear();
    m_state = DatasetState::Browse;
    m_modified = false;
    m_eof = m_bof = m_rows.empty();
    showChangedState();
    run(AfterDelete, *this);
    run(AfterScroll, *this);
}

void Dataset::Refresh()
{
    checkActive();
    CheckBrowseMode();
    // Identity values follow the fields: with 5 fields and 2 identity slots they are in slots 5
    // and 6. They are read after CheckBrowseMode, since a post may change them.
    const int identity = FieldCount();
    QVector<QVariant> key;
    if (m_current >= 0) {
        for (int k = 0; k < m_identitySlots; ++k)
            key.append(m_rows[size_t(m_current)].values.value(identity + k));
    }
    const int oldCurrent = m_current;
    loadRows();
    int row = -1;
    if (!key.isEmpty()) {
        for (size_t i = 0; i < m_rows.size() && row < 0; ++i) {
            bool same = true;
            for (int k = 0; k < key.size() && same; ++k)
                same = m_rows[i].values.value(identity + k) == key.at(k);
            if (same)
                row = int(i);
        }
    }
    // Without a match the position is kept as far as possible: from row 7 with 5 rows left the
    // cursor goes to 4, and with no rows to -1.
    if (row < 0)
        row = std::min(std::max(oldCurrent, 0), int(m_rows.size()) - 1);
    m_current = row;
    m_bof = m_eof = m_rows.empty();
    calculate();
    notify(Notice::Data);
}

void Dataset::insertRow(QVector<QVariant>&)
{
    throw DatasetStateError(QStringLiteral("%1: cannot modify a read-only dataset").arg(displayName()));
}

void Dataset::updateRow(QVector<QVariant>&, const QVector<QVariant>&)
{
    throw DatasetStateError(QStringLiteral("%1: cannot modify a read-only dataset").arg(displayName()));
}

void Dataset::deleteRow(const QVector<QVariant>&)
{
    throw DatasetStateError(QStringLiteral("%1: cannot modify a read-only dataset").arg(displayName()));
}

// ---- values ----

QVariant Dataset::rowValue(const Row& row, int slot) const
{
    if (isComputed(slot))
        return row.computed ? row.computed->at(slot) : QVariant();
    return row.values.value(slot);
}

QVector<QVariant> Dataset::rowVector(const Row& row) const
{
    QVector<QVariant> values(slotCount());
    for (int slot = 0; slot < values.size(); ++slot)
        values[slot] = rowValue(row, slot);
    return values;
}

void Dataset::setComputed(Row& row, int slot, const QVariant& value)
{
    if (!isComputed(slot)) {
        QVector<QVariant> values = rowVector(row);
        values[slot] = value;
        row.values = storedPart(values);
        return;
    }
    if (!row.computed) {
        if (!value.isValid())
            return;
        row.computed = std::make_unique<QVector<QVariant>>(FieldCount());
    }
    (*row.computed)[slot] = value;
}

// Derived slots are left unset but keep their numbers, so a slot means the same field in the
// buffer and in the row.
RowValues Dataset::storedPart(const QVector<QVariant>& values) const
{
    RowBuilder builder(int(values.size()));
    for (int slot = 0; slot < values.size(); ++slot) {
        if (!isComputed(slot))
            builder.set(slot, values.at(slot));
    }
    return builder.take();
}

std::unique_ptr<QVector<QVariant>> Dataset::computedPart(const QVector<QVariant>& values) const
{
    if (!m_hasCalculated)
        return nullptr;
    auto computed = std::make_unique<QVector<QVariant>>(FieldCount());
    for (int slot = 0; slot < FieldCount(); ++slot) {
        if (isComputed(slot))
            (*computed)[slot] = values.at(slot);
    }
    return computed;
}

// The row being calculated comes first, even during an edit, so that a calculation for another row
// does not read m_buffer. A null result means the values are in the buffer or there is no record.
const Dataset::Row* Dataset::currentRecord() const
{
    if (m_calcRow >= 0)
        return &m_rows[size_t(m_calcRow)];
    if (isEditing(m_state) || m_current < 0)
        return nullptr;
    return &m_rows[size_t(m_current)];
}

QVariant Dataset::currentValue(int slot) const
{
    if (const Row* row = currentRecord())
        return rowValue(*row, slot);
    return isEditing(m_state) ? m_buffer.at(slot) : QVariant();
}

bool Dataset::currentIsNull(int slot) const
{
    const Row* row = currentRecord();
    if (!row)
        return isEditing(m_state) ? m_buffer.at(slot).isNull() : true;
    if (isComputed(slot))
        return !row->computed || row->computed->at(slot).isNull();
    return row->values.isNull(slot);
}

std::optional<QString> Dataset::currentText(int slot) const
{
    const Row* row = currentRecord();
    if (!row || isComputed(slot))
        return std::nullopt;
    const auto text = row->values.text(slot);
    if (!text)
        return std::nullopt;
    return std::visit([](auto view) { return view.toString(); }, *text);
}

void Dataset::setCurrentValue(int slot, const QVariant& value)
{
    if (isEditing(m_state))
        m_buffer[slot] = value;
    else if (m_current >= 0)
        setComputed(m_rows[size_t(m_current)], slot, value);
}

// Derived fields may be set in browse state and do not mark the record as modified. A stored field
// needs edit or insert state, goes to m_buffer and recalculates before the notice, so controls see
// matching derived values.
void Dataset::assign(Field& field, const QVariant& value)
{
    checkActive();
    const int index = field.Index();
    if (!field.IsStored()) {
        // Calculated and lookup values belong to the record being calculated, and are no change.
        if (m_calcRow >= 0)
            setComputed(m_rows[size_t(m_calcRow)], index, value);
        else
            setCurrentValue(index, value);
        // Silent while calculating: code that starts a calculation for the current row sends its
        // own notice.
        if (!m_calculating)
            notify(Notice::FieldValue, index);
        return;
    }
    if (m_calculating)
        throw DatasetStateError(QStringLiteral("%1: field '%2' cannot be set while fields are calculated")
                                    .arg(displayName(), field.FieldName()));
    if (!isEditing(m_state))
        throw DatasetStateError(QStringLiteral("%1: dataset not in edit or insert mode").arg(displayName()));
    m_buffer[index] = value;
    if (!m_settingDefaults)
        m_modified = true;
    // Kept lets key lookups use what they have read, where Fresh makes them forget it first.
    calculate(KeyReads::Kept);
    notify(Notice::FieldValue, index);
}

// Lookup fields are filled in field order and OnCalcFields runs last, so the handler can use their
// results. A lookup without a complete key is set to null, which clears a former result. The scope
// guard resets m_calculating even if a handler throws.
void Dataset::runCalculations(KeyReads reads)
{
    m_calculating = true;
    const auto done = qScopeGuard([this] { m_calculating = false; });
    for (const auto& field : m_fields) {
        if (field->Kind() != FieldKind::Lookup)
            continue;
        QVariant result;
        if (const std::optional<QVariantList> key = lookupKey(*field)) {
            const FieldDef& def = field->Def();
            if (def.lookupByKey)
                result = readByKey(*field, *key, reads);
            else if (Dataset* source = field->LookupDataSet())
                result = source->Lookup(def.lookupKeyField, *key, def.lookupResultField);
        }
        assign(*field, result);
    }
    run(OnCalcFields, *this);
}

std::optional<QVariantList> Dataset::lookupKey(const Field& field) const
{
    QVariantList key;
    for (const QString& name : field.Def().keyField.split(';')) {
        const Field* part = FindField(name);
        if (!part || part->IsNull())
            return std::nullopt;
        key.append(part->Value());
    }
    return key;
}

QVariant Dataset::readByKey(Field& field, const QVariantList& key, KeyReads reads)
{
    if (!m_connection || !m_connection->isOpen())
        throw DatabaseError(QStringLiteral("%1: no open database connection").arg(displayName()));
    // Created at first use and kept until Close; later Fresh reads empty it instead of making a
    // new one.
    if (!field.m_keyLookup)
        field.m_keyLookup = std::make_unique<KeyLookup>(*m_connection, field.Def());
    else if (reads == KeyReads::Fresh)
        field.m_keyLookup->forget();
    return field.m_keyLookup->value(key);
}

void Dataset::calculate(KeyReads reads)
{
    if (!m_hasCalculated || m_current < 0 || !Active())
        return;
    // Cleared first, so a field that OnCalcFields leaves alone shows null and not the value from
    // before.
    for (const auto& field : m_fields) {
        if (!field->IsStored())
            setCurrentValue(field->Index(), QVariant());
    }
    runCalculations(reads);
    // During an edit the results went to m_buffer, so the row itself does not count as calculated.
    if (!isEditing(m_state))
        m_rows[size_t(m_current)].calculated = true;
}

// Setting m_calcRow makes currentRecord() and assign() work on this row while m_current and the
// edit buffer stay as they are; the guard sets it back even on an exception.
void Dataset::calculateRow(int row)
{
    m_calcRow = row;
    const auto done = qScopeGuard([this] { m_calcRow = -1; });
    runCalculations(KeyReads::Fresh);
    m_rows[size_t(row)].calculated = true;
}

QVariant Dataset::valueAt(int row, int fieldIndex)
{
    if (!Active() || row < 0 || row >= int(m_rows.size()) || fieldIndex < 0 || fieldIndex >= FieldCount())
        return {};
    if (row == m_current && isEditing(m_state))
        return m_buffer.at(fieldIndex);
    Row& data = m_rows[size_t(row)];
    // Derived values of rows other than the current one are worked out at the first request. A
    // failed calculation is also marked as done, so repainting does not repeat the failing work.
    if (!m_fields[size_t(fieldIndex)]->IsStored() && !data.calculated) {
        try {
            calculateRow(row);
        } catch (const DataError&) {
            data.calculated = true;  // shown empty rather than failing the display
        }
    }
    return rowValue(data, fieldIndex);
}

// ---- fields ----

Field* Dataset::FindField(const QString& name) const
{
    const int index = m_fieldIndex.value(name.toLower(), -1);
    return index < 0 ? nullptr : m_fields[size_t(index)].get();
}

Field* Dataset::FieldByName(const QString& name) const
{
    Field* field = FindField(name);
    if (!field)
        throw FieldNotFoundError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), name));
    return field;
}

QStringList Dataset::FieldNames() const
{
    QStringList names;
    for (const auto& field : m_fields)
        names.append(field->FieldName());
    return names;
}

// ---- search ----

QList<int> Dataset::fieldIndexes(const QString& names) const
{
    QList<int> indexes;
    for (const QString& name : splitNames(names))
        indexes.append(FieldByName(name)->Index());
    return indexes;
}

namespace {

QVariantList valueList(const QVariant& values)
{
    if (values.typeId() == QMetaType::QVariantList)
        return values.toList();
    if (values.typeId() == QMetaType::QStringList) {
        QVariantList list;
        for (const QString& text : values.toStringList())
            list.append(text);
        return list;
    }
    return {values};
}

// A search value prepared for comparing with one field's values.
struct Criterion {
    int field = -1;
    ColumnType type = ColumnType::Other;
    QVariant value;  // null: matches NULL only
    // Of number, flag and text, findRow fills the one that suits the field type, once per search.
    double number = 0;
    bool flag = false;
    QString text;
    bool impossible = false;  // a value the field can never hold (text for a number field)
};

bool isNumber(ColumnType type)
{
    return type == ColumnType::Integer || type == ColumnType::SmallInt || type == ColumnType::Float;
}

bool matches(const Criterion& c, const QVariant& value, LocateOptions options)
{
    // Null is settled before types: a null search value matches null and nothing else. Dates and
    // other types are compared as text. "Mei" finds "meier" with PartialKey and CaseInsensitive
    // together.
    if (c.value.isNull())
        return value.isNull();
    if (value.isNull() || c.impossible)
        return false;
    if (isNumber(c.type))
        return value.toDouble() == c.number;
    if (c.type == ColumnType::Boolean)
        return value.toBool() == c.flag;
    const Qt::CaseSensitivity sensitivity = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString text = value.toString();
    if (options.testFlag(LocateOption::PartialKey))
        return text.startsWith(c.text, sensitivity);
    return text.compare(c.text, sensitivity) == 0;
}

// matches() on a stored value, read where the row holds it.
bool matchesStored(const Criterion& c, const RowValues& row, int slot, LocateOptions options)
{
    if (c.value.isNull())
        return row.isNull(slot);
    if (row.isNull(slot) || c.impossible)
        return false;
    // Has to give the same answer as matches(), which takes over when the row cannot supply a
    // number or text directly.
    if (isNumber(c.type)) {
        if (const std::optional<double> number = row.number(slot))
            return *number == c.number;
    } else if (c.type != ColumnType::Boolean) {
        if (const auto text = row.text(slot)) {
            const Qt::CaseSensitivity sensitivity = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const bool partial = options.testFlag(LocateOption::PartialKey);
            return std::visit([&](auto view) { return partial ? view.startsWith(c.text, sensitivity) : view.compare(c.text, sensitivity) == 0; },
                              *text);
        }
    }
    return matches(c, row.value(slot), options);
}

} // namespace

int Dataset::findRow(const QList<int>& fields, const QVariantList& values, LocateOptions options) const
{
    if (fields.size() != values.size())
        throw DataError(QStringLiteral("%1: %2 key fields but %3 values").arg(displayName()).arg(fields.size()).arg(values.size()));
    QList<Criterion> criteria;
    for (int i = 0; i < fields.size(); ++i) {
        Criterion c;
        c.field = fields.at(i);
        c.type = m_fields[size_t(c.field)]->DataType();
        c.value = values.at(i);
        if (!c.value.isNull()) {
            if (isNumber(c.type)) {
                bool ok = false;
                // A bool counts as 1 or 0. "12" searches for 12, while "abc" fails to convert and
                // marks the criterion impossible, so no row is matched.
                c.number = c.value.typeId() == QMetaType::Bool ? double(c.value.toBool()) : c.value.toDouble(&ok);
                c.impossible = c.value.typeId() != QMetaType::Bool && !ok;
            } else if (c.type == ColumnType::Boolean) {
                // Text starting with t in either case, or exactly 1 after trimming, means yes;
                // other text means no.
                c.flag = c.value.typeId() == QMetaType::QString
                    ? c.value.toString().trimmed().toUpper().startsWith('T') || c.value.toString().trimmed() == QLatin1String("1")
                    : c.value.toBool();
            } else {
                c.text = c.value.toString();
            }
        }
        criteria.append(c);
    }
    for (size_t row = 0; row < m_rows.size(); ++row) {
        bool all = true;
        for (const Criterion& c : std::as_const(criteria)) {
            const bool match = isComputed(c.field) ? matches(c, rowValue(m_rows[row], c.field), options)
                                                   : matchesStored(c, m_rows[row].values, c.field, options);
            if (!match) {
                all = false;
                break;
            }
        }
        if (all)
            return int(row);
    }
    return -1;
}

bool Dataset::Locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    const int row = findRow(fieldIndexes(keyFields), valueList(keyValues), options);
    // The cursor stays when nothing is found, though a pending edit has been posted or dropped by
    // then.
    if (row < 0)
        return false;
    moveTo(row);
    m_bof = m_eof = false;
    scrolled();
    return true;
}

// Moves no cursor and leaves a pending edit alone, so the lookup fields of other datasets can call
// it without disturbing this one. One result field gives a bare value, several give a list in the
// order named, and a closed dataset or no match an invalid QVariant.
QVariant Dataset::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    if (!Active())
        return {};
    const QList<int> results = fieldIndexes(resultFields);
    const int row = findRow(fieldIndexes(keyFields), valueList(keyValues), {});
    if (row < 0)
        return {};
    if (results.size() == 1)
        return valueAt(row, results.first());
    QVariantList list;
    for (int index : results)
        list.append(valueAt(row, index));
    return list;
}

// ---- controls and followers ----

void Dataset::DisableControls()
{
    ++m_disableCount;
}

void Dataset::EnableControls()
{
    if (m_disableCount == 0)
        return;
    // However many notices were held, one Data notice stands for them; it also makes the detail
    // datasets catch up.
    if (--m_disableCount == 0 && m_noticePending) {
        m_noticePending = false;
        notify(Notice::Data);
    }
}

void Dataset::notify(Notice notice, int fieldIndex)
{
    if (m_disableCount > 0) {
        m_noticePending = true;
        return;
    }
    switch (notice) {
    case Notice::Active:
        emit activeChanged(Active());
        emit dataChanged();
        break;
    case Notice::State:
        emit stateChanged();
        break;
    case Notice::Scroll:
        emit recordChanged();
        break;
    case Notice::Data:
        emit dataChanged();
        break;
    case Notice::FieldValue:
        emit fieldChanged(fieldIndex);
        break;
    }
    // A copy, since a slot may point a source at another dataset and so change m_dataSources. The
    // dataset's own signals go out before the sources relay.
    for (DataSource* source : QList<DataSource*>(m_dataSources))
        source->relay(int(notice), fieldIndex);
}

void Dataset::addDataSource(DataSource* source)
{
    if (!m_dataSources.contains(source))
        m_dataSources.append(source);
}

void Dataset::removeDataSource(DataSource* source)
{
    m_dataSources.removeAll(source);
}

void Dataset::follow(DataSource* source)
{
    if (source == m_followed)
        return;
    if (m_followed)
        m_followed->removeFollower(this);
    m_followed = source;
    if (m_followed)
        m_followed->addFollower(this);
}

} // namespace vandra::data
