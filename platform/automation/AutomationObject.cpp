/*
 * Turns D-Bus messages into calls on a table of members, and the members' results or exceptions
 * into replies. A message enters at handleMessage, which picks methodCall or propertyCall by
 * interface name. These two check names and signatures before member code runs, then hand the
 * member to run together with a function that builds the reply. run takes the gate for an
 * exclusive member and maps exceptions to error names. Results pass through ofType on the way out,
 * so a reply has the types that introspect declares for the same table.
 */
#include "platform/automation/AutomationObject.h"
#include <algorithm>
#include <optional>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>
#include "platform/automation/AutomationErrors.h"
#include "platform/automation/CallGate.h"

namespace vandra::automation {

namespace {

const QString introspectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// The letters must agree with typeName and ofType: signatureOf compares them with the caller's
// signature, and introspect publishes them.
QChar typeCode(ValueType type)
{
    switch (type) {
    case ValueType::Int32: return 'i';
    case ValueType::Double: return 'd';
    case ValueType::String: return 's';
    }
    // Reached only for a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new type is not handled.
    return 'v';
}

// Names for error texts read by people; the wire types come from typeCode.
QString typeName(ValueType type)
{
    switch (type) {
    case ValueType::Int32: return QStringLiteral("int32");
    case ValueType::Double: return QStringLiteral("double");
    case ValueType::String: return QStringLiteral("string");
    }
    return {};
}

// "(Latitude: double, Longitude: double)"
QString describe(const QList<Argument>& arguments)
{
    // An empty list gives "()", so the error for a method without arguments still reads as a
    // sentence.
    QStringList parts;
    for (const Argument& argument : arguments)
        parts << argument.name + QStringLiteral(": ") + typeName(argument.type);
    return '(' + parts.join(QStringLiteral(", ")) + ')';
}

// Qt derives the D-Bus type of a reply value from the QVariant's own type, so a member that
// returns an int for a declared Double would otherwise send "i" where clients expect "d". An
// invalid value becomes 0, 0.0 or an empty string.
QVariant ofType(const QVariant& value, ValueType type)
{
    switch (type) {
    case ValueType::Int32: return value.toInt();
    case ValueType::Double: return value.toDouble();
    case ValueType::String: return value.toString();
    }
    return value;
}

// Escapes <, >, & and double quotes, which would otherwise end the attribute or break the XML.
QString attribute(const QString& text)
{
    return text.toHtmlEscaped();
}

void writeAnnotations(QString& xml, const QList<Annotation>& annotations, const QString& indent)
{
    // The two values go into one arg call, which substitutes them in a single pass; with chained
    // calls a "%2" inside a name would be replaced by the value.
    for (const Annotation& annotation : annotations)
        xml += indent + QStringLiteral("<annotation name=\"%1\" value=\"%2\"/>\n")
                            .arg(attribute(annotation.name), attribute(annotation.value));
}

// The fixed indent fits arguments inside a <method> element, the one place that uses them.
void writeArguments(QString& xml, const QList<Argument>& arguments, const QString& direction)
{
    for (const Argument& argument : arguments)
        xml += QStringLiteral("    <arg name=\"%1\" type=\"%2\" direction=\"%3\"/>\n")
                   .arg(attribute(argument.name), QString(typeCode(argument.type)), direction);
}

} // namespace

QString signatureOf(const QList<Argument>& arguments)
{
    // Int32, Double, Double gives "idd"; no arguments give an empty string, which is also the
    // signature of a call without values.
    QString signature;
    for (const Argument& argument : arguments)
        signature += typeCode(argument.type);
    return signature;
}

AutomationObject::AutomationObject(InterfaceDescription description, QString errorDomain, CallGate& gate,
                                   QObject* parent)
    : QDBusVirtualObject(parent), m_description(std::move(description)), m_errorDomain(std::move(errorDomain)),
      m_gate(gate)
{
}

AutomationObject::~AutomationObject() = default;

bool AutomationObject::registerOn(const QDBusConnection& connection, const QString& path)
{
    // registerVirtualObject is not const, so it needs a copy; copies of a QDBusConnection refer to
    // the same connection. SingleNode claims this path alone and leaves paths below it free.
    QDBusConnection bus(connection);
    return bus.registerVirtualObject(path, this, QDBusConnection::SingleNode);
}

QString AutomationObject::introspect(const QString&) const
{
    // Gives just the <interface> element, since Qt puts the surrounding <node> and the standard
    // interfaces around it.
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(attribute(m_description.name));
    writeAnnotations(xml, m_description.annotations, QStringLiteral("    "));
    for (const Member& member : m_description.members) {
        // A property's type is that of its first out value; its in list is not published, and
        // propertyCall runs it with no arguments.
        if (member.kind == Member::Kind::Property) {
            xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"read\">\n")
                       .arg(attribute(member.name), QString(typeCode(member.out.value(0).type)));
            writeAnnotations(xml, member.annotations, QStringLiteral("      "));
            xml += QStringLiteral("    </property>\n");
            continue;
        }
        xml += QStringLiteral("    <method name=\"%1\">\n").arg(attribute(member.name));
        writeArguments(xml, member.in, QStringLiteral("in"));
        writeArguments(xml, member.out, QStringLiteral("out"));
        writeAnnotations(xml, member.annotations, QStringLiteral("      "));
        xml += QStringLiteral("    </method>\n");
    }
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

bool AutomationObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Returning false tells Qt that the message was not handled here.
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString interface = message.interface();
    if (interface == introspectableInterface)
        return false;  // Qt answers from introspect()
    QDBusMessage reply;
    // D-Bus lets a caller leave the interface out; such a call is looked up among the object's own
    // methods, not among those of the Properties interface.
    if (interface == propertiesInterface)
        reply = propertyCall(message);
    else if (interface.isEmpty() || interface == m_description.name)
        reply = methodCall(message);
    else
        reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                         QStringLiteral("No interface %1 at %2").arg(interface, message.path()));
    // A caller that asked for no reply still has its call carried out; the result, or the error,
    // is then dropped.
    if (message.isReplyRequired())
        connection.send(reply);
    return true;
}

