-- TAVRO: the ERP's own tables (configuration row, session handshake, users' rights,
-- database roles, error messages, the version of this schema).

CREATE TABLE TAVRO.VERSAO_ESQUEMA (
    VERSAO       NUMBER(6) NOT NULL,
    APLICADA_EM  DATE NOT NULL,
    CONSTRAINT PK_VERSAO_ESQUEMA PRIMARY KEY (VERSAO)
);

CREATE TABLE TAVRO.CONFIG_TAVRO (
    VALIDAR_CNPJ_CPF            NUMBER(1),
    VALIDAR_INSCRICAO_ESTADUAL  NUMBER(1),
    PLANO_CONTAS_UNIFICADO      NUMBER(1),
    UTILIZA_FUNDERSUL           NUMBER(1),
    DATA_VIGENCIA_BLOCO_K       DATE,
    MASCARA_CNPJ                VARCHAR2(30),
    URL_BASE_WEBSERVICE_FISCAL  VARCHAR2(200)
);

-- Rows written by the host program and consumed by the module at DBSync.
CREATE TABLE TAVRO.TAVRO_SESSION (
    NAME     VARCHAR2(100) NOT NULL,
    C_VALUE  VARCHAR2(2000),
    N_VALUE  NUMBER
);

-- Rights denied to a user (1 = denied); a user without a row may do everything.
CREATE TABLE TAVRO.DIREITO_USUARIO (
    USUARIO    VARCHAR2(30) NOT NULL,
    NO_INSERT  NUMBER(1),
    NO_UPDATE  NUMBER(1),
    NO_DELETE  NUMBER(1),
    CONSTRAINT PK_DIREITO_USUARIO PRIMARY KEY (USUARIO)
);

-- Database roles a session may enable with SET ROLE; the password is kept only as a
-- salted hash (set with TAVRO.PKG_SEGURANCA.DEFINE_SENHA_PAPEL).
CREATE TABLE TAVRO.PAPEL (
    NOME        VARCHAR2(30) NOT NULL,
    SENHA_HASH  VARCHAR2(200),
    CONSTRAINT PK_PAPEL PRIMARY KEY (NOME)
);

-- The text shown to the user for each kind of database error (PADRAO: the kind, or an
-- Oracle code; data/mensagem_erro.sql); row 0 keeps the hash of the texts a database holds.
CREATE TABLE TAVRO.MENSAGEM_ERRO (
    ORDEM     NUMBER(4) NOT NULL,
    PADRAO    VARCHAR2(200) NOT NULL,
    MENSAGEM  VARCHAR2(400) NOT NULL,
    CONSTRAINT PK_MENSAGEM_ERRO PRIMARY KEY (ORDEM)
);
