/*
 * Gathers the inputs for HTML output in one modal window and hands them to GeneratePageSet.
 * ShowGenerateHTML picks the window by database level; the constructor then stores that level,
 * creates the controls and fills in captions and defaults, in that order. On Generate, the check
 * boxes are copied into m_context and the inputs of the active sheet into a PageSetRequest, and
 * both go to the generation. m_context lives as long as the window, so its contents carry over
 * from one click to the next. At level 3.19 the heading inputs and the disclaimer box are null,
 * and code that touches them has to test for that.
 */
#include "query/html/genhtml.h"

#include <memory>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "query/core/centre.h"
#include "query/core/mastform.h"
#include "query/html/browser.h"
#include "query/html/pageset.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

namespace {

// Both sheets use these two labels. The 40 characters named here are enforced by the maxLength
// passed for the two title inputs, so the text and those calls must change together.
const QString TitleLabel = QStringLiteral("Title for HTML Pages (maximum 40 characters)");
const QString DescriptionLabel = QStringLiteral("Description (will appear on Index page)");
const QString DefaultHeading = QStringLiteral("ZELVORIA");
const QString DefaultSubHeading = QStringLiteral("Brennick");

// Returns the control with its own type, so that a control can be created, named and assigned to
// its member in one expression.
template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The default of 32767 is also QLineEdit's own limit, so a caller that gives no maxLength gets an
// ordinary input.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 32767)
{
    auto* control = named(new QLineEdit(parent), name);
    control->setMaxLength(maxLength);
    return control;
}

QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* control = named(new QPlainTextEdit(parent), name);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return control;
}

// A labelled input in the next row of a page's grid.
void addRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* input)
{
    // The caption takes the parent of its input, so it belongs to the same sheet and is deleted
    // with it.
    auto* caption = new QLabel(label, input->parentWidget());
    caption->setBuddy(input);
    // One labelled input takes two grid rows: row 2 puts its label in grid row 4 and its input in
    // grid row 5. Widgets that createControls places directly must count in these doubled rows.
    grid->addWidget(caption, row * 2, column);
    grid->addWidget(input, row * 2 + 1, column);
}

QStringList memoLines(const QPlainTextEdit* memo)
{
    return vandra::text::splitLines(memo->toPlainText());
}

} // namespace

