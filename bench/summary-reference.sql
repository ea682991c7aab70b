-- Set-based reference of the summary refresh: the same three derived tables, computed by the sqlite3 shell.
-- bench/run prepends the record counts (one statement per tabledoc row). Texts are cut to their columns.
DROP TABLE IF EXISTS dg_summary;
DROP TABLE IF EXISTS dp_summary;
CREATE TABLE dg_summary(DGNO integer not null, COUNTRY varchar(35), LOCATION varchar(30), ALLNAMES varchar(200),
  COMMODITIES varchar(100), DEPCLAN varchar(50), LONGDD float, LATDD float, DBNAME varchar(30), COMPBY varchar(200),
  RELDATE varchar(10), constraint PK_DG_SUMMARY primary key (DGNO));
CREATE TABLE dp_summary(DEPNO integer not null, COUNTRY varchar(35), LOCATION varchar(30), ALLNAMES varchar(200),
  COMMODITIES varchar(100), DEPCLAN varchar(50), LONGDD float, LATDD float, DBNAME varchar(30), COMPBY varchar(200),
  RELDATE varchar(10), constraint PK_DP_SUMMARY primary key (DEPNO));
CREATE TEMP VIEW version AS
  SELECT ifnull(DBNAME, '') AS DBNAME, ifnull(COMPBY, '') AS COMPBY,
         CASE WHEN RELDATE IS NULL THEN '' ELSE substr(RELDATE, 1, 4) || '-' || substr(RELDATE, 5, 2) || '-' || substr(RELDATE, 7, 2) END AS RELDATE
  FROM dbversion LIMIT 1;
INSERT INTO dp_summary
  SELECT g.DEPNO,
    substr((SELECT group_concat(COUNTRY || CASE WHEN PROVSTATE IS NULL THEN '' ELSE ' (' || PROVSTATE || ')' END, ' / ')
            FROM (SELECT * FROM dpctry x WHERE x.DEPNO = g.DEPNO ORDER BY RANK)), 1, 35),
    printf('%02d.%02d.%02d %s -- %03d.%02d.%02d %s', LATDEG, LATMIN, LATSEC, NS, LONGDEG, LONGMIN, LONGSEC, EW),
    substr((SELECT group_concat(DEPNAME, '; ') FROM (SELECT * FROM dpname x WHERE x.DEPNO = g.DEPNO ORDER BY RANK)), 1, 200),
    substr((SELECT group_concat(COMMODITY, '; ') FROM (SELECT * FROM dpcom x WHERE x.DEPNO = g.DEPNO ORDER BY RANK)), 1, 100),
    DEPCLAN, LONGDD, LATDD, v.DBNAME, v.COMPBY, v.RELDATE
  FROM dpgeol g LEFT JOIN dpctry c ON c.DEPNO = g.DEPNO AND c.RANK = 1, version v
  WHERE c.RANK = 1 OR NOT EXISTS (SELECT 1 FROM dpctry y WHERE y.DEPNO = g.DEPNO);
INSERT INTO dg_summary
  SELECT g.DGNO,
    substr((SELECT group_concat(COUNTRY || CASE WHEN PROVSTATE IS NULL THEN '' ELSE ' (' || PROVSTATE || ')' END, ' / ')
            FROM (SELECT * FROM dgctry x WHERE x.DGNO = g.DGNO ORDER BY RANK)), 1, 35),
    CASE WHEN LATDEG IS NULL THEN '' ELSE printf('%02d.%02d.%02d %s -- %03d.%02d.%02d %s', LATDEG, LATMIN, LATSEC, NS, LONGDEG, LONGMIN, LONGSEC, EW) END,
    substr((SELECT group_concat(DGNAME, '; ') FROM (SELECT * FROM dgname x WHERE x.DGNO = g.DGNO ORDER BY RANK)), 1, 200),
    substr((SELECT group_concat(COMMODITY, '; ') FROM (SELECT * FROM dgcom x WHERE x.DGNO = g.DGNO ORDER BY RANK)), 1, 100),
    DEPCLAN, LONGDD, LATDD, v.DBNAME, v.COMPBY, v.RELDATE
  FROM dggeol g LEFT JOIN dgctry c ON c.DGNO = g.DGNO AND c.RANK = 1, version v
  WHERE c.RANK = 1 OR NOT EXISTS (SELECT 1 FROM dgctry y WHERE y.DGNO = g.DGNO);
