/*
 * Builds a small documented database, opens the editor's window on it, and gives tests short ways
 * to drive that window and check the outcome. SetUp fills the metadata tables first and then
 * creates the scripted dialogs, the data module and the window; TearDown removes them in reverse.
 * Tests queue the chooser's script before they trigger it, because the click that opens the
 * chooser also runs it. shownTables and goToTable move the data module's own cursor, while stored
 * and execute bypass it over short-lived connections.
 */
#include "ScriboFixture.h"

#include "platform/ui/DBNavigator.h"
#include "schema/Builder.h"
#include "schema/Ddl.h"
#include "schema/TableEntry.h"

namespace scribo::test {

using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;

void ScriboRun::SetUp()
{
    if (GetParam() == Kind::PostgreSQL)
        VANDRA_REQUIRE_POSTGRES();
    db = std::make_unique<vandra::test::TestDatabase>(GetParam());
    {
        // The block ends this connection's life before the data module and the window are created.
        vandra::data::Connection c;
        c.open(db->connectionString());
        for (const QString& statement :
             vandra::schema::createStatements(vandra::schema::metadataTables(), {}, c.kind(), SchemaLevel::Level321))
            c.execute(statement);
        // A null QVariant, for columns left NULL. The "[none]" in TABLEPARENT is ordinary text, so
        // mine has a parent value but no COMPDESC.
        const QVariant none;
        insertRows(c,
                   {"tabledoc",
                    {"TABLENAME", "ECAPTION", "TABLEDESC", "TABLETYPE", "TABLEGROUP", "TABLEPARENT", "READONLY", "USED",
                     "ORDERED", "COMPDESC"},
                    {{"dpgeol", "Deposit", "Deposit geology.", "Data", "Deposits", "[none]", false, true, false,
                      "Deposit geology notes"},
                     {"dpname", "Names", "Deposit names.", "Data", "Deposits", "dpgeol", false, true, true, none},
                     {"dpctry", "Countries", "Countries.", "Data", "Deposits", "dpgeol", false, false, false, none},
                     {"mine", "Mine", "Mines.", "Data", "Mines", "[none]", false, true, false, none},
                     {"mineowner", "Owners", "Mine owners.", "Data", "Mines", "mine", false, true, false, none},
                     {"commodity", "Commodities", "Commodities.", "Lookup", "Lookups", "[none]", true, true, false, none},
                     {"dpdg", "Deposit groups", "Deposits in groups.", "Junction", "Deposits", "[none]", false, true,
                      false, none},
                     {"tabledoc", "Tables", "Table documentation.", "Service", "Metadata", "[none]", false, true,
                      false, none}}},
                   SchemaLevel::Level321);
        insertRows(c,
                   {"columndoc",
                    {"TABLENAME", "FIELDNAME", "ECAPTION", "FIELDTYPE", "FIELDSIZE", "FIELDDESC", "FIELDORDER",
                     "READONLY", "USED", "COMPDESC"},
                    {{"dpgeol", "DEPNO", "Deposit number", "Integer", "4", "Key.", 1, true, true, none},
                     {"dpgeol", "DEPCLAN", "Clan", "Text", "50", "Clan.", 2, false, true, "Clan notes"},
                     {"dpgeol", "LATDD", "Latitude", "Float", "8", "Latitude.", 3, false, false, none}}},
                   SchemaLevel::Level321);
    }
    dialogs = std::make_unique<ScriptedDialogs>();
    dm = std::make_unique<TdmGlobal>();
    fm = std::make_unique<TfmMaster>(*dm);
    fm->SetLinkFolder(db->folder());
    fm->show();
}

void ScriboRun::TearDown()
{
    // The window was built on *dm, so it goes before dm; the database goes last, after the objects
    // that used it.
    fm.reset();
    dm.reset();
    dialogs.reset();
    db.reset();
}

ModalResult ScriboRun::pressSelect(TfmSelectDB& chooser)
{
    chooser.buSelect->click();
    return ModalResult::None;
}

void ScriboRun::expectChooser(const std::function<ModalResult(TfmSelectDB&)>& act)
{
    // act is captured by copy: the handler runs later, when a default argument's temporary
    // function is already gone. The cast relies on the form name belonging to a TfmSelectDB.
    dialogs->expectModal("fmSelectDB", [act](Form& form) { return act(static_cast<TfmSelectDB&>(form)); });
}

void ScriboRun::select(const std::function<ModalResult(TfmSelectDB&)>& act)
{
    expectChooser(act);
    fm->buSelectDBClick();
}

QStringList ScriboRun::shownTables()
{
    QStringList names;
    for (dm->tabledoc.First(); !dm->tabledoc.Eof(); dm->tabledoc.Next())
        names << dm->tabledoc.FieldByName("TABLENAME")->AsString();
    dm->tabledoc.First();
    return names;
}

void ScriboRun::goToTable(const QString& table)
{
    // A failed assertion leaves this helper only, without the click; the calling test goes on.
    ASSERT_TRUE(dm->tabledoc.Locate("TABLENAME", table));
    fm->dnTabledocClick();
}

QVariant ScriboRun::stored(const QString& sql)
{
    vandra::data::Connection c;
    c.open(db->connectionString());
    return c.scalar(sql);
}

void ScriboRun::execute(const QString& sql)
{
    vandra::data::Connection c;
    c.open(db->connectionString());
    c.execute(sql);
}

} // namespace scribo::test