// The separator is added only where it is lacking: "/data/pages" becomes "/data/pages/", while a
// root folder such as "/" already ends with one and stays as it is.
QString DefaultPageSetRoot()
{
    const QString folder = QDir::currentPath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Does nothing, and shows no message, while either data module is absent, because the window takes
// both by reference and keeps using them until it closes.
void ShowGenerateHTML(TfmMaster& master)
{
    if (!master.dmGlobalC || !master.dmQuery)
        return;
    // The window has the main window as its Qt parent and is also owned here. Deleting it first,
    // at the end of this function, takes it off the parent's list, so it is not deleted twice and
    // does not pile up with repeated use.
    std::unique_ptr<TfmGenerateHTML320> window;
    // The level is compared as exact text; whatever differs from "3.19" gets the later window.
    if (master.UpgradeLevel() == QLatin1String("3.19"))
        window = std::make_unique<TfmGenerateHTML319>(*master.dmGlobalC, *master.dmQuery, master.laVersion->text(), &master);
    else
        window = std::make_unique<TfmGenerateHTML320>(*master.dmGlobalC, *master.dmQuery, master.laVersion->text(), &master);
    CenterOver(*window, master);
    dialogs().showModal(*window);
}

void InstallGenerateHTML()
{
    // The hook is a static member, so it can be set before a main window exists and holds for
    // whichever one is created.
    TfmMaster::GenerateHTMLWindow = ShowGenerateHTML;
}

TfmGenerateHTML320::TfmGenerateHTML320(TdmGlobalC& global, TdmQuery& query, const QString& versionCaption, QWidget* parent)
    : TfmGenerateHTML320(global, query, versionCaption, false, parent)
{
}

// Both public constructors end up here. The order of the body matters: createControls chooses
// controls by m_level319, and FormCreate writes through the pointers that createControls has set.
// The level also goes into m_context, where the page-writing code reads it.
TfmGenerateHTML320::TfmGenerateHTML320(TdmGlobalC& global, TdmQuery& query, const QString& versionCaption, bool level319,
                                       QWidget* parent)
    : Form(parent), m_context(global, query), m_level319(level319)
{
    setObjectName(level319 ? QStringLiteral("fmGenerateHTML319") : QStringLiteral("fmGenerateHTML320"));
    m_context.VersionCaption = versionCaption;
    m_context.Level319 = level319;
    createControls();
    FormCreate();
}

TfmGenerateHTML320::~TfmGenerateHTML320()
{
    FormDestroy();
}

// Controls are held by plain pointers because their Qt parents own them; nothing here is deleted
// by hand.
void TfmGenerateHTML320::createControls()
{
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setBorderIcons({});
    auto* layout = new QVBoxLayout(this);
    pcHTMLOutput = named(new vandra::ui::PageControl(this), "pcHTMLOutput");
    // ActiveRequest takes page index 0 to be the complete page set, and FormShow opens that index,
    // so this sheet has to be added first.
    tsFullHTML = pcHTMLOutput->addSheet(named(new vandra::ui::TabSheet, "tsFullHTML"));
    tsTOCOnly = pcHTMLOutput->addSheet(named(new vandra::ui::TabSheet, "tsTOCOnly"));

    auto* full = new QGridLayout(tsFullHTML);
    edFullHTMLTitle = edit(tsFullHTML, "edFullHTMLTitle", 40);
    deFullHTMLRoot = named(new TDirectoryEdit(tsFullHTML), "deFullHTMLRoot");
    edFullHTMLNewDir = edit(tsFullHTML, "edFullHTMLNewDir");
    meFullHTMLDescription = memo(tsFullHTML, "meFullHTMLDescription");
    ckbFullHTMLLinkedPages = named(new QCheckBox(tsFullHTML), "ckbFullHTMLLinkedPages");
    ckbTableBorders = named(new QCheckBox(tsFullHTML), "ckbTableBorders");
    addRow(full, 0, 0, TitleLabel, edFullHTMLTitle);
    addRow(full, 1, 0, QStringLiteral("Root Directory"), deFullHTMLRoot);
    addRow(full, 2, 0, QStringLiteral("Directory Name of HTML Pages"), edFullHTMLNewDir);
    // The three labelled inputs above fill grid rows 0 to 5, so the check boxes start at row 6.
    full->addWidget(ckbFullHTMLLinkedPages, 6, 0);
    full->addWidget(ckbTableBorders, 7, 0);
    if (m_level319) {
        // These members have no initialisers, so they must be set to null here for the later tests
        // to work.
        edFullHeading = edFullSubHeading = nullptr;
        ckbDisclaimer = nullptr;
        full->addWidget(new QLabel(DescriptionLabel, tsFullHTML), 0, 1);
        // Without headings the description begins at the top of the second column, and the memo
        // spans rows 1 to 8.
        full->addWidget(meFullHTMLDescription, 1, 1, 8, 1);
    } else {
        edFullHeading = edit(tsFullHTML, "edFullHeading");
        edFullSubHeading = edit(tsFullHTML, "edFullSubHeading");
        ckbDisclaimer = named(new QCheckBox(tsFullHTML), "ckbDisclaimer");
        addRow(full, 0, 1, QStringLiteral("Heading"), edFullHeading);
        addRow(full, 1, 1, QStringLiteral("Sub-heading"), edFullSubHeading);
        // The two headings take rows 0 to 3 of this column, so the description label moves to row
        // 4 and the memo spans rows 5 to 8, level with the disclaimer box in row 8.
        full->addWidget(new QLabel(DescriptionLabel, tsFullHTML), 4, 1);
        full->addWidget(meFullHTMLDescription, 5, 1, 4, 1);
        full->addWidget(ckbDisclaimer, 8, 0);
    }

    auto* toc = new QGridLayout(tsTOCOnly);
    edTOCOnlyTitle = edit(tsTOCOnly, "edTOCOnlyTitle", 40);
    deTOCOnlyURL = named(new TDirectoryEdit(tsTOCOnly), "deTOCOnlyURL");
    deTOCOnlyDestinationPath = named(new TDirectoryEdit(tsTOCOnly), "deTOCOnlyDestinationPath");
    edTOCOnlyFilename = edit(tsTOCOnly, "edTOCOnlyFilename", 40);
    meTOCOnlyDescription = memo(tsTOCOnly, "meTOCOnlyDescription");
    addRow(toc, 0, 0, TitleLabel, edTOCOnlyTitle);
    addRow(toc, 1, 0, QStringLiteral("URL or Full Path of HTML Page Set"), deTOCOnlyURL);
    addRow(toc, 2, 0, QStringLiteral("Destination Path of HTML Index Page"), deTOCOnlyDestinationPath);
    addRow(toc, 3, 0, QStringLiteral("File Name of HTML Index Page (without extension)"), edTOCOnlyFilename);
    if (m_level319) {
        edTOCOnlyHeading = edTOCOnlySubHeading = nullptr;
        toc->addWidget(new QLabel(DescriptionLabel, tsTOCOnly), 0, 1);
        // Four labelled inputs fill rows 0 to 7 on the left; the memo spans rows 1 to 7 to end
        // level with them. With headings it spans rows 5 to 7 instead.
        toc->addWidget(meTOCOnlyDescription, 1, 1, 7, 1);
    } else {
        edTOCOnlyHeading = edit(tsTOCOnly, "edTOCOnlyHeading");
        edTOCOnlySubHeading = edit(tsTOCOnly, "edTOCOnlySubHeading");
        addRow(toc, 0, 1, QStringLiteral("Heading"), edTOCOnlyHeading);
        addRow(toc, 1, 1, QStringLiteral("Sub-heading"), edTOCOnlySubHeading);
        toc->addWidget(new QLabel(DescriptionLabel, tsTOCOnly), 4, 1);
        toc->addWidget(meTOCOnlyDescription, 5, 1, 3, 1);
    }

    auto* buttons = new QHBoxLayout;
    buGenerate = named(new QPushButton(this), "buGenerate");
    buReset = named(new QPushButton(this), "buReset");
    buMainScreen = named(new QPushButton(this), "buMainScreen");
    buttons->addWidget(buGenerate);
    buttons->addWidget(buReset);
    buttons->addStretch();
    buttons->addWidget(buMainScreen);
    layout->addWidget(pcHTMLOutput, 1);
    layout->addLayout(buttons);
    setClientSize(760, 420);

    // This button is given a modal result to end the window; Generate and Reset get click handlers
    // instead, so that several page sets can be made in one showing.
    setButtonModalResult(buMainScreen, ModalResult::Ok);
    connectHandler(buGenerate, &QPushButton::clicked, this, [this] { buGenerateClick(); });
    connectHandler(buReset, &QPushButton::clicked, this, [this] { buResetClick(); });
}

void TfmGenerateHTML320::FormCreate()
{
    setWindowTitle(m_level319 ? QStringLiteral("VNX -- Generate HTML Output (3.19)")
                              : QStringLiteral("VNX -- Generate HTML Output (3.20/3.21)"));
    tsFullHTML->setCaption(QStringLiteral("Complete HTML Page Set"));
    tsTOCOnly->setCaption(QStringLiteral("HTML Index Page Only"));
    buGenerate->setText(QStringLiteral("Generate"));
    buReset->setText(QStringLiteral("Reset"));
    buMainScreen->setText(QStringLiteral("Main Screen"));
    ckbFullHTMLLinkedPages->setText(QStringLiteral("Generate pages for linked entities"));
    ckbFullHTMLLinkedPages->setChecked(true);
    ckbTableBorders->setText(QStringLiteral("Table borders visible on HTML pages"));
    ckbTableBorders->setChecked(false);
    // The controls set in this block are null at level 3.19.
    if (!m_level319) {
        ckbDisclaimer->setText(QStringLiteral("Resources/Reserve Data disclaimer (Canada)"));
        ckbDisclaimer->setChecked(true);
        for (QLineEdit* heading : {edFullHeading, edTOCOnlyHeading})
            heading->setText(DefaultHeading);
        for (QLineEdit* subHeading : {edFullSubHeading, edTOCOnlySubHeading})
            subHeading->setText(DefaultSubHeading);
    }
    deFullHTMLRoot->setText(DefaultPageSetRoot());
}

void TfmGenerateHTML320::FormDestroy()
{
    m_context.PageLines.clear();
}

// Empties the lists of linked records that m_context may still hold from an earlier showing. The
// first sheet is brought forward before the focus is set, because the title input lies on it.
void TfmGenerateHTML320::FormShow()
{
    m_context.LinkedDepositNumbers.clear();
    m_context.LinkedDepositLocations.clear();
    m_context.LinkedDepositNames.clear();
    m_context.LinkedMineNumbers.clear();
    pcHTMLOutput->setActivePageIndex(0);
    edFullHTMLTitle->setFocus();
}

// Copies the inputs into a value, so the generation works on a fixed set of texts rather than on
// the controls.
PageSetRequest TfmGenerateHTML320::ActiveRequest() const
{
    PageSetRequest request;
    request.fullPageSet = pcHTMLOutput->activePageIndex() == 0;
    request.withHeadings = !m_level319;
    // At level 3.19 these pointers are null; choosing between them is harmless, and they are
    // followed only when withHeadings is set.
    const QLineEdit* heading = request.fullPageSet ? edFullHeading : edTOCOnlyHeading;
    const QLineEdit* subHeading = request.fullPageSet ? edFullSubHeading : edTOCOnlySubHeading;
    if (request.withHeadings) {
        request.heading = heading->text();
        request.subHeading = subHeading->text();
    }
    // The same two fields serve both kinds of output. For a complete set, location is the root
    // folder and target the name of the new directory; for an index page, location is where the
    // page set is found and target the folder that receives the index. indexFileName is filled for
    // the index page alone.
    if (request.fullPageSet) {
        request.title = edFullHTMLTitle->text();
        request.location = deFullHTMLRoot->text();
        request.description = memoLines(meFullHTMLDescription);
        request.target = edFullHTMLNewDir->text();
    } else {
        request.title = edTOCOnlyTitle->text();
        request.location = deTOCOnlyURL->text();
        request.description = memoLines(meTOCOnlyDescription);
        request.target = deTOCOnlyDestinationPath->text();
        request.indexFileName = edTOCOnlyFilename->text();
    }
    return request;
}

void TfmGenerateHTML320::buGenerateClick()
{
    // The quotation marks are part of the value.
    m_context.TableBorder = ckbTableBorders->isChecked() ? QStringLiteral("\"1\"") : QStringLiteral("\"0\"");
    // A missing box counts as a checked one, which gives level 3.19 its disclaimer.
    m_context.DisclaimerWanted = !ckbDisclaimer || ckbDisclaimer->isChecked();
    // Taken once and used again for IndexFileNames below, so the page opened in the browser is
    // named from the same inputs as the page generated.
    const PageSetRequest request = ActiveRequest();
    // Set before the generation runs, so FullPageSet() describes the latest attempt even when that
    // attempt returned false.
    m_fullPageSet = request.fullPageSet;
    if (!GeneratePageSet(m_context, request, ckbFullHTMLLinkedPages->isChecked(), this))
        return;
    const QString notice = m_context.AuthorRankNotice();
    if (!notice.isEmpty())
        dialogs().warning(notice);
    if (dialogs().confirm(QStringLiteral("Output generated successfully.  Should\nyour default browser display it now?"),
                          vandra::ui::Buttons::YesNo)
        == ModalResult::Yes)
        browser().open(QUrl::fromLocalFile(IndexFileNames(m_context, request).page));
}

void TfmGenerateHTML320::buResetClick()
{
    if (dialogs().confirm(QStringLiteral("Are you sure?"), vandra::ui::Buttons::YesNo) == ModalResult::Yes)
        ResetFields();
}

void TfmGenerateHTML320::ResetFields()
{
    for (QLineEdit* control : {edFullHTMLTitle, edFullHTMLNewDir, edTOCOnlyTitle, edTOCOnlyFilename})
        control->clear();
    meFullHTMLDescription->clear();
    meTOCOnlyDescription->clear();
    const QString root = DefaultPageSetRoot();
    deFullHTMLRoot->setText(root);
    deTOCOnlyDestinationPath->setText(root);
    // A web address stays; a local one goes back to the default folder.
    if (deTOCOnlyURL->text().left(7).toLower() != QLatin1String("http://"))
        deTOCOnlyURL->setText(root);
}

} // namespace tessik
