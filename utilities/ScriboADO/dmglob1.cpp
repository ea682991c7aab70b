/*
 * Sets up the two documentation tables on one connection, with columndoc following the current row
 * of tabledoc, and opens them together or not at all. The constructor only configures; a caller
 * opens Database1 first and then calls OpenTables. Posting either table runs its BeforePost hook,
 * which turns empty texts into NULL.
 */
#include "utilities/ScriboADO/dmglob1.h"

#include "platform/data/Errors.h"
#include "schema/FieldDefs.h"

namespace scribo {

using vandra::data::Dataset;
using vandra::data::FieldDefs;

namespace {

// The window looks up READONLY, TABLETYPE and TABLEPARENT by name and binds controls to others, so
// a name removed here must also go from there.
const QStringList kTabledocFields{"TABLENAME", "ECAPTION", "TABLEDESC", "TABLETYPE", "TABLEGROUP", "TABLEPARENT",
                                  "KEYFIELDS", "TABLEORDER", "TSEARCH", "READONLY", "USED", "ORDERED",
                                  "COMPDESC", "REVWHO", "REVDATE", "RELDATE"};
const QStringList kColumndocFields{"TABLENAME", "FIELDNAME", "ECAPTION", "FIELDTYPE", "FIELDSIZE", "FIELDDESC",
                                   "FIELDORDER", "LTABLENAME", "LFIELDNAME", "TSEARCH", "TREPORT", "READONLY",
                                   "USED", "COMPDESC", "REVWHO", "REVDATE", "RELDATE"};

// The editor's fields, in its order, with the schema's types and widths.
FieldDefs fieldsOf(const QString& table, const QStringList& names)
{
    const FieldDefs all = vandra::schema::fieldDefs(table);
    FieldDefs defs;
    // The outer loop runs over the names, so the result has their order and not the schema's. A
    // name the schema lacks adds nothing and raises no error here.
    for (const QString& name : names) {
        for (const vandra::data::FieldDef& def : all)
            if (def.name == name)
                defs << def;
    }
    return defs;
}

void emptyToNull(Dataset& dataset, const QStringList& columns)
{
    if (!dataset.Modified())
        return;
    for (const QString& column : columns) {
        vandra::data::Field* field = dataset.FieldByName(column);
        // A field that is NULL already is left untouched; only a present but empty text is
        // cleared.
        if (!field->IsNull() && field->AsString().isEmpty())
            field->Clear();
    }
}


} // namespace

TdmGlobal::TdmGlobal(QObject* parent) : QObject(parent), dsTabledoc(&tabledoc), dsColumndoc(&columndoc)
{
    setObjectName(QStringLiteral("dmGlobal"));
    tabledoc.setObjectName(QStringLiteral("tabledoc"));
    tabledoc.SetConnection(&Database1);
    tabledoc.SetTableName(QStringLiteral("tabledoc"));
    tabledoc.SetIndexFieldNames(QStringLiteral("TABLENAME"));
    tabledoc.SetFieldDefs(fieldsOf(QStringLiteral("tabledoc"), kTabledocFields));
    tabledoc.BeforePost = [this](Dataset& d) { tabledocBeforePost(d); };

    columndoc.setObjectName(QStringLiteral("columndoc"));
    columndoc.SetConnection(&Database1);
    columndoc.SetTableName(QStringLiteral("columndoc"));
    columndoc.SetIndexFieldNames(QStringLiteral("TABLENAME;FIELDNAME"));
    // Links the detail to the master: with tabledoc on a given TABLENAME, columndoc holds just the
    // rows with that same TABLENAME, which is also the first part of its index.
    columndoc.SetMasterSource(&dsTabledoc);
    columndoc.SetMasterFields(QStringLiteral("TABLENAME"));
    columndoc.SetFieldDefs(fieldsOf(QStringLiteral("columndoc"), kColumndocFields));
    columndoc.BeforePost = [this](Dataset& d) { columndocBeforePost(d); };
}

TdmGlobal::~TdmGlobal()
{
    // An exception leaving a destructor would end the program at once, hence the catch. The detail
    // is unlinked first, so it no longer follows tabledoc while the connection closes.
    try {
        columndoc.SetMasterSource(nullptr);
        Database1.close();
    } catch (const vandra::data::DataError&) {
        // A close handler failed while the program ends; the tables are closed regardless.
    }
}

void TdmGlobal::OpenTables()
{
    // Both tables are looked up before either is opened, so a foreign database is refused with a
    // message that names the missing table.
    for (const QString& table : {QStringLiteral("tabledoc"), QStringLiteral("columndoc")}) {
        if (!Database1.catalogName(table)) {
            const QString database = Database1.link().displayName();
            Database1.close();
            throw vandra::data::DatabaseError(
                QStringLiteral("The database %1 has no table %2: it holds no Vandra documentation.").arg(database, table));
        }
    }
    // These holds last until the function returns or throws, so the controls stay still through
    // both openings.
    const vandra::data::ControlsHeld tables(tabledoc);
    const vandra::data::ControlsHeld columns(columndoc);
    try {
        // The master opens first, so that the detail has a current row to follow.
        tabledoc.Open();
        columndoc.Open();
    } catch (const vandra::data::DataError&) {
        // Half a documentation (a column missing, say) is no database to work on.
        Database1.close();
        throw;
    }
}

void TdmGlobal::tabledocBeforePost(Dataset& dataset)
{
    // ECAPTION and TABLEPARENT, among others, are not listed, so an empty text in them is posted
    // as it is.
    emptyToNull(dataset, {"TABLENAME", "TABLEDESC", "TABLETYPE", "TABLEGROUP", "COMPDESC"});
}

void TdmGlobal::columndocBeforePost(Dataset& dataset)
{
    emptyToNull(dataset, {"TABLENAME", "FIELDNAME", "FIELDTYPE", "FIELDSIZE", "FIELDDESC", "COMPDESC"});
}

} // namespace scribo
