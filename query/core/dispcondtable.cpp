/*
 * Shows the rows of a given data source in a read-only grid and steps through them with a
 * navigator. Both controls are bound to the same source, so a navigator step also moves the grid's
 * current row. The source is not owned here and has to stay alive while the window uses it.
 */
#include "query/core/dispcondtable.h"

#include "query/core/TessikStrings.h"

namespace tessik {

using vandra::ui::NavigateButton;

TfmDisplayConditionTable::TfmDisplayConditionTable(vandra::data::DataSource& source, QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmDisplayConditionTable"));
    setWindowTitle(text(Str::ConditionTableCaption));
    setClientSize(400, 360);
    DBGrid1 = new vandra::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setGeometry(8, 8, 384, 300);
    DBGrid1->setDataSource(&source);
    DBNavigator1 = new vandra::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setGeometry(8, 320, 120, 28);
    const QList<NavigateButton> shown{NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last};
    DBNavigator1->setVisibleButtons(shown);
    const QStringList hints = text(Str::NavigatorHints).split(',');
    // The hint is picked by the button's enum value, not by its place in the shown list. The text
    // therefore needs an entry for each value up to the highest one used; value() gives an empty
    // hint when one is lacking.
    for (NavigateButton button : shown)
        DBNavigator1->setHint(button, hints.value(int(button)));
    DBNavigator1->setDataSource(&source);
    buClose = new QPushButton(text(Str::ButtonClose), this);
    buClose->setObjectName(QStringLiteral("buClose"));
    buClose->setGeometry(302, 320, 90, 28);
    connectHandler(buClose, &QPushButton::clicked, this, [this] { buCloseClick(); });
}

void TfmDisplayConditionTable::buCloseClick()
{
    close();
}

} // namespace tessik
