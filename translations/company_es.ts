<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>ui</name>
    <message>
        <source>Código Benefício</source>
        <translation>Código Beneficio</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Início Vigência</source>
        <translation>Inicio Vigencia</translation>
    </message>
    <message>
        <source>Fim Vigência</source>
        <translation>Fin Vigencia</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Uf</source>
        <translation>Uf</translation>
    </message>
    <message>
        <source>Cep</source>
        <translation>Cep</translation>
    </message>
    <message>
        <source>Fone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
    </message>
    <message>
        <source>A conta contábil multa (aba Parametros Financeiros) não é do último nível !</source>
        <translation>¡La cuenta contable de multa (pestaña Parámetros Financieros) no es del último nivel !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil Multa (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATENCIÓN: La cuenta contable Multa (pestaña Parámetros Financieros) no está activa. Por favor, seleccione otra.</translation>
    </message>
    <message>
        <source>A conta contábil mora diária (aba Parametros Financeiros) não é do último nível !</source>
        <translation>¡La cuenta contable de mora diaria (pestaña Parámetros Financieros) no es del último nivel !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil Mora Diária (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATENCIÓN: La cuenta contable Mora Diaria (pestaña Parámetros Financieros) no está activa. Por favor, seleccione otra.</translation>
    </message>
    <message>
        <source>A conta contábil desconto (aba Parametros Financeiros) não é do último nível !</source>
        <translation>¡La cuenta contable de descuento (pestaña Parámetros Financieros) no es del último nivel !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil desconto (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATENCIÓN: La cuenta contable de descuento (pestaña Parámetros Financieros) no está activa. Por favor, seleccione otra.</translation>
    </message>
    <message>
        <source>A conta contábil abatimento (aba Parametros Financeiros) não é do último nível !</source>
        <translation>¡La cuenta contable de rebaja (pestaña Parámetros Financieros) no es del último nivel !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil abatimento (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATENCIÓN: La cuenta contable de rebaja (pestaña Parámetros Financieros) no está activa. Por favor, seleccione otra.</translation>
    </message>
    <message>
        <source>A conta contábil despesa (aba Parametros Financeiros) não é do último nível !</source>
        <translation>¡La cuenta contable de gasto (pestaña Parámetros Financieros) no es del último nivel !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil despesa (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATENCIÓN: La cuenta contable de gasto (pestaña Parámetros Financieros) no está activa. Por favor, seleccione otra.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota PIS do Método A. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar la Alícuota PIS del Método A. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota COFINS do Método A. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar la Alícuota COFINS del Método A. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota PIS do Método B. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar la Alícuota PIS del Método B. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota COFINS do Método B. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar la Alícuota COFINS del Método B. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota PIS do Método C. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar la Alícuota PIS del Método C. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota COFINS do Método C. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar la Alícuota COFINS del Método C. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Tipo de Crédito do ajuste automático. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar el Tipo de Crédito del ajuste automático. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Código de Ajuste do ajuste automático. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar el Código de Ajuste del ajuste automático. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Motivo do Ajuste MI do ajuste automático. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar el Motivo del Ajuste MI del ajuste automático. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Motivo do Ajuste EX do ajuste automático. Por favor verifique!</source>
        <translation>ATENCIÓN: Es necesario informar el Motivo del Ajuste EX del ajuste automático. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>A Incidencia Tributaria é Comulativa por isso é necessario informar o Código Ajuste na aba Parâmetros Contábeis - Fiscais - PIS/COFINS! Por favor verifique </source>
        <translation>¡La Incidencia Tributaria es Acumulativa, por eso es necesario informar el Código Ajuste en la pestaña Parámetros Contables - Fiscales - PIS/COFINS! Por favor, verifique </translation>
    </message>
    <message>
        <source>Conta Contábil Título Faturamento inválida  ou não pertence ao Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta Contable Título Facturación no válida o no pertenece al Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>Quando marcar o campo &quot;Gerar Título a Pagar&quot; na aba Fundersul, é necessário informar os campos: Alíquota Fundersul, Empresa Local, Espécie, Fornecedor e Conta Contábil! </source>
        <translation>Al marcar el campo &quot;Generar Título a Pagar&quot; en la pestaña Fundersul, ¡es necesario informar los campos: Alícuota Fundersul, Empresa Local, Especie, Proveedor y Cuenta Contable! </translation>
    </message>
    <message>
        <source>É necessário informar o Objeto de Custo na Aba Fundersul! </source>
        <translation>¡Es necesario informar el Objeto de Costo en la pestaña Fundersul! </translation>
    </message>
    <message>
        <source>Objeto de Custo Fundersul não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>¡Objeto de Costo Fundersul no permitido para esta Cuenta Contable! ¡Verificar la Tabla de Prorrateo! </translation>
    </message>
    <message>
        <source>Conta Contábil Fundersul inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta Contable Fundersul no válida, no perteneciente a la empresa o no visible en el Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Quando marcar o campo &quot;Gera ajuste automático E110&quot; na aba Diferencial de Alíquota, é necessário marcar em quais campos devemos gerar valor no &quot;Registro E110&quot;!</source>
        <translation>ATENCIÓN: Al marcar el campo &quot;Genera ajuste automático E110&quot; en la pestaña Diferencial de Alícuota, ¡es necesario marcar en qué campos debemos generar valor en el &quot;Registro E110&quot;!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o campo &quot;Código Ajuste Isentas/Não tributadas e Outras&quot;.!</source>
        <translation>ATENCIÓN: Es necesario informar el campo &quot;Código Ajuste Exentas/No tributadas y Otras&quot;.!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o campo &quot;Código Ajuste ICMS ST na Condição de Substituído&quot;.!</source>
        <translation>ATENCIÓN: Es necesario informar el campo &quot;Código Ajuste ICMS ST en la Condición de Sustituido&quot;.!</translation>
    </message>
    <message>
        <source>Detalhes da Empresa</source>
        <translation>Detalles de la Empresa</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Parâmetros Financeiros</source>
        <translation>Parámetros Financieros</translation>
    </message>
    <message>
        <source>Parâmetros Agrícolas</source>
        <translation>Parámetros Agrícolas</translation>
    </message>
    <message>
        <source>Parâmetros Vendas</source>
        <translation>Parámetros Ventas</translation>
    </message>
    <message>
        <source>Parâmetros Materiais</source>
        <translation>Parámetros Materiales</translation>
    </message>
    <message>
        <source>Parâmetros Contábeis/Fiscais</source>
        <translation>Parámetros Contables/Fiscales</translation>
    </message>
    <message>
        <source>Parâmetros Internet</source>
        <translation>Parámetros Internet</translation>
    </message>
    <message>
        <source>Substituto Tributário</source>
        <translation>Sustituto Tributario</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nome do Banco</source>
        <translation>Nombre del Banco</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta contable</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Nome do Fornecedor</source>
        <translation>Nombre del Proveedor</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>CEP</translation>
    </message>
    <message>
        <source>Logradouro</source>
        <translation>Calle</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Códigos Benefício Fiscal Divergentes</source>
        <translation>Códigos de Beneficio Fiscal Divergentes</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Aplicar Correção</source>
        <translation>&amp;Aplicar Corrección</translation>
    </message>
    <message>
        <source>Substituir Código Benefício incorreto pelo Código Benefício Sugerido</source>
        <translation>Sustituir el Código Beneficio incorrecto por el Código Beneficio Sugerido</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>UF:</source>
        <translation>UF:</translation>
    </message>
    <message>
        <source>CST</source>
        <translation>CST</translation>
    </message>
    <message>
        <source>Data Fim Vigência</source>
        <translation>Fecha Fin Vigencia</translation>
    </message>
    <message>
        <source>Expirado</source>
        <translation>Expirado</translation>
    </message>
    <message>
        <source>Marcar todas</source>
        <translation>Marcar todas</translation>
    </message>
    <message>
        <source>Desmarcar todas</source>
        <translation>Desmarcar todas</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Aguarde!! </source>
        <translation>¡¡Espere!! </translation>
    </message>
    <message>
        <source>Código Benefício Atual</source>
        <translation>Código Beneficio Actual</translation>
    </message>
    <message>
        <source>Código Benefício Sugerido</source>
        <translation>Código Beneficio Sugerido</translation>
    </message>
    <message>
        <source> Aplicar </source>
        <translation> Aplicar </translation>
    </message>
    <message>
        <source>Ainda existem registros pra serem corrigidos! Deseja sair mesmo assim?</source>
        <translation>¡Todavía hay registros por corregir! ¿Desea salir de todos modos?</translation>
    </message>
    <message>
        <source>Não é possível gravar porque o Código Benefício Fiscal escolhido esta com vigência expirada! Por favor, efetue a correção para prosseguir.</source>
        <translation>¡No es posible grabar porque el Código Beneficio Fiscal elegido tiene la vigencia expirada! Por favor, efectúe la corrección para proseguir.</translation>
    </message>
    <message>
        <source>Não é possível gravar porque o Código Benefício Fiscal informado não existe na tabela de Benefício ICMS! Por favor, efetue a correção para prosseguir.</source>
        <translation>¡No es posible grabar porque el Código Beneficio Fiscal informado no existe en la tabla de Beneficio ICMS! Por favor, efectúe la corrección para proseguir.</translation>
    </message>
    <message>
        <source>É necessário parametrizar a URL Base no Config.</source>
        <translation>Es necesario configurar la URL Base en el Config.</translation>
    </message>
    <message>
        <source>403 : Permissão negada</source>
        <translation>403 : Permiso denegado</translation>
    </message>
    <message>
        <source>Erro ao ler o arquivo json.</source>
        <translation>Error al leer el archivo json.</translation>
    </message>
    <message>
        <source>Não encontramos Código de Benfício Fiscal divergente para a UF %1!</source>
        <translation>¡No encontramos Código de Beneficio Fiscal divergente para la UF %1!</translation>
    </message>
    <message>
        <source>Deseja aplicar a correção do Benefício Fiscal no Cadastro de Empresa para todos os Códigos selecionados?</source>
        <translation>¿Desea aplicar la corrección del Beneficio Fiscal en el Registro de Empresa para todos los Códigos seleccionados?</translation>
    </message>
    <message>
        <source>Processo de atualização concluído com sucesso!</source>
        <translation>¡Proceso de actualización concluido con éxito!</translation>
    </message>
    <message>
        <source>Erro ao efetuar correções! Aguarde uns Minutos para Atualização dos Dados</source>
        <translation>¡Error al efectuar las correcciones! Espere unos minutos para la actualización de los datos</translation>
    </message>
    <message>
        <source>Não é possível aplicar a correção se o Código Sugerido não for informado!</source>
        <translation>¡No es posible aplicar la corrección si no se informa el Código Sugerido!</translation>
    </message>
    <message>
        <source>Interna</source>
        <translation>Interna</translation>
    </message>
    <message>
        <source>Interestadual</source>
        <translation>Interestatal</translation>
    </message>
    <message>
        <source>Ambas</source>
        <translation>Ambas</translation>
    </message>
    <message>
        <source>Detalhe Benefício Fiscal ICMS</source>
        <translation>Detalle Beneficio Fiscal ICMS</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>CST ICMS</source>
        <translation>CST ICMS</translation>
    </message>
    <message>
        <source>Detalhe Substituto Tributário</source>
        <translation>Detalle Sustituto Tributario</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>Inscripción Estatal</translation>
    </message>
    <message>
        <source>A Inscrição Estadual não é válida !</source>
        <translation>¡La Inscripción Estatal no es válida!</translation>
    </message>
    <message>
        <source>Pagamentos/Recebimentos</source>
        <translation>Pagos/Cobros</translation>
    </message>
    <message>
        <source>Pagamentos</source>
        <translation>Pagos</translation>
    </message>
    <message>
        <source>Recebimentos</source>
        <translation>Cobros</translation>
    </message>
    <message>
        <source>Acréscimo 1</source>
        <translation>Recargo 1</translation>
    </message>
    <message>
        <source>Acréscimo 2</source>
        <translation>Recargo 2</translation>
    </message>
    <message>
        <source>Desconto 1</source>
        <translation>Descuento 1</translation>
    </message>
    <message>
        <source>Desconto 2</source>
        <translation>Descuento 2</translation>
    </message>
    <message>
        <source>Conta Contábil %1 não cadastrada! Favor verificar.</source>
        <translation>¡Cuenta Contable %1 no registrada! Favor verificar.</translation>
    </message>
    <message>
        <source>Conta Contábil %1 inativa! Favor verificar.</source>
        <translation>¡Cuenta Contable %1 inactiva! Favor verificar.</translation>
    </message>
    <message>
        <source>O serviço fiscal recusou a conexão (%1).</source>
        <translation>El servicio fiscal rechazó la conexión (%1).</translation>
    </message>
    <message>
        <source>O endereço do serviço fiscal não foi encontrado (%1).</source>
        <translation>No se encontró la dirección del servicio fiscal (%1).</translation>
    </message>
    <message>
        <source>A conexão segura com o serviço fiscal falhou: %1</source>
        <translation>Falló la conexión segura con el servicio fiscal: %1</translation>
    </message>
    <message>
        <source>Falha na comunicação com o serviço fiscal: %1</source>
        <translation>Fallo en la comunicación con el servicio fiscal: %1</translation>
    </message>
    <message>
        <source>O serviço fiscal não respondeu em %1 %2.</source>
        <translation>El servicio fiscal no respondió en %1 %2.</translation>
    </message>
    <message>
        <source>segundo</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>segundos</source>
        <translation>segundos</translation>
    </message>
    <message>
        <source>Serviço fiscal</source>
        <translation>Servicio fiscal</translation>
    </message>
    <message>
        <source>Consultando os códigos de benefício fiscal da UF %1...</source>
        <translation>Consultando los códigos de beneficio fiscal de la UF %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A consulta ao serviço fiscal foi cancelada.</source>
        <translation>La consulta al servicio fiscal fue cancelada.</translation>
    </message>
    <message>
        <source>O serviço fiscal respondeu %1 %2.</source>
        <translation>El servicio fiscal respondió %1 %2.</translation>
    </message>
    <message>
        <source>O serviço fiscal redirecionou a consulta vezes demais.</source>
        <translation>El servicio fiscal redirigió la consulta demasiadas veces.</translation>
    </message>
    <message>
        <source>O serviço fiscal redirecionou a consulta para um endereço inseguro ou inválido (%1).</source>
        <translation>El servicio fiscal redirigió la consulta a una dirección insegura o no válida (%1).</translation>
    </message>
    <message>
        <source>O endereço do serviço fiscal não é válido: %1</source>
        <translation>La dirección del servicio fiscal no es válida: %1</translation>
    </message>
    <message>
        <source>O arquivo de certificados do serviço fiscal (%1) não pôde ser lido.</source>
        <translation>No se pudo leer el archivo de certificados del servicio fiscal (%1).</translation>
    </message>
    <message>
        <source>A tabela oficial da UF %1 não pôde ser lida agora: %2 Não há cópia guardada desta UF, por isso a lista está vazia. Feche e abra esta janela para tentar de novo.</source>
        <translation>No se pudo leer ahora la tabla oficial de la UF %1: %2 No hay copia guardada de esta UF, por eso la lista está vacía. Cierre y abra esta ventana para intentarlo de nuevo.</translation>
    </message>
    <message>
        <source>A tabela oficial da UF %1 não pôde ser lida agora: %2 A lista usa a cópia guardada da última leitura (atualização mais recente da tabela: %3). Feche e abra esta janela para tentar de novo.</source>
        <translation>No se pudo leer ahora la tabla oficial de la UF %1: %2 La lista usa la copia guardada de la última lectura (actualización más reciente de la tabla: %3). Cierre y abra esta ventana para intentarlo de nuevo.</translation>
    </message>
    <message>
        <source>sem data</source>
        <translation>sin fecha</translation>
    </message>
    <message>
        <source>A resposta do serviço fiscal trouxe %1 linha de outra UF, que foi ignorada.</source>
        <translation>La respuesta del servicio fiscal trajo %1 línea de otra UF, que se ignoró.</translation>
    </message>
    <message>
        <source>A resposta do serviço fiscal trouxe %1 linhas de outra UF, que foram ignoradas.</source>
        <translation>La respuesta del servicio fiscal trajo %1 líneas de otra UF, que se ignoraron.</translation>
    </message>
    <message>
        <source>A resposta do serviço fiscal passa de 32 MB e foi recusada. Confira a URL Base no Config ou fale com o responsável pelo serviço.</source>
        <translation>La respuesta del servicio fiscal supera los 32 MB y fue rechazada. Revise la URL Base en Config o hable con el responsable del servicio.</translation>
    </message>
    <message>
        <source>O serviço fiscal está num endereço sem criptografia (%1): o usuário e a senha do serviço não são enviados assim. Use um endereço https:// na URL Base do Config ou, só numa rede confiável, permita HTTP com a configuração TAVRO_FISCAL_ALLOW_HTTP ([fiscal] allow_http).</source>
        <translation>El servicio fiscal está en una dirección sin cifrado (%1): el usuario y la contraseña del servicio no se envían así. Use una dirección https:// en la URL Base de Config o, solo en una red de confianza, permita HTTP con la configuración TAVRO_FISCAL_ALLOW_HTTP ([fiscal] allow_http).</translation>
    </message>
    <message>
        <source>A Conta Contábil Fundersul %1 não é da empresa nem da sua matriz! Informe uma conta do plano de contas da empresa.</source>
        <translation>¡La cuenta contable Fundersul %1 no es de la empresa ni de su matriz! Informe una cuenta del plan de cuentas de la empresa.</translation>
    </message>
    <message>
        <source>A UF &quot;%1&quot; não existe! Informe a sigla de um estado (F3 pesquisa).</source>
        <translation>¡La UF &quot;%1&quot; no existe! Informe la sigla de un estado (F3 busca).</translation>
    </message>
</context>
</TS>
