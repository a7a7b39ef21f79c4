// Oracle's semantics as the windows' SQL relies on them: an expression and the text of
// its value (as the client reads it, with the session's national settings), the same on
// every engine. "<error ORA-nnnnn>" is Oracle's error of that number ("<error>": one the
// engine words its own way); "<refused>" a construct the dialect refuses ("... não é
// suportado").
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

namespace testsupport {

// Built once on first call as a function-local static and returned by reference. "<null>" stands
// for a null result; the empty string "''" is null, as in Oracle. A number result is written with
// the session's decimal comma ("5/2" gives "2,5"). Text produced by to_char keeps the period
// ("to_char(0.5)" gives ".5"). The expected "1" for count(*) means each expression must be
// evaluated over a single row.
inline const QVector<QPair<QString, QString>>& dialectCases() {
    // A date met where text is needed is written in the session's format DD/MM/YYYY, and the time
    // is dropped: "'D:' || to_date('05/06/2021 10:30', ...)" gives "D:05/06/2021". Cases that read
    // sysdate only take differences of it ("trunc(sysdate) + 1 - trunc(sysdate)" gives "1") or
    // expect an error. That way no outcome depends on the day the tests run.
    static const QVector<QPair<QString, QString>> cases = {
        {"''", "<null>"},
        {"nvl('', 'vazio')", "vazio"},
        {"'a' || null || 1 || 'b'", "a1b"},
        {"null || ''", "<null>"},
        {"decode(null, null, 'nulo', 'outro')", "nulo"},
        {"decode(2, 1, 'um', 2, 'dois')", "dois"},
        {"decode(3, 1, 'um')", "<null>"},
        {"5/2", "2,5"},
        {"substr('abcdef', 0, 2)", "ab"},
        {"substr('abcdef', -2)", "ef"},
        {"substr('abc', 5)", "<null>"},
        {"lpad('7', 3, '0')", "007"},
        {"lpad('12345', 3)", "123"},
        {"rpad('a', 3, '.')", "a.."},
        {"trunc(12.97)", "12"},
        {"trunc(-12.97, 1)", "-12,9"},
        {"round(2.5)", "3"},
        {"mod(-11, 4)", "-3"},
        {"to_char(trunc(to_date('31/01/2020 10:20:30', 'DD/MM/YYYY HH24:MI:SS')), 'DD/MM/YYYY "
         "HH24:MI:SS')",
         "31/01/2020 00:00:00"},
        {"to_char(trunc(to_date('15-03-2020', 'DD-MM-YYYY'), 'MM'))", "01/03/2020"},
        {"to_char(to_date('01/02/2024', 'DD-MM-YYYY'), 'YYYY-MM-DD')", "2024-02-01"},
        {"to_char(add_months(to_date('31/01/2024','DD/MM/YYYY'), 1))", "29/02/2024"},
        {"upper('ação é')", "AÇÃO É"},
        {"lower('ÁGUA')", "água"},
        {"trim('   ')", "<null>"},
        {"case when 'Abc' like 'a%' then 'sim' else 'não' end", "não"},
        {"case when 'Abc' like 'A%' then 'sim' else 'não' end", "sim"},
        {"nvl2(null, 'a', 'b')", "b"},
        {"greatest(1, 5, 3)", "5"},
        {"count(*)", "1"},
        {"(select max(x) from (select 1 x from dual union select 2 from dual))", "2"},
        {"to_number('12.5') * 2", "25"},
        {"-(-1) + - -1", "2"},
        // Date arithmetic: a number of days (fractions are hours and minutes) added to or
        // taken from a date is a date; a date minus a date is a number of days.
        {"to_char(to_date('31/01/2024', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY')", "01/02/2024"},
        {"to_char(1 + to_date('28/02/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "29/02/2024"},
        {"to_char(to_date('01/03/2024', 'DD/MM/YYYY') - 1, 'DD/MM/YYYY')", "29/02/2024"},
        {"to_char(to_date('01/01/2024', 'DD/MM/YYYY') + 1/24 + 30/1440, 'DD/MM/YYYY HH24:MI:SS')",
         "01/01/2024 01:30:00"},
        {"to_char(to_date('02/01/2024', 'DD/MM/YYYY') - 0.5, 'DD/MM/YYYY HH24:MI:SS')",
         "01/01/2024 12:00:00"},
        {"to_date('10/01/2024', 'DD/MM/YYYY') - to_date('01/01/2024', 'DD/MM/YYYY')", "9"},
        {"to_date('01/01/2024 18:00', 'DD/MM/YYYY HH24:MI') - to_date('01/01/2024', "
         "'DD/MM/YYYY')",
         "0,75"},
        {"(to_date('01/01/2024', 'DD/MM/YYYY') + 30) - to_date('01/01/2024', 'DD/MM/YYYY')", "30"},
        {"trunc(sysdate) + 1 - trunc(sysdate)", "1"},
        {"to_char(add_months(to_date('31/01/2024', 'DD/MM/YYYY'), 1) + 1, 'DD/MM/YYYY')",
         "01/03/2024"},
        {"to_char(nvl(to_date('', 'DD/MM/YYYY'), to_date('01/01/2024', 'DD/MM/YYYY')) + 1, "
         "'DD/MM/YYYY')",
         "02/01/2024"},
        {"to_date('', 'DD/MM/YYYY') + 1", "<null>"},
        {"(select to_char(max(d) + 2, 'DD/MM/YYYY') from (select to_date('01/01/2024', "
         "'DD/MM/YYYY') d from dual))",
         "03/01/2024"},
        // A backslash in a pattern is an ordinary character; ESCAPE names the escape.
        {"case when 'a\\b' like 'a\\b' then 'sim' else 'não' end", "sim"},
        {"case when 'a%b' like 'a\\%b' then 'sim' else 'não' end", "não"},
        {"case when 'a\\xb' like 'a\\%' then 'sim' else 'não' end", "sim"},
        {"case when 'a%b' like 'a!%b' escape '!' then 'sim' else 'não' end", "sim"},
        {"case when 'axb' like 'a!%b' escape '!' then 'sim' else 'não' end", "não"},
        // Everyday functions.
        {"initcap('jOÃO dA silva-santos 2a')", "João Da Silva-Santos 2a"},
        {"initcap('')", "<null>"},
        {"'a' || chr(65) || chr(10) || 'b'", "aA\nb"},
        {"concat('a', null)", "a"},
        {"concat(null, '')", "<null>"},
        {"concat(1, 'x')", "1x"},
        {"instr('banana', 'an')", "2"},
        {"instr('banana', 'an', 3)", "4"},
        {"instr('banana', 'an', 1, 2)", "4"},
        {"instr('banana', 'an', 1, 3)", "0"},
        {"instr('banana', 'an', -1)", "4"},
        {"instr('banana', 'an', -3, 2)", "2"},
        {"instr('banana', 'a', -1, 3)", "2"},
        {"instr('banana', 'x')", "0"},
        {"instr('banana', null)", "<null>"},
        {"months_between(to_date('02/02/1995', 'DD/MM/YYYY'), to_date('01/01/1995', "
         "'DD/MM/YYYY')) * 31",
         "32"},
        {"months_between(to_date('31/03/2024', 'DD/MM/YYYY'), to_date('29/02/2024', "
         "'DD/MM/YYYY'))",
         "1"},
        {"months_between(to_date('15/01/2024', 'DD/MM/YYYY'), to_date('15/06/2023', "
         "'DD/MM/YYYY'))",
         "7"},
        {"months_between(to_date('01/01/2024', 'DD/MM/YYYY'), to_date('16/01/2024', "
         "'DD/MM/YYYY')) * 31",
         "-15"},
        // Numbers as Oracle writes them: implicitly, and by a format in the session's
        // characters (".,").
        {"to_char(0.5)", ".5"},
        {"to_char(-0.25)", "-.25"},
        {"to_char(12.50)", "12.5"},
        {"'x' || 0.1 * 3", "x.3"},
        {"to_char(7, 'FM000')", "007"},
        {"to_char(1234.5, 'FM9G999D00')", "1,234.50"},
        {"to_char(-1234.567, '9G999D99')", "-1,234.57"},
        {"to_char(1234.5, '99,999.99')", "  1,234.50"},
        {"to_char(0.5, 'FM990.00')", "0.50"},
        {"to_char(0.5, '999.99')", "    .50"},
        {"to_char(1, 'FM999.99')", "1."},
        {"to_char(5, 'S999')", "  +5"},
        {"to_char(-5, '999MI')", "  5-"},
        {"to_char(-5, 'FM999MI')", "5-"},
        {"to_char(12345, '999')", "####"},
        {"to_char(2.675, 'FM0.00')", "2.68"},
        {"to_char(5, '0999')", " 0005"},
        {"to_char(1, '9EEEE')", "<refused>"},
        {"to_char(1, '$999')", "<refused>"},
        {"to_number('1,234.50', '9G999D99')", "1234,5"},
        {"to_number('12-', '99MI')", "-12"},
        {"to_number('<7>', '9PR')", "-7"},
        {"to_number('123', '99')", "<error ORA-01722>"},
        {"to_number('1.5', '99')", "<error ORA-01722>"},
        // Oracle converts on its own: a text met by a number or a date is read as one, a
        // number or a date where a text is needed written as one; the first argument of
        // NVL, GREATEST and LEAST gives the type. What cannot be read is refused.
        {"greatest(10, '9')", "10"},
        {"greatest('10', 9)", "9"},
        {"to_char(least(to_date('02/01/2024', 'DD/MM/YYYY'), '01/01/2024'), 'DD/MM/YYYY')",
         "01/01/2024"},
        {"case when '00' = 0 then 'sim' else 'não' end", "sim"},
        {"case when ' 5 ' = 5 then 'sim' else 'não' end", "sim"},
        {"'5' + 1", "6"},
        {"case when 12.5 like '12.%' then 'sim' else 'não' end", "sim"},
        {"case when to_date('02/03/2015', 'DD/MM/YYYY') > '01/03/2015' then 'sim' else 'não' end",
         "sim"},
        {"case when 10 in ('10', 11) then 'sim' else 'não' end", "sim"},
        {"case when '10' between 9 and 11 then 'sim' else 'não' end", "sim"},
        {"case when 'abc' = 1 then 'sim' end", "<error ORA-01722>"},
        {"1 + 'x'", "<error ORA-01722>"},
        {"case when to_date('01/01/2024', 'DD/MM/YYYY') = 5 then 'sim' end", "<error ORA-00932>"},
        {"(select max(x) from (select 1 x from dual union select 'a' from dual))",
         "<error ORA-01790>"},
        // EXTRACT, CAST and TO_TIMESTAMP.
        {"extract(year from to_date('17/08/2024', 'DD/MM/YYYY'))", "2024"},
        {"extract(day from to_date('17/08/2024', 'DD/MM/YYYY')) + 1", "18"},
        {"extract(hour from to_timestamp('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS'))", "14"},
        {"extract(second from cast(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS') as "
         "timestamp))",
         "50"},
        {"extract(hour from sysdate)", "<error ORA-30076>"},
        {"to_char(to_timestamp('05/06/2021 10:20:30', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI')",
         "10:20"},
        {"cast('12.5' as number) * 2", "25"},
        {"cast(1.255 as number(5,2))", "1,26"},
        {"cast(2.5 as integer)", "3"},
        {"cast(123456 as number(5,2))", "<error>"},
        {"cast(12 as varchar2(5)) || 'x'", "12x"},
        {"'[' || cast('ab' as char(4)) || ']'", "[ab  ]"},
        {"cast('abcdef' as varchar2(3))", "<error ORA-25137>"},
        {"to_char(cast('05/06/2021' as date), 'YYYY-MM-DD')", "2021-06-05"},
        {"cast(sysdate as number)", "<error ORA-00932>"},
        // WITH, FETCH FIRST and OFFSET, ROWNUM (counted before ORDER BY and grouping),
        // LISTAGG and analytic functions.
        {"(with x as (select 1 a from dual), y (b) as (select a + 1 from x) select max(a + b) from "
         "x, y)",
         "3"},
        {"(with n (i) as (select 1 from dual union all select i + 1 from n where i < 5) select "
         "sum(i) from n)",
         "15"},
        {"(with d as (select to_date('01/01/2024', 'DD/MM/YYYY') dt from dual) select "
         "to_char(max(dt) + 1, 'DD/MM/YYYY') from d)",
         "02/01/2024"},
        {"(select max(x) from (select x from (select 3 x from dual union all select 1 from dual "
         "union all select 2 from dual) t order by x fetch first 2 rows only))",
         "2"},
        {"(select min(x) from (select x from (select 3 x from dual union all select 1 from dual "
         "union all select 2 from dual) t order by x offset 1 rows))",
         "2"},
        {"(select max(x) from (select x from (select 3 x from dual union all select 1 from dual "
         "union all select 2 from dual) t order by x offset 1 row fetch next 1 row only))",
         "2"},
        {"(select count(*) from (select x from (select 3 x from dual union all select 1 from dual "
         "union all select 2 from dual) t order by x fetch first -1 rows only))",
         "0"},
        {"(select min(x) from (select x from (select x from (select 3 x from dual union all select "
         "1 from dual union all select 2 from dual) t order by x desc) where rownum <= 2))",
         "2"},
        {"(select x from (select x from (select 3 x from dual union all select 1 from dual union "
         "all select 2 from dual) t order by x) where rownum = 1)",
         "1"},
        {"(select count(*) from (select 3 x from dual union all select 1 from dual union all "
         "select 2 from dual) t where rownum < 3)",
         "2"},
        {"(select count(*) from (select 3 x from dual union all select 1 from dual union all "
         "select 2 from dual) t where rownum = 2)",
         "0"},
        {"(select count(*) from (select 3 x from dual union all select 1 from dual union all "
         "select 2 from dual) t where x > 0 and rownum > 0)",
         "3"},
        {"(select listagg(r || ':' || x, ',') within group (order by r) from (select rownum r, x "
         "from (select x from (select 3 x from dual union all select 1 from dual union all select "
         "2 from dual) t order by x desc)))",
         "1:3,2:2,3:1"},
        {"(select count(*) from (select 3 x from dual union all select 1 from dual union all "
         "select 2 from dual) t where rownum <= 2 or x = 1)",
         "<refused>"},
        {"(select listagg(x, '-') within group (order by x desc) from (select 3 x from dual union "
         "all select 1 from dual union all select 2 from dual) t)",
         "3-2-1"},
        {"(select listagg(s, ',') within group (order by n) from (select 'a' s, 2 n from dual "
         "union all select null, 1 from dual union all select 'b', null from dual))",
         "a,b"},
        {"(select listagg(r, ',') within group (order by x) from (select x, rank() over (order by "
         "mod(x, 2)) r from (select 3 x from dual union all select 1 from dual union all select 2 "
         "from dual) t))",
         "2,1,2"},
        {"(select sum(s) from (select sum(x) over (order by x) s from (select 3 x from dual union "
         "all select 1 from dual union all select 2 from dual) t))",
         "10"},
        {"(select listagg(p, ',') within group (order by x) from (select x, lag(x, 1, 0) over "
         "(order by x) p from (select 3 x from dual union all select 1 from dual union all select "
         "2 from dual) t))",
         "0,1,2"},
        {"(select max(rn) from (select row_number() over (partition by mod(x, 2) order by x) rn "
         "from (select 3 x from dual union all select 1 from dual union all select 2 from dual) "
         "t))",
         "2"},
        {"row_number()", "<error ORA-30484>"},
        // NVL2, COALESCE, DECODE and CASE anywhere, of one type as Oracle makes them.
        {"coalesce(null, null, 2) + nvl(null, 1)", "3"},
        {"coalesce('a', 1)", "<error ORA-00932>"},
        {"case when 1 = 1 then 1 else 'a' end", "<error ORA-00932>"},
        {"nvl2('x', 1, '2') + 1", "2"},
        {"nvl2(null, 1, '2') + 1", "3"},
        {"decode(2, 1, 'um', 2) || 'x'", "2x"},
        {"decode(2, 1, 5, '7') + 1", "8"},
        {"(select max(case when x > 1 then 'g' else 'p' end) from (select 3 x from dual union all "
         "select 1 from dual) t group by case when x > 1 then 'g' else 'p' end having "
         "count(case when x > 1 then 1 end) = 1)",
         "g"},
        // Regular expressions.
        {"case when regexp_like('NF-123', '^[A-Z]+-[0-9]+$') then 'sim' else 'não' end", "sim"},
        {"case when regexp_like('nf-123', '^[A-Z]+-\\d+$', 'i') then 'sim' else 'não' end", "sim"},
        {"case when regexp_like('nf-123', '^[A-Z]+') then 'sim' else 'não' end", "não"},
        {"regexp_substr('a1b22c333', '[0-9]+', 1, 2)", "22"},
        {"regexp_substr('a1b22c333', '[0-9]+', 5)", "2"},
        {"regexp_substr('abc', '[0-9]+')", "<null>"},
        {"regexp_substr('ab-12', '([a-z]+)-([0-9]+)', 1, 1, 'c', 2)", "12"},
        {"regexp_instr('a1b22c333', '[0-9]+', 1, 3)", "7"},
        {"regexp_instr('a1b22c333', '[0-9]+', 1, 2, 1)", "6"},
        {"regexp_replace('12.345.678/0001-90', '[^0-9]')", "12345678000190"},
        {"regexp_replace('aaa', 'a', 'b', 1, 2)", "aba"},
        {"regexp_replace('João Silva', '(\\w+) (\\w+)', '\\2, \\1')", "Silva, João"},
        {"regexp_replace('aaa', 'a')", "<null>"},
        {"regexp_count('banana', 'an')", "2"},
        {"regexp_count('Banana', 'b', 1, 'i')", "1"},
        {"regexp_like('a', 'a', 'n')", "<refused>"},
        // Texts written in the statement compare as CHAR values: trailing blanks aside.
        {"case when 'a ' = 'a' then 'sim' else 'não' end", "sim"},
        {"case when 'a' < 'a  ' then 'sim' else 'não' end", "não"},
        {"case when ' ' = '   ' then 'sim' else 'não' end", "sim"},
        {"case when '' = '' then 'sim' else 'não' end", "não"},
        // Numbers are decimal: sums, products, comparisons, rounding and aggregates give
        // the answers of decimal arithmetic.
        {"case when 0.1 + 0.2 = 0.3 then 'sim' else 'não' end", "sim"},
        {"case when 1.15 * 100 = 115 then 'sim' else 'não' end", "sim"},
        {"trunc(0.29 * 100)", "29"},
        {"ceil(0.1 * 3 * 10)", "3"},
        {"round(2.675, 2)", "2,68"},
        {"round(1.005, 2)", "1,01"},
        {"mod(0.3, 0.1)", "0"},
        {"0.1 * 3 - 0.3", "0"},
        {"(select sum(v) from (select 0.1 v from dual union all select 0.1 from dual union all "
         "select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual union "
         "all select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual "
         "union all select 0.1 from dual union all select 0.1 from dual))",
         "1"},
        {"(select avg(v) from (select 0.1 v from dual union all select 0.2 from dual))", "0,15"},
        // Dates written by a format: every element, names in English, FM for the rest of
        // the format, a date made text in the session's format.
        {"to_char(to_date('05/01/2024 13:04:09', 'DD/MM/YYYY HH24:MI:SS'), "
         "'Month|Mon|MON|mon|DY|Dy|Day|D|DDD|Q|WW|IW|W|J|CC|YY|RR|Y,YYY')",
         "January  |Jan|JAN|jan|FRI|Fri|Friday   |6|005|1|01|01|1|2460315|21|24|24|2,024"},
        {"to_char(to_date('05/01/2024 13:04:09', 'DD/MM/YYYY HH24:MI:SS'), "
         "'HH:MI:SS AM|HH12 a.m.|\"dia\" DD')",
         "01:04:09 PM|01 p.m.|dia 05"},
        {"to_char(to_date('05/01/2024', 'DD/MM/YYYY'), 'FMMonth DD, YYYY')", "January 5, 2024"},
        {"to_char(to_date('05/01/2024', 'DD/MM/YYYY'), 'FMDD/FMMM/YYYY')", "5/01/2024"},
        {"to_char(to_date('30/12/2024', 'DD/MM/YYYY'), 'IYYY-IW')", "2025-01"},
        {"to_char(sysdate, 'DD/MM/YYYY XX')", "<error ORA-01821>"},
        {"'D:' || to_date('05/06/2021 10:30', 'DD/MM/YYYY HH24:MI')", "D:05/06/2021"},
        {"concat('D:', to_date('05/06/2021', 'DD/MM/YYYY'))", "D:05/06/2021"},
        // Dates read by a format: RR and YY years, names, twelve-hour clocks, day of the
        // year; nothing may be left over and the day must exist.
        {"to_char(to_date('01/01/50', 'DD/MM/RR'), 'DD/MM/YYYY')", "01/01/1950"},
        {"to_char(to_date('01/01/49', 'DD/MM/RR'), 'DD/MM/YYYY')", "01/01/2049"},
        {"to_char(to_date('01/01/1949', 'DD/MM/RRRR'), 'DD/MM/YYYY')", "01/01/1949"},
        {"to_char(to_date('01/01/99', 'DD/MM/YY'), 'DD/MM/YYYY')", "01/01/2099"},
        {"to_char(to_date('15-jan-2024', 'DD-MON-YYYY'), 'DD/MM/YYYY')", "15/01/2024"},
        {"to_char(to_date('15 February 2024', 'DD MONTH YYYY'), 'DD/MM/YYYY')", "15/02/2024"},
        {"to_char(to_date('01/02/2024 10:30 PM', 'DD/MM/YYYY HH:MI AM'), "
         "'DD/MM/YYYY HH24:MI')",
         "01/02/2024 22:30"},
        {"to_char(to_date('12:15 a.m. 2024-03-01', 'HH12:MI A.M. YYYY-MM-DD'), "
         "'DD/MM/YYYY HH24:MI')",
         "01/03/2024 00:15"},
        {"to_char(to_date('2024 060', 'YYYY DDD'), 'DD/MM/YYYY')", "29/02/2024"},
        {"to_char(to_date('1.2.2024', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "01/02/2024"},
        {"to_date('01/01/2024 abc', 'DD/MM/YYYY')", "<error ORA-01830>"},
        {"to_date('30/02/2024', 'DD/MM/YYYY')", "<error ORA-01847>"},
        {"to_date('01/13/2024', 'DD/MM/YYYY')", "<error ORA-01843>"},
        {"to_date('01/01/2024', 'DD/MM/YYYY IW')", "<error ORA-01820>"},
        // Dates truncated and rounded by every unit (17/08/2024 14:40:50 is a Saturday).
        {"to_char(trunc(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY'), "
         "'DD/MM/YYYY')",
         "01/01/2024"},
        {"to_char(round(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'YEAR'), "
         "'DD/MM/YYYY')",
         "01/01/2025"},
        {"to_char(round(to_date('30/06/2024', 'DD/MM/YYYY'), 'YYYY'), 'DD/MM/YYYY')", "01/01/2024"},
        {"to_char(trunc(to_date('17/08/2024', 'DD/MM/YYYY'), 'Q'), 'DD/MM/YYYY')", "01/07/2024"},
        {"to_char(round(to_date('17/08/2024', 'DD/MM/YYYY'), 'Q'), 'DD/MM/YYYY')", "01/10/2024"},
        {"to_char(round(to_date('15/08/2024', 'DD/MM/YYYY'), 'Q'), 'DD/MM/YYYY')", "01/07/2024"},
        {"to_char(round(to_date('17/08/2024', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')", "01/09/2024"},
        {"to_char(round(to_date('15/08/2024', 'DD/MM/YYYY'), 'MONTH'), 'DD/MM/YYYY')",
         "01/08/2024"},
        {"to_char(trunc(to_date('17/08/2024', 'DD/MM/YYYY'), 'IW'), 'DD/MM/YYYY')", "12/08/2024"},
        {"to_char(trunc(to_date('17/08/2024', 'DD/MM/YYYY'), 'DAY'), 'DD/MM/YYYY')", "11/08/2024"},
        {"to_char(trunc(to_date('17/08/2024', 'DD/MM/YYYY'), 'WW'), 'DD/MM/YYYY')", "12/08/2024"},
        {"to_char(trunc(to_date('17/08/2024', 'DD/MM/YYYY'), 'W'), 'DD/MM/YYYY')", "15/08/2024"},
        {"to_char(trunc(to_date('17/08/2024', 'DD/MM/YYYY'), 'CC'), 'DD/MM/YYYY')", "01/01/2001"},
        {"to_char(trunc(to_date('17/08/2024', 'DD/MM/YYYY'), 'IYYY'), 'DD/MM/YYYY')", "01/01/2024"},
        {"to_char(trunc(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'HH24'), "
         "'DD/MM/YYYY HH24:MI:SS')",
         "17/08/2024 14:00:00"},
        {"to_char(round(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'HH'), "
         "'DD/MM/YYYY HH24:MI:SS')",
         "17/08/2024 15:00:00"},
        {"to_char(trunc(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'MI'), "
         "'DD/MM/YYYY HH24:MI:SS')",
         "17/08/2024 14:40:00"},
        {"to_char(round(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS'), 'MI'), "
         "'DD/MM/YYYY HH24:MI:SS')",
         "17/08/2024 14:41:00"},
        {"to_char(round(to_date('17/08/2024 14:40:50', 'DD/MM/YYYY HH24:MI:SS')), 'DD/MM/YYYY')",
         "18/08/2024"},
        {"trunc(sysdate, 'SS')", "<error ORA-01821>"},
    };
    // Every call returns the same vector, so a reference kept by a caller stays valid for the
    // program's lifetime.
    return cases;
}

// Whether an engine's outcome (a value's text, or "<error> " and the message) is the one
// a case expects.
inline bool caseMatches(const QString& got, const QString& expected) {
    // A refusal is an error whose message contains the stem "não é suportad", which covers both
    // "suportado" and "suportada".
    if (expected == QLatin1String("<refused>"))
        return got.startsWith(QLatin1String("<error> ")) &&
               got.contains(QStringLiteral("não é suportad"));
    // Any error is accepted here, whatever its message says.
    if (expected == QLatin1String("<error>")) return got.startsWith(QLatin1String("<error> "));
    // mid(7, size - 8) drops the leading "<error " (7 characters) and the closing ">". For "<error
    // ORA-01722>" (17 characters) that is mid(7, 9), giving "ORA-01722", which may appear anywhere
    // in the engine's message.
    if (expected.startsWith(QLatin1String("<error ")))
        return got.startsWith(QLatin1String("<error> ")) &&
               got.contains(expected.mid(7, expected.size() - 8));
    // Every other expectation, "<null>" included, must equal the engine's text exactly, so an
    // error never satisfies a value case.
    return got == expected;
}

}  // namespace testsupport
