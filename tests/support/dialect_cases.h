// Oracle's semantics as the windows' SQL relies on them: an expression and the text of
// its value (as the client reads it, with the session's national settings), the same on
// every engine.
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

namespace testsupport {

inline const QVector<QPair<QString, QString>>& dialectCases() {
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
    };
    return cases;
}

}  // namespace testsupport
