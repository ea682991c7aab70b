/*
 * Keeps a tab bar, a stack and a list of sheets in step. Tab indexes are positions in the sheet
 * list, while the stack is addressed by widget, so its own order does not matter. A tab change by
 * the user goes through userSelected, which may refuse it before the stack follows; changes from
 * code set m_fromCode, so the tab bar's signal is ignored and no change handler runs.
 */
#include "platform/ui/PageControl.h"

#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include "platform/ui/Handler.h"
#include "platform/ui/ShowOrder.h"

namespace vandra::ui {
namespace {

// Runs code with a flag set, putting the flag back afterwards.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    // Restores the old value rather than false, so nested scopes keep the flag set until the
    // outermost ends.
    ~FlagScope() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

TabSheet::TabSheet(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

void TabSheet::setCaption(const QString& caption)
{
    m_caption = caption;
    // A sheet not yet added has no control; addSheet reads the caption later.
    if (m_control)
        m_control->updateCaption(this);
}

void TabSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && onShow)
        reportShown(this, [this] {
            // Tested again when the report runs, because calling an empty std::function throws.
            if (onShow)
                onShow();
        });
}

void TabSheet::setVisible(bool visible)
{
    showInOrder([&] { QWidget::setVisible(visible); });
}

PageControl::PageControl(QWidget* parent)
    : QWidget(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_stack->setFrameShape(QFrame::StyledPanel);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_fromCode)
            return;
        runHandler([&] { userSelected(index); });
    });
}

TabSheet* PageControl::addSheet(TabSheet* sheet)
{
    // Adding the first tab makes it current and emits currentChanged, which must not pass for a
    // user's choice.
    FlagScope scope(m_fromCode);
    sheet->m_control = this;
    m_sheets << sheet;
    m_stack->addWidget(sheet);
    m_tabs->addTab(sheet->caption());
    if (m_sheets.size() == 1)
        m_stack->setCurrentWidget(sheet);
    return sheet;
}

TabSheet* PageControl::activePage() const
{
    return qobject_cast<TabSheet*>(m_stack->currentWidget());
}

int PageControl::activePageIndex() const
{
    return indexOf(activePage());
}

void PageControl::setActivePage(TabSheet* sheet)
{
    const int index = indexOf(sheet);
    // A null or foreign sheet has index -1 and is ignored.
    if (index < 0)
        return;
    FlagScope scope(m_fromCode);
    m_tabs->setCurrentIndex(index);
    m_stack->setCurrentWidget(sheet);
}

void PageControl::setActivePageIndex(int index)
{
    // An index out of range gives a null sheet, which setActivePage ignores.
    setActivePage(m_sheets.value(index));
}

bool PageControl::tabVisible(const TabSheet* sheet) const
{
    const int index = indexOf(sheet);
    return index >= 0 && m_tabs->isTabVisible(index);
}

void PageControl::setTabVisible(TabSheet* sheet, bool visible)
{
    const int index = indexOf(sheet);
    if (index < 0)
        return;
    FlagScope scope(m_fromCode);
    m_tabs->setTabVisible(index, visible);
    // Hiding the active tab makes the tab bar choose another; the sheets follow it.
    if (TabSheet* current = m_sheets.value(m_tabs->currentIndex()))
        m_stack->setCurrentWidget(current);
}

int PageControl::pageIndex(const TabSheet* sheet) const
{
    return indexOf(sheet);
}

void PageControl::setPageIndex(TabSheet* sheet, int index)
{
    const int from = indexOf(sheet);
    if (from < 0 || index < 0 || index >= m_sheets.size() || index == from)
        return;
    FlagScope scope(m_fromCode);
    m_tabs->moveTab(from, index);
    // Must repeat the tab's move exactly, or indexes would name the wrong sheets: moving 0 to 2
    // turns A, B, C into B, C, A in both.
    m_sheets.move(from, index);
}

void PageControl::updateCaption(TabSheet* sheet)
{
    const int index = indexOf(sheet);
    if (index >= 0)
        m_tabs->setTabText(index, sheet->caption());
}

void PageControl::userSelected(int index)
{
    TabSheet* target = m_sheets.value(index);
    if (!target || target == activePage())
        return;
    bool allow = true;
    bool handled = true;
    if (onChanging)
        handled = runHandler([&] { onChanging(allow); });
    // A handler that throws refuses the move as well. The tab bar has already switched, so it is
    // set back to the page the stack still shows.
    if (!allow || !handled) {
        FlagScope scope(m_fromCode);
        m_tabs->setCurrentIndex(activePageIndex());
        return;
    }
    // Switched before onChange, so that activePage() is the new page there. An error in onChange
    // is caught by the caller's runHandler and leaves the new page active.
    m_stack->setCurrentWidget(target);
    if (onChange)
        onChange();
}

int PageControl::indexOf(const TabSheet* sheet) const
{
    return int(m_sheets.indexOf(const_cast<TabSheet*>(sheet)));
}

} // namespace vandra::ui
