/*
 * Builds the main window in code and leads the user through the steps: choose a database and an
 * entity, narrow the records, prepare a template, generate output. The constructor creates the
 * controls and then runs FormCreate, which makes the data modules unless the start is refused.
 * buSelectDBClick loads the summary and enables the later steps; buResetAllClick undoes this. The
 * step windows are made on first use with references to the data modules, so they are always
 * released before the module they refer to. The grid, the navigator and the status bar follow the
 * data source in dmQuery.
 */
#include "query/core/mastform.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <tuple>
#include <utility>
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Initials.h"
#include "query/core/TessikStrings.h"
#include "query/core/centre.h"
#include "query/core/dbtree.h"
#include "query/core/dbversion.h"
#include "query/core/globals.h"
#include "query/core/seldb.h"
#include "query/core/selentity.h"
#include "query/core/startinf.h"
#include "query/core/warning.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

// Set at the start of the constructor and cleared by the destructor, provided it still points to
// the same window.
TfmMaster* fmMaster = nullptr;

namespace {

// dbversion is joined without a condition, so each entity row also carries the release fields, and
// the first row is enough to read them. Tables without records are left out; an empty result means
// there is nothing to query.
const QString EntityQuery = QStringLiteral(
    "select d.dbname,d.dbrel,d.compby,d.reldate,e.tablegroup,e.tablename,e.edata,e.ecaption,g.recordcount "
    "from dbversion d,entities e inner join tk_recordcount g on e.tablename=g.tablename where (e.rank = 1) and "
    "(e.tablegroup in ('Deposit Groups','Deposits')) and (g.recordcount > 0)");

QWidget* panel(const char* name, QWidget* parent, int height)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setFixedHeight(height);
    return widget;
}

// Cuts the stamp by position: "20090315" becomes "2009-03-15". The text is not checked, and an
// empty stamp gives "--".
QString releaseDate(const QString& stamp)
{
    return QStringLiteral("%1-%2-%3").arg(stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2));
}

} // namespace

TfmMaster::TfmMaster(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmMaster"));
    fmMaster = this;
    createControls();
    FormCreate();
}

TfmMaster::~TfmMaster()
{
    // Has to run while the child widgets still exist, since it detaches the grid and the navigator
    // from the data source. After a normal close the modules are already gone and the resets do
    // nothing.
    FormDestroy();
    if (fmMaster == this)
        fmMaster = nullptr;
}

