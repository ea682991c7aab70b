// The automation object base through a real session bus: several out values, properties, the errors a
// client sees, the gate against a call arriving inside another, and the introspection data.
#include <cmath>
#include <memory>
#include <QDBusConnection>
#include <QDBusVariant>
#include <gtest/gtest.h>
#include "BusClient.h"
#include "platform/automation/AutomationErrors.h"
#include "platform/automation/AutomationObject.h"
#include "platform/automation/CallGate.h"

namespace vandra::automation {
namespace {

using test::BusClient;
using test::replyValue;

const QString path = QStringLiteral("/Sample");
const QString interface = QStringLiteral("org.vandra.Test.ISample");
// Prefix of the error names the object makes itself, such as domain + ".Failed" and domain +
// ".Busy"; the standard D-Bus errors do not use it.
const QString domain = QStringLiteral("org.vandra.Test.Error");

// The object is served on the process's session bus connection and called through a second one, so
// requests really cross the bus. Both ends live in this process, which works because the client
// runs an event loop while it waits.
class AutomationObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The annotation's value contains an ampersand so that the introspection test can check
        // its escaping in XML.
        InterfaceDescription description{interface, {{QStringLiteral("org.vandra.Test.Id"), QStringLiteral("{1-2&3}")}}, {}};
        // Two out values show that a reply can carry several: 7 and 2 give quotient 3 and
        // remainder 1.
        Member divide{Member::Kind::Method, QStringLiteral("Divide"),
                      {{QStringLiteral("A"), ValueType::Int32}, {QStringLiteral("B"), ValueType::Int32}},
                      {{QStringLiteral("Quotient"), ValueType::Int32}, {QStringLiteral("Remainder"), ValueType::Int32}},
                      {{QStringLiteral("org.vandra.Test.DispId"), QStringLiteral("201")}},
                      [](const QVariantList& in) {
                          // Integer division by zero is undefined in C++ and throws nothing by
                          // itself, so the handler has to test for it. The plain runtime_error
                          // stands for a failure inside a member, which clients see as ".Failed".
                          if (in[1].toInt() == 0)
                              throw std::runtime_error("Division by zero");
                          return QVariantList{in[0].toInt() / in[1].toInt(), in[0].toInt() % in[1].toInt()};
                      }};
        Member check{Member::Kind::Method, QStringLiteral("Check"), {{QStringLiteral("Value"), ValueType::Double}}, {},
                     {}, [](const QVariantList& in) {
                         // NaN is a valid D-Bus double and passes the type check, so only the
                         // handler can refuse it. ArgumentError reaches the client as InvalidArgs
                         // instead of ".Failed".
                         if (!std::isfinite(in[0].toDouble()))
                             throw ArgumentError(QStringLiteral("Value must be a number"));
                         return QVariantList{};
                     }};
        // A call that, like a modal dialog, runs the event loop while it is being answered.
        Member nest{Member::Kind::Method, QStringLiteral("Nest"), {}, {{QStringLiteral("Inner"), ValueType::String}},
                    {}, [this](const QVariantList&) {
                        // Both inner calls go back to the same object while Nest is still being
                        // answered. The client is created after this lambda, which is fine because
                        // the pointer is read only when Nest runs.
                        const QDBusMessage inner = client->call(path, interface, QStringLiteral("Divide"), {7, 2});
                        const QDBusMessage free = client->getProperty(path, interface, QStringLiteral("Name"));
                        // Error name, error text and property value are joined in one string, so a
                        // single comparison checks both inner calls.
                        return QVariantList{inner.errorName() + ' ' + inner.errorMessage() + " | "
                                            + replyValue(free).toString()};
                    }};
        // The getter deliberately returns 64 bits for a member declared Int32, so the test can see
        // the conversion to the declared type.
        Member count{Member::Kind::Property, QStringLiteral("Count"), {}, {{QStringLiteral("Value"), ValueType::Int32}}, {},
                     [](const QVariantList&) { return QVariantList{qlonglong(42)}; }};
        // The final false puts Name outside the gate, so it can be read while another call is
        // running.
        Member name{Member::Kind::Property, QStringLiteral("Name"), {}, {{QStringLiteral("Value"), ValueType::String}}, {},
                    [](const QVariantList&) { return QVariantList{QStringLiteral("sample")}; }, false};
        // The return type is spelled out because a lambda that only throws would be deduced to
        // return void and would not fit the handler's type.
        Member broken{Member::Kind::Property, QStringLiteral("Broken"), {}, {{QStringLiteral("Value"), ValueType::Double}},
                      {}, [](const QVariantList&) -> QVariantList { throw std::runtime_error("No current record"); }};
        description.members = {divide, check, nest, count, name, broken};
        object = std::make_unique<AutomationObject>(description, domain, gate);
        // If registration fails, this ends SetUp and the test body is skipped, so no test runs
        // against an absent object.
        ASSERT_TRUE(object->registerOn(QDBusConnection::sessionBus(), path));
        // The object is addressed by the connection's unique bus name, so the test needs no
        // well-known name that another process might already own.
        client = std::make_unique<BusClient>(test::clientConnection(), QDBusConnection::sessionBus().baseService());
    }
    // Each test builds its own fixture on the same path, so the path is freed for the next
    // registration.
    void TearDown() override { QDBusConnection::sessionBus().unregisterObject(path); }

