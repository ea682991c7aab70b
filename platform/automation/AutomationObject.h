#pragma once
// An automation object on the session bus: one D-Bus interface described by a table of members (methods
// with in and out values, read-only properties), answered on one object path. The description drives the
// calls, the argument checks, org.freedesktop.DBus.Properties and the introspection data, whose
// annotations carry the object's identifiers for clients that look them up.
//
// A method's out values are its reply's values, in order (several out values are several return values).
// An exception from a member becomes an error reply carrying its text: ArgumentError as
// org.freedesktop.DBus.Error.InvalidArgs, BusyError as <errorDomain>.Busy, anything else as
// <errorDomain>.Failed. Calls run on the thread the object lives on (the main thread), one at a time
// through the shared CallGate for members marked exclusive.
#include <functional>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <QVariant>

class QDBusConnection;
class QDBusMessage;

namespace vandra::automation {

class CallGate;

enum class ValueType { Int32, Double, String };  // D-Bus "i", "d", "s"

struct Argument {
    QString name;
    ValueType type;
};

struct Annotation {
    QString name;
    QString value;
};

struct Member {
    enum class Kind { Method, Property };
    Kind kind = Kind::Method;
    QString name;
    QList<Argument> in;
    QList<Argument> out;  // a property: its one value
    QList<Annotation> annotations;
    // Takes the in values (already of their types) and gives the out values, in order.
    std::function<QVariantList(const QVariantList&)> run;
    bool exclusive = true;  // refused with the gate's BusyError while another exclusive call runs
};

struct InterfaceDescription {
    QString name;  // "KolvikADO.IDPServer"
    QList<Annotation> annotations;
    QList<Member> members;
};

// The D-Bus signature of a list of values ("idd").
QString signatureOf(const QList<Argument>& arguments);

class AutomationObject : public QDBusVirtualObject {
    Q_OBJECT
public:
    // errorDomain prefixes the object's own error names ("org.vandra.KolvikADO.Error").
    AutomationObject(InterfaceDescription description, QString errorDomain, CallGate& gate,
                     QObject* parent = nullptr);
    ~AutomationObject() override;

    const InterfaceDescription& description() const { return m_description; }
    // Registers the object at the path; false when the connection refuses (the path is taken).
    bool registerOn(const QDBusConnection& connection, const QString& path);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    const Member* find(const QString& name, Member::Kind kind) const;
    QDBusMessage methodCall(const QDBusMessage& message) const;
    QDBusMessage propertyCall(const QDBusMessage& message) const;
    // Runs the member through the gate; the reply built from its out values, or the error reply.
    QDBusMessage run(const Member& member, const QDBusMessage& message, const QVariantList& in,
                     const std::function<QDBusMessage(const QVariantList&)>& reply) const;

    InterfaceDescription m_description;
    QString m_errorDomain;
    CallGate& m_gate;
};

} // namespace vandra::automation
