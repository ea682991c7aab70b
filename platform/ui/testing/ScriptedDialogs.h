#pragma once
// A scripted Dialogs service for tests. While it lives it is the installed service; it answers each
// dialog with the next step of its script, in order, and fails the running test on a dialog that the
// script does not expect at that point (answering it as Cancel) and, when it goes, on any step left
// unused.
//
//   ScriptedDialogs dialogs;
//   dialogs.expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
//   navigator->press(NavigateButton::Delete);
#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/ui/Dialogs.h"

namespace vandra::ui::testing {

class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // A message box of this kind with exactly this text, answered with the button given.
    ScriptedDialogs& expectMessage(MessageKind kind, const QString& text, ModalResult answer = ModalResult::Ok);
    // An input box with this prompt, answered with the text (none: Cancel).
    ScriptedDialogs& expectInput(const QString& prompt, std::optional<QString> answer);
    // A password prompt with this prompt, answered with the password (none: Cancel). shown() names the
    // prompt, never the password.
    ScriptedDialogs& expectPassword(const QString& prompt, std::optional<QString> answer);
    ScriptedDialogs& expectOpenFile(std::optional<QString> path);
    ScriptedDialogs& expectSaveFile(std::optional<QString> path);
    ScriptedDialogs& expectFolder(std::optional<QString> folder);
    // The modal showing of the form of this object name. The form is really shown modally; once it
    // shows, act runs with it (clicking its buttons, for instance). When act leaves the form open,
    // the form is closed with the modal result act returns.
    ScriptedDialogs& expectModal(const QString& formName,
                                 std::function<ModalResult(Form&)> act = [](Form&) { return ModalResult::Cancel; });
    // The default error box with a text that contains this one.
    ScriptedDialogs& expectApplicationError(const QString& textPart);

    // Every dialog shown so far, one line each ("Warning: text").
    const QStringList& shown() const { return m_shown; }
    int remaining() const { return int(m_steps.size()); }

    ModalResult message(const Message& message) override;
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                      const QString& value) override;
    std::optional<QString> passwordQuery(const QString& caption, const QString& prompt) override;
    std::optional<QString> selectFolder(const QString& caption, const QString& initialFolder,
                                        bool allowNew = false) override;
    ModalResult showModal(Form& form) override;
    void applicationError(const QString& text) override;

protected:
    std::optional<QString> chooseFile(FileMode mode, const FileRequest& request) override;

private:
    enum class StepKind { Message, Input, Password, OpenFile, SaveFile, Folder, Modal, ApplicationError };
    struct Step {
        StepKind kind;
        MessageKind messageKind = MessageKind::Plain;
        QString text;
        ModalResult answer = ModalResult::Ok;
        std::optional<QString> value;
        std::function<ModalResult(Form&)> act;
    };

    // The next step when it is of this kind, else a test failure and none.
    std::optional<Step> next(StepKind kind, const QString& shown);
    // The answer of the next step when it is this typed-answer dialog with this text, else a test
    // failure and none.
    std::optional<QString> typedAnswer(StepKind kind, const QString& shown);

    ScopedDialogs m_scope;
    QList<Step> m_steps;
    QStringList m_shown;
};

} // namespace vandra::ui::testing
