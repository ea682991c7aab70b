#pragma once
// The tie of one data-aware control to one field of a data source's dataset.
// The control shows the field of the current record and is told to show it again whenever the
// dataset opens or closes, changes state, moves, reads its rows, or the field's value changes other
// than through this control. What the user types is written to the field as it is typed; a text the
// field refuses stays pending and is written, with its error, when the control is left or the
// record is about to be posted or left through a navigator (updateRecord).
#include <functional>
#include <QObject>
#include <QPointer>
#include "platform/data/DataSource.h"

class QFocusEvent;
class QWidget;

namespace vandra::ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    // control owns the link; show is run to show the field again.
    FieldLink(QWidget* control, std::function<void()> show);
    ~FieldLink() override;

    data::DataSource* dataSource() const { return m_source; }
    void setDataSource(data::DataSource* source);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);

    data::Dataset* dataset() const;
    // The field on an open dataset, or nullptr.
    data::Field* field() const;
    bool editing() const;  // the dataset is in Edit or Insert state
    // Whether the user may change the value: an open dataset that can be written and a stored field.
    bool canModify() const;
    // Puts the dataset into Edit when it browses; whether the record can now take the user's value.
    bool edit();

    // Writes a value the user gave; a refused value stays pending (see above). Returns whether written.
    bool writeText(const QString& text);
    void writeValue(const QVariant& value);
    // Writes a pending text; throws the field's error when it is still refused.
    void commit();
    // On the control's focus-out event: whether the control is really left (not for a popup or
    // another window), its pending text written. A refusal is shown in the default error box and the
    // focus goes back to the control; then false.
    bool leave(const QFocusEvent& event);
    bool pending() const { return m_pending.has_value(); }
    void discardPending() { m_pending.reset(); }

    // Writes the pending texts of every control showing this dataset; throws the first refusal.
    static void updateRecord(const data::Dataset& dataset);

private:
    void reconnect();
    void changed();

    QWidget* m_control;
    std::function<void()> m_show;
    QPointer<data::DataSource> m_source;
    QString m_fieldName;
    std::optional<QString> m_pending;
    bool m_writing = false;
};

} // namespace vandra::ui
