#pragma once
// A database for the page builders: the schema with its metadata and caption table on either kind,
// one deposit, deposit group and mine to hang rows on (or the demo's records), the query modules loaded
// for deposits, and a page context started as a generation starts it. The caption table holds the
// default captions. The locale is fixed ('.' decimal, ',' thousands, '-' in dates).
#include <memory>
#include "platform/ui/QtPrinters.h"
#include <gtest/gtest.h>
#include <QLocale>
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/html/pagecontext.h"
#include "schema/Ddl.h"

namespace tessik::test {

using vandra::schema::SchemaLevel;
using vandra::test::Kind;

struct PageVariant {
    Kind kind;
    SchemaLevel level;
};
std::string pageVariantName(const ::testing::TestParamInfo<PageVariant>& info);

class PageTest : public ::testing::TestWithParam<PageVariant> {
protected:
    void SetUp() override;
    void TearDown() override;
    // A suite that wants the demo's records in place of the fixture's three bare ones says so.
    virtual bool withDemoData() const { return false; }

    // A statement on a writable connection.
    void exec(const QString& sql);
    // Loads the metadata copies again (after a change to tabledoc or columndoc) and restarts the context.
    void reload();

    // Expected markup: a column's caption as labelled values show it, a table's bold caption, a
    // wrapped fragment, and a nested table of (caption markup, list) rows.
    QString caption(const char* table, const char* column) const { return ctx->captions.FormatCaption(table, column, false); }
    QString bold(const char* table) const { return ctx->captions.FormatCaption(table, "", false); }
    static QString span(const QString& text) { return "<span class=\"all\">" + text + "</span>"; }
    static QString nested(const QList<std::pair<QString, QString>>& rows);

    std::unique_ptr<vandra::test::TestDatabase> db;
    vandra::data::Connection writer;
    std::unique_ptr<TdmGlobalC> global;
    std::unique_ptr<TdmQuery> query;
    std::unique_ptr<PageContext> ctx;

private:
    QLocale m_savedLocale;
};

#define TESSIK_PAGE_VARIANTS(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Pages, Suite,                                                                   \
                             ::testing::Values(PageVariant{Kind::SQLite, SchemaLevel::Level321},            \
                                               PageVariant{Kind::PostgreSQL, SchemaLevel::Level322}),       \
                             ::tessik::test::pageVariantName)

} // namespace tessik::test
