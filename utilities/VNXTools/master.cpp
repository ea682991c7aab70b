/*
 * Runs the tools window: the user connects a database through a data link file, and each tool
 * button then starts one check or change on ADOConnection1. ADOConnection2 serves the two tools
 * that need a second database, the metadata comparison and the import. The tools know nothing of
 * the window: they write through m_report into the memo, move the bar through m_progress and ask
 * questions through callbacks passed by the click handlers. The list in tools() drives the wiring,
 * captions, hints, introduction and enabling of the tool buttons.
 */
#include "utilities/VNXTools/master.h"

#include <optional>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "utilities/VNXTools/CaptionLanguage.h"
#include "utilities/VNXTools/DataValueCheck.h"
#include "utilities/VNXTools/DatabaseImport.h"
#include "utilities/VNXTools/MetadataComparison.h"
#include "utilities/VNXTools/ReleaseDate.h"
#include "utilities/VNXTools/SchemaConformity.h"
#include "utilities/VNXTools/SqlScript.h"
#include "utilities/VNXTools/SubsetExport.h"
#include "utilities/VNXTools/SummaryTables.h"
#include "utilities/VNXTools/ToolTexts.h"
#include "utilities/VNXTools/VersionCheck.h"
#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

using vandra::ui::dialogs;

// The report memo as the tools' Report: lines are appended and shown at once.
class TfmMaster::MemoReport : public Report {
public:
    // Only the reference is stored, because the form creates this object before its memo exists.
    // Nothing may be written through it until the constructor has made Memo1.
    explicit MemoReport(TfmMaster& form) : m_form(form) {}
    void write(const QStringList& lines) override { m_form.writeReport(lines); }

private:
    TfmMaster& m_form;
};

// The progress bar as the tools' Progress; each change is painted at once.
class TfmMaster::BarProgress : public vandra::ui::Progress {
public:
    // The bar is not owned and must already exist, so the form creates this object after
    // ProgressBar1.
    explicit BarProgress(vandra::ui::ProgressBar* bar) : m_bar(bar) {}
    // Step texts are dropped: the bar is set up to show no text.
    void setText(const QString&) override {}
    void setMaximum(int maximum) override
    {
        m_bar->setMaximum(maximum);
        // A tool runs inside a click handler, so the event loop does not get to paint until it
        // returns. Without the direct repaint the bar would stand still for the whole run.
        m_bar->repaint();
    }
    void setPosition(int position) override
    {
        m_bar->setValue(position);
        m_bar->repaint();
    }
    void setStep(int step) override { m_bar->setStep(step); }
    void stepIt() override
    {
        m_bar->stepIt();
        m_bar->repaint();
    }

private:
    vandra::ui::ProgressBar* m_bar;
};

namespace {

// The panel must already have a layout, since the button is added to it. The panel owns the
// button, and the caption follows later in FormShow.
QPushButton* addButton(QWidget* panel, const QString& name)
{
    auto* button = new QPushButton(panel);
    button->setObjectName(name);
    panel->layout()->addWidget(button);
    return button;
}

// The parent needs a layout before the call. The new panel gets its own at once, so addButton can
// be used on it straight away.
QWidget* addPanel(QWidget* parent, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    parent->layout()->addWidget(panel);
    return panel;
}

// A file dialog's settings: title, filter, default extension and first folder.
vandra::ui::FileRequest fileRequest(const QString& caption, const QString& filter, const char* extension,
                                    const QString& folder)
{
    // The proposed file name and the overwrite prompt keep their defaults here; callers that need
    // them set them on the result.
    vandra::ui::FileRequest request;
    request.caption = caption;
    request.filter = filter;
    request.defaultExtension = QString::fromLatin1(extension);
    request.initialFolder = folder;
    return request;
}

// A warning box with OK and Cancel; whether OK was pressed.
bool warningAccepted(const QString& text)
{
    const vandra::ui::Message box{vandra::ui::MessageKind::Warning, text, vandra::ui::Buttons::OkCancel, {}};
    // Whatever result is not OK counts as a refusal, so a tool goes on only after an explicit OK.
    return dialogs().message(box) == vandra::ui::ModalResult::Ok;
}

} // namespace

