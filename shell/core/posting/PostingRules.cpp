/*
 * Turns the schema's event marks into handlers on the data module's tables and does the
 * normalising that precedes a post. Each table marked BeforePost gets a closure with its own rules
 * and a set of upper-case column names whose empty text is kept. At a post an unmodified row is
 * left alone; otherwise the order is numbering, category look-up, the pass over the fields, the
 * rule columns and last the stamp. The closures refer to the data module, which therefore has to
 * outlive them.
 */
#include "shell/core/posting/PostingRules.h"

#include <memory>
#include <QLocale>
#include <QSet>
#include "platform/data/Errors.h"
#include "platform/text/Stamp.h"
#include "schema/Schema.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/posting/PostingTables.h"

namespace kolvik::posting {

using vandra::data::ColumnType;
using vandra::data::Dataset;
using vandra::data::Field;
using vandra::data::Table;

namespace {

// A text cut to the width of its column: initials may be longer than REVWHO and WHO hold.
QString fitted(const Field& field, const QString& text)
{
    // A Size of 0 or less means no limit; with a Size of 3, "ABCD" becomes "ABC".
    return field.Size() > 0 ? text.left(field.Size()) : text;
}

void stamp(Dataset& dataset)
{
    Field* revwho = dataset.FieldByName(QStringLiteral("REVWHO"));
    Field* revdate = dataset.FieldByName(QStringLiteral("REVDATE"));
    revwho->SetAsString(fitted(*revwho, UserInitials));
    revdate->SetAsString(vandra::text::revisionStampNow());
}

void numberIfEmpty(TdmGlobal& dm, Dataset& dataset, const Numbering& numbering)
{
    // An id already present is kept, so editing a row does not renumber it.
    Field* id = dataset.FieldByName(numbering.idColumn);
    if (id->IsNull())
        id->SetAsInteger(dm.NextId(numbering.table, numbering.idColumn));
}

bool isNumber(ColumnType type)
{
    return type == ColumnType::Integer || type == ColumnType::SmallInt || type == ColumnType::Float;
}

// The common frame with the table's own rules.
void beforePost(TdmGlobal& dm, const TableRules& rules, const QSet<QString>& keepText, Dataset& dataset)
{
    if (!dataset.Modified())
        return;
    if (rules.numbering)
        numberIfEmpty(dm, dataset, *rules.numbering);
    QString category;
    // The rock name is read before the pass below can clear it, and the category found is held
    // until that pass is over.
    if (rules.rockCategory) {
        const RockCategory& rock = *rules.rockCategory;
        category = dm.LookupValue(rock.lookupTable, rock.rockColumn,
                                  dataset.FieldByName(rock.rockColumn)->AsString(), rock.categoryColumn);
    }
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        Field& field = *dataset.Fields(i);
        if (!field.IsStored())
            continue;
        const ColumnType type = field.DataType();
        // Booleans are tested first because for them NULL is a value to fill, whereas for the
        // other types NULL is already the wanted form and ends the step.
        if (type == ColumnType::Boolean) {
            if (field.IsNull())
                field.SetAsBoolean(false);
        } else if (field.IsNull()) {
            continue;
        } else if (type == ColumnType::Text || type == ColumnType::Memo) {
            // The set holds upper-case names, hence toUpper. The text is not trimmed here, so a
            // single blank counts as text.
            if (!keepText.contains(field.FieldName().toUpper()) && field.AsString().isEmpty())
                field.Clear();
        } else if (isNumber(type)) {
            // Zero in an unlisted column is a real value. In prodmain a TONNAGE of 0 becomes NULL.
            if (rules.zeroToNull.contains(field.FieldName(), Qt::CaseInsensitive) && field.AsFloat() == 0.0)
                field.Clear();
        }
    }
    if (rules.rockCategory) {
        // A category already entered is kept. An empty one takes the looked-up value, or becomes
        // NULL when the look-up gave nothing.
        Field* categoryField = dataset.FieldByName(rules.rockCategory->categoryColumn);
        if (categoryField->AsString().isEmpty()) {
            if (category.isEmpty())
                categoryField->Clear();
            else
                categoryField->SetAsString(fitted(*categoryField, category));
        }
    }
    if (rules.proportionInitials) {
        // Without a PROPORTION no initials are kept. With one, an empty WHO takes the user's
        // initials and a filled one is put in upper case by the locale's rules. A PROPORTION of 0
        // is not NULL, so it keeps its initials.
        Field* who = dataset.FieldByName(QStringLiteral("WHO"));
        if (dataset.FieldByName(QStringLiteral("PROPORTION"))->IsNull())
            who->Clear();
        else if (who->AsString().isEmpty())
            who->SetAsString(fitted(*who, UserInitials));
        else
            who->SetAsString(fitted(*who, QLocale().toUpper(who->AsString())));
    }
    stamp(dataset);
}

// The run-time lookup table: numbering by its exact table name, then the stamp; values unchanged.
void lookupTableBeforePost(TdmGlobal& dm, Dataset& dataset)
{
    if (!dataset.Modified())
        return;
    // The cast is unchecked, so this handler may be bound only to a Table. The name is asked for
    // at each post because the component's table is chosen at run time.
    if (const auto numbering = numberingOf(static_cast<Table&>(dataset).TableName()))
        numberIfEmpty(dm, dataset, *numbering);
    stamp(dataset);
}

void bindTable(TdmGlobal& dm, Table& table, const vandra::schema::Table& description)
{
    using namespace vandra::schema;
    if (description.events & BeforePost) {
        // Copies of the closure share this one set of rules.
        auto rules = std::make_shared<const TableRules>(tableRules(description.name));
        // These three columns keep an empty text in every table, in addition to the table's own
        // list.
        QSet<QString> keepText{"REVWHO", "REVDATE", "RELDATE"};
        for (const QString& name : rules->keepText)
            keepText.insert(name.toUpper());
        table.BeforePost = [&dm, rules, keepText](Dataset& dataset) { beforePost(dm, *rules, keepText, dataset); };
    }
    if (description.events & AfterPost)
        table.AfterPost = [&dm](Dataset& dataset) { dm.RelocateAfterPost(dataset); };
    if (description.events & CalcFields) {
        for (const Column& column : description.fields) {
            if (column.kind != FieldKind::Calculated)
                continue;
            // Both names are copied into the closure, so it does not depend on the loop's column.
            table.OnCalcFields = [&dm, name = column.name, from = column.calculatedFrom](Dataset& dataset) {
                Field* authors = dataset.FieldByName(name);
                authors->SetAsString(fitted(*authors, dm.AuthorList(dataset.FieldByName(from)->AsInteger())));
            };
        }
    }
    if (description.events & AfterInsert)
        table.AfterInsert = [](Dataset& dataset) { dataset.FieldByName(QStringLiteral("TWOSIGMA"))->SetAsBoolean(false); };
}

} // namespace

void bindPostingRules(TdmGlobal& dm)
{
    for (const vandra::schema::Table& description : vandra::schema::vandraSchema().tables())
        bindTable(dm, dm.table(description.name), description);
    dm.LookupTable->BeforePost = [&dm](Dataset& dataset) { lookupTableBeforePost(dm, dataset); };
}

} // namespace kolvik::posting
