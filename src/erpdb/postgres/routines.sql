-- The ERP's stored routines on PostgreSQL, with the behaviour and the error texts of
-- their SQLite counterparts (src/erpdb/routines.cpp).
--
-- SCHEMA.PACKAGE.NAME is the function "SCHEMA"."PACKAGE__NAME"; procedures return void.
-- Each function has one signature (numbers numeric, texts text) so that the untyped
-- parameters of the client resolve to it. Session state is kept in custom settings
-- tavro.* of the connection; an empty setting is null, as Oracle's ''.
-- Runs after the schemas exist, as a whole, and again at will (CREATE OR REPLACE).

CREATE EXTENSION IF NOT EXISTS pgcrypto;

-- ---------------------------------------------------------------- TAVRO.PKG_TAVRO

CREATE OR REPLACE FUNCTION "TAVRO"."PKG_TAVRO__SET_EMPRESA"(p_empresa numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    -- A null company is 0, as the client's numbers read it.
    PERFORM set_config('tavro.empresa', coalesce(p_empresa, 0)::text, false);
END
$$;

CREATE OR REPLACE FUNCTION "TAVRO"."PKG_TAVRO__GET_EMPRESA"()
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN nullif(current_setting('tavro.empresa', true), '')::numeric;
END
$$;

-- Rights denied to the login of the session; null for a user without a row.
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_TAVRO__GET_NO_INSERT"()
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT "NO_INSERT" FROM "TAVRO"."DIREITO_USUARIO"
             WHERE "USUARIO" = upper(nullif(current_setting('tavro.user', true), '')));
END
$$;

CREATE OR REPLACE FUNCTION "TAVRO"."PKG_TAVRO__GET_NO_UPDATE"()
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT "NO_UPDATE" FROM "TAVRO"."DIREITO_USUARIO"
             WHERE "USUARIO" = upper(nullif(current_setting('tavro.user', true), '')));
END
$$;

CREATE OR REPLACE FUNCTION "TAVRO"."PKG_TAVRO__GET_NO_DELETE"()
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT "NO_DELETE" FROM "TAVRO"."DIREITO_USUARIO"
             WHERE "USUARIO" = upper(nullif(current_setting('tavro.user', true), '')));
END
$$;

CREATE OR REPLACE FUNCTION "TAVRO"."SET_NLS_PARAMETERS"()
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('tavro.nls_date_format', 'DD/MM/YYYY', false);
    PERFORM set_config('tavro.nls_numeric_characters', '.,', false);
END
$$;

-- ---------------------------------------------------------------- TAVRO.PKG_ERRO

DROP FUNCTION IF EXISTS "TAVRO"."PKG_ERRO__NOME_CAMPO"(text, text);

-- The columns of a constraint (or of a unique index that is no constraint) of the ERP's
-- schemas, as SCHEMA.TABLE.COLUMN joined by commas; the name itself when it is not found
-- once. The table, when known, tells apart constraints of one name.
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_ERRO__COLUNAS_RESTRICAO"(p_nome text, p_tabela text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    erp_schemas CONSTANT text[] :=
        ARRAY['TAVRO', 'TAVRO_FIS', 'TAVRO_MAT', 'TAVRO_FIN', 'TAVRO_GER', 'TAVRO_PDV'];
    found_names text[];
BEGIN
    SELECT array_agg(cols) INTO found_names FROM (
        SELECT string_agg(n.nspname || '.' || c.relname || '.' || a.attname, ', '
                          ORDER BY k.ord) AS cols
          FROM pg_catalog.pg_constraint con
          JOIN pg_catalog.pg_class c ON c.oid = con.conrelid
          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
          CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY AS k(attnum, ord)
          JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum
         WHERE con.conname = p_nome AND n.nspname = ANY (erp_schemas)
           AND (p_tabela IS NULL OR c.relname = p_tabela)
         GROUP BY con.oid) per_constraint;
    IF found_names IS NULL THEN
        SELECT array_agg(cols) INTO found_names FROM (
            SELECT string_agg(n.nspname || '.' || c.relname || '.' || a.attname, ', '
                              ORDER BY k.ord) AS cols
              FROM pg_catalog.pg_class ic
              JOIN pg_catalog.pg_index x ON x.indexrelid = ic.oid
              JOIN pg_catalog.pg_class c ON c.oid = x.indrelid
              JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
              CROSS JOIN LATERAL unnest(x.indkey::int2[]) WITH ORDINALITY AS k(attnum, ord)
              JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum
             WHERE ic.relname = p_nome AND ic.relkind = 'i' AND n.nspname = ANY (erp_schemas)
             GROUP BY ic.oid) per_index;
    END IF;
    IF cardinality(found_names) = 1 THEN
        RETURN found_names[1];
    END IF;
    RETURN p_nome;
