#pragma once
// A data-aware combo box: the combo box of ComboBox.h showing a field's text. Typing or choosing
// from the list puts the dataset into Edit and writes the field; a key is refused when the record
// cannot be written or the combo is read-only. The text that the field refuses is written, with its
// error, on leaving.
#include "platform/ui/ComboBox.h"
#include "platform/ui/FieldLink.h"

namespace vandra::ui {

class DBComboBox : public ComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr, Style style = Style::DropDown);

    FieldLink& link() { return *m_link; }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

protected:
    bool beforeUserChange() override;
    void userChanged() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();

    FieldLink* m_link;
};

} // namespace vandra::ui
