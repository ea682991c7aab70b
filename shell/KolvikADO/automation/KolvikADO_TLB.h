#pragma once
// The identifiers of KolvikADO's automation library: its two classes with their interfaces, the names
// they answer under on the session bus, and the identifiers that clients written for the library bind to,
// given to clients as annotations of the introspection data.
#include <QList>
#include <QString>
#include "platform/automation/AutomationObject.h"

namespace kolvik {

// The bus name the shell claims for its automation objects.
QString KolvikBusName();  // "org.vandra.KolvikADO"
// The prefix of the servers' own error names ("org.vandra.KolvikADO.Error").
QString KolvikErrorDomain();

struct AutomationClass {
    QString className;       // "DPServer"
    QString classId;
    QString classHelp;
    QString interfaceName;   // "IDPServer"
    QString interfaceId;
    QString interfaceHelp;
    QList<int> dispIds;      // of the interface's members, in the order of its table of functions
    QString objectPath() const { return '/' + className; }
    QString busInterface() const;  // "KolvikADO.IDPServer"
    QString progId() const;        // "KolvikADO.DPServer"
};

const AutomationClass& DPServerClass();
const AutomationClass& DGServerClass();

// The annotations of an interface of the class: the library's and the class's identifiers.
QList<vandra::automation::Annotation> interfaceAnnotations(const AutomationClass& automationClass);
// The annotation of a member's dispatch id.
vandra::automation::Annotation dispIdAnnotation(int dispId);

} // namespace kolvik
