/*
 * Builds an SQLite database file for the benchmarks: the schema with its demo data, then synthetic
 * deposits, deposit groups and the records syntheticRecords makes for them. The two public
 * functions only fill a Variant and call generate. It reads the demo's highest keys, derives the
 * key ranges from them, gathers the deposit and group rows in batches, and then writes everything
 * in one transaction. Three separately seeded generators serve the main tables, the free text and
 * the linked records, so a change to the draws of one leaves the others' draws alone.
 */
#include "SyntheticVandra.h"
#include "SyntheticRecords.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <QFile>
#include <QSet>
#include "platform/data/Connection.h"
#include "schema/Builder.h"
#include "schema/DemoCoordinates.h"
#include "schema/Schema.h"

namespace vandra::bench {
namespace {

using schema::dms;
using schema::Dms;
using schema::TableRows;

const char* const kCanadianProvinces[] = {"Ontario", "Quebec", "Manitoba", "British Columbia", "Saskatchewan",
                                          "New Brunswick", "Newfoundland and Labrador", "Yukon"};
const char* const kOtherCountries[] = {"United States", "Australia", "Chile", "Finland", "Ghana", "Peru",
                                       "Mexico", "Sweden"};
const char* const kCommodities[] = {"Au", "Ag", "Cu", "Zn", "Pb", "Ni", "Mo", "W", "U", "Co", "Fe", "Sn"};
const char* const kStatuses[] = {"Producer", "Past producer", "Developed prospect", "Showing"};
const char* const kHostRocks[] = {"Pillowed basalt", "Rhyolite tuff", "Greywacke", "Granodiorite", "Dolostone"};
const char* const kNameParts[] = {"Kestrel", "Raven", "Birch", "Copper", "Silver", "Granite", "Falcon", "Otter",
                                  "Cedar", "Lynx", "Moose", "Heron", "Aspen", "Beaver", "Pine", "Wolf"};
const char* const kNameKinds[] = {"Lake", "Creek", "Hill", "Ridge", "Mine", "Zone", "Bay", "Mountain"};
// Words of the free-text rock, feature and structure columns: geologists reuse a small vocabulary, so the
// values repeat a lot while their combinations give some thousands of distinct texts.
const char* const kQualifierWords[] = {"foliated", "massive", "pillowed", "porphyritic", "schistose", "brecciated",
                                       "carbonatized", "sheared", "silicified", "banded", "amygdaloidal", "fine-grained",
                                       "coarse-grained", "chloritic", "sericitic", "graphitic", "layered", "fractured",
                                       "altered", "deformed", "vesicular", "mylonitic", "bleached", "laminated"};
const char* const kDegrees[] = {"weakly", "moderately", "strongly", "locally", "intensely"};
const char* const kUnitKinds[] = {"assemblage", "formation", "group", "complex", "suite", "batholith", "stock",
                                  "member", "sequence"};
const char* const kFeatureKinds[] = {"shear", "break", "fault", "fold", "lineament", "trend", "splay", "zone"};
const char* const kCountryRocks[] = {"Mafic volcanic rocks", "Felsic volcanic rocks", "Clastic sedimentary rocks",
                                     "Granitoid rocks", "Carbonate rocks"};
const char* const kMetamorphicGrades[] = {"Greenschist", "Amphibolite", "Granulite", "Unmetamorphosed"};
const char* const kProtoliths[] = {"Basalt", "Greywacke", "Rhyolite", "Granite"};
const char* const kStratLevels[] = {"Group", "Formation", "Member"};
const char* const kIgneousRocks[][2] = {{"Quartz monzonite porphyry", "Felsic intrusive"}, {"Gabbro", "Mafic intrusive"},
                                        {"Feldspar porphyry dyke", "Felsic intrusive"},
                                        {"Peridotite sill", "Ultramafic intrusive"}};
const char* const kFeatures[] = {"Shear zone", "Fold hinge", "Breccia pipe", "Fault intersection"};
const char* const kStructures[] = {"Regional fault", "Shear zone", "Thrust fault", "Anticline"};
const char* const kAlterationCategories[] = {"Potassic", "Phyllic", "Propylitic", "Carbonate", "Silicification"};
const char* const kAlterationMinerals[] = {"ankerite", "sericite", "chlorite", "epidote", "albite", "K-feldspar",
                                           "silica", "pyrite", "tourmaline", "fuchsite", "biotite", "hematite"};

// The generator comes by reference because each pick must advance it; a copy would return the same
// word at every call. N - 1 is the last index, as the distribution includes both ends.
template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&values)[N])
{
    return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// The free-text columns' values; their own random stream, so that the other tables keep their rows.
class FreeText {
public:
    // A qualifier ("strongly foliated, sheared") or NULL for a share of the rows.
    QVariant qualifier()
    {
        // The shares apply in turn: 35 in 100 are NULL, 30 in 100 of the rest get a degree, and 40
        // in 100 of the rest get a second word, which is appended after the degree and so stays
        // unqualified.
        if (chance(0.35))
            return {};
        QString text = pick(m_random, kQualifierWords);
        if (chance(0.3))
            text = QString("%1 %2").arg(pick(m_random, kDegrees), text);
        if (chance(0.4))
            text += QString(", %1").arg(pick(m_random, kQualifierWords));
        return text;
    }
    // A named unit ("Raven-Cedar formation"), or NULL for a share of the rows.
    template <std::size_t N>
    QVariant name(const char* const (&kinds)[N])
    {
        if (chance(0.3))
            return {};
        QString place = pick(m_random, kNameParts);
        if (chance(0.5))
            place += QString("-%1").arg(pick(m_random, kNameParts));
        return QString("%1 %2").arg(place, pick(m_random, kinds));
    }
    // An alteration signature ("ankerite-sericite").
    QString signature()
    {
        QString text = pick(m_random, kAlterationMinerals);
        if (chance(0.7))
            text += QString("-%1").arg(pick(m_random, kAlterationMinerals));
        if (chance(0.2))
            text = QString("%1 %2").arg(pick(m_random, kDegrees), text);
        return text;
    }
    // A row count from 0 to most, the highest the rarest.
    int rows(int most) { return int(std::uniform_real_distribution<double>(0.0, 1.0)(m_random) * (most + 1) * 0.8); }
    // generate also uses this, to decide whether optional free-text rows exist without drawing
    // from its own generator.
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }
    template <std::size_t N>
    const char* any(const char* const (&values)[N]) { return pick(m_random, values); }
    // Returns one row of the table, [0] the rock and [1] its category. A single draw for both
    // keeps RIGNEOUS and IGNCAT matched.
    const char* const* igneousRock()
    {
        return kIgneousRocks[std::uniform_int_distribution<std::size_t>(0, std::size(kIgneousRocks) - 1)(m_random)];
    }

private:
    std::mt19937 m_random{20261222};
};

