// The translation of Jet SQL forms.
#include <gtest/gtest.h>
#include "platform/data/JetSql.h"

namespace vandra::data {

// Runs a table of Jet statements through translateJetSql once for each database kind and compares
// the resulting text exactly. For the file kind the delete forms change; for the server kind
// bracketed names and double-quoted values change too.
TEST(JetSql, TranslatesTheFormsTheOtherKindsReject)
{
    struct Case { const char* jet; const char* sqlite; const char* server; };
    // On the server, brackets go unless the name needs quoting, as odd name does for its space. A
    // double-quoted value gets single quotes and its apostrophe is doubled, so O'B% becomes
    // 'O''B%'.
    const Case cases[] = {
        {"delete * from dpname where DEPNO = 5", "delete from dpname where DEPNO = 5", "delete from dpname where DEPNO = 5"},
        {"DELETE  *  FROM x", "delete from x", "delete from x"},
        {"select [DEPNO], [odd name] from dpgeol", "select [DEPNO], [odd name] from dpgeol", "select DEPNO, \"odd name\" from dpgeol"},
        {"select * from refmain where SRCTP = \"SV\"", "select * from refmain where SRCTP = \"SV\"", "select * from refmain where SRCTP = 'SV'"},
        {"where NAME like \"O'B%\"", "where NAME like \"O'B%\"", "where NAME like 'O''B%'"},
        {"select \"DEPNO\" from t where X = 'a \"q\" [b]'", "select \"DEPNO\" from t where X = 'a \"q\" [b]'", "select \"DEPNO\" from t where X = 'a \"q\" [b]'"},
        {"select count(*) from t", "select count(*) from t", "select count(*) from t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translateJetSql(c.jet, DatabaseKind::File), QString(c.sqlite)) << c.jet;
        EXPECT_EQ(translateJetSql(c.jet, DatabaseKind::Server), QString(c.server)) << c.jet;
    }
}

} // namespace vandra::data
