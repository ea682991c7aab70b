#pragma once
// The Dialogs service: every message box, confirmation, input box, file and folder dialog, modal form
// and the application's default error box go through the installed service. The program uses the
// Qt dialogs (QtDialogs); tests install a scripted double that answers in order.
#include <optional>
#include <QString>
#include "platform/ui/ModalResult.h"

namespace vandra::ui {

class Form;

enum class MessageKind {
    Plain,         // a message without icon, captioned with the application's name
    Information,
    Warning,
    Error,
    Confirmation,
};

enum class Buttons { Ok, OkCancel, YesNo, OkRetry };

struct Message {
    MessageKind kind = MessageKind::Plain;
    QString text;
    Buttons buttons = Buttons::Ok;
    QString caption;  // empty: the kind's own caption ("Warning", "Error", ...)
};

// File dialogs. The filter is written as pairs "description|patterns" joined by '|', patterns
// separated by ';' ("Microsoft Data Link|*.udl"); the default extension ("udl", ".udl" or "*.udl")
// is added to a typed name without one.
struct FileRequest {
    QString caption;
    QString filter;
    QString defaultExtension;
    QString initialFolder;
    QString fileName;
    bool overwritePrompt = false;    // save: ask before replacing an existing file
    bool changeCurrentFolder = true; // a chosen file's folder becomes the current folder
};

class Dialogs {
public:
    virtual ~Dialogs();

    // A message box; returns the button pressed (Cancel or No when closed by its frame).
    virtual ModalResult message(const Message& message) = 0;
    // The input box: an edit of at most 255 characters. Returns the text, or none when cancelled.
    virtual std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                              const QString& value) = 0;
    // The password prompt: a masked edit. Returns the password, or none when cancelled. The password
    // goes to the caller only: the service keeps, logs and shows none of it.
    virtual std::optional<QString> passwordQuery(const QString& caption, const QString& prompt) = 0;
    // The folder chooser. With allowNew, a folder that does not exist yet may be named.
    virtual std::optional<QString> selectFolder(const QString& caption, const QString& initialFolder,
                                                bool allowNew = false) = 0;
    // Shows a form modally and returns its modal result.
    virtual ModalResult showModal(Form& form) = 0;
    // The application's default error box, for an error that no handler caught.
    virtual void applicationError(const QString& text) = 0;

    std::optional<QString> openFile(const FileRequest& request);
    // The folder chooser that also takes a folder not there yet and creates it after asking; none when
    // the user cancels either question or the folder cannot be made (which is said).
    std::optional<QString> selectOrCreateFolder(const QString& caption);
    std::optional<QString> saveFile(const FileRequest& request);

    // Shorthands for message().
    void showMessage(const QString& text);
    void information(const QString& text, const QString& caption = {});
    void warning(const QString& text, const QString& caption = {});
    void error(const QString& text, const QString& caption = {});
    ModalResult confirm(const QString& text, Buttons buttons, const QString& caption = {});
    // The input box that gives back its default when cancelled.
    QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

protected:
    enum class FileMode { Open, Save };
    virtual std::optional<QString> chooseFile(FileMode mode, const FileRequest& request) = 0;
};

// The installed service (QtDialogs until another is installed).
Dialogs& dialogs();
// Installs a service for the lifetime of this object and puts the previous one back afterwards.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& replacement);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* m_previous;
};

// The Qt dialogs.
class QtDialogs : public Dialogs {
public:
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
};

// The Qt form of a filter "description|patterns|...": "description (patterns);;...", where a
// description that ends with its patterns in parentheses shows them once.
QString qtFileFilter(const QString& filter);
// The caption a message box of this kind shows when the message names none.
QString defaultCaption(MessageKind kind);

} // namespace vandra::ui