void TfmMaster::createControls()
{
    setMinimumSize(665, 225);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    paTop = panel("paTop", this, 41);
    laVersion = new QLabel(paTop);
    laVersion->setObjectName(QStringLiteral("laVersion"));
    QFont bold = laVersion->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    laVersion->setFont(bold);
    laVersion->setAlignment(Qt::AlignCenter);
    buExit = new QPushButton(paTop);
    buExit->setObjectName(QStringLiteral("buExit"));
    auto* topLayout = new QHBoxLayout(paTop);
    topLayout->addWidget(laVersion, 1);
    topLayout->addWidget(buExit);

    paControl = panel("paControl", this, 39);
    auto* controlLayout = new QHBoxLayout(paControl);
    controlLayout->setContentsMargins(4, 4, 4, 4);
    // The entries point to the member pointers, so the loop below can fill in the members. Their
    // order here is the order of the buttons from left to right.
    const std::pair<QPushButton**, const char*> steps[] = {
        {&buSelectDB, "buSelectDB"},           {&buSelectRecords, "buSelectRecords"},
        {&buPrepareTemplate, "buPrepareTemplate"}, {&buGenerateOutput, "buGenerateOutput"},
        {&buGenerateHTML, "buGenerateHTML"},   {&buResetAll, "buResetAll"},
    };
    for (const auto& [button, name] : steps) {
        *button = new QPushButton(paControl);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setFixedWidth(125);
        (*button)->setEnabled(false);
        controlLayout->addWidget(*button);
    }
    controlLayout->addStretch();
    // The only step open at the start; the others wait for EnableSteps, and Reset All for a loaded
    // summary.
    buSelectDB->setEnabled(true);

    paNavigator = panel("paNavigator", this, 41);
    dnQSummary = new vandra::ui::DBNavigator(paNavigator);
    dnQSummary->setObjectName(QStringLiteral("dnQSummary"));
    dnQSummary->setVisibleButtons({vandra::ui::NavigateButton::First, vandra::ui::NavigateButton::Prior,
                                   vandra::ui::NavigateButton::Next, vandra::ui::NavigateButton::Last});
    buDisplayPage = new QPushButton(paNavigator);
    buDisplayPage->setObjectName(QStringLiteral("buDisplayPage"));
    buDisplayPage->setEnabled(false);
    buDisplayPage->setVisible(false);
    auto* navigatorLayout = new QHBoxLayout(paNavigator);
    navigatorLayout->addWidget(dnQSummary);
    navigatorLayout->addStretch();
    navigatorLayout->addWidget(buDisplayPage);

    dbdgQSummary = new vandra::ui::DBGrid(this);
    dbdgQSummary->setObjectName(QStringLiteral("dbdgQSummary"));
    dbdgQSummary->setReadOnly(true);
    stbMaster = new vandra::ui::StatusBar(this);
    stbMaster->setObjectName(QStringLiteral("stbMaster"));
    // By index: 0 the database and its compiler, 1 the kind of entity, 2 the selected and total
    // counts, 3 the position among the selected records.
    stbMaster->setPanels({450, 100, 150, 50});

    layout->addWidget(paTop);
    layout->addWidget(paControl);
    layout->addWidget(paNavigator);
    layout->addWidget(dbdgQSummary, 1);
    layout->addWidget(stbMaster);

    connectHandler(buSelectDB, &QPushButton::clicked, this, [this] { buSelectDBClick(); });
    connectHandler(buSelectRecords, &QPushButton::clicked, this, [this] { buSelectRecordsClick(); });
    connectHandler(buPrepareTemplate, &QPushButton::clicked, this, [this] { buPrepareTemplateClick(); });
    connectHandler(buGenerateOutput, &QPushButton::clicked, this, [this] { buGenerateOutputClick(); });
    connectHandler(buResetAll, &QPushButton::clicked, this, [this] { buResetAllClick(); });
    connectHandler(buGenerateHTML, &QPushButton::clicked, this, [this] { buGenerateHTMLClick(); });
    connectHandler(buExit, &QPushButton::clicked, this, [this] { buExitClick(); });
}

void TfmMaster::setCaptions()
{
    setWindowTitle(text(Str::MainCaption));
    buExit->setText(text(Str::ButtonExit));
    const std::tuple<QPushButton*, Str, Str> steps[] = {
        {buSelectDB, Str::SelectDatabase, Str::SelectDatabaseHint},
        {buSelectRecords, Str::SelectRecords, Str::SelectRecordsHint},
        {buPrepareTemplate, Str::PrepareTemplate, Str::PrepareTemplateHint},
        {buGenerateOutput, Str::GenerateOutput, Str::GenerateOutputHint},
        {buGenerateHTML, Str::GenerateHTML, Str::GenerateHTMLHint},
        {buResetAll, Str::ResetAll, Str::ResetAllHint},
    };
    for (const auto& [button, caption, hint] : steps) {
        button->setText(text(caption));
        vandra::ui::setHint(button, text(hint));
    }
    buDisplayPage->setText(text(Str::DisplayPage));
}