END
$$;

-- The kind of a PostgreSQL error by its SQLSTATE, and its detail: the names the server
-- reported apart from its words (p_nomes: schema, table, column, constraint), else the
-- quoted names of the message, in whatever quotes its language uses: kind, detail.
DROP FUNCTION IF EXISTS "TAVRO"."PKG_ERRO__TIPO_POSTGRESQL"(text, text);
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_ERRO__TIPO_POSTGRESQL"(p_estado text, p_texto text,
                                                              p_nomes jsonb)
RETURNS text[] LANGUAGE plpgsql STABLE AS $$
DECLARE
    erp_schemas CONSTANT text[] :=
        ARRAY['TAVRO', 'TAVRO_FIS', 'TAVRO_MAT', 'TAVRO_FIN', 'TAVRO_GER', 'TAVRO_PDV'];
    quoted text[] := ARRAY(SELECT btrim(m[1], E' \u00a0')
                             FROM regexp_matches(p_texto, '["«»„“「]([^"«»„“”」]*)["«»“”」]', 'g') AS m);
    first_quoted CONSTANT text := quoted[1];
    last_quoted CONSTANT text := quoted[cardinality(quoted)];
    constraint_name CONSTANT text := coalesce(p_nomes ->> 'constraint', last_quoted);
    table_name CONSTANT text := p_nomes ->> 'table';
    found_names text[];
BEGIN
    CASE p_estado
    WHEN '23505' THEN  -- unique_violation
        RETURN ARRAY['DUPLICADO',
                     "TAVRO"."PKG_ERRO__COLUNAS_RESTRICAO"(constraint_name, table_name)];
    WHEN '23503' THEN
        RETURN ARRAY['REFERENCIA', NULL];
    WHEN '23502' THEN  -- not_null_violation: the column of a table
        IF p_nomes ? 'column' AND p_nomes ? 'table' AND p_nomes ? 'schema' THEN
            RETURN ARRAY['OBRIGATORIO', concat_ws('.', p_nomes ->> 'schema', table_name,
                                                   p_nomes ->> 'column')];
        END IF;
        SELECT array_agg(n.nspname || '.' || c.relname || '.' || a.attname) INTO found_names
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attname = first_quoted
         WHERE c.relname = quoted[2] AND n.nspname = ANY (erp_schemas) AND c.relkind IN ('r', 'p');
        RETURN ARRAY['OBRIGATORIO', CASE WHEN cardinality(found_names) = 1 THEN found_names[1]
                                         ELSE quoted[2] || '.' || first_quoted END];
    WHEN '23514' THEN  -- check_violation: a check constraint of a table
        RETURN ARRAY['VALOR_NAO_PERMITIDO',
                     "TAVRO"."PKG_ERRO__COLUNAS_RESTRICAO"(constraint_name,
                                                           coalesce(table_name, first_quoted))];
    WHEN '22001' THEN  -- string_data_right_truncation: the type's size, not the column
        RETURN ARRAY['TAMANHO_MAXIMO', (regexp_match(p_texto, '\((\d+)\)$'))[1]];
    WHEN '22003' THEN
        RETURN ARRAY['PRECISAO', NULL];
    WHEN '22012' THEN
        RETURN ARRAY['DIVISAO_POR_ZERO', NULL];
    WHEN '22007', '22008' THEN
        RETURN ARRAY['DATA_INVALIDA', first_quoted];
    WHEN '42703' THEN
        RETURN ARRAY['CAMPO_INEXISTENTE', first_quoted];
    WHEN '42P01' THEN
        RETURN ARRAY['TABELA_INEXISTENTE', first_quoted];
    WHEN '42883' THEN
        RETURN ARRAY['FUNCAO_INEXISTENTE', NULL];
    WHEN '42601' THEN
        RETURN ARRAY['SINTAXE', first_quoted];
    WHEN '42804' THEN
        RETURN ARRAY['TIPO_INCOMPATIVEL', NULL];
    WHEN '42501' THEN
        RETURN ARRAY['PERMISSAO', NULL];
    WHEN '55P03', '55006' THEN  -- lock_not_available (lock_timeout), object_in_use
        RETURN ARRAY['OCUPADO', NULL];
    WHEN '57014' THEN  -- query_canceled (statement_timeout)
        RETURN ARRAY['TEMPO_ESGOTADO', NULL];
    WHEN '57P01', '57P02', '57P03' THEN  -- the server shut the connection
        RETURN ARRAY['CONEXAO_PERDIDA', NULL];
    WHEN '25006' THEN
        RETURN ARRAY['SOMENTE_LEITURA', NULL];
    WHEN '53100' THEN
        RETURN ARRAY['DISCO_CHEIO', NULL];
    WHEN '58030' THEN
        RETURN ARRAY['FALHA_DISCO', NULL];
    ELSE
        NULL;
    END CASE;
    RETURN CASE left(p_estado, 2)  -- the class of the state
        WHEN '23' THEN ARRAY['VALOR_NAO_PERMITIDO', NULL]
        WHEN '22' THEN ARRAY['VALOR_INVALIDO', first_quoted]
        WHEN '42' THEN ARRAY['COMANDO_INVALIDO', NULL]
        WHEN '40' THEN ARRAY['CONFLITO', NULL]  -- deadlock, serialization failure
        WHEN '08' THEN ARRAY['CONEXAO_PERDIDA', NULL]
        WHEN '53' THEN ARRAY['RECURSOS', NULL]
        ELSE ARRAY[NULL, NULL]
    END;
