/*
 * Lends the one shared pick dialog to a caller: the query is loaded into FindBySQL, the dialog is
 * adjusted and shown modally, and a scope guard then resets its look.
 */
#include "shell/deposit_editors/PickBySQL.h"

#include <stdexcept>
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/selbysql.h"

namespace kolvik {

namespace {

const QString cancelCaption = QStringLiteral("Cancel");

// Puts the dialog back as every other use expects it, also when the showing failed.
struct Restore {
    TfmSelectBySQL& dialog;
    ~Restore()
    {
        dialog.Rolodex->setVisible(true);
        dialog.buSelect->setVisible(true);
        dialog.buCancel->setText(cancelCaption);
    }
};

} // namespace

void pickBySQL(TdmGlobal& dm, const QStringList& sql, const QString& caption, const PickLayout& layout)
{
    if (!fmSelectBySQL)
        throw std::logic_error("The editor's pick dialog fmSelectBySQL has not been created");
    TfmSelectBySQL& dialog = *fmSelectBySQL;
    dm.FindBySQL->Close();
    dm.FindBySQL->SetSQL(sql);
    dialog.setWindowTitle(caption);
    dialog.DBGrid1->setMultiSelect(false);
    // Created before the first change to the controls, so an exception from any later line still
    // restores them. The caption, query and single selection are not reset.
    const Restore restore{dialog};
    dialog.Rolodex->setVisible(layout.rolodex);
    dialog.buSelect->setVisible(layout.select);
    dialog.buCancel->setText(layout.cancelCaption.isEmpty() ? cancelCaption : layout.cancelCaption);
    vandra::ui::dialogs().showModal(dialog);
}

} // namespace kolvik