// A value of the column's type within its range.
QVariant plainValue(const schema::Column& column, int depno)
{
    switch (column.type) {
    case schema::ColumnType::Integer:
    case schema::ColumnType::SmallInt: return column.minValue.value_or(1);
    case schema::ColumnType::Float: return column.minValue.value_or(1.5);
    case schema::ColumnType::Boolean: return false;
    // Gives at most 50 different texts per column, cut to the column's size: a column named REMARK
    // and deposit 103 give "remark 3".
    case schema::ColumnType::Text: return QString("%1 %2").arg(column.name.toLower()).arg(depno % 50).left(column.size);
    case schema::ColumnType::Memo: return QString("Synthetic remark on deposit %1").arg(depno);
    default: return {};
    }
}

// One row, with 1 for every key column after DEPNO, in each deposit detail table that the rows above
// leave empty, for every fourth deposit from the first one: so that a deposit has rows on every page.
void fillEveryDetailTable(data::Connection& connection, const QSet<QString>& filled, int firstDeposit, int lastDeposit)
{
    for (const schema::Table& table : schema::vandraSchema().tables()) {
        // Tables are chosen by their schema, so a new deposit detail table is picked up without a
        // change here. value(0) also copes with a table that has no key, and dpgeol is left out
        // because it is the master itself.
        if (table.role != schema::Role::Data || table.primaryKey.value(0).compare("DEPNO", Qt::CaseInsensitive) != 0 ||
            table.name == "dpgeol" || filled.contains(table.name))
            continue;
        TableRows rows;
        rows.table = table.name;
        const QList<schema::Column> columns = table.storedColumns();
        for (const schema::Column& column : columns)
            rows.columns << column.name;
        for (int depno = firstDeposit; depno <= lastDeposit; depno += 4) {
            QVariantList values;
            for (const schema::Column& column : columns) {
                // DEPNO is tested first, since it is a key column too and would otherwise get 1.
                // Values are built from the same column list as rows.columns, which keeps the two
                // in step.
                if (column.name.compare("DEPNO", Qt::CaseInsensitive) == 0)
                    values << depno;
                else if (table.primaryKey.contains(column.name, Qt::CaseInsensitive))
                    values << 1;
                else
                    values << plainValue(column, depno);
            }
            rows.rows << values;
        }
        schema::insertRows(connection, rows, schema::SchemaLevel::Level321);
    }
}

