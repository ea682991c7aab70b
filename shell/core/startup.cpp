/*
 * Keeps the state that opens and closes a run: the initials with the edit flag, the progress
 * window and the recorded request to end. The window and the request live in function-local
 * statics built on first use. AskUserInitials and FinishRun pair up around the run.
 */
#include "shell/core/startup.h"

#include <memory>
#include <optional>
#include "platform/ui/Initials.h"
#include "shell/core/ShellStrings.h"
#include "shell/core/globals.h"
#include "shell/core/seldb.h"
#include "shell/core/startinf.h"

namespace kolvik {
namespace {

struct Termination {
    bool requested = false;
    std::function<void()> handler;
};

Termination& termination()
{
    static Termination t;
    return t;
}

// Owns the progress window; fmStartInfo is its program-wide handle.
std::unique_ptr<TfmStartInfo>& startInfo()
{
    static std::unique_ptr<TfmStartInfo> window;
    return window;
}

} // namespace

void AskUserInitials()
{
    UserInitials = vandra::ui::askInitials();
    // Cancelling still leaves UserInitials set, but turns editing off.
    EditingAllowed = UserInitials != vandra::ui::CancelledInitials;
    startInfo() = std::make_unique<TfmStartInfo>();
    fmStartInfo = startInfo().get();
}

std::optional<QString> ApplicationTitle(const QString& programName)
{
    if (programName != QLatin1String("KolvikADO"))
        return std::nullopt;
    return text(Str::ApplicationTitle);
}

void FinishRun()
{
    // The handle is cleared first, so code that runs while the window is destroyed finds null and
    // not a dying window.
    fmStartInfo = nullptr;
    startInfo().reset();
    DataLinkFileName.clear();
    UserInitials.clear();
}

void RequestTermination()
{
    // Recorded before the handler runs, so the handler already sees the request.
    termination().requested = true;
    if (termination().handler)
        termination().handler();
}

bool TerminationRequested()
{
    return termination().requested;
}

void SetTerminationHandler(std::function<void()> handler)
{
    termination().handler = std::move(handler);
}

void ResetTermination()
{
    // The handler stays installed; only the request is forgotten.
    termination().requested = false;
}

} // namespace kolvik
