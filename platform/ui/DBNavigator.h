#pragma once
// A data navigator: the ten buttons First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel and
// Refresh over a data source's dataset, each enabled as the dataset's state allows. The buttons never
// take the focus, so a control being edited keeps it; the navigator itself takes it when code gives
// it (setFocus), which ends the editing of the focused control and runs its exit. Each button's hint
// is "short|long".
// A press, when the dataset is open: pending texts of the dataset's controls are written; Delete asks
// "Delete record?" (OK/Cancel) first when confirmDelete is set and stops on Cancel; beforeAction
// runs and may refuse (proceed = false); the action runs. onClick runs after every press that no
// error or refusal stopped, also when the dataset is closed or the deletion was not confirmed.
#include <array>
#include <functional>
#include <QPointer>
#include <QWidget>
#include "platform/data/DataSource.h"

class QToolButton;

namespace vandra::ui {

enum class NavigateButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
constexpr int NavigateButtonCount = 10;

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_source; }
    void setDataSource(data::DataSource* source);  // also while the program runs

    // Only the buttons listed are shown, in the fixed order.
    void setVisibleButtons(const QList<NavigateButton>& buttons);
    bool isButtonVisible(NavigateButton button) const;
    void setHint(NavigateButton button, const QString& hint);
    bool confirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    QToolButton* button(NavigateButton button) const { return m_buttons[size_t(button)]; }
    // A press as from code: errors reach the caller. The buttons run it through runHandler.
    void click(NavigateButton button);

    std::function<void(NavigateButton button, bool& proceed)> beforeAction;
    std::function<void(NavigateButton button)> onClick;

private:
    void updateButtons();
    // Whether the action ran or was not confirmed; false when beforeAction refused it.
    bool act(NavigateButton button, data::Dataset& dataset);

    std::array<QToolButton*, NavigateButtonCount> m_buttons{};
    QPointer<data::DataSource> m_source;
    bool m_confirmDelete = true;
};

} // namespace vandra::ui
