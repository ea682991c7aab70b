/*
 * Runs message boxes, prompts and file dialogs through one replaceable service. Callers get it
 * from dialogs(), which returns the replacement installed by a ScopedDialogs or else a QtDialogs
 * kept for the whole process. Shared steps, such as changing the current folder after a choice or
 * asking before a folder is created, sit in the base class and call the virtual methods, so they
 * work the same under a replacement. QtDialogs turns the outcome of its prompts and choosers into
 * an optional string, where nullopt means cancelled.
 */
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include "platform/ui/Form.h"

namespace vandra::ui {
namespace {

constexpr int InputMaxLength = 255;

// Hands out a reference so that ScopedDialogs can overwrite the pointer itself; null means that no
// replacement is installed.
Dialogs*& installed()
{
    static Dialogs* current = nullptr;
    return current;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString extensionOf(const QString& defaultExtension)
{
    QString ext = defaultExtension;
    // Strips stars and dots in any mix from the front: "*.udl" becomes "udl" and ".tar.gz" becomes
    // "tar.gz", while "*.*" ends up empty, so no suffix is added.
    while (ext.startsWith(u'*') || ext.startsWith(u'.'))
        ext.remove(0, 1);
    return ext;
}

// One Qt filter entry. Qt reads the patterns from the entry's last parenthesised group, separated by
// blanks, and shows the whole entry; a description that already ends with its own patterns
// ("Text File (*.txt)") keeps them instead of showing them twice. Patterns match ignoring case.
QString qtFilterEntry(const QString& description, const QString& patterns)
{
    const QStringList wanted = patterns.split(u';', Qt::SkipEmptyParts);
    // The greedy first group leaves just the last parentheses to the second: "Data (old)
    // (*.a;*.b)" is captured as "Data (old) " and "*.a;*.b".
    static const QRegularExpression namedPatterns(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    static const QRegularExpression separators(QStringLiteral("[; ]"));
    if (const QRegularExpressionMatch match = namedPatterns.match(description); match.hasMatch()) {
        const QStringList named = match.captured(2).split(separators, Qt::SkipEmptyParts);
        const auto sameIgnoringCase = [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        };
        // Passing both end iterators makes lists of different length unequal instead of reading
        // past the shorter one. Order counts too: a description ending in "(*.b;*.a)" does not
        // match "*.a;*.b" and gets the wanted patterns appended.
        if (std::equal(named.begin(), named.end(), wanted.begin(), wanted.end(), sameIgnoringCase))
            return match.captured(1) + u'(' + named.join(u' ') + u')';
    }
    return description + " (" + wanted.join(u' ') + ")";
}

} // namespace

Dialogs::~Dialogs() = default;

QString defaultCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Plain: return QApplication::applicationName();
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    }
    return {};
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Takes the parts in pairs; the bound i + 1 drops a trailing description without patterns.
    // "A|*.a|B|*.b" has 4 parts and becomes "A (*.a);;B (*.b)", while an empty filter splits into
    // one empty part and gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << qtFilterEntry(parts[i], parts[i + 1]);
    return filters.join(";;");
}

std::optional<QString> Dialogs::openFile(const FileRequest& request)
{
    auto path = chooseFile(FileMode::Open, request);
    // The current folder belongs to the whole process, so relative paths used later resolve
    // against the chosen file's folder. Cancelling leaves it as it was.
    if (path && request.changeCurrentFolder)
        QDir::setCurrent(QFileInfo(*path).absolutePath());
    return path;
}

std::optional<QString> Dialogs::selectOrCreateFolder(const QString& caption)
{
    const std::optional<QString> folder = selectFolder(caption, QString(), true);
    // With new names allowed, the chooser may return an existing folder, some other existing entry
    // or a path not there yet. The first is returned at once, as is a cancelled choice; the other
    // two are told apart below.
    if (!folder || QFileInfo(*folder).isDir())
        return folder;
    // Existing folders have already returned, so what exists here is something else, such as a
    // file. This is tested before the question, because no folder could be created under that
    // name.
    if (QFileInfo::exists(*folder)) {
        error(QStringLiteral("\"%1\" is not a folder.").arg(QDir::toNativeSeparators(*folder)));
        return std::nullopt;
    }
    // Only Yes goes on; another answer ends like a cancelled choice, with nothing created.
    if (confirm(QStringLiteral("The folder \"%1\" does not exist. Create it?").arg(QDir::toNativeSeparators(*folder)),
                Buttons::YesNo) != ModalResult::Yes)
        return std::nullopt;
    // mkpath() also creates missing parent folders, and it succeeds if the folder has appeared
    // while the question was open.
    if (!QDir().mkpath(*folder)) {
        error(QStringLiteral("The folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(*folder)));
        return std::nullopt;
    }
    return folder;
}

std::optional<QString> Dialogs::saveFile(const FileRequest& request)
{
    auto path = chooseFile(FileMode::Save, request);
    if (path && request.changeCurrentFolder)
        QDir::setCurrent(QFileInfo(*path).absolutePath());
    return path;
}

void Dialogs::showMessage(const QString& text)
{
    message({MessageKind::Plain, text, Buttons::Ok, {}});
}

void Dialogs::information(const QString& text, const QString& caption)
{
    message({MessageKind::Information, text, Buttons::Ok, caption});
}

void Dialogs::warning(const QString& text, const QString& caption)
{
    message({MessageKind::Warning, text, Buttons::Ok, caption});
}

void Dialogs::error(const QString& text, const QString& caption)
{
    message({MessageKind::Error, text, Buttons::Ok, caption});
}

ModalResult Dialogs::confirm(const QString& text, Buttons buttons, const QString& caption)
{
    return message({MessageKind::Confirmation, text, buttons, caption});
}

QString Dialogs::inputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    // A cancelled box and one accepted unchanged look the same to the caller; inputQuery() keeps
    // them apart.
    return inputQuery(caption, prompt, defaultValue).value_or(defaultValue);
}

Dialogs& dialogs()
{
    // Built at the first call and kept until the process ends. Callers do better to fetch the
    // service at each use than to keep the reference, since a replacement may be gone once its
    // ScopedDialogs has ended.
    static QtDialogs qtDialogs;
    Dialogs* current = installed();
    return current ? *current : qtDialogs;
}

// The previous pointer is saved before the body overwrites it, so scopes nest like a stack: after
// A and then B, ending B brings back A, and ending A brings back the service before it. Scopes
// must therefore end in reverse order, and the replacement must outlive its scope, as only its
// address is kept.
ScopedDialogs::ScopedDialogs(Dialogs& replacement) : m_previous(installed())
{
    installed() = &replacement;
}

ScopedDialogs::~ScopedDialogs()
{
    installed() = m_previous;
}

ModalResult QtDialogs::message(const Message& message)
{
    QMessageBox box(iconOf(message.kind),
                    message.caption.isEmpty() ? defaultCaption(message.kind) : message.caption,
                    message.text, QMessageBox::NoButton, QApplication::activeWindow());
    struct Choice {
        QMessageBox::StandardButton button;
        ModalResult result;
    };
    // The order of each list matters: its first entry becomes the default button, and its last one
    // is the answer when no button matches.
    QList<Choice> choices;
    switch (message.buttons) {
    case Buttons::Ok: choices = {{QMessageBox::Ok, ModalResult::Ok}}; break;
    case Buttons::OkCancel: choices = {{QMessageBox::Ok, ModalResult::Ok}, {QMessageBox::Cancel, ModalResult::Cancel}}; break;
    case Buttons::YesNo: choices = {{QMessageBox::Yes, ModalResult::Yes}, {QMessageBox::No, ModalResult::No}}; break;
    case Buttons::OkRetry: choices = {{QMessageBox::Ok, ModalResult::Ok}, {QMessageBox::Retry, ModalResult::Retry}}; break;
    }
    for (const Choice& choice : choices)
        box.addButton(choice.button);
    // Return alone thus answers Ok or Yes, also in a confirmation.
    box.setDefaultButton(choices.front().button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& choice : choices)
        if (choice.button == pressed)
            return choice.result;
    // A result that fits no listed button counts as the refusal for OkCancel and YesNo, giving
    // Cancel and No; a lone Ok can only give Ok.
    return choices.size() == 1 ? ModalResult::Ok : choices.back().result;
}

std::optional<QString> QtDialogs::inputQuery(const QString& caption, const QString& prompt,
                                             const QString& value)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    // QInputDialog has no length setting of its own, so the limit goes onto its inner line edit.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(InputMaxLength);
    // The start value is cut to the same limit: of 300 characters the first 255 are shown.
    dialog.setTextValue(value.left(InputMaxLength));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted empty text returns an empty string, which differs from the nullopt of a
    // cancelled box.
    return dialog.textValue();
}

std::optional<QString> QtDialogs::passwordQuery(const QString& caption, const QString& prompt)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    // Unlike inputQuery(), this sets no length limit, so a long password is not cut here.
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::selectFolder(const QString& caption, const QString& initialFolder, bool allowNew)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, initialFolder);
    // A typed name that is not there yet is accepted only in the any-file mode.
    dialog.setFileMode(allowNew ? QFileDialog::AnyFile : QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An accepted dialog without a selection is treated as cancelled, which guarantees front() an
    // entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogs::chooseFile(FileMode mode, const FileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.caption, request.initialFolder,
                       qtFileFilter(request.filter));
    dialog.setAcceptMode(mode == FileMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Opening needs a file that exists, while saving must also take a new name. Both modes select
    // a single file, hence front() below.
    dialog.setFileMode(mode == FileMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extensionOf(request.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

ModalResult QtDialogs::showModal(Form& form)
{
    // The form runs its own modal loop; going through the service lets a replacement answer
    // without showing it.
    return form.showModal();
}

void QtDialogs::applicationError(const QString& text)
{
    // Goes to Qt directly, not through message(), and is captioned with the application's name
    // where an error message would default to "Error".
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

} // namespace vandra::ui
