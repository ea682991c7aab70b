// The rock sections: rank-led entries, qualifiers, and the nested table of third-level lists.
#include "PageFixture.h"
#include "query/html/rocks.h"

namespace tessik::test {

// Checks the host, country and igneous rock sections that RockSections builds for deposits and for
// groups. An entry's stored rank is printed in front of it and is also the key by which
// third-level rows (DPHRANK, DPCRANK, DGCRANK, DGRRANK) find their entry. The table name and key
// field passed in decide whether deposit or group tables are read. Entries are joined by the
// separator, while a nested table follows its entry directly.
class RocksTest : public PageTest {
protected:
    RockSections rocks() { return RockSections(*ctx); }
};

TEST_P(RocksTest, HostRocksLeadWithTheirRankAndNestTheirLists)
{
    // Ranks 2, 4 and 5 leave gaps, so a running counter in place of the stored rank would fail
    // here.
    exec("insert into dphostrx (DEPNO, RANK, HOSTCAT, HOSTROCK, HOSTRQUL) values (1, 2, 'volcanic', 'basalt', 'pillowed')");
    // An entry with nothing but a rank still appears, as "(4) " with its closing blank, and gets
    // no nested table.
    exec("insert into dphostrx (DEPNO, RANK) values (1, 4)");
    exec("insert into dphostrx (DEPNO, RANK, HOSTRQUL, HSERIES, COMPONENT) values (1, 5, 'banded', 'Kestrel & Co', 'Main')");
    // A qualifier follows its rock after a blank, "altered (strongly)", and loses that blank when
    // it stands alone, "(weakly)".
    exec("insert into dphlith (DEPNO, DPHRANK, RANK, LITHCOMP, LITHQUAL) values (1, 2, 1, 'massive', NULL), "
         "(1, 2, 2, 'altered', 'strongly'), (1, 2, 3, NULL, 'weakly')");
    exec("insert into dphform (DEPNO, DPHRANK, RANK, HFORM) values (1, 2, 1, 'sill'), (1, 5, 1, 'dyke')");
    // Row 3 has a qualifier and a name but no rock: here the leading blank stays and no semicolon
    // precedes the name, giving " (mafic)" and then the caption. Row 2, without a name, is a plain
    // "(mafic)".
    exec("insert into dphproto (DEPNO, DPHRANK, RANK, PROTOLTH, PROTOQUL, PROTONAM) values (1, 2, 1, 'tuff', 'felsic', 'Blake'), "
         "(1, 2, 2, NULL, 'mafic', NULL), (1, 2, 3, NULL, 'mafic', 'Rook')");
    exec("insert into dphstruc (DEPNO, DPHRANK, RANK, HSTRUC) values (1, 2, 1, 'foliated')");
    // This list is joined by commas, not by the separator passed in. Row 2 has a level but no name
    // and is dropped whole, so the result is "A 3, B".
    exec("insert into dphstrat (DEPNO, DPHRANK, RANK, HOSTRNAM, STRATLEVEL) values (1, 2, 1, 'A', '3'), (1, 2, 2, NULL, '5'), "
         "(1, 2, 3, 'B', NULL)");
    const QString name = caption("dphproto", "PROTONAM");
    // Forms come before protoliths, structures, lithology and stratigraphy, whatever the order of
    // the inserts. Entry 5 has only a form, so its nested table has a single row.
    EXPECT_EQ(rocks().FormatHostRocks("dphostrx", "1", "<br />", "DEPNO"),
              span("(2) volcanic; basalt (pillowed)")
                  + nested({{bold("dphform"), "sill"},
                            {bold("dphproto"), "tuff (felsic); " + name + " Blake<br />(mafic)<br /> (mafic)" + name + " Rook"},
                            {bold("dphstruc"), "foliated"},
                            {bold("dphlith"), "massive<br />altered (strongly)<br />(weakly)"},
                            {bold("dphstrat"), "A 3, B"}})
                  + "<br />" + span("(4) ") + "<br />"
                  + span("(5) (banded); " + caption("dphostrx", "HSERIES") + " Kestrel &amp; Co; "
                          + caption("dphostrx", "COMPONENT") + " Main")
                  + nested({{bold("dphform"), "dyke"}}));
    EXPECT_EQ(rocks().FormatHostRocks("dphostrx", "2", "<br />", "DEPNO"), "");
}

TEST_P(RocksTest, CountryRockQualifierFollowsTheRockAfterASemicolon)
{
    // Without a rock the qualifier has no semicolon before it. With one, the text is "schist;
    // (foliated)", where a host rock would give "basalt (pillowed)".
    exec("insert into dpctryrx (DEPNO, RANK, CTRYRQUL) values (1, 1, 'foliated')");
    exec("insert into dpctryrx (DEPNO, RANK, CTRYROCK, CTRYRQUL, METGRADE) values (1, 2, 'schist', 'foliated', 'greenschist')");
    exec("insert into dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) values (1, 2, 1, 'shale')");
    exec("insert into dpclith (DEPNO, DPCRANK, RANK, LITHCOMP) values (1, 2, 1, 'pelite')");
    EXPECT_EQ(rocks().FormatCountryRocks("dpctryrx", "1", "<br />", "DEPNO"),
              span("(1) (foliated)") + "<br />"
                  + span("(2) schist; (foliated); " + caption("dpctryrx", "METGRADE") + " greenschist")
                  + nested({{bold("dpcproto"), "shale"}, {bold("dpclith"), "pelite"}}));
}

TEST_P(RocksTest, GroupTablesTakeTheGroupsThirdLevelTables)
{
    exec("insert into dgctryrx (DGNO, RANK, CTRYROCK) values (1, 1, 'gneiss')");
    exec("insert into dgclith (DGNO, DGCRANK, RANK, LITHCOMP) values (1, 1, 1, 'granitic')");
    exec("insert into dgignrx (DGNO, RANK, RIGNEOUS, IGNCAT) values (1, 3, 'granite', 'intrusive')");
    exec("insert into dgrform (DGNO, DGRRANK, RANK, RFORM) values (1, 3, 1, 'stock')");
    exec("insert into dgrlith (DGNO, DGRRANK, RANK, LITHCOMP) values (1, 3, 1, 'porphyritic')");
    EXPECT_EQ(rocks().FormatCountryRocks("dgctryrx", "1", "<br />", "DGNO"),
              span("(1) gneiss") + nested({{bold("dgclith"), "granitic"}}));
    // The category leads the rock name although it is inserted after it. Lithology is listed
    // before form, the reverse of the host-rock order.
    EXPECT_EQ(rocks().FormatIgneousRocks("dgignrx", "1", "<br />", "DGNO"),
              span("(3) intrusive; granite") + nested({{bold("dgrlith"), "porphyritic"}, {bold("dgrform"), "stock"}}));
}

TESSIK_PAGE_VARIANTS(RocksTest);

} // namespace tessik::test
