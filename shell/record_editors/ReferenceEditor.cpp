/*
 * Runs a window in which the current refmain row decides what the rest shows: its authors, its
 * refx flags and the source panel for its SRCTP. The constructor builds the controls and then
 * their texts; FormShow connects and opens the tables, and FormClose closes them and disconnects,
 * so the data handlers count on running between those two. A move by navigator or filter ends by
 * bringing the flags and the source panel into line with the new row. Edits are posted when the
 * focus leaves their panel, and moving or renumbering authors is handed to m_ranks.
 */
#include "shell/record_editors/ReferenceEditor.h"

#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/pickers/selref.h"
#include "shell/record_editors/EditorCommon.h"

namespace kolvik {

// Set by the constructor and cleared by the destructor, so it is null while no reference editor
// exists.
TfmReferences* fmReferences = nullptr;

using vandra::data::Table;
using vandra::ui::NavigateButton;

namespace {

// The position of each item is its case number in cbFilterClick, so reordering or inserting an
// item means changing that switch as well.
const QStringList filterItems{"All references", "Go to REFNO", "Find by title or first author"};

// Ends in a line break because buDeleteClick appends one indented line per referring table
// straight after it.
const QString citedText = QStringLiteral(
    "You cannot remove this reference from the database\nbecause these tables point to it at least once:\n");
const QString deleteQuestion = QStringLiteral(
    "You are about to permanently remove this reference and its\nassociated records from the database.  Are you sure?");

// Captions and hints keyed by object name, so an entry must match the name given to the control in
// createControls or createSourcePanels. In a hint the short text stands before the bar and the
// longer one after it; the author grid has only the longer one. The list is built on the first
// call and then reused.
const QList<ControlText>& controlTexts()
{
    static const QList<ControlText> texts{
        {"buInsert", "Insert", "Insert new reference|Insert a new reference record"},
        {"buDelete", "Delete", "Delete reference|Delete records from REFMAIN and its associated tables"},
        {"buQuery", "Query", ""},
        {"buReport", "Report", ""},
        {"cbFilter", "", "Select record|Select reference data to be displayed"},
        {"buClose", "Close", "Close and exit|Exit and return to main form"},
        {"buAddRefx", "Add REFX", "Add REFX record|Create a REFX record"},
        {"dgAUTHORS", "", "|Press TAB to move from field to field"},
        {"buRenumber", "Renumber", "Renumber records|Press to renumber records from 1 to N"},
        {"sbUp", "", "Move record up|Click to move current record up in list"},
        {"sbDown", "", "Move record down|Click to move current record down in list"},
        {"buLinkJournal", "Link", "Link/Unlink journal|Link/Unlink a journal and this reference"},
        {"buLinkNewsname", "Link", "Link/Unlink newspaper|Link/Unlink newspaper name and this reference"},
        {"buLinkSymposiumREFNO", "Link", "Link/Unlink symposium volume|Link/Unlink symposium REFNO and this reference"},
    };
    return texts;
}

// The flag check boxes: name, caption, column.
const struct {
    // A pointer to member rather than a pointer to a control, because the table exists before any
    // form does. createControls fills the member through it, ShowRefxChecks shows or hides the
    // box, and AddRefxRecord uses the column, so a new flag needs one row here and a member in the
    // class.
    vandra::ui::DBCheckBox* TfmReferences::*member;
    const char* name;
    const char* caption;
    const char* column;
} flagBoxes[] = {
    {&TfmReferences::dbckDEPGROUP, "dbckDEPGROUP", "DEP. GROUP", "DEPGROUP"},
    {&TfmReferences::dbckDEPOSIT, "dbckDEPOSIT", "DEPOSIT", "DEPOSIT"},
    {&TfmReferences::dbckMINE, "dbckMINE", "MINE", "MINE"},
    {&TfmReferences::dbckPRODUCTION, "dbckPRODUCTION", "PRODUCTION", "PRODUCTION"},
    {&TfmReferences::dbckRESOURCES, "dbckRESOURCES", "RESOURCES", "RESOURCES"},
    {&TfmReferences::dbckASSAYS, "dbckASSAYS", "ASSAYS", "ASSAYS"},
};

// The tables are reached through dmGlobal on every call instead of being kept, so nothing here
// depends on when dmGlobal was set up before the first use.
Table& refmain()
{
    return *dmGlobal->refmain;
}

Table& authors()
{
    return *dmGlobal->authors;
}

Table& refx()
{
    return dmGlobal->table("refx");
}

} // namespace

// The order matters: FormCreate puts texts and items on controls that createControls must have
// made. The handlers connected in createControls use m_ranks only when they fire, so it may be
// created after them.
TfmReferences::TfmReferences(QWidget* parent) : Form(parent)
{
    fmReferences = this;
    setObjectName(QStringLiteral("fmReferences"));
    createControls();
    m_ranks = std::make_unique<RankedDetails>(*dmGlobal, referencesSide(), *this);
    FormCreate();
}

TfmReferences::~TfmReferences()
{
    // The hint handler shows in this window's status bar; it must not outlive it.
    vandra::ui::setApplicationHintHandler({});
    // Another editor may have been constructed since and taken over the pointer; then it must keep
    // pointing there.
    if (fmReferences == this)
        fmReferences = nullptr;
}

// Lays out the window and connects the handlers, but reads no record. Everything is placed in
// fixed coordinates from top to bottom: tool bar, master panel, flags beside authors, source area,
// status bar.
void TfmReferences::createControls()
{
    using namespace vandra::ui;
    using vandra::data::DataSource;
    setClientSize(780, 660);
    DataSource* dsRefmain = dmGlobal->dsRefmain;

    paTop = place(new Panel(this), "paTop", 0, 0, 780, 41);
    dnRefmain = place(new DBNavigator(paTop), "dnRefmain", 8, 8, 144, 25);
    dnRefmain->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                  NavigateButton::Last, NavigateButton::Post, NavigateButton::Cancel});
    dnRefmain->setDataSource(dsRefmain);
    // Which button was pressed does not matter: after a move, a post or a cancel the same refresh
    // from the current row is right.
    dnRefmain->onClick = [this](NavigateButton) { dnRefmainClick(); };
    buInsert = place(new QPushButton(paTop), "buInsert", 160, 8, 65, 25);
    buDelete = place(new QPushButton(paTop), "buDelete", 230, 8, 65, 25);
    buQuery = place(new QPushButton(paTop), "buQuery", 300, 8, 65, 25);
    buReport = place(new QPushButton(paTop), "buReport", 370, 8, 65, 25);
    cbFilter = place(new ComboBox(paTop, ComboBox::Style::DropDownList), "cbFilter", 445, 10, 220, 22);
    buClose = place(new QPushButton(paTop), "buClose", 700, 8, 70, 25);
    connectHandler(buInsert, &QPushButton::clicked, this, [this] { buInsertClick(); });
    connectHandler(buDelete, &QPushButton::clicked, this, [this] { buDeleteClick(); });
    connectHandler(buClose, &QPushButton::clicked, this, [this] { buCloseClick(); });
    cbFilter->onClick = [this] { cbFilterClick(); };

    paMaster = place(new Panel(this), "paMaster", 0, 44, 780, 130);
    paMaster->onExit = [this] { paMasterExit(); };
    addLabel(paMaster, "laREFNO", "REFNO:", 8, 8);
    deREFNO = place(new DBEdit(paMaster), "deREFNO", 90, 8, 80, 21);
    // REFNO is read-only because buInsertClick allocates it and the author, refx and source rows
    // refer to it by value.
    deREFNO->setReadOnly(true);
    addLabel(paMaster, "laPUBYEAR", "PUBYEAR:", 190, 8);
    dePUBYEAR = place(new DBEdit(paMaster), "dePUBYEAR", 260, 8, 60, 21);
    addLabel(paMaster, "laTITLE", "TITLE:", 8, 36);
    dmTITLE = place(new DBMemo(paMaster), "dmTITLE", 90, 36, 680, 50);
    addLabel(paMaster, "laSRCTP", "SRCTP:", 8, 96);
    deSRCTPLongDesc = place(new DBEdit(paMaster), "deSRCTPLongDesc", 90, 96, 250, 21);
    deSRCTPLongDesc->setReadOnly(true);
    addLabel(paMaster, "laPREVIEW", "PREVIEW:", 360, 96);
    cbPreview = place(new ComboBox(paMaster, ComboBox::Style::DropDownList), "cbPreview", 440, 96, 330, 22);
    cbPreview->onChange = [this] { cbPreviewChange(); };
    for (auto [edit, field] : {std::pair{deREFNO, "REFNO"}, {dePUBYEAR, "PUBYEAR"}}) {
        edit->setDataSource(dsRefmain);
        edit->setDataField(QString::fromLatin1(field));
    }
    dmTITLE->setDataSource(dsRefmain);
    dmTITLE->setDataField(QStringLiteral("TITLE"));
    // The long description comes from a dataset of its own, not from refmain, which is why
    // dnRefmainClick has to reopen that dataset after a move.
    deSRCTPLongDesc->setDataSource(&dmGlobal->dataSource(QStringLiteral("dsFindSrctpLongDesc")));
    deSRCTPLongDesc->setDataField(QStringLiteral("longdesc"));

    paRefx = place(new Panel(this), "paRefx", 0, 178, 150, 200);
    paRefx->onExit = [this] { paRefxExit(); };
    DataSource* dsRefx = &dmGlobal->dataSource(QStringLiteral("dsRefx"));
    // Each box sits 26 below the one before: the first at 8, the sixth at 8 + 5 * 26 = 138, which
    // ends at 158 inside the panel's height of 200.
    int y = 8;
    for (const auto& box : flagBoxes) {
        DBCheckBox* check = place(new DBCheckBox(QString::fromLatin1(box.caption), paRefx), box.name, 8, y, 130, 20);
        check->setDataSource(dsRefx);
        check->setDataField(QString::fromLatin1(box.column));
        this->*box.member = check;
        y += 26;
    }
    // Shares its place with the first check box. That works because ShowRefxChecks shows either
    // the boxes or this button.
    buAddRefx = place(new QPushButton(paRefx), "buAddRefx", 8, 8, 100, 25);
    connectHandler(buAddRefx, &QPushButton::clicked, this, [this] { buAddRefxClick(); });

    paAUTHORS = place(new Panel(this), "paAUTHORS", 154, 178, 626, 200);
    paAUTHORS->onExit = [this] { paAUTHORSExit(); };
    addLabel(paAUTHORS, "laAUTHORS", "AUTHORS:", 8, 8);
    DataSource* dsAuthors = &dmGlobal->dataSource(QStringLiteral("dsAuthors"));
    dgAUTHORS = place(new DBGrid(paAUTHORS), "dgAUTHORS", 8, 30, 500, 160);
    dgAUTHORS->setDataSource(dsAuthors);
    dgAUTHORS->setColumns({{"RANK", {}, 50, true}, {"LASTNAME", {}, 0}, {"FIRSTNAME", {}, 0}});
    // These two handlers work as a pair: entering the grid reads the highest rank in use, and
    // entering a column gives an unranked row the next one.
    dgAUTHORS->onEnter = [this] { dgAUTHORSEnter(); };
    dgAUTHORS->onColEnter = [this] { dgAUTHORSColEnter(); };
    dnAuthors = place(new DBNavigator(paAUTHORS), "dnAuthors", 516, 30, 75, 25);
    dnAuthors->setVisibleButtons({NavigateButton::Insert, NavigateButton::Delete, NavigateButton::Post});
    dnAuthors->setDataSource(dsAuthors);
    dnAuthors->onClick = [this](NavigateButton button) { dnAuthorsClick(button); };
    buRenumber = place(new QPushButton(paAUTHORS), "buRenumber", 516, 62, 75, 25);
    sbUp = place(new QToolButton(paAUTHORS), "sbUp", 516, 94, 25, 25);
    sbUp->setArrowType(Qt::UpArrow);
    sbDown = place(new QToolButton(paAUTHORS), "sbDown", 546, 94, 25, 25);
    sbDown->setArrowType(Qt::DownArrow);
    connectHandler(buRenumber, &QPushButton::clicked, this, [this] { buRenumberClick(); });
    connectHandler(sbUp, &QToolButton::clicked, this, [this] { sbUpClick(); });
    connectHandler(sbDown, &QToolButton::clicked, this, [this] { sbDownClick(); });

    // The area gets its size before the panels are built, because createSourcePanels copies its
    // width and height into each of them.
    auto* sourceArea = place(new QWidget(this), "paSources", 0, 382, 780, 250);
    createSourcePanels(sourceArea);

    stbReferences = place(new StatusBar(this), "stbReferences", 0, 636, 780, 24);
    stbReferences->setPanels({780});
}

