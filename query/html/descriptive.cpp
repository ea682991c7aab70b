/*
 * Reads the descriptive rows of a record and turns them into page text. Sections made row by row
 * hand a small function to JoinRows, which gets the columns, table, key and separator; minerals,
 * shapes and mine owners walk their rows themselves because they group, nest or query differently.
 * The linked-record functions return no text but append to lists of the caller, one entry per list
 * for each link. The page level in the shared context decides which columns several of the queries
 * ask for, so code that reads a row must follow the same choice.
 */
#include "query/html/descriptive.h"

#include "platform/text/NumberFormat.h"
#include "query/html/pagecontext.h"
#include "query/html/pagetext.h"

namespace tessik {
namespace {

const QString semicolon = QStringLiteral("; ");

} // namespace

QString DescriptiveSections::FormatNames(const QString& table, const QString& keyValue, const QString& separator,
                                         const QString& keyColumn)
{
    // The key column is resolved through the context before the comparison, since the argument
    // need not be the final name. Any key other than DEPNO takes the group's name column.
    const char* name = m_ctx.KeyColumn(keyColumn) == QLatin1String("DEPNO") ? "DEPNAME" : "DGNAME";
    // Level 3.19 lists the names alone.
    if (m_ctx.Level319)
        return FormatRankedList(table, QLatin1String(name), keyValue, separator, keyColumn);
    return ValueAndBracketed(name, "NAMETYPE", table, keyValue, separator, keyColumn);
}

QString DescriptiveSections::FormatCountryProvince(const QString& table, const QString& keyValue,
                                                   const QString& separator, const QString& keyColumn)
{
    // Level 3.19 has no distance from the nearest town.
    const bool distance = !m_ctx.Level319;
    // The distance columns are not selected at level 3.19. The test of the flag below must
    // therefore stay in front of the test of HOWFAR, or the row would be asked for a column it
    // does not have.
    const QString columns = distance ? QStringLiteral("COUNTRY,PROVSTATE,SUBPROV,NEARCITY,HOWFAR,FARUNITS,DIRFROM")
                                     : QStringLiteral("COUNTRY,PROVSTATE,SUBPROV,NEARCITY");
    return JoinRows(columns, table, keyValue, separator, keyColumn, Wrap::Every, [&](const SectionRow& row) {
        Parts parts;
        parts.add(row.text("COUNTRY"));
        // The country stands bare as the first part, while these three carry their column captions
        // and are left to joined for the semicolon.
        for (const char* column : {"PROVSTATE", "SUBPROV", "NEARCITY"})
            parts.joined(semicolon, Labelled(table, row, column));
        // The distance is passed to add instead of joined, so no semicolon is given for it; unit
        // and direction are shown only together with a number.
        if (distance && !row.isNull("HOWFAR"))
            parts.add(FormatParenthesized(FormatTonnage(row.number("HOWFAR")), row.text("FARUNITS"),
                                          row.text("DIRFROM")));
        return parts.text();
    });
}

QString DescriptiveSections::FormatMapSheets(const QString& table, const QString& keyValue, const QString& separator,
                                             const QString& keyColumn)
{
    return ValueAndBracketed("MAPID", "NTSNAME", table, keyValue, separator, keyColumn);
}

QString DescriptiveSections::FormatDepositType(const QString& table, const QString& keyValue, const QString& separator,
                                               const QString& keyColumn)
{
    return JoinRows(QStringLiteral("DEPTYPE,COMMENTS,REFNO"), table, keyValue, separator, keyColumn, Wrap::Every,
                    [&](const SectionRow& row) {
                        Parts parts;
                        parts.add(row.text("DEPTYPE")).joined(semicolon, row.text("COMMENTS"));
                        // The caption is written before the citation is known. A number that
                        // matches no reference gives an empty citation, which leaves the caption
                        // and a blank.
                        if (!row.isNull("REFNO"))
                            parts.joined(semicolon, FormatCaption(table, QStringLiteral("REFNO")) + QLatin1Char(' ')
                                                        + m_citations.FormatShortCitation(row.decimal("REFNO")));
                        return parts.text();
                    });
}

QString DescriptiveSections::FormatDepositStatus(const QString& table, const QString& keyValue,
                                                 const QString& separator, const QString& keyColumn)
{
    // The group table calls its status column DGSTAT. The alias lets the code below read DEPSTAT
    // for either table, but its captions are still looked up under the real table name. The table
    // name is compared exactly, case included.
    const QString columns = table == QLatin1String("dgstatus") ? QStringLiteral("DGSTAT as DEPSTAT,ESTSIZE,COMMENTS")
                                                               : QStringLiteral("DEPSTAT,ESTSIZE,COMMENTS");
    return JoinRows(columns, table, keyValue, separator, keyColumn, Wrap::Every, [&](const SectionRow& row) {
        Parts parts;
        parts.add(row.text("DEPSTAT"))
            .joined(semicolon, Labelled(table, row, "ESTSIZE"))
            .joined(semicolon, Labelled(table, row, "COMMENTS"));
        return parts.text();
    });
}

QString DescriptiveSections::FormatMineralogy(const QString& table, const QString& keyValue, const QString& separator,
                                              const QString& keyColumn)
{
    // Minerals are grouped under a heading while consecutive rows share category and component (level
    // 3.19: category alone, and its heading is always "(category): ").
    const bool level319 = m_ctx.Level319;
    QString result;
    QString group;
    QString previousKey;
    // Only neighbouring rows are grouped, so the order by category is essential. Rank, not
    // component, orders the rows inside a category: components A, B, A at ranks 1, 2, 3 make three
    // groups, with A heading two of them. For Gangue with Quartz and Ore with Gold and Silver the
    // result is "(Gangue): Quartz", the separator, then "(Ore): Gold, Silver".
    for (const SectionRow& row :
         SectionQuery(level319 ? QStringLiteral("CATEGORY,MINERAL") : QStringLiteral("CATEGORY,MINERAL,COMPONENT"), table,
                      keyValue, keyColumn, QStringLiteral("CATEGORY,RANK"))) {
        const QString category = row.text("CATEGORY");
        const QString mineral = row.text("MINERAL");
        const QString component = level319 ? QString() : row.text("COMPONENT");
        const QString key = category + component;
        // The previous key starts empty, so leading rows with neither category nor component go to
        // the other branch and form a group without a heading.
        if (key != previousKey) {
            // The finished group moves to the result together with the separator that the new
            // group needs. If that group is empty but text stands before it, the separator alone
            // is added.
            if (!group.isEmpty())
                result += group + separator;
            else if (!result.isEmpty())
                result += separator;
            // The heading shows which of the two values is missing: "(Ore / Vein): " for both,
            // "(Ore): " for the category alone and "( / Vein): " for the component alone.
            if (level319)
                group = QLatin1Char('(') + category + QStringLiteral("): ") + mineral;
            else if (!category.isEmpty() && !component.isEmpty())
                group = QLatin1Char('(') + category + QStringLiteral(" / ") + component + QStringLiteral("): ") + mineral;
            else if (!category.isEmpty())
                group = QLatin1Char('(') + category + QStringLiteral("): ") + mineral;
            else if (!component.isEmpty())
                group = QStringLiteral("( / ") + component + QStringLiteral("): ") + mineral;
            else
                group = mineral;
            previousKey = key;
        } else if (!mineral.isEmpty()) {
            // A row without a mineral adds nothing, and the first mineral of an empty group takes
            // no comma.
            group = group.isEmpty() ? mineral : group + QStringLiteral(", ") + mineral;
        }
    }
    // The last group has no successor to move it into the result, so it is added here, without a
    // separator after it.
    return result + group;
}

QString DescriptiveSections::FormatGeneralShape(const QString& table, const QString& keyValue, const QString& separator,
                                                const QString& keyColumn)
{
    // The dimension table and the column that points back to the shape are chosen together; both
    // must belong to the same kind of record as the shape table.
    const bool group = table == QLatin1String("dgshape");
    const QString dimensions = group ? QStringLiteral("dgsdim") : QStringLiteral("dpsdim");
    const QString parentRankColumn = group ? QStringLiteral("DGSRANK") : QStringLiteral("DPSRANK");
    // Level 3.19 shapes have no component.
    const bool component = !m_ctx.Level319;
    Joined joined(separator);
    // RANK is selected not for display but to find the dimensions: each shape's rank is passed on
    // as the parent rank, with the record's key, to a query of its own.
    for (const SectionRow& row : SectionQuery(component ? QStringLiteral("RANK,DSHAPE,COMPONENT") : QStringLiteral("RANK,DSHAPE"),
                                              table, keyValue, keyColumn)) {
        Parts parts;
        parts.add(row.text("DSHAPE"));
        if (component)
            parts.joined(semicolon, Labelled(table, row, "COMPONENT"));
        const QString list = FormatShapeDimensions(dimensions, keyValue, parentRankColumn, row.decimal("RANK"), separator,
                                                   keyColumn);
        // The dimensions go into a table nested behind the shape text, so they stay with their
        // shape when several shapes are joined.
        joined.add(Wrapped(parts.text(), Wrap::Every) + NestedTable({TableRow(dimensions, list)}));
    }
    return joined.text();
}

QString DescriptiveSections::FormatShapeDimensions(const QString& table, const QString& keyValue,
                                                   const QString& parentRankColumn, const QString& parentRank,
                                                   const QString& separator, const QString& keyColumn)
{
    Joined joined(separator);
    for (const SectionRow& row :
         SubQuery(QStringLiteral("DIMCAT,DIMENSION,DIMUNITS"), table, keyValue, keyColumn, parentRankColumn, parentRank)) {
        // A row without a number enters as an empty entry, so its category or unit is never
        // printed alone.
        if (row.isNull("DIMENSION")) {
            joined.add({});
            continue;
        }
        // The parts follow in the order category, number, unit, as in "Length: 250 m"; a null
        // category or unit is left out along with its colon or blank.
        QString fragment = row.isNull("DIMCAT") ? QString() : row.text("DIMCAT") + QStringLiteral(": ");
        fragment += FormatTonnage(row.number("DIMENSION"));
        if (!row.isNull("DIMUNITS"))
            fragment += QLatin1Char(' ') + row.text("DIMUNITS");
        joined.add(fragment);
    }
    return joined.text();
}

QString DescriptiveSections::FormatComments(const QString& table, const QString& keyValue, const QString& separator,
                                            const QString& keyColumn)
{
    return JoinRows(QStringLiteral("APPLIESTO,COMMENTS"), table, keyValue, separator, keyColumn, Wrap::NonEmpty,
                    [&](const SectionRow& row) {
                        // The brackets belong to the optional part, so a null APPLIESTO leaves the
                        // comment without an empty pair in front.
                        const QString applies = row.isNull("APPLIESTO")
                                                    ? QString()
                                                    : QLatin1Char('(') + Labelled(table, row, "APPLIESTO") + QStringLiteral(") ");
                        return applies + row.text("COMMENTS");
                    });
}

QString DescriptiveSections::FormatCrossLinks(const QString& table, const QString& keyValue, const QString& separator,
                                              const QString& keyColumn)
{
    return JoinRows(QStringLiteral("DBCODE,DBKEYVALUE"), table, keyValue, separator, keyColumn, Wrap::NonEmpty,
                    [&](const SectionRow& row) {
                        Parts parts;
                        parts.add(row.text("DBCODE")).joined(semicolon, Labelled(table, row, "DBKEYVALUE"));
                        return parts.text();
                    });
}

void DescriptiveSections::ListLinkedDeposits(const QString& linkTable, const QString& keyValue, QStringList& numbers,
                                             QStringList& locations, QStringList& names, const QString& keyColumn)
{
    // Deposits and groups differ only in key, name column and tables; the shared function does the
    // reading for both.
    listLinked("DEPNO", "DEPNAME", QStringLiteral("dpname"), QStringLiteral("dpgeol"), linkTable, keyValue, numbers,
               locations, names, keyColumn);
}

void DescriptiveSections::ListLinkedGroups(const QString& linkTable, const QString& keyValue, QStringList& numbers,
                                           QStringList& locations, QStringList& names, const QString& keyColumn)
{
    listLinked("DGNO", "DGNAME", QStringLiteral("dgname"), QStringLiteral("dggeol"), linkTable, keyValue, numbers,
               locations, names, keyColumn);
}

void DescriptiveSections::listLinked(const char* key, const char* name, const QString& nameTable,
                                     const QString& geolTable, const QString& linkTable, const QString& keyValue,
                                     QStringList& numbers, QStringList& locations, QStringList& names,
                                     const QString& keyColumn)
{
    const QVariant number = SqlKey(keyValue);
    const QString column = m_ctx.KeyColumn(keyColumn);
    // Returning here leaves the three lists as the caller passed them. The lists are appended to
    // and never cleared, so results of several calls add up.
    if (!MayHaveRows(m_ctx, linkTable, column, number))
        return;
    const QString k = QLatin1String(key);
    // The geology table is joined from the left, so a link without a location row is still listed.
    // The rank condition takes the first name only; a deposit with three names would otherwise
    // appear three times.
    const KeyedSelect select{QStringLiteral("select d.%1,m.%2,l.LONGDD,l.LATDD from (%3 d left outer join %4 m on d.%1 = m.%1) "
                                            "left outer join %5 l on d.%1 = l.%1")
                                 .arg(k, QLatin1String(name), linkTable, nameTable, geolTable),
                             QStringLiteral("d.") + column, QStringLiteral("m.RANK = 1"), QStringLiteral("d.") + k};
    for (const SectionRow& row : KeyedRows(m_ctx, select, PageBatch::Records, {number.toLongLong()})) {
        // Skipped before anything is appended: the three lists must grow together, because equal
        // positions describe the same record.
        if (row.isNull(key))
            continue;
        numbers.append(row.decimal(key));
        // Longitude comes first, each number at least 9 wide with 5 decimals and the locale's
        // decimal separator. With a point, -79.5 gives "-79.50000" and 48.25 gives "48.25000" with
        // one blank in front.
        locations.append(row.isNull("LONGDD")
                             ? QStringLiteral("No location")
                             : vandra::text::format(QStringLiteral("%9.5f / %9.5f"), {row.number("LONGDD"), row.number("LATDD")},
                                                    vandra::text::Separator::Locale));
        names.append(row.isNull(name) ? m_ctx.Word("NONAME", "No name") : row.text(name));
    }
}

void DescriptiveSections::ListLinkedMines(const QString& keyValue, QStringList& numbers, QStringList& names)
{
    const QVariant number = SqlKey(keyValue);
    if (!MayHaveRows(m_ctx, QStringLiteral("dpmine"), QStringLiteral("DEPNO"), number))
        return;
    // The number is taken from the link table, so a mine that has no row of its own is still
    // listed, with the word for a missing name. As with the other links, number and name are
    // appended as a pair.
    const KeyedSelect select{QStringLiteral("select d.MINENO,m.MINENAME from dpmine d left outer join mine m on d.MINENO = m.MINENO"),
                             QStringLiteral("d.DEPNO"), {}, QStringLiteral("d.MINENO")};
    for (const SectionRow& row : KeyedRows(m_ctx, select, PageBatch::Records, {number.toLongLong()})) {
        if (row.isNull("MINENO"))
            continue;
        numbers.append(row.decimal("MINENO"));
        names.append(row.isNull("MINENAME") ? m_ctx.Word("NONAME", "No name") : row.text("MINENAME"));
    }
}

QString DescriptiveSections::FormatMineOwners(const QString& keyValue, const QString& separator)
{
    Joined joined(separator);
    const KeyedSelect select{QStringLiteral("select OWNER,SHAREPCT from mineowner"), QStringLiteral("MINENO"), {}, QStringLiteral("RANK")};
    // The owners come in rank order, and the rows are asked for without a prior check that there
    // are any; with none the result is built from no entries.
    for (const SectionRow& row : KeyedRows(m_ctx, select, PageBatch::Records, {SqlKey(keyValue).toLongLong()})) {
        QString fragment = row.text("OWNER");
        // The share is shown only behind a name, as in "Owner (50%)"; a share without an owner
        // gives an empty entry.
        if (!row.isNull("SHAREPCT") && !fragment.isEmpty())
            fragment += QStringLiteral(" (") + row.decimal("SHAREPCT") + QStringLiteral("%)");
        joined.add(fragment);
    }
    return joined.text();
}

} // namespace tessik
