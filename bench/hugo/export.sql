-- One line a page, "NAME<TAB>front matter": every deposit of the summary and every mine linked to one,
-- with the database's description rows that every page shows, a deposit's names,
-- countries, clan, geological province and linked mines.
WITH db AS (SELECT DBNAME, DBAGENCY, COMPBY,
                   substr(RELDATE, 1, 4) || '-' || substr(RELDATE, 5, 2) || '-' || substr(RELDATE, 7, 2) AS RELEASED
            FROM dbversion LIMIT 1)
SELECT 'dp' || s.DEPNO, json_object('url', '/dp' || s.DEPNO || '.html', 'type', 'deposit', 'number', s.DEPNO,
         'country', ifnull(s.COUNTRY, ''), 'location', ifnull(s.LOCATION, ''), 'names', ifnull(s.ALLNAMES, ''),
         'commodities', ifnull(s.COMMODITIES, ''), 'dbname', db.DBNAME, 'agency', db.DBAGENCY, 'compby', db.COMPBY,
         'released', db.RELEASED,
         'namelist', (SELECT group_concat(n.DEPNAME || ifnull(' (' || n.NAMETYPE || ')', ''), '; ')
                      FROM (SELECT DEPNAME, NAMETYPE FROM dpname WHERE DEPNO = s.DEPNO ORDER BY RANK) n),
         'countries', (SELECT json_group_array(c.COUNTRY || ifnull('; Province or state: ' || c.PROVSTATE, ''))
                       FROM (SELECT COUNTRY, PROVSTATE FROM dpctry WHERE DEPNO = s.DEPNO ORDER BY RANK) c),
         'clan', g.DEPCLAN, 'province', g.GEOLPROV,
         'mines', (SELECT json_group_array(json_object('number', m.MINENO, 'name', m.MINENAME)) FROM
                   (SELECT m.MINENO, m.MINENAME FROM dpmine l JOIN mine m ON m.MINENO = l.MINENO WHERE l.DEPNO = s.DEPNO
                    ORDER BY m.MINENO) m))
FROM dp_summary s JOIN dpgeol g ON g.DEPNO = s.DEPNO, db
UNION ALL
SELECT 'mn' || m.MINENO, json_object('url', '/mn' || m.MINENO || '.html', 'type', 'mine', 'number', m.MINENO,
         'name', ifnull(m.MINENAME, ''), 'dbname', db.DBNAME, 'agency', db.DBAGENCY, 'compby', db.COMPBY,
         'released', db.RELEASED)
FROM mine m, db WHERE m.MINENO IN (SELECT l.MINENO FROM dpmine l JOIN dp_summary s ON s.DEPNO = l.DEPNO);
