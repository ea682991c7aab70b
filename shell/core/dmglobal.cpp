/*
 * Builds a graph of tables, queries and data sources around one connection, then hands them out by
 * name. The constructor works in stages that depend on each other: datasets first, then the data
 * sources over them, then the links between them, and finally the shortcut pointers. Tables and
 * queries share one map keyed by lower-case name, and data sources have another; the by-name
 * methods and the wiring both read these maps. The connection methods open and close the database
 * beneath all the datasets at once, and the services run their SQL on it.
 */
#include "shell/core/dmglobal.h"

#include <QScopeGuard>
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "schema/FieldDefs.h"
#include "schema/Schema.h"
#include "shell/core/DataModuleQueries.h"
#include "shell/core/globals.h"
#include "shell/core/posting/PostingRules.h"

namespace kolvik {

using vandra::data::DataError;
using vandra::data::Dataset;
using vandra::data::DataSource;
using vandra::data::DatasetStateError;
using vandra::data::Query;
using vandra::data::Table;

namespace {

// Datasets that no control binds to, so they have no data source.
const QStringList& datasetsWithoutSource()
{
    // The match against the object name is case-sensitive, so entries must be spelt exactly as the
    // schema or the query list spells them. dataSource() throws for the sources of these datasets.
    static const QStringList names{"FindStuff", "estsize", "dfregime", "realm", "settingof", "tecqual", "datum",
                                   "FindLinks"};
    return names;
}

// "ds" + the dataset's name with its first letter in upper case, but for two older names.
QString dataSourceName(const QString& dataset)
{
    // Only the first letter changes: "dpgeol" gives "dsDpgeol" and "EPSG_Canada" gives
    // "dsEPSG_Canada".
    if (dataset == QLatin1String("rigneous"))
        return QStringLiteral("dsRmagma");
    if (dataset == QLatin1String("tectobj"))
        return QStringLiteral("dsTectset");
    return QStringLiteral("ds") + dataset.left(1).toUpper() + dataset.mid(1);
}

// The position in this list is the index AgeDataCategoryIndex returns, so the order matters.
// Entries must be lower case, because the caption is lowered before the search.
const QStringList& ageDataCategories()
{
    static const QStringList captions{"alteration signature", "country rocks",        "host rocks",
                                      "metallic signature",   "mineralogy",           "related igneous rocks"};
    return captions;
}

// Names that reach SQL text: checked against the catalogue and given in its spelling.
QString checkedTable(const vandra::data::Connection& connection, const QString& table)
{
    // SQL cannot take a table or column name as a bound parameter, so callers put the name
    // returned here into the statement text, quoted.
    const std::optional<QString> name = connection.catalogName(table);
    if (!name)
        throw DataError(QStringLiteral("The database has no table '%1'").arg(table));
    return *name;
}

// Takes the table name as checkedTable returned it and compares columns without regard to case,
// returning the catalogue's own spelling.
QString checkedColumn(const vandra::data::Connection& connection, const QString& catalogTable, const QString& column)
{
    for (const vandra::data::ColumnInfo& info : connection.columns(catalogTable)) {
        if (info.name.compare(column, Qt::CaseInsensitive) == 0)
            return info.name;
    }
    throw DataError(QStringLiteral("The table '%1' has no column '%2'").arg(catalogTable, column));
}

} // namespace

TdmGlobal::TdmGlobal(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmGlobal"));
    // The order is fixed: data sources are made from the lists the first two calls fill, and
    // linking looks up all of them by name.
    createTables();
    createQueries();
    createDataSources();
    linkMastersAndLookups();
    // The table and data source shortcuts below are not set yet at this point, so code called from
    // here has to find those objects by name.
    posting::bindPostingRules(*this);

    // table() and dataSource() throw for an unknown name, so a name missing from the schema stops
    // construction instead of leaving a bad pointer.
    dpgeol = &table("dpgeol");
    dggeol = &table("dggeol");
    refmain = &table("refmain");
    mine = &table("mine");
    prodmain = &table("prodmain");
    resmain = &table("resmain");
    dpname = &table("dpname");
    dgname = &table("dgname");
    dpdg = &table("dpdg");
    dpmine = &table("dpmine");
    authors = &table("authors");
    hostrock = &table("hostrock");
    rigneous = &table("rigneous");
    ntsmaps = &table("ntsmaps");
    lookup = &table("lookup");
    tabledoc = &table("tabledoc");
    columndoc = &table("columndoc");
    dbversion = &table("dbversion");
    tabpages = &table("tabpages");
    EPSG_Canada = &table("EPSG_Canada");

    dsDpgeol = &dataSource("dsDpgeol");
    dsDggeol = &dataSource("dsDggeol");
    dsRefmain = &dataSource("dsRefmain");
    dsMine = &dataSource("dsMine");
    dsProdmain = &dataSource("dsProdmain");
    dsResmain = &dataSource("dsResmain");
    dsShowBySQL = &dataSource("dsShowBySQL");
    dsFindBySQL = &dataSource("dsFindBySQL");
    dsLookupTable = &dataSource("dsLookupTable");
}

TdmGlobal::~TdmGlobal()
{
    // Cleared only when the global points at this module, so destroying another instance does not
    // disturb it.
    if (dmGlobal == this)
        dmGlobal = nullptr;
    // The datasets are Qt children of this module and go after its members; the connection, a member,
    // closes and detaches them as it goes.
    Disconnect();
}

void TdmGlobal::createTables()
{
    for (const vandra::schema::Table& description : vandra::schema::vandraSchema().tables()) {
        auto* t = new Table(this);
        t->setObjectName(description.name);
        t->SetConnection(&Database1);
        t->SetTableName(description.name);
        // The fields come from the schema description, not from a database, so
        // linkMastersAndLookups can go through them while nothing is open.
        t->SetFieldDefs(vandra::schema::fieldDefs(description));
        t->SetIndexFieldNames(description.indexFieldNames.join(';'));
        m_tables.append(t);
        // Tables and queries share this map, and inserting an existing key replaces its entry, so
        // their names must differ by more than case.
        m_datasets.insert(description.name.toLower(), t);
    }
    // Not part of the schema, so it gets no fields, key or master link here. Being in m_tables
    // still earns it a data source, dsLookupTable.
    LookupTable = new Table(this);
    LookupTable->setObjectName(QStringLiteral("LookupTable"));
    LookupTable->SetConnection(&Database1);
    m_tables.append(LookupTable);
    m_datasets.insert(QStringLiteral("lookuptable"), LookupTable);
}

void TdmGlobal::createQueries()
{
    // Creates a query and registers it in both the list and the name map, so createDataSources and
    // query() can find it.
    const auto named = [this](const QString& name) -> Query* {
        auto* q = new Query(this);
        q->setObjectName(name);
        q->SetConnection(&Database1);
        m_queries.append(q);
        m_datasets.insert(name.toLower(), q);
        return q;
    };
    for (const QueryDescription& description : dataModuleQueries()) {
        Query* q = named(QString::fromLatin1(description.name));
        // Tests the first character, so the description must hold a string, never a null pointer;
        // an empty one leaves the query without text.
        if (*description.sql)
            q->SetSQLText(QString::fromLatin1(description.sql));
    }
    FindStuff = &query("FindStuff");
    FindSvol = &query("FindSvol");
    FindRef = &query("FindRef");
    FindBySQL = &query("FindBySQL");
    FindSrctpLongDesc = &query("FindSrctpLongDesc");
    FindDpmine = &query("FindDpmine");
    FindProdlinkDG = &query("FindProdlinkDG");
    FindProdlinkDP = &query("FindProdlinkDP");
    FindProdlinkMN = &query("FindProdlinkMN");
    FindProdlinkDGSubTotal = &query("FindProdlinkDGSubTotal");
    FindProdlinkDPSubTotal = &query("FindProdlinkDPSubTotal");
    FindProdlinkMNSubTotal = &query("FindProdlinkMNSubTotal");
    FindReslinkDG = &query("FindReslinkDG");
    FindReslinkDP = &query("FindReslinkDP");
    FindReslinkMN = &query("FindReslinkMN");
    FindReslinkDGSubTotal = &query("FindReslinkDGSubTotal");
    FindReslinkDPSubTotal = &query("FindReslinkDPSubTotal");
    FindReslinkMNSubTotal = &query("FindReslinkMNSubTotal");
    ShowBySQL = &query("ShowBySQL");
    FindLinks = &query("FindLinks");
    QPickList = &query("QPickList");
    QGetSVol = &query("QGetSVol");
    FindNTS = &query("FindNTS");
}

void TdmGlobal::createDataSources()
{
    // The source is named after its dataset by dataSourceName but stored under the lower-case
    // form, so "dsRmagma" and "dsrmagma" find the same one.
    const auto add = [this](Dataset* dataset) {
        if (datasetsWithoutSource().contains(dataset->objectName()))
            return;
        auto* source = new DataSource(dataset, this);
        source->setObjectName(dataSourceName(dataset->objectName()));
        m_dataSources.insert(source->objectName().toLower(), source);
    };
    for (Table* t : std::as_const(m_tables))
        add(t);
    for (Query* q : std::as_const(m_queries))
        add(q);
}

// Kept apart from createTables because a table's master or lookup dataset may come later in the
// schema than the table itself.
void TdmGlobal::linkMastersAndLookups()
{
    for (const vandra::schema::Table& description : vandra::schema::vandraSchema().tables()) {
        Table& t = table(description.name);
        if (!description.master.isEmpty()) {
            // The schema names the master dataset, which dataSourceName turns into its source:
            // "rigneous" leads to dsRmagma. A master listed in datasetsWithoutSource would make
            // this throw.
            t.SetMasterSource(&dataSource(dataSourceName(description.master)));
            t.SetMasterFields(description.masterFields.join(';'));
        }
        for (int i = 0; i < t.FieldCount(); ++i) {
            vandra::data::Field* field = t.Fields(i);
            // Lookup fields marked lookupByKey get no dataset here.
            if (field->Kind() == vandra::data::FieldKind::Lookup && !field->Def().lookupByKey)
                field->SetLookupDataSet(findDataset(field->Def().lookupDataset));
        }
    }
    for (const QueryDescription& description : dataModuleQueries()) {
        // Unlike a table's master, parameterSource already names the data source itself, so it is
        // looked up unchanged.
        if (*description.parameterSource)
            query(QString::fromLatin1(description.name))
                .SetDataSource(&dataSource(QString::fromLatin1(description.parameterSource)));
    }
}

// Connection -------------------------------------------------------------------------------------------

void TdmGlobal::SetConnectionString(const QString& connectionString)
{
    if (Connected())
        throw DatasetStateError(QStringLiteral("Cannot change the connection string of an open connection"));
    m_connectionString = connectionString;
}

void TdmGlobal::Connect(const QString& connectionString)
{
    // Must come first, since SetConnectionString throws while connected. If opening then fails
    // with an exception, the old connection is closed and the new string stays set, so Connect()
    // would try that one again.
    Disconnect();
    SetConnectionString(connectionString);
    Connect();
}

void TdmGlobal::Connect()
{
    if (Connected())
        return;
    if (m_connectionString.isEmpty())
        throw vandra::data::DatabaseError(QStringLiteral("No database has been selected"));
    Database1.open(m_connectionString);
    // Sent only after open has returned, so receivers can already read the database. A call made
    // while connected returns earlier and sends nothing.
    emit AfterConnect();
}

void TdmGlobal::Disconnect()
{
    if (Connected())
        Database1.close();
}

// Lookups by name ----------------------------------------------------------------------------------------

Table* TdmGlobal::findTable(const QString& name) const
{
    // The map also holds queries; the cast turns a query's name into nullptr, just like an unknown
    // one.
    return qobject_cast<Table*>(findDataset(name));
}

Table& TdmGlobal::table(const QString& name) const
{
    if (Table* t = findTable(name))
        return *t;
    throw DataError(QStringLiteral("The data module has no table '%1'").arg(name));
}

Query& TdmGlobal::query(const QString& name) const
{
    if (auto* q = qobject_cast<Query*>(findDataset(name)))
        return *q;
    throw DataError(QStringLiteral("The data module has no query '%1'").arg(name));
}

Dataset* TdmGlobal::findDataset(const QString& name) const
{
    // For a missing key, value() yields a default-constructed pointer, which is nullptr.
    return m_datasets.value(name.toLower());
}

DataSource* TdmGlobal::findDataSource(const QString& name) const
{
    return m_dataSources.value(name.toLower());
}

DataSource& TdmGlobal::dataSource(const QString& name) const
{
    if (DataSource* source = findDataSource(name))
        return *source;
    throw DataError(QStringLiteral("The data module has no data source '%1'").arg(name));
}

// Services -----------------------------------------------------------------------------------------------

// A statement of its own, not FindStuff: a grid computes the list in a calculated field while another
// read may be using the shared query.
QString TdmGlobal::AuthorList(int refno)
{
    // Rows (A, J.) and (B, NULL) give "A, J.; B": a missing first name drops its comma too. A
    // reference without authors gives an empty string.
    vandra::data::Statement authors(Database1,
                                    QStringLiteral("select LASTNAME,FIRSTNAME from authors where REFNO = ? order by RANK"));
    authors.bind(0, refno);
    authors.exec();
    QString result;
    while (authors.next()) {
        const QVariant lastName = authors.value(0);
        const QVariant firstName = authors.value(1);
        // A NULL last name cannot be read as text; the calculated field then shows no list.
        if (lastName.isNull())
            throw vandra::data::FieldValueError(
                QStringLiteral("Reference %1 has an author without a last name").arg(refno));
        if (!result.isEmpty())
            result += QStringLiteral("; ");
        result += lastName.toString();
        if (!firstName.isNull())
            result += QStringLiteral(", ") + firstName.toString();
    }
    authors.finish();
    return result;
}

QString TdmGlobal::CurrentMdbPath() const
{
    if (!Database1.isOpen() || Database1.kind() != vandra::data::DatabaseKind::File)
        return {};
    return Database1.filePath();
}

int TdmGlobal::NextId(const QString& tableName, const QString& columnName)
{
    const QString catalogTable = checkedTable(Database1, tableName);
    const QString catalogColumn = checkedColumn(Database1, catalogTable, columnName);
    // The two-argument arg() fills both places in one pass, so a "%2" inside a quoted name would
    // not be taken for a placeholder.
    const QVariant maxId = Database1.scalar(QStringLiteral("SELECT MAX(%1) AS MAXID FROM %2")
                                                .arg(Database1.quoteName(catalogColumn),
                                                     Database1.quoteName(catalogTable)));
    // MAX over an empty table is NULL, which makes the first number 1; a highest value of 41 gives
    // 42, and gaps are not filled. Nothing is reserved: until a row with the number is stored,
    // another call returns the same one.
    return maxId.isNull() ? 1 : maxId.toInt() + 1;
}

// "Host Rocks" is lowered to "host rocks" and gives 2, counting from 0. An unknown caption gives
// -1; blanks are not trimmed.
int TdmGlobal::AgeDataCategoryIndex(const QString& caption)
{
    return int(ageDataCategories().indexOf(caption.toLower()));
}

QString TdmGlobal::LookupValue(const QString& tableName, const QString& keyColumn, const QString& value,
                               const QString& resultColumn)
{
    if (value.isEmpty())
        return {};
    // All three names are checked before the shared query is touched, so an unknown one throws and
    // leaves QPickList as it was.
    const QString catalogTable = checkedTable(Database1, tableName);
    const QString key = checkedColumn(Database1, catalogTable, keyColumn);
    const QString result = checkedColumn(Database1, catalogTable, resultColumn);
    // QPickList is shared, so any earlier result is closed before its text is replaced. The new
    // text stays in place after this call.
    QPickList->Close();
    QPickList->SetSQLText(QStringLiteral("select %1 from %2 where %3 = :KEYVALUE")
                              .arg(Database1.quoteName(result), Database1.quoteName(catalogTable),
                                   Database1.quoteName(key)));
    QPickList->ParamByName(QStringLiteral("KEYVALUE")).value = value;
    QPickList->Open();
    // Closes the query on return and also if reading the field throws. The returned text is
    // fetched before the guard runs, while the query is still open. When several rows match, the
    // first one counts.
    const auto close = qScopeGuard([this] { QPickList->Close(); });
    return QPickList->IsEmpty() ? QString() : QPickList->Fields(0)->AsString();
}

// Finds the current row again by its key. Queries, tables without a key and keys of more than four
// fields are left alone.
void TdmGlobal::RelocateAfterPost(Dataset& dataset)
{
    const auto* t = qobject_cast<Table*>(&dataset);
    if (!t)
        return;
    const QStringList keys = t->IndexFieldNames().split(';', Qt::SkipEmptyParts);
    if (keys.isEmpty() || keys.size() > 4)
        return;
    QVariantList values;
    for (const QString& key : keys)
        values.append(dataset.FieldByName(key)->Value());
    // One key field is passed as a plain value, several as a list in the same order as the joined
    // names, so "A;B" goes with the values of A and B.
    dataset.Locate(keys.join(';'), keys.size() == 1 ? values.first() : QVariant(values));
}

} // namespace kolvik
