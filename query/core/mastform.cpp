#include "query/core/mastform.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hints.h"
#include "query/core/centre.h"
#include "query/core/dbversion.h"
#include "query/core/globals.h"
#include "query/core/seldb.h"
#include "query/core/selentity.h"
#include "query/core/startinf.h"
#include "query/core/warning.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

namespace {

TfmMaster* s_master = nullptr;

const QString EntityQuery = QStringLiteral(
    "select d.dbname,d.dbrel,d.compby,d.reldate,e.tablegroup,e.tablename,e.edata,e.ecaption,g.recordcount "
    "from dbversion d,entities e inner join tk_recordcount g on e.tablename=g.tablename where (e.rank = 1) and "
    "(e.tablegroup in ('Deposit Groups','Deposits')) and (g.recordcount > 0)");

QWidget* panel(QWidget* parent, int height)
{
    auto* widget = new QWidget(parent);
    widget->setFixedHeight(height);
    return widget;
}

QString releaseDate(const QString& stamp)
{
    return QStringLiteral("%1-%2-%3").arg(stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2));
}

} // namespace

TfmMaster* fmMaster()
{
    return s_master;
}

TfmMaster::TfmMaster(TfmStartInfo& startInfo, QWidget* parent) : QWidget(parent), m_startInfo(startInfo)
{
    s_master = this;
    setObjectName(QStringLiteral("fmMaster"));
    setMinimumSize(665, 225);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    paTop = panel(this, 41);
    laVersion = new QLabel(paTop);
    QFont bold = laVersion->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    laVersion->setFont(bold);
    laVersion->setAlignment(Qt::AlignCenter);
    buExit = new QPushButton(QStringLiteral("Exit"), paTop);
    auto* topLayout = new QHBoxLayout(paTop);
    topLayout->addWidget(laVersion, 1);
    topLayout->addWidget(buExit);

    paControl = panel(this, 39);
    auto* controlLayout = new QHBoxLayout(paControl);
    controlLayout->setContentsMargins(4, 4, 4, 4);
    struct Step {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Step steps[] = {
        {&buSelectDB, "buSelectDB", "Select Database", "Select database you wish to query"},
        {&buSelectRecords, "buSelectRecords", "Select Records", "Build query statements to narrow\ndown record selection"},
        {&buPrepareTemplate, "buPrepareTemplate", "Prepare Template", "Select from preset layouts or build your own"},
        {&buGenerateOutput, "buGenerateOutput", "Generate Output", "Print, save or export data from selected records"},
        {&buGenerateHTML, "buGenerateHTML", "Generate HTML",
         "Generate a set of HTML pages or an index\nto a set of existing HTML pages"},
        {&buResetAll, "buResetAll", "Reset All", "Clear all selections and\nrestart from the beginning"},
    };
    for (const Step& step : steps) {
        auto* button = new QPushButton(QString::fromUtf8(step.caption), paControl);
        button->setObjectName(QString::fromLatin1(step.name));
        button->setFixedWidth(125);
        vandra::ui::setHint(button, QString::fromUtf8(step.hint));
        button->setEnabled(false);
        controlLayout->addWidget(button);
        *step.button = button;
    }
    controlLayout->addStretch();
    buSelectDB->setEnabled(true);

    paNavigator = panel(this, 41);
    dnQSummary = new vandra::ui::DBNavigator(paNavigator);
    dnQSummary->setVisibleButtons({vandra::ui::NavigateButton::First, vandra::ui::NavigateButton::Prior,
                                   vandra::ui::NavigateButton::Next, vandra::ui::NavigateButton::Last});
    buDisplayPage = new QPushButton(QStringLiteral("HTML Page"), paNavigator);
    buDisplayPage->setEnabled(false);
    buDisplayPage->setVisible(false);
    auto* navigatorLayout = new QHBoxLayout(paNavigator);
    navigatorLayout->addWidget(dnQSummary);
    navigatorLayout->addStretch();
    navigatorLayout->addWidget(buDisplayPage);

    dbdgQSummary = new vandra::ui::DBGrid(this);
    dbdgQSummary->setReadOnly(true);
    stbMaster = new vandra::ui::StatusBar(this);
    stbMaster->setPanels({450, 100, 150, 50});

    layout->addWidget(paTop);
    layout->addWidget(paControl);
    layout->addWidget(paNavigator);
    layout->addWidget(dbdgQSummary, 1);
    layout->addWidget(stbMaster);

    using vandra::ui::Form;
    Form::connectHandler(buSelectDB, &QPushButton::clicked, this, [this] { buSelectDBClick(); });
    Form::connectHandler(buResetAll, &QPushButton::clicked, this, [this] { buResetAllClick(); });
    Form::connectHandler(buExit, &QPushButton::clicked, this, [this] { buExitClick(); });
    FormCreate();
}

TfmMaster::~TfmMaster()
{
    dbdgQSummary->setDataSource(nullptr);
    dnQSummary->setDataSource(nullptr);
    dmGlobalC.reset();
    dmQuery.reset();
    if (s_master == this)
        s_master = nullptr;
}

void TfmMaster::FormCreate()
{
    setWindowTitle(QStringLiteral("Vandra System -- Data selection and extraction tool"));
    {
        TfmWarning warning;
        if (dialogs().showModal(warning) != ModalResult::Ok)
            m_terminated = true;
    }
    const bool cancelled = program().UserInitials == CancelledInitials;
    if (!m_terminated && !cancelled) {
        m_startInfo.showOver(*this, QStringLiteral("Building data module..."));
        createDataModules();
    }
    if (cancelled) {
        buSelectDB->setEnabled(false);
        EnableSteps(false);
        dialogs().showMessage(QStringLiteral("You did not enter your initials.\nYou cannot use this program!"));
        m_terminated = true;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move((desktop.width() - 800) / 2, (desktop.height() - 600) / 2);
    }
    resize(800, 572);
}

void TfmMaster::createDataModules()
{
    dmGlobalC = std::make_unique<TdmGlobalC>();
    if (!dmQuery) {
        dmQuery = std::make_unique<TdmQuery>();
        connect(&dmQuery->dsQSummary, &vandra::data::DataSource::recordChanged, this, [this] { showSelectedPosition(); });
        connect(&dmQuery->dsQSummary, &vandra::data::DataSource::dataChanged, this, [this] { showSelectedPosition(); });
        dbdgQSummary->setDataSource(&dmQuery->dsQSummary);
        dnQSummary->setDataSource(&dmQuery->dsQSummary);
    }
}

void TfmMaster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfmMaster::FormShow()
{
    program().WildcardChar = '%';
    laVersion->setText(QStringLiteral("Tessik -- 3.7 ") + ConnectionMode + QStringLiteral(" (3.19..3.22 -- 2008-12-16)"));
    buSelectDB->setFocus();
    m_startInfo.hide();
}

void TfmMaster::EnableSteps(bool enabled)
{
    buSelectRecords->setEnabled(enabled);
    buPrepareTemplate->setEnabled(enabled);
    buGenerateOutput->setEnabled(enabled);
    buGenerateHTML->setEnabled(!UpgradeLevel().isEmpty());
}

QString TfmMaster::AskUpgradeLevel()
{
    QString answer;
    {
        TfmDBVersion release;
        CenterOver(release, *this);
        dialogs().showModal(release);
        answer = release.Answer();
    }
    if (answer.isEmpty()) {
        dialogs().information(QStringLiteral("The database upgrade level has not been \nspecified. Tessik will function "
                                             "normally \nexcept that you cannot generate HTML pages."));
        buGenerateHTML->setEnabled(false);
    }
    return answer;
}

void TfmMaster::showSelectedPosition()
{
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
    const bool chosen = dialogs().showModal(chooser) == ModalResult::Ok && !program().EntityCode.isEmpty();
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
    ProgramValues& values = program();
    values.EntityCode.clear();
    TdmGlobalC::Run(entities, EntityQuery);
    if (entities.IsEmpty()) {
        entities.Close();
        dmGlobalC->CloseDatabase();
        dialogs().warning(QStringLiteral("This database has no deposits or deposit groups to query: "
                                         "tk_recordcount counts no records for either."));
        return;
    }
    values.DatabaseName = entities.FieldByName(QStringLiteral("dbname"))->AsString();
    values.CompiledBy = entities.FieldByName(QStringLiteral("compby"))->AsString();
    values.ReleaseDate = releaseDate(entities.FieldByName(QStringLiteral("reldate"))->AsString());
    QString level = levelOfRelease(entities.FieldByName(QStringLiteral("dbrel"))->AsString());
    if (level.isEmpty())
        level = AskUpgradeLevel();
    dmGlobalC->UpgradeLevel = level;
    stbMaster->setPanelText(0, values.DatabaseName + QStringLiteral(" (") + values.CompiledBy + ')');

    if (!chooseEntity())
        return;
    stbMaster->setPanelText(1, values.EntityGroup == QLatin1String("Deposits") ? QStringLiteral("Deposits")
                                                                              : QStringLiteral("Deposit Groups"));
    repaint();
    m_startInfo.showOver(*this, QStringLiteral("Building summary tables ..."));
    const auto hideProgress = qScopeGuard([this] { m_startInfo.hide(); });
    dmQuery->LoadSummaryAndMetadata(values.EntityCode, *dmGlobalC, &m_startInfo.progress());
    stbMaster->setPanelText(2, QStringLiteral("Selected:  %1 / %2").arg(dmQuery->SelectedCount()).arg(dmQuery->SummaryRecordCount()));
    stbMaster->setPanelText(3, QStringLiteral("1 / %1").arg(dmQuery->SelectedCount()));

    EnableSteps(true);
    buSelectDB->setEnabled(false);
    buResetAll->setEnabled(true);
    QList<vandra::ui::GridColumn> columns;
    const int widths[] = {50, 100, 150, 250, 250};
    const vandra::data::MemDataset& selected = *dmQuery->cdsSelected();
    for (int i = 0; i < selected.FieldCount(); ++i)
        columns.append({selected.Fields(i)->FieldName(), {}, i < 5 ? widths[i] : 0});
    dbdgQSummary->setColumns(columns);
}

void TfmMaster::buResetAllClick()
{
    dmGlobalC->CloseDatabase();
    for (int i = 0; i < stbMaster->panelCount(); ++i)
        stbMaster->setPanelText(i, QString());
    dmGlobalC->UpgradeLevel.clear();
    EnableSteps(false);
    dmQuery->FreeSummary();
    dmGlobalC.reset();
    dmGlobalC = std::make_unique<TdmGlobalC>();
    buSelectDB->setEnabled(true);
    buResetAll->setEnabled(false);
    buDisplayPage->setEnabled(false);
    buDisplayPage->setVisible(false);
    buSelectDB->setFocus();
}

void TfmMaster::buExitClick()
{
    close();
}

} // namespace tessik