// Runs inside the constructor, so a refusal can't be returned: it is left in m_terminated for the
// caller to read through Terminated(). In that case dmGlobalC and dmQuery stay null.
void TfmMaster::FormCreate()
{
    setCaptions();
    {
        TfmWarning warning;
        if (dialogs().showModal(warning) != ModalResult::Ok)
            m_terminated = true;
    }
    // Read only after the dialog above has closed. Cancelled initials end the start even if that
    // dialog was answered with Ok.
    const bool cancelled = UserInitials == vandra::ui::CancelledInitials;
    if (!m_terminated && !cancelled) {
        // Stays up after this method returns; FormShow hides it.
        showProgress(*this, text(Str::ProgressBuildingDataModule));
        createDataModules();
    }
    if (cancelled) {
        buSelectDB->setEnabled(false);
        // With no dmGlobalC the upgrade level reads as empty, so this turns off the HTML button as
        // well.
        EnableSteps(false);
        dialogs().showMessage(text(Str::InitialsRefused));
        m_terminated = true;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        // Places a frame of 800 by 600: a screen of 1920 by 1080 gives (560, 240). The size set
        // below is smaller in height because resize does not count the window frame.
        move((desktop.width() - 800) / 2, (desktop.height() - 600) / 2);
    }
    resize(800, 572);
}

void TfmMaster::createDataModules()
{
    dmGlobalC = std::make_unique<TdmGlobalC>();
    dmQuery = std::make_unique<TdmQuery>();
    // Both signals are needed, as the position text depends on the current record and on the data
    // behind it. The connections end with dmQuery; Reset All keeps that module, so they are made
    // only once.
    connect(&dmQuery->dsQSummary, &vandra::data::DataSource::recordChanged, this, [this] { showSelectedPosition(); });
    connect(&dmQuery->dsQSummary, &vandra::data::DataSource::dataChanged, this, [this] { showSelectedPosition(); });
    dbdgQSummary->setDataSource(&dmQuery->dsQSummary);
    dnQSummary->setDataSource(&dmQuery->dsQSummary);
}

void TfmMaster::freeWindows()
{
    // Goes first because it holds a reference to the template window released next.
    fmGenerateOutput.reset();
    if (fmPrepareOutput) {
        // Unsaved columns are offered for saving before they go; a failed save must not stop the release.
        vandra::ui::runHandler([this] { fmPrepareOutput->AskToSave(); });
        fmPrepareOutput.reset();
    }
    FreeDBTree();
    fmSelectRecords.reset();
}

void TfmMaster::freeDataModules()
{
    // The windows refer to both modules and the two controls point into dmQuery, so all of them
    // must let go before the modules are destroyed.
    freeWindows();
    dbdgQSummary->setDataSource(nullptr);
    dnQSummary->setDataSource(nullptr);
    dmGlobalC.reset();
    dmQuery.reset();
}

void TfmMaster::FormShow()
{
    WildcardChar = u'%';
    // ConnectionMode is set after the constructor has run, so the label can't be filled in along
    // with the other captions.
    laVersion->setText(text(Str::VersionText).arg(ConnectionMode));
    buSelectDB->setFocus();
    hideProgress();
}

void TfmMaster::FormClose(vandra::ui::CloseAction&)
{
    freeDataModules();
}

void TfmMaster::FormDestroy()
{
    // A window destroyed without being closed (a refused start) frees them here.
    freeDataModules();
}

void TfmMaster::EnableSteps(bool enabled)
{
    buSelectRecords->setEnabled(enabled);
    buPrepareTemplate->setEnabled(enabled);
    buGenerateOutput->setEnabled(enabled);
    // Follows the upgrade level and ignores the argument: EnableSteps(false) leaves this button on
    // while a level is set. Reset All therefore clears the level before it calls this method.
    buGenerateHTML->setEnabled(!UpgradeLevel().isEmpty());
}

QString TfmMaster::AskUpgradeLevel()
{
    // Copied out because the dialog is destroyed at the end of the block. The modal result is not
    // used; an empty answer alone means that the level is unknown, and the caller then goes on
    // without HTML output.
    QString answer;
    {
        TfmDBVersion release;
        CenterOver(release, *this);
        dialogs().showModal(release);
        answer = release.Answer();
    }
    if (answer.isEmpty()) {
        dialogs().information(text(Str::UpgradeLevelUnknown));
        buGenerateHTML->setEnabled(false);
    }
    return answer;
}

