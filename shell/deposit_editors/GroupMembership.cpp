/*
 * Deposits and deposit groups are tied by rows of dpdg, each holding a DEPNO and DGNO pair, and
 * the handlers here add, remove and list those rows from either editor. Which buttons are
 * connected depends on the frame's command. A link or unlink handler reads its own side's key from
 * the master table's current row, gets the other side's key from pickBySQL through the global
 * SelectedNumber, and looks the pair up in dpdg before changing it. The links summary first counts
 * rows, then fetches keys through the shared query FindStuff, so its queries must run one after
 * another.
 */
#include "shell/deposit_editors/GroupMembership.h"

#include <algorithm>
#include <functional>
#include <vector>
#include <QAbstractButton>
#include <QScopeGuard>
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/MasterRecords.h"
#include "shell/deposit_editors/PickBySQL.h"

namespace kolvik {

using vandra::data::Table;

namespace {

const QString alreadyInGroup = QStringLiteral("The current deposit is already linked to this deposit group!");
const QString notInAnyGroup = QStringLiteral("This deposit is not linked to a deposit group!");
const QString alreadyMember = QStringLiteral("That deposit is already linked to this deposit group");
const QString noMembers = QStringLiteral("There are no deposits linked to this deposit group!");
const QString membersCaption = QStringLiteral("VNX -- Deposit(s) linked to this deposit group");
// Values passed to Locate with these fields must come in the same order: the deposit's key, then
// the group's.
const QString membershipFields = QStringLiteral("DEPNO;DGNO");

// One line of the links summary, for the referrer table at the same place in the frame's list.
struct LinkLine {
    const char* listedKey;
    const char* singular;
    const char* plural;
};
const std::vector<LinkLine> depositLines{{"DGNO", "deposit group record", "deposit group records"},
                                 {"MINENO", "mine record", "mine records"},
                                 {"PRODNO", "production record", "production records"},
                                 {"RESNO", "resource record", "resource records"}};
const std::vector<LinkLine> groupLines{{"DEPNO", "deposit record", "deposit records"},
                               {"PRODNO", "production record", "production records"},
                               {"RESNO", "resource record", "resource records"}};

bool isGroupEditor(const FrameSide& frame)
{
    return frame.command == EditorCommand::DepositGroup;
}

// Expects the master table to be open on a row; showCurrentLinks tests for that before it calls
// this.
int currentKey(const TfmEditorFrame& fm)
{
    const FrameSide& f = fm.frame();
    return dmGlobal->table(f.side->masterTable).FieldByName(f.side->keyColumn)->AsInteger();
}

// Callers that link check for the pair first, so this inserts without looking for a duplicate.
void addMembership(int depno, int dgno)
{
    Table& dpdg = *dmGlobal->dpdg;
    dpdg.Insert();
    dpdg.FieldByName(QStringLiteral("DEPNO"))->SetAsInteger(depno);
    dpdg.FieldByName(QStringLiteral("DGNO"))->SetAsInteger(dgno);
    try {
        dpdg.Post();
    } catch (...) {
        // A refused Post would leave dpdg in insert state with the half-made row, so it is dropped
        // before the error goes on to the caller.
        dpdg.Cancel();
        throw;
    }
}

void removeMembership(int depno, int dgno)
{
    Table& dpdg = *dmGlobal->dpdg;
    // Locate makes the pair's row current, which is the row Delete then removes; if the pair is
    // not there, nothing is deleted.
    if (dpdg.Locate(membershipFields, QVariantList{depno, dgno}))
        dpdg.Delete();
}

// The deposits of the group, by name, for Unlink and Display.
QStringList membersQuery(int dgno)
{
    // The join leaves out a member without a row in dpname and lists a member once for each of its
    // names there. DEPNO comes first, under the alias DEPNUMBER.
    return {"SELECT dpdg.DEPNO as DEPNUMBER,RANK,DEPNAME ", "FROM dpdg,dpname ",
            "WHERE dpname.DEPNO = dpdg.DEPNO and dpdg.DGNO = " + QString::number(dgno), "ORDER BY DEPNAME"};
}

// The first column of every row of the query, through FindStuff.
QStringList scratchValues(TdmGlobal& dm, const QStringList& sql)
{
    vandra::data::Query& query = *dm.FindStuff;
    // FindStuff is shared, so it is closed before it gets new text. The guard below closes it
    // again also when reading a row throws.
    query.Close();
    query.SetSQL(sql);
    query.Open();
    const auto close = qScopeGuard([&] { query.Close(); });
    QStringList values;
    for (; !query.Eof(); query.Next())
        values << query.Fields(0)->AsString();
    return values;
}

// The Display list: looked at, then closed.
PickLayout listToClose()
{
    PickLayout layout;
    layout.select = false;
    layout.cancelCaption = QStringLiteral("Close");
    return layout;
}

} // namespace

// The handlers hold fm by reference, so they may run only while the frame lives. The two branches
// use different button names, and a frame is asked only for the controls of its own branch;
// sbLinks is needed in both.
void installGroupMembership(TfmEditorFrame& fm)
{
    const auto connect = [&fm](const QString& button, const std::function<void()>& handler) {
        // The cast is unchecked: the names passed here must belong to controls derived from
        // QAbstractButton.
        TfmEditorFrame::connectHandler(static_cast<QAbstractButton*>(&fm.control(button)), &QAbstractButton::clicked,
                                       &fm, handler);
    };
    if (isGroupEditor(fm.frame())) {
        connect("buLinkDeposit", [&fm] { linkDepositToThisGroup(fm); });
        connect("buUnlinkDeposit", [&fm] { unlinkDepositFromThisGroup(fm); });
        connect("buDisplayDeposits", [&fm] { displayDepositsOfGroup(fm); });
    } else {
        connect("buLinkGroup", [&fm] { linkDepositToGroup(fm); });
        connect("buUnlinkGroup", [&fm] { unlinkDepositFromGroup(fm); });
    }
    connect("sbLinks", [&fm] { showCurrentLinks(fm); });
}

// The group is picked first, and only a positive SelectedNumber counts as a choice. A pair already
// in dpdg gives a message instead of a second row. The buttons and header are refreshed in each of
// these cases, a pick without a choice included.
void linkDepositToGroup(TfmEditorFrame& fm)
{
    pickBySQL(*dmGlobal, groupFrame().byNameQuery, groupFrame().byNameCaption);
    if (SelectedNumber > 0) {
        const int depno = currentKey(fm);
        if (dmGlobal->dpdg->Locate(membershipFields, QVariantList{depno, SelectedNumber}))
            vandra::ui::dialogs().information(alreadyInGroup);
        else
            addMembership(depno, SelectedNumber);
    }
    fm.UpdateLinkButtons();
    fm.UpdateHeader();
}

void unlinkDepositFromGroup(TfmEditorFrame& fm)
{
    if (dmGlobal->dpdg->IsEmpty()) {  // it holds the current deposit's memberships
        vandra::ui::dialogs().information(notInAnyGroup);
        return;
    }
    // The key is read before the pick because the query needs it: only groups this deposit belongs
    // to are offered.
    const int depno = currentKey(fm);
    pickBySQL(*dmGlobal,
              {"SELECT dpdg.DGNO as DGNUMBER,RANK,DGNAME ", "FROM dpdg,dgname ",
               "WHERE dgname.DGNO = dpdg.DGNO and dpdg.DEPNO = " + QString::number(depno), "ORDER BY DGNAME"},
              groupFrame().byNameCaption);
    if (SelectedNumber > 0)
        removeMembership(depno, SelectedNumber);
    fm.UpdateLinkButtons();
    fm.UpdateHeader();
}

// The mirror of linkDepositToGroup: here the picked number is the deposit and the current record
// is the group, so the arguments change places. The frame is const because no header is refreshed.
void linkDepositToThisGroup(const TfmEditorFrame& fm)
{
    pickBySQL(*dmGlobal, depositFrame().byNameQuery, depositFrame().byNameCaption);
    if (SelectedNumber <= 0)
        return;
    const int dgno = currentKey(fm);
    if (dmGlobal->dpdg->Locate(membershipFields, QVariantList{SelectedNumber, dgno}))
        vandra::ui::dialogs().information(alreadyMember);
    else
        addMembership(SelectedNumber, dgno);
}

void unlinkDepositFromThisGroup(const TfmEditorFrame& fm)
{
    const int dgno = currentKey(fm);
    // An emptiness test would not do here, since rows of other groups would pass it; the search is
    // for one row of this group.
    if (!dmGlobal->dpdg->Locate(QStringLiteral("DGNO"), dgno)) {  // it holds every membership
        vandra::ui::dialogs().information(noMembers);
        return;
    }
    pickBySQL(*dmGlobal, membersQuery(dgno), depositFrame().byNameCaption);
    if (SelectedNumber > 0)
        removeMembership(SelectedNumber, dgno);
}

void displayDepositsOfGroup(const TfmEditorFrame& fm)
{
    const int dgno = currentKey(fm);
    if (!dmGlobal->dpdg->Locate(QStringLiteral("DGNO"), dgno)) {
        vandra::ui::dialogs().information(noMembers);
        return;
    }
    // The layout hides the Select button, and SelectedNumber is not read afterwards.
    pickBySQL(*dmGlobal, membersQuery(dgno), membersCaption, listToClose());
}

// Counts come first, and keys are fetched only for tables that have rows. For a deposit with
// counts 0, 2, 0, 1, the second line could read "2 mine records (4, 9)", the keys being those
// found in the second referrer table.
QString CurrentLinksText(TdmGlobal& dm, const FrameSide& frame, int key)
{
    const bool group = isGroupEditor(frame);
    const QList<int> counts = CountReferrers(dm, frame, key);
    if (std::all_of(counts.begin(), counts.end(), [](int n) { return n == 0; }))
        return group ? QStringLiteral("Nothing is linked to this deposit group!")
                     : QStringLiteral("Nothing is linked to this deposit!");
    const std::vector<LinkLine>& lines = group ? groupLines : depositLines;
    QStringList texts;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const int n = counts.at(i);
        // Count, referrer table and line are matched by index alone. A table added to the frame's
        // referrers needs its line at the same place, or the wording goes to the wrong table; at()
        // throws when there are fewer lines than counts.
        const LinkLine& line = lines.at(size_t(i));
        QString phrase = QString::fromLatin1(n > 1 ? line.plural : line.singular);
        if (n > 0) {
            QStringList sql{"select " + QString::fromLatin1(line.listedKey) + " from " + frame.referrers.at(i)
                            + " where " + frame.side->keyColumn + " = " + QString::number(key)};
            // A single row needs no sorting; from two rows up the keys are listed in ascending
            // order.
            if (n > 1)
                sql << "order by " + QString::fromLatin1(line.listedKey);
            phrase += " (" + scratchValues(dm, sql).join(QStringLiteral(", ")) + ")";
        }
        texts << QString::number(n) + ' ' + phrase;
    }
    return (group ? QStringLiteral("This deposit group is linked to:") : QStringLiteral("This deposit is linked to:"))
         + "\n\n" + texts.join('\n');
}

void showCurrentLinks(const TfmEditorFrame& fm)
{
    const Table& master = dmGlobal->table(fm.frame().side->masterTable);
    // Without an open table and a row there is no key to summarise, so currentKey is not reached.
    if (!master.Active() || master.IsEmpty())
        return;
    vandra::ui::dialogs().information(CurrentLinksText(*dmGlobal, fm.frame(), currentKey(fm)));
}

} // namespace kolvik
