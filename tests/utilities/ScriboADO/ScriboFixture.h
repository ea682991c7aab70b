#pragma once
// A run of the documentation editor on a small documented database of one kind: the metadata tables
// with a few tables and columns of each type, the data module and the window, the scripted Dialogs.
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/ui/QtPrinters.h"
#include "platform/data/Connection.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "utilities/ScriboADO/dmglob1.h"
#include "utilities/ScriboADO/mastform.h"
#include "utilities/ScriboADO/seldb.h"

namespace scribo::test {

using vandra::test::Kind;
using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

inline std::string kindParamName(const ::testing::TestParamInfo<Kind>& info)
{
    return vandra::test::kindName(info.param).toStdString();
}

// tabledoc rows (type, group, parent, READONLY, USED, ORDERED, COMPDESC):
//   dpgeol    Data      Deposits  [none]   no  yes no  "Deposit geology notes"
//   dpname    Data      Deposits  dpgeol   no  yes yes
//   dpctry    Data      Deposits  dpgeol   no  no  no
//   mine      Data      Mines     [none]   no  yes no
//   mineowner Data      Mines     mine     no  yes no
//   commodity Lookup    Lookups   [none]   yes yes no
//   dpdg      Junction  Deposits  [none]   no  yes no
//   tabledoc  Service   Metadata  [none]   no  yes no
// columndoc rows of dpgeol: DEPNO (READONLY), DEPCLAN ("Clan notes"), LATDD (not USED).
class ScriboRun : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scripts the chooser, driven by act (by default: Select on the first file); the dialogs it shows
    // itself are scripted after this.
    void expectChooser(const std::function<ModalResult(TfmSelectDB&)>& act = pressSelect);
    // Runs Select Database with the chooser scripted so.
    void select(const std::function<ModalResult(TfmSelectDB&)>& act = pressSelect);
    static ModalResult pressSelect(TfmSelectDB& chooser);
    // The TABLENAME of every row that tabledoc shows now, in order (the cursor ends on the first row).
    QStringList shownTables();
    // Moves tabledoc to a table as the navigator would, and runs the navigator's click.
    void goToTable(const QString& table);
    // A value of the database, read on a connection of the test's own.
    QVariant stored(const QString& sql);
    void execute(const QString& sql);

    std::unique_ptr<vandra::test::TestDatabase> db;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TdmGlobal> dm;
    std::unique_ptr<TfmMaster> fm;
};

} // namespace scribo::test
