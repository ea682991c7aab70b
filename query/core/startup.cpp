/*
 * Sets up the state a run starts with and clears it at the end. The initials are asked first,
 * because AskServerAddress decides by them whether to prompt. The window's owner and the plain
 * pointer fmStartInfo have to be set and released together.
 */
#include "query/core/startup.h"

#include <memory>
#include "platform/ui/Dialogs.h"
#include "platform/ui/Initials.h"
#include "query/core/TessikStrings.h"
#include "query/core/globals.h"
#include "query/core/startinf.h"

namespace tessik {
namespace {

// Owns the progress window; fmStartInfo is its program-wide handle.
std::unique_ptr<TfmStartInfo>& startInfo()
{
    // Left alone, this static would be destroyed only at program exit, after a QApplication living
    // in main; FinishRun releases the window earlier.
    static std::unique_ptr<TfmStartInfo> window;
    return window;
}

} // namespace

void AskUserInitials(const Settings& settings)
{
    UserInitials = vandra::ui::askInitials();
    ServerAddress = AskServerAddress(UserInitials, settings);
    startInfo() = std::make_unique<TfmStartInfo>();
    fmStartInfo = startInfo().get();
}

QString AskServerAddress(const QString& userInitials, const Settings& settings)
{
    if (settings.ServerPromptInitials.isEmpty() || userInitials != settings.ServerPromptInitials)
        return settings.ServerAddress;
    return vandra::ui::dialogs().inputQuery(text(Str::ServerCaption), text(Str::ServerPrompt), QString()).value_or(QString());
}

void FinishRun()
{
    // The handle is cleared first, so that showProgress and hideProgress find null while the
    // window is being destroyed.
    fmStartInfo = nullptr;
    startInfo().reset();
    for (QString* value : {&UserInitials, &ServerAddress, &DatabaseName, &CompiledBy, &ReleaseDate, &EntityCode,
                           &EntityGroup, &EntityTable, &EntityKeyField})
        value->clear();
}

} // namespace tessik
