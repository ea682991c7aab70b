-- Run by the sqlite3 shell on a Vandra database, prints the reference script of "Verify data values":
-- a line "-- N" before each of the eight sections, then one statement per test, each printing its
-- number of findings (a test that reports once prints 0 or 1). Written from the metadata apart from
-- the tool's own code, so that equal counts check one against the other.
.headers off
.mode list
select '.print "-- 1"';
select 'select (select count(*) from "' || TABLENAME || '" where ("' || replace(KEYFIELDS, ',', '" is NULL) or ("') ||
       '" is NULL)) > 0;' || char(10) ||
       'select exists (select 1 from "' || TABLENAME || '" group by "' || replace(KEYFIELDS, ',', '","') ||
       '" having count(*) > 1);'
  from tabledoc where ifnull(KEYFIELDS, '') <> '';

select '.print "-- 2"';
select 'select exists (select 1 from "' || TABLENAME || '" t where t."' || FIELDNAME || '" is not NULL and not exists ' ||
       '(select 1 from "' || LTABLENAME || '" l where l."' || LFIELDNAME || '" = t."' || FIELDNAME || '"));'
  from columndoc where LTABLENAME is not NULL;

select '.print "-- 3"';
select 'select (select count(*) from "' || t || '" where not "' || c || '" in (' || v || ')) > 0;'
  from (select 'DGGEOL' as t, 'EW' as c, '''E'',''W''' as v union all select 'DGGEOL', 'NS', '''N'',''S'''
        union all select 'DPGEOL', 'EW', '''E'',''W''' union all select 'DPGEOL', 'NS', '''N'',''S''');

-- Relationships of one or two keys, both keys matched on the same master row.
select '.print "-- 4"';
with l as (select FTABLE, PTABLE, FKEYS, PKEYS, length(PKEYS) - length(replace(PKEYS, ';', '')) + 1 as n,
                  instr(FKEYS, ';') as fs, instr(PKEYS, ';') as ps from links)
select case n
       when 1 then 'select exists (select 1 from "' || FTABLE || '" f where f."' || FKEYS || '" is not NULL and not exists ' ||
                   '(select 1 from "' || PTABLE || '" p where p."' || PKEYS || '" = f."' || FKEYS || '"));'
       else 'select exists (select 1 from "' || FTABLE || '" f where f."' || substr(FKEYS, 1, fs - 1) || '" is not NULL and f."' ||
            substr(FKEYS, fs + 1) || '" is not NULL and not exists (select 1 from "' || PTABLE || '" p where p."' ||
            substr(PKEYS, 1, ps - 1) || '" = f."' || substr(FKEYS, 1, fs - 1) || '" and p."' || substr(PKEYS, ps + 1) ||
            '" = f."' || substr(FKEYS, fs + 1) || '"));'
       end
  from l where n in (1, 2);
select 'select exists (select 1 from "symsrc" where "SYMPREFNO" is NULL);';

select '.print "-- 5"';
select 'select count(*) from "' || s || '" t inner join "refmain" r on t."REFNO" = r."REFNO" where r."SRCTP" <> ''' || c || ''';'
  from (select 'filsrc' as s, 'F' as c union all select 'mapsrc', 'M' union all select 'newsrc', 'NP'
        union all select 'papsrc', 'P' union all select 'repsrc', 'R' union all select 'svolsrc', 'SV'
        union all select 'symsrc', 'SA' union all select 'volsrc', 'V');

-- Rows whose columns besides their keys and revision stamp are all NULL (or false, for yes/no).
select '.print "-- 6"';
select 'select count(*) from "' || d.TABLENAME || '" where ' ||
       group_concat(case upper(p.type)
                    when 'BOOLEAN' then '("' || p.name || '" is NULL or "' || p.name || '" = 0)'
                    when 'YESNO_TEXT' then '("' || p.name || '" is NULL or upper("' || p.name || '") = ''F'')'
                    else '"' || p.name || '" is NULL' end, ' and ') || ';'
  from tabledoc d, pragma_table_info(d.TABLENAME) p
 where not d.TABLETYPE in ('Lookup', 'Junction')
   and instr(',' || upper(ifnull(d.KEYFIELDS, '')) || ',', ',' || upper(p.name) || ',') = 0
   and not upper(p.name) in ('REVWHO', 'REVDATE', 'RELDATE')
 group by d.TABLENAME;

select '.print "-- 7"';
select 'select count(*) from (select 1 from "' || TABLENAME || '" group by "' ||
       replace(substr(KEYFIELDS, 1, length(KEYFIELDS) - 5), ',', '","') || '" having max("RANK") > count(*));'
  from tabledoc where (TABLETYPE = 'Data') and (TABLEPARENT <> '[none]') and (KEYFIELDS like '%,RANK');

select '.print "-- 8"';
select 'select count(*) from "' || x || '" x inner join "' || m || '" m on x."' || k || '" = m."' || k ||
       '" where x."REFNO" is not m."REFNO";'
  from (select 'prodrefx' as x, 'prodmain' as m, 'PRODNO' as k union all select 'resrefx', 'resmain', 'RESNO'
        union all select 'minerefx', 'mine', 'MINENO');
