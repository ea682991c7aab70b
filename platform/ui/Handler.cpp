#include "platform/ui/Handler.h"

#include "platform/data/Errors.h"
#include "platform/ui/Dialogs.h"

namespace vandra::ui {

QString errorText(const std::exception& error)
{
    const auto* dataError = dynamic_cast<const data::DataError*>(&error);
    QString text = dataError ? dataError->message() : QString::fromUtf8(error.what());
    // A full stop is added when the last character sorts after '.' (letters, digits, '?', ')'),
    // not after '.', '!', a blank or a line end.
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

void showApplicationError(const std::exception& error)
{
    dialogs().applicationError(errorText(error));
}

bool runHandler(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        showApplicationError(error);
        return false;
    }
}

void runEvent(const std::function<void()>& handler)
{
    if (handler)
        runHandler(handler);
}

} // namespace vandra::ui