// The rows hold pointers to members, not to widgets, so one static list serves every window and
// may be built before the buttons exist. A new tool needs a row here and a button created in the
// constructor, which dereferences the button pointer when it connects the clicks. The row order
// sets the order of the introduction; the order on screen comes from the constructor.
const QList<TfmMaster::Tool>& TfmMaster::tools()
{
    static const QList<Tool> list{
        {&TfmMaster::buMetadata, sMetadataCaption, sMetadataDescription, &TfmMaster::buMetadataClick},
        {&TfmMaster::buVersion, sVersionCaption, sVersionDescription, &TfmMaster::buVersionClick},
        {&TfmMaster::buSchema, sSchemaCaption, sSchemaDescription, &TfmMaster::buSchemaClick},
        {&TfmMaster::buData, sDataCaption, sDataDescription, &TfmMaster::buDataClick},
        {&TfmMaster::buSetCaptionLanguage, sSetCaptionLanguageCaption, sSetCaptionLanguageDescription,
         &TfmMaster::buSetCaptionLanguageClick},
        {&TfmMaster::buSummary, sSummaryCaption, sSummaryDescription, &TfmMaster::buSummaryClick},
        {&TfmMaster::buReldate, sReldateCaption, sReldateDescription, &TfmMaster::buReldateClick},
        {&TfmMaster::buSQLScript, sSQLScriptCaption, sSQLScriptDescription, &TfmMaster::buSQLScriptClick},
        {&TfmMaster::buImport, sImportCaption, sImportDescription, &TfmMaster::buImportClick},
        {&TfmMaster::buExportSubset, sExportSubsetCaption, sExportSubsetDescription,
         &TfmMaster::buExportSubsetClick},
    };
    return list;
}

