/*
 * Opens a connection from a data-link file and asks for a password only when a PostgreSQL server
 * refuses the login. The link file is read first to learn the provider; other providers get a
 * single plain attempt.
 */
#include "utilities/ScriboADO/ServerLogin.h"

#include <optional>
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/datalink/DataLink.h"
#include "platform/ui/Dialogs.h"

namespace scribo {

namespace {

// Whether a connection failure is the server refusing the login (no password, or a wrong one).
bool isLoginRefusal(const QString& message)
{
    // The match is on the message text, so a failure worded otherwise counts as no refusal and is
    // rethrown without a prompt.
    return message.contains(QLatin1String("password authentication failed"), Qt::CaseInsensitive)
           || message.contains(QLatin1String("no password supplied"), Qt::CaseInsensitive);
}

} // namespace

bool openWithLogin(vandra::data::Connection& connection, const QString& linkFile)
{
    const QString connectionString = QStringLiteral("File Name=") + linkFile;
    vandra::datalink::DataLink link;
    try {
        link = vandra::datalink::readDataLinkFile(linkFile);
    } catch (const vandra::datalink::DataLinkError& error) {
        // Converted so that an unreadable link file reaches the caller as the same error type as a
        // failed connection.
        throw vandra::data::DatabaseError(error.message());
    }
    if (link.provider != vandra::datalink::Provider::PostgreSQL) {
        connection.open(connectionString);
        return true;
    }
    try {
        connection.open(connectionString);
        return true;
    } catch (const vandra::data::DatabaseError& error) {
        if (!isLoginRefusal(error.message()))
            throw;
    }
    const QString prompt = QStringLiteral("Password of %1 for %2:").arg(link.userId, link.displayName());
    // Each refusal brings the prompt back, with no limit on attempts; success, cancelling or
    // another error ends the loop.
    for (;;) {
        const std::optional<QString> password = vandra::ui::dialogs().passwordQuery(QStringLiteral("Database Login"), prompt);
        if (!password)
            return false;
        try {
            connection.open(connectionString, password);
            return true;
        } catch (const vandra::data::DatabaseError& error) {
            if (!isLoginRefusal(error.message()))
                throw;
        }
    }
}

} // namespace scribo