const Member* AutomationObject::find(const QString& name, Member::Kind kind) const
{
    // Names match with case, and the first match wins. The kind is part of the search, so a method
    // and a property may share a name, and a property cannot be called as a method.
    for (const Member& member : m_description.members) {
        if (member.kind == kind && member.name == name)
            return &member;
    }
    return nullptr;
}

QDBusMessage AutomationObject::methodCall(const QDBusMessage& message) const
{
    const Member* member = find(message.member(), Member::Kind::Method);
    if (!member)
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("No method %1 in %2").arg(message.member(), m_description.name));
    // The signature must match exactly, with no conversion: a method declared "dd" refuses a call
    // that sends "ii". This is what lets member code rely on the number and types of its in
    // values.
    if (message.signature() != signatureOf(member->in))
        return message.createErrorReply(invalidArgs, QStringLiteral("%1 takes %2, not values of signature \"%3\"")
                                                         .arg(member->name, describe(member->in), message.signature()));
    // The loop follows the declared out values, not the returned ones: a result that is too short
    // is filled with 0 or empty values, and extra ones are dropped.
    return run(*member, message, message.arguments(), [&](const QVariantList& out) {
        QVariantList values;
        for (int i = 0; i < member->out.size(); ++i)
            values << ofType(out.value(i), member->out[i].type);
        return message.createReply(values);
    });
}

QDBusMessage AutomationObject::propertyCall(const QDBusMessage& message) const
{
    // value() is used on this list because the signature is not checked yet; a missing argument
    // reads as empty instead of failing an index check.
    const QVariantList arguments = message.arguments();
    const QString member = message.member();
    const QString interface = arguments.value(0).toString();
    const bool ours = interface.isEmpty() || interface == m_description.name;
    // For a foreign interface name the list stays empty, and the reply is an empty map, not an
    // error.
    if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
        QList<const Member*> properties;
        for (const Member& candidate : m_description.members) {
            if (ours && candidate.kind == Member::Kind::Property)
                properties << &candidate;
        }
        // One pass of the gate for all of them: the values belong to one moment.
        Member all;
        // The name is used in the error text when a property throws something that is not a
        // std::exception.
        all.name = QStringLiteral("GetAll");
        // One exclusive property makes the whole pass exclusive; with no properties the gate is
        // not touched.
        all.exclusive = std::any_of(properties.begin(), properties.end(), [](const Member* p) { return p->exclusive; });
        // Calls each property's function directly, not through run: a second pass taken while this
        // one is held would throw BusyError. One property that throws fails the whole GetAll. The
        // captured references hold because run calls the function before it returns.
        all.run = [&](const QVariantList&) {
            QVariantMap values;
            for (const Member* property : properties)
                values.insert(property->name, ofType(property->run({}).value(0), property->out.value(0).type));
            return QVariantList{values};
        };
        return run(all, message, {}, [&](const QVariantList& out) { return message.createReply(out); });
    }
    const bool get = member == QLatin1String("Get") && message.signature() == QLatin1String("ss");
    const bool set = member == QLatin1String("Set") && message.signature() == QLatin1String("ssv");
    if (!get && !set)
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("No method %1 with signature \"%2\" in %3")
                                            .arg(member, message.signature(), propertiesInterface));
    const QString name = arguments.value(1).toString();
    const Member* property = ours ? find(name, Member::Kind::Property) : nullptr;
    // Tested before the Set case, so writing to an unknown name reports UnknownProperty and
    // writing to a known one reports PropertyReadOnly.
    if (!property)
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                        QStringLiteral("No property %1 in %2").arg(name, interface));
    if (set)
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                        QStringLiteral("The property %1 is read-only").arg(name));
    // Get must answer with a variant ("v"), hence the QDBusVariant; a bare value would go out as
    // "i", "d" or "s".
    return run(*property, message, {}, [&](const QVariantList& out) {
        return message.createReply(
            QVariant::fromValue(QDBusVariant(ofType(out.value(0), property->out.value(0).type))));
    });
}

QDBusMessage AutomationObject::run(const Member& member, const QDBusMessage& message, const QVariantList& in,
                                   const std::function<QDBusMessage(const QVariantList&)>& reply) const
{
    // The pass lives inside the try block, so it is held while the reply is built and is released
    // before a handler runs. If emplace itself throws, no Pass exists, so the gate stays with the
    // call that holds it. ArgumentError and BusyError must be caught before std::exception, their
    // base, or both would be reported as Failed.
    try {
        std::optional<CallGate::Pass> pass;
        if (member.exclusive)
            pass.emplace(m_gate);
        return reply(member.run(in));
    } catch (const ArgumentError& error) {
        return message.createErrorReply(invalidArgs, error.message());
    } catch (const BusyError& error) {
        return message.createErrorReply(m_errorDomain + QStringLiteral(".Busy"), error.message());
    } catch (const std::exception& error) {
        return message.createErrorReply(m_errorDomain + QStringLiteral(".Failed"), QString::fromStdString(error.what()));
    } catch (...) {
        // Such an exception carries no text, so the member's name stands in.
        return message.createErrorReply(m_errorDomain + QStringLiteral(".Failed"),
                                        QStringLiteral("%1 failed").arg(member.name));
    }
}

} // namespace vandra::automation
