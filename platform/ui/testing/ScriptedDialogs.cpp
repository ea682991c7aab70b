/*
 * Plays a queue of expected dialogs against the dialogs the tested code opens. The expect methods
 * append steps; each overridden dialog method describes what was asked, takes a step through
 * next() and turns it into the answer. next() checks only the kind of dialog, and the callers
 * compare texts where there are any to compare. A mismatch is reported as a test failure and
 * answered with a refusal, so the tested code carries on.
 */
#include "platform/ui/testing/ScriptedDialogs.h"

#include <QTimer>
#include <gtest/gtest.h>
#include "platform/ui/Form.h"

namespace vandra::ui::testing {
namespace {

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Plain: return QStringLiteral("Message");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Confirmation: return QStringLiteral("Confirmation");
    }
    return {};
}

// The answer to a message box the script did not foresee: the declining button of the set where it
// has one. A box with only OK can give nothing but Ok, and OK/Retry gives Retry, so that the
// action is not taken as accepted.
ModalResult refusal(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return ModalResult::Ok;
    case Buttons::OkCancel: return ModalResult::Cancel;
    case Buttons::YesNo: return ModalResult::No;
    case Buttons::OkRetry: return ModalResult::Retry;
    }
    return ModalResult::Cancel;
}

} // namespace

ScriptedDialogs::ScriptedDialogs() : m_scope(*this) {}

ScriptedDialogs::~ScriptedDialogs()
{
    // ADD_FAILURE does not stop the test, so every leftover step is listed, not just the first.
    for (const Step& step : m_steps)
        ADD_FAILURE() << "dialog expected but not shown: " << step.text.toStdString();
}

