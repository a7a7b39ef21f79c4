-- The change history of the companies: one row per value changed in the company record
-- (TABELA 'EMPRESA', CHAVE empty) or in one of its registers (the register's table and the
-- row's key), with what it was and what it became as text (numbers with a dot, dates
-- yyyy-mm-dd hh:mm:ss), who changed it, where and when. No key to the company: its
-- history outlives it.
CREATE TABLE TAVRO_FIS.EMPRESA_HISTORICO (
    ID_EMPRESA_HISTORICO  NUMBER(15) NOT NULL,
    CODIGO_EMPRESA        NUMBER(6) NOT NULL,
    TABELA                VARCHAR2(60) NOT NULL,
    CHAVE                 VARCHAR2(200),
    CAMPO                 VARCHAR2(60) NOT NULL,
    OPERACAO              VARCHAR2(1) NOT NULL CHECK (OPERACAO IN ('I', 'U', 'D')),
    VALOR_ANTERIOR        VARCHAR2(4000),
    VALOR_NOVO            VARCHAR2(4000),
    USUARIO               VARCHAR2(60),
    ESTACAO               VARCHAR2(100),
    DATA_HORA             DATE NOT NULL,
    CONSTRAINT PK_EMPRESA_HISTORICO PRIMARY KEY (ID_EMPRESA_HISTORICO)
);
CREATE SEQUENCE TAVRO_FIS.SQ_EMPRESA_HISTORICO START WITH 1;
-- One company, newest first; one field over time.
CREATE INDEX TAVRO_FIS.IX_EMPRESA_HISTORICO_DATA ON TAVRO_FIS.EMPRESA_HISTORICO (CODIGO_EMPRESA, DATA_HORA);
CREATE INDEX TAVRO_FIS.IX_EMPRESA_HISTORICO_CAMPO ON TAVRO_FIS.EMPRESA_HISTORICO (CODIGO_EMPRESA, TABELA, CAMPO, DATA_HORA);
