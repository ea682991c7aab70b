/*
 * Runs one test body against either editor on either database kind, by turning the test parameter
 * into the table names, key name and wording that tests put into their SQL and expected messages.
 * SetUp connects the data module, publishes it through dmGlobal and stores the rows; only then may
 * show() build the editor, which works on that global. Pick dialogs answer through the shared
 * SelectedNumber and SelectedText. TearDown goes the other way: it closes the editor, expecting
 * the warning if one is due, then frees the editor, the pickers and the global before the data
 * module goes.
 */
#pragma once
// The production or resource editor on a database of either kind, for the tests of what the two
// editors share: group 10 with names of rank 1 and 2, group 11 with a name of rank 2 only, deposit 20,
// mine 30 and mine 31 without a name; records 1 (linked to mine 30) and 2 (not linked).
#include <memory>
#include <gtest/gtest.h>
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/core/pickers/selref.h"
#include "shell/record_editors/ProductionEditor.h"
#include "shell/record_editors/ResourceEditor.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {

using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

enum class Editor { Production, Resource };
using Param = std::tuple<Kind, Editor>;

// The test framework needs a unique name for each parameter, so the database kind and the editor
// are put together without a separator.
inline std::string paramName(const ::testing::TestParamInfo<Param>& info)
{
    return vandra::test::kindName(std::get<0>(info.param)).toStdString()
           + (std::get<1>(info.param) == Editor::Production ? "Production" : "Resource");
}

// The generic picker, answering with a number (0: cancelled).
inline std::function<ModalResult(vandra::ui::Form&)> choose(int number)
{
    // The result is Ok for 0 as well, so a cancelled pick is told only by the number 0 and the
    // empty text.
    return [number](vandra::ui::Form&) {
        SelectedNumber = number;
        SelectedText = number > 0 ? QString::number(number) : QString();
        return ModalResult::Ok;
    };
}

// A control's two-part hint.
inline QString hintOf(const QWidget* control)
{
    // Joined with a bar, as in the hints export, so one comparison covers both parts.
    return control->toolTip() + "|" + control->statusTip();
}

class LinkedEditorTest : public DataModuleFixture, public ::testing::WithParamInterface<Param> {
protected:
    Kind kindUnderTest() const override { return std::get<0>(GetParam()); }
    bool production() const { return std::get<1>(GetParam()) == Editor::Production; }
    QString key() const { return production() ? "PRODNO" : "RESNO"; }
    QString master() const { return production() ? "prodmain" : "resmain"; }
    // The kind is a table suffix: "dg" gives proddg or resdg, "mine" gives prodmine or resmine.
    QString links(const QString& kind) const { return (production() ? "prod" : "res") + kind; }
    QString record() const { return production() ? "production" : "resource"; }
    // Yes/no literals of this database kind.
    QString yes() const { return kindUnderTest() == Kind::SQLite ? "1" : "'T'"; }
    QString no() const { return kindUnderTest() == Kind::SQLite ? "0" : "'F'"; }

    void SetUp() override
    {
        DataModuleFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be asked for here
        // before the database is used.
        if (IsSkipped())
            return;
        // This is a plain pointer to the module that the base fixture owns, so TearDown clears it
        // before the base class runs its own.
        dmGlobal = dm.get();
        EditingAllowed = true;
        pickers.push_back(std::make_unique<TfmSelectBySQL>());
        pickers.push_back(std::make_unique<TfmSelectRef>());
        exec({"INSERT INTO dggeol (DGNO) VALUES (10)", "INSERT INTO dggeol (DGNO) VALUES (11)",
              "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (10, 1, 'Alpha')",
              "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (10, 2, 'Beta')",
              "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (11, 2, 'Gamma')",
              "INSERT INTO dpgeol (DEPNO) VALUES (20)", "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (20, 1, 'Dep')",
              "INSERT INTO mine (MINENO, MINENAME) VALUES (30, 'Pit')", "INSERT INTO mine (MINENO) VALUES (31)",
              QString("INSERT INTO %1 (%2) VALUES (1)").arg(master(), key()),
              QString("INSERT INTO %1 (%2) VALUES (2)").arg(master(), key()),
              QString("INSERT INTO %1 (%2, MINENO) VALUES (1, 30)").arg(links("mine"), key())});
    }
    void TearDown() override
    {
        // An editor that the test has closed is not visible any more and must not be closed, or
        // warned about, again.
        if (editor && editor->isVisible()) {
            // Closing warns when the current record has no link.
            ScriptedDialogs dialogs;
            const int current = editor->ranks().key();
            // A warning is due only if there is a current record, with a key above 0, and its
            // links of all three kinds add up to 0.
            if (current > 0 && editor->links().CountLinks(links("dg")) + editor->links().CountLinks(links("dp"))
                                       + editor->links().CountLinks(links("mine")) == 0)
                dialogs.expectMessage(MessageKind::Information, notLinked(current));
            editor->close();
        }
        // The editor goes first, while the pickers and the global data module it works with still
        // exist.
        editor.reset();
        pickers.clear();
        EditingAllowed = false;
        dmGlobal = nullptr;
        DataModuleFixture::TearDown();
    }
    QString notLinked(int record) const
    {
        return QString("This %1 record (%2) is not linked!").arg(this->record()).arg(record);
    }
    // The fixture owns the editor, so the reference holds until TearDown or the next call. Tests
    // change rows and EditingAllowed before calling this.
    LinkedRecordEditor& show()
    {
        if (production())
            editor = std::make_unique<TfmProduction>();
        else
            editor = std::make_unique<TfmResource>();
        editor->show();
        return *editor;
    }
    int count(const QString& table, const QString& where)
    {
        return scalar("SELECT count(*) FROM " + table + " WHERE " + where).toInt();
    }
    QStringList items(LinkKind kind) { return editor->links().names(kind)->items(); }
    // Goes to record 2, which has no link: the warning is expected.
    void toUnlinkedRecord()
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Information, notLinked(2));
        // Moving the table does not press the navigator, so its handler is called by hand. Last
        // reaches record 2 only while no higher number has been added.
        editor->master().Last();
        editor->masterNavigatorClick();
    }

    std::vector<std::unique_ptr<vandra::ui::Form>> pickers;
    std::unique_ptr<LinkedRecordEditor> editor;
};

inline auto bothEditors()
{
    // The product of both lists gives tuples in the order kind, editor, which is the order Param
    // expects.
    return ::testing::Combine(bothKinds(), ::testing::Values(Editor::Production, Editor::Resource));
}

} // namespace kolvik::test