// The demo's own masters go, with their details by the cascades, from a database whose keys are
// offset: it then holds only keys above the offset.
void deleteDemoRecords(data::Connection& connection)
{
    // There is no WHERE clause, so these tables are emptied completely; this has to run before the
    // first synthetic row is inserted.
    for (const char* master : {"dggeol", "dpgeol", "mine", "prodmain", "resmain", "refmain"})
        connection.execute(QString("DELETE FROM %1").arg(master));
    for (const char* link : {"dpref", "resinres", "resadded2"})
        connection.execute(QString("DELETE FROM %1").arg(link));
}

int maxKey(data::Connection& connection, const char* key, const char* table)
{
    return connection.scalar(QString("SELECT MAX(%1) FROM %2").arg(key, table)).toInt();
}

// The deposit `depno` citing `citations` of the references first..first + references - 1, evenly spread,
// each with one to three citation rows whose source flags follow a fixed pattern.
QList<TableRows> citedDeposit(int depno, int firstReference, int references, int citations)
{
    // With at least as many references as citations the positions computed below lie one or more
    // apart, so no reference is cited twice. With fewer, some would coincide.
    if (citations > references)
        throw std::invalid_argument("fewer references than citations asked for");
    Batch links("dpref", {"DEPNO", "REFNO"});
    Batch rows("dprefx", {"DEPNO", "REFNO", "RANK", "CHAPTER", "STARTPAGE", "ENDPAGE"});
    QStringList flags;
    // The flag names come from the schema, in its order, and the loop over the flags below appends
    // the values in that same order.
    for (const schema::Column& column : schema::vandraSchema().at("dprefx").storedColumns())
        if (column.type == schema::ColumnType::Boolean)
            flags << column.name;
    rows.rows.columns << flags;
    for (int i = 0; i < citations; ++i) {
        // Takes the middle of each of the equal slices. With 100 references and 4 citations the
        // offsets are 100 / 8 = 12, 300 / 8 = 37, 500 / 8 = 62 and 700 / 8 = 87, always below the
        // reference count. 2LL keeps the products from overflowing int.
        const int refno = firstReference + int((2LL * i + 1) * references / (2LL * citations));
        links.add({depno, refno});
        // The number of rows cycles through 1, 2 and 3. For i = 4 there are two, with pages 41 to
        // 46 and 42 to 47.
        for (int rank = 1; rank <= 1 + i % 3; ++rank) {
            QVariantList values{depno, refno, rank, QString("Chapter %1").arg(rank), QString::number(10 * i + rank),
                                QString::number(10 * i + rank + 5)};
            // Sets every third flag, shifted by one place from rank to rank: for i = 0 and rank 1
            // it is the flags at index 2, 5 and so on.
            for (qsizetype flag = 0; flag < flags.size(); ++flag)
                values << ((i + rank + flag) % 3 == 0);
            rows.add(values);
        }
    }
    return {links.rows, rows.rows};
}

// What a variant of the database changes.
struct Variant {
    bool everyDetailTable = false;
    // Above 0 it is added to every synthetic key, and the demo's records are deleted.
    int keyOffset = 0;
    int citations = 0;  // above 0: the references variant (generateReferencesDatabase)
};

