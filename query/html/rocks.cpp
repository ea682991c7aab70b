/*
 * Turns the rock rows of a deposit or deposit group into markup, driven by constant descriptions
 * instead of separate code per section. The three section methods pick a description by page level
 * and hand it to rockSection, which reads the rocks of the record and writes an entry for each. It
 * calls the sub-list formatters with the rock's RANK, which ties third-level rows to their parent.
 * The table name passed in decides between the group and deposit sets of tables, so it must fit
 * the key column given with it.
 */
#include "query/html/rocks.h"

#include <vector>
#include "query/html/pagecontext.h"

namespace tessik {
namespace {

const QString semicolon = QStringLiteral("; ");

// Chooses the formatter that rockSection calls for a third-level table; a new kind needs a case in
// its switch, or its list stays empty.
enum class ListKind { Protolith, Lithology, Column, Stratigraphy };

struct SubList {
    ListKind kind;
    const char* groupTable;
    const char* depositTable;
    const char* column;  // ListKind::Column only
};

} // namespace

// One rock section: its columns, the parts of an entry and the third-level lists of each rock.
struct RockSections::Description {
    const char* groupTable;
    // Columns of the select, which must include RANK and whatever the fields below name, because
    // reading a column that was not selected throws.
    const char* columns;
    const char* category;         // nullptr for none
    const char* rock;
    const char* qualifier;
    const char* qualifierJoiner;  // before the parenthesized qualifier after text
    std::vector<const char*> labelled;
    // Column in the third-level tables that holds the RANK of the parent rock, one name for groups
    // and one for deposits.
    const char* groupParentRank;
    const char* depositParentRank;
    // The order here is the order of rows in the nested table, and the level 3.19 descriptions
    // rely on it when they copy a part.
    std::vector<SubList> lists;
};

namespace {

const RockSections::Description countryRocks = {
    "dgctryrx", "RANK,CTRYROCK,CTRYRQUL,CTRYRNAM,METGRADE", nullptr, "CTRYROCK", "CTRYRQUL", "; (",
    {"CTRYRNAM", "METGRADE"}, "DGCRANK", "DPCRANK",
    {{ListKind::Protolith, "dgcproto", "dpcproto", nullptr}, {ListKind::Lithology, "dgclith", "dpclith", nullptr}}};

const RockSections::Description hostRocks = {
    "dghostrx", "RANK,HOSTROCK,HOSTCAT,HOSTRQUL,HSERIES,HDEPSET,METGRADE,COMPONENT", "HOSTCAT", "HOSTROCK", "HOSTRQUL",
    " (", {"HSERIES", "HDEPSET", "METGRADE", "COMPONENT"}, "DGHRANK", "DPHRANK",
    {{ListKind::Column, "dghform", "dphform", "HFORM"},
     {ListKind::Protolith, "dghproto", "dphproto", nullptr},
     {ListKind::Column, "dghstruc", "dphstruc", "HSTRUC"},
     {ListKind::Lithology, "dghlith", "dphlith", nullptr},
     {ListKind::Stratigraphy, "dghstrat", "dphstrat", nullptr}}};

const RockSections::Description igneousRocks = {
    "dgignrx", "RANK,RIGNEOUS,IGNCAT,RIGNRQUL,RIGNRNAM,MSERIES,MDEPSET,COMPONENT", "IGNCAT", "RIGNEOUS", "RIGNRQUL",
    " (", {"RIGNRNAM", "MSERIES", "MDEPSET", "COMPONENT"}, "DGRRANK", "DPRRANK",
    {{ListKind::Lithology, "dgrlith", "dprlith", nullptr}, {ListKind::Column, "dgrform", "dprform", "RFORM"}}};

// Level 3.19: the qualifier follows a country rock in brackets alone; a host rock names its unit and has no
// stratigraphy; no rock has a component; an igneous rock has lithologies only.
const RockSections::Description countryRocks319 = {
    "dgctryrx", "RANK,CTRYROCK,CTRYRQUL,CTRYRNAM,METGRADE", nullptr, "CTRYROCK", "CTRYRQUL", " (",
    {"CTRYRNAM", "METGRADE"}, "DGCRANK", "DPCRANK", countryRocks.lists};

// Copies the lists of hostRocks without the last one, so stratigraphy must stay last there. The
// source has to be defined above in the same translation unit, where namespace-scope objects are
// initialized in order of definition.
const RockSections::Description hostRocks319 = {
    "dghostrx", "RANK,HOSTROCK,HOSTCAT,HOSTRQUL,HOSTRNAM,HSERIES,HDEPSET,METGRADE", "HOSTCAT", "HOSTROCK", "HOSTRQUL",
    " (", {"HOSTRNAM", "HSERIES", "HDEPSET", "METGRADE"}, "DGHRANK", "DPHRANK",
    {hostRocks.lists.begin(), hostRocks.lists.end() - 1}};

// front() is the lithology list, so it has to stay first in igneousRocks; putting the form list
// before it would change what this section shows.
const RockSections::Description igneousRocks319 = {
    "dgignrx", "RANK,RIGNEOUS,IGNCAT,RIGNRQUL,RIGNRNAM,MSERIES,MDEPSET", "IGNCAT", "RIGNEOUS", "RIGNRQUL",
    " (", {"RIGNRNAM", "MSERIES", "MDEPSET"}, "DGRRANK", "DPRRANK", {igneousRocks.lists.front()}};

} // namespace

QString RockSections::FormatCountryRocks(const QString& table, const QString& keyValue, const QString& separator,
                                         const QString& keyColumn)
{
    return rockSection(m_ctx.Level319 ? countryRocks319 : countryRocks, table, keyValue, separator, keyColumn);
}

QString RockSections::FormatHostRocks(const QString& table, const QString& keyValue, const QString& separator,
                                      const QString& keyColumn)
{
    return rockSection(m_ctx.Level319 ? hostRocks319 : hostRocks, table, keyValue, separator, keyColumn);
}

QString RockSections::FormatIgneousRocks(const QString& table, const QString& keyValue, const QString& separator,
                                         const QString& keyColumn)
{
    return rockSection(m_ctx.Level319 ? igneousRocks319 : igneousRocks, table, keyValue, separator, keyColumn);
}

QString RockSections::rockSection(const Description& rock, const QString& table, const QString& keyValue,
                                  const QString& separator, const QString& keyColumn)
{
    // The comparison is exact and case-sensitive; a name other than the group table's is treated
    // as a deposit table.
    const bool group = table == QLatin1String(rock.groupTable);
    const QString parentRankColumn = QLatin1String(group ? rock.groupParentRank : rock.depositParentRank);
    Joined joined(separator);
    for (const SectionRow& row : SectionQuery(QLatin1String(rock.columns), table, keyValue, keyColumn)) {
        Parts parts;
        if (rock.category)
            parts.add(row.text(rock.category));
        parts.joined(semicolon, row.text(rock.rock));
        const QString qualifier = row.text(rock.qualifier);
        // A rock "granite" qualified as "foliated" reads "granite; (foliated)" with the joiner of
        // countryRocks, "granite (foliated)" with that of the other descriptions, and "(foliated)"
        // when nothing precedes it.
        if (!qualifier.isEmpty())
            parts.add((parts.isEmpty() ? QStringLiteral("(") : QLatin1String(rock.qualifierJoiner)) + qualifier + QLatin1Char(')'));
        for (const char* column : rock.labelled)
            parts.joined(semicolon, Labelled(table, row, column));

        // The rank is both shown and passed down as text. SubQuery parses it again and throws on
        // an empty string, so a NULL RANK ends the section with an error instead of an entry.
        const QString rank = row.decimal("RANK");
        QList<NestedRow> lists;
        for (const SubList& sub : rock.lists) {
            const QString subTable = QLatin1String(group ? sub.groupTable : sub.depositTable);
            QString list;
            switch (sub.kind) {
            case ListKind::Protolith:
                list = FormatProtolith(subTable, keyValue, parentRankColumn, rank, separator, keyColumn);
                break;
            case ListKind::Lithology:
                list = FormatLithology(subTable, keyValue, parentRankColumn, rank, separator, keyColumn);
                break;
            case ListKind::Column:
                list = FormatSubListColumn(subTable, QLatin1String(sub.column), keyValue, parentRankColumn, rank,
                                           separator, keyColumn);
                break;
            case ListKind::Stratigraphy:
                list = FormatStratigraphy(subTable, keyValue, parentRankColumn, rank, separator, keyColumn);
                break;
            }
            // Empty lists are added too; NestedTable drops them and yields nothing when none has
            // text.
            lists.append(TableRow(subTable, list));
        }
        // The nested table follows the closed span because HTML does not allow a table inside one.
        joined.add(QStringLiteral("<span class=\"all\">(") + rank + QStringLiteral(") ") + parts.text()
                   + QStringLiteral("</span>") + NestedTable(lists));
    }
    return joined.text();
}

QString RockSections::FormatProtolith(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                                      const QString& parentRank, const QString& separator, const QString& keyColumn)
{
    Joined joined(separator);
    for (const SectionRow& row : SubQuery(QStringLiteral("PROTOLTH,PROTOQUL,PROTONAM"), table, keyValue, keyColumn,
                                          parentRankColumn, parentRank)) {
        // The name part is computed before the qualifier and written after it.
        const QString protolith = row.text("PROTOLTH");
        const QString name = Labelled(table, row, "PROTONAM");
        // The semicolon belongs between protolith and name, so it is left out when either is
        // missing.
        const QString namePart = name.isEmpty() || protolith.isEmpty() ? name : semicolon + name;
        joined.add(protolith + Qualifier(row.text("PROTOQUL"), !protolith.isEmpty() || !namePart.isEmpty()) + namePart);
    }
    return joined.text();
}

QString RockSections::FormatLithology(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                                      const QString& parentRank, const QString& separator, const QString& keyColumn)
{
    Joined joined(separator);
    for (const SectionRow& row :
         SubQuery(QStringLiteral("LITHCOMP,LITHQUAL"), table, keyValue, keyColumn, parentRankColumn, parentRank)) {
        const QString composition = row.text("LITHCOMP");
        // The flag puts a space before the bracket only when a composition precedes it: "clay
        // (silty)" or just "(silty)".
        joined.add(composition + Qualifier(row.text("LITHQUAL"), !composition.isEmpty()));
    }
    return joined.text();
}

QString RockSections::FormatStratigraphy(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                                         const QString& parentRank, const QString&, const QString& keyColumn)
{
    QString result;
    for (const SectionRow& row :
         SubQuery(QStringLiteral("HOSTRNAM,STRATLEVEL"), table, keyValue, keyColumn, parentRankColumn, parentRank)) {
        // A level without a unit name is dropped as a whole; a name without a level is kept.
        if (row.isNull("HOSTRNAM"))
            continue;
        if (!result.isEmpty())
            result += QStringLiteral(", ");
        result += row.text("HOSTRNAM");
        if (!row.isNull("STRATLEVEL"))
            result += QLatin1Char(' ') + row.text("STRATLEVEL");
    }
    return result;
}

} // namespace tessik
