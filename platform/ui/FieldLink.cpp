/*
 * Carries values between a control and its field in both directions. Source notices lead to
 * changed(), which runs the control's show function; input passes through edit(), which opens the
 * record, and then writeText() or writeValue(). A text refused by writeText() waits in m_pending
 * until commit() tries it again, called by leave() for one control and by updateRecord() for a
 * whole dataset. The field is looked up at each use, so no pointer to it outlives a closed or
 * replaced dataset.
 */
#include "platform/ui/FieldLink.h"

#include <QFocusEvent>
#include <QList>
#include <QTimer>
#include <QWidget>
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {
namespace {

// Holds the living links, entered by the constructor and removed by the destructor, so
// updateRecord() can find them by dataset.
QList<FieldLink*>& allLinks()
{
    static QList<FieldLink*> links;
    return links;
}

// Marks a write through the link, so that the field's change notice does not show it again.
class Writing {
public:
    explicit Writing(bool& flag) : m_flag(flag) { m_flag = true; }
    // Clearing the flag here covers a write that throws; otherwise the link would ignore later
    // field notices.
    ~Writing() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

FieldLink::FieldLink(QWidget* control, std::function<void()> show)
    : QObject(control), m_control(control), m_show(std::move(show))
{
    allLinks() << this;
}

FieldLink::~FieldLink()
{
    allLinks().removeOne(this);
}

void FieldLink::setDataSource(data::DataSource* source)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    // Dropped explicitly, because changed() keeps a pending text while the new dataset is being
    // edited, and it would then be written to the wrong field.
    m_pending.reset();
    reconnect();
    changed();
}

void FieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    m_pending.reset();
    changed();
}

void FieldLink::reconnect()
{
    if (!m_source)
        return;
    using data::DataSource;
    connect(m_source, &DataSource::dataSetReplaced, this, &FieldLink::changed);
    connect(m_source, &DataSource::activeChanged, this, &FieldLink::changed);
    connect(m_source, &DataSource::stateChanged, this, &FieldLink::changed);
    // The pending text was meant for the record left, so it goes even while editing; when rows are
    // merely read again, as below, it survives an ongoing edit.
    connect(m_source, &DataSource::recordChanged, this, [this] {
        m_pending.reset();
        changed();
    });
    connect(m_source, &DataSource::dataChanged, this, [this] {
        if (!editing())
            m_pending.reset();
        changed();
    });
    connect(m_source, &DataSource::fieldChanged, this, [this](int index) {
        const data::Field* f = field();
        if (!m_writing && f && f->Index() == index)
            changed();
    });
    // QPointers are cleared before destroyed() is emitted, so the control is shown here without a
    // field.
    connect(m_source, &QObject::destroyed, this, [this] { changed(); });
}

void FieldLink::changed()
{
    if (!editing())
        m_pending.reset();
    if (m_show)
        m_show();
}

data::Dataset* FieldLink::dataset() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

data::Field* FieldLink::field() const
{
    const data::Dataset* ds = dataset();
    if (!ds || !ds->Active() || m_fieldName.isEmpty())
        return nullptr;
    return ds->FindField(m_fieldName);
}

bool FieldLink::editing() const
{
    const data::Dataset* ds = dataset();
    return ds && (ds->State() == data::DatasetState::Edit || ds->State() == data::DatasetState::Insert);
}

bool FieldLink::canModify() const
{
    const data::Field* f = field();
    // A non-null field implies an open dataset, so dataset() needs no test of its own.
    return f && f->IsStored() && dataset()->CanModify();
}

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    data::Dataset* ds = dataset();
    if (ds->State() == data::DatasetState::Browse)
        ds->Edit();  // in an empty dataset this starts its first record
    return editing();
}

bool FieldLink::writeText(const QString& text)
{
    data::Field* f = field();
    if (!f || !editing())
        return false;
    try {
        Writing writing(m_writing);
        if (text.isEmpty() && f->DataType() != data::ColumnType::Text && f->DataType() != data::ColumnType::Memo)
            f->Clear();
        else
            f->SetAsString(text);
        m_pending.reset();
        return true;
    } catch (const data::FieldValueError&) {
        // If the field refuses "-" while "-5" is being typed, "-" waits here and the next
        // keystroke replaces it. Other exceptions pass to the caller.
        m_pending = text;
        return false;
    }
}

void FieldLink::writeValue(const QVariant& value)
{
    data::Field* f = field();
    if (!f || !editing())
        return;
    Writing writing(m_writing);
    f->SetValue(value);
}

void FieldLink::commit()
{
    if (!m_pending)
        return;
    data::Field* f = field();
    // With no record in edit the text has nowhere to go and is dropped without an error.
    if (!f || !editing()) {
        m_pending.reset();
        return;
    }
    // A copy, since a notice during the write may reset m_pending.
    const QString text = *m_pending;
    Writing writing(m_writing);
    f->SetAsString(text);  // throws the field's refusal; the text stays pending
    m_pending.reset();
}

bool FieldLink::leave(const QFocusEvent& event)
{
    if (!isFocusMove(event))
        return false;
    if (runHandler([this] { commit(); }))
        return true;
    // The refused text stays, and so does the focus (given back once this focus change is over).
    QTimer::singleShot(0, m_control, [control = m_control] { control->setFocus(Qt::OtherFocusReason); });
    return false;
}

void FieldLink::updateRecord(const data::Dataset& dataset)
{
    for (FieldLink* link : allLinks())
        if (link->dataset() == &dataset)
            link->commit();
}

} // namespace vandra::ui