// Sets what stays the same for the life of the window. Whatever depends on the data or on
// EditingAllowed is left to FormShow, which runs when the window is shown.
void TfmReferences::FormCreate()
{
    setWindowTitle(QStringLiteral("VNX Kolvik -- References"));
    applyTexts(*this, controlTexts());
    buQuery->setEnabled(false);
    buReport->setEnabled(false);
    cbFilter->setItems(filterItems);
    cbFilter->setItemIndex(0);
    QStringList previewItems;
    // A preview item's index is later used to look up m_sourceTypeCodes, so these items and the
    // list from sourceTypeCodes() must have the same order.
    for (const SourceType& type : sourceTypes())
        previewItems << type.previewItem;
    cbPreview->setItems(previewItems);
    setNavigatorHints(*dnRefmain);
    setNavigatorHints(*dnAuthors);
}

// Show, close ---------------------------------------------------------------------------------------------

void TfmReferences::FormShow()
{
    // Installed on showing, when m_ranks exists. The handler captures this window, so the
    // destructor has to replace it.
    vandra::ui::setApplicationHintHandler([this] { m_ranks->DisplayHint(); });
    m_sourceTypeCodes = sourceTypeCodes();
    startProgress(QStringLiteral("Loading combo boxes..."), 5);
    dmGlobal->Connect();
    refmain().Open();
    dmGlobal->QGetSVol->Open();
    dmGlobal->FindSrctpLongDesc->Open();
    // Remembered once for the two decisions below: how the panels start, and whether there is a
    // source type to show.
    const bool empty = refmain().IsEmpty();
    refx().Open();
    authors().Open();
    // The source tables must be open before ShowSourcePanel is called, since CheckOrphanSource
    // ignores a table that is not active.
    for (const SourceType& type : sourceTypes())
        dmGlobal->table(type.table).Open();
    buRenumber->setEnabled(EditingAllowed);
    sbUp->setEnabled(EditingAllowed);
    sbDown->setEnabled(EditingAllowed);
    if (empty) {
        // Without references no flag row can be added to anything: the boxes are hidden, and
        // setEditing disables the panel that holds the Add REFX button.
        ShowRefxChecks(false);
        buAddRefx->setVisible(EditingAllowed);
        setEditing(false);
    } else {
        buAddRefx->setVisible(EditingAllowed);
        setEditing(true);
        ShowRefxChecks(!refx().IsEmpty());
        // Writing the placeholder author changes the database, so it is done only when editing is
        // allowed.
        if (EditingAllowed)
            showAnonymousAuthor();
    }
    dmGlobal->table(QStringLiteral("srctp")).Open();
    if (!empty) {
        // The stored type is passed, so the orphan check compares it with itself and opening the
        // window asks no question.
        ShowSourcePanel(storedSourceType());
        cbPreview->setItemIndex(int(m_sourceTypeCodes.indexOf(storedSourceType())));
    }
    m_justInserted = false;
    buInsert->setEnabled(EditingAllowed);
    buClose->setFocus();
    stepProgress();
    // The lookup lists serve only for choosing new values, so a window opened for reading skips
    // loading them. Each combo is paired with its table, whose name in upper case is also passed
    // on: "medium" gives "MEDIUM".
    if (EditingAllowed) {
        for (auto [combo, table] : {std::pair{cbACTIVITY, "activity"}, {cbFORMATOS, "formatos"},
                                    {cbFORMATSW, "formatsw"}, {cbMEDIUM, "medium"}, {cbDATATYPE, "datatype"}}) {
            m_ranks->FillLookupCombo(*combo, dmGlobal->table(QString::fromLatin1(table)), QString::fromLatin1(table).toUpper());
            stepProgress();
        }
    }
    hideProgress();
}

