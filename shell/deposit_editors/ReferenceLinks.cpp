#include "shell/deposit_editors/ReferenceLinks.h"

#include <stdexcept>
#include <QAbstractButton>
#include <QLayout>
#include <QPushButton>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selref.h"
#include "shell/deposit_editors/AgeData.h"
#include "shell/deposit_editors/EditorFrame.h"

namespace kolvik {

using vandra::data::Table;

const QString linkCaption = QStringLiteral("Link");
const QString linkReferenceHint = QStringLiteral("Link reference|Link a reference record to this record");
const QString unlinkReferenceHint = QStringLiteral("Unlink reference|Unlink a reference record from this record");

namespace {

const QString unlinkCaption = QStringLiteral("Unlink");
const QString alreadyLinked = QStringLiteral("This record is already linked!");
const QString notLinkedToDeposit = QStringLiteral("That reference is not linked to this deposit!");
const QString notLinkedToGroup = QStringLiteral("That reference is not linked to this deposit group!");
const QString linkObjectHint = QStringLiteral("Link object dated|Link an object dated record to this record");
const QString unlinkObjectHint = QStringLiteral("Unlink object dated|Unlink the object dated record from this record");

QAbstractButton& button(const TfmEditorFrame& fm, const QString& name)
{
    return static_cast<QAbstractButton&>(fm.control(name));
}

bool hasValue(const Table& table, const QString& column)
{
    return table.Active() && !table.IsEmpty() && !table.FieldByName(column)->IsNull();
}

// The Deposit Type and Sample Data rule: Link at the table's end or on a row without a reference.
void showByReference(const TfmEditorFrame& fm, const QString& tableName)
{
    const Table& table = dmGlobal->table(tableName);
    const bool linked = !table.Eof() && hasValue(table, QStringLiteral("REFNO"));
    showLinkButton(button(fm, "buLink" + componentName(tableName) + "REFNO"), linked, linkReferenceHint,
                   unlinkReferenceHint);
}

Table& referenceLinks(const TfmEditorFrame& fm)
{
    return dmGlobal->table(fm.frame().side->referenceLinkTable);
}

QVariant masterKey(const TfmEditorFrame& fm)
{
    const EditorSide& side = *fm.frame().side;
    return dmGlobal->table(side.masterTable).FieldByName(side.keyColumn)->Value();
}

} // namespace

void linkReference(const TfmEditorFrame& fm)
{
    if (!fmSelectRef)
        throw std::logic_error("The editor's reference picker fmSelectRef has not been created");
    vandra::ui::dialogs().showModal(*fmSelectRef);
    if (SelectedRefNo <= 0)
        return;
    Table& links = referenceLinks(fm);
    const EditorSide& side = *fm.frame().side;
    // Only an existing pair is "already linked"; any other failure of the post is reported as itself.
    const int linked = dmGlobal->Database1
                           .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND REFNO = ?")
                                       .arg(links.TableName(), side.keyColumn),
                                   {masterKey(fm), SelectedRefNo})
                           .toInt();
    if (linked > 0) {
        vandra::ui::dialogs().showMessage(alreadyLinked);
        return;
    }
    links.Insert();
    try {
        links.FieldByName(QStringLiteral("REFNO"))->SetAsInteger(SelectedRefNo);
        links.Post();
    } catch (...) {
        links.Cancel();
        throw;
    }
}

void unlinkReference(const TfmEditorFrame& fm)
{
    Table& links = referenceLinks(fm);
    const EditorSide& side = *fm.frame().side;
    const bool found = links.Active() && !links.IsEmpty()
        && links.Locate(side.keyColumn + ";REFNO",
                        QVariantList{masterKey(fm), links.FieldByName(QStringLiteral("REFNO"))->Value()});
    if (!found) {
        vandra::ui::dialogs().showMessage(side.keyColumn == QLatin1String("DEPNO") ? notLinkedToDeposit
                                                                                    : notLinkedToGroup);
        return;
    }
    links.Delete();  // its citation rows stay, as the editor has always left them
}

void showLinkButton(QAbstractButton& b, bool linked, const QString& linkHint, const QString& unlinkHint)
{
    b.setText(linked ? unlinkCaption : linkCaption);
    vandra::ui::setHint(&b, linked ? unlinkHint : linkHint);
}

void linkReferenceClick(TfmEditorFrame& fm, Table& table, QAbstractButton& b)
{
    if (b.text() == linkCaption) {
        if (!fmSelectRef)
            throw std::logic_error("The editor's reference picker fmSelectRef has not been created");
        table.Edit();
        vandra::ui::dialogs().showModal(*fmSelectRef);
        if (SelectedRefNo > 0) {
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

void UpdateLinkButtons(TfmEditorFrame& fm)
{
    const vandra::ui::TabSheet* page = fm.pageControl->activePage();
    if (!page)
        return;
    const EditorSide& side = *fm.frame().side;
    const QString datings = sideName(side, QStringLiteral("dpradage"));
    if (page->objectName() == "ts" + componentName(datings)) {
        const Table& table = dmGlobal->table(datings);
        showLinkButton(button(fm, "buLink" + componentName(datings) + "REFNO"), hasValue(table, "REFNO"),
                       linkReferenceHint, unlinkReferenceHint);
        showLinkButton(button(fm, "buLink" + componentName(datings) + "OBJDATED"), hasValue(table, "OBJRANK"),
                       linkObjectHint, unlinkObjectHint);
    }
    for (const QString& table : {sideName(side, QStringLiteral("dpdeptyp")), sideName(side, QStringLiteral("dpsample"))})
        if (page->objectName() == "ts" + componentName(table))
            showByReference(fm, table);
}

void installReferenceLinks(TfmEditorFrame& fm)
{
    const EditorSide& side = *fm.frame().side;
    // The sample's Link button is no editing control: it stays enabled in browse mode.
    const QString samples = sideName(side, QStringLiteral("dpsample"));
    auto* sampleLink = new QPushButton(linkCaption, &fm.sheet("ts" + componentName(samples)));
    sampleLink->setObjectName("buLink" + componentName(samples) + "REFNO");
    fm.sheet("ts" + componentName(samples)).layout()->addWidget(sampleLink);
    for (const QString& table : {sideName(side, QStringLiteral("dpdeptyp")), samples}) {
        QAbstractButton& b = button(fm, "buLink" + componentName(table) + "REFNO");
        vandra::ui::setHint(&b, linkReferenceHint);
        vandra::ui::Form::connectHandler(&b, &QAbstractButton::clicked, &fm,
                                         [&fm, &b, table] { linkReferenceClick(fm, dmGlobal->table(table), b); });
    }
    vandra::ui::Form::connectHandler(&button(fm, QStringLiteral("buLinkReference")), &QAbstractButton::clicked, &fm,
                                     [&fm] { linkReference(fm); });
    vandra::ui::Form::connectHandler(&button(fm, QStringLiteral("buUnlinkReference")), &QAbstractButton::clicked, &fm,
                                     [&fm] { unlinkReference(fm); });
    fm.onUpdateLinkButtons = [&fm] { UpdateLinkButtons(fm); };
}

} // namespace kolvik