// Builds the widgets from the outside in, because addButton and addPanel need the layout of their
// parent. Captions are not final here: FormShow takes them from the string table.
TfmMaster::TfmMaster(QWidget* parent)
    : Form(parent), m_captionLanguage(QStringLiteral("English")), m_report(std::make_unique<MemoReport>(*this))
{
    setObjectName(QStringLiteral("fmMaster"));
    setClientSize(549, 505);
    setMinimumSize(549, 435);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(4, 4, 4, 4);
    buConnection = addButton(Panel1, QStringLiteral("buConnection"));
    buClear = addButton(Panel1, QStringLiteral("buClear"));
    buReport = addButton(Panel1, QStringLiteral("buReport"));
    // The stretch takes the spare width and so holds the Exit button at the right edge.
    top->addStretch();
    buExit = addButton(Panel1, QStringLiteral("buExit"));
    layout->addWidget(Panel1);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    // At the starting width of 549 this leaves 349 for the report. Panel2 has the only stretch in
    // the row, so a wider window widens just the report.
    Panel3->setFixedWidth(200);
    auto* left = new QVBoxLayout(Panel3);
    left->setContentsMargins(0, 0, 0, 0);
    Panel4 = addPanel(Panel3, QStringLiteral("Panel4"));
    buMetadata = addButton(Panel4, QStringLiteral("buMetadata"));
    buVersion = addButton(Panel4, QStringLiteral("buVersion"));
    buSchema = addButton(Panel4, QStringLiteral("buSchema"));
    buData = addButton(Panel4, QStringLiteral("buData"));
    Panel5 = addPanel(Panel3, QStringLiteral("Panel5"));
    buSetCaptionLanguage = addButton(Panel5, QStringLiteral("buSetCaptionLanguage"));
    buSummary = addButton(Panel5, QStringLiteral("buSummary"));
    buReldate = addButton(Panel5, QStringLiteral("buReldate"));
    buSQLScript = addButton(Panel5, QStringLiteral("buSQLScript"));
    buImport = addButton(Panel5, QStringLiteral("buImport"));
    Panel7 = addPanel(Panel3, QStringLiteral("Panel7"));
    buExportSubset = addButton(Panel7, QStringLiteral("buExportSubset"));
    // The stretch keeps the progress bar's panel at the bottom of the column, whatever the height
    // of the window.
    left->addStretch();
    Panel6 = addPanel(Panel3, QStringLiteral("Panel6"));
    ProgressBar1 = new vandra::ui::ProgressBar(Panel6);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    Panel6->layout()->addWidget(ProgressBar1);
    middle->addWidget(Panel3);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* client = new QVBoxLayout(Panel2);
    client->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // A vertical scroll bar only: long report lines wrap at the memo's width.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    client->addWidget(Memo1);
    middle->addWidget(Panel2, 1);
    layout->addLayout(middle, 1);

    StatusBar1 = new vandra::ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanels({549});
    layout->addWidget(StatusBar1);

    buSetCaptionLanguage->setText(QStringLiteral("Set captions to English"));
    // Has to follow the creation of ProgressBar1, whose pointer is copied here.
    m_progress = std::make_unique<BarProgress>(ProgressBar1);

    connectHandler(buConnection, &QPushButton::clicked, this, [this] { buConnectionClick(); });
    connectHandler(buClear, &QPushButton::clicked, this, [this] { buClearClick(); });
    connectHandler(buReport, &QPushButton::clicked, this, [this] { buReportClick(); });
    connectHandler(buExit, &QPushButton::clicked, this, [this] { buExitClick(); });
    connectHandler(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
    for (const Tool& tool : tools()) {
        // The handler pointer is copied into the closure, and the double dereference calls it on
        // this window.
        connectHandler(this->*tool.button, &QPushButton::clicked, this, [this, h = tool.handler] { (this->*h)(); });
    }

    // Half the window is subtracted from the screen's centre to get the top left corner. With a
    // free area of 1920 by 1040 at the origin the centres are (959, 519) and (274, 252), so the
    // window moves to (685, 267). Without a screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Closes both connections, so that a window destroyed without passing through FormClose does not
// leave one open.
TfmMaster::~TfmMaster()
{
    ADOConnection2.close();
    ADOConnection1.close();
}

void TfmMaster::FormShow()
{
    // The set-up runs once. On a later show it would wipe the report and disable the tools
    // although a database may be connected.
    if (m_shown)
        return;
    m_shown = true;
    // This folder stays fixed and opens the dialogs for the database, the import source and the
    // key values. m_openFolder starts out the same but follows the data link files chosen for
    // connecting and comparing.
    m_startDirectory = QDir::currentPath();
    m_openFolder = m_startDirectory;
    setWindowTitle(str(sWindowCaption));
    for (const Tool& tool : tools()) {
        QPushButton* button = this->*tool.button;
        button->setText(str(StringId(tool.caption)));
        // Only the hint is wrapped; the introduction below takes the same description unbroken,
        // since the memo wraps by itself.
        vandra::ui::setHint(button, wrapHint(str(StringId(tool.description))));
    }
    buConnection->setText(str(sConnect));
    buClear->setText(str(sClearReport));
    buReport->setText(str(sSaveReport));
    buExit->setText(str(sExit));
    EnableTools(false);

    Memo1->clear();
    QStringList intro{str(sIntroPurpose), QString(), str(sIntroButtons), QString()};
    for (const Tool& tool : tools()) {
        // Comparing addresses finds the first row, because the loop runs by reference over the one
        // static list. With ten tools this gives 4 opening lines, 10 descriptions and 9 empty
        // lines between them, 23 in all.
        if (&tool != &tools().front())
            intro.append(QString());
        intro.append(str(StringId(tool.description)));
    }
    writeReport(intro);
    // Must come after writeReport: filling the memo fires Memo1Change, which enables both buttons.
    // The introduction alone is not offered for clearing or saving.
    buClear->setEnabled(false);
    buReport->setEnabled(false);

    ProgressBar1->setMinimum(0);
    ProgressBar1->setStep(1);
    ProgressBar1->setValue(0);
}

void TfmMaster::FormClose(vandra::ui::CloseAction&)
{
    ADOConnection1.close();
}

void TfmMaster::EnableTools(bool on)
{
    for (const Tool& tool : tools())
        (this->*tool.button)->setEnabled(on);
}

QStringList TfmMaster::reportLines() const
{
    const QString text = Memo1->toPlainText();
    // Splitting an empty text would give one empty line. An empty memo must give no lines, or
    // Memo1Change would leave the buttons enabled after a clear.
    return text.isEmpty() && Memo1->document()->blockCount() <= 1 ? QStringList() : text.split(QLatin1Char('\n'));
}

void TfmMaster::writeReport(const QStringList& lines)
{
    for (const QString& line : lines)
        Memo1->appendPlainText(line);
    // One repaint after the whole batch shows the lines while the tool is still running.
    Memo1->repaint();
}

// Runs on each change of the memo, also for every line a tool appends, so the two buttons follow
// the content without help from the tools.
void TfmMaster::Memo1Change()
{
    const bool hasLines = !reportLines().isEmpty();
    buClear->setEnabled(hasLines);
    buReport->setEnabled(hasLines);
}

void TfmMaster::buConnectionClick()
{
    // The button's text is the record of the connection state: anything but the connect caption
    // means that this click disconnects.
    if (buConnection->text() != str(sConnect)) {
        ADOConnection1.close();
        StatusBar1->setPanelText(0, QString());
        buConnection->setText(str(sConnect));
        EnableTools(false);
        return;
    }
    // The old report goes before the dialog opens, so cancelling leaves the memo empty.
    Memo1->clear();
    const std::optional<QString> file =
        dialogs().openFile(fileRequest(str(sOpenDatabase), str(sDataLinkFilter), "udl", m_startDirectory));
    if (!file)
        return;
    // Folder and name are remembered as the proposal for the master dialog in buMetadataClick.
    m_openFolder = QFileInfo(*file).absolutePath();
    m_openFileName = QFileInfo(*file).fileName();

    buConnection->setText(str(sDisconnect));
    m_databaseBaseName = databaseBaseName(*file);
    // The connection string points at the data link file, by its absolute path so that the current
    // folder plays no part. The provider string read next comes from the opened connection, so
    // this has to stay ahead of it.
    ADOConnection1.open(QStringLiteral("FILE NAME=") + QFileInfo(*file).absoluteFilePath());

    // Only the data source is shown: the provider string holds no secret, and no more of it is needed.
    const QString source = dataSourceText(ADOConnection1.providerConnectionString());
    StatusBar1->setPanelText(0, source);
    const QString now = reportTimestamp(QDateTime::currentDateTime(), QLocale());
    writeReport({vandra::text::format(str(sReportHeading), {now}), source, QString()});
    buReport->setEnabled(true);
    // Comes last, so the tools stay disabled when opening the database throws.
    EnableTools(true);
}

void TfmMaster::buClearClick()
{
    Memo1->clear();
    // The direct call turns both buttons off without relying on the memo's change signal.
    Memo1Change();
}

void TfmMaster::buReportClick()
{
    vandra::ui::FileRequest request;
    request.filter = str(sReportFilter);
    request.defaultExtension = QStringLiteral("txt");
    request.overwritePrompt = true;
    // The lines are those written by the tools: wrapping on screen adds no breaks to the file. On
    // cancel nothing is written.
    if (const std::optional<QString> file = dialogs().saveFile(request))
        vandra::text::writeTextLines(*file, reportLines(), vandra::text::LineEnd::CrLf);
}

void TfmMaster::buExitClick()
{
    close();
}

void TfmMaster::buMetadataClick()
{
    vandra::ui::FileRequest request = fileRequest(str(sOpenMasterDatabase), str(sDataLinkFilter), "udl", m_openFolder);
    // Proposes the data link chosen last: after connecting that is the database itself, after a
    // comparison the master used then.
    request.fileName = m_openFileName;
    const std::optional<QString> file = dialogs().openFile(request);
    if (!file)
        return;
    m_openFolder = QFileInfo(*file).absolutePath();
    m_openFileName = QFileInfo(*file).fileName();

    const vandra::ui::SqlWaitCursor cursor;
    // The destructor closes the second connection however the handler is left, also when opening
    // or comparing throws. Declared after the cursor, it runs first, so the wait cursor still
    // shows while the connection closes.
    struct CloseSecond {
        vandra::data::Connection& connection;
        ~CloseSecond() { connection.close(); }
    } closeSecond{ADOConnection2};
    // The master is only read.
    ADOConnection2.setReadOnly(true);
    ADOConnection2.open(QStringLiteral("FILE NAME=") + QFileInfo(*file).absoluteFilePath());
    compareMetadata(ADOConnection1, ADOConnection2, *m_progress, *m_report);
}

void TfmMaster::buVersionClick()
{
    verifyVersion(ADOConnection1, *m_report);
}

void TfmMaster::buSchemaClick()
{
    // The cursor object lives to the end of the handler, so the normal cursor also returns when
    // the check throws.
    const vandra::ui::SqlWaitCursor cursor;
    verifySchemaConformity(ADOConnection1, *m_progress, *m_report);
}

void TfmMaster::buDataClick()
{
    const vandra::ui::SqlWaitCursor cursor;
    // The check hands its message to this callback and waits in it until the user presses OK, so
    // the check itself needs no dialog code.
    verifyDataValues(ADOConnection1, *m_progress, *m_report, [](const QString& text) {
        dialogs().message({vandra::ui::MessageKind::Plain, text, vandra::ui::Buttons::Ok, {}});
    });
}

void TfmMaster::buSetCaptionLanguageClick()
{
    setCaptionLanguage(ADOConnection1, *m_report);
}

void TfmMaster::buSummaryClick()
{
    const vandra::ui::SqlWaitCursor cursor;
    // reportFailure keeps its default of true: the build is the whole job here, so it writes the
    // failure line itself.
    buildSummaryTables(ADOConnection1, *m_progress, *m_report);
}

void TfmMaster::buReldateClick()
{
    // The wait cursor shows once the user has confirmed, until the stamp ends.
    std::optional<vandra::ui::SqlWaitCursor> cursor;
    // The cursor is captured by reference and declared outside, so it outlasts the callback and
    // ends with the handler. Created only after the OK, it does not cover the question itself.
    const auto confirm = [&cursor](const QString& question) {
        const bool ok = warningAccepted(question);
        if (ok)
            cursor.emplace();
        return ok;
    };
    // The current time is read once, before the question is put.
    setReleaseDate(ADOConnection1, releaseDateValue(QDateTime::currentDateTime()), confirm, *m_progress, *m_report);
}

void TfmMaster::buSQLScriptClick()
{
    // The wait cursor shows once the file is chosen, until the export ends.
    std::optional<vandra::ui::SqlWaitCursor> cursor;
    const auto choosePath = [this, &cursor]() -> std::optional<QString> {
        vandra::ui::FileRequest request = fileRequest(str(sSaveSqlScript), str(sSqlScriptFilter), "sql", {});
        // After connecting through "north.udl" the first proposal is "north". Once a script has
        // been saved its full path is proposed instead, until the next connection sets the name
        // again.
        request.fileName = m_databaseBaseName;
        request.overwritePrompt = true;
        std::optional<QString> file = dialogs().saveFile(request);
        if (file) {
            *file = QFileInfo(*file).absoluteFilePath();
            m_databaseBaseName = *file;
            // Not reached on cancel, so the dialog's empty result goes back with the normal cursor
            // still showing.
            cursor.emplace();
        }
        return file;
    };
    generateSqlScript(ADOConnection1, choosePath, *m_progress, *m_report);
}

void TfmMaster::buImportClick()
{
    std::optional<vandra::ui::SqlWaitCursor> cursor;
    const auto chooseSource = [this, &cursor]() -> std::optional<QString> {
        // The choice is not stored in m_openFolder or m_openFileName, so an import does not change
        // what the master dialog proposes.
        std::optional<QString> file =
            dialogs().openFile(fileRequest(str(sOpenSourceDatabase), str(sDataLinkFilter), "udl", m_startDirectory));
        if (file) {
            *file = QFileInfo(*file).absoluteFilePath();
            cursor.emplace();
        }
        return file;
    };
    // The second connection is passed on without being opened here; the callback supplies only the
    // path of the source's data link.
    importDatabase(ADOConnection1, ADOConnection2, chooseSource, *m_progress, *m_report);
}

void TfmMaster::buExportSubsetClick()
{
    // An empty result passes through unchanged and tells exportSubset that the user cancelled.
    const auto chooseFile = [this] {
        return dialogs().openFile(fileRequest(str(sOpenKeyValuesFile), str(sKeyValuesFilter), "txt", m_startDirectory));
    };
    // The wait cursor shows once both warnings are accepted, until the cut ends.
    std::optional<vandra::ui::SqlWaitCursor> cursor;
    int accepted = 0;
    const auto confirm = [&](const QString& warning) {
        const bool ok = warningAccepted(warning);
        // A refusal is not counted, because the count is raised only after an OK. The first OK
        // makes it 1 and leaves the cursor alone, the second makes it 2 and shows the wait cursor.
        // The 2 matches the two questions exportSubset asks and has to change with them.
        if (ok && ++accepted == 2)
            cursor.emplace();
        return ok;
    };
    exportSubset(ADOConnection1, chooseFile, confirm, *m_progress, *m_report);
}

} // namespace vnxtools