END
$$;

-- The user's text for a raw message, by the code at its head (the client's
-- DbError::codedMessage): the server's "SQLSTATE-xxxxx:" (or "SQLSTATE-xxxxx {names}:"), and Oracle's "ORA-nnnnn:"
-- (raised by the dialect's functions, and first when both head it). %s is the detail,
-- and the parenthesis holding it goes without one. A code without a text of its own gets
-- OUTRO, naming it; a message without a code is the client's own, found by the rows that
-- are no kind. As src/erpdb/routines.cpp does on SQLite.
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_ERRO__MENSAGEM_ERRO"(p_mensagem text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    body text := split_part(p_mensagem, E'\n', 1);
    head text[];
    code text;
    kinds text[] := ARRAY[]::text[];
    reported text[];
    detail text;
    chosen text;
    names jsonb;
    r record;
BEGIN
    IF p_mensagem IS NULL OR p_mensagem = '' THEN
        RETURN NULL;
    END IF;
    head := regexp_match(body, '^SQLSTATE-([0-9A-Z]{5})(:| \{)');
    IF head IS NOT NULL THEN
        code := 'SQLSTATE-' || head[1];
        body := substr(body, length(code) + 1);
        -- The names the client read apart from the words: a JSON object before the colon.
        IF head[2] = ' {' THEN
            BEGIN
                names := substr(body, 2, strpos(body, '}: ') - 1)::jsonb;
                body := substr(body, strpos(body, '}: ') + 3);
            EXCEPTION WHEN others THEN
                names := NULL;
            END;
        ELSE
            body := substr(body, 3);
        END IF;
        reported := "TAVRO"."PKG_ERRO__TIPO_POSTGRESQL"(head[1], body, names);
        kinds := kinds || reported[1];
        detail := reported[2];
    END IF;
    head := regexp_match(body, '^(ORA-\d{5}):');
    IF head IS NOT NULL THEN
        code := head[1];
        kinds := head[1] || kinds;
        detail := NULL;
    END IF;
    FOR i IN 1 .. coalesce(cardinality(kinds), 0) LOOP
        SELECT "MENSAGEM" INTO chosen FROM "TAVRO"."MENSAGEM_ERRO"
         WHERE "ORDEM" > 0 AND "PADRAO" = kinds[i];
        EXIT WHEN chosen IS NOT NULL;
    END LOOP;
    IF chosen IS NULL AND code IS NOT NULL THEN
        SELECT "MENSAGEM" INTO chosen FROM "TAVRO"."MENSAGEM_ERRO"
         WHERE "ORDEM" > 0 AND "PADRAO" = 'OUTRO';
        IF chosen IS NULL THEN
            RETURN p_mensagem;
        END IF;
        detail := code;
    END IF;
    IF chosen IS NULL THEN
        FOR r IN SELECT "PADRAO", "MENSAGEM" FROM "TAVRO"."MENSAGEM_ERRO"
                  WHERE "ORDEM" > 0 AND "PADRAO" !~ '^[A-Z0-9_-]+$' ORDER BY "ORDEM" LOOP
            IF strpos(lower(p_mensagem), lower(r."PADRAO")) > 0 THEN
                RETURN r."MENSAGEM";
            END IF;
        END LOOP;
        RETURN p_mensagem;
    END IF;
    IF detail IS NULL OR detail = '' THEN
        chosen := regexp_replace(chosen, ' ?\([^()]*%s[^()]*\)', '');
    END IF;
    -- SQLite's tables SCHEMA__NAME, as the ERP names them.
    detail := regexp_replace(coalesce(detail, ''), '(TAVRO(?:_FIS|_MAT|_FIN|_GER|_PDV)?)__', '\1.', 'g');
    RETURN replace(chosen, '%s', detail);
END
$$;

-- ---------------------------------------------- TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL

-- The inconsistencies staged by this session (a JSON array; anything else is none).
CREATE OR REPLACE FUNCTION "TAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL__PENDENTES"()
RETURNS jsonb LANGUAGE plpgsql STABLE AS $$
DECLARE
    staged jsonb;
BEGIN
    BEGIN
        staged := nullif(current_setting('tavro.ctb_pendentes', true), '')::jsonb;
    EXCEPTION WHEN invalid_text_representation THEN
        staged := NULL;
    END;
    IF staged IS NULL OR jsonb_typeof(staged) <> 'array' THEN
        RETURN '[]'::jsonb;
    END IF;
    RETURN staged;
END
$$;

-- Stages one inconsistency of the next failed posting (tests and support tools).
CREATE OR REPLACE FUNCTION "TAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL__REGISTRA_PENDENTE"(
    p_empresa numeric, p_chave numeric, p_especie text, p_documento text, p_descricao text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('tavro.ctb_pendentes',
        ("TAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL__PENDENTES"() || jsonb_build_array(
            jsonb_build_object('empresa', coalesce(p_empresa, 0),
                               'chave', coalesce(p_chave, 0),
                               'especie', coalesce(p_especie, ''),
                               'documento', coalesce(p_documento, ''),
                               'descricao', coalesce(p_descricao, ''))))::text,
        false);
END
$$;

CREATE OR REPLACE FUNCTION "TAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA"()
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    item jsonb;
    -- SYSDATE: the local clock of the statement, whole seconds.
    now_local CONSTANT timestamp(0) :=
        date_trunc('second', statement_timestamp())::timestamp;
BEGIN
    FOR item IN
        SELECT jsonb_array_elements("TAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL__PENDENTES"())
    LOOP
        -- Read as the C++ staging reads it: a field of another type is 0 or null.
        INSERT INTO "TAVRO_FIS"."INCONSISTENCIA_CONTABILIZACAO"
               ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
        VALUES (CASE jsonb_typeof(item -> 'empresa')
                    WHEN 'number' THEN (item ->> 'empresa')::numeric ELSE 0 END,
                now_local,
                CASE jsonb_typeof(item -> 'chave')
                    WHEN 'number' THEN (item ->> 'chave')::numeric ELSE 0 END,
                CASE jsonb_typeof(item -> 'especie')
                    WHEN 'string' THEN nullif(item ->> 'especie', '') END,
                CASE jsonb_typeof(item -> 'documento')
                    WHEN 'string' THEN nullif(item ->> 'documento', '') END,
                CASE jsonb_typeof(item -> 'descricao')
                    WHEN 'string' THEN nullif(item ->> 'descricao', '') END);
    END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION "TAVRO_FIS"."PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA"()
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('tavro.ctb_pendentes', '', false);
END
$$;

-- ------------------------------------------------------ TAVRO_FIS.PKG_CONTA_CONTABIL

CREATE OR REPLACE FUNCTION "TAVRO_FIS"."PKG_CONTA_CONTABIL__POSSUI_FILHOS"(p_conta numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT count(*) FROM "TAVRO_FIS"."CONTA_CONTABIL"
             WHERE "CODIGO_CONTA_SUPERIOR" = p_conta);
END
$$;

-- ---------------------------------------------------------------- TAVRO_MAT.CNPJ

-- 'S' for a valid CNPJ, numeric or alphanumeric (letters and digits in the first twelve
-- places, numeric check digits; each character weighs its code minus 48), else 'N'.
CREATE OR REPLACE FUNCTION "TAVRO_MAT"."CNPJ"(p_cnpj text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    s text := upper(regexp_replace(coalesce(p_cnpj, ''), '[./[:space:]-]', '', 'g'));
    len integer;
    total integer;
    weight integer;
    dv integer;
BEGIN
    IF s !~ '^[0-9A-Z]{12}[0-9]{2}$' THEN
        RETURN 'N';
    END IF;
    IF replace(s, left(s, 1), '') = '' THEN
        RETURN 'N';
    END IF;
    FOR len IN 12 .. 13 LOOP
        total := 0;
        weight := 2;
        FOR i IN REVERSE len .. 1 LOOP
            total := total + (ascii(substr(s, i, 1)) - 48) * weight;
            weight := CASE WHEN weight = 9 THEN 2 ELSE weight + 1 END;
        END LOOP;
        dv := 11 - total % 11;
        IF dv >= 10 THEN
            dv := 0;
        END IF;
        IF dv <> ascii(substr(s, len + 1, 1)) - 48 THEN
            RETURN 'N';
        END IF;
    END LOOP;
    RETURN 'S';
END
$$;

-- ------------------------------------------------------------ TAVRO.PKG_SEGURANCA
--
-- A database role of the ERP is a server role (NOLOGIN) with the ERP's rights, and a row
-- of TAVRO.PAPEL with its password's salted hash. A login need not be a member: to
-- enter it the client calls ATIVA_PAPEL with the password, which makes the login a
-- member, runs SET ROLE, and calls SOLTA_PAPEL, which takes the membership back. The
-- session keeps the role it entered; no one keeps the way in without the password. In one
-- transaction, no other session ever sees the membership.

-- crypt() of pgcrypto, wherever the extension lives; a hash it cannot read (another
-- algorithm) matches no password.
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_SEGURANCA__CRYPT"(p_senha text, p_salt text)
RETURNS text LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    ext_schema text;
    hashed text;
BEGIN
    SELECT n.nspname INTO ext_schema
      FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n ON n.oid = e.extnamespace
     WHERE e.extname = 'pgcrypto';
    BEGIN
        EXECUTE format('SELECT %I.crypt($1, $2)', ext_schema) INTO hashed USING p_senha, p_salt;
    EXCEPTION WHEN invalid_parameter_value OR external_routine_invocation_exception THEN
        hashed := NULL;
    END;
    RETURN hashed;
END
$$;

-- Stores the password of a role and makes the server role with the ERP's rights (again:
-- objects created since get them too). Runs with the rights of whoever calls it: the
-- owner of the ERP's objects, with CREATEROLE.
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_SEGURANCA__DEFINE_SENHA_PAPEL"(p_papel text, p_senha text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    role_name CONSTANT text := upper(p_papel);
    ext_schema text;
    salt text;
    hashed text;
    s text;
BEGIN
    IF role_name IS NULL OR role_name = '' OR p_senha IS NULL OR p_senha = '' THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-20010: papel e senha são obrigatórios';
    END IF;
    SELECT n.nspname INTO ext_schema
      FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n ON n.oid = e.extnamespace
     WHERE e.extname = 'pgcrypto';
    EXECUTE format('SELECT %I.gen_salt(''bf'')', ext_schema) INTO salt;
    hashed := "TAVRO"."PKG_SEGURANCA__CRYPT"(p_senha, salt);
    UPDATE "TAVRO"."PAPEL" SET "SENHA_HASH" = hashed WHERE "NOME" = role_name;
    IF NOT FOUND THEN
        INSERT INTO "TAVRO"."PAPEL" ("NOME", "SENHA_HASH") VALUES (role_name, hashed);
    END IF;

    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = role_name) THEN
        EXECUTE format('CREATE ROLE %I NOLOGIN', role_name);
    END IF;
    FOR s IN SELECT nspname FROM pg_catalog.pg_namespace
              WHERE nspname IN ('TAVRO', 'TAVRO_FIS', 'TAVRO_MAT', 'TAVRO_FIN', 'TAVRO_GER',
                                'TAVRO_PDV')
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, role_name);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I',
                       s, role_name);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', s, role_name);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO %I', s, role_name);
    END LOOP;
    -- The hashes stay with the security routines.
    EXECUTE format('REVOKE ALL ON "TAVRO"."PAPEL" FROM %I', role_name);