    QDBusMessage call(const QString& member, const QVariantList& arguments = {})
    {
        return client->call(path, interface, member, arguments);
    }

    // Declared before the object that is given it, so it is destroyed after that object. Its text
    // is what a refused caller reads.
    CallGate gate{QStringLiteral("The sample is busy")};
    std::unique_ptr<AutomationObject> object;
    std::unique_ptr<BusClient> client;
};

TEST_F(AutomationObjectTest, MethodsAnswerWithTheirOutValuesOrAnErrorCarryingTheText)
{
    const QDBusMessage reply = call(QStringLiteral("Divide"), {7, 2});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The signature "ii" shows two separate int32 values, not one array or structure holding both.
    EXPECT_EQ(reply.signature(), QStringLiteral("ii"));
    EXPECT_EQ(reply.arguments(), (QVariantList{3, 1}));

    struct Case {
        QString member;
        QVariantList arguments;
        QString error;
        QString text;
    };
    // The cases cover a failing handler, a refused value, a wrong type, a missing argument and an
    // unknown member. The string "7" is not converted to a number: the reply names the signature
    // "si" it received.
    const QList<Case> cases{
        {QStringLiteral("Divide"), {7, 0}, domain + ".Failed", QStringLiteral("Division by zero")},
        {QStringLiteral("Check"), {qQNaN()}, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
         QStringLiteral("Value must be a number")},
        {QStringLiteral("Divide"), {QStringLiteral("7"), 2}, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
         QStringLiteral("Divide takes (A: int32, B: int32), not values of signature \"si\"")},
        {QStringLiteral("Divide"), {7}, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
         QStringLiteral("Divide takes (A: int32, B: int32), not values of signature \"i\"")},
        {QStringLiteral("Multiply"), {}, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
         QStringLiteral("No method Multiply in org.vandra.Test.ISample")},
    };
    // EXPECT lets the remaining cases run after a failure, and the printed text tells which case
    // it was.
    for (const Case& c : cases) {
        const QDBusMessage error = call(c.member, c.arguments);
        EXPECT_EQ(error.type(), QDBusMessage::ErrorMessage) << c.text.toStdString();
        EXPECT_EQ(error.errorName(), c.error) << c.text.toStdString();
        EXPECT_EQ(error.errorMessage(), c.text);
    }
    // Path, member and arguments are all valid here, so the interface name alone causes the error.
    const QDBusMessage other = client->call(path, QStringLiteral("org.vandra.Test.IOther"), QStringLiteral("Divide"), {7, 2});
    EXPECT_EQ(other.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
}

TEST_F(AutomationObjectTest, PropertiesAreReadOnlyAndTyped)
{
    const QDBusMessage count = client->getProperty(path, interface, QStringLiteral("Count"));
    ASSERT_EQ(count.type(), QDBusMessage::ReplyMessage) << count.errorMessage().toStdString();
    EXPECT_EQ(replyValue(count).userType(), QMetaType::Int);  // the description's int32, not the getter's 64 bits
    EXPECT_EQ(replyValue(count).toInt(), 42);

    const QDBusMessage broken = client->getProperty(path, interface, QStringLiteral("Broken"));
    // A getter that throws is reported just like a failing method, with the exception's text as
    // the message.
    EXPECT_EQ(broken.errorName(), domain + ".Failed");
    EXPECT_EQ(broken.errorMessage(), QStringLiteral("No current record"));
    EXPECT_EQ(client->getProperty(path, interface, QStringLiteral("Size")).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"));
    // Set takes its value as a D-Bus variant, hence the QDBusVariant wrapper; a bare integer would
    // give the call another signature. Count exists, so the refusal is about writing and not about
    // an unknown property.
    const QDBusMessage set = client->call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                                          {interface, QStringLiteral("Count"), QVariant::fromValue(QDBusVariant(1))});
    EXPECT_EQ(set.errorName(), QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
    // GetAll fails as a whole when one getter fails.
    EXPECT_EQ(client->call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), {interface})
                  .errorMessage(),
              QStringLiteral("No current record"));
}

