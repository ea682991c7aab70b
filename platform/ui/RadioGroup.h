#pragma once
// A radio group: a framed list of exclusive choices with an item index (-1: none chosen).
// onClick runs when the user chooses an item; setting the index from code does not run it.
#include <functional>
#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

namespace vandra::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& caption = {}, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;
    int itemIndex() const;
    void setItemIndex(int index);
    // For tests: chooses an item as the user does.
    void choose(int index);

    std::function<void()> onClick;

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

} // namespace vandra::ui
