-- Códigos de ajuste de contribuição ou de crédito do PIS/Pasep e da Cofins (COD_AJ).
-- Fonte: EFD-Contribuições, tabela 4.3.8 - Código de Ajustes de Contribuição ou Créditos.
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (1, 'Ajuste Oriundo de Ação Judicial');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (2, 'Ajuste Oriundo de Processo Administrativo');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (3, 'Ajuste Oriundo da Legislação Tributária');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (4, 'Ajuste Oriundo Especificamente do RTT');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (5, 'Ajuste Oriundo de Outras Situações');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (6, 'Estorno');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (7, 'Ajuste da CPRB: Adoção do Regime de Caixa');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (8, 'Ajuste da CPRB: Diferimento de Valores a Recolher no Período');
INSERT INTO TAVRO_FIS.AJUSTE_PIS_COFINS (CODIGO_AJUSTE, DESCRICAO) VALUES (9, 'Ajuste da CPRB: Adição de Valores Diferidos em Período(s) Anterior(es)');
