#pragma once
// A data-aware check box. A yes/no field is checked when true. Another field is checked when its
// text equals one of valueChecked's texts (separated by ';', compared ignoring case); clicking
// writes the first of valueChecked or valueUnchecked. NULL shows unchecked. A read-only box (set at
// run time) is shown greyed and is not changed by a click or a key.
// Events of the user's actions: onEnter, onExit (focus, as FocusScope tells).
#include <functional>
#include <QCheckBox>
#include "platform/ui/FieldLink.h"
#include "platform/ui/FocusScope.h"

namespace vandra::ui {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(const QString& caption = {}, QWidget* parent = nullptr);

    FieldLink& link() { return *m_link; }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    QString valueChecked() const { return m_checked; }
    void setValueChecked(const QString& values);
    QString valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString& values);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // Whether a value of the field shows as checked (also for rows other than the current one).
    bool isCheckedValue(const QVariant& value) const;

    std::function<void()> onEnter;
    std::function<void()> onExit;

protected:
    void nextCheckState() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();

    FieldLink* m_link;
    QString m_checked = QStringLiteral("True");
    QString m_unchecked = QStringLiteral("False");
    bool m_readOnly = false;
    ControlFocus m_focus;
};

} // namespace vandra::ui
