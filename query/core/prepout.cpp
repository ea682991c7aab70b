/*
 * Keeps an output template as an array of owned columns and mirrors it in a grid where row n shows
 * slot n. Build, clear and move act on the slot in CurrentColumn, and m_columnCount has to change
 * whenever a slot becomes occupied or empty, because the slot scans stop at that count. Redrawing
 * or clearing a row sets TemplateSaved to false, so saving and loading set it to true after their
 * work on the columns. Loading offers to save first, parses the whole file, and only then replaces
 * the columns and redraws the grid.
 */
#include "query/core/prepout.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <tuple>
#include "platform/text/Stamp.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "query/core/TessikStrings.h"
#include "query/core/bldcolumn.h"
#include "query/core/centre.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/seltmpl.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

namespace {

// Common to the open and the save dialog; the save adds its overwrite prompt to its own copy.
vandra::ui::FileRequest templateRequest()
{
    vandra::ui::FileRequest request;
    request.filter = text(Str::TemplateFilter);
    request.defaultExtension = QStringLiteral("tkt");
    request.changeCurrentFolder = false;
    return request;
}

} // namespace

TfmPrepareOutput::TfmPrepareOutput(TdmQuery& query, QWidget* parent) : Form(parent), m_query(query)
{
    setObjectName(QStringLiteral("fmPrepareOutput"));
    setWindowTitle(text(Str::PrepareOutputCaption));
    setClientSize(880, 520);
    laTablesColumns = new QLabel(text(Str::TablesColumnsLabel), this);
    laTablesColumns->setGeometry(8, 12, 120, 18);
    cbTablesColumns = new QComboBox(this);
    cbTablesColumns->setObjectName(QStringLiteral("cbTablesColumns"));
    cbTablesColumns->setGeometry(130, 8, 200, 24);
    cbTablesColumns->addItems({text(Str::UseNames), text(Str::UseCaptions)});
    // Entry 1 is the captions entry, matching the initial m_useCaptions of true;
    // cbTablesColumnsChange tests for the same index.
    cbTablesColumns->setCurrentIndex(1);

    // Button n takes place n, so both lists must keep the same order and length: buBuildColumn,
    // third here, gets the third rectangle at 8, 448. The loop fills the pointers before the
    // connections below use them.
    const std::tuple<QPushButton**, Str, const char*> buttons[] = {
        {&buLoadTemplate, Str::LoadTemplate, "buLoadTemplate"},
        {&buSaveTemplate, Str::SaveTemplate, "buSaveTemplate"},
        {&buBuildColumn, Str::BuildColumn, "buBuildColumn"},
        {&buEditColumn, Str::EditColumn, "buEditColumn"},
        {&buClearColumn, Str::ClearColumn, "buClearColumn"},
        {&buClearAllColumns, Str::ClearAllColumns, "buClearAllColumns"},
        {&buMainScreen, Str::MainScreen, "buMainScreen"},
    };
    const QRect places[] = {{340, 6, 90, 28},  {436, 6, 90, 28},  {8, 448, 120, 28},  {134, 448, 120, 28},
                            {260, 448, 120, 28}, {386, 448, 120, 28}, {782, 6, 90, 28}};
    int place = 0;
    for (const auto& [button, caption, name] : buttons) {
        *button = new QPushButton(text(caption), this);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setGeometry(places[place++]);
    }
    buEditColumn->setEnabled(false);
    setButtonModalResult(buMainScreen, ModalResult::Ok);
    sbUpColumn = new QToolButton(this);
    sbUpColumn->setObjectName(QStringLiteral("sbUpColumn"));
    sbUpColumn->setText(QStringLiteral("^"));
    sbUpColumn->setGeometry(520, 450, 24, 24);
    vandra::ui::setHint(sbUpColumn, text(Str::MoveUpHint));
    sbDownColumn = new QToolButton(this);
    sbDownColumn->setObjectName(QStringLiteral("sbDownColumn"));
    sbDownColumn->setText(QStringLiteral("v"));
    sbDownColumn->setGeometry(548, 450, 24, 24);
    vandra::ui::setHint(sbDownColumn, text(Str::MoveDownHint));

    // One row more than there are slots: row 0 carries the headings, as the grid's own headers are
    // hidden, and row numbers then equal slot numbers.
    sgOutputColumns = new QTableWidget(MaxOutputColumns + 1, 6, this);
    sgOutputColumns->setObjectName(QStringLiteral("sgOutputColumns"));
    sgOutputColumns->setGeometry(8, 40, 864, 400);
    sgOutputColumns->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgOutputColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    sgOutputColumns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgOutputColumns->horizontalHeader()->hide();
    sgOutputColumns->verticalHeader()->hide();
    sgOutputColumns->horizontalHeader()->setSectionsMovable(true);
    const int widths[] = {30, 150, 150, 100, 100, 300};
    for (int column = 0; column < 6; ++column)
        sgOutputColumns->setColumnWidth(column, widths[column]);
    // QTableWidget::item returns null for a cell without an item, and the row methods call setText
    // on the result unchecked, so each cell gets its item now.
    for (int row = 0; row <= MaxOutputColumns; ++row)
        for (int column = 0; column < 6; ++column)
            sgOutputColumns->setItem(row, column, new QTableWidgetItem);
    // Column 0 holds the slot names, so the first heading goes to column 1; value gives an empty
    // string if the text has fewer than five lines.
    const QStringList headings = text(Str::ColumnHeadings).split('\n');
    for (int column = 1; column < 6; ++column)
        sgOutputColumns->item(0, column)->setText(headings.value(column - 1));
    for (int slot = 1; slot <= MaxOutputColumns; ++slot)
        sgOutputColumns->item(slot, 0)->setText(QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0')));
    sgOutputColumns->setCurrentCell(1, 0);

    stbMaster = new vandra::ui::StatusBar(this);
    stbMaster->setObjectName(QStringLiteral("stbMaster"));
    stbMaster->setGeometry(0, 496, 880, 24);
    // Panel 0 shows the template's stamp, panel 1 its description, which the next save passes on
    // to the description prompt.
    stbMaster->setPanels({120, 50});

    fmSelectTemplate = new TfmSelectTemplate(this);

    connectHandler(buBuildColumn, &QPushButton::clicked, this, [this] { buBuildColumnClick(); });
    connectHandler(buClearColumn, &QPushButton::clicked, this, [this] { buClearColumnClick(); });
    connectHandler(buClearAllColumns, &QPushButton::clicked, this, [this] { buClearAllColumnsClick(); });
    connectHandler(sbUpColumn, &QToolButton::clicked, this, [this] { sbUpColumnClick(); });
    connectHandler(sbDownColumn, &QToolButton::clicked, this, [this] { sbDownColumnClick(); });
    connectHandler(sgOutputColumns, &QTableWidget::cellClicked, this,
                   [this] { sgOutputColumnsClick(sgOutputColumns->currentRow()); });
    connectHandler(cbTablesColumns, &QComboBox::activated, this, [this] { cbTablesColumnsChange(); });
    // One press opens one dialog: the click decides by the modifier keys held.
    connectHandler(buLoadTemplate, &QPushButton::clicked, this,
                   [this] { buLoadTemplateMouseDown(QApplication::queryKeyboardModifiers()); });
    connectHandler(buSaveTemplate, &QPushButton::clicked, this, [this] { buSaveTemplateClick(); });
}

TfmPrepareOutput::~TfmPrepareOutput() = default;

// The slot keeps ownership: the pointer dies when the column is cleared, rebuilt or replaced by a
// load. A number outside 1 to 99 gives null just like an empty slot.
TOutputColumn* TfmPrepareOutput::OutputColumns(int slot) const
{
    return slot >= 1 && slot <= MaxOutputColumns ? m_columns[size_t(slot)].get() : nullptr;
}

// Stops as soon as m_columnCount slots are found: with columns in slots 2 and 5 the scan ends
// after 5. A count that is too low would therefore hide the last columns from saving and
// redrawing.
QList<int> TfmPrepareOutput::OccupiedSlots() const
{
    QList<int> occupied;
    for (int slot = 1; slot <= MaxOutputColumns && occupied.size() < m_columnCount; ++slot) {
        if (m_columns[size_t(slot)])
            occupied.append(slot);
    }
    return occupied;
}

// Asks only when there is a column to lose. The answer is not reported, so loadFrom goes on after
// Yes and after No.
void TfmPrepareOutput::AskToSave()
{
    if (!TemplateSaved && m_columnCount > 0
        && dialogs().message({vandra::ui::MessageKind::Warning, text(Str::TemplateNotSaved), vandra::ui::Buttons::YesNo, {}})
               == ModalResult::Yes)
        buSaveTemplateClick();
}

// ---- the grid ----

void TfmPrepareOutput::ShowColumnRow(int slot)
{
    const TOutputColumn* column = OutputColumns(slot);
    // The row of an empty slot is left as drawn, so code that empties a slot must blank the row
    // itself, as ClearColumn and moveColumn do.
    if (!column)
        return;
    sgOutputColumns->item(slot, 1)->setText(column->Heading());
    sgOutputColumns->item(slot, 2)->setText(m_useCaptions ? column->TableCaption() : column->SourceTable());
    sgOutputColumns->item(slot, 3)->setText(column->Style());
    sgOutputColumns->item(slot, 4)->setText(column->FieldCount() > 0 ? column->FormatPattern() : QString());
    sgOutputColumns->item(slot, 5)->setText((m_useCaptions ? column->FieldCaptions() : column->FieldNames()).join(QStringLiteral(", ")));
    TemplateSaved = false;
}

// Draws just the occupied rows and relies on the others having been blanked when they were
// emptied. The selection returns to C01 in the grid and in CurrentColumn together.
void TfmPrepareOutput::ShowAllColumns()
{
    for (int slot : OccupiedSlots())
        ShowColumnRow(slot);
    sgOutputColumns->setCurrentCell(1, 0);
    CurrentColumn = 1;
}

// Row 0 holds the headings and is no slot; a click there leaves CurrentColumn as it was.
void TfmPrepareOutput::sgOutputColumnsClick(int row)
{
    if (row >= 1 && row <= MaxOutputColumns)
        CurrentColumn = row;
}

void TfmPrepareOutput::cbTablesColumnsChange()
{
    m_useCaptions = cbTablesColumns->currentIndex() == 1;
    ShowAllColumns();
}

void TfmPrepareOutput::ClearColumn(int slot)
{
    // Without this return, clearing an empty slot would lower m_columnCount although no column
    // went away.
    if (!OutputColumns(slot))
        return;
    m_columns[size_t(slot)].reset();
    for (int column = 1; column < 6; ++column)
        sgOutputColumns->item(slot, column)->setText(QString());
    --m_columnCount;
    TemplateSaved = false;
}

// Ends early once the count reaches 0. The status panels are left alone, because LoadTemplate
// fills them before it calls this.
void TfmPrepareOutput::ClearAllColumns()
{
    for (int slot = 1; slot <= MaxOutputColumns && m_columnCount > 0; ++slot)
        ClearColumn(slot);
    CurrentColumn = 1;
}

void TfmPrepareOutput::buClearColumnClick()
{
    ClearColumn(CurrentColumn);
}

void TfmPrepareOutput::buClearAllColumnsClick()
{
    ClearAllColumns();
    stbMaster->setPanelText(0, QString());
    stbMaster->setPanelText(1, QString());
}

// Swaps the current slot with its neighbour, by being -1 or 1. From slot 1 upwards the target is
// 0, from slot 99 downwards 100, and both get the message, as does an empty current slot. An empty
// target is allowed: the column moves into it and leaves its old slot empty.
void TfmPrepareOutput::moveColumn(int by)
{
    const int target = CurrentColumn + by;
    if (!OutputColumns(CurrentColumn) || target < 1 || target > MaxOutputColumns) {
        dialogs().showMessage(text(by < 0 ? Str::NothingToMoveUp : Str::NothingToMoveDown));
        return;
    }
    // A swap keeps the number of occupied slots, so m_columnCount stays.
    std::swap(m_columns[size_t(CurrentColumn)], m_columns[size_t(target)]);
    for (int slot : {CurrentColumn, target}) {
        if (OutputColumns(slot)) {
            ShowColumnRow(slot);
        } else {
            for (int column = 1; column < 6; ++column)
                sgOutputColumns->item(slot, column)->setText(QString());
        }
    }
    // The selection follows the column, so pressing the button again moves the same one further.
    CurrentColumn = target;
    sgOutputColumns->setCurrentCell(target, 0);
}

void TfmPrepareOutput::sbUpColumnClick()
{
    moveColumn(-1);
}

void TfmPrepareOutput::sbDownColumnClick()
{
    moveColumn(1);
}

// ---- building a column ----

void TfmPrepareOutput::buBuildColumnClick()
{
    if (OutputColumns(CurrentColumn)
        && dialogs().confirm(text(Str::OverwriteColumn), vandra::ui::Buttons::OkCancel) != ModalResult::Ok)
        return;
    BuildColumn();
}

// Puts a new column into the current slot. The editor window is created on first use and kept, so
// the caption choice is handed to it again on each call.
void TfmPrepareOutput::BuildColumn()
{
    if (!fmBuildOutputColumn)
        fmBuildOutputColumn = new TfmBuildOutputColumn(m_query, this);
    fmBuildOutputColumn->UseCaptions = m_useCaptions;
    // The editor works on a column outside the slots, so any result but Ok discards it and leaves
    // the old column and its row untouched.
    auto pending = std::make_unique<TOutputColumn>();
    fmBuildOutputColumn->PendingColumn = pending.get();
    CenterOver(*fmBuildOutputColumn, *this);
    const ModalResult result = dialogs().showModal(*fmBuildOutputColumn);
    // The editor outlives this call; without the reset it would keep a pointer to a column that is
    // freed or owned by a slot.
    fmBuildOutputColumn->PendingColumn = nullptr;
    if (result != ModalResult::Ok)
        return;
    // Tested before the assignment below: filling an empty slot adds to the count, replacing a
    // column does not.
    if (!OutputColumns(CurrentColumn))
        ++m_columnCount;
    m_columns[size_t(CurrentColumn)] = std::move(pending);
    ShowColumnRow(CurrentColumn);
}

// ---- saving and loading ----

void TfmPrepareOutput::buSaveTemplateClick()
{
    vandra::ui::FileRequest request = templateRequest();
    request.overwritePrompt = true;
    const std::optional<QString> fileName = dialogs().saveFile(request);
    if (!fileName)
        return;
    const std::optional<QString> description = dialogs().inputQuery(
        text(Str::TemplateDescriptionCaption), text(Str::TemplateDescriptionPrompt), stbMaster->panelText(1));
    if (!description)
        return;
    const TemplateHeader header{EntityCode, UserInitials.toUpper() + '-' + vandra::text::revisionStampNow(), *description};
    // Empty slots are not written: columns in slots 2 and 5 are saved as two columns and come back
    // in C01 and C02.
    QList<const TOutputColumn*> columns;
    for (int slot : OccupiedSlots())
        columns.append(OutputColumns(slot));
    vandra::text::writeTextLines(*fileName, TemplateLines(header, columns));
    // Reached only when the write has returned; an exception from it leaves the flag and the
    // panels unchanged.
    TemplateSaved = true;
    stbMaster->setPanelText(0, header.stamp);
    stbMaster->setPanelText(1, header.description);
}

bool TfmPrepareOutput::LoadTemplate(const QString& fileName)
{
    TemplateFile file;
    try {
        // Parsed into a local TemplateFile before the current template is touched, so a
        // TemplateError leaves that whole. Other exceptions are not caught here.
        file = ReadTemplate(vandra::text::readTextLines(fileName), m_query.cdsTabledoc, m_query.cdsColumndoc);
    } catch (const TemplateError& error) {
        dialogs().error(text(Str::TemplateRefused).arg(QDir::toNativeSeparators(fileName), error.message()));
        return false;
    }
    stbMaster->setPanelText(0, file.header.stamp);
    stbMaster->setPanelText(1, file.header.description);
    ClearAllColumns();
    CurrentColumn = 1;
    // The index is not checked here, so the list may hold at most 99 columns. After k columns
    // CurrentColumn is k + 1, until ShowAllColumns sets it back to 1.
    for (std::unique_ptr<TOutputColumn>& column : file.columns) {
        m_columns[size_t(CurrentColumn)] = std::move(column);
        ++m_columnCount;
        ++CurrentColumn;
    }
    return true;
}

void TfmPrepareOutput::loadFrom(bool anyFile)
{
    AskToSave();
    QString fileName;
    if (anyFile) {
        const std::optional<QString> chosen = dialogs().openFile(templateRequest());
        if (!chosen)
            return;
        fileName = *chosen;
    } else {
        CenterOver(*fmSelectTemplate, *this);
        // Ok without a chosen template counts as a cancel.
        if (dialogs().showModal(*fmSelectTemplate) != ModalResult::Ok || fmSelectTemplate->ChosenTemplate.isEmpty())
            return;
        fileName = fmSelectTemplate->ChosenTemplate;
    }
    if (!LoadTemplate(fileName))
        return;
    ShowAllColumns();
    // Has to follow ShowAllColumns, whose redrawing sets the flag to false.
    TemplateSaved = true;
}

void TfmPrepareOutput::buLoadTemplateMouseDown(Qt::KeyboardModifiers modifiers)
{
    loadFrom(modifiers.testFlag(Qt::AltModifier));
}

void TfmPrepareOutput::buLoadTemplateClick()
{
    loadFrom(false);
}

} // namespace tessik
