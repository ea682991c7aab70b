/*
 * Fills a grid with the *.tkt files of one folder whose first line equals EntityCode and hands the
 * picked path back in ChosenTemplate. Showing the form and changing the directory edit both lead
 * to listTemplates, which builds TemplateFiles and the grid side by side, so that grid row n
 * stands for entry n - 1. buNextClick relies on that pairing to turn the current row into a path.
 * EntityCode is a program-wide value and has to be set before the form is shown, since it decides
 * which files are kept.
 */
#include "query/core/seltmpl.h"

#include <QDir>
#include <QHeaderView>
#include <QSignalBlocker>
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "query/core/DirectoryEdit.h"
#include "query/core/TessikStrings.h"
#include "query/core/globals.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

TfmSelectTemplate::TfmSelectTemplate(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmSelectTemplate"));
    setWindowTitle(text(Str::SelectTemplateCaption));
    setClientSize(560, 480);
    sgTemplates = new QTableWidget(TemplateRows + 1, 3, this);
    sgTemplates->setObjectName(QStringLiteral("sgTemplates"));
    sgTemplates->setGeometry(8, 40, 544, 390);
    sgTemplates->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTemplates->setSelectionMode(QAbstractItemView::SingleSelection);
    sgTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTemplates->horizontalHeader()->hide();
    sgTemplates->verticalHeader()->hide();
    sgTemplates->setColumnWidth(0, 10);
    sgTemplates->setColumnWidth(1, 120);
    sgTemplates->setColumnWidth(2, 400);
    // Each cell gets an item, row 0 included: item() returns null for a cell without one, and the
    // headings below and listTemplates write straight through the returned pointer.
    for (int row = 0; row <= TemplateRows; ++row)
        for (int column = 0; column < 3; ++column)
            sgTemplates->setItem(row, column, new QTableWidgetItem);
    const QStringList headings = text(Str::TemplateColumns).split('\n');
    sgTemplates->item(0, 1)->setText(headings.value(0));
    sgTemplates->item(0, 2)->setText(headings.value(1));
    deCurrentDirectory = new TDirectoryEdit(this);
    deCurrentDirectory->setObjectName(QStringLiteral("deCurrentDirectory"));
    deCurrentDirectory->setReadOnly(true);
    deCurrentDirectory->setGeometry(8, 8, 544, 24);
    buNext = new QPushButton(text(Str::ButtonNext), this);
    buNext->setObjectName(QStringLiteral("buNext"));
    buNext->setGeometry(364, 442, 90, 28);
    buCancel = new QPushButton(text(Str::ButtonCancel), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setGeometry(462, 442, 90, 28);
    setButtonModalResult(buNext, ModalResult::Ok);
    setButtonModalResult(buCancel, ModalResult::Cancel);
    connectHandler(deCurrentDirectory, &QLineEdit::textChanged, this, [this] { deCurrentDirectoryChange(); });
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
}

void TfmSelectTemplate::FormShow()
{
    // The current directory serves only while TemplateFolder is empty, so a folder set before the
    // showing is kept. A folder picked in the directory edit during an earlier showing is dropped
    // here.
    if (TemplateFolder.isEmpty())
        TemplateFolder = QDir::currentPath();
    listTemplates(TemplateFolder);
}

void TfmSelectTemplate::deCurrentDirectoryChange()
{
    // The new folder is listed as it is named; TemplateFolder keeps the folder of later showings.
    listTemplates(deCurrentDirectory->text());
}

void TfmSelectTemplate::listTemplates(const QString& folder)
{
    {
        // Without the blocker a changed text would emit textChanged and run listTemplates a second
        // time from inside this call, with its messages shown twice.
        const QSignalBlocker block(deCurrentDirectory);
        deCurrentDirectory->setText(folder);
    }
    const QDir directory(folder);
    const QStringList names = directory.entryList({QStringLiteral("*.tkt")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        dialogs().showMessage(text(Str::NoTemplateFiles));
        return;
    }
    for (int row = 1; row <= TemplateRows; ++row) {
        sgTemplates->item(row, 1)->setText(QString());
        sgTemplates->item(row, 2)->setText(QString());
    }
    TemplateFiles.clear();
    for (const QString& name : names) {
        // Only accepted files count towards the limit: of 30 files, 25 of them made for another
        // entity, the other 5 are all listed.
        if (TemplateFiles.size() >= TemplateRows)
            break;
        const QString path = directory.filePath(name);
        QStringList lines;
        try {
            lines = vandra::text::readTextLines(path);
        } catch (const std::runtime_error&) {
            continue;  // an unreadable file is no template
        }
        // The three lines are the header that TemplateLines writes: entity code, stamp and
        // description. The code has to match exactly, case included.
        if (lines.size() < 3 || lines.at(0) != EntityCode)
            continue;
        TemplateFiles.append(path);
        // The size after the append is the grid row: the first file gives 1, just below the
        // headings, and the twentieth gives 20, the last row.
        const int row = int(TemplateFiles.size());
        sgTemplates->item(row, 1)->setText(lines.at(1));
        sgTemplates->item(row, 2)->setText(lines.at(2));
    }
    if (TemplateFiles.isEmpty()) {
        dialogs().showMessage(text(Str::NoEntityTemplates));
        buNext->setEnabled(false);
        return;
    }
    ChosenTemplate.clear();
    sgTemplates->setCurrentCell(1, 0);
    buNext->setEnabled(true);
}

void TfmSelectTemplate::buNextClick()
{
    const int row = sgTemplates->currentRow();
    // Row 0 holds the headings, rows past the number of files are blank, and currentRow() is -1
    // without a current cell; none of them has a file.
    if (row < 1 || row > TemplateFiles.size()) {
        dialogs().showMessage(text(Str::SelectNonEmptyRow));
        ChosenTemplate.clear();
        setModalResult(ModalResult::Cancel);
        return;
    }
    ChosenTemplate = TemplateFiles.at(row - 1);
}

} // namespace tessik