// buDelete enabled in edit mode, and the three panels, exactly while there are references.
void TfmReferences::setEditing(bool hasReferences)
{
    // Deleting needs both a reference and the right to edit; the panels are enabled by the
    // presence of a reference alone.
    buDelete->setEnabled(hasReferences && EditingAllowed);
    paMaster->setEnabled(hasReferences);
    paRefx->setEnabled(hasReferences);
    paAUTHORS->setEnabled(hasReferences);
}

// Undoes FormShow: the tables are closed before the connection is dropped, and the filter on
// refmain is cleared so that the next opening starts with all references. The main form's command
// for this editor is then enabled again, if the main form still exists.
void TfmReferences::FormClose(vandra::ui::CloseAction&)
{
    refmain().Close();
    dmGlobal->QGetSVol->Close();
    dmGlobal->FindSrctpLongDesc->Close();
    refx().Close();
    refmain().SetFilter(QString());
    refmain().SetFiltered(false);
    authors().Close();
    dmGlobal->table(QStringLiteral("srctp")).Close();
    for (const SourceType& type : sourceTypes())
        dmGlobal->table(type.table).Close();
    dmGlobal->Disconnect();
    if (fmMaster)
        fmMaster->setCommandEnabled(EditorCommand::References, true);
    // With no codes left, cbPreviewChange finds every index out of range and does nothing until
    // FormShow loads them again.
    m_sourceTypeCodes.clear();
}

