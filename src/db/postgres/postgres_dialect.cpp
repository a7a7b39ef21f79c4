// Oracle's built-in functions with Oracle's semantics on PostgreSQL, in the server schema
// "ora" (with DUAL): what the server's own functions do differently ('' is null, numbers
// become text without trailing zeros, SUBSTR from the end, MOD by zero, month ends).
// The driver installs them once per database, under a lock, when they are missing or
// older than this text.
#include "postgres_driver.h"

namespace db {

// The revision text of the script below. The driver weighs it against what a database has
// installed to decide whether to install again, so an edit to postgresDialectSql that keeps this
// text may never reach databases that already have it.
const char* postgresDialectVersion() {
    // In parse_date, with today's year in the 2000s and its last two digits below 50, RR 75 reads
    // as 1975 and RR 30 as 2030. YY always takes today's century. The element list and the
    // elements refused with ORA-01820 follow the client's table order and checkDateFormat.
    // number_format's pattern is the client's, and it also refuses a leading G before any
    // translation. ora.round by month rounds up from the 16th day. It refuses CC and I, which the
    // client's own rounding is left to handle.
    return "tavro dialect 13";
}

// The script is meant to run again over an installed schema. It uses CREATE OR REPLACE, IF NOT
// EXISTS and DROP … IF EXISTS, inserts DUAL's row only when the table is empty, and drops the
// first, read-only DUAL view before creating the table. Triggers refuse any insert, delete or
// truncate on DUAL, so its single row stays; UPDATE stays allowed. Functions that replace older
// signatures (the two-argument instr forms, round(timestamp)) are dropped first, because overloads
// left behind would make calls ambiguous.
const char* postgresDialectSql() {
    // Most text functions come in two overloads, one on text and one on anyelement. The anyelement
    // twin first converts its argument through ora.txt, so numbers and dates become Oracle's text
    // before the text overload does the work. Worked examples: ora.instr('banana', 'a', -1, 2)
    // starts at 6 and searches back, finding 'a' at 6 and then at 4, so it returns 4.
    // ora.substr('abc', -2, 5) starts at 3 - 2 + 1 = 2 and gives 'bc'. ora.mod(7, 0) returns 7.
    // ora.to_char on a number translates D to '.' and G to ',' before calling the server's
    // to_char.
    return R"SQL(
CREATE SCHEMA IF NOT EXISTS ora;

-- Oracle's one-row table: read by SELECT ... FROM DUAL, and written by the no-op update
-- that takes a lock-free look at the connection.
DO $$ BEGIN
  IF EXISTS (SELECT 1 FROM pg_views WHERE schemaname = 'ora' AND viewname = 'DUAL') THEN
    DROP VIEW ora."DUAL";  -- the first form of it, read-only
  END IF;
END $$;
CREATE TABLE IF NOT EXISTS ora."DUAL" ("DUMMY" varchar(1));
INSERT INTO ora."DUAL" SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM ora."DUAL");
GRANT USAGE ON SCHEMA ora TO PUBLIC;
GRANT SELECT, UPDATE ON ora."DUAL" TO PUBLIC;
-- A second row would double every SELECT ... FROM DUAL, even for the database's owner.
CREATE OR REPLACE FUNCTION ora.dual_keeps_one_row() RETURNS trigger LANGUAGE plpgsql AS
$$ BEGIN RAISE EXCEPTION 'DUAL keeps its one row'; END $$;
DROP TRIGGER IF EXISTS dual_keeps_one_row ON ora."DUAL";
CREATE TRIGGER dual_keeps_one_row BEFORE INSERT OR DELETE ON ora."DUAL"
  FOR EACH ROW EXECUTE FUNCTION ora.dual_keeps_one_row();
DROP TRIGGER IF EXISTS dual_keeps_one_row_truncate ON ora."DUAL";
CREATE TRIGGER dual_keeps_one_row_truncate BEFORE TRUNCATE ON ora."DUAL"
  FOR EACH STATEMENT EXECUTE FUNCTION ora.dual_keeps_one_row();

-- The local clock without fractions, fixed for the whole statement, moved by the
-- session's SYSDATE_OFFSET (days), as on SQLite.
CREATE OR REPLACE FUNCTION ora.sysdate() RETURNS timestamp LANGUAGE sql STABLE AS
$$ SELECT date_trunc('second', statement_timestamp()::timestamp
    + COALESCE(NULLIF(current_setting('tavro.sysdate_offset', true), '')::float8, 0)
      * interval '1 day') $$;

-- Oracle's date arithmetic: a number of days added to a date (fractions are hours,
-- minutes and seconds; whole seconds kept), and the days between two dates.
CREATE OR REPLACE FUNCTION ora.add_days(d timestamp, n numeric) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS
$$ SELECT d + make_interval(secs => round(n * 86400)::float8) $$;
CREATE OR REPLACE FUNCTION ora.sub_days(d timestamp, n numeric) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS
$$ SELECT d - make_interval(secs => round(n * 86400)::float8) $$;
CREATE OR REPLACE FUNCTION ora.days_between(a timestamp, b timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE AS
$$ SELECT trim_scale(EXTRACT(EPOCH FROM date_trunc('second', a) - date_trunc('second', b))
                     / 86400) $$;

-- + and - of binds whose types only their values tell: numbers, a date and days, two dates.
CREATE OR REPLACE FUNCTION ora.plus(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION ora.plus(a timestamp, b numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.add_days(a, b) $$;
CREATE OR REPLACE FUNCTION ora.plus(a numeric, b timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.add_days(b, a) $$;
CREATE OR REPLACE FUNCTION ora.minus(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION ora.minus(a timestamp, b numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.sub_days(a, b) $$;
CREATE OR REPLACE FUNCTION ora.minus(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.days_between(a, b) $$;

-- A bind the statement uses as a text: a text, and nothing else.
CREATE OR REPLACE FUNCTION ora.text_bind(v text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT v $$;

CREATE OR REPLACE FUNCTION ora.session_user() RETURNS text LANGUAGE sql STABLE AS
$$ SELECT NULLIF(current_setting('tavro.user', true), '') $$;

-- A value as Oracle's implicit conversion writes it; '' is null. Each text function has
-- a twin for values of other types (numbers, dates) that converts them first: a literal
-- or a bind, of no type of its own, goes to the text one.
CREATE OR REPLACE FUNCTION ora.txt(v text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT NULLIF(v, '') $$;
-- A number as Oracle writes it: no trailing zeros, no zero before the point (.5).
CREATE OR REPLACE FUNCTION ora.number_text(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT regexp_replace(trim_scale(v)::text, '^(-?)0\.', '\1.') $$;
-- A date in the session's date format.
CREATE OR REPLACE FUNCTION ora.txt(v anyelement) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF pg_typeof(v) IN ('numeric'::regtype, 'integer'::regtype, 'bigint'::regtype,
                      'smallint'::regtype, 'double precision'::regtype) THEN
    RETURN ora.number_text(v::numeric);
  END IF;
  IF pg_typeof(v) IN ('timestamp'::regtype, 'timestamptz'::regtype, 'date'::regtype) THEN
    RETURN NULLIF(to_char(v::timestamp, ora.date_format(NULL)), '');
  END IF;
  RETURN NULLIF(v::text, '');
END $$;

CREATE OR REPLACE FUNCTION ora.length(v text) RETURNS integer LANGUAGE sql IMMUTABLE AS
$$ SELECT length(NULLIF(v, '')) $$;
-- The n-th occurrence of f in s, searched from p (from the end, backwards, when negative).
-- The two-argument forms of earlier versions go: they would make every call ambiguous.
DROP FUNCTION IF EXISTS ora.instr(anyelement, text);
DROP FUNCTION IF EXISTS ora.instr(text, text);
CREATE OR REPLACE FUNCTION ora.instr(s text, f text, p numeric DEFAULT 1, n numeric DEFAULT 1)
RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  at integer;
  k integer := 0;
  len integer;
BEGIN
  IF s IS NULL OR s = '' OR f IS NULL OR f = '' OR p IS NULL OR n IS NULL THEN RETURN NULL; END IF;
  IF trunc(n) < 1 THEN RAISE EXCEPTION 'ORA-01428: argument is out of range'; END IF;
  len := length(s);
  IF trunc(p) > 0 THEN
    at := trunc(p)::int;
    WHILE at <= len LOOP
      IF substr(s, at, length(f)) = f THEN
        k := k + 1;
        IF k = trunc(n) THEN RETURN at; END IF;
      END IF;
      at := at + 1;
    END LOOP;
  ELSIF trunc(p) < 0 AND -trunc(p) <= len THEN
    at := len + trunc(p)::int + 1;
    WHILE at >= 1 LOOP
      IF substr(s, at, length(f)) = f THEN
        k := k + 1;
        IF k = trunc(n) THEN RETURN at; END IF;
      END IF;
      at := at - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $$;
CREATE OR REPLACE FUNCTION ora.initcap(v text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT NULLIF(initcap(v), '') $$;
CREATE OR REPLACE FUNCTION ora.initcap(v anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT ora.initcap(ora.txt(v)) $$;
CREATE OR REPLACE FUNCTION ora.chr(n numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF n IS NULL THEN RETURN NULL; END IF;
  IF n < 0 OR n > 127 THEN
    RAISE EXCEPTION 'CHR de um código fora do ASCII não é suportado';
  END IF;
  RETURN chr(trunc(n)::int);
END $$;
-- Months between two dates: whole when both fall on the same day of the month or on the
-- last days of their months, else the rest in 31sts of a month.
CREATE OR REPLACE FUNCTION ora.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN extract(day FROM a) = extract(day FROM b)
      OR (a::date = (date_trunc('month', a) + interval '1 month - 1 day')::date
          AND b::date = (date_trunc('month', b) + interval '1 month - 1 day')::date)
    THEN (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a)
         - extract(month FROM b)
    ELSE (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a)
         - extract(month FROM b)
         + ((extract(day FROM a) - extract(day FROM b)) * 86400
            + extract(epoch FROM a::time) - extract(epoch FROM b::time)) / (31 * 86400.0)
  END $$;
CREATE OR REPLACE FUNCTION ora.upper(v text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT NULLIF(upper(v), '') $$;
CREATE OR REPLACE FUNCTION ora.lower(v text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT NULLIF(lower(v), '') $$;
CREATE OR REPLACE FUNCTION ora.trim(v text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT NULLIF(btrim(v), '') $$;
CREATE OR REPLACE FUNCTION ora.ltrim(v text, c text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(ltrim(v, c), '') $$;
CREATE OR REPLACE FUNCTION ora.rtrim(v text, c text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(rtrim(v, c), '') $$;
CREATE OR REPLACE FUNCTION ora.replace(s text, f text, r text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN f IS NULL THEN NULLIF(s, '')
              ELSE NULLIF(replace(s, f, COALESCE(r, '')), '') END $$;
CREATE OR REPLACE FUNCTION ora.substr(s text, p numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(s, p, length(s)) $$;
CREATE OR REPLACE FUNCTION ora.substr(s text, p numeric, l numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  pos bigint;
BEGIN
  IF s IS NULL OR s = '' OR p IS NULL OR l IS NULL THEN RETURN NULL; END IF;
  pos := trunc(p);
  IF pos = 0 THEN pos := 1; END IF;
  IF pos < 0 THEN pos := length(s) + pos + 1; END IF;
  IF pos < 1 OR pos > length(s) OR trunc(l) < 1 THEN RETURN NULL; END IF;
  RETURN substr(s, pos::int, least(trunc(l), 2147483647)::int);
END $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, n numeric, f text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(lpad(s, trunc(n)::int, f), '') $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n numeric, f text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(rpad(s, trunc(n)::int, f), '') $$;

CREATE OR REPLACE FUNCTION ora.length(v anyelement) RETURNS integer LANGUAGE sql IMMUTABLE AS
$$ SELECT ora.length(ora.txt(v)) $$;
CREATE OR REPLACE FUNCTION ora.instr(s anyelement, f text, p numeric DEFAULT 1,
                                     n numeric DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.instr(ora.txt(s), f, p, n) $$;
CREATE OR REPLACE FUNCTION ora.upper(v anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT ora.upper(ora.txt(v)) $$;
CREATE OR REPLACE FUNCTION ora.lower(v anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT ora.lower(ora.txt(v)) $$;
CREATE OR REPLACE FUNCTION ora.trim(v anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT ora.trim(ora.txt(v)) $$;
CREATE OR REPLACE FUNCTION ora.ltrim(v anyelement, c text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.ltrim(ora.txt(v), c) $$;
CREATE OR REPLACE FUNCTION ora.rtrim(v anyelement, c text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.rtrim(ora.txt(v), c) $$;
CREATE OR REPLACE FUNCTION ora.replace(s anyelement, f text, r text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.replace(ora.txt(s), f, r) $$;
CREATE OR REPLACE FUNCTION ora.substr(s anyelement, p numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(ora.txt(s), p) $$;
CREATE OR REPLACE FUNCTION ora.substr(s anyelement, p numeric, l numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(ora.txt(s), p, l) $$;
CREATE OR REPLACE FUNCTION ora.lpad(s anyelement, n numeric, f text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.lpad(ora.txt(s), n, f) $$;
CREATE OR REPLACE FUNCTION ora.rpad(s anyelement, n numeric, f text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.rpad(ora.txt(s), n, f) $$;

CREATE OR REPLACE FUNCTION ora.round(v numeric, d numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT round(v, trunc(d)::int) $$;
CREATE OR REPLACE FUNCTION ora.trunc(v numeric, d numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v, trunc(d)::int) $$;

-- Dates by a unit of Oracle's: the unit's start, and the next unit's.
CREATE OR REPLACE FUNCTION ora.date_unit(f text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  CASE upper(f)
    WHEN 'CC', 'SCC' THEN RETURN 'CC';
    WHEN 'SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y' THEN RETURN 'Y';
    WHEN 'IYYY', 'IYY', 'IY', 'I' THEN RETURN 'I';
    WHEN 'Q' THEN RETURN 'Q';
    WHEN 'MONTH', 'MON', 'MM', 'RM' THEN RETURN 'M';
    WHEN 'WW' THEN RETURN 'WW';
    WHEN 'IW' THEN RETURN 'IW';
    WHEN 'W' THEN RETURN 'W';
    WHEN 'DDD', 'DD', 'J' THEN RETURN 'D';
    WHEN 'DAY', 'DY', 'D' THEN RETURN 'DAY';
    WHEN 'HH', 'HH12', 'HH24' THEN RETURN 'H';
    WHEN 'MI' THEN RETURN 'MI';
    ELSE RAISE EXCEPTION 'ORA-01821: date format not recognized';
  END CASE;
END $$;
CREATE OR REPLACE FUNCTION ora.unit_start(v timestamp, u text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE u
    WHEN 'CC' THEN make_timestamp((extract(year FROM v)::int - 1) / 100 * 100 + 1, 1, 1, 0, 0, 0)
    WHEN 'Y' THEN date_trunc('year', v)
    WHEN 'I' THEN date_trunc('week', make_date(extract(isoyear FROM v)::int, 1, 4)::timestamp)
    WHEN 'Q' THEN date_trunc('quarter', v)
    WHEN 'M' THEN date_trunc('month', v)
    WHEN 'WW' THEN date_trunc('year', v)
                   + ((extract(doy FROM v)::int - 1) / 7 * 7) * interval '1 day'
    WHEN 'IW' THEN date_trunc('week', v)
    WHEN 'W' THEN date_trunc('month', v)
                  + ((extract(day FROM v)::int - 1) / 7 * 7) * interval '1 day'
    WHEN 'D' THEN date_trunc('day', v)
    WHEN 'DAY' THEN date_trunc('day', v) - extract(dow FROM v)::int * interval '1 day'
    WHEN 'H' THEN date_trunc('hour', v)
    ELSE date_trunc('minute', v)
  END $$;
CREATE OR REPLACE FUNCTION ora.unit_next(s timestamp, u text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE u
    WHEN 'CC' THEN s + interval '100 years'
    WHEN 'Y' THEN s + interval '1 year'
    WHEN 'I' THEN date_trunc('week', make_date(extract(isoyear FROM s + interval '7 days')::int + 1,
                                               1, 4)::timestamp)
    WHEN 'Q' THEN s + interval '3 months'
    WHEN 'M' THEN s + interval '1 month'
    WHEN 'D' THEN s + interval '1 day'
    WHEN 'H' THEN s + interval '1 hour'
    WHEN 'MI' THEN s + interval '1 minute'
    ELSE s + interval '7 days'
  END $$;
DROP FUNCTION IF EXISTS ora.round(timestamp);
CREATE OR REPLACE FUNCTION ora.trunc(v timestamp, f text DEFAULT 'DD') RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.unit_start(v, ora.date_unit(COALESCE(f, 'DD'))) $$;
-- A year rounds up from July, a quarter from the sixteenth day of its second month, a
-- month from its sixteenth day; the shorter units from their middle.
CREATE OR REPLACE FUNCTION ora.round(v timestamp, f text DEFAULT 'DD') RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  u text := ora.date_unit(COALESCE(f, 'DD'));
  s timestamp;
  nx timestamp;
  inq int;
  up boolean;
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF u IN ('CC', 'I') THEN
    RAISE EXCEPTION 'ROUND de data por século ou por ano ISO não é suportado';
  END IF;
  s := ora.unit_start(v, u);
  nx := ora.unit_next(s, u);
  inq := (extract(month FROM v)::int - 1) % 3;
  up := CASE u
          WHEN 'Y' THEN extract(month FROM v) >= 7
          WHEN 'Q' THEN inq = 2 OR (inq = 1 AND extract(day FROM v) >= 16)
          WHEN 'M' THEN extract(day FROM v) >= 16
          ELSE extract(epoch FROM v - s) * 2 >= extract(epoch FROM nx - s)
        END;
  RETURN CASE WHEN up THEN nx ELSE s END;
END $$;

CREATE OR REPLACE FUNCTION ora.mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END $$;

CREATE OR REPLACE FUNCTION ora.to_number(v text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN NULLIF(btrim(v), '')::numeric;
EXCEPTION WHEN invalid_text_representation THEN
  RAISE EXCEPTION 'ORA-01722: invalid number';
END $$;
CREATE OR REPLACE FUNCTION ora.to_number(v anyelement) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.to_number(ora.txt(v)) $$;

-- Number formats: what both engines write alike (9 0 , . G D, FM, S, MI, PR).
CREATE OR REPLACE FUNCTION ora.number_format(f text) RETURNS text[] LANGUAGE plpgsql
IMMUTABLE AS $$
DECLARE
  m text[] := regexp_match(f, '^(FM)?(S)?([90,G]*)(?:([.D])([90]*))?(S|MI|PR)?$', 'i');
BEGIN
  IF m IS NULL OR (m[2] IS NOT NULL AND m[6] IS NOT NULL AND upper(m[6]) <> 'S') THEN
    RAISE EXCEPTION 'A máscara de número "%" não é suportada', f;
  END IF;
  IF (m[2] IS NOT NULL AND m[6] IS NOT NULL) OR m[3] LIKE ',%' OR upper(m[3]) LIKE 'G%'
     OR (m[3] = '' AND COALESCE(m[5], '') = '') THEN
    RAISE EXCEPTION 'ORA-01481: invalid number format model';
  END IF;
  RETURN m;
END $$;
CREATE OR REPLACE FUNCTION ora.to_number(v text, f text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text[] := ora.number_format(f);
  s text := btrim(v);
  neg boolean := false;
  dot int;
  whole text;
BEGIN
  IF s IS NULL OR s = '' THEN RETURN NULL; END IF;
  IF upper(m[6]) = 'PR' AND s LIKE '<%>' THEN
    neg := true; s := substr(s, 2, length(s) - 2);
  ELSIF upper(m[6]) IN ('MI', 'S') AND (s LIKE '%-' OR s LIKE '%+') THEN
    neg := s LIKE '%-'; s := left(s, -1);
  ELSIF s LIKE '-%' OR s LIKE '+%' THEN
    neg := s LIKE '-%'; s := substr(s, 2);
  END IF;
  s := btrim(s);
  IF s = '' OR s = '.' OR s !~ '^[0-9,]*(\.[0-9]*)?$' THEN
    RAISE EXCEPTION 'ORA-01722: invalid number';
  END IF;
  dot := strpos(s, '.');
  whole := replace(CASE WHEN dot = 0 THEN s ELSE left(s, dot - 1) END, ',', '');
  IF length(whole) > length(regexp_replace(m[3], '[^90]', '', 'g'))
     OR (dot > 0 AND (m[4] IS NULL OR length(s) - dot > length(COALESCE(m[5], '')))) THEN
    RAISE EXCEPTION 'ORA-01722: invalid number';
  END IF;
  s := replace(s, ',', '');
  IF s LIKE '%.' THEN s := s || '0'; END IF;
  IF s LIKE '.%' THEN s := '0' || s; END IF;
  RETURN CASE WHEN neg THEN -s::numeric ELSE s::numeric END;
END $$;
CREATE OR REPLACE FUNCTION ora.to_number(v anyelement, f text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.to_number(ora.txt(v), f) $$;

CREATE OR REPLACE FUNCTION ora.date_format(f text) RETURNS text LANGUAGE sql STABLE AS
$$ SELECT COALESCE(f, NULLIF(current_setting('tavro.nls_date_format', true), ''), 'DD/MM/YYYY') $$;

-- Oracle's reading of a date by a format: any separator matches any other, names in
-- English, RR and YY years by today's century, the year and month not in the format are
-- today's, nothing may follow.
CREATE OR REPLACE FUNCTION ora.parse_date(v text, f text) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s text := upper(btrim(v));
  fmt text := upper(f);
  today date := ora.sysdate()::date;
  i int := 1;
  j int := 1;
  y int := extract(year FROM today);
  mo int := extract(month FROM today);
  d int := 1;
  hh int := 0;
  mi int := 0;
  ss int := 0;
  doy int := 0;
  jul int;
  pm boolean;
  twelve boolean := false;
  el text;
  cand text;
  digits text;
  width int;
  k int;
  months text[] := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY',
                         'AUGUST', 'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'];
  days text[] := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY',
                       'SATURDAY'];
  names text[];
  century int := extract(year FROM today)::int / 100 * 100;
  ours int := extract(year FROM today)::int % 100;
BEGIN
  WHILE j <= length(fmt) LOOP
    el := NULL;
    IF substr(fmt, j, 1) = '"' THEN
      k := strpos(substr(fmt, j + 1), '"');
      IF k = 0 THEN RAISE EXCEPTION 'ORA-01821: date format not recognized'; END IF;
      j := j + k + 1;
    ELSE
      FOREACH cand IN ARRAY ARRAY['SYYYY', 'Y,YYY', 'A.M.', 'P.M.', 'MONTH', 'YYYY', 'IYYY',
          'RRRR', 'HH24', 'HH12', 'SCC', 'YYY', 'IYY', 'MON', 'DDD', 'DAY', 'YY', 'RR', 'IY',
          'CC', 'MM', 'RM', 'WW', 'IW', 'DD', 'DY', 'HH', 'MI', 'SS', 'AM', 'PM', 'FM', 'FX',
          'Q', 'W', 'D', 'J', 'Y', 'I'] LOOP
        IF substr(fmt, j, length(cand)) = cand THEN el := cand; EXIT; END IF;
      END LOOP;
      IF el IS NULL THEN
        IF substr(fmt, j, 1) ~ '[[:alnum:]]' THEN
          RAISE EXCEPTION 'ORA-01821: date format not recognized';
        END IF;
        j := j + 1;
      ELSE
        j := j + length(el);
      END IF;
    END IF;
    CONTINUE WHEN el IN ('FM', 'FX');
    IF el IN ('SYYYY', 'Y,YYY', 'IYYY', 'IYY', 'IY', 'I', 'SCC', 'CC', 'Q', 'WW', 'IW', 'W',
              'RM', 'YYY', 'Y') THEN
      RAISE EXCEPTION 'ORA-01820: format code cannot appear in date input format';
    END IF;
    WHILE i <= length(s) AND substr(s, i, 1) !~ '[[:alnum:]]' LOOP i := i + 1; END LOOP;
    CONTINUE WHEN el IS NULL;
    IF el IN ('MON', 'MONTH', 'DAY', 'DY') THEN
      names := CASE WHEN el IN ('MON', 'MONTH') THEN months ELSE days END;
      k := NULL;
      FOR n IN 1 .. array_length(names, 1) LOOP
        IF substr(s, i, length(names[n])) = names[n] THEN
          k := n; i := i + length(names[n]); EXIT;
        END IF;
      END LOOP;
      IF k IS NULL THEN
        FOR n IN 1 .. array_length(names, 1) LOOP
          IF substr(s, i, 3) = left(names[n], 3) THEN k := n; i := i + 3; EXIT; END IF;
        END LOOP;
      END IF;
      IF k IS NULL THEN
        IF el IN ('MON', 'MONTH') THEN RAISE EXCEPTION 'ORA-01843: not a valid month'; END IF;
        RAISE EXCEPTION 'ORA-01846: not a valid day of the week';
      END IF;
      IF el IN ('MON', 'MONTH') THEN mo := k; END IF;
    ELSIF el IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
      IF substr(s, i, 1) NOT IN ('A', 'P') THEN
        RAISE EXCEPTION 'ORA-01855: AM/A.M. or PM/P.M. required';
      END IF;
      pm := substr(s, i, 1) = 'P';
      i := i + CASE WHEN substr(s, i + 1, 1) = '.' THEN 4 ELSE 2 END;
    ELSE
      width := CASE el WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'DDD' THEN 3 WHEN 'J' THEN 7
                       WHEN 'D' THEN 1 ELSE 2 END;
      digits := substring(substr(s, i) FROM '^[0-9]{1,' || width || '}');
      IF digits IS NULL THEN
        RAISE EXCEPTION 'ORA-01861: literal does not match format string';
      END IF;
      i := i + length(digits);
      k := digits::int;
      CASE el
        WHEN 'YYYY' THEN y := k;
        WHEN 'RR', 'RRRR' THEN
          IF length(digits) > 2 THEN y := k;
          ELSIF ours < 50 THEN y := CASE WHEN k < 50 THEN century + k ELSE century - 100 + k END;
          ELSE y := CASE WHEN k < 50 THEN century + 100 + k ELSE century + k END;
          END IF;
        WHEN 'YY' THEN y := century + k;
        WHEN 'MM' THEN mo := k;
        WHEN 'DD' THEN d := k;
        WHEN 'DDD' THEN doy := k;
        WHEN 'J' THEN jul := k;
        WHEN 'HH24' THEN hh := k;
        WHEN 'HH', 'HH12' THEN
          hh := k; twelve := true;
          IF k < 1 OR k > 12 THEN RAISE EXCEPTION 'ORA-01849: hour must be between 1 and 12'; END IF;
        WHEN 'MI' THEN mi := k;
        WHEN 'SS' THEN ss := k;
        ELSE NULL;
      END CASE;
    END IF;
  END LOOP;
  IF btrim(substr(s, i)) <> '' THEN
    RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string';
  END IF;
  IF twelve OR pm IS NOT NULL THEN hh := hh % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF;
  IF hh > 23 THEN RAISE EXCEPTION 'ORA-01850: hour must be between 0 and 23'; END IF;
  IF mi > 59 THEN RAISE EXCEPTION 'ORA-01851: minutes must be between 0 and 59'; END IF;
  IF ss > 59 THEN RAISE EXCEPTION 'ORA-01852: seconds must be between 0 and 59'; END IF;
  IF jul IS NOT NULL THEN
    RETURN to_date(jul::text, 'J') + make_interval(hours => hh, mins => mi, secs => ss);
  END IF;
  IF doy > 0 THEN
    IF doy > extract(doy FROM make_date(y, 12, 31)) THEN
      RAISE EXCEPTION 'ORA-01848: day of year must be between 1 and 365 (366 for leap year)';
    END IF;
    RETURN make_timestamp(y, 1, 1, hh, mi, ss) + (doy - 1) * interval '1 day';
  END IF;
  IF mo < 1 OR mo > 12 THEN RAISE EXCEPTION 'ORA-01843: not a valid month'; END IF;
  IF y < 1 OR y > 9999 THEN
    RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  IF d < 1 OR d > extract(day FROM make_date(y, mo, 1) + interval '1 month - 1 day') THEN
    RAISE EXCEPTION 'ORA-01847: day of month must be between 1 and last day of month';
  END IF;
  RETURN make_timestamp(y, mo, d, hh, mi, ss);
END $$;

CREATE OR REPLACE FUNCTION ora.to_date(v anyelement, f text DEFAULT NULL) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pg_typeof(v) IN ('timestamp'::regtype, 'timestamptz'::regtype, 'date'::regtype) THEN
    RETURN v::timestamp;
  END IF;
  RETURN ora.to_date(ora.txt(v), f);
END $$;
-- Without a format, the session's; a time after it is read too.
CREATE OR REPLACE FUNCTION ora.to_date(v text, f text DEFAULT NULL) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
  fmt text := ora.date_format(f);
BEGIN
  IF v IS NULL OR btrim(v) = '' THEN RETURN NULL; END IF;
  IF f IS NULL AND v LIKE '%:%' AND upper(fmt) NOT LIKE '%MI%' THEN
    fmt := fmt || ' HH24:MI:SS';
  END IF;
  RETURN ora.parse_date(v, fmt);
END $$;

-- Dates have whole seconds: a timestamp is read as a date is.
CREATE OR REPLACE FUNCTION ora.to_timestamp(v anyelement, f text DEFAULT NULL) RETURNS timestamp
LANGUAGE sql STABLE AS $$ SELECT ora.to_date(v, f) $$;
CREATE OR REPLACE FUNCTION ora.to_timestamp(v text, f text DEFAULT NULL) RETURNS timestamp
LANGUAGE sql STABLE AS $$ SELECT ora.to_date(v, f) $$;
-- CAST to a text of at most so many characters; CHAR pads with blanks.
CREATE OR REPLACE FUNCTION ora.cast_text(v text, n integer, padded boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF v IS NULL OR v = '' THEN RETURN NULL; END IF;
  IF length(v) > n THEN RAISE EXCEPTION 'ORA-25137: Data value out of range'; END IF;
  RETURN CASE WHEN padded THEN rpad(v, n) ELSE v END;
END $$;

-- Oracle's regular expressions: the server's own (of Oracle's arguments), an empty
-- result null, every match replaced unless told which.
CREATE OR REPLACE FUNCTION ora.regexp_like(s text, p text, m text DEFAULT 'c') RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_like(s, p, COALESCE(m, 'c')) $$;
CREATE OR REPLACE FUNCTION ora.regexp_substr(s text, p text, pos numeric DEFAULT 1,
                                             occ numeric DEFAULT 1, m text DEFAULT 'c',
                                             sub numeric DEFAULT 0) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT NULLIF(regexp_substr(s, p, pos::int, occ::int, COALESCE(m, 'c'), sub::int), '') $$;
CREATE OR REPLACE FUNCTION ora.regexp_instr(s text, p text, pos numeric DEFAULT 1,
                                            occ numeric DEFAULT 1, ret numeric DEFAULT 0,
                                            m text DEFAULT 'c', sub numeric DEFAULT 0)
RETURNS integer LANGUAGE sql IMMUTABLE AS
$$ SELECT regexp_instr(s, p, pos::int, occ::int, ret::int, COALESCE(m, 'c'), sub::int) $$;
CREATE OR REPLACE FUNCTION ora.regexp_replace(s text, p text, r text DEFAULT NULL,
                                              pos numeric DEFAULT 1, occ numeric DEFAULT 0,
                                              m text DEFAULT 'c') RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p IS NULL THEN NULLIF(s, '')
              ELSE NULLIF(regexp_replace(s, p, COALESCE(r, ''), pos::int, occ::int,
                                         COALESCE(m, 'c')), '')
         END $$;
CREATE OR REPLACE FUNCTION ora.regexp_count(s text, p text, pos numeric DEFAULT 1,
                                            m text DEFAULT 'c') RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_count(s, p, pos::int, COALESCE(m, 'c')) $$;

-- LISTAGG's result: none when empty, refused beyond what a text column holds.
CREATE OR REPLACE FUNCTION ora.listagg_checked(v text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF octet_length(v) > 4000 THEN
    RAISE EXCEPTION 'ORA-01489: result of string concatenation is too long';
  END IF;
  RETURN NULLIF(v, '');
END $$;

-- TO_CHAR with a format the client has checked and written as the server's own.
CREATE OR REPLACE FUNCTION ora.to_char_date(v timestamp, f text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(to_char(v, f), '') $$;
-- A number too wide for its format is all #, as Oracle writes it.
CREATE OR REPLACE FUNCTION ora.to_char_number(v numeric, f text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN r LIKE '%#%' THEN repeat('#', length(r)) ELSE NULLIF(r, '') END
  FROM (SELECT to_char(v, f) AS r) x $$;
CREATE OR REPLACE FUNCTION ora.to_char(v anyelement, f text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF f IS NULL THEN RETURN ora.txt(v); END IF;
  IF pg_typeof(v) IN ('timestamp'::regtype, 'timestamptz'::regtype, 'date'::regtype) THEN
    RAISE EXCEPTION 'TO_CHAR de data com formato que não é um texto do comando não é suportado';
  END IF;
  PERFORM ora.number_format(f);
  RETURN ora.to_char_number(v::numeric, translate(f, 'DdGg', '..,,'));
END $$;
CREATE OR REPLACE FUNCTION ora.to_char(v text, f text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(v, '') $$;

-- The last day of a month stays the last day of the month it moves to.
CREATE OR REPLACE FUNCTION ora.add_months(v timestamp, n numeric) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r timestamp;
BEGIN
  IF v IS NULL OR n IS NULL THEN RETURN NULL; END IF;
  r := v + make_interval(months => trunc(n)::int);
  IF v::date = ora.last_day(v)::date THEN RETURN ora.last_day(r); END IF;
  RETURN r;
END $$;

CREATE OR REPLACE FUNCTION ora.last_day(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS
$$ SELECT date_trunc('month', v) + interval '1 month - 1 day' + (v - date_trunc('day', v)) $$;
)SQL";
}

}  // namespace db
