/*
 * Keeps numbered slots of record conditions, each with its texts and a table of the keys it
 * matched. Build Condition lets the user pick columns in the tree, asks a dialog about each column
 * and evaluates the joined test; Combine Conditions makes a condition from other slots. Both build
 * the new condition apart and move it into CurrentSlot once it is complete. The grid row, the
 * selection combo and the zoom window follow that slot. FindBySQL serves the dialogs and the
 * evaluation in turn, so each use has to close it before the next statement is set.
 */
#include "query/core/selrec.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QScopeGuard>
#include <tuple>
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "query/core/TessikStrings.h"
#include "query/core/agedata.h"
#include "query/core/cmbcond1.h"
#include "query/core/centre.h"
#include "query/core/condsql.h"
#include "query/core/dbtree.h"
#include "query/core/dispcondtable.h"
#include "query/core/dispgridcell.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/ordtable.h"
#include "query/core/selage.h"
#include "query/core/selbysql.h"
#include "query/core/selnull.h"
#include "query/core/selnum.h"
#include "query/core/selstring.h"
#include "query/core/startinf.h"

namespace tessik {

using vandra::data::DataError;
using vandra::ui::dialogs;
using vandra::ui::ModalResult;

namespace {

QString slotName(int slot)
{
    // Two digits with a leading zero: slot 7 is Q07 and slot 12 is Q12.
    return QStringLiteral("Q%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// The records of the entity with their first names, by key or newest first (Select by Key Values,
// Select Most Recent).
QString keyListStatement(QChar kind)
{
    // The code DG selects the deposit group tables, any other code the deposit tables. The key is
    // the first column in both, because the picker answers with the first column. RANK belongs to
    // the name table, so a record without a name of rank 1 is not listed.
    const bool groups = EntityCode == QLatin1String("DG");
    const QString select = groups ? QStringLiteral("select dggeol.DGNO,dgname.DGNAME,dggeol.REVDATE from dggeol left outer "
                                                   "join dgname on dgname.DGNO = dggeol.DGNO where dgname.RANK = 1 ")
                                  : QStringLiteral("select dpgeol.DEPNO,dpname.DEPNAME,dpgeol.REVDATE from dpgeol left outer "
                                                   "join dpname on dpname.DEPNO = dpgeol.DEPNO where dpname.RANK = 1 ");
    const QString table = groups ? QStringLiteral("dggeol.") : QStringLiteral("dpgeol.");
    // Kind K sorts by key, any other kind by revision date with the newest first.
    return select + QStringLiteral("order by ") + table
           + (kind == u'K' ? (groups ? QStringLiteral("DGNO") : QStringLiteral("DEPNO")) : QStringLiteral("REVDATE desc"));
}

// One value or several, as an equality or an in-list.
QString valueTest(const QString& values, int count)
{
    // The count must agree with the text: "5" with 1 gives "= 5", and "5,8" with 2 gives "in
    // (5,8)". Text values arrive already quoted.
    return count == 1 ? QStringLiteral("= ") + values : QStringLiteral("in (") + values + ')';
}

} // namespace

TfmSelectRecords::TfmSelectRecords(TdmGlobalC& global, TdmQuery& query, QWidget* parent)
    : Form(parent), m_global(global), m_query(query)
{
    setObjectName(QStringLiteral("fmSelectRecords"));
    setWindowTitle(text(Str::SelectRecordsCaption));
    setClientSize(790, 520);
    // Both headers are hidden and row 0 serves as the heading, so a row number is also a slot
    // number. The selection combo keeps the same numbering by having "all records" as item 0.
    sgSelectRecords = new QTableWidget(SlotCount + 1, 3, this);
    sgSelectRecords->setObjectName(QStringLiteral("sgSelectRecords"));
    sgSelectRecords->setGeometry(8, 8, 774, 420);
    sgSelectRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgSelectRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    sgSelectRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSelectRecords->horizontalHeader()->hide();
    sgSelectRecords->verticalHeader()->hide();
    sgSelectRecords->horizontalHeader()->setSectionsMovable(true);
    sgSelectRecords->horizontalHeader()->setStretchLastSection(true);
    sgSelectRecords->setColumnWidth(0, 30);
    sgSelectRecords->setColumnWidth(1, 700);
    // QTableWidget returns null for a cell that was never given an item, and the code below and
    // ShowConditionRow write to cells without testing for that.
    for (int row = 0; row <= SlotCount; ++row)
        for (int column = 0; column < 3; ++column)
            sgSelectRecords->setItem(row, column, new QTableWidgetItem);
    sgSelectRecords->item(0, 1)->setText(text(Str::ConditionalExpression));
    sgSelectRecords->item(0, 2)->setText(text(Str::Hits));
    for (int slot = 1; slot <= SlotCount; ++slot) {
        sgSelectRecords->item(slot, 0)->setText(slotName(slot));
        sgSelectRecords->item(slot, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    laTablesColumns = new QLabel(text(Str::TablesColumnsLabel), this);
    laTablesColumns->setGeometry(8, 438, 120, 18);
    cbTablesColumns = new QComboBox(this);
    cbTablesColumns->setObjectName(QStringLiteral("cbTablesColumns"));
    cbTablesColumns->setGeometry(130, 434, 200, 24);
    cbTablesColumns->addItems({text(Str::UseNames), text(Str::UseCaptions)});
    cbTablesColumns->setCurrentIndex(1);
    laCurrentSelection = new QLabel(text(Str::CurrentSelectionLabel), this);
    laCurrentSelection->setGeometry(350, 438, 120, 18);
    cbCurrentSelection = new QComboBox(this);
    cbCurrentSelection->setObjectName(QStringLiteral("cbCurrentSelection"));
    cbCurrentSelection->setGeometry(472, 434, 240, 24);
    cbCurrentSelection->addItem(text(Str::SelectAllRecords));
    for (int slot = 1; slot <= SlotCount; ++slot)
        cbCurrentSelection->addItem(text(Str::FilterWithCondition) + QStringLiteral(" '") + slotName(slot) + '\'');

    // The addresses of the button members, so that one loop can create, name and place the buttons
    // from left to right, 118 wide with a gap of 6.
    const std::tuple<QPushButton**, Str, const char*> buttons[] = {
        {&buDBTree, Str::BuildCondition, "buDBTree"},
        {&buCombineConditions, Str::CombineConditions, "buCombineConditions"},
        {&buClearCondition, Str::ClearCondition, "buClearCondition"},
        {&buClearAllConditions, Str::ClearAllConditions, "buClearAllConditions"},
        {&buMainScreen, Str::MainScreen, "buMainScreen"},
        {&buCancel, Str::ButtonCancel, "buCancel"},
    };
    int left = 8;
    for (const auto& [button, caption, name] : buttons) {
        *button = new QPushButton(text(caption), this);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setGeometry(left, 476, 118, 28);
        left += 124;
    }
    sbShowTable = new QToolButton(this);
    sbShowTable->setObjectName(QStringLiteral("sbShowTable"));
    sbShowTable->setText(QStringLiteral("T"));
    sbShowTable->setGeometry(704, 434, 24, 24);
    // Nothing to show yet; it is enabled when the current slot gets or has a condition.
    sbShowTable->setEnabled(false);
    sbShowTable->setVisible(IsConditionTableUser());
    vandra::ui::setHint(sbShowTable, text(Str::ShowTableHint));
    sbZoomIn = new QToolButton(this);
    sbZoomIn->setObjectName(QStringLiteral("sbZoomIn"));
    sbZoomIn->setText(QStringLiteral("+"));
    sbZoomIn->setGeometry(730, 434, 24, 24);
    sbZoomOut = new QToolButton(this);
    sbZoomOut->setObjectName(QStringLiteral("sbZoomOut"));
    sbZoomOut->setText(QStringLiteral("-"));
    sbZoomOut->setGeometry(756, 434, 24, 24);
    // A button group is exclusive by default, so the two checkable buttons act as one switch, and
    // the checked one tells FormShow whether the zoom window was in use.
    auto* zoom = new QButtonGroup(this);
    for (QToolButton* button : {sbZoomIn, sbZoomOut}) {
        button->setCheckable(true);
        zoom->addButton(button);
    }
    sbZoomOut->setChecked(true);
    sbZoomOut->setEnabled(false);
    vandra::ui::setHint(sbZoomIn, text(Str::ZoomInHint));
    vandra::ui::setHint(sbZoomOut, text(Str::ZoomOutHint));

    sgSelectRecords->setCurrentCell(1, 0);
    connectHandler(sgSelectRecords, &QTableWidget::cellClicked, this, [this] { sgSelectRecordsClick(sgSelectRecords->currentRow()); });
    // QComboBox sends activated for a choice by the user but not for setCurrentIndex. The grid and
    // the combo can therefore set each other in their handlers without starting a loop.
    connectHandler(cbCurrentSelection, &QComboBox::activated, this, [this] { cbCurrentSelectionChange(); });
    connectHandler(cbTablesColumns, &QComboBox::activated, this, [this] { cbTablesColumnsChange(); });
    connectHandler(buDBTree, &QPushButton::clicked, this, [this] { buDBTreeClick(); });
    connectHandler(buCombineConditions, &QPushButton::clicked, this, [this] { buCombineConditionsClick(); });
    connectHandler(sbShowTable, &QToolButton::clicked, this, [this] { sbShowTableClick(); });
    connectHandler(buClearCondition, &QPushButton::clicked, this, [this] { buClearConditionClick(); });
    connectHandler(buClearAllConditions, &QPushButton::clicked, this, [this] { buClearAllConditionsClick(); });
    connectHandler(sbZoomIn, &QToolButton::clicked, this, [this] { sbZoomInClick(); });
    connectHandler(sbZoomOut, &QToolButton::clicked, this, [this] { sbZoomOutClick(); });
    connectHandler(buMainScreen, &QPushButton::clicked, this, [this] { buMainScreenClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

TfmSelectRecords::~TfmSelectRecords() = default;

// Null for an empty slot and for a number out of range, so callers need one test for both. The
// slot keeps ownership: the pointer is dead once the slot is cleared or filled anew.
TCondition* TfmSelectRecords::Conditions(int slot) const
{
    return slot >= 1 && slot <= SlotCount ? m_conditions[size_t(slot)].get() : nullptr;
}

void TfmSelectRecords::FormShow()
{
    // FormClose hides the zoom window but leaves its button checked, so the window comes back with
    // the form.
    if (sbZoomIn->isChecked() && fmDisplayGridCell)
        fmDisplayGridCell->show();
}

void TfmSelectRecords::FormClose(vandra::ui::CloseAction&)
{
    // A slot without a condition cannot filter, so the choice falls back to all records. This must
    // come before the next line, which takes SelectAllRecords from the combo.
    if (!Conditions(CurrentSlot))
        cbCurrentSelection->setCurrentIndex(0);
    SelectAllRecords = cbCurrentSelection->currentIndex() == 0;
    if (fmDisplayGridCell && fmDisplayGridCell->isVisible())
        fmDisplayGridCell->hide();
}

// ---- the grid and the combos ----

void TfmSelectRecords::sgSelectRecordsClick(int row)
{
    // Row 0 is the heading and belongs to no slot.
    if (row < 1 || row > SlotCount)
        return;
    CurrentSlot = row;
    cbCurrentSelection->setCurrentIndex(row);
    RefreshAuxiliaryWindow();
    sbShowTable->setEnabled(Conditions(row) != nullptr);
}

void TfmSelectRecords::cbCurrentSelectionChange()
{
    const int item = cbCurrentSelection->currentIndex();
    // "All records" names no slot, so CurrentSlot and the grid row stay where they are.
    if (item < 1)
        return;
    CurrentSlot = item;
    sgSelectRecords->setCurrentCell(item, 0);
    RefreshAuxiliaryWindow();
}

void TfmSelectRecords::cbTablesColumnsChange()
{
    m_useCaptions = cbTablesColumns->currentIndex() == 1;
    ShowAllConditionRows();
}

void TfmSelectRecords::ShowConditionRow(int slot)
{
    // An empty slot blanks its row, which is how ClearCondition removes the old texts from the
    // grid.
    const TCondition* condition = Conditions(slot);
    sgSelectRecords->item(slot, 1)->setText(condition ? (m_useCaptions ? condition->CaptionsText() : condition->NamesText())
                                                      : QString());
    sgSelectRecords->item(slot, 2)->setText(condition ? condition->HitsText() : QString());
    RefreshAuxiliaryWindow();
}

void TfmSelectRecords::ShowAllConditionRows()
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // Empty slots are skipped, as their rows were blanked when they were cleared.
        if (Conditions(slot))
            ShowConditionRow(slot);
    }
    RefreshAuxiliaryWindow();
}

// Takes the expression from the grid cell and not from the condition, so the cell must be written
// first, as ShowConditionRow does.
void TfmSelectRecords::RefreshAuxiliaryWindow()
{
    if (fmDisplayGridCell && fmDisplayGridCell->isVisible())
        fmDisplayGridCell->showCondition(CurrentSlot, sgSelectRecords->item(CurrentSlot, 1)->text(), Conditions(CurrentSlot));
}

void TfmSelectRecords::sbZoomInClick()
{
    // Made at the first zoom and owned by this form; until then the pointer is null, which is why
    // the other methods test it.
    if (!fmDisplayGridCell)
        fmDisplayGridCell = new TfmDisplayGridCell(this);
    sbZoomIn->setChecked(true);
    sbZoomOut->setEnabled(true);
    fmDisplayGridCell->show();
    RefreshAuxiliaryWindow();
}

void TfmSelectRecords::sbZoomOutClick()
{
    sbZoomOut->setChecked(true);
    if (fmDisplayGridCell)
        fmDisplayGridCell->hide();
}

// ---- slots ----

void TfmSelectRecords::ClearCondition(int slot)
{
    // Returning here keeps the count right: clearing an empty slot must not lower it.
    if (!Conditions(slot))
        return;
    m_conditions[size_t(slot)].reset();
    --m_conditionCount;
    ShowConditionRow(slot);
}

void TfmSelectRecords::ClearAllConditions()
{
    // The count falls with each slot cleared, so the loop ends as soon as no condition is left.
    for (int slot = 1; slot <= SlotCount && m_conditionCount > 0; ++slot)
        ClearCondition(slot);
    CurrentSlot = 1;
}

void TfmSelectRecords::buClearConditionClick()
{
    ClearCondition(CurrentSlot);
    sbShowTable->setEnabled(false);
}

void TfmSelectRecords::buClearAllConditionsClick()
{
    ClearAllConditions();
    sbShowTable->setEnabled(false);
}

void TfmSelectRecords::buMainScreenClick()
{
    // The arrow keys move the grid row without a click, so CurrentSlot may lag behind. The row is
    // read here before the form closes.
    const int row = sgSelectRecords->currentRow();
    if (row >= 1 && row <= SlotCount)
        CurrentSlot = row;
    setModalResult(ModalResult::Ok);
}

void TfmSelectRecords::buCancelClick()
{
    // Item 0 makes FormClose set SelectAllRecords. The conditions stay in their slots and can be
    // chosen at the next showing.
    cbCurrentSelection->setCurrentIndex(0);
    setModalResult(ModalResult::Cancel);
}

// Gives the condition its keys and the path of tables from the entity's master down to the
// searched table, with a caption beside each table. Captions and tables are added in step, so that
// a position means the same table in both lists.
void TfmSelectRecords::FillConditionPath(TCondition& condition, const QString& table)
{
    const SearchTree& tree = m_query.SearchTables();
    int position = tree.TableIndex(table);
    if (position < 0)
        throw DataError(QStringLiteral("The table \"%1\" is not in the database tree.").arg(table));
    const TSearchTable* current = &tree.SearchTableAt(position);
    // The keys are those of the searched table, so they are taken before the loop moves on to its
    // parents.
    condition.SetKeysText(current->KeyFieldsText());
    condition.AddTables({current->TableName()});
    condition.AddCaptions({current->DisplayCaption()});
    // Up to the entity's master; a parent that is not in the tree ends the path.
    while (current->ParentTable() != QLatin1String("[none]") && (position = tree.TableIndex(current->ParentTable())) >= 0
           && condition.Tables().size() <= tree.count()) {
        // Parents go in front, so the path reads from the top down. The size test in the loop ends
        // it even if the parents should form a ring.
        current = &tree.SearchTableAt(position);
        condition.InsertTable(0, current->TableName());
        condition.InsertCaption(0, current->DisplayCaption());
    }
    // A junction only links the entity to another record, so master, junction, other master,
    // detail becomes master, other master, detail. A path of two is kept whole, because there the
    // junction is itself the searched table.
    if (condition.Tables().size() > 2) {
        const int second = tree.TableIndex(condition.TableAt(1));
        if (second >= 0 && tree.SearchTableAt(second).IsJunction())
            condition.RemovePathEntry(1);
    }
}

// ---- Build Condition ----

void TfmSelectRecords::createDialogs()
{
    // The six dialogs are made together, so the first pointer stands for them all. They belong to
    // this form and are reused for later conditions.
    if (fmSelectBySQL)
        return;
    fmSelectBySQL = new TfmSelectBySQL(m_global, this);
    fmSelectNumeric = new TfmSelectNumeric(m_global, this);
    fmSelectString = new TfmSelectString(this);
    fmSelectNull = new TfmSelectNull(this);
    fmSelectAge = new TfmSelectAge(m_query, this);
    fmOrdered = new TfmOrdered(this);
}

void TfmSelectRecords::buDBTreeClick()
{
    TfmDBTree& tree = DBTreeFor(SelectRecordsCaller, m_query);
    createDialogs();
    // The old condition goes before the tree opens. Once the user has agreed to overwrite it,
    // leaving the tree or a later dialog without an answer leaves the slot empty.
    if (Conditions(CurrentSlot)) {
        if (dialogs().confirm(text(Str::OverwriteCondition), vandra::ui::Buttons::OkCancel) != ModalResult::Ok)
            return;
        ClearCondition(CurrentSlot);
    }
    m_query.cdsColumndoc.Close();
    CenterOver(tree, *this);
    tree.UseCaptions = m_useCaptions;
    dialogs().showModal(tree);
    repaint();
    // No chosen column means the user gave up. BuildCondition reads the first field without a
    // test, so it relies on this one.
    if (tree.SearchFieldCount() > 0)
        BuildCondition(tree);
}

QString TfmSelectRecords::groupCaption(const TSearchTable& table, const TSearchField& field) const
{
    // Serves as a dialog title only and follows the names-or-captions choice. The condition stores
    // both texts, so that choice can still be changed later.
    return m_useCaptions ? QStringLiteral("[%1].[%2]").arg(table.Caption(), field.Caption())
                         : QStringLiteral("[%1].[%2]").arg(table.TableName(), field.FieldName());
}

// Asks about each chosen column, joins the parts and runs the result to collect the matching keys.
// Names, captions and SQL are built side by side: the first two are shown, the third is evaluated.
// A DataError thrown on the way ends in the error box with the slot left empty.
void TfmSelectRecords::BuildCondition(const TfmDBTree& tree)
{
    const TSearchTable table = tree.CurrentSearchTable;
    const QList<TSearchField> fields = tree.SearchFields;
    try {
        SqlNames names(m_global.Database());
        ConditionSql sql(names, table);
        // The first field decides for the whole condition whether it is evaluated on the age data
        // in memory or by the database.
        const bool byAge = fields.first().SearchKind() == u'A';
        QString namesText, captionsText, sqlText;
        for (const TSearchField& field : fields) {
            // Giving up one column gives up the whole condition, including the parts already
            // answered.
            const std::optional<Part> part = askField(field, table, sql, names);
            if (!part)
                return;
            const QString joint = namesText.isEmpty() ? QString() : QStringLiteral(" AND ");
            namesText += joint + '(' + part->names + ')';
            captionsText += joint + '(' + part->captions + ')';
            // The brackets matter: a yes/no test for false holds an OR, which without them would
            // bind more loosely than the AND between the parts.
            sqlText += joint + '(' + part->sql + ')';
        }
        if (table.Ranked()) {
            CenterOver(*fmOrdered, *this);
            dialogs().showModal(*fmOrdered);
            // Ends with the bracket that each of the three texts opens, so a limit of 3 gives "
            // AND (RANK <= 3)".
            const QString limit = QStringLiteral(" <= %1)").arg(fmOrdered->MaxRank());
            namesText += QStringLiteral(" AND (RANK") + limit;
            captionsText += QStringLiteral(" AND (RANK") + limit;
            // The age data is filtered by its own field names; SQL names the table's column.
            sqlText += QStringLiteral(" AND (") + (byAge ? QStringLiteral("RANK") : sql.column(QStringLiteral("RANK"))) + limit;
        }

        // The slot is filled only once the key set is complete: a failure leaves it empty.
        auto condition = std::make_unique<TCondition>(CurrentSlot, u'S');
        // The key table takes its fields from the searched table, and must exist before either
        // branch below adds rows.
        createKeyTable(condition->KeyTable(), table.KeyFields());
        FillConditionPath(*condition, table.TableName());
        condition->SetNamesText(namesText);
        condition->SetCaptionsText(captionsText);
        vandra::ui::SqlWaitCursor cursor;
        if (byAge) {
            // AskAgeCondition stored the age data under this same name when the field was asked
            // about; a missing entry is reported like any other failure.
            const int index = m_query.TempDataSetIndex(ageDataName(table.TableName()));
            if (index < 0)
                throw DataError(QStringLiteral("The age data of \"%1\" is not built.").arg(table.TableName()));
            EvaluateAgeFilter(m_query.TempDataSet(index), sqlText, condition->KeyTable());
        } else {
            vandra::data::Query& rows = m_global.FindBySQL;
            TdmGlobalC::Run(rows, sql.evaluation(sqlText));
            appendKeyRows(rows, condition->KeyTable());
            // The keys are now in the condition's own table, so the shared query is released for
            // the next dialog.
            rows.Close();
        }
        condition->KeyTable().First();
        // Padded to five places: 42 hits read as three blanks and 42.
        condition->SetHitsText(QStringLiteral("%1").arg(condition->KeyTable().RecordCount(), 5));
        // Clearing first lowers the count if the slot was filled, so that the increment below
        // leaves it correct in both cases.
        ClearCondition(CurrentSlot);
        m_conditions[size_t(CurrentSlot)] = std::move(condition);
        ++m_conditionCount;
    } catch (const DataError& error) {
        // The failure may have come while the query was open, and the next use needs it closed.
        m_global.FindBySQL.Close();
        dialogs().error(text(Str::ConditionFailed).arg(error.message()));
        return;
    }
    ShowConditionRow(CurrentSlot);
    // The new condition becomes the chosen filter at once; the combo's item number is the slot
    // number.
    cbCurrentSelection->setCurrentIndex(CurrentSlot);
    sbShowTable->setEnabled(true);
}

// ---- Combine Conditions and the condition table ----

void TfmSelectRecords::buCombineConditionsClick()
{
    // Here the old condition is not cleared yet: it stays until a combined result is there to
    // replace it, so leaving the dialog without one loses nothing.
    if (Conditions(CurrentSlot)
        && dialogs().confirm(text(Str::OverwriteCondition), vandra::ui::Buttons::OkCancel) != ModalResult::Ok)
        return;
    bool others = false;
    // The current slot will receive the result, so it does not count; at least one other slot has
    // to be filled.
    for (int slot = 1; slot <= SlotCount && !others; ++slot)
        others = slot != CurrentSlot && Conditions(slot);
    if (!others) {
        dialogs().showMessage(text(Str::NoConditionsToCombine));
        return;
    }
    if (!fmCombineConditions)
        fmCombineConditions = new TfmCombineConditions(*this, m_global, m_query);
    // Releases the combined keys on every way out, so an old result cannot be mistaken for the
    // answer of a later showing.
    const auto release = qScopeGuard([this] { CombinedKeys.reset(); });
    CenterOver(*fmCombineConditions, *this);
    dialogs().showModal(*fmCombineConditions);
    // Both a result text and its keys are needed; without either the slot keeps what it had.
    if (fmCombineConditions->CombineResult.isEmpty() || !CombinedKeys)
        return;
    const TfmCombineConditions& combined = *fmCombineConditions;
    if (IsDiagnosticUser())
        dialogs().showMessage(text(Str::CombineMessage)
                                  .arg(combined.CombineResult, combined.ShortText, combined.LongText,
                                       combined.CombinedCaptions.join(','), combined.CombinedKeyFields.join(','),
                                       combined.CombinedTables.join(',')));
    TakeCombinedCondition();
}

// Moves the finished combination into the current slot. It must run while CombinedKeys is still
// set, which the caller ensures by releasing the keys only when it returns.
void TfmSelectRecords::TakeCombinedCondition()
{
    const TfmCombineConditions& combined = *fmCombineConditions;
    // The kind C marks a combined condition, as S marks one built from columns.
    auto condition = std::make_unique<TCondition>(CurrentSlot, u'C');
    // The table is given its key fields before the rows are loaded into it.
    createKeyTable(condition->KeyTable(), combined.CombinedKeyFields);
    condition->SetKeysText(combined.CombinedKeyFields.join(','));
    condition->SetNamesText(combined.ShortText);
    condition->SetCaptionsText(combined.LongText);
    condition->AddCaptions(combined.CombinedCaptions);
    condition->AddTables(combined.CombinedTables);
    condition->KeyTable().LoadFromDataset(*CombinedKeys);
    condition->KeyTable().First();
    condition->SetHitsText(QStringLiteral("%1").arg(condition->KeyTable().RecordCount(), 5));
    // The slot may still hold the condition the user agreed to overwrite, so it is cleared only
    // now, which also keeps the count right.
    ClearCondition(CurrentSlot);
    m_conditions[size_t(CurrentSlot)] = std::move(condition);
    ++m_conditionCount;
    ShowConditionRow(CurrentSlot);
    sbShowTable->setEnabled(true);
}

void TfmSelectRecords::sbShowTableClick()
{
    TCondition* condition = Conditions(CurrentSlot);
    if (!condition)
        return;
    if (!fmDisplayConditionTable)
        fmDisplayConditionTable = new TfmDisplayConditionTable(m_query.dsConditionTable, this);
    vandra::data::MemDataset& keys = condition->KeyTable();
    // Remembered so that a key table that was closed before is closed again after the showing.
    const bool active = keys.Active();
    // The data source must not outlive a showing: the condition may be cleared afterwards.
    const auto restore = qScopeGuard([this, &keys, active] {
        m_query.dsConditionTable.SetDataSet(nullptr);
        keys.SetActive(active);
    });
    // Set after the guard exists, so that an error from here on still detaches the source and
    // restores the table.
    m_query.dsConditionTable.SetDataSet(&keys);
    keys.Open();
    CenterOver(*fmDisplayConditionTable, *this);
    dialogs().showModal(*fmDisplayConditionTable);
}

// Returns the test for one column as shown names, shown captions and SQL, or nothing when the user
// gives up. The search kind of the column picks the dialog, and the dialogs that list values need
// their statement in FindBySQL before they are shown.
std::optional<TfmSelectRecords::Part> TfmSelectRecords::askField(const TSearchField& field, const TSearchTable& table,
                                                                 ConditionSql& sql, SqlNames& names)
{
    const QString shownNames = QStringLiteral("[%1].[%2] ").arg(table.TableName(), field.FieldName());
    const QString shownCaptions = QStringLiteral("[%1].[%2] ").arg(table.Caption(), field.Caption());
    // The shown answer and the SQL answer are passed separately because they can differ, as with
    // "is True" against "<> 0".
    const auto part = [&](const QString& answer, const QString& sqlAnswer) {
        return Part{shownNames + answer, shownCaptions + answer, sql.column(field.FieldName()) + ' ' + sqlAnswer};
    };
    // Shows a condition dialog under the given title. An empty condition text counts as giving up,
    // whatever way the dialog was closed.
    const auto ask = [&](TConditionDialog& dialog, const QString& caption) -> std::optional<QString> {
        dialog.gbFindValues->setTitle(caption);
        CenterOver(dialog, *this);
        dialogs().showModal(dialog);
        if (dialog.ConditionText().isEmpty())
            return std::nullopt;
        return dialog.ConditionText();
    };
    // A whole-table age search names no column.
    if (field.SearchKind() == u'A')
        return AskAgeCondition(table, names);
    const QString column = sql.column(field.FieldName());
    // The dialog opens the statement when it shows.
    const auto listValues = [this](const QString& statement) {
        m_global.FindBySQL.Close();
        m_global.FindBySQL.SetSQLText(statement);
    };
    switch (field.SearchKind().unicode()) {
    case 'B': {
        // Grouping gives one row for each value of the column, with its number of records beside
        // it.
        listValues(QStringLiteral("select ") + column + QStringLiteral(",count(*) as HITS from ") + sql.table() + ' '
                   + sql.restriction() + QStringLiteral("GROUP by ") + column);
        // With so few values neither letter tabs nor a search box are needed, and one row is the
        // answer. LocateField and LocateKind may then keep their old values.
        fmSelectBySQL->prepare(false, false, false);
        CenterOver(*fmSelectBySQL, *this);
        dialogs().showModal(*fmSelectBySQL);
        if (fmSelectBySQL->SelectedValues().isEmpty())
            return std::nullopt;
        // The false value in the column's own form; NULL reads as false too.
        const QString falseValue = names.columnInfo(table.TableName(), field.FieldName()).booleanAsText ? QStringLiteral("'F'")
                                                                                                         : QStringLiteral("0");
        // A comparison with NULL is not true in SQL, so "<> 0" leaves the NULL rows out and they
        // fall to the false answer below.
        if (fmSelectBySQL->PickedTrue())
            return part(QStringLiteral("is True"), QStringLiteral("<> ") + falseValue);
        // Put together by hand because the test names the column twice, as in "c = 0 OR c IS
        // NULL", while part would set it in front only once.
        return Part{shownNames + QStringLiteral("is False"), shownCaptions + QStringLiteral("is False"),
                    column + QStringLiteral(" = ") + falseValue + QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL")};
    }
    case 'K':
    case 'R':
    case 'T': {
        const std::optional<QString> test = AskPickedCondition(field, column, sql);
        return test ? std::optional<Part>(part(*test, *test)) : std::nullopt;
    }
    case 'N': {
        // Supplies the two limits under the names the numeric dialog binds its fields to.
        listValues(QStringLiteral("select min(%1) as LOVALUE,max(%1) as HIVALUE,count(*) as HITS from ").arg(column)
                   + sql.table() + ' ' + sql.restriction());
        const std::optional<QString> answer = ask(*fmSelectNumeric, QStringLiteral("Find ") + groupCaption(table, field));
        return answer ? std::optional<Part>(part(*answer, *answer)) : std::nullopt;
    }
    case 'S': {
        const std::optional<QString> answer = ask(*fmSelectString, groupCaption(table, field));
        if (!answer)
            return std::nullopt;
        // PostgreSQL would read a backslash in the pattern as an escape.
        const bool server = names.kind() == vandra::data::DatabaseKind::Server;
        // Only the SQL gets the addition; the shown texts keep the answer as the user gave it.
        return part(*answer, *answer + (server ? QStringLiteral(" ESCAPE ''") : QString()));
    }
    case 'Z': {
        const std::optional<QString> answer = ask(*fmSelectNull, groupCaption(table, field));
        return answer ? std::optional<Part>(part(*answer, *answer)) : std::nullopt;
    }
    // A kind without a dialog ends the condition just as giving up does.
    default:
        return std::nullopt;
    }
}

// Shows the value picker for a text column, kind T, or for the entity's keys, and returns the test
// that follows the column name. Nothing is returned when no value was picked.
std::optional<QString> TfmSelectRecords::AskPickedCondition(const TSearchField& field, const QString& column,
                                                            const ConditionSql& sql)
{
    const QChar kind = field.SearchKind();
    m_global.FindBySQL.Close();
    if (kind == u'T') {
        // The letter tabs search from the top for the first value after a letter, so the list has
        // to be sorted. NULL is left out, as it cannot be matched by an equality or an in-list.
        m_global.FindBySQL.SetSQLText(QStringLiteral("select ") + column + QStringLiteral(",count(*) as HITS from ")
                                      + sql.table() + QStringLiteral(" where ") + column + QStringLiteral(" is not Null ")
                                      + sql.restriction(false) + QStringLiteral("GROUP by ") + column
                                      + QStringLiteral(" ORDER by ") + column);
        fmSelectBySQL->prepare(true, true, true);
        fmSelectBySQL->RolodexColumn = 0;
        fmSelectBySQL->LocateField = field.FieldName();
        // Cleared because an earlier key search may have left K here, which would make the search
        // box demand a number.
        fmSelectBySQL->LocateKind.clear();
    } else {
        m_global.FindBySQL.SetSQLText(keyListStatement(kind));
        fmSelectBySQL->prepare(false, true, true);
        // The search box follows the sort order: a key is sought as a whole number, a revision
        // date as text. Either way the picker answers with the key in the first column.
        fmSelectBySQL->LocateField = kind == u'K' ? EntityKeyField : QStringLiteral("REVDATE");
        fmSelectBySQL->LocateKind = kind == u'K' ? QStringLiteral("K") : QString();
    }
    CenterOver(*fmSelectBySQL, *this);
    dialogs().showModal(*fmSelectBySQL);
    QString values = fmSelectBySQL->SelectedValues();
    if (values.isEmpty())
        return std::nullopt;
    if (kind != u'T') {
        // Keys reach the statement as whole numbers only.
        values.remove('\'');
        // The picker quotes its values, so '12','15' has become 12,15 by now. One part that is not
        // a whole number stops the condition.
        for (const QString& key : values.split(',')) {
            bool whole = false;
            key.toLongLong(&whole);
            if (!whole)
                throw DataError(QStringLiteral("The key \"%1\" is not a whole number.").arg(key));
        }
    }
    // The count comes from the same showing as the values, so it tells whether the text holds one
    // value or several.
    return valueTest(values, fmSelectBySQL->PickCount());
}

// Prepares the data an age search needs, then asks for the range. The age lookup, the age data of
// the table and the list of regions must be ready before the dialog is shown, as it fills none of
// them itself.
std::optional<TfmSelectRecords::Part> TfmSelectRecords::AskAgeCondition(const TSearchTable& table, SqlNames& names)
{
    const QString name = table.TableName();
    m_query.cdsAgetsma.Open();
    // The lookup is loaded when it has no rows; later searches find it filled and skip the wait.
    if (m_query.cdsAgetsma.IsEmpty()) {
        vandra::ui::SqlWaitCursor cursor;
        showProgress(*this, text(Str::AgeLookupProgress));
        // Hides the progress display even when loading fails with an error.
        const auto hide = qScopeGuard([] { hideProgress(); });
        LoadAgeLookup(m_global, m_query.cdsAgetsma, runProgress());
    }
    // The age data is built once for a table and then found by name, both by later searches and by
    // BuildCondition when it evaluates the filter.
    if (!m_query.TempDataSetExists(ageDataName(name))) {
        QStringList rejected;
        {
            // The inner block ends the progress display and the wait cursor before the warning
            // below asks for the user's attention.
            vandra::ui::SqlWaitCursor cursor;
            showProgress(*this, text(Str::AgeDataProgress));
            const auto hide = qScopeGuard([] { hideProgress(); });
            rejected = BuildAgeData(m_global, m_query, names, table, runProgress());
        }
        repaint();
        // Rejected entries do not stop the search: they are written to a file, the user is told
        // where, and the rest of the data is used.
        if (!rejected.isEmpty()) {
            const QString file = WriteUnreferencedAges(name, rejected);
            dialogs().warning(text(Str::AgeUnreferenced).arg(name, file, EntityKeyField));
        }
    }
    const QString region = names.column(name, QStringLiteral("CTRYHOST"));
    vandra::data::Query& regions = m_global.FindBySQL;
    // Grouping lists each region of this table once, so the combo offers no region that the table
    // lacks.
    TdmGlobalC::Run(regions, QStringLiteral("select %1 from %2 group by %1").arg(region, names.table(name)));
    QStringList values;
    for (int row = 0; row < regions.RecordCount(); ++row) {
        // A record without a region gives a NULL row, which cannot be offered as a name.
        if (!regions.valueAt(row, 0).isNull())
            values.append(regions.valueAt(row, 0).toString());
    }
    regions.Close();
    fmSelectAge->cbCTRYHOST->setItems(values);
    CenterOver(*fmSelectAge, *this);
    dialogs().showModal(*fmSelectAge);
    const QString answer = fmSelectAge->ConditionText();
    if (answer.isEmpty())
        return std::nullopt;
    // The shown texts get the table in front, since the filter names no table; the last part stays
    // the bare filter, which EvaluateAgeFilter applies to the age data.
    return Part{'[' + name + QStringLiteral("] WHERE ") + answer, '[' + table.Caption() + QStringLiteral("] WHERE ") + answer,
                answer};
}

} // namespace tessik