// Moving between references --------------------------------------------------------------------------------

QString TfmReferences::storedSourceType() const
{
    // Reading a field needs a current row, so an empty table gives an empty code instead.
    return refmain().IsEmpty() ? QString() : refmain().FieldByName(QStringLiteral("SRCTP"))->AsString();
}

// A reference without authors gets its author of rank 1, "Anonymous".
void TfmReferences::showAnonymousAuthor()
{
    // The search is for this reference with rank 1, so calling this again after the row was
    // written adds no second one. Number 120 without a rank 1 row gets REFNO 120, RANK 1, LASTNAME
    // "Anonymous", posted at once.
    const int refno = m_ranks->key();
    if (authors().Locate(QStringLiteral("REFNO;RANK"), QVariantList{refno, 1}))
        return;
    authors().Append();
    authors().FieldByName(QStringLiteral("REFNO"))->SetAsInteger(refno);
    authors().FieldByName(QStringLiteral("RANK"))->SetAsInteger(1);
    authors().FieldByName(QStringLiteral("LASTNAME"))->SetAsString(QStringLiteral("Anonymous"));
    authors().Post();
}

// Brings the window into line with the row now current. The steps start with SRCTP because the
// description, the preview item and the source panel are all derived from it.
void TfmReferences::dnRefmainClick()
{
    if (refmain().IsEmpty())
        return;
    // A reference stored without a type becomes "P", the same default as a new one, so the lookups
    // below have a code to work with.
    if (refmain().FieldByName(QStringLiteral("SRCTP"))->IsNull()) {
        refmain().Edit();
        refmain().FieldByName(QStringLiteral("SRCTP"))->SetAsString(QStringLiteral("P"));
        refmain().Post();
    }
    // Closing and opening makes the dataset run again for the current type; left open, it could
    // still show the description for the previous row.
    dmGlobal->FindSrctpLongDesc->Close();
    dmGlobal->FindSrctpLongDesc->Open();
    cbPreview->setItemIndex(int(m_sourceTypeCodes.indexOf(storedSourceType())));
    ShowRefxChecks(!refx().IsEmpty());
    if (authors().IsEmpty())
        showAnonymousAuthor();
    ShowSourcePanel(storedSourceType());
}