void TfmMaster::showSelectedPosition()
{
    // The signals can arrive when the source shows another dataset or none. The panel is then left
    // alone, since RecNo and the selected count would not belong together. Record 5 of 120 reads
    // "5 / 120".
    const vandra::data::MemDataset* selected = dmQuery ? dmQuery->cdsSelected() : nullptr;
    if (selected && dmQuery->dsQSummary.DataSet() == selected)
        stbMaster->setPanelText(3, QStringLiteral("%1 / %2").arg(selected->RecNo()).arg(dmQuery->SelectedCount()));
}

bool TfmMaster::selectDatabase()
{
    TfmSelectDB chooser(*dmGlobalC);
    CenterOver(chooser, *this);
    return dialogs().showModal(chooser) == ModalResult::Ok;
}

bool TfmMaster::chooseEntity()
{
    TfmSelectEntity chooser(*dmGlobalC);
    CenterOver(chooser, *this);
    // Ok alone is not enough: the dialog must also have left a code in EntityCode, which the
    // caller cleared beforehand.
    const bool chosen = dialogs().showModal(chooser) == ModalResult::Ok && !EntityCode.isEmpty();
    // buSelectDBClick leaves its entity query open during the dialog; it is closed here whatever
    // the outcome.
    dmGlobalC->FindBySQL.Close();
    return chosen;
}

void TfmMaster::buSelectDBClick()
{
    vandra::data::Query& entities = dmGlobalC->FindBySQL;
    if (!selectDatabase()) {
        entities.Close();
        return;
    }
    // An entity from an earlier choice would otherwise pass the test in chooseEntity.
    EntityCode.clear();
    TdmGlobalC::Run(entities, EntityQuery);
    if (entities.IsEmpty()) {
        entities.Close();
        // A database without usable entities is closed again, and the Select Database button stays
        // enabled for another try.
        dmGlobalC->CloseDatabase();
        dialogs().warning(text(Str::NoEntitiesToQuery));
        return;
    }
    DatabaseName = entities.FieldByName(QStringLiteral("dbname"))->AsString();
    CompiledBy = entities.FieldByName(QStringLiteral("compby"))->AsString();
    ReleaseDate = releaseDate(entities.FieldByName(QStringLiteral("reldate"))->AsString());
    QString level = levelOfRelease(entities.FieldByName(QStringLiteral("dbrel"))->AsString());
    // The user is asked only if the release text does not yield a level by itself.
    if (level.isEmpty())
        level = AskUpgradeLevel();
    dmGlobalC->UpgradeLevel = level;
    stbMaster->setPanelText(0, DatabaseName + QStringLiteral(" (") + CompiledBy + ')');

    // EnableSteps has not run yet, so giving up here leaves the later steps as they were and the
    // database can be chosen again.
    if (!chooseEntity())
        return;
    stbMaster->setPanelText(1, text(EntityGroup == QLatin1String("Deposits") ? Str::StatusDeposits
                                                                               : Str::StatusDepositGroups));
    // Draws the window at once; an ordinary update would wait for the event loop, which does not
    // run during the load.
    repaint();
    showProgress(*this, text(Str::ProgressBuildingSummary));
    // Hides the progress on every way out, also when loading throws.
    const auto hideAtEnd = qScopeGuard([] { hideProgress(); });
    dmQuery->LoadSummaryAndMetadata(EntityCode, *dmGlobalC, runProgress());
    stbMaster->setPanelText(2, text(Str::StatusSelected).arg(dmQuery->SelectedCount()).arg(dmQuery->SummaryRecordCount()));
    stbMaster->setPanelText(3, QStringLiteral("1 / %1").arg(dmQuery->SelectedCount()));

    EnableSteps(true);
    // From here on another database can be chosen only after Reset All, which releases what was
    // loaded for this one.
    buSelectDB->setEnabled(false);
    buResetAll->setEnabled(true);
    QList<vandra::ui::GridColumn> columns;
    const int widths[] = {50, 100, 150, 250, 250};
    const vandra::data::MemDataset& selected = *dmQuery->cdsSelected();
    // The widths belong to the first five fields by position; a sixth or later field gets 0.
    for (int i = 0; i < selected.FieldCount(); ++i)
        columns.append({selected.Fields(i)->FieldName(), {}, i < 5 ? widths[i] : 0});
    dbdgQSummary->setColumns(columns);
}

