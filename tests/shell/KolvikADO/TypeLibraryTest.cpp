// The identifiers clients bind to, as the two objects publish them in their introspection data: member
// names and order, dispatch ids, argument names and types, and the library's and classes' identifiers.
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include "shell/KolvikADO/automation/AutomationServer.h"

namespace kolvik::test {
namespace {

// What one introspection text says, put in a form that can be compared: a line for each member
// that has a dispatch id, and the remaining annotations as a map.
struct Published {
    QStringList members;               // "AddDPRecord(in d Latitude, in d Longitude, out i DEPNO) 1"
    QMap<QString, QString> interface;  // the interface's annotations, by name without the prefix
};

// Goes through the elements in document order and gathers a member's name and arguments until its
// DispId annotation arrives, which writes the line. The annotation therefore has to come after the
// arguments, and a member without one doesn't appear in the list.
Published read(const QString& xml)
{
    Published published;
    QXmlStreamReader reader(xml);
    QString member;
    QStringList arguments;
    // readNextStartElement also returns false at each closing tag, so atEnd decides when to stop,
    // and the check below passes over the closing tags. This makes the walk flat, whatever the
    // nesting. Malformed XML also ends the loop, leaving what was read so far for the comparisons
    // to judge.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QString element = reader.name().toString();
        if (element == "method" || element == "property") {
            member = a.value("name").toString() + (element == "property" ? ": " + a.value("type").toString() : QString());
            // Without this the arguments of the previous method would show up in this member's
            // line.
            arguments.clear();
        } else if (element == "arg") {
            arguments << a.value("direction").toString() + ' ' + a.value("type").toString() + ' '
                             + a.value("name").toString();
        } else if (element == "annotation") {
            // Only the part after the last dot is kept, so the annotation's prefix isn't checked
            // by these tests.
            const QString name = a.value("name").toString().section('.', -1);
            // A property has no arguments and so gets no brackets, as in "DEPNO: i 5".
            if (name == "DispId")
                published.members << member + (arguments.isEmpty() ? QString() : '(' + arguments.join(", ") + ')') + ' '
                                         + a.value("value").toString();
            else
                published.interface.insert(name, a.value("value").toString());
        }
    }
    return published;
}

TEST(TypeLibraryTest, BothInterfacesPublishTheirMembersInSlotOrderWithTheirDispatchIds)
{
    // Introspection needs no editors, database or bus, so an empty Editors is enough.
    AutomationServer server(AutomationServer::Editors{});
    const Published dp = read(server.dpServer().introspect("/DPServer"));
    // Comparing lists checks the order as well as the text; the ids have a gap at 4 and jump from
    // 7 to 201.
    EXPECT_EQ(dp.members, (QStringList{
                              "AddDPRecord(in d Latitude, in d Longitude, out i DEPNO) 1",
                              "LocateDPRecord(in i DEPNO) 2",
                              "DeleteDPRecord(in i DEPNO) 3",
                              "DEPNO: i 5",
                              "Latitude: d 6",
                              "Longitude: d 7",
                              "UpdateDPLatLong(in i DEPNO, in d Latitude, in d Longitude) 201",
                              "UpdateDPDigitizedRecord(in i DEPNO, in d X, in d Y, in i EPSG) 202",
                              "GetDPDigitizedRecord(in i DEPNO, out d X, out d Y, out i EPSG) 203",
                              "GetDPLatLong(in i DEPNO, out d Latitude, out d Longitude) 204",
                              "DeleteDPDigitizedRecord(in i DEPNO) 205",
                              "GetDPCompilationProgress(in i DEPNO, out s Compstage, out s Proglevel) 206",
                              "Datum: s 207",
                              "UpdateDPDatum(in i DEPNO, in s Datum) 208",
                              "CurrentMDBFileName: s 209",
                          }));
    // Comparing whole maps also fails on an annotation too many, while the order in which they are
    // published doesn't matter.
    EXPECT_EQ(dp.interface, (QMap<QString, QString>{
                                {"LibraryName", "KolvikADO"},
                                {"LibraryId", "{F5EF9AEF-75F8-4F10-B435-2833682DE678}"},
                                {"LibraryVersion", "1.0"},
                                {"LibraryLocale", "0x409"},
                                {"LibraryHelpString", "Vandra --- KolvikADO Library"},
                                {"InterfaceName", "IDPServer"},
                                {"InterfaceId", "{8A275A8A-6CD6-44BD-A9C1-DCAF3A3EDA14}"},
                                {"InterfaceVersion", "1.0"},
                                {"InterfaceHelpString", "Dispatch interface for DPServer Object"},
                                {"ClassName", "DPServer"},
                                {"ClassId", "{DF5C5156-2160-40AA-8D20-2833E8DD631F}"},
                                {"ClassHelpString", "DPServer Object"},
                                {"ProgId", "KolvikADO.DPServer"},
                            }));

    const Published dg = read(server.dgServer().introspect("/DGServer"));
    QStringList expected;
    int dispId = 201;
    // The group interface is expected to mirror the deposit one member for member, with DG for DP
    // and DGNO for DEPNO, but with ids that run on without gaps from 201 to 215. Dropping the last
    // word removes the old id: "DeleteDPRecord(in i DEPNO) 3" becomes "DeleteDGRecord(in i DGNO)
    // 203". A member added to the deposit list is thus expected here too, and shifts the ids after
    // it.
    for (QString member : dp.members) {
        member.replace("DP", "DG").replace("DEPNO", "DGNO");
        expected << member.section(' ', 0, -2) + ' ' + QString::number(dispId++);
    }
    EXPECT_EQ(dg.members, expected);
    // Only the annotations particular to the group side are checked here. A missing one reads as
    // an empty string and fails.
    EXPECT_EQ(dg.interface.value("InterfaceId"), "{7565461E-F76A-46C8-89D4-32B135301DAD}");
    EXPECT_EQ(dg.interface.value("ClassId"), "{BBF3D647-C2BD-4E1A-AC3C-C085B3D14DC6}");
    EXPECT_EQ(dg.interface.value("ProgId"), "KolvikADO.DGServer");
    EXPECT_EQ(dg.interface.value("InterfaceHelpString"), "Dispatch interface for DGServer Object");
    EXPECT_EQ(dg.interface.value("ClassHelpString"), "DGServer Object");
}

} // namespace
} // namespace kolvik::test
