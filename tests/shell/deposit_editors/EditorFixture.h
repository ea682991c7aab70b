#pragma once
// A shown deposit or group editor over a fresh database of one kind: the program-wide values it reads
// set for the test, the scripted Dialogs, the progress window and the generic pick dialog created as
// the main window creates them.
#include <memory>
#include "platform/ui/testing/ScriptedDialogs.h"
#include "schema/Schema.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/core/startinf.h"
#include "shell/core/tabconfig.h"
#include "shell/deposit_editors/deposits.h"
#include "shell/deposit_editors/dpgroups.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {

using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

class EditorTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dmGlobal = dm.get();
        BuildStandardTabLists();
        UserDepositTabs = DepositTabCaptions;
        UserGroupTabs = GroupTabCaptions;
        EditingAllowed = true;
        ProgramName = QStringLiteral("KolvikADO");
        script = std::make_unique<ScriptedDialogs>();
        startInfo = std::make_unique<TfmStartInfo>();
        fmStartInfo = startInfo.get();
        picker = std::make_unique<TfmSelectBySQL>();
    }
    void TearDown() override
    {
        if (editor && editor->isVisible())
            editor->close();
        editor.reset();
        picker.reset();
        fmStartInfo = nullptr;
        startInfo.reset();
        script.reset();
        ClearTabLists();
        EditingAllowed = false;
        ProgramName.clear();
        dmGlobal = nullptr;
        DataModuleTest::TearDown();
    }

    template <typename Editor>
    Editor& open()
    {
        auto window = std::make_unique<Editor>();
        Editor& shown = *window;
        editor = std::move(window);
        editor->show();
        return shown;
    }
    TfmDeposit& openDeposits() { return open<TfmDeposit>(); }
    TfmDepGroup& openGroups() { return open<TfmDepGroup>(); }

    // The captions of the visible pages, in their order.
    QStringList visibleCaptions() const
    {
        QStringList captions;
        for (vandra::ui::TabSheet* page : editor->pageControl->pages())
            if (editor->pageControl->tabVisible(page))
                captions << page->caption();
        return captions;
    }
    // Moves to a page as the user does, through the tab bar.
    void choosePage(const QString& caption)
    {
        vandra::ui::PageControl& pc = *editor->pageControl;
        for (vandra::ui::TabSheet* page : pc.pages())
            if (page->caption() == caption) {
                pc.tabBar()->setCurrentIndex(pc.pageIndex(page));
                return;
            }
        ADD_FAILURE() << "no page " << caption.toStdString();
    }
    QString activeCaption() const { return editor->pageControl->activePage()->caption(); }

    // A row in a table with its key columns: the master key as given, every other key column 1.
    void addRow(const QString& table, const QString& keyColumn, int key)
    {
        const vandra::schema::Table& t = vandra::schema::vandraSchema().at(table);
        const QStringList columns = t.primaryKey.isEmpty() ? t.indexFieldNames : t.primaryKey;
        QStringList values;
        for (const QString& c : columns)
            values << (c == keyColumn ? QString::number(key) : QStringLiteral("1"));
        exec({QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(','), values.join(','))});
    }
    int count(const QString& table, const QString& where = {})
    {
        return scalar("SELECT count(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where)).toInt();
    }
    // Makes the database refuse every statement of this kind ("INSERT", "DELETE") on a table.
    void refuse(const QString& table, const QString& statement)
    {
        if (GetParam() == Kind::SQLite) {
            exec({QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                 "'refused by the test'); END")
                      .arg(table, statement)});
            return;
        }
        exec({QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                             "RAISE EXCEPTION 'refused by the test'; END $$"),
              QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION refuse()")
                  .arg(table, statement)});
    }

    std::unique_ptr<ScriptedDialogs> script;
    std::unique_ptr<TfmStartInfo> startInfo;
    std::unique_ptr<TfmSelectBySQL> picker;
    std::unique_ptr<TfmEditorFrame> editor;
};

} // namespace kolvik::test
