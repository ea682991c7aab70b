/*
 * Shows a list of texts as radio buttons whose ids in a QButtonGroup are their list positions, so
 * the checked id is the item index without any lookup. Real clicks and choose() both end in the
 * group's idClicked signal, which runs onClick. setItemIndex() changes the check state directly
 * and so bypasses that signal.
 */
#include "platform/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>
#include "platform/ui/Handler.h"

namespace vandra::ui {

RadioGroup::RadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int) {
        if (onClick)
            runHandler(onClick);
    });
}

void RadioGroup::setItems(const QStringList& items)
{
    // Replacing the items also drops the choice: the new buttons start unchecked, so itemIndex()
    // is -1 until one is chosen.
    for (QRadioButton* button : m_buttons) {
        m_group->removeButton(button);
        delete button;
    }
    m_buttons.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The explicit id matters: without it the group would hand out negative ids of its own,
        // and itemIndex() would no longer be a list position.
        m_group->addButton(button, int(i));
        layout()->addWidget(button);
        m_buttons << button;
    }
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (const QRadioButton* button : m_buttons)
        texts << button->text();
    return texts;
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= m_buttons.size()) {
        // An exclusive group keeps one button checked; clearing needs the exclusivity off briefly.
        m_group->setExclusive(false);
        for (QRadioButton* button : m_buttons)
            button->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    m_buttons[index]->setChecked(true);
}

void RadioGroup::choose(int index)
{
    // click() goes through the button's normal click path, so onClick runs; an index outside the
    // list is ignored.
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index]->click();
}

} // namespace vandra::ui
