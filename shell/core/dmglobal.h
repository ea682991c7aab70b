#pragma once
// The shell's data module: the one connection, a table component for every table of the schema (built
// from the schema description, with its persistent fields, key order and master link), the shared
// queries, a data source for nearly every dataset, and the posting rules bound to the tables' events.
// Creating it opens nothing; a database is reached once Connect() has been called.
#include <QHash>
#include <QObject>
#include <QStringList>
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"

namespace kolvik {

class TdmGlobal : public QObject {
    Q_OBJECT
public:
    explicit TdmGlobal(QObject* parent = nullptr);
    ~TdmGlobal() override;

    vandra::data::Connection Database1;

    // Connection. Connect(connectionString) disconnects, sets the string ("File Name=" + a data-link
    // file) and connects; Connect() reconnects with the string set (nothing when already connected).
    // SetConnectionString refuses (DatasetStateError) while connected, as the connection does.
    // AfterConnect is signalled each time the connection opens.
    void Connect(const QString& connectionString);
    void Connect();
    void Disconnect();  // closes every dataset with the connection
    bool Connected() const { return Database1.isOpen(); }
    QString ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const QString& connectionString);

    // Datasets and data sources by name, ignoring case. table()/query()/dataSource() throw
    // vandra::data::DataError for an unknown name; find...() return nullptr.
    vandra::data::Table* findTable(const QString& name) const;
    vandra::data::Table& table(const QString& name) const;
    vandra::data::Query& query(const QString& name) const;
    vandra::data::Dataset* findDataset(const QString& name) const;
    vandra::data::DataSource* findDataSource(const QString& name) const;
    vandra::data::DataSource& dataSource(const QString& name) const;  // "dsDpgeol", "dsRmagma"
    const QList<vandra::data::Table*>& tables() const { return m_tables; }  // schema order, LookupTable last
    const QList<vandra::data::Query*>& queries() const { return m_queries; }

    // Services (AuthorList, NextId and LookupValue need Database1 connected).
    QString AuthorList(int refno);
    QString CurrentMdbPath() const;  // path of the open file database; empty for a server or when closed
    int NextId(const QString& tableName, const QString& columnName);
    static int AgeDataCategoryIndex(const QString& caption);
    QString LookupValue(const QString& tableName, const QString& keyColumn, const QString& value,
                        const QString& resultColumn);
    void RelocateAfterPost(vandra::data::Dataset& dataset);

    // Tables the editors use a lot (all of them are also reachable through table()).
    vandra::data::Table* dpgeol;
    vandra::data::Table* dggeol;
    vandra::data::Table* refmain;
    vandra::data::Table* mine;
    vandra::data::Table* prodmain;
    vandra::data::Table* resmain;
    vandra::data::Table* dpname;
    vandra::data::Table* dgname;
    vandra::data::Table* dpdg;
    vandra::data::Table* dpmine;
    vandra::data::Table* authors;
    vandra::data::Table* hostrock;
    vandra::data::Table* rigneous;
    vandra::data::Table* ntsmaps;
    vandra::data::Table* lookup;
    vandra::data::Table* tabledoc;
    vandra::data::Table* columndoc;
    vandra::data::Table* dbversion;
    vandra::data::Table* tabpages;
    vandra::data::Table* EPSG_Canada;
    // Pointed at a lookup table at run time; no table name and no key until then.
    vandra::data::Table* LookupTable;

    // The shared queries.
    vandra::data::Query* FindStuff;
    vandra::data::Query* FindSvol;
    vandra::data::Query* FindRef;
    vandra::data::Query* FindBySQL;
    vandra::data::Query* FindSrctpLongDesc;
    vandra::data::Query* FindDpmine;
    vandra::data::Query* FindProdlinkDG;
    vandra::data::Query* FindProdlinkDP;
    vandra::data::Query* FindProdlinkMN;
    vandra::data::Query* FindProdlinkDGSubTotal;
    vandra::data::Query* FindProdlinkDPSubTotal;
    vandra::data::Query* FindProdlinkMNSubTotal;
    vandra::data::Query* FindReslinkDG;
    vandra::data::Query* FindReslinkDP;
    vandra::data::Query* FindReslinkMN;
    vandra::data::Query* FindReslinkDGSubTotal;
    vandra::data::Query* FindReslinkDPSubTotal;
    vandra::data::Query* FindReslinkMNSubTotal;
    vandra::data::Query* ShowBySQL;
    vandra::data::Query* FindLinks;
    vandra::data::Query* QPickList;
    vandra::data::Query* QGetSVol;
    vandra::data::Query* FindNTS;

    // Data sources the editors use a lot.
    vandra::data::DataSource* dsDpgeol;
    vandra::data::DataSource* dsDggeol;
    vandra::data::DataSource* dsRefmain;
    vandra::data::DataSource* dsMine;
    vandra::data::DataSource* dsProdmain;
    vandra::data::DataSource* dsResmain;
    vandra::data::DataSource* dsShowBySQL;
    vandra::data::DataSource* dsFindBySQL;
    vandra::data::DataSource* dsLookupTable;

signals:
    void AfterConnect();

private:
    void createTables();
    void createQueries();
    void createDataSources();
    void linkMastersAndLookups();

    QString m_connectionString;
    QList<vandra::data::Table*> m_tables;
    QList<vandra::data::Query*> m_queries;
    QHash<QString, vandra::data::Dataset*> m_datasets;        // lower-case name -> dataset
    QHash<QString, vandra::data::DataSource*> m_dataSources;  // lower-case name -> data source
};

} // namespace kolvik
