-- The configuration row and the texts of database errors shown to the user.
INSERT INTO TAVRO.CONFIG_TAVRO (VALIDAR_CNPJ_CPF, VALIDAR_INSCRICAO_ESTADUAL, PLANO_CONTAS_UNIFICADO, UTILIZA_FUNDERSUL, DATA_VIGENCIA_BLOCO_K, MASCARA_CNPJ, URL_BASE_WEBSERVICE_FISCAL) VALUES (1, 1, 0, 0, TO_DATE('01/01/2017', 'DD/MM/YYYY'), NULL, NULL);

-- %s is replaced by what follows the pattern in the raw message (table and column names).
-- Each SQLite pattern is followed by PostgreSQL's own for the same fault; there the routine
-- turns the quoted names into SCHEMA.TABLE.COLUMN. PostgreSQL's message of a value too long
-- names no column, only the size.
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (10, 'UNIQUE constraint failed:', 'Registro já cadastrado: já existe um registro com o mesmo valor em %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (15, 'duplicate key value violates unique constraint', 'Registro já cadastrado: já existe um registro com o mesmo valor em %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (20, 'FOREIGN KEY constraint failed', 'Operação não permitida: o registro está ligado a outros cadastros (é usado por outros registros ou aponta para um registro que não existe).');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (25, 'violates foreign key constraint', 'Operação não permitida: o registro está ligado a outros cadastros (é usado por outros registros ou aponta para um registro que não existe).');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (30, 'NOT NULL constraint failed:', 'Campo obrigatório não informado: %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (35, 'null value in column', 'Campo obrigatório não informado: %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (40, 'CHECK constraint failed: LENGTH(', 'Valor maior que o tamanho permitido para o campo %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (42, 'CHECK constraint failed: ABS(', 'Valor maior que a precisão permitida para o campo %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (44, 'numeric field overflow', 'Valor maior que a precisão permitida para o campo.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (45, 'value too long for type', 'Valor maior que o tamanho permitido para o campo (máximo de %s caracteres).');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (50, 'CHECK constraint failed:', 'Valor não permitido para o campo: %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (55, 'violates check constraint', 'Valor não permitido para o campo: %s.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (57, 'LIKE or GLOB pattern too complex', 'Texto de busca longo demais: o banco de dados compara por "contendo", "iniciado" ou "finalizado" textos de até 50.000 caracteres.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (58, 'attempt to write a readonly database', 'O banco de dados só pode ser lido: nada foi gravado. Peça permissão de escrita no arquivo e na pasta do banco de dados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (59, 'in a read-only transaction', 'O banco de dados só pode ser lido: nada foi gravado. Peça permissão de escrita no arquivo e na pasta do banco de dados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (61, 'database or disk is full', 'O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (62, 'No space left on device', 'O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (60, 'database is locked', 'O banco de dados está ocupado por outro usuário. Aguarde alguns instantes e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (70, 'disk I/O error', 'Falha de comunicação com o banco de dados. Verifique a conexão e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (80, 'unable to open database', 'Falha de comunicação com o banco de dados. Verifique a conexão e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (90, 'Falha na gravação:', 'O registro foi alterado ou excluído por outro usuário. Feche a janela, consulte novamente e refaça a alteração.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (100, 'ORA-01979', 'Senha do papel do banco de dados inválida.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (110, 'ORA-01919', 'Papel do banco de dados inexistente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (120, 'ORA-02289', 'Sequência inexistente no banco de dados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (130, 'ORA-01861', 'Data em formato inválido.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (140, 'ORA-01722', 'Número inválido.');
