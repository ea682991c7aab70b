// Forms: life-cycle hooks, modal results, hints and the routing of uncaught errors.
#include <stdexcept>
#include <QApplication>
#include <QPushButton>
#include <QStatusTipEvent>
#include <gtest/gtest.h>
#include "QtPrinters.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hints.h"
#include "platform/ui/testing/ScriptedDialogs.h"

using namespace vandra::ui;
using vandra::ui::testing::ScriptedDialogs;

namespace {

// A form that records its hooks and has an OK button, a Cancel button and a failing button.
class TfmProbe : public Form {
public:
    // The log is kept by reference and written to until the destructor runs, so it must be
    // declared before the form and outlive it. FormCreate comes last, when the buttons exist.
    explicit TfmProbe(QStringList& log) : m_log(log)
    {
        // The scripts find the form by this name in expectModal.
        setObjectName("fmProbe");
        setClientSize(200, 100);
        buOK = new QPushButton("OK", this);
        buCancel = new QPushButton("Cancel", this);
        buFail = new QPushButton("Fail", this);
        buOK->setGeometry(8, 60, 75, 25);
        // The button's result has to be set before buOKClick runs on a click, or the handler could
        // not take it back.
        setButtonModalResult(buOK, ModalResult::Ok);
        setButtonModalResult(buCancel, ModalResult::Cancel);
        connectHandler(buOK, &QPushButton::clicked, this, [this] { buOKClick(); });
        connectHandler(buFail, &QPushButton::clicked, this, [this] { buFailClick(); });
        FormCreate();
    }
    // Called from this class's own destructor, while the probe's members can still be used.
    ~TfmProbe() override { FormDestroy(); }

    QPushButton* buOK;
    QPushButton* buCancel;
    QPushButton* buFail;
    bool refuseClose = false;
    bool keepOpenOnOK = false;
    // Handed to the form by FormClose, so a test can change what the next close does.
    CloseAction closeAction = CloseAction::Hide;

    // With keepOpenOnOK set, resetting the result to None cancels the closing that the OK click
    // would cause.
    void buOKClick()
    {
        m_log << "buOKClick";
        if (keepOpenOnOK)
            setModalResult(ModalResult::None);
    }
    // Throws on purpose: through the clicked connection the error goes to the error box, while a
    // direct call passes it to the caller.
    void buFailClick() { throw std::runtime_error("disk full"); }

protected:
    void FormCreate() { m_log << "FormCreate"; }
    void FormDestroy() { m_log << "FormDestroy"; }
    void FormShow() override { m_log << "FormShow"; }
    // The base asks this before FormClose; a refusal leaves the form open.
    void FormCloseQuery(bool& canClose) override
    {
        m_log << "FormCloseQuery";
        canClose = !refuseClose;
    }
    void FormClose(CloseAction& action) override
    {
        m_log << "FormClose";
        action = closeAction;
    }

private:
    QStringList& m_log;
};

} // namespace