TEST_F(AutomationObjectTest, ACallArrivingInsideAnotherIsRefusedAsBusy)
{
    const QDBusMessage reply = call(QStringLiteral("Nest"));
    // The outer call succeeds even though the call inside it was refused, because Nest returns the
    // inner error as ordinary text.
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The inner exclusive call is refused; a member outside the gate still answers.
    EXPECT_EQ(reply.arguments().value(0).toString(), domain + ".Busy The sample is busy | sample");
    // The refused inner call must not leave the gate closed: it is free again and the next Divide
    // answers, 9 by 4 giving 2 and 1.
    EXPECT_FALSE(gate.running());
    EXPECT_EQ(call(QStringLiteral("Divide"), {9, 4}).arguments(), (QVariantList{2, 1}));
}

TEST_F(AutomationObjectTest, StandardClientsSeeTheMembersAndAnnotations)
{
    const QString service = QDBusConnection::sessionBus().baseService();
    // gdbus is a separate process that gets its arguments as text and prints the out values as a
    // tuple: 17 by 5 gives "(3, 2)". It can be answered because runProcess keeps this process's
    // event loop running.
    const test::ProcessResult divided = test::gdbusCall(service, path, interface + ".Divide", {"17", "5"});
    EXPECT_EQ(divided.exitCode, 0) << divided.output.toStdString();
    EXPECT_EQ(divided.output.trimmed(), QStringLiteral("(3, 2)"));

    const test::ProcessResult xml = test::runProcess(
        QStringLiteral("gdbus"), {"introspect", "--session", "--xml", "--dest", service, "--object-path", path});
    ASSERT_EQ(xml.exitCode, 0) << xml.output.toStdString();
    // Each fragment is looked for on its own, so the order of elements in the XML does not matter.
    // The ampersand given in SetUp must come out as &amp;.
    for (const char* expected : {
             R"(<interface name="org.vandra.Test.ISample">)",
             R"(<annotation name="org.vandra.Test.Id" value="{1-2&amp;3}"/>)",
             R"(<arg name="Quotient" type="i" direction="out"/>)",
             R"(<annotation name="org.vandra.Test.DispId" value="201"/>)",
             R"(<property name="Name" type="s" access="read">)",
         })
        EXPECT_TRUE(xml.output.contains(QLatin1String(expected))) << expected << "\n" << xml.output.toStdString();
}

} // namespace
} // namespace vandra::automation