// Posts the master row when the focus leaves its panel. For a new reference the first such post
// also leads the user on to the authors, once; if nothing was changed, the flag stays set for the
// next exit.
void TfmReferences::paMasterExit()
{
    if (!refmain().Modified())
        return;
    postIfModified(refmain());
    if (m_justInserted) {
        m_justInserted = false;
        dgAUTHORS->setFocus();
    }
}

void TfmReferences::paRefxExit()
{
    postIfModified(refx());
}

void TfmReferences::paAUTHORSExit()
{
    postIfModified(authors());
}

// New reference, usage flags -----------------------------------------------------------------------------

void TfmReferences::buInsertClick()
{
    // A new reference has no refx row yet, so the boxes give way to the Add REFX button.
    ShowRefxChecks(false);
    m_justInserted = true;
    int refno = 0;
    // With references present the next free number comes from the database; the first one has no
    // predecessor, so the user is asked where numbering starts, and the panels, disabled until
    // then, are enabled.
    if (!refmain().IsEmpty()) {
        refno = dmGlobal->NextId(QStringLiteral("refmain"), QStringLiteral("REFNO"));
    } else {
        refno = askStartingKey(QStringLiteral("REFNO"));
        setEditing(true);
    }
    {
        // The reference and its first author are written together or not at all.
        vandra::data::Transaction transaction(dmGlobal->Database1);
        try {
            refmain().Append();
            refmain().FieldByName(QStringLiteral("REFNO"))->SetAsInteger(refno);
            // Must precede ShowSourcePanel: the orphan check reads SRCTP from the row being
            // appended, finds "P" equal to the panel shown, and asks nothing in the middle of the
            // transaction.
            refmain().FieldByName(QStringLiteral("SRCTP"))->SetAsString(QStringLiteral("P"));
            ShowSourcePanel(QStringLiteral("P"));
            cbPreview->setItemIndex(int(m_sourceTypeCodes.indexOf(QStringLiteral("P"))));
            // The reference is posted before its author, so that the author row refers to a
            // reference already written.
            refmain().Post();
            showAnonymousAuthor();
            transaction.commit();
        } catch (...) {
            transaction.rollback();
            // The rollback undoes the database but not a row still being edited in the dataset.
            // That row is cancelled first, then Refresh rereads what is really stored.
            if (refmain().State() != vandra::data::DatasetState::Browse)
                refmain().Cancel();
            refmain().Refresh();
            // If this was to be the first reference, the table is empty again and the panels
            // enabled above must be disabled.
            if (refmain().IsEmpty())
                setEditing(false);
            throw;
        }
    }
    dePUBYEAR->setFocus();
}

