/*
 * Turns button presses into dataset calls and enables the buttons from the dataset's state. A
 * press goes through runHandler to click, which calls act for an open dataset and then onClick. An
 * error leaves click before onClick is reached, and a false result from act ends it early. In the
 * other direction, the watched data source calls updateButtons, which works out the state of the
 * whole row again.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/ui/WatchDataSource.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hints.h"

namespace vandra::ui {
namespace {

// Label and hint of one button, read as UTF-8.
struct ButtonDescription {
    const char* glyph;
    const char* hint;
};

// In NavigateButton order.
constexpr std::array<ButtonDescription, NavigateButtonCount> Descriptions{{
    {"|\u25C0", "First|First record"},
    {"\u25C0", "Prior|Prior record"},
    {"\u25B6", "Next|Next record"},
    {"\u25B6|", "Last|Last record"},
    {"+", "Insert|Insert record"},
    {"\u2212", "Delete|Delete record"},
    {"\u25B2", "Edit|Edit record"},
    {"\u2714", "Post|Post edit"},
    {"\u2716", "Cancel|Cancel edit"},
    {"\u21BB", "Refresh|Refresh data"},
}};

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < NavigateButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(Descriptions[size_t(i)].glyph));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        ui::setHint(b, QString::fromUtf8(Descriptions[size_t(i)].hint));
        // Each button's handler needs its own copy, since i has moved on by the time of a press.
        const auto which = NavigateButton(i);
        connect(b, &QToolButton::clicked, this, [this, which] { runHandler([&] { click(which); }); });
        layout->addWidget(b);
        m_buttons[size_t(i)] = b;
    }
    // There is no data source yet, so this disables every button.
    updateButtons();
}

void DBNavigator::setDataSource(data::DataSource* source)
{
    // Otherwise the old source would go on calling updateButtons.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source)
        watchDataSource(source, this, &DBNavigator::updateButtons);
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<NavigateButton>& buttons)
{
    for (int i = 0; i < NavigateButtonCount; ++i)
        m_buttons[size_t(i)]->setVisible(buttons.contains(NavigateButton(i)));
}

bool DBNavigator::isButtonVisible(NavigateButton which) const
{
    // isVisible() would also be false while the window is not yet shown; isHidden() tells only
    // what was set on the button itself.
    return !button(which)->isHidden();
}

void DBNavigator::setHint(NavigateButton which, const QString& hint)
{
    ui::setHint(button(which), hint);
}

void DBNavigator::updateButtons()
{
    const data::Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    const bool active = ds && ds->Active();
    const bool browsing = active && ds->State() == data::DatasetState::Browse;
    // Any open state other than Browse counts as editing, so a record being inserted enables Post
    // and Cancel and disables Edit.
    const bool editing = active && !browsing;
    const bool canModify = active && ds->CanModify();
    const bool empty = !active || ds->IsEmpty();
    const bool upEnabled = active && !ds->Bof();
    const bool downEnabled = active && !ds->Eof();
    // One value per button in NavigateButton order. For an open, empty, writable dataset in
    // Browse, Insert and Edit are enabled while Delete, Post and Cancel are not.
    const std::array<bool, NavigateButtonCount> enabled{
        upEnabled, upEnabled, downEnabled, downEnabled,
        canModify, canModify && !empty, canModify && browsing, canModify && editing, canModify && editing,
        active};
    for (int i = 0; i < NavigateButtonCount; ++i)
        m_buttons[size_t(i)]->setEnabled(enabled[size_t(i)]);
}

void DBNavigator::click(NavigateButton which)
{
    data::Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    // With a closed dataset act is skipped and onClick still runs.
    if (ds && ds->Active() && !act(which, *ds))
        return;
    if (onClick)
        onClick(which);
}

bool DBNavigator::act(NavigateButton which, data::Dataset& ds)
{
    // Cancel gives up the changes, so pending texts are not written for it. For the others this
    // comes first, so beforeAction and the action find them in the record.
    if (which != NavigateButton::Cancel)
        FieldLink::updateRecord(ds);
    // Returning true lets onClick run although nothing was deleted; beforeAction is not asked in
    // this case.
    if (which == NavigateButton::Delete && m_confirmDelete
        && dialogs().confirm(QStringLiteral("Delete record?"), Buttons::OkCancel) != ModalResult::Ok)
        return true;
    // Without a beforeAction, or when it leaves the flag alone, the action goes ahead.
    bool proceed = true;
    if (beforeAction)
        beforeAction(which, proceed);
    if (!proceed)
        return false;
    switch (which) {
    case NavigateButton::First: ds.First(); break;
    case NavigateButton::Prior: ds.Prior(); break;
    case NavigateButton::Next: ds.Next(); break;
    case NavigateButton::Last: ds.Last(); break;
    case NavigateButton::Insert: ds.Insert(); break;
    case NavigateButton::Delete: ds.Delete(); break;
    case NavigateButton::Edit: ds.Edit(); break;
    case NavigateButton::Post: ds.Post(); break;
    case NavigateButton::Cancel: ds.Cancel(); break;
    case NavigateButton::Refresh: ds.Refresh(); break;
    }
    return true;
}

} // namespace vandra::ui