END
$$;

-- Checks the password of a role and lets the login of this session enter it with the
-- SET ROLE that follows; SOLTA_PAPEL takes the membership back. Membership the login
-- already had is left alone. The owner needs CREATEROLE (or ADMIN OPTION on the roles).
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_SEGURANCA__ATIVA_PAPEL"(p_papel text, p_senha text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    role_name CONSTANT text := coalesce(upper(p_papel), '');
    stored text;
    previous text := nullif(current_setting('tavro.role_granted', true), '');
BEGIN
    SELECT "SENHA_HASH" INTO stored FROM "TAVRO"."PAPEL" WHERE "NOME" = role_name;
    IF NOT FOUND OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = role_name) THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01919: role ''%s'' does not exist', role_name);
    END IF;
    IF stored IS NULL OR stored = '' OR p_senha IS NULL OR p_senha = ''
       OR "TAVRO"."PKG_SEGURANCA__CRYPT"(p_senha, stored) IS DISTINCT FROM stored THEN
        RAISE EXCEPTION USING MESSAGE =
            format('ORA-01979: missing or invalid password for role ''%s''', role_name);
    END IF;
    PERFORM set_config('tavro.role', role_name, false);
    -- A membership not yet taken back serves no SET ROLE any more.
    IF previous IS NOT NULL AND previous <> role_name THEN
        PERFORM "TAVRO"."PKG_SEGURANCA__SOLTA_PAPEL"(previous);
    END IF;
    IF NOT pg_has_role(session_user, role_name, 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', role_name, session_user);
        PERFORM set_config('tavro.role_granted', role_name, false);
    END IF;
END
$$;

-- Takes back the membership ATIVA_PAPEL gave for the role, if any; the session keeps the
-- role it entered.
CREATE OR REPLACE FUNCTION "TAVRO"."PKG_SEGURANCA__SOLTA_PAPEL"(p_papel text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    role_name CONSTANT text := upper(p_papel);
BEGIN
    IF role_name IS DISTINCT FROM nullif(current_setting('tavro.role_granted', true), '') THEN
        RETURN;
    END IF;
    IF EXISTS (SELECT FROM pg_auth_members m
                 JOIN pg_roles r ON r.oid = m.roleid
                 JOIN pg_roles u ON u.oid = m.member
                WHERE r.rolname = role_name AND u.rolname = session_user) THEN
        EXECUTE format('REVOKE %I FROM %I', role_name, session_user);
    END IF;
    PERFORM set_config('tavro.role_granted', '', false);
END
$$;

-- A login reaches the two before it has entered any role.
GRANT USAGE ON SCHEMA "TAVRO" TO PUBLIC;
GRANT EXECUTE ON FUNCTION "TAVRO"."PKG_SEGURANCA__ATIVA_PAPEL"(text, text),
                          "TAVRO"."PKG_SEGURANCA__SOLTA_PAPEL"(text) TO PUBLIC;