// The boxes stand for an existing refx row and the button for a missing one, so callers pass
// whether that row exists.
void TfmReferences::ShowRefxChecks(bool visible)
{
    for (const auto& box : flagBoxes)
        (this->*box.member)->setVisible(visible);
    buAddRefx->setVisible(!visible);
}

void TfmReferences::AddRefxRecord(int refno)
{
    refx().Append();
    refx().FieldByName(QStringLiteral("REFNO"))->SetAsInteger(refno);
    // The flags are written as False explicitly, so that a new row holds a definite answer in each
    // column rather than null. The boxes appear only after the post has succeeded.
    for (const auto& box : flagBoxes)
        refx().FieldByName(QString::fromLatin1(box.column))->SetAsBoolean(false);
    refx().Post();
    ShowRefxChecks(true);
}

void TfmReferences::buAddRefxClick()
{
    AddRefxRecord(m_ranks->key());
}

// Authors -------------------------------------------------------------------------------------------------

int TfmReferences::GetMaxAuthorRank(int refno)
{
    // The query reads the database, not the grid's dataset, so a rank still being edited must be
    // posted first or it would not be counted.
    postIfModified(authors());
    const QVariant max = dmGlobal->Database1.scalar(QStringLiteral("select max(RANK) as MAXRANK from authors where REFNO = ?"),
                                                    {refno});
    // The maximum over no rows is null and becomes 0, so the first author gets rank 1. With ranks
    // 1, 2 and 5 the result is 5 and the next author gets 6; gaps are not filled.
    return max.isNull() ? 0 : max.toInt();
}

void TfmReferences::dgAUTHORSEnter()
{
    // Holds the highest rank in use, not the next one, because dgAUTHORSColEnter increments before
    // it assigns.
    m_nextAuthorRank = GetMaxAuthorRank(m_ranks->key());
}

