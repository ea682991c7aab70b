#pragma once
// The query data module of the connection: the six query slots through which every statement of the
// query program runs (close, set the SQL, open with every row read, read, close), the kind and schema
// level of the open database, and the reading of yes/no values.
#include <memory>
#include <QObject>
#include <QString>
#include <QVariant>
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "query/core/dmglob2.h"

namespace tessik {

class TdmGlobalC : public QObject {
    Q_OBJECT
public:
    explicit TdmGlobalC(QObject* parent = nullptr);
    ~TdmGlobalC() override;

    vandra::data::Connection& Database() { return m_globalS->Database1; }

    // Opens the database of a connection string ("File Name=" + a data-link file) read-only and
    // sets DatabaseKind: "MSACCESS" for a file database, "PGSQL" for a server one.
    void OpenDatabase(const QString& connectionString);
    void CloseDatabase();

    // Closes the slot, sets its SQL and opens it.
    static void Run(vandra::data::Query& slot, const QString& sql);

    // A yes/no value: a Boolean or an integer (0/1 in a file database below level 3.22) reads as
    // itself; text is true exactly when it is "T" (anything else, NULL included, is false).
    bool YesNoToBoolean(const QVariant& value) const;

    QString DatabaseKind;
    QString UpgradeLevel;  // "3.19" ... "3.22", or empty

    vandra::data::Query FindBySQL, FindStuff, FindSubRes, FindRef, FindAuthors, FindSub;
    vandra::data::DataSource dsFindBySQL;

private:
    std::unique_ptr<TdmGlobalS> m_globalS;
};

} // namespace tessik
