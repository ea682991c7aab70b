/*
 * Supplies the fixed names and identifiers under which the two automation classes present
 * themselves on the session bus. Each class is one constant AutomationClass record, from which the
 * interface name and program id are joined on demand. The annotation functions turn the same
 * record, together with the library's own constants, into name and value pairs for introspection,
 * so a client reads there what the record holds.
 */
#include "shell/KolvikADO/automation/KolvikADO_TLB.h"

namespace kolvik {

namespace {

const QString libraryName = QStringLiteral("KolvikADO");
const QString annotationPrefix = QStringLiteral("org.vandra.KolvikADO.");

// Puts the shared prefix before the name: "ClassId" becomes "org.vandra.KolvikADO.ClassId".
vandra::automation::Annotation annotation(const QString& name, const QString& value)
{
    return {annotationPrefix + name, value};
}

} // namespace

QString KolvikBusName()
{
    return QStringLiteral("org.vandra.KolvikADO");
}

QString KolvikErrorDomain()
{
    return QStringLiteral("org.vandra.KolvikADO.Error");
}

// Starts with the library name alone, without the "org.vandra." that the bus name carries.
QString AutomationClass::busInterface() const
{
    return libraryName + '.' + interfaceName;
}

QString AutomationClass::progId() const
{
    return libraryName + '.' + className;
}

// The ids have a gap at 4 and jump from 7 to 201, so a member's id cannot be worked out from its
// position; the list has to keep one entry for each of the fifteen members, in order.
const AutomationClass& DPServerClass()
{
    static const AutomationClass dp{
        QStringLiteral("DPServer"), QStringLiteral("{DF5C5156-2160-40AA-8D20-2833E8DD631F}"),
        QStringLiteral("DPServer Object"), QStringLiteral("IDPServer"),
        QStringLiteral("{8A275A8A-6CD6-44BD-A9C1-DCAF3A3EDA14}"),
        QStringLiteral("Dispatch interface for DPServer Object"),
        {1, 2, 3, 5, 6, 7, 201, 202, 203, 204, 205, 206, 207, 208, 209}};
    return dp;
}

// The ids run from 201 to 215 without a gap. They do not match the other class's: 201 is the first
// member here but the seventh there.
const AutomationClass& DGServerClass()
{
    static const AutomationClass dg{
        QStringLiteral("DGServer"), QStringLiteral("{BBF3D647-C2BD-4E1A-AC3C-C085B3D14DC6}"),
        QStringLiteral("DGServer Object"), QStringLiteral("IDGServer"),
        QStringLiteral("{7565461E-F76A-46C8-89D4-32B135301DAD}"),
        QStringLiteral("Dispatch interface for DGServer Object"),
        {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215}};
    return dg;
}

QList<vandra::automation::Annotation> interfaceAnnotations(const AutomationClass& automationClass)
{
    return {
        annotation(QStringLiteral("LibraryName"), libraryName),
        annotation(QStringLiteral("LibraryId"), QStringLiteral("{F5EF9AEF-75F8-4F10-B435-2833682DE678}")),
        annotation(QStringLiteral("LibraryVersion"), QStringLiteral("1.0")),
        annotation(QStringLiteral("LibraryLocale"), QStringLiteral("0x409")),
        annotation(QStringLiteral("LibraryHelpString"), QStringLiteral("Vandra --- KolvikADO Library")),
        annotation(QStringLiteral("InterfaceName"), automationClass.interfaceName),
        annotation(QStringLiteral("InterfaceId"), automationClass.interfaceId),
        annotation(QStringLiteral("InterfaceVersion"), QStringLiteral("1.0")),
        annotation(QStringLiteral("InterfaceHelpString"), automationClass.interfaceHelp),
        annotation(QStringLiteral("ClassName"), automationClass.className),
        annotation(QStringLiteral("ClassId"), automationClass.classId),
        annotation(QStringLiteral("ClassHelpString"), automationClass.classHelp),
        annotation(QStringLiteral("ProgId"), automationClass.progId()),
    };
}

vandra::automation::Annotation dispIdAnnotation(int dispId)
{
    return annotation(QStringLiteral("DispId"), QString::number(dispId));
}

} // namespace kolvik