void TfmMaster::buSelectRecordsClick()
{
    // The window is kept between clicks, so slot 1 is set only when it is made and later visits
    // find the slot that was last current.
    if (!fmSelectRecords) {
        fmSelectRecords = std::make_unique<TfmSelectRecords>(*dmGlobalC, *dmQuery, this);
        fmSelectRecords->CurrentSlot = 1;
    }
    CenterOver(*fmSelectRecords, *this);
    dialogs().showModal(*fmSelectRecords);
    // The selection is refilled however the dialog was closed. A slot without a condition gives
    // null and selects the whole summary, as does SelectAllRecords.
    const TCondition* condition = fmSelectRecords->Conditions(fmSelectRecords->CurrentSlot);
    {
        dbdgQSummary->setUpdatesEnabled(false);
        // The guard turns drawing back on even if filling fails; without it the grid would stay
        // frozen.
        const auto resume = qScopeGuard([this] { dbdgQSummary->setUpdatesEnabled(true); });
        if (fmSelectRecords->SelectAllRecords || !condition)
            dmQuery->FillSelected(*dmQuery->cdsSummary());
        else
            dmQuery->FillSelected(condition->KeyTable());
        // Counted from the filled dataset, as both status texts below read this number.
        dmQuery->SetSelectedCount(dmQuery->cdsSelected()->RecordCount());
    }
    stbMaster->setPanelText(2, text(Str::StatusSelected).arg(dmQuery->SelectedCount()).arg(dmQuery->SummaryRecordCount()));
    stbMaster->setPanelText(3, QStringLiteral("1 / %1").arg(dmQuery->SelectedCount()));
}

// Both Prepare Template and Generate Output come through here, so they work on the same window and
// the same columns, whichever is clicked first.
TfmPrepareOutput& TfmMaster::templateWindow()
{
    if (!fmPrepareOutput)
        fmPrepareOutput = std::make_unique<TfmPrepareOutput>(*dmQuery, this);
    return *fmPrepareOutput;
}

void TfmMaster::buPrepareTemplateClick()
{
    TfmPrepareOutput& window = templateWindow();
    CenterOver(window, *this);
    dialogs().showModal(window);
}

void TfmMaster::buGenerateOutputClick()
{
    TfmPrepareOutput& templates = templateWindow();
    // Keeps a reference to the template window, which must therefore outlive it; freeWindows
    // releases them in that order.
    if (!fmGenerateOutput)
        fmGenerateOutput = std::make_unique<TfmGenerateOutput>(*dmGlobalC, *dmQuery, templates, this);
    CenterOver(*fmGenerateOutput, *this);
    dialogs().showModal(*fmGenerateOutput);
}

void TfmMaster::buResetAllClick()
{
    dmGlobalC->CloseDatabase();
    for (int i = 0; i < stbMaster->panelCount(); ++i)
        stbMaster->setPanelText(i, QString());
    // Must come before EnableSteps, which would otherwise leave the HTML button on.
    dmGlobalC->UpgradeLevel.clear();
    EnableSteps(false);
    dmQuery->FreeSummary();
    // The windows refer to dmGlobalC and have to be gone before it is replaced below. dmQuery is
    // only emptied, so the grid and the navigator stay attached to its source.
    freeWindows();
    dmGlobalC.reset();
    dmGlobalC = std::make_unique<TdmGlobalC>();
    buSelectDB->setEnabled(true);
    buResetAll->setEnabled(false);
    buDisplayPage->setEnabled(false);
    buDisplayPage->setVisible(false);
    buSelectDB->setFocus();
}

void TfmMaster::buGenerateHTMLClick()
{
    // The second test matters because calling an empty std::function throws.
    if (!UpgradeLevel().isEmpty() && GenerateHTMLWindow)
        GenerateHTMLWindow(*this);
}

void TfmMaster::buExitClick()
{
    close();
}

} // namespace tessik