ScriptedDialogs& ScriptedDialogs::expectMessage(MessageKind kind, const QString& text, ModalResult answer)
{
    m_steps << Step{StepKind::Message, kind, text, answer, {}, {}};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt, std::optional<QString> answer)
{
    // The prefix is part of the text compared later: inputQuery() builds the same "input box "
    // string, and changing only one of the two would make every input step fail.
    m_steps << Step{StepKind::Input, {}, "input box " + prompt, {}, std::move(answer), {}};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPassword(const QString& prompt, std::optional<QString> answer)
{
    // Must match the string passwordQuery() builds. The answer is kept in the step's value and so
    // stays out of the failure texts.
    m_steps << Step{StepKind::Password, {}, "password prompt " + prompt, {}, std::move(answer), {}};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(std::optional<QString> path)
{
    // For the file and folder steps the text serves only the failure messages; the match is by
    // kind alone. An empty optional stands for Cancel.
    m_steps << Step{StepKind::OpenFile, {}, QStringLiteral("file-open dialog"), {}, std::move(path), {}};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(std::optional<QString> path)
{
    m_steps << Step{StepKind::SaveFile, {}, QStringLiteral("file-save dialog"), {}, std::move(path), {}};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFolder(std::optional<QString> folder)
{
    m_steps << Step{StepKind::Folder, {}, QStringLiteral("folder chooser"), {}, std::move(folder), {}};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectModal(const QString& formName, std::function<ModalResult(Form&)> act)
{
    // The bare form name is stored, without the "modal form " prefix that shown() carries, because
    // showModal() compares it with the name itself.
    m_steps << Step{StepKind::Modal, {}, formName, {}, {}, std::move(act)};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectApplicationError(const QString& textPart)
{
    m_steps << Step{StepKind::ApplicationError, {}, textPart, {}, {}, {}};
    return *this;
}

// Records the dialog and hands out the front step if its kind fits. A step of another kind stays
// in the queue, so one surprising dialog does not use up the step meant for a later one.
std::optional<ScriptedDialogs::Step> ScriptedDialogs::next(StepKind kind, const QString& shown)
{
    // Comes before the checks so that shown() lists unexpected dialogs too.
    m_shown << shown;
    if (m_steps.isEmpty()) {
        ADD_FAILURE() << "unexpected dialog: " << shown.toStdString();
        return std::nullopt;
    }
    if (m_steps.front().kind != kind) {
        ADD_FAILURE() << "unexpected dialog: " << shown.toStdString()
                      << "\n  expected: " << m_steps.front().text.toStdString();
        return std::nullopt;
    }
    return m_steps.takeFirst();
}

ModalResult ScriptedDialogs::message(const Message& message)
{
    const QString shown = kindName(message.kind) + ": " + message.text;
    auto step = next(StepKind::Message, shown);
    // The step has already left the queue here, so a message with the wrong kind or text uses it
    // up, unlike a dialog of the wrong sort in next().
    if (step && (step->messageKind != message.kind || step->text != message.text)) {
        ADD_FAILURE() << "unexpected dialog: " << shown.toStdString() << "\n  expected: "
                      << (kindName(step->messageKind) + ": " + step->text).toStdString();
        step.reset();
    }
    return step ? step->answer : refusal(message.buttons);
}

// Shared by input boxes and password prompts: the whole text, prefix included, must be equal. A
// mismatch uses up the step and gives the same result as a scripted Cancel.
std::optional<QString> ScriptedDialogs::typedAnswer(StepKind kind, const QString& shown)
{
    auto step = next(kind, shown);
    if (step && step->text != shown) {
        ADD_FAILURE() << "unexpected dialog: " << shown.toStdString() << "\n  expected: " << step->text.toStdString();
        step.reset();
    }
    return step ? step->value : std::nullopt;
}

std::optional<QString> ScriptedDialogs::inputQuery(const QString& caption, const QString& prompt,
                                                   const QString& value)
{
    const auto answer = typedAnswer(StepKind::Input, "input box " + prompt);
    // The scripted text is cut to 255 characters: an answer of 300 characters reaches the caller
    // as its first 255. Passwords are not cut.
    return answer ? std::optional(answer->left(255)) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::passwordQuery(const QString& caption, const QString& prompt)
{
    return typedAnswer(StepKind::Password, "password prompt " + prompt);
}

std::optional<QString> ScriptedDialogs::selectFolder(const QString& caption, const QString& initialFolder, bool allowNew)
{
    // The caption, the initial folder and allowNew are not compared with the script.
    auto step = next(StepKind::Folder, QStringLiteral("folder chooser"));
    return step ? step->value : std::nullopt;
}

std::optional<QString> ScriptedDialogs::chooseFile(FileMode mode, const FileRequest& request)
{
    const bool open = mode == FileMode::Open;
    // The mode picks the kind, so a save dialog does not match an expected open dialog. The
    // request itself is not compared.
    auto step = next(open ? StepKind::OpenFile : StepKind::SaveFile,
                     open ? QStringLiteral("file-open dialog") : QStringLiteral("file-save dialog"));
    return step ? step->value : std::nullopt;
}

ModalResult ScriptedDialogs::showModal(Form& form)
{
    // A form without an object name is known by its class name, and expectModal() must then be
    // given that.
    const QString name = form.objectName().isEmpty() ? QString::fromUtf8(form.metaObject()->className())
                                                     : form.objectName();
    auto step = next(StepKind::Modal, "modal form " + name);
    if (step && step->text != name) {
        ADD_FAILURE() << "unexpected modal form: " << name.toStdString() << "\n  expected: " << step->text.toStdString();
        step.reset();
    }
    // An unexpected form is not shown at all; no step would be there to close it, and the test
    // would hang in its modal loop.
    if (!step)
        return ModalResult::Cancel;
    // Queued before showModal() blocks, so the timer fires inside the form's modal loop. The form
    // is the context object, which drops the call if the form is destroyed first, and act is
    // copied into the lambda.
    QTimer::singleShot(0, &form, [&form, act = step->act] {
        const ModalResult result = act(form);
        // act may have closed the form already, for instance by clicking a button; its result then
        // stands and the returned one is ignored.
        if (form.isShowingModal() && form.isVisible() && form.modalResult() == ModalResult::None)
            form.setModalResult(result);
    });
    return form.showModal();
}

void ScriptedDialogs::applicationError(const QString& text)
{
    auto step = next(StepKind::ApplicationError, "default error box: " + text);
    // Only a part has to match, so a script can name the stable piece of a longer error text. The
    // step is used up either way.
    if (step && !text.contains(step->text))
        ADD_FAILURE() << "default error box: " << text.toStdString() << "\n  expected a text containing: "
                      << step->text.toStdString();
}

} // namespace vandra::ui::testing
