/*
 * Repeats the input box until it returns a non-empty answer or none at all.
 */
#include "platform/ui/Initials.h"

#include "platform/ui/Dialogs.h"

namespace vandra::ui {

QString askInitials()
{
    QString initials;
    for (;;) {
        const std::optional<QString> answer = dialogs().inputQuery(
            QStringLiteral("VNX -- User Identification"), QStringLiteral("Please enter your initials (up to 3 letters):"),
            initials);
        // No value means Cancel; an empty string is an answer and leads to the reminder.
        if (!answer)
            return CancelledInitials;
        initials = *answer;
        if (!initials.isEmpty())
            return initials;
        dialogs().showMessage(QStringLiteral("You forgot to enter your initials."));
    }
}

} // namespace vandra::ui
