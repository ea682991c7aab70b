/*
 * Rebuilds tk_recordcount, dg_summary and dp_summary inside one transaction, committed after the
 * last step. The policy chooses the create statements, the text rules and whether map-sheet rows
 * are added. Each summary is filled from one query over the geology rows in key order, while the
 * name and commodity rows, and the country rows if needed, are read alongside and matched by key.
 * The map-sheet step comes after its summary is filled, because it takes coordinates and countries
 * from there.
 */
#include "shell/core/summary/SummaryBuilder.h"

#include <optional>
#include <QHash>
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/data/Table.h"
#include "platform/ui/Progress.h"
#include "schema/Schema.h"
#include "shell/core/summary/SummaryTexts.h"
#include "shell/core/summary/nts.h"

namespace kolvik {

using vandra::data::Connection;
using vandra::data::DatabaseError;
using vandra::data::Statement;

// The names that differ between the two runs of the same code. Table names are formed from the
// code, so table("geol") is "dggeol" for dg and "dpgeol" for dp.
struct SummaryBuilder::Entity {
    QString code;       // "dg", "dp"
    QString key;        // "DGNO", "DEPNO"
    QString nameColumn; // "DGNAME", "DEPNAME"
    QString table(const char* suffix) const { return code + QLatin1String(suffix); }
};

namespace {


const QString kRecordCount = QStringLiteral("tk_recordcount");

// Widths of the summary's text columns: composed texts longer than these are cut.
constexpr int kCountryWidth = 35, kLocationWidth = 30, kNamesWidth = 200, kCommoditiesWidth = 100,
              kClanWidth = 50, kDbNameWidth = 30, kCompByWidth = 200, kRelDateWidth = 10;

const QString kLowerCaseRecordCount = QStringLiteral(
    "create table tk_recordcount (  tablename varchar(16) not null,  recordcount integer,  "
    "constraint pk_tk_recordcount primary key (tablename));");

// The key is used for the summaries alone; tk_recordcount has fixed columns, so its caller passes
// an empty one.
QString inlineCreateStatement(const QString& table, const QString& key)
{
    if (table == kRecordCount)
        return QStringLiteral("create table tk_recordcount (  TABLENAME varchar(16) primary key,  RECORDCOUNT integer);");
    return QStringLiteral("create table %1(  %2 integer primary key,  COUNTRY varchar(35),  LOCATION varchar(30),  "
                          "ALLNAMES varchar(200),  COMMODITIES varchar(100),  DEPCLAN varchar(50),  LONGDD float,  "
                          "LATDD float,  DBNAME varchar(30),  COMPBY varchar(200),  RELDATE varchar(10))")
        .arg(table, key);
}

// Takes the statement from the schema's derived tables and throws for a name that is not among
// them, so a wrong name stops the build.
QString namedCreateStatement(const QString& table)
{
    for (const vandra::schema::DerivedTable& derived : vandra::schema::derivedTables())
        if (derived.name.compare(table, Qt::CaseInsensitive) == 0)
            return derived.createStatement;
    throw DatabaseError(QStringLiteral("No create statement for %1").arg(table));
}

// Empty text rather than NULL, cut to the column's width.
QVariant cut(const QString& text, int width)
{
    // The literal is an empty string that is not null, whereas the text passed in may be a null
    // QString.
    return text.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(text.left(width));
}

// Rows of one detail table ordered by key and RANK, read alongside the geology rows (also in key order).
class DetailRows {
public:
    DetailRows(const Connection& connection, const QString& sql) : m_select(connection, sql)
    {
        // The first row is read at once, so m_key is ready for the first comparison.
        m_select.exec();
        step();
    }
    // Calls `take` with the statement on each row of `key`, in RANK order (its value columns from 2 on);
    // skips rows of smaller keys.
    template <typename Take>
    void forRowsOf(qlonglong key, Take take)
    {
        // Reading goes forward only, so callers must ask for keys in ascending order. With rows of
        // keys 3, 3 and 7, asking for 5 skips both 3s and takes nothing, and the 7 waits for a
        // later call.
        while (m_more && m_key < key)
            step();
        while (m_more && m_key == key) {
            take(m_select);
            step();
        }
    }

private:
    void step()
    {
        m_more = m_select.next();
        // After the last row m_key keeps its old value, so it means something only while m_more is
        // true.
        if (m_more)
            m_key = m_select.value(0).toLongLong();
    }