// The inner block destroys the form before the log is compared, so that "FormDestroy" is part of
// the list.
TEST(Form, HooksRunInOrderAroundAModalShowing)
{
    QStringList log;
    {
        TfmProbe form(log);
        ScriptedDialogs script;
        // The callback plays the user while the form is shown modally. It returns None, so the Ok
        // that showModal gives comes from the click.
        script.expectModal("fmProbe", [](Form& f) {
            static_cast<TfmProbe&>(f).buOK->click();
            return ModalResult::None;
        });
        EXPECT_EQ(dialogs().showModal(form), ModalResult::Ok);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(log, QStringList({"FormCreate", "FormShow", "buOKClick", "FormCloseQuery", "FormClose", "FormDestroy"}));
}

TEST(Form, HandlerCanTakeBackTheModalResultOfItsButton)
{
    QStringList log;
    TfmProbe form(log);
    form.keepOpenOnOK = true;
    ScriptedDialogs script;
    script.expectModal("fmProbe", [](Form& f) {
        auto& probe = static_cast<TfmProbe&>(f);
        probe.buOK->click();
        // Gives a close that the click might have queued the chance to happen, so that being
        // visible afterwards means something.
        QApplication::processEvents();
        EXPECT_TRUE(probe.isVisible());
        probe.buCancel->click();
        return ModalResult::None;
    });
    EXPECT_EQ(dialogs().showModal(form), ModalResult::Cancel);
}

TEST(Form, CloseQueryRefusesAndFrameCloseGivesCancel)
{
    QStringList log;
    TfmProbe form(log);
    ScriptedDialogs script;
    script.expectModal("fmProbe", [](Form& f) {
        auto& probe = static_cast<TfmProbe&>(f);
        probe.refuseClose = true;
        probe.buOK->click();
        QApplication::processEvents();
        EXPECT_TRUE(probe.isVisible());
        // A refused close also clears the Ok result. The later close then starts from None and
        // gives Cancel, not the stale Ok.
        EXPECT_EQ(probe.modalResult(), ModalResult::None);
        probe.refuseClose = false;
        probe.close();  // the frame's close box
        return ModalResult::None;
    });
    EXPECT_EQ(dialogs().showModal(form), ModalResult::Cancel);
}

TEST(Form, CloseActionNoneKeepsTheFormAndFreeReleasesIt)
{
    QStringList log;
    // Made with new because CloseAction::Free makes the form delete itself; a form on the stack
    // must not use that action.
    auto* form = new TfmProbe(log);
    form->show();
    form->closeAction = CloseAction::None;
    form->close();
    EXPECT_TRUE(form->isVisible());
    // The guard turns null when the form is destroyed, which lets the test check this without
    // touching the freed pointer.
    QPointer<TfmProbe> guard(form);
    form->closeAction = CloseAction::Free;
    form->close();
    // No event loop runs here, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(log.last(), "FormDestroy");
}

TEST(Form, ShowingAVisibleFormModallyIsRefused)
{
    QStringList log;
    TfmProbe form(log);
    form.show();
    EXPECT_THROW(form.showModal(), std::logic_error);
}

TEST(Form, ErrorEscapingAHandlerReachesTheDefaultErrorBox)
{
    QStringList log;
    TfmProbe form(log);
    ScriptedDialogs script;
    // As with other errors, the box adds the full stop that the thrown text lacks.
    script.expectApplicationError("disk full.");
    form.buFail->click();
    // Called from code, the handler's error reaches the caller.
    EXPECT_THROW(form.buFailClick(), std::runtime_error);
}

TEST(Form, BorderGivesTheTitleBarButtonsAndFixesTheSize)
{
    using Icons = BorderIcons;
    const Icons all = BorderIcon::SystemMenu | BorderIcon::Minimize | BorderIcon::Maximize;
    // The inputs come first, then what is expected. A Single border drops Maximize even when asked
    // for it, a Dialog border drops Minimize too, and without SystemMenu no button is left,
    // whatever the other icons say.
    struct Case {
        BorderStyle style;
        Icons icons;
        bool dialog, close, minimize, maximize, fixed;
    };
    const Case cases[] = {
        {BorderStyle::Sizeable, all, false, true, true, true, false},
        {BorderStyle::Single, BorderIcon::SystemMenu | BorderIcon::Minimize, false, true, true, false, true},
        {BorderStyle::Single, all, false, true, true, false, true},
        {BorderStyle::Dialog, all, true, true, false, false, true},
        {BorderStyle::Dialog, {}, true, false, false, false, true},
        {BorderStyle::Sizeable, BorderIcon::Minimize | BorderIcon::Maximize, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.style) << " icons " << c.icons.toInt());
        Form form;
        form.setBorderStyle(c.style);
        form.setBorderIcons(c.icons);
        form.setClientSize(300, 200);
        const Qt::WindowFlags flags = form.windowFlags();
        // The mask leaves only the window type, so the button hints do not disturb the comparison.
        EXPECT_EQ(flags & Qt::WindowType_Mask, c.dialog ? Qt::Dialog : Qt::Window);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximize);
        form.show();
        form.resize(400, 300);
        // A fixed border holds the 300 by 200 set before showing, while a sizeable one follows the
        // resize to 400 by 300.
        EXPECT_EQ(form.size(), c.fixed ? QSize(300, 200) : QSize(400, 300));
        // The form itself may still change its size.
        form.setClientSize(320, 210);
        EXPECT_EQ(form.size(), QSize(320, 210));
    }
}

TEST(Form, AFixedBorderMadeSizeableAgainCanBeResized)
{
    Form form;
    form.setBorderStyle(BorderStyle::Single);
    form.setClientSize(300, 200);
    // Going back to Sizeable must also lift the size limits that the Single border set, or the
    // resize below would have no effect.
    form.setBorderStyle(BorderStyle::Sizeable);
    form.resize(400, 300);
    EXPECT_EQ(form.size(), QSize(400, 300));
}

// A hint is split at its first bar, so "a|b|c" has the long part "b|c"; without a bar the whole
// text serves as both parts.
TEST(Hints, ShortPartIsTheToolTipAndLongPartReachesTheHintHandler)
{
    EXPECT_EQ(shortHint("First|First record"), "First");
    EXPECT_EQ(longHint("First|First record"), "First record");
    EXPECT_EQ(shortHint("Plain"), "Plain");
    EXPECT_EQ(longHint("Plain"), "Plain");
    EXPECT_EQ(longHint("a|b|c"), "b|c");

    QStringList log;
    TfmProbe form(log);
    setHint(form.buOK, "Save|Save the tab choice");
    EXPECT_EQ(form.buOK->toolTip(), "Save");
    QStringList panel;
    // The handler serves the whole application and refers to the local panel list, so it has to be
    // removed before the test ends.
    setApplicationHintHandler([&] { panel << applicationHint(); });
    // What Qt sends when the mouse enters and leaves the button.
    QStatusTipEvent enter(form.buOK->statusTip());
    QApplication::sendEvent(form.buOK, &enter);
    QStatusTipEvent leave({});
    QApplication::sendEvent(form.buOK, &leave);
    setApplicationHintHandler({});
    EXPECT_EQ(panel, QStringList({"Save the tab choice", ""}));
}
