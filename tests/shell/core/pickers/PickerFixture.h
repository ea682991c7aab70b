#pragma once
// The data module on a fresh database, installed as dmGlobal for the pick dialogs, and a way to
// show a dialog modally and act on it.
#include <functional>
#include <QApplication>
#include "platform/ui/testing/ScriptedDialogs.h"
#include "shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

class PickerFixture : public DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        dmGlobal = dm.get();
    }
    void TearDown() override
    {
        dmGlobal = nullptr;
        DataModuleFixture::TearDown();
    }

    // Shows the form through the script; act runs while it shows and gives the result to close with
    // when it leaves the form open.
    template <typename F>
    static std::function<ModalResult(Form&)> acting(std::function<ModalResult(F&)> act)
    {
        return [act](Form& form) { return act(static_cast<F&>(form)); };
    }
};

class PickerTest : public PickerFixture {
protected:
    Kind kindUnderTest() const override { return Kind::SQLite; }
};

class PickerKindTest : public PickerFixture, public ::testing::WithParamInterface<Kind> {
protected:
    Kind kindUnderTest() const override { return GetParam(); }
};

// Lets queued events (a close that a click asked for) run.
inline void settle()
{
    QApplication::processEvents();
}

} // namespace kolvik::test
