#include "query/core/startup.h"

#include "platform/ui/Dialogs.h"
#include "query/core/globals.h"

namespace tessik {

QString AskUserInitials()
{
    QString initials;
    for (;;) {
        const std::optional<QString> answer = vandra::ui::dialogs().inputQuery(
            QStringLiteral("VNX -- User Identification"), QStringLiteral("Please enter your initials (up to 3 letters):"),
            initials);
        if (!answer)
            return CancelledInitials;
        initials = *answer;
        if (!initials.isEmpty())
            return initials;
        vandra::ui::dialogs().showMessage(QStringLiteral("You forgot to enter your initials."));
    }
}

QString AskServerAddress(const QString& userInitials, const Settings& settings)
{
    if (settings.ServerPromptInitials.isEmpty() || userInitials != settings.ServerPromptInitials)
        return settings.ServerAddress;
    return vandra::ui::dialogs()
        .inputQuery(QStringLiteral("VNX -- Server Identification"), QStringLiteral("Enter alternate IP:"), QString())
        .value_or(QString());
}

} // namespace tessik
