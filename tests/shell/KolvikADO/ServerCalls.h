#pragma once
// A test's client calls of DPServer and DGServer through the session bus, and the error names they
// answer with.
#include <memory>
#include <gtest/gtest.h>
#include <QDBusMessage>
#include "BusClient.h"

namespace kolvik::test {

inline const QString failedError = QStringLiteral("org.vandra.KolvikADO.Error.Failed");
inline const QString busyError = QStringLiteral("org.vandra.KolvikADO.Error.Busy");

// The reply's values; a test failure (with the error) when the call failed.
inline QVariantList answer(const QDBusMessage& reply)
{
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorName().toStdString() << ": "
                                                        << reply.errorMessage().toStdString();
    return reply.arguments();
}

class ServerCalls {
protected:
    QDBusMessage dp(const QString& member, const QVariantList& arguments = {}) const
    {
        return client->call(QStringLiteral("/DPServer"), QStringLiteral("KolvikADO.IDPServer"), member, arguments);
    }
    QDBusMessage dg(const QString& member, const QVariantList& arguments = {}) const
    {
        return client->call(QStringLiteral("/DGServer"), QStringLiteral("KolvikADO.IDGServer"), member, arguments);
    }
    // A property of IDPServer ("DP") or IDGServer ("DG").
    QVariant property(const QString& code, const QString& name) const
    {
        return vandra::test::replyValue(client->getProperty('/' + code + QStringLiteral("Server"),
                                                            QStringLiteral("KolvikADO.I%1Server").arg(code), name));
    }
    QVariant dpProperty(const QString& name) const { return property(QStringLiteral("DP"), name); }

    std::unique_ptr<vandra::test::BusClient> client;
};

} // namespace kolvik::test
