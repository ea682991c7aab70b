#include "SyntheticVandra.h"

#include <random>
#include <QFile>
#include "platform/data/Connection.h"
#include "schema/Builder.h"
#include "schema/DemoCoordinates.h"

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

// Rows of one table gathered before they are written.
struct Batch {
    TableRows rows;
    Batch(const char* table, QStringList columns) { rows.table = table, rows.columns = std::move(columns); }
    void add(QVariantList values) { rows.rows.append(std::move(values)); }
};

template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&values)[N])
{
    return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

} // namespace

void generateVandraDatabase(const QString& path, int deposits)
{
    QFile::remove(path);
    data::Connection connection;
    connection.openSqliteFile(path, true);
    schema::BuildOptions options;
    options.withDemoData = true;
    schema::buildDatabase(connection, options);

    const int firstDeposit = connection.scalar("SELECT MAX(DEPNO) FROM dpgeol").toInt() + 1;
    const int firstGroup = connection.scalar("SELECT MAX(DGNO) FROM dggeol").toInt() + 1;
    const int references = connection.scalar("SELECT MAX(REFNO) FROM refmain").toInt();
    const int groups = std::max(0, (deposits - firstDeposit + 1) / 40);

    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    Batch geol("dpgeol", {"DEPNO", "DEPCLAN", "GEOLPROV", "LONGDEG", "LONGMIN", "LONGSEC", "EW", "LATDEG", "LATMIN",
                          "LATSEC", "NS", "LONGDD", "LATDD", "DATUM", "LLCOMPUTED"});
    Batch names("dpname", {"DEPNO", "RANK", "DEPNAME", "NAMETYPE"});
    Batch countries("dpctry", {"DEPNO", "RANK", "COUNTRY", "PROVSTATE"});
    Batch commodities("dpcom", {"DEPNO", "RANK", "COMMODITY"});
    Batch statuses("dpstatus", {"DEPNO", "RANK", "DEPSTAT"});
    Batch hosts("dphostrx", {"DEPNO", "RANK", "HOSTROCK", "AGEDATA"});
    Batch ages("dpagets", {"DEPNO", "RANK", "STARTAGE", "ENDAGE", "CTRYHOST"});
    Batch cited("dpref", {"DEPNO", "REFNO"});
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

    for (int depno = firstDeposit; depno <= deposits; ++depno) {
        const bool canadian = unit(random) < 0.4;
        // Canadian positions lie inside the southern map-sheet box; the others anywhere.
        const double lat = canadian ? 44.0 + 16.0 * unit(random) : -50.0 + 110.0 * unit(random);
        const double lon = canadian ? -(60.0 + 60.0 * unit(random)) : -180.0 + 360.0 * unit(random);
        const Dms la = dms(lat), lo = dms(lon);
        geol.add({depno, QString("Clan %1").arg(depno % 97), canadian ? "Superior" : "Other", lo.degrees, lo.minutes,
                  lo.seconds, lon < 0 ? "W" : "E", la.degrees, la.minutes, la.seconds, lat < 0 ? "S" : "N", lon, lat,
                  "WGS84", false});
        const int nameCount = 1 + int(unit(random) * 2.6);
        for (int r = 1; r <= nameCount; ++r)
            names.add({depno, r, QString("%1 %2 %3").arg(pick(random, kNameParts), pick(random, kNameKinds)).arg(depno),
                       r == 1 ? "Primary name" : "Alternate name"});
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
        hosts.add({depno, 1, pick(random, kHostRocks), false});
        ages.add({depno, 1, "Archean", "Archean", "Host rock"});
        cited.add({depno, 1 + depno % std::max(1, references)});
        if (groups > 0 && unit(random) < 0.3)
            members.add({depno, firstGroup + depno % groups});
    }

    data::Transaction transaction(connection);
    for (const Batch* batch : {&groupGeol, &groupNames, &groupCountries, &groupCommodities, &geol, &names, &countries,
                               &commodities, &statuses, &hosts, &ages, &cited, &members})
        schema::insertRows(connection, batch->rows, schema::SchemaLevel::Level321);
    transaction.commit();
}

} // namespace vandra::bench
