/*
 * Supplies the small steps the record editors repeat: placing labels and rank buttons, prompting
 * for a key, setting or clearing a record's reference, and driving the progress window. The
 * functions keep no changing state of their own; they act on the tables and controls passed in and
 * on the shared windows fmSelectRef, fmStartInfo and fmMaster, which are tested for null before
 * use. Both key prompts send the answer through one parser, so they refuse the same input.
 * startProgress has to come before stepProgress, because it resets the position and sets the
 * maximum.
 */
#include "shell/record_editors/EditorCommon.h"

#include <stdexcept>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include "platform/data/Table.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ProgressBar.h"
#include "platform/data/Errors.h"
#include "shell/core/mastform.h"
#include "shell/core/pickers/selref.h"
#include "shell/core/startinf.h"

namespace kolvik {
namespace {

// Looked up by the numeric value of NavigateButton, so the order must follow that enum and there
// must be an entry for each of its NavigateButtonCount buttons.
const QStringList navigatorHints{"First|First record", "Prior|Prior record", "Next|Next record",
                                 "Last|Last record",   "Insert|Insert record", "Delete|Delete record",
                                 "Edit|Edit record",   "Post|Post edit",       "Cancel|Cancel edit",
                                 "Refresh|Refresh data"};

// A whole number of 1 or more, else none.
std::optional<int> positiveKey(const QString& text)
{
    bool ok = false;
    // Empty text, "2.5" and numbers too large for an int leave ok false; "-3" parses but fails the
    // range test; " 12 " gives 12.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

} // namespace

void addLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int width)
{
    place(new QLabel(text, parent), name, x, y, width, 20);
}

void postIfModified(vandra::data::Table& table)
{
    // A row opened for insert but not yet changed is not posted and stays in its insert state.
    if ((table.State() == vandra::data::DatasetState::Edit || table.State() == vandra::data::DatasetState::Insert)
        && table.Modified())
        table.Post();
}

void setNavigatorHints(vandra::ui::DBNavigator& navigator, const QString& deleteHint)
{
    for (int i = 0; i < vandra::ui::NavigateButtonCount; ++i)
        navigator.setHint(vandra::ui::NavigateButton(i), navigatorHints.at(i));
    // Has to follow the loop, which would otherwise overwrite the special text with the standard
    // one.
    if (!deleteHint.isEmpty())
        navigator.setHint(vandra::ui::NavigateButton::Delete, deleteHint);
}

int askStartingKey(const QString& keyColumn)
{
    // The loop ends only with a usable key: answering "0" and then "7" shows one error and returns
    // 7.
    for (;;) {
        const QString answer = vandra::ui::dialogs().inputBox(
            "Starting " + keyColumn, "Enter starting value for " + keyColumn + ": ", QStringLiteral("1"));
        if (const std::optional<int> key = positiveKey(answer))
            return *key;
        vandra::ui::dialogs().error(QStringLiteral("You entered an invalid value, try again!"));
    }
}

std::optional<int> askGoTo(const QString& caption, const QString& keyColumn, bool& invalid)
{
    // Cleared first so that the caller can tell the two empty results apart: a cancel leaves it
    // false, a refused answer sets it.
    invalid = false;
    const std::optional<QString> answer =
        vandra::ui::dialogs().inputQuery(caption, "Enter value for " + keyColumn, QString());
    if (!answer)
        return std::nullopt;
    const std::optional<int> key = positiveKey(*answer);
    if (!key) {
        invalid = true;
        vandra::ui::dialogs().showMessage(QStringLiteral("The value you entered was invalid!"));
    }
    return key;
}

RankButtons addRankButtons(QWidget* sheet, const QString& table, vandra::data::DataSource* source, int x, int top)
{
    using vandra::ui::NavigateButton;
    RankButtons buttons{};
    // The sheet is the Qt parent of all four controls and owns them; the returned pointers are for
    // access only. With top at 40 the navigator sits at 40, Renumber at 72 and the arrows side by
    // side at 104.
    buttons.navigator = place(new vandra::ui::DBNavigator(sheet), "dn" + table, x, top, 75, 25);
    buttons.navigator->setVisibleButtons({NavigateButton::Insert, NavigateButton::Delete, NavigateButton::Post});
    buttons.navigator->setDataSource(source);
    setNavigatorHints(*buttons.navigator);
    buttons.renumber = place(new QPushButton(QStringLiteral("Renumber"), sheet), "buRenumber" + table, x, top + 32, 75, 25);
    buttons.up = place(new QToolButton(sheet), "sbUp" + table, x, top + 64, 25, 25);
    buttons.up->setArrowType(Qt::UpArrow);
    buttons.down = place(new QToolButton(sheet), "sbDown" + table, x + 30, top + 64, 25, 25);
    buttons.down->setArrowType(Qt::DownArrow);
    vandra::ui::setHint(buttons.renumber, QStringLiteral("Renumber records|Press to renumber records from 1 to N"));
    vandra::ui::setHint(buttons.up, QStringLiteral("Move record up|Click to move current record up in list"));
    vandra::ui::setHint(buttons.down, QStringLiteral("Move record down|Click to move current record down in list"));
    return buttons;
}

void showReferenceButton(QPushButton& button, bool linked)
{
    button.setText(linked ? QStringLiteral("Unlink") : QStringLiteral("Link"));
    vandra::ui::setHint(&button, linked ? QStringLiteral("Unlink reference|Unlink a reference record from this record")
                                        : QStringLiteral("Link reference|Link a reference record to this record"));
}

void toggleReference(vandra::data::Table& master, bool linked)
{
    vandra::data::Field* refno = master.FieldByName(QStringLiteral("REFNO"));
    if (linked) {
        master.Edit();
        // A null value, not 0, marks the record as having no reference. The field can only be set
        // between Edit and Post.
        refno->SetValue(QVariant());
        master.Post();
        return;
    }
    if (!fmSelectRef)
        throw vandra::data::DataError(QStringLiteral("The reference picker is not open"));
    vandra::ui::dialogs().showModal(*fmSelectRef);
    // The picker reports through the global SelectedRefNo. The master enters edit state only after
    // a real pick, so a cancel leaves no open edit behind.
    if (SelectedRefNo > 0) {
        master.Edit();
        refno->SetAsInteger(SelectedRefNo);
        master.Post();
    }
}

void startProgress(const QString& label, int maximum)
{
    if (!fmStartInfo)
        return;
    fmStartInfo->Label1->setText(label);
    fmStartInfo->pbInfo->setValue(0);
    fmStartInfo->pbInfo->setMaximum(maximum);
    fmStartInfo->pbInfo->setStep(1);
    // repaint draws at once, whereas update would wait for the event loop, which a long-running
    // caller may not reach for some time.
    fmStartInfo->repaint();
    if (fmMaster)
        fmMaster->repaint();
}

void stepProgress()
{
    if (fmStartInfo)
        fmStartInfo->pbInfo->stepIt();
}

void hideProgress()
{
    if (fmStartInfo)
        fmStartInfo->hide();
}

} // namespace kolvik