// deposits is the highest natural deposit number, not the number to add: when the demo ends at 10,
// a value of 1000 adds 990. A value at or below the demo's last number adds none.
void generate(const QString& path, int deposits, const Variant& variant)
{
    const bool everyDetailTable = variant.everyDetailTable;
    const int keyOffset = variant.keyOffset;
    QFile::remove(path);
    data::Connection connection;
    connection.openSqliteFile(path, true);
    schema::BuildOptions options;
    options.withDemoData = true;
    schema::buildDatabase(connection, options);

    // The synthetic records follow the demo's; with a key offset every one of their keys is moved up by it.
    RecordKeys keys;
    keys.offset = keyOffset;
    // The maxima are read while the demo's rows are still there, so numbering starts at the same
    // natural key with or without an offset.
    keys.firstDeposit = maxKey(connection, "DEPNO", "dpgeol") + 1;
    keys.lastDeposit = deposits;
    keys.firstGroup = maxKey(connection, "DGNO", "dggeol") + 1;
    // One group per 40 synthetic deposits, rounded down: 990 give 24. Fewer than 40 give none,
    // which the code linking to groups has to test for.
    keys.groups = std::max(0, (deposits - keys.firstDeposit + 1) / 40);
    keys.firstReference = maxKey(connection, "REFNO", "refmain") + 1;
    keys.firstMine = maxKey(connection, "MINENO", "mine") + 1;
    keys.firstProduction = maxKey(connection, "PRODNO", "prodmain") + 1;
    keys.firstResource = maxKey(connection, "RESNO", "resmain") + 1;
    // Two numberings are in use from here on. keys holds natural numbers with the offset kept
    // apart, because Records adds it, while firstDeposit, lastDeposit and firstGroup already
    // include it and must not get it again.
    const int firstDeposit = keyOffset + keys.firstDeposit;
    const int lastDeposit = keyOffset + deposits;
    const int firstGroup = keyOffset + keys.firstGroup;
    const int groups = keys.groups;
    // The references variant: as many record deposits as give one reference per deposit with the demo's,
    // the last deposit never among them.
    if (variant.citations > 0)
        keys.lastDeposit = std::min(deposits - 1, keys.firstDeposit - 1 + (deposits - keys.firstReference + 1) * 2 / 3);

    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    FreeText text;

    Batch geol("dpgeol", {"DEPNO", "DEPCLAN", "GEOLPROV", "LONGDEG", "LONGMIN", "LONGSEC", "EW", "LATDEG", "LATMIN",
                          "LATSEC", "NS", "LONGDD", "LATDD", "DATUM", "LLCOMPUTED"});
    Batch names("dpname", {"DEPNO", "RANK", "DEPNAME", "NAMETYPE"});
    Batch countries("dpctry", {"DEPNO", "RANK", "COUNTRY", "PROVSTATE"});
    Batch commodities("dpcom", {"DEPNO", "RANK", "COMMODITY"});
    Batch statuses("dpstatus", {"DEPNO", "RANK", "DEPSTAT"});
    Batch hosts("dphostrx", {"DEPNO", "RANK", "HOSTROCK", "HOSTRQUL", "AGEDATA"});
    Batch countryRocks("dpctryrx", {"DEPNO", "RANK", "CTRYROCK", "CTRYRQUL", "CTRYRNAM", "METGRADE", "AGEDATA"});
    // DPCRANK holds the RANK of the country rock row the protolith belongs to; DPHRANK does the
    // same for the host rock in the next two batches.
    Batch countryProtoliths("dpcproto", {"DEPNO", "DPCRANK", "RANK", "PROTOLTH", "PROTOQUL", "PROTONAM"});
    Batch hostProtoliths("dphproto", {"DEPNO", "DPHRANK", "RANK", "PROTOLTH", "PROTOQUL", "PROTONAM"});
    Batch hostStratigraphy("dphstrat", {"DEPNO", "DPHRANK", "RANK", "HOSTRNAM", "STRATLEVEL"});
    Batch igneousRocks("dpignrx", {"DEPNO", "RANK", "RIGNEOUS", "IGNCAT", "RIGNRQUL", "RIGNRNAM", "AGEDATA"});
    Batch features("dpcfeat", {"DEPNO", "RANK", "CFEAT", "CFTQUL", "CFTNAM"});
    Batch structures("dptstruc", {"DEPNO", "RANK", "TSTRUC", "TSTRCQUL", "TSTRCNAM"});
    Batch alterations("dpaltsig", {"DEPNO", "RANK", "ALTCAT", "ALTSIG", "AGEDATA"});
    Batch ages("dpagets", {"DEPNO", "RANK", "STARTAGE", "ENDAGE", "CTRYHOST"});
    Batch members("dpdg", {"DEPNO", "DGNO"});
    Batch groupGeol("dggeol", {"DGNO", "DEPCLAN", "LONGDD", "LATDD", "LLCOMPUTED"});
    Batch groupNames("dgname", {"DGNO", "RANK", "DGNAME", "NAMETYPE"});
    Batch groupCountries("dgctry", {"DGNO", "RANK", "COUNTRY", "PROVSTATE"});
    Batch groupCommodities("dgcom", {"DGNO", "RANK", "COMMODITY"});

    for (int g = 0; g < groups; ++g) {
        const int dgno = firstGroup + g;
        groupGeol.add({dgno, "Orogenic gold", -80.0 - 10 * unit(random), 46.0 + 8 * unit(random), false});
        groupNames.add({dgno, 1, QString("%1 %2 camp").arg(pick(random, kNameParts)).arg(g + 1), "Primary name"});
        groupCountries.add({dgno, 1, "Canada", pick(random, kCanadianProvinces)});
        groupCommodities.add({dgno, 1, pick(random, kCommodities)});
    }

    for (int depno = firstDeposit; depno <= lastDeposit; ++depno) {
        // The flag also decides GEOLPROV and the first country row, so that position, province and
        // country agree.
        const bool canadian = unit(random) < 0.4;
        // Canadian positions lie inside the southern map-sheet box; the others anywhere.
        const double lat = canadian ? 44.0 + 16.0 * unit(random) : -50.0 + 110.0 * unit(random);
        // The Canadian box is latitude 44 to 60 and longitude -60 to -120: a draw of 0.25 gives
        // longitude -75, stored with the letter W.
        const double lon = canadian ? -(60.0 + 60.0 * unit(random)) : -180.0 + 360.0 * unit(random);
        const Dms la = dms(lat), lo = dms(lon);
        geol.add({depno, QString("Clan %1").arg(depno % 97), canadian ? "Superior" : "Other", lo.degrees, lo.minutes,
                  lo.seconds, lon < 0 ? "W" : "E", la.degrees, la.minutes, la.seconds, lat < 0 ? "S" : "N", lon, lat,
                  "WGS84", false});
        // Cutting off the decimals gives one or two names at about 38 in 100 each, and three at
        // about 23 in 100.
        const int nameCount = 1 + int(unit(random) * 2.6);
        for (int r = 1; r <= nameCount; ++r)
            names.add({depno, r, QString("%1 %2 %3").arg(pick(random, kNameParts), pick(random, kNameKinds)).arg(depno),
                       r == 1 ? "Primary name" : "Alternate name"});
        // The product of two draws leans towards small values: 0.5 and 0.6 give 0.9 and so one
        // country, 0.9 and 0.8 give 2.16 and so three. About 70 in 100 deposits have just one.
        const int countryCount = 1 + int(unit(random) * unit(random) * 3);
        for (int r = 1; r <= countryCount; ++r) {
            if (canadian && r == 1)
                countries.add({depno, r, "Canada", pick(random, kCanadianProvinces)});
            else
                countries.add({depno, r, pick(random, kOtherCountries), QVariant()});
        }
        for (int r = 1; r <= 3; ++r)
            commodities.add({depno, r, pick(random, kCommodities)});
        statuses.add({depno, 1, pick(random, kStatuses)});
        // The only host rock of the deposit, at rank 1; the first 1 in the two optional host rows
        // below refers to it.
        hosts.add({depno, 1, pick(random, kHostRocks), text.qualifier(), false});
        if (text.chance(0.5))
            hostProtoliths.add({depno, 1, 1, text.any(kProtoliths), text.qualifier(), text.name(kUnitKinds)});
        if (text.chance(0.6))
            hostStratigraphy.add({depno, 1, 1, text.name(kUnitKinds), text.any(kStratLevels)});
        // The draw is scaled by 4 * 0.8 = 3.2 and cut, so 0, 1 and 2 rows come at about 31 in 100
        // each and 3 rows at about 6 in 100. n is drawn once, in the initialiser, and not again at
        // each pass.
        for (int r = 1, n = text.rows(3); r <= n; ++r) {
            countryRocks.add({depno, r, text.any(kCountryRocks), text.qualifier(), text.name(kUnitKinds),
                              text.any(kMetamorphicGrades), false});
            if (text.chance(0.4))
                countryProtoliths.add({depno, r, 1, text.any(kProtoliths), text.qualifier(), text.name(kUnitKinds)});
        }
        for (int r = 1, n = text.rows(2); r <= n; ++r) {
            const char* const* rock = text.igneousRock();
            igneousRocks.add({depno, r, rock[0], rock[1], text.qualifier(), text.name(kUnitKinds), false});
        }
        for (int r = 1, n = text.rows(2); r <= n; ++r)
            features.add({depno, r, text.any(kFeatures), text.qualifier(), text.name(kFeatureKinds)});
        for (int r = 1, n = text.rows(2); r <= n; ++r)
            structures.add({depno, r, text.any(kStructures), text.qualifier(), text.name(kFeatureKinds)});
        for (int r = 1, n = text.rows(2); r <= n; ++r)
            alterations.add({depno, r, text.any(kAlterationCategories), text.signature(), false});
        ages.add({depno, 1, "Archean", "Archean", "Host rock"});
        // Testing groups first keeps the remainder below from dividing by zero. With 24 groups
        // deposit 100 joins the one at 100 % 24 = 4, always a group that exists.
        if (groups > 0 && unit(random) < 0.3)
            members.add({depno, firstGroup + depno % groups});
    }

    // The batches are complete in memory by now. One transaction spares SQLite a commit for each
    // statement, which would dominate the time for this many rows.
    data::Transaction transaction(connection);
    if (keyOffset > 0)
        deleteDemoRecords(connection);
    QSet<QString> filled;
    // Masters come first: dpdg follows both the groups and the deposits it links, and the
    // protolith and stratigraphy rows follow the rock rows whose ranks they name.
    for (const Batch* batch : {&groupGeol, &groupNames, &groupCountries, &groupCommodities, &geol, &names, &countries,
                               &commodities, &statuses, &hosts, &ages, &members, &countryRocks,
                               &countryProtoliths, &hostProtoliths, &hostStratigraphy, &igneousRocks, &features,
                               &structures, &alterations}) {
        schema::insertRows(connection, batch->rows, schema::SchemaLevel::Level321);
        // Recorded even when the batch is empty, so fillEveryDetailTable leaves that table alone
        // too.
        filled.insert(batch->rows.table);
    }
    for (const TableRows& rows : syntheticRecords(keys)) {
        schema::insertRows(connection, rows, schema::SchemaLevel::Level321);
        filled.insert(rows.table);
    }
    if (variant.citations > 0) {
        // Must match the formula in Records::make, applied to the shortened range. With deposits
        // 1000, first deposit 11 and first reference 21 that range ends at 10 + 980 * 2 / 3 = 663,
        // so 653 deposits give 979 references, and with numbers 1 to 20 before them 999.
        const int references = (keys.lastDeposit - keys.firstDeposit + 1) * 3 / 2;  // as SyntheticRecords makes them
        // lastDeposit is still the full end of the range. The shortened range kept this deposit
        // out of makeCitations, so the dpref rows added here are its only ones.
        for (const TableRows& rows : citedDeposit(lastDeposit, keyOffset + keys.firstReference, references,
                                                  variant.citations))
            schema::insertRows(connection, rows, schema::SchemaLevel::Level321);
    }
    // Runs after all other inserts, when filled names every table written by the two loops above.
    if (everyDetailTable)
        fillEveryDetailTable(connection, filled, firstDeposit, lastDeposit);
    transaction.commit();
}

} // namespace

void generateVandraDatabase(const QString& path, int deposits, bool everyDetailTable, int keyOffset)
{
    generate(path, deposits, Variant{everyDetailTable, keyOffset});
}

void generateReferencesDatabase(const QString& path, int deposits, int citations)
{
    // With citations at 0 or below generate takes its ordinary path, and no deposit gets the many
    // citations. The offset of 0 keeps the demo's records.
    generate(path, deposits, Variant{false, 0, citations});
}

} // namespace vandra::bench
