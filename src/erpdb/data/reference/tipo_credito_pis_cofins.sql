-- Tipos de crédito do PIS/Pasep e da Cofins (COD_CRED).
-- Fonte: EFD-Contribuições, tabela 4.3.6 - Código de Tipo de Crédito.
-- Grupo 100: receita tributada no mercado interno; 200: receita não tributada no mercado interno;
-- 300: receita de exportação. O tipo 09 (atividade imobiliária) só existe no grupo 100.
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Crédito vinculado à receita tributada no mercado interno - Alíquota Básica');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (102, 'Crédito vinculado à receita tributada no mercado interno - Alíquotas Diferenciadas');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (103, 'Crédito vinculado à receita tributada no mercado interno - Alíquota por Unidade de Produto');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (104, 'Crédito vinculado à receita tributada no mercado interno - Estoque de Abertura');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (105, 'Crédito vinculado à receita tributada no mercado interno - Aquisição Embalagens para revenda');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (106, 'Crédito vinculado à receita tributada no mercado interno - Presumido da Agroindústria');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (107, 'Crédito vinculado à receita tributada no mercado interno - Outros Créditos Presumidos');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (108, 'Crédito vinculado à receita tributada no mercado interno - Importação');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (109, 'Crédito vinculado à receita tributada no mercado interno - Atividade Imobiliária');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (199, 'Crédito vinculado à receita tributada no mercado interno - Outros');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (201, 'Crédito vinculado à receita não tributada no mercado interno - Alíquota Básica');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (202, 'Crédito vinculado à receita não tributada no mercado interno - Alíquotas Diferenciadas');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (203, 'Crédito vinculado à receita não tributada no mercado interno - Alíquota por Unidade de Produto');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (204, 'Crédito vinculado à receita não tributada no mercado interno - Estoque de Abertura');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (205, 'Crédito vinculado à receita não tributada no mercado interno - Aquisição Embalagens para revenda');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (206, 'Crédito vinculado à receita não tributada no mercado interno - Presumido da Agroindústria');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (207, 'Crédito vinculado à receita não tributada no mercado interno - Outros Créditos Presumidos');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (208, 'Crédito vinculado à receita não tributada no mercado interno - Importação');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (299, 'Crédito vinculado à receita não tributada no mercado interno - Outros');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (301, 'Crédito vinculado à receita de exportação - Alíquota Básica');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (302, 'Crédito vinculado à receita de exportação - Alíquotas Diferenciadas');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (303, 'Crédito vinculado à receita de exportação - Alíquota por Unidade de Produto');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (304, 'Crédito vinculado à receita de exportação - Estoque de Abertura');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (305, 'Crédito vinculado à receita de exportação - Aquisição Embalagens para revenda');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (306, 'Crédito vinculado à receita de exportação - Presumido da Agroindústria');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (307, 'Crédito vinculado à receita de exportação - Outros Créditos Presumidos');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (308, 'Crédito vinculado à receita de exportação - Importação');
INSERT INTO TAVRO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (399, 'Crédito vinculado à receita de exportação - Outros');
