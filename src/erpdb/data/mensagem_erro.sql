-- The texts of database errors shown to the user, by the kind of error: the stored
-- routine tavro.pkg_erro.mensagem_erro reads the kind from the engine's code at the head
-- of the raw message (SQLITE-2067, SQLSTATE-23505, ORA-01722), never from its wording.
-- %s is the detail the engine reports (the column, the size, the name near the error);
-- without one, the parenthesis holding %s is left out. A row whose PADRAO is no kind is
-- the client's own message, found in the raw text. OUTRO: a code with no kind here.
-- A database made by an older program gets these texts again when this file changes.
DELETE FROM TAVRO.MENSAGEM_ERRO;
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (10, 'DUPLICADO', 'Registro já cadastrado: já existe um registro com o mesmo valor em %s. Informe outro valor.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (20, 'REFERENCIA', 'Operação não permitida: o registro está ligado a outros cadastros (é usado por outros registros ou aponta para um registro que não existe).');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (30, 'OBRIGATORIO', 'Campo obrigatório não informado: %s. Preencha o campo e grave novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (40, 'TAMANHO_CAMPO', 'Valor maior que o tamanho permitido para o campo %s. Encurte o valor e grave novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (42, 'TAMANHO_MAXIMO', 'Valor maior que o tamanho permitido para o campo (máximo de %s caracteres). Encurte o valor e grave novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (44, 'TAMANHO', 'Valor grande demais para o banco de dados. Encurte o valor e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (46, 'PRECISAO_CAMPO', 'Valor maior que a precisão permitida para o campo %s. Informe um número menor.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (48, 'PRECISAO', 'Valor maior que a precisão permitida para o campo. Informe um número menor.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (50, 'VALOR_NAO_PERMITIDO', 'Valor não permitido para o campo: %s. Corrija o valor e grave novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (60, 'COMANDO_INVALIDO', 'O banco de dados não aceitou o comando: há um nome de campo ou de tabela que não existe, um erro de escrita ou um texto de busca longo demais. Confira o que foi digitado (um texto vai entre aspas simples); se o erro continuar, copie as informações técnicas (botão direito nesta mensagem) e informe o suporte.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (62, 'CAMPO_INEXISTENTE', 'Campo inexistente no banco de dados: %s. Confira o nome do campo; um texto a comparar vai entre aspas simples.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (64, 'TABELA_INEXISTENTE', 'Tabela inexistente no banco de dados: %s. Copie as informações técnicas (botão direito nesta mensagem) e informe o suporte.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (66, 'FUNCAO_INEXISTENTE', 'O banco de dados não conhece a função ou a comparação usada no comando; um número, por exemplo, não se compara com um texto. Confira o que foi digitado.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (68, 'SINTAXE', 'Erro de escrita no comando (perto de %s). Confira o que foi digitado: parênteses, aspas simples em volta dos textos, E e OU entre as comparações.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (70, 'VALOR_INVALIDO', 'Valor inválido (%s): um número, uma data ou um texto fora do formato que o campo aceita. Confira o valor digitado.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (72, 'DATA_INVALIDA', 'Data inválida (%s). Digite a data no formato DD/MM/AAAA.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (74, 'TIPO_INCOMPATIVEL', 'Tipo de valor incompatível com o campo: um número, uma data e um texto não se misturam. Confira o valor digitado.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (76, 'DIVISAO_POR_ZERO', 'Divisão por zero: um cálculo dividiu por um valor zero. Confira os valores usados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (80, 'OCUPADO', 'O banco de dados está ocupado por outro usuário. Aguarde alguns instantes e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (82, 'CONFLITO', 'Outro usuário gravava os mesmos registros ao mesmo tempo e esta operação foi desfeita. Tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (84, 'TEMPO_ESGOTADO', 'A operação demorou mais que o tempo permitido e foi interrompida. Tente novamente; se continuar, informe o suporte.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (86, 'CONEXAO_PERDIDA', 'A conexão com o banco de dados foi perdida. Verifique a rede e o servidor e abra o programa novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (88, 'SOMENTE_LEITURA', 'O banco de dados só pode ser lido: nada foi gravado. Peça permissão de escrita no arquivo e na pasta do banco de dados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (90, 'DISCO_CHEIO', 'O disco do banco de dados está cheio: nada foi gravado. Libere espaço no disco e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (92, 'FALHA_DISCO', 'Falha ao ler ou gravar o banco de dados. Verifique o disco, a pasta e a conexão e tente novamente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (94, 'DANIFICADO', 'O arquivo do banco de dados está danificado ou não é um banco de dados. Não grave mais nada nele e informe o suporte.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (96, 'RECURSOS', 'Faltou memória ou outro recurso ao banco de dados. Feche outras janelas e tente novamente; se continuar, informe o suporte.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (98, 'PERMISSAO', 'O usuário do banco de dados não tem permissão para esta operação. Peça a permissão ao administrador do banco de dados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (100, 'ORA-01979', 'Senha do papel do banco de dados inválida.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (110, 'ORA-01919', 'Papel do banco de dados inexistente.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (120, 'ORA-02289', 'Sequência inexistente no banco de dados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (130, 'ORA-01861', 'Data em formato inválido. Digite a data no formato DD/MM/AAAA.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (140, 'ORA-01722', 'Número inválido: um valor que devia ser número não é. Confira o valor digitado.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (150, 'ORA-01476', 'Divisão por zero: um cálculo dividiu por um valor zero. Confira os valores usados.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (151, 'ORA-01427', 'Uma consulta que devia trazer um só valor trouxe mais de uma linha. Confira os dados ou o comando.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (152, 'ORA-01830', 'Data com texto a mais depois do formato. Digite só a data, no formato pedido.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (153, 'ORA-01843', 'Mês inválido na data. Digite um mês de 1 a 12.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (154, 'ORA-01847', 'Dia inválido na data: o mês não tem esse dia.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (155, 'ORA-01821', 'Formato de data não reconhecido no comando.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (156, 'ORA-01820', 'Esse elemento do formato de data não serve para ler uma data.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (157, 'ORA-01481', 'Máscara de número inválida no comando.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (158, 'ORA-00932', 'Tipos de dados incompatíveis no comando: um número, um texto ou uma data onde cabe outro tipo.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (159, 'ORA-01790', 'As consultas unidas (UNION) trazem tipos diferentes na mesma coluna.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (160, 'ORA-01438', 'Valor maior que a precisão permitida. Informe um número menor.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (161, 'ORA-25137', 'Texto maior que o tamanho pedido no comando.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (162, 'ORA-01489', 'O texto juntado (LISTAGG) passou de 4000 caracteres.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (900, 'Falha na gravação:', 'O registro foi alterado ou excluído por outro usuário. Feche a janela, consulte novamente e refaça a alteração.');
INSERT INTO TAVRO.MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (999, 'OUTRO', 'O banco de dados recusou a operação (erro %s). Copie as informações técnicas (botão direito nesta mensagem) e informe o suporte.');
