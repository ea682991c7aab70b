#pragma once
// What the record editors' windows share: the navigators' hints, the prompts for a starting key and a
// "Go to" key, the progress window's steps, and the texts and hints set when a window is created.
#include <optional>
#include <QList>
#include <QString>
#include <QWidget>
#include "platform/ui/ControlTexts.h"

class QPushButton;
class QToolButton;

namespace vandra::data {
class DataSource;
class Table;
}

namespace vandra::ui {
class DBNavigator;
}

namespace kolvik {

// Names a control and places it in its parent's client coordinates.
template <typename Control>
Control* place(Control* control, const QString& name, int x, int y, int width, int height)
{
    control->setObjectName(name);
    control->setGeometry(x, y, width, height);
    return control;
}
// A caption label beside a control.
void addLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int width = 120);

// Posts a row being edited or inserted when it has changes.
void postIfModified(vandra::data::Table& table);

// The ten hints of every navigator; deleteHint, when given, replaces the fifth ("Delete|Delete record").
void setNavigatorHints(vandra::ui::DBNavigator& navigator, const QString& deleteHint = {});

// A new master key when the table is empty: the input box "Starting KEY" ("Enter starting value for
// KEY: ", default "1"; Cancel gives the default), asked again with "You entered an invalid value, try
// again!" until the answer is a whole number of 1 or more (the pick dialogs take 0 and below for
// nothing chosen).
int askStartingKey(const QString& keyColumn);

// The "Go to" input query. None when cancelled or refused; a refused answer (not a whole number of 1
// or more) is told "The value you entered was invalid!" and sets invalid.
std::optional<int> askGoTo(const QString& caption, const QString& keyColumn, bool& invalid);

using vandra::ui::ControlText;
using vandra::ui::applyTexts;

// A ranked page's navigator (Insert, Delete, Post), Renumber, Up and Down buttons at x, top, named after
// the table ("dnMineowner", "buRenumberMineowner", "sbUpMineowner", "sbDownMineowner"), with their hints.
struct RankButtons {
    vandra::ui::DBNavigator* navigator;
    QPushButton* renumber;
    QToolButton* up;
    QToolButton* down;
};
RankButtons addRankButtons(QWidget* sheet, const QString& table, vandra::data::DataSource* source, int x, int top);

// The reference button: "Unlink" and its hint while the record has a reference, else "Link".
void showReferenceButton(QPushButton& button, bool linked);
// Unlinks the master's reference (linked) or links the one picked in the reference pick dialog, and
// posts the master; a cancelled pick changes nothing.
void toggleReference(vandra::data::Table& master, bool linked);

// The progress window: label, position 0, maximum, step 1, repainted with the main window.
void startProgress(const QString& label, int maximum);
void stepProgress();
void hideProgress();

} // namespace kolvik
