#include "shell/record_editors/EditorCommon.h"

#include <stdexcept>
#include <QAbstractButton>
#include <QLabel>
#include "platform/data/Table.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ProgressBar.h"
#include "shell/core/mastform.h"
#include "shell/core/startinf.h"

namespace kolvik {
namespace {

const QStringList navigatorHints{"First|First record", "Prior|Prior record", "Next|Next record",
                                 "Last|Last record",   "Insert|Insert record", "Delete|Delete record",
                                 "Edit|Edit record",   "Post|Post edit",       "Cancel|Cancel edit",
                                 "Refresh|Refresh data"};

// A whole number of 1 or more, else none.
std::optional<int> positiveKey(const QString& text)
{
    bool ok = false;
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
    if ((table.State() == vandra::data::DatasetState::Edit || table.State() == vandra::data::DatasetState::Insert)
        && table.Modified())
        table.Post();
}

void setNavigatorHints(vandra::ui::DBNavigator& navigator, const QString& deleteHint)
{
    for (int i = 0; i < vandra::ui::NavigateButtonCount; ++i)
        navigator.setHint(vandra::ui::NavigateButton(i), navigatorHints.at(i));
    if (!deleteHint.isEmpty())
        navigator.setHint(vandra::ui::NavigateButton::Delete, deleteHint);
}

int askStartingKey(const QString& keyColumn)
{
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

void startProgress(const QString& label, int maximum)
{
    if (!fmStartInfo)
        return;
    fmStartInfo->Label1->setText(label);
    fmStartInfo->pbInfo->setValue(0);
    fmStartInfo->pbInfo->setMaximum(maximum);
    fmStartInfo->pbInfo->setStep(1);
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
