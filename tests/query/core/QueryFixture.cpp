/*
 * Builds a fresh database for the test's variant, fills it with three deposits and their derived
 * tables, and scripts the answers to the dialogs of the main window. SetUp writes through
 * `writer`, which stays open for exec, and then makes the database's folder the current one,
 * because the chooser lists the link files found there. TearDown puts the folder back. The expect
 * functions only queue answers, so a test calls them before the click that opens the dialogs.
 */
#include "QueryFixture.h"

#include "query/core/globals.h"
#include "query/core/selentity.h"
#include "query/core/seldb.h"
#include "query/core/startup.h"
#include "schema/Builder.h"
#include "shell/core/summary/SummaryBuilder.h"

namespace tessik::test {

using vandra::ui::Form;
using vandra::ui::ModalResult;

std::string variantName(const ::testing::TestParamInfo<Variant>& info)
{
    // The name becomes part of a test's name, where only letters, digits and underscores may
    // stand, so the dots of a level are replaced.
    QString name = vandra::test::kindName(info.param.kind) + '_' + vandra::schema::levelText(info.param.level);
    return name.replace('.', '_').toStdString();
}

void QueryTest::SetUp()
{
    if (isServer())
        VANDRA_REQUIRE_POSTGRES();
    db = std::make_unique<vandra::test::TestDatabase>(GetParam().kind);
    writer.open(db->connectionString());
    vandra::schema::BuildOptions options;
    options.level = GetParam().level;
    options.withCaptions = true;
    vandra::schema::buildDatabase(writer, options);
    // Three deposits, summarised by the shell's own builder of the derived tables.
    exec("insert into dpgeol (DEPNO, LATDD, LONGDD, DEPCLAN) values (1, 66.1, 14.5, 'VMS'), (2, -24.2, -69.1, NULL), "
         "(3, NULL, NULL, 'BIF')");
    // 'Norway' and 'norway' differ in case on purpose: ignoring case, the names decide and Alpha
    // (3) comes before Beta (1).
    exec("insert into dpctry (DEPNO, RANK, COUNTRY) values (1, 1, 'Norway'), (2, 1, 'Chile'), (3, 1, 'norway')");
    exec("insert into dpname (DEPNO, RANK, DEPNAME) values (1, 1, 'Beta'), (2, 1, 'Zeta'), (3, 1, 'Alpha')");
    exec("insert into dpcom (DEPNO, RANK, COMMODITY) values (1, 1, 'Cu'), (2, 1, 'Cu'), (2, 2, 'Mo'), (3, 1, 'Fe')");
    kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
    dialogs.expectInput("Please enter your initials (up to 3 letters):", QString("abc"));
    AskUserInitials(Settings{});
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(db->folder());
}

void QueryTest::TearDown()
{
    FinishRun();
    // An empty name means that SetUp ended before it changed the folder.
    if (!m_previousFolder.isEmpty())
        QDir::setCurrent(m_previousFolder);
}

void QueryTest::exec(const QString& sql)
{
    writer.execute(sql);
}

std::unique_ptr<TfmMaster> QueryTest::createMaster()
{
    dialogs.expectModal("fmWarning", [](Form&) { return ModalResult::Ok; });
    auto master = std::make_unique<TfmMaster>();
    master->ConnectionMode = "ADO";
    master->show();
    return master;
}

void QueryTest::expectChooser()
{
    dialogs.expectModal("fmSelectDB", [](Form& form) {
        static_cast<TfmSelectDB&>(form).buSelect->click();
        return ModalResult::Ok;
    });
}

void QueryTest::expectSelection(const QString& entityGroup)
{
    expectChooser();
    dialogs.expectModal("fmSelectEntity", [entityGroup](Form& form) {
        auto& chooser = static_cast<TfmSelectEntity&>(form);
        // Moves the shared query to the group's row, which is the row that OK then takes.
        EXPECT_TRUE(fmMaster->dmGlobalC->FindBySQL.Locate("tablegroup", entityGroup));
        chooser.buOK->click();
        return ModalResult::Ok;
    });
}

} // namespace tessik::test
