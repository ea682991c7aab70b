#pragma once
// The page fixture on a database of schema level 3.19, with the context set for the pages of that level.
// captionsChanged() gives every word of the caption set another text, so that a test shows which words
// come from the program's fixed texts.
#include "PageFixture.h"

namespace tessik::test {

class Level319Test : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        if (!IsSkipped())
            ctx->Level319 = true;
    }
    void captionsChanged()
    {
        exec("update tk_captions set CAPTION = 'x' || CAPTION");
        reload();
        ctx->Level319 = true;
    }
    // A nested table as level 3.19 opens it: no blank after "cellpadding=".
    static QString nested319(const QList<std::pair<QString, QString>>& rows)
    {
        return nested(rows).replace("cellpadding= \"2\"", "cellpadding=\"2\"");
    }
};

#define TESSIK_319_VARIANTS(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Pages319, Suite,                                                                \
                             ::testing::Values(PageVariant{Kind::SQLite, SchemaLevel::Level319},            \
                                               PageVariant{Kind::PostgreSQL, SchemaLevel::Level319}),       \
                             ::tessik::test::pageVariantName)

} // namespace tessik::test
