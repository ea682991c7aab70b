/*
 * Builds the resource record editor by handing one static description to the LinkedRecordEditor
 * base, then adding to the master panel the two number edits and Link buttons that tie a record to
 * a larger one. Both buttons end in toggleRecordLink, which takes a number from the shared pick
 * list when linking, then writes the link row and the master record's flag in one transaction. The
 * captions carry state: UpdateLinkButtons derives them from the edits, and toggleRecordLink reads
 * its button's caption to choose between linking and unlinking. The tables, the query, the pick
 * list and the chosen number are all reached through globals.
 */
#include "shell/record_editors/ResourceEditor.h"

#include <QScopeGuard>
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/LetterTabs.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selbysql.h"

namespace kolvik {

// Points to the editor constructed last and goes back to null when that one is destroyed.
TfmResource* fmResource = nullptr;

using vandra::data::DatasetState;
using vandra::data::Table;

namespace {

using F = FieldControl;

// The description is a function-local static, built at the first call and kept until the program
// ends, so the reference given to the base stays valid as long as any editor lives.
const LinkedRecordDescription& description()
{
    // The refusal text holds five %d, so the counts must be integers in the order resdg, resdp,
    // resmine, resinres, resadded2. CONTAINED and ADDEDTO are read-only check boxes because
    // toggleRecordLink sets them together with their link rows.
    static const LinkedRecordDescription d{
        resourceSide(),
        resourceLinks(),
        EditorCommand::Resource,
        "fmResource",
        "VNX Kolvik -- Resource",
        "Resmain",
        "dnResource",
        "paResmain",
        "pcResourceDetail",
        {
            {"buInsert", "Insert", "Insert new resource|Insert a new resource record"},
            {"buDelete", "Delete", "Delete resource record|Delete record from RESMAIN and its associated tables"},
            {"buQuery", "Query", ""},
            {"buReport", "Report", ""},
            {"cbFilter", "", "Select record|Select resource record to be displayed"},
            {"buClose", "Close", "Close and exit|Exit and return to main form"},
            {"dbcbResmainCONTAINED", "", "Contained?|Contained in another resource figure?"},
            {"dbcbResmainADDEDTO", "", "To be added...|To be added to another resource estimate"},
        },
        {"All resource", "Go to RESNO", "Find by deposit", "Find by deposit group", "Find by mine"},
        "Go to specific resource record",
        linkFilters("res", "RESNO", "Resource"),
        // Besides the links, the resources contained in this one or added to it.
        "You cannot remove this resource record from the database\nbecause these tables point to it at least "
        "once:\n\n\tresdg   : %d times\n\tresdp   : %d times\n\tresmine : %d times\n\tresinres: %d times\n"
        "\tresadded2: %d times",
        "You are about to permanently remove this resource record and \nits associated records from the database.  "
        "Are you sure?",
        {
            {"RESNO:", "dbeResmainRESNO", "RESNO", F::ReadOnlyEdit, 200, 4, 80},
            {"ESTIMATE DATE (yyyy/mm/dd):", "dbeResmainESTYEAR", "ESTYEAR", F::Edit, 200, 30, 50},
            {"", "dbeResmainESTMONTH", "ESTMONTH", F::Edit, 255, 30, 30},
            {"", "dbeResmainESTDAY", "ESTDAY", F::Edit, 290, 30, 30},
            {"TONNAGE:", "dbeResmainTONNAGE", "TONNAGE", F::Edit, 200, 56, 100},
            {"PROVISIONAL ENTRY:", "dbcbResmainNOTRECMD", "NOTRECMD", F::Check, 200, 82, 20},
            {"COMBINED R+P ESTIMATE:", "dbcbResmainRESPROD", "RESPROD", F::Check, 420, 82, 20},
            {"TONUNITS:", "cbResmainTONUNITS", "TONUNITS", F::Combo, 590, 4, 180},
            {"PRODUCT:", "cbResmainPRODUCT", "PRODUCT", F::Combo, 590, 30, 150},
            {"RESCAT:", "cbResmainRESCAT", "RESCAT", F::Combo, 590, 56, 180},
            {"COMPONENT:", "cbResmainCOMPONENT", "COMPONENT", F::Combo, 590, 82, 180},
            {"CONTAINED:", "dbcbResmainCONTAINED", "CONTAINED", F::ReadOnlyCheck, 200, 108, 20},
            {"ADDEDTO:", "dbcbResmainADDEDTO", "ADDEDTO", F::ReadOnlyCheck, 590, 108, 20},
        },
        {
            rankedPage("tsResgrad", "Resource Grades", "Resgrade", "GRADE:", "GRADVALUE", "GRDUNITS"),
            rankedPage("tsRescut", "Resource Cutoff Grades", "Rescut", "GRADE:", "GRADVALUE", "GRDUNITS"),
            rankedPage("tsReswgt", "Resource Weights", "Reswgt", "WEIGHT:", "WGTVALUE", "WGTUNITS"),
            citationPage("tsResref", "Resrefx"),
        },
        {
            {"cbResmainTONUNITS", "resmain", "tonunits", "TONUNITS"},
            {"cbResmainPRODUCT", "resmain", "product", "PRODUCT"},
            {"cbResmainRESCAT", "resmain", "rescat", "RESCAT"},
            {"cbResmainCOMPONENT", "resmain", "component", "COMPONENT"},
            {"cbResgradeCOMMODITY", "resgrade", "commodity", "COMMODITY"},
            {"cbRescutCOMMODITY", "rescut", "commodity", "COMMODITY"},
            {"cbReswgtCOMMODITY", "reswgt", "commodity", "COMMODITY"},
            {"cbResgradeGRDUNITS", "resgrade", "grdunits", "GRDUNITS"},
            {"cbRescutGRDUNITS", "rescut", "grdunits", "GRDUNITS"},
            {"cbReswgtWGTUNITS", "reswgt", "wgtunits", "WGTUNITS"},
        },
        true,
        {{"RESPROD", false}, {"NOTRECMD", true}, {"CONTAINED", false}, {"ADDEDTO", false}},
        {"resinres", "resadded2", "resgrade", "rescut", "reswgt", "resrefx"},
        true,
        136,
    };
    return d;
}

} // namespace

// The base constructor runs first with the description, so paMaster is there when the body places
// the extra controls on it.
TfmResource::TfmResource(QWidget* parent) : LinkedRecordEditor(description(), parent)
{
    fmResource = this;
    // Beside each check box, the larger record's number and the button that links or unlinks it.
    const struct { const char* table; const char* column; int x; } links[] = {
        {"resinres", "LGRESNO", 230}, {"resadded2", "RESNOMAIN", 620}};
    // Names are derived from the table: "resinres" becomes "Resinres", which gives the edit
    // dbeResinresLGRESNO, the data source dsResinres and the button buResinres. The data source
    // must exist in dmGlobal under that name.
    for (const auto& link : links) {
        const QString table = QString::fromLatin1(link.table);
        const QString name = table.left(1).toUpper() + table.mid(1);
        auto* edit = place(new vandra::ui::DBEdit(paMaster), "dbe" + name + link.column, link.x, 108, 60, 21);
        edit->setDataSource(&dmGlobal->dataSource("ds" + name));
        edit->setDataField(QString::fromLatin1(link.column));
        // Read-only, so that the number changes through the button, which also keeps the flag in
        // step.
        edit->setReadOnly(true);
        auto* button = place(new QPushButton(QStringLiteral("Link"), paMaster), "bu" + name, link.x + 70, 106, 75, 25);
        vandra::ui::setHint(button, QStringLiteral("Link/Unlink|Link to/Unlink from larger resource record"));
    }
    // The controls are found again by the names composed in the loop. findChild gives null for a
    // name that does not match, and the other methods use these pointers unchecked, so a renamed
    // table or column must be changed in both places.
    dbeResinresLGRESNO = paMaster->findChild<vandra::ui::DBEdit*>(QStringLiteral("dbeResinresLGRESNO"));
    dbeResadded2RESNOMAIN = paMaster->findChild<vandra::ui::DBEdit*>(QStringLiteral("dbeResadded2RESNOMAIN"));
    buResinres = paMaster->findChild<QPushButton*>(QStringLiteral("buResinres"));
    buResadded2 = paMaster->findChild<QPushButton*>(QStringLiteral("buResadded2"));
    // Connected after the look-ups, since the buttons are the signal senders and their pointers
    // have no value before.
    connectHandler(buResinres, &QPushButton::clicked, this, [this] { buResinresClick(); });
    connectHandler(buResadded2, &QPushButton::clicked, this, [this] { buResadded2Click(); });
}

TfmResource::~TfmResource()
{
    // A newer editor may have taken the global over; its pointer must survive the end of this one.
    if (fmResource == this)
        fmResource = nullptr;
}

// Both buttons write to the database, so they follow EditingAllowed just as one would expect of
// the editing commands.
void TfmResource::enableRecordButtons()
{
    buResinres->setEnabled(EditingAllowed);
    buResadded2->setEnabled(EditingAllowed);
}

// An empty edit means there is no link row, so the caption becomes "Link"; an edit showing 40
// gives "Unlink". The base reaches this through updateButtons(), and toggleRecordLink calls it
// after a failure to bring the captions back in line with the data.
void TfmResource::UpdateLinkButtons()
{
    buResinres->setText(dbeResinresLGRESNO->text().isEmpty() ? QStringLiteral("Link") : QStringLiteral("Unlink"));
    buResadded2->setText(dbeResadded2RESNOMAIN->text().isEmpty() ? QStringLiteral("Link") : QStringLiteral("Unlink"));
    UpdateReferenceButton();
}

// The row in resinres names the larger record in LGRESNO, and CONTAINED on the master record
// mirrors whether that row exists.
void TfmResource::buResinresClick()
{
    toggleRecordLink(*buResinres, QStringLiteral("resinres"), QStringLiteral("LGRESNO"), QStringLiteral("CONTAINED"));
}

// The same toggle for resadded2, with the larger record in RESNOMAIN and the flag in ADDEDTO.
void TfmResource::buResadded2Click()
{
    toggleRecordLink(*buResadded2, QStringLiteral("resadded2"), QStringLiteral("RESNOMAIN"), QStringLiteral("ADDEDTO"));
}

// Linking record 12 to 40 through resinres adds a row with RESNO 12 and LGRESNO 40 and sets
// CONTAINED to true; unlinking deletes the current link row and sets the flag to false. An
// exception from the database work reaches the caller after the rollback.
void TfmResource::toggleRecordLink(QPushButton& button, const QString& tableName, const QString& column,
                                   const QString& flag)
{
    Table& resources = master();
    if (resources.IsEmpty())
        return;
    Table& link = dmGlobal->table(tableName);
    // Read before anything moves: the number filters the pick list, goes into the new row and
    // finds the record again after a failure.
    const int resno = resources.FieldByName(QStringLiteral("RESNO"))->AsInteger();
    // The caption decides the direction, and any text other than exactly "Link" means unlink. It
    // must therefore be up to date before a click and keep this spelling.
    const bool unlink = button.text() != QLatin1String("Link");
    int chosen = 0;
    if (!unlink) {
        if (!fmSelectBySQL)
            throw vandra::data::DataError(QStringLiteral("The pick list is not open"));
        // The query is shared through dmGlobal, so it is closed before its text is replaced. The
        // condition leaves out the current record, which keeps a resource from being linked to
        // itself.
        vandra::data::Query& list = *dmGlobal->FindBySQL;
        list.Close();
        list.SetSQL({"SELECT * FROM resmain ", "WHERE RESNO <> :RESNO ", "ORDER BY RESNO"});
        list.ParamByName(QStringLiteral("RESNO")).value = resno;
        fmSelectBySQL->setWindowTitle(QStringLiteral("VNX -- Select Resource by Number"));
        fmSelectBySQL->Rolodex->hide();
        {
            // The guard shows the letter tabs again on every way out of the block, an exception
            // included, because the dialog is shared and other uses may need them.
            const auto showTabs = qScopeGuard([] { fmSelectBySQL->Rolodex->show(); });
            vandra::ui::dialogs().showModal(*fmSelectBySQL);
        }
        // The dialog leaves its result in a global. Zero or less ends the method here with no data
        // changed.
        chosen = SelectedNumber;
        if (chosen <= 0)
            return;
    }
    // Opened after the dialog has closed, so no transaction stays open while the user is choosing.
    vandra::data::Transaction transaction(dmGlobal->Database1);
    try {
        if (unlink) {
            // With no link row there is nothing to delete, but the flag below is still cleared.
            if (!link.IsEmpty())
                link.Delete();
        } else {
            link.Append();
            link.FieldByName(QStringLiteral("RESNO"))->SetAsInteger(resno);
            link.FieldByName(column)->SetAsInteger(chosen);
            link.Post();
        }
        // The flag is posted before the commit, so the row and the flag are stored together or not
        // at all.
        resources.Edit();
        resources.FieldByName(flag)->SetAsBoolean(!unlink);
        resources.Post();
        transaction.commit();
    } catch (...) {
        // The rollback comes first, then each table drops an edit that a failed Post left pending
        // and rereads its rows, so the screen shows what the database holds.
        try {
            transaction.rollback();
            for (Table* table : {&link, &resources}) {
                if (table->State() != DatasetState::Browse)
                    table->Cancel();
                table->Refresh();
            }
            // Refreshing can leave the cursor elsewhere, so the record the user was on is looked
            // up again.
            resources.Locate(QStringLiteral("RESNO"), resno);
        } catch (const vandra::data::DataError&) {
            // The error that stopped the change is the one to report.
        }
        UpdateLinkButtons();
        // Rethrows the error that stopped the change, since the inner handler has already ended.
        throw;
    }
    // Reached only after the commit, so the new caption matches the stored link.
    button.setText(unlink ? QStringLiteral("Link") : QStringLiteral("Unlink"));
}

} // namespace kolvik
