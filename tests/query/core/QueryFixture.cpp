#include "QueryFixture.h"

#include "query/core/globals.h"
#include "query/core/selentity.h"
#include "query/core/seldb.h"
#include "schema/Builder.h"

namespace tessik::test {

using vandra::ui::Form;
using vandra::ui::ModalResult;

std::string variantName(const ::testing::TestParamInfo<Variant>& info)
{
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
    exec("insert into tk_recordcount (TABLENAME, RECORDCOUNT) select TABLENAME, 0 from tabledoc");
    exec("update tk_recordcount set RECORDCOUNT = 3 where TABLENAME = 'dpgeol'");
    exec("insert into dp_summary (DEPNO, COUNTRY, LOCATION, ALLNAMES, COMMODITIES, DEPCLAN, LONGDD, LATDD, DBNAME, "
         "COMPBY, RELDATE) values "
         "(1, 'Norway', 'Nordland', 'Beta', 'Cu', 'VMS', 14.5, 66.1, 'Another name', 'AB', '2024-03-15'), "
         "(2, 'Chile', 'Atacama', 'Zeta', 'Cu, Mo', NULL, -69.1, -24.2, NULL, 'CD', '2024-03-15'), "
         "(3, 'norway', 'Finnmark', 'Alpha', 'Fe', 'BIF', NULL, NULL, NULL, NULL, NULL)");
    program() = ProgramValues{};
    program().UserInitials = "abc";
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(db->folder());
}

void QueryTest::TearDown()
{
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
    auto master = std::make_unique<TfmMaster>(startInfo);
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
        EXPECT_TRUE(fmMaster()->dmGlobalC->FindBySQL.Locate("tablegroup", entityGroup));
        chooser.buOK->click();
        return ModalResult::Ok;
    });
}

} // namespace tessik::test
