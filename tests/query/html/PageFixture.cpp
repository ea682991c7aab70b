/*
 * Each test gets a new database of the kind and schema level named by its parameter, filled with
 * default captions and, unless demo data is wanted, a few rows of its own. The summary is built
 * from those rows, and reload() then opens the database the way the program does and makes the
 * page context. A test that changes captions afterwards calls reload() again to have them read.
 */
#include "PageFixture.h"

#include "query/core/globals.h"
#include "query/core/pagecaptions.h"
#include "schema/Builder.h"
#include "shell/core/summary/SummaryBuilder.h"

namespace tessik::test {

std::string pageVariantName(const ::testing::TestParamInfo<PageVariant>& info)
{
    QString name = vandra::test::kindName(info.param.kind) + '_' + vandra::schema::levelText(info.param.level);
    // Googletest allows only letters, digits and underscores in parameter names, so the point in a
    // level's text is replaced.
    return name.replace('.', '_').toStdString();
}

void PageTest::SetUp()
{
    // Saved before the PostgreSQL check, which may leave SetUp early: TearDown runs even for a
    // skipped test and restores this locale.
    m_savedLocale = QLocale();
    // A fixed locale keeps the written pages independent of the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::Canada));
    if (GetParam().kind == Kind::PostgreSQL)
        VANDRA_REQUIRE_POSTGRES();
    db = std::make_unique<vandra::test::TestDatabase>(GetParam().kind);
    writer.open(db->connectionString());
    vandra::schema::BuildOptions options;
    options.level = GetParam().level;
    options.withCaptions = true;
    options.withDemoData = withDemoData();
    vandra::schema::buildDatabase(writer, options);
    // The caption table holds the default captions; a test changes the one it needs.
    for (const PageCaptionKey& key : pageCaptionKeys())
        writer.execute("update tk_captions set CAPTION = ? where EKEY = ? and FIELDNAME = ?",
                       {QString::fromUtf8(key.defaultText), QString::fromLatin1(key.ekey), QString::fromLatin1(key.fieldName)});
    if (!withDemoData()) {
        exec("insert into dpgeol (DEPNO, LATDD, LONGDD) values (1, 48.5, -81.25)");
        exec("insert into dpname (DEPNO, RANK, DEPNAME) values (1, 1, 'Kestrel')");
        exec("insert into dggeol (DGNO) values (1)");
        exec("insert into mine (MINENO, MINENAME) values (1, 'North shaft')");
    }
    // Has to follow the inserts, since the summary is derived from the rows present now. Rows a
    // test adds later are not in it.
    kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
    EntityKeyField = "DEPNO";
    DatabaseName = "Test database";
    reload();
}

void PageTest::TearDown()
{
    // Users go before what they use: the context was built on the query and the global object.
    // After a skipped SetUp the pointers are empty and reset() does nothing.
    ctx.reset();
    query.reset();
    global.reset();
    QLocale::setDefault(m_savedLocale);
}

void PageTest::exec(const QString& sql)
{
    writer.execute(sql);
}

// Replaces all three objects, so references to the old context become invalid and settings made on
// it are lost; a level 3.19 test has to set Level319 again.
void PageTest::reload()
{
    // Dropped before global is assigned, because that assignment destroys the old object they were
    // built with.
    ctx.reset();
    query.reset();
    global = std::make_unique<TdmGlobalC>();
    global->OpenDatabase(db->connectionString());
    global->UpgradeLevel = vandra::schema::levelText(GetParam().level);
    query = std::make_unique<TdmQuery>();
    query->LoadSummaryAndMetadata("DP", *global, nullptr);
    ctx = std::make_unique<PageContext>(*global, *query);
    ctx->TableBorder = "\"1\"";
    ctx->BeginGeneration();
}

// Builds the expected text of a nested table as one line. The captions and lists are inserted as
// they are, so the caller passes them already escaped. The blank after "cellpadding=" belongs to
// the expected markup.
QString PageTest::nested(const QList<std::pair<QString, QString>>& rows)
{
    QString text = "<table border=\"1\" cellspacing=\"2\" cellpadding= \"2\">";
    for (const auto& [caption, list] : rows)
        text += "<tr><td class=\"righttop\">" + caption + "</td><td class=\"lefttop\">" + list + "</td></tr>";
    return text + "</table>";
}

} // namespace tessik::test