    Statement m_select;
    bool m_more = false;
    qlonglong m_key = 0;
};

QString detailSql(const QString& table, const QString& key, const QString& columns)
{
    // A NULL key would be read as 0 and belongs to no record, so such rows are left out. forRowsOf
    // depends on this order.
    return QStringLiteral("select %2, RANK, %3 from %1 where %2 is not null order by %2, RANK").arg(table, key, columns);
}

// The first value column of the rows of `key`, into `values` (emptied first; its room is kept).
void readValues(DetailRows& rows, qlonglong key, QVariantList& values)
{
    values.clear();
    rows.forRowsOf(key, [&values](const Statement& row) { values.append(row.value(2)); });
}

} // namespace

SummaryBuilder::SummaryBuilder(Connection& connection, const SummaryPolicy& policy, vandra::ui::Progress* progress,
                               RowStamp stamp)
    : m_connection(connection), m_policy(policy), m_progress(progress), m_stamp(std::move(stamp))
{
}

// The count comes as a function because finding it may cost a query; it is called only when there
// is a progress display. The steps are constructed inside the optional, without being copied or
// moved.
std::optional<vandra::ui::ProgressSteps> SummaryBuilder::progressSteps(const std::function<int()>& items) const
{
    if (!m_progress)
        return std::nullopt;
    return std::optional<vandra::ui::ProgressSteps>(std::in_place, *m_progress, items());
}

void SummaryBuilder::dropIfPresent(const QString& table)
{
    // Names are compared ignoring case (an upper-case DP_SUMMARY is dropped all the same) and quoted in
    // the catalogue's spelling.
    if (const std::optional<QString> name = m_connection.catalogName(table))
        m_connection.execute(QStringLiteral("drop table %1;").arg(m_connection.quoteName(*name)));
}

void SummaryBuilder::Build()
{
    vandra::data::Transaction transaction(m_connection);
    // Under this policy the old summaries are already gone while the records are counted;
    // otherwise each one stays until its own turn to be created again.
    if (m_policy.dropAllFirst) {
        for (const QString& table : {kRecordCount, QStringLiteral("dg_summary"), QStringLiteral("dp_summary")})
            dropIfPresent(table);
    }
    // Counted before the summaries and map-sheet rows are written, so the counts hold nothing that
    // those later steps add.
    BuildRecordCount();
    BuildSummaryTables();
    transaction.commit();
}

void SummaryBuilder::BuildRecordCount()
{
    if (m_stepStart)
        m_stepStart(kRecordCount);
    dropIfPresent(kRecordCount);
    // The lower-case form wins when both policy flags are set.
    m_connection.execute(m_policy.lowerCaseRecordCount ? kLowerCaseRecordCount
                         : m_policy.namedConstraints   ? namedCreateStatement(kRecordCount)
                                                       : inlineCreateStatement(kRecordCount, {}));
    // The names are collected in full first: this gives the progress bar its total and ends the
    // query on tabledoc before the counting starts.
    QStringList tables;
    {
        Statement documented(m_connection, QStringLiteral("select TABLENAME from tabledoc"));
        documented.exec();
        while (documented.next())
            tables << documented.value(0).toString();
    }
    const std::optional<vandra::ui::ProgressSteps> steps = progressSteps([&] { return int(tables.size()); });
    // A documented name reaches SQL only as a table the catalogue knows, in its spelling.
    QHash<QString, QString> catalogue;
    // Keyed by the lower-case name, so "DPGEOL" in tabledoc finds dpgeol. Of two catalogue names
    // that differ only in case, the later one is kept.
    for (const QString& name : m_connection.tableNames(true))
        catalogue.insert(name.toLower(), name);
    for (const QString& table : tables) {
        const QString name = catalogue.value(table.toLower());
        // An unknown name stops the whole build instead of being skipped, and the exception passes
        // the commit by.
        if (name.isEmpty())
            throw DatabaseError(QStringLiteral("tabledoc lists the table \"%1\", which the database does not have.").arg(table));
        const QVariant count = m_connection.scalar(QStringLiteral("select count(*) from %1").arg(m_connection.quoteName(name)));
        // The row is stored under tabledoc's spelling, while the count used the catalogue's.
        m_connection.execute(QStringLiteral("insert into tk_recordcount (TABLENAME, RECORDCOUNT) values (?, ?)"),
                             {table, count.toLongLong()});
        // steps holds a value only when there is a progress display, so m_progress is not null
        // here.
        if (steps) {
            m_progress->setText(table);
            steps->advance();
        }
    }
}

void SummaryBuilder::createSummaryTable(const Entity& entity)
{
    const QString table = entity.table("_summary");
    if (m_stepStart)
        m_stepStart(table);
    dropIfPresent(table);
    m_connection.execute(m_policy.namedConstraints ? namedCreateStatement(table)
                                                   : inlineCreateStatement(table, entity.key));
}

void SummaryBuilder::BuildSummaryTables()
{
    // The two entities are handled one after the other, and each needs its summary created, then
    // filled, before the map-sheet step can read it.
    for (const Entity& entity : {Entity{"dg", "DGNO", "DGNAME"}, Entity{"dp", "DEPNO", "DEPNAME"}}) {
        createSummaryTable(entity);
        FillSummaryTable(entity);
        if (m_policy.fillMapSheets)
            FillNtsRecords(entity);
    }
}

void SummaryBuilder::FillSummaryTable(const Entity& entity)
{
    // Only the first dbversion row is read. Without one these stay null, and the name and compiler
    // texts become empty.
    QVariant dbName, compBy, relDate;
    {
        Statement version(m_connection, QStringLiteral("select dbname,compby,reldate from dbversion"));
        version.exec();
        if (version.next()) {
            dbName = version.value(0);
            compBy = version.value(1);
            relDate = version.value(2);
        }
    }
    const QVariant dbNameText = cut(dbName.isNull() ? QString() : dbName.toString(), kDbNameWidth);
    const QVariant compByText = cut(compBy.isNull() ? QString() : compBy.toString(), kCompByWidth);
    const QVariant relDateText = cut(ReleaseDateText(relDate), kRelDateWidth);

    const QString geology = entity.table("geol");
    const QString countries = entity.table("ctry");
    // One row per geology row with a RANK 1 country row or none; ordered by key so that the detail
    // lists can be read alongside.
    const QString from = QStringLiteral("from %2 g left outer join %3 c on c.%1 = g.%1 where (c.RANK is null) or (c.RANK = 1)")
                             .arg(entity.key, geology, countries);
    // The loop below takes these columns by number: 0 is the key, 1 to 8 the parts of the
    // position, 9 and 10 the decimal coordinates, 11 the clan and 12 the country. A new column
    // belongs at the end, or the numbers shift.
    Statement rows(m_connection,
                   QStringLiteral("select g.%1, LATDEG, LATMIN, LATSEC, NS, LONGDEG, LONGMIN, LONGSEC, EW, LONGDD, LATDD, "
                                  "DEPCLAN, c.COUNTRY %2 order by g.%1")
                       .arg(entity.key, from));
    // The bar counts the rows to come; they are counted only when a window shows them.
    const std::optional<vandra::ui::ProgressSteps> steps = progressSteps([&] {
        return m_connection.scalar(QStringLiteral("select count(*) ") + from).toInt();
    });
    // The country rows are read only for the composed country text.
    std::optional<DetailRows> countryRows;
    if (!m_policy.firstCountryOnly)
        countryRows.emplace(m_connection, detailSql(countries, entity.key, QStringLiteral("COUNTRY, PROVSTATE")));
    // These readers are opened once and move on as the loop's keys rise, which saves a query for
    // each record. That holds only while the geology rows come in the same key order.
    DetailRows nameRows(m_connection, detailSql(entity.table("name"), entity.key, entity.nameColumn));
    DetailRows commodityRows(m_connection, detailSql(entity.table("com"), entity.key, QStringLiteral("COMMODITY")));

    // Parameter 0 is the key, and 1 to 10 follow the column list.
    Statement insert(m_connection,
                     QStringLiteral("insert into %1 (%2, COUNTRY, LOCATION, ALLNAMES, COMMODITIES, DEPCLAN, LONGDD, LATDD, "
                                    "DBNAME, COMPBY, RELDATE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(entity.table("_summary"), entity.key));
    // The version's values are the same in every row: bound once, they stay bound for each run.
    insert.bind(8, dbNameText);
    insert.bind(9, compByText);
    insert.bind(10, relDateText);
    const bool emptyForNull = m_policy.emptyClanAndZeroCoordinates;
    // A NULL becomes 0.0 only under the policy that asks for it; other values pass unchanged.
    const auto coordinate = [emptyForNull](const QVariant& v) { return v.isNull() && emptyForNull ? QVariant(0.0) : v; };

    // Filled anew for each record; they keep their room from one record to the next.
    QList<CountryRow> countryList;
    QVariantList names, commodities;
    rows.exec();
    // Empty at first, so a first key of 0 is not taken for a repeat.
    std::optional<qlonglong> previous;
    while (rows.next()) {
        // Advanced before the test for repeats, because the total counts the joined rows with
        // repeats included.
        if (steps)
            steps->advance();
        const qlonglong id = rows.value(0).toLongLong();
        // A record with a RANK 1 row and a country row without rank would come twice.
        if (previous == id)
            continue;
        previous = id;
        insert.bind(0, id);
        if (countryRows) {
            countryList.clear();
            countryRows->forRowsOf(id, [&countryList](const Statement& row) {
                countryList.append(CountryRow{row.value(2), row.value(3)});
            });
            insert.bind(1, cut(CountryText(countryList, m_policy), kCountryWidth));
        } else {
            const QVariant firstCountry = rows.value(12);
            // Unlike the composed country text, a missing country stays NULL here.
            insert.bind(1, firstCountry.isNull() ? QVariant() : QVariant(firstCountry.toString().left(kCountryWidth)));
        }
        const Position position{rows.value(1), rows.value(2), rows.value(3), rows.value(4),
                                rows.value(5), rows.value(6), rows.value(7), rows.value(8)};
        insert.bind(2, cut(LocationText(position, m_policy), kLocationWidth));
        readValues(nameRows, id, names);
        insert.bind(3, cut(JoinedText(names, m_policy), kNamesWidth));
        readValues(commodityRows, id, commodities);
        insert.bind(4, cut(JoinedText(commodities, m_policy), kCommoditiesWidth));
        const QVariant clanValue = rows.value(11);
        // A NULL clan follows the same policy flag as the coordinates, while a stored empty clan
        // stays empty text either way.
        insert.bind(5, clanValue.isNull() ? (emptyForNull ? QVariant(QStringLiteral("")) : QVariant())
                                          : cut(clanValue.toString(), kClanWidth));
        insert.bind(6, coordinate(rows.value(9)));
        insert.bind(7, coordinate(rows.value(10)));
        insert.run();
    }
}

// Adds map-sheet rows for Canadian records that have coordinates but no sheet row yet. The
// candidates come from the finished summary; the sheet ids are computed from each position, looked
// up in ntsmaps and appended to dgnts or dpnts. Records that already have a sheet row are left
// alone, so a later build does not add the same sheets again.
void SummaryBuilder::FillNtsRecords(const Entity& entity)
{
    struct Candidate {
        qlonglong key;
        double latitude;
        double longitude;
    };
    // Gathered in full before the first row is added, because the query leaves out keys found in
    // the very table that is then filled.
    QList<Candidate> candidates;
    {
        // The pattern only narrows the rows read, the test below decides: a country text that holds "CANADA"
        // once in upper case holds "canad" in ASCII letters of either case. SQLite's LIKE ignores their case.
        const QString like = m_connection.kind() == vandra::data::DatabaseKind::File ? QStringLiteral("like")
                                                                                     : QStringLiteral("ilike");
        Statement select(m_connection,
                         QStringLiteral("select %1,latdd,longdd,country from %2_summary where (not ((latdd is null) or "
                                        "(longdd is null))) and (%1 not in (select distinct %1 from %2nts)) "
                                        "and country %3 '%canad%'")
                             .arg(entity.key, entity.code, like));
        select.exec();
        // The longitude is made positive: a stored -75.5 becomes 75.5, so subtracting from it
        // below moves east.
        while (select.next())
            if (select.value(3).toString().toUpper().contains(QLatin1String("CANADA")))
                candidates << Candidate{select.value(0).toLongLong(), select.value(1).toDouble(),
                                        std::abs(select.value(2).toDouble())};
    }
    if (candidates.isEmpty())
        return;

    vandra::data::Table sheets;
    sheets.SetConnection(&m_connection);
    sheets.SetTableName(entity.table("nts"));
    sheets.Open();
    Statement lookup(m_connection,
                     QStringLiteral("select MAPID,NTSP,NTSS,NTST,QUADRANT,NTSNAME from ntsmaps where MAPID = ?"));
    // The same order as in the select above, since the copy below pairs column and value by index;
    // a column added to one has to be added to the other and to the count of 6.
    static const char* const kSheetColumns[] = {"MAPID", "NTSP", "NTSS", "NTST", "QUADRANT", "NTSNAME"};

    for (const Candidate& c : candidates) {
        const double lat = c.latitude;
        const double lon = c.longitude;
        QStringList ids;
        // The sheet computed for the point itself comes first, and its neighbours follow.
        ids << NtsMapSheetId(lat, lon);
        // Edges between sheets lie at multiples of 1 / eastScale degrees: 0.5 below latitude 68, 1
        // from 68 to below 80, and 2 from 80 on. Longitude 100.5 is an edge at latitude 60, where
        // 100.5 * 2 = 201, but not at latitude 70.
        const double eastScale = lat < 68 ? 2.0 : lat < 80 ? 1.0 : 0.5;
        // True on a multiple of a quarter degree: 45.25 * 4 = 181 is whole, 45.3 * 4 is not. The
        // exact comparison works because quarters have an exact binary form.
        const bool southEdge = lat * 4 == std::floor(lat * 4);
        const bool eastEdge = lon * eastScale == std::floor(lon * eastScale);
        // A point on a shared edge gets the sheets of both sides. The shift of 0.1 degree is less
        // than a sheet's height or width, so it lands in the direct neighbour.
        if (southEdge)
            ids << NtsMapSheetId(lat - 0.1, lon);
        if (eastEdge)
            ids << NtsMapSheetId(lat, lon - 0.1);
        // On a corner the diagonal neighbour is added too: latitude 45.25 with longitude 75.5 also
        // tries (45.15, 75.5), (45.25, 75.4) and (45.15, 75.4).
        if (southEdge && eastEdge)
            ids << NtsMapSheetId(lat - 0.1, lon - 0.1);
        // The joined text is empty only when every id is, and then the record gets no sheet.
        if (ids.join(QString()).isEmpty())
            continue;
        for (qsizetype n = 0; n < ids.size(); ++n) {
            if (ids.at(n).isEmpty())
                continue;
            lookup.bind(0, ids.at(n));
            lookup.exec();
            // A sheet that ntsmaps does not list adds no row.
            if (!lookup.next())
                continue;
            sheets.Append();
            sheets.FieldByName(entity.key)->SetValue(c.key);
            // The rank is the id's place in the list, so gaps can occur: if the first sheet is not
            // in ntsmaps, the second still gets RANK 2.
            sheets.FieldByName(QStringLiteral("RANK"))->SetValue(int(n + 1));
            for (int i = 0; i < 6; ++i)
                sheets.FieldByName(QLatin1String(kSheetColumns[i]))->SetValue(lookup.value(i));
            lookup.finish();
            // The stamp, when one was given, fills fields of the row still being appended, so it
            // has to come before Post.
            if (m_stamp)
                m_stamp(sheets);
            sheets.Post();
        }
    }
    sheets.Close();
}

} // namespace kolvik