void TfmReferences::dgAUTHORSColEnter()
{
    // A row that already has a rank is left alone, so moving between columns does not use up
    // numbers. With 3 as the highest rank, a new row reached in the grid gets 4, and a second one
    // 5 without another query.
    if (authors().IsEmpty() || authors().FieldByName(QStringLiteral("RANK"))->IsNull()) {
        ++m_nextAuthorRank;
        authors().Edit();
        authors().FieldByName(QStringLiteral("RANK"))->SetAsInteger(m_nextAuthorRank);
    }
    // Column 0 is RANK, which is assigned here and changed by the move and renumber buttons, so
    // the selection goes on to LASTNAME.
    if (dgAUTHORS->selectedIndex() == 0)
        dgAUTHORS->setSelectedIndex(1);
}

void TfmReferences::dnAuthorsClick(NavigateButton button)
{
    if (button != NavigateButton::Insert)
        return;
    // The navigator has already started the new row, so it gets its rank at once. Because RANK is
    // then not null, dgAUTHORSColEnter does not count the same row a second time.
    m_nextAuthorRank = GetMaxAuthorRank(m_ranks->key()) + 1;
    authors().FieldByName(QStringLiteral("RANK"))->SetAsInteger(m_nextAuthorRank);
    dgAUTHORS->setFocus();
    dgAUTHORS->setSelectedIndex(1);
}

// The three handlers below only name the table; the ranking itself is done by RankedDetails, with
// the choices made for this editor in referencesSide().
void TfmReferences::sbUpClick()
{
    m_ranks->MoveRecordUp(authors());
}

void TfmReferences::sbDownClick()
{
    m_ranks->MoveRecordDown(authors());
}

void TfmReferences::buRenumberClick()
{
    m_ranks->RenumberRecords(authors());
}

// Filter, delete ------------------------------------------------------------------------------------------

void TfmReferences::cbFilterClick()
{
    switch (cbFilter->itemIndex()) {
    case 0: refmain().First(); break;
    case 1: {
        bool invalid = false;
        // There are three outcomes: a number moves to that reference, an invalid entry sets the
        // combo back to "All references", and neither of them leaves both the row and the combo as
        // they are.
        if (const std::optional<int> refno = askGoTo(QStringLiteral("Go to specific reference"), "REFNO", invalid))
            refmain().Locate(QStringLiteral("REFNO"), *refno);
        else if (invalid)
            cbFilter->setItemIndex(0);
        break;
    }
    case 2:
        // The picker is a separate form reached through a global pointer, so its existence is
        // checked before it is shown. It leaves its choice in SelectedRefNo.
        if (!fmSelectRef)
            throw vandra::data::DataError(QStringLiteral("The reference picker is not open"));
        vandra::ui::dialogs().showModal(*fmSelectRef);
        refmain().Locate(QStringLiteral("REFNO"), SelectedRefNo);
        break;
    default: return;
    }
    // Reached by all three choices, so the flags and source panel follow the current row even when
    // it did not move.
    ShowRefxChecks(!refx().IsEmpty());
    ShowSourcePanel(storedSourceType());
}

void TfmReferences::buDeleteClick()
{
    if (refmain().IsEmpty())
        return;
    QString lines;
    bool cited = false;
    // Counts in every referring table before deciding, instead of stopping at the first hit, so
    // that one message tells the user about all of them. Counts of 0 and 2 make the reference
    // cited and refuse the delete.
    for (const Referrer& referrer : referencesSide().referrers) {
        const int count = m_ranks->CountReferrers(referrer);
        cited = cited || count > 0;
        lines += QStringLiteral("\n\t%1 : %2 times").arg(referrer.table).arg(count);
    }
    if (cited) {
        vandra::ui::dialogs().error(citedText + lines);
        ShowSourcePanel(storedSourceType());
        return;
    }
    // Asked only once nothing cites the reference; any answer but OK leaves the data untouched.
    if (vandra::ui::dialogs().confirm(deleteQuestion, vandra::ui::Buttons::OkCancel) != vandra::ui::ModalResult::Ok)
        return;
    m_ranks->DeleteRecord();
    // Deleting the last reference leaves nothing to attach flags or authors to, so the editor
    // returns to its empty state, in which Insert is the way on.
    if (refmain().IsEmpty()) {
        buAddRefx->setVisible(false);
        setEditing(false);
    }
    ShowSourcePanel(storedSourceType());
}

} // namespace kolvik
