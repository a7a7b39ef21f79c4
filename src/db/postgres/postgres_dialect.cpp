// Oracle's built-in functions with Oracle's semantics on PostgreSQL, in the server schema
// "ora" (with DUAL): what the server's own functions do differently ('' is null, numbers
// become text without trailing zeros, SUBSTR from the end, MOD by zero, month ends).
// The driver installs them once per database, under a lock, when they are missing or
// older than this text.
#include "postgres_driver.h"

namespace db {

const char* postgresDialectVersion() {
    return "tavro dialect 8";
}

const char* postgresDialectSql() {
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
CREATE OR REPLACE FUNCTION ora.txt(v anyelement) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF pg_typeof(v) = 'numeric'::regtype THEN RETURN trim_scale(v::numeric)::text; END IF;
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
CREATE OR REPLACE FUNCTION ora.round(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS
$$ SELECT date_trunc('day', v + interval '12 hours') $$;
CREATE OR REPLACE FUNCTION ora.trunc(v numeric, d numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v, trunc(d)::int) $$;
CREATE OR REPLACE FUNCTION ora.trunc(v timestamp, f text DEFAULT 'DD') RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  CASE upper(COALESCE(f, 'DD'))
    WHEN 'DD', 'DDD', 'J' THEN RETURN date_trunc('day', v);
    WHEN 'MM', 'MON', 'MONTH' THEN RETURN date_trunc('month', v);
    WHEN 'YYYY', 'YEAR', 'YY', 'Y' THEN RETURN date_trunc('year', v);
    ELSE RAISE EXCEPTION 'ORA-01898: too many precision specifiers';
  END CASE;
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

CREATE OR REPLACE FUNCTION ora.date_format(f text) RETURNS text LANGUAGE sql STABLE AS
$$ SELECT COALESCE(f, NULLIF(current_setting('tavro.nls_date_format', true), ''), 'DD/MM/YYYY') $$;

CREATE OR REPLACE FUNCTION ora.to_date(v anyelement, f text DEFAULT NULL) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pg_typeof(v) IN ('timestamp'::regtype, 'timestamptz'::regtype, 'date'::regtype) THEN
    RETURN v::timestamp;
  END IF;
  RETURN ora.to_date(ora.txt(v), f);
END $$;
CREATE OR REPLACE FUNCTION ora.to_date(v text, f text DEFAULT NULL) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s text := btrim(v);
  fmt text := ora.date_format(f);
BEGIN
  IF s IS NULL OR s = '' THEN RETURN NULL; END IF;
  IF f IS NULL AND s LIKE '%:%' THEN fmt := fmt || ' HH24:MI:SS'; END IF;
  RETURN to_timestamp(s, fmt)::timestamp;
EXCEPTION WHEN invalid_datetime_format OR datetime_field_overflow OR invalid_parameter_value THEN
  RAISE EXCEPTION 'ORA-01861: literal does not match format string';
END $$;

CREATE OR REPLACE FUNCTION ora.to_char(v anyelement, f text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF pg_typeof(v) IN ('timestamp'::regtype, 'timestamptz'::regtype, 'date'::regtype) THEN
    RETURN NULLIF(to_char(v::timestamp, ora.date_format(f)), '');
  END IF;
  RETURN ora.txt(v);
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
