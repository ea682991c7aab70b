#pragma once
// The data module on a fresh database, installed as dmGlobal, in edit mode, for the record editors'
// window tests; the editor is shown (its show handler runs) and closed by the test.
#include <memory>
#include "platform/ui/testing/ScriptedDialogs.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {

using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

class RecordEditorTest : public DataModuleFixture, public ::testing::WithParamInterface<Kind> {
protected:
    Kind kindUnderTest() const override { return GetParam(); }
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        if (IsSkipped())
            return;
        dmGlobal = dm.get();
        EditingAllowed = true;
    }
    void TearDown() override
    {
        EditingAllowed = false;
        dmGlobal = nullptr;
        DataModuleFixture::TearDown();
    }
    // A yes/no literal of this database kind.
    QString yes() const { return GetParam() == Kind::SQLite ? "1" : "'T'"; }
    int count(const QString& table, const QString& where = {})
    {
        return scalar("SELECT count(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where)).toInt();
    }
};

// A window test of one editor: show() creates and shows it; the test's end closes it if still shown.
template <typename Editor>
class EditorWindowTest : public RecordEditorTest {
protected:
    Editor& show()
    {
        editor = std::make_unique<Editor>();
        editor->show();
        return *editor;
    }
    void TearDown() override
    {
        if (editor && editor->isVisible())
            editor->close();
        editor.reset();
        RecordEditorTest::TearDown();
    }
    std::unique_ptr<Editor> editor;
};

} // namespace kolvik::test
