#include "query/core/dmglob1.h"

namespace tessik {

TdmGlobalC::TdmGlobalC(QObject* parent) : QObject(parent), m_globalS(std::make_unique<TdmGlobalS>())
{
    setObjectName(QStringLiteral("dmGlobalC"));
    struct Slot {
        vandra::data::Query* query;
        const char* name;
    };
    const Slot querySlots[] = {{&FindBySQL, "FindBySQL"}, {&FindStuff, "FindStuff"}, {&FindSubRes, "FindSubRes"},
                          {&FindRef, "FindRef"},     {&FindAuthors, "FindAuthors"}, {&FindSub, "FindSub"}};
    for (const Slot& slot : querySlots) {
        slot.query->setObjectName(QString::fromLatin1(slot.name));
        slot.query->SetReadOnly(true);
        slot.query->SetConnection(&m_globalS->Database1);
    }
    dsFindBySQL.SetDataSet(&FindBySQL);
}

TdmGlobalC::~TdmGlobalC()
{
    CloseDatabase();
}

void TdmGlobalC::OpenDatabase(const QString& connectionString)
{
    vandra::data::Connection& connection = Database();
    connection.close();
    connection.open(connectionString);
    DatabaseKind = connection.kind() == vandra::data::DatabaseKind::File ? QStringLiteral("MSACCESS")
                                                                         : QStringLiteral("PGSQL");
}

void TdmGlobalC::CloseDatabase()
{
    Database().close();
}

void TdmGlobalC::Run(vandra::data::Query& slot, const QString& sql)
{
    slot.Close();
    slot.SetSQLText(sql);
    slot.Open();
}

bool TdmGlobalC::YesNoToBoolean(const QVariant& value) const
{
    // The form follows the value, not the level: a level the user left unknown must not turn the
    // text 'F' into true, and a Boolean or number that the data layer read keeps its meaning.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toBool();
    default:
        return value.toString() == QLatin1String("T");
    }
}

} // namespace tessik
