/*
 * Lays out one exclusive group of letter buttons in rows. The button ids run from 0 and serve as
 * tab indexes throughout; perRow gives the column count that both heightForWidth and placeTabs
 * use, so the height asked for matches the rows placed.
 */
#include "platform/ui/LetterTabs.h"

#include <algorithm>
#include <QButtonGroup>
#include <QToolButton>
#include "platform/ui/Handler.h"

namespace vandra::ui {

LetterTabs::LetterTabs(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    for (int i = 0; i < TabCount; ++i) {
        auto* tab = new QToolButton(this);
        tab->setText(QString(QChar(u'A' + i)));
        tab->setCheckable(true);
        tab->setAutoRaise(true);
        tab->setFocusPolicy(Qt::NoFocus);
        m_group->addButton(tab, i);
        m_tabs << tab;
    }
    m_tabs.front()->setChecked(true);
    // idClicked follows a click, including the one press makes, but not setChecked, so setTabIndex
    // stays silent.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        if (onLetter)
            runHandler([&] { onLetter(index); });
    });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    placeTabs();
}

void LetterTabs::setTabWidth(int width)
{
    m_tabWidth = std::max(1, width);
    placeTabs();
    updateGeometry();
}

int LetterTabs::tabIndex() const
{
    return m_group->checkedId();
}

void LetterTabs::setTabIndex(int index)
{
    // An index outside 0 to 25 finds no button and changes nothing.
    if (QAbstractButton* tab = m_group->button(index))
        tab->setChecked(true);
}

void LetterTabs::press(int index)
{
    if (QAbstractButton* tab = m_group->button(index))
        tab->click();
}

int LetterTabs::perRow(int width) const
{
    // At least one column, even when narrower than a tab, so the callers never divide by zero.
    return std::clamp(width / m_tabWidth, 1, TabCount);
}

int LetterTabs::heightForWidth(int width) const
{
    const int columns = perRow(width);
    // Rounds the rows up: width 200 with tabs of 26 gives 7 columns, (26 + 6) / 7 = 4 rows and a
    // height of 80.
    return ((TabCount + columns - 1) / columns) * m_tabHeight;
}

QSize LetterTabs::sizeHint() const
{
    return {TabCount * m_tabWidth, m_tabHeight};
}

void LetterTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTabs();
}

void LetterTabs::placeTabs()
{
    const int columns = perRow(width() > 0 ? width() : TabCount * m_tabWidth);
    // With 7 columns, tab 10 goes to column 3 of row 1, at x 78 and y 20.
    for (int i = 0; i < TabCount; ++i)
        m_tabs[i]->setGeometry((i % columns) * m_tabWidth, (i / columns) * m_tabHeight, m_tabWidth, m_tabHeight);
}

} // namespace vandra::ui
