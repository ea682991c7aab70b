/*
 * Keeps a row of checkable tool buttons where at most one is down. Qt flips the clicked button
 * first; the handler then raises the others and reports the click to onClick.
 */
#include "shell/core/pickers/SortButtons.h"

#include <QToolButton>
#include "platform/ui/Handler.h"

namespace kolvik {

SortButtons::SortButtons(QWidget* parent) : QObject(parent), m_parent(parent) {}

QToolButton* SortButtons::add(const QString& objectName, const QString& caption, const QRect& geometry)
{
    auto* button = new QToolButton(m_parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setCheckable(true);
    button->setGeometry(geometry);
    // The position at the time of adding becomes the button's index for good, so the order of the
    // add calls defines the indexes.
    const int index = int(m_buttons.size());
    connect(button, &QToolButton::clicked, this, [this, index](bool down) {
        vandra::ui::runHandler([this, index, down] { clicked(index, down); });
    });
    m_buttons << button;
    return button;
}

int SortButtons::downIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked())
            return i;
    return -1;
}

// setChecked does not emit clicked, so onClick is not run from here. An index that matches no
// button, such as -1, raises all.
void SortButtons::setDown(int index)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
}

void SortButtons::clicked(int index, bool down)
{
    if (down)
        setDown(index);
    if (onClick)
        onClick(index, down);
}

} // namespace kolvik
