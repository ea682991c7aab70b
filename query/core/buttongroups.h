#pragma once
// Radio buttons of an exclusive group can only be switched off all together by lifting the group's
// exclusivity for a moment.
#include <QAbstractButton>
#include <QButtonGroup>

namespace tessik {

inline void uncheckAll(QButtonGroup& group)
{
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

} // namespace tessik
