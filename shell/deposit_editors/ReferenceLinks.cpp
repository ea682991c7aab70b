/*
 * Switches a row between naming a reference and naming none, with the button's caption serving as
 * the state. linkReferenceClick reads the caption to choose its branch, writes REFNO and lets
 * showLinkButton set the caption and hint for the next click. The caption therefore has to match
 * the current row before a click arrives, which ReferenceTabs sees to through UpdateLinkButtons.
 */
#include "shell/deposit_editors/ReferenceLinks.h"

#include <stdexcept>
#include <QAbstractButton>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selref.h"
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/ReferenceTabs.h"

namespace kolvik {

using vandra::data::Table;

const QString linkCaption = QStringLiteral("Link");
const QString linkReferenceHint = QStringLiteral("Link reference|Link a reference record to this record");
const QString unlinkReferenceHint = QStringLiteral("Unlink reference|Unlink a reference record from this record");

namespace {

const QString unlinkCaption = QStringLiteral("Unlink");

} // namespace

void showLinkButton(QAbstractButton& b, bool linked, const QString& linkHint, const QString& unlinkHint)
{
    b.setText(linked ? unlinkCaption : linkCaption);
    vandra::ui::setHint(&b, linked ? unlinkHint : linkHint);
}

void linkReferenceClick(TfmEditorFrame& fm, Table& table, QAbstractButton& b)
{
    // Only the link branch needs the picker, so a missing one does not stop an unlink.
    if (b.text() == linkCaption) {
        if (!fmSelectRef)
            throw std::logic_error("The editor's reference picker fmSelectRef has not been created");
        table.Edit();
        vandra::ui::dialogs().showModal(*fmSelectRef);
        if (SelectedRefNo > 0) {
            // Edit is called again so that the row is in edit when REFNO is set, whatever happened
            // while the picker was open.
            table.Edit();
            table.FieldByName(QStringLiteral("REFNO"))->SetAsInteger(SelectedRefNo);
            showLinkButton(b, true, linkReferenceHint, unlinkReferenceHint);
        }
    } else {
        table.Edit();
        table.FieldByName(QStringLiteral("REFNO"))->Clear();
        showLinkButton(b, false, linkReferenceHint, unlinkReferenceHint);
    }
    fm.update();
}

void installReferenceLinks(TfmEditorFrame& fm)
{
    // The constructor looks up buttons, navigators and the type grid by name, so the frame must
    // have built its controls before this call.
    new ReferenceTabs(fm);  // the frame's child
}

} // namespace kolvik
