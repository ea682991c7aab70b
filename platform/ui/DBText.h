#pragma once
// A data-aware label: the field's display text, read-only.
#include <QLabel>
#include "platform/ui/FieldLink.h"

namespace vandra::ui {

class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    FieldLink& link() { return *m_link; }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

private:
    FieldLink* m_link;
};

} // namespace vandra::ui
