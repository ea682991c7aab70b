/*
 * Lets the user save the selected records to a text file, either through the current template or
 * with the summary columns. The template path checks that there are records and columns, asks for
 * a file name, collects the columns of the occupied slots and has TemplateOutput prepare and then
 * write them. The summary path asks for the name and passes the work to WriteSummaryOutput. Data
 * errors end in a message and leave the window open for another try.
 */
#include "query/core/genout.h"

#include <QDir>
#include <QScopeGuard>
#include <tuple>
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "query/core/TessikStrings.h"
#include "query/core/dmquery1.h"
#include "query/core/outputwriter.h"
#include "query/core/prepout.h"
#include "query/core/startinf.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

// The three modules are kept as references, so they must outlive the window.
TfmGenerateOutput::TfmGenerateOutput(TdmGlobalC& global, TdmQuery& query, TfmPrepareOutput& templates, QWidget* parent)
    : Form(parent), m_global(global), m_query(query), m_templates(templates)
{
    setObjectName(QStringLiteral("fmGenerateOutput"));
    setWindowTitle(text(Str::GenerateOutputCaption));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setClientSize(400, 60);
    const std::tuple<QPushButton**, Str, const char*> buttons[] = {
        {&buGenerate, Str::FromTemplate, "buGenerate"},
        {&buSummary, Str::FromSummary, "buSummary"},
        {&buMainScreen, Str::MainScreen, "buMainScreen"},
    };
    // Each button is 122 wide with a gap of 8, so they start at 8, 138 and 268, and the last ends
    // at 390 within the width of 400.
    int left = 8;
    for (const auto& [button, caption, name] : buttons) {
        *button = new QPushButton(text(caption), this);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setGeometry(left, 16, 122, 28);
        left += 130;
    }
    connectHandler(buGenerate, &QPushButton::clicked, this, [this] { buGenerateClick(); });
    connectHandler(buSummary, &QPushButton::clicked, this, [this] { buSummaryClick(); });
    connectHandler(buMainScreen, &QPushButton::clicked, this, [this] { buMainScreenClick(); });
}

std::optional<QString> TfmGenerateOutput::askFileName()
{
    vandra::ui::FileRequest request;
    request.filter = text(Str::OutputFilter);
    request.defaultExtension = QStringLiteral("txt");
    request.overwritePrompt = true;
    request.changeCurrentFolder = false;
    return dialogs().saveFile(request);
}

// The checks run before the file dialog, so nobody picks a file for an output that cannot be made.
// The selected dataset is null while no summary is loaded, which counts as no records.
std::optional<QString> TfmGenerateOutput::CheckOutputReady()
{
    const vandra::data::MemDataset* selected = m_query.cdsSelected();
    if (!selected || selected->IsEmpty()) {
        dialogs().showMessage(text(Str::NoRecordsSelected));
        return std::nullopt;
    }
    if (m_templates.ColumnCount() == 0) {
        dialogs().showMessage(text(Str::NoOutputColumns));
        return std::nullopt;
    }
    return askFileName();
}

void TfmGenerateOutput::buGenerateClick()
{
    const std::optional<QString> fileName = CheckOutputReady();
    if (!fileName)
        return;
    QList<SlotColumn> columns;
    for (int slot : m_templates.OccupiedSlots())
        columns.append({slot, m_templates.OutputColumns(slot)});
    TemplateOutput output(m_global, m_query, columns);
    try {
        {
            // The inner block ends this wait cursor before the progress display appears; writing
            // sets its own.
            vandra::ui::SqlWaitCursor cursor;
            output.PrepareColumns();
        }
        repaint();
        showProgress(*this, text(Str::GeneratingOutput));
        // Leaving the try block by an exception runs this guard before the handler, so the
        // progress display is gone when the error dialog opens.
        const auto hide = qScopeGuard([] { hideProgress(); });
        vandra::ui::SqlWaitCursor cursor;
        // Assigned only when Write returns; after a failure the count of the last successful
        // output remains.
        OutputColumnsWritten = output.Write(*fileName, runProgress());
    } catch (const OutputError& error) {
        dialogs().error(error.message());
        return;
    } catch (const vandra::data::DataError& error) {
        dialogs().error(text(Str::OutputFailed).arg(error.message()));
        return;
    }
    // Columns given a made-up heading show it.
    for (const SlotColumn& column : std::as_const(columns))
        m_templates.ShowColumnRow(column.slot);
    dialogs().showMessage(text(Str::OutputGenerated).arg(OutputColumnsWritten).arg(m_query.cdsSelected()->RecordCount()));
}

// CheckOutputReady is not called here, so this output works without any template columns.
void TfmGenerateOutput::buSummaryClick()
{
    const std::optional<QString> fileName = askFileName();
    if (!fileName)
        return;
    try {
        WriteSummaryOutput(*fileName, m_query);
    } catch (const vandra::data::DataError& error) {
        dialogs().error(text(Str::OutputFailed).arg(error.message()));
        return;
    }
    dialogs().showMessage(text(Str::SummarySaved) + QDir::toNativeSeparators(*fileName));
}

void TfmGenerateOutput::buMainScreenClick()
{
    setModalResult(ModalResult::Ok);
}

} // namespace tessik
