/*
 * Holds the shared queries as one constant table, built on the first call and handed out by
 * reference. A row ties a query's name to its SQL and to the data source that supplies the SQL's
 * parameters, the names written with a colon. The rows fall into searches over references and
 * maps, link lists for production and resource records, subtotals of those links, and rows whose
 * SQL is left to the users.
 */
#include "shell/core/DataModuleQueries.h"

namespace kolvik {

// The reference stays valid until the program ends, and so do the character pointers in the rows,
// which point at string literals. A row added here needs literals too, not the buffer of a
// temporary string.
const QList<QueryDescription>& dataModuleQueries()
{
    // Each piece of a split SQL text ends in a newline, without which the joined literals would
    // run together as "dgnameWHERE". The link lists join on the name of RANK 1, so a group with
    // several names appears once, and one without such a name drops out. The subtotals take their
    // key from the link table's source, not the main record's. Proportions of 60, 40 and null give
    // DG 100 but DGCOUNT 3, since SUM skips nulls while COUNT counts the key; with no links, GROUP
    // BY yields no row rather than a zero.
    static const QList<QueryDescription> queries{
        {"FindStuff", "", ""},
        {"FindSvol", "",
         "select refmain.REFNO as SVOLREFNO,refmain.PUBYEAR,refmain.TITLE,\nsvolsrc.SUBTITLE,svolsrc.SOCIETY\n"
         "from refmain,svolsrc\nwhere ((refmain.SRCTP='SV') and (svolsrc.REFNO=refmain.REFNO))\n"
         "order by refmain.TITLE"},
        {"FindRef", "",
         "select refmain.REFNO,authors.LASTNAME,authors.FIRSTNAME,refmain.TITLE\nfrom authors,refmain\n"
         "where ((authors.RANK = 1) and (authors.REFNO = refmain.REFNO))\norder by refmain.TITLE"},
        {"FindBySQL", "", ""},
        {"FindSrctpLongDesc", "dsRefmain", "select srctp,longdesc\nfrom srctp\nwhere srctp = :srctp"},
        {"FindDpmine", "dsMine", "select * from dpmine\nwhere MINENO = :MINENO\norder by DEPNO,MINENO;"},
        {"FindProdlinkDG", "dsProdmain",
         "SELECT proddg.PRODNO, proddg.DGNO, dgname.DGNAME,\n  proddg.PROPORTION, proddg.WHO\nFROM proddg, dgname\n"
         "WHERE (proddg.PRODNO = :PRODNO) AND\n  (dgname.DGNO = proddg.DGNO) AND (dgname.RANK = 1)\n"
         "ORDER BY dgname.DGNAME;"},
        {"FindProdlinkDP", "dsProdmain",
         "SELECT proddp.PRODNO, proddp.DEPNO, dpname.DEPNAME,\n  proddp.PROPORTION, proddp.WHO\nFROM proddp, dpname\n"
         "WHERE (dpname.DEPNO = proddp.DEPNO) AND (dpname.RANK = 1)\n  AND (proddp.PRODNO = :PRODNO)\n"
         "ORDER BY dpname.DEPNAME;"},
        {"FindProdlinkMN", "dsProdmain",
         "SELECT prodmine.PRODNO, prodmine.MINENO, mine.MINENAME,\n  prodmine.PROPORTION, prodmine.WHO\n"
         "FROM prodmine, mine\nWHERE (mine.MINENO = prodmine.MINENO) AND (prodmine.PRODNO = :PRODNO)\n"
         "ORDER BY mine.MINENAME;"},
        {"FindProdlinkDGSubTotal", "dsProddg",
         "SELECT PRODNO, SUM(PROPORTION) as DG, COUNT(PRODNO) as DGCOUNT\nFROM proddg\nWHERE PRODNO = :PRODNO\n"
         "GROUP BY PRODNO;"},
        {"FindProdlinkDPSubTotal", "dsProddp",
         "SELECT PRODNO, SUM(PROPORTION) as DP, COUNT(PRODNO) as DPCOUNT\nFROM proddp\nWHERE PRODNO = :PRODNO\n"
         "GROUP BY PRODNO;"},
        {"FindProdlinkMNSubTotal", "dsProdmine",
         "SELECT PRODNO, SUM(PROPORTION) as MN, COUNT(PRODNO) as MNCOUNT\nFROM prodmine\nWHERE PRODNO = :PRODNO\n"
         "GROUP BY PRODNO;"},
        {"FindReslinkDG", "dsResmain",
         "SELECT resdg.RESNO, resdg.DGNO, dgname.DGNAME,\n  resdg.PROPORTION, resdg.WHO\nFROM resdg, dgname\n"
         "WHERE (resdg.RESNO = :RESNO) AND\n  (dgname.DGNO = resdg.DGNO) AND (dgname.RANK = 1)\n"
         "ORDER BY dgname.DGNAME;"},
        {"FindReslinkDP", "dsResmain",
         "SELECT resdp.RESNO, resdp.DEPNO, dpname.DEPNAME,\n  resdp.PROPORTION, resdp.WHO\nFROM resdp, dpname\n"
         "WHERE (resdp.RESNO = :RESNO) AND\n  (dpname.DEPNO = resdp.DEPNO) AND (dpname.RANK = 1)\n"
         "ORDER BY dpname.DEPNAME;"},
        {"FindReslinkMN", "dsResmain",
         "SELECT resmine.RESNO, resmine.MINENO, mine.MINENAME,\n  resmine.PROPORTION, resmine.WHO\n"
         "FROM resmine, mine\nWHERE (mine.MINENO = resmine.MINENO) AND (resmine.RESNO = :RESNO)\n"
         "ORDER BY mine.MINENAME;"},
        {"FindReslinkDGSubTotal", "dsResdg",
         "SELECT RESNO, SUM(PROPORTION) as DG, COUNT(RESNO) as DGCOUNT\nFROM resdg\nWHERE RESNO = :RESNO\n"
         "GROUP BY RESNO;"},
        {"FindReslinkDPSubTotal", "dsResdp",
         "SELECT RESNO, SUM(PROPORTION) as DP, COUNT(RESNO) as DPCOUNT\nFROM resdp\nWHERE RESNO = :RESNO\n"
         "GROUP BY RESNO;"},
        {"FindReslinkMNSubTotal", "dsResmine",
         "SELECT RESNO, SUM(PROPORTION) as MN, COUNT(RESNO) as MNCOUNT\nFROM resmine\nWHERE RESNO = :RESNO\n"
         "GROUP BY RESNO;"},
        {"ShowBySQL", "", ""},
        {"FindLinks", "", ""},
        {"QPickList", "", ""},
        {"QGetSVol", "dsSymsrc", "select refno,pubyear,title from refmain\nwhere refno = :symprefno"},
        {"FindNTS", "", "select MAPID,NTSP,NTSS,NTST,QUADRANT,NTSNAME\nfrom ntsmaps\norder by MAPID"},
    };
    return queries;
}

} // namespace kolvik
