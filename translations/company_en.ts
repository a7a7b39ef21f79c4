<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>ui</name>
    <message>
        <source>Código Benefício</source>
        <translation>Benefit code</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Início Vigência</source>
        <translation>Valid from</translation>
    </message>
    <message>
        <source>Fim Vigência</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Legal name</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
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
        <translation>Phone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from this computer&apos;s.</translation>
    </message>
    <message>
        <source>A conta contábil multa (aba Parametros Financeiros) não é do último nível !</source>
        <translation>The penalty ledger account (Financial parameters tab) is not of the last level !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil Multa (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATTENTION: The Penalty ledger account (Financial parameters tab) is not active. Please select another one.</translation>
    </message>
    <message>
        <source>A conta contábil mora diária (aba Parametros Financeiros) não é do último nível !</source>
        <translation>The daily late interest ledger account (Financial parameters tab) is not of the last level !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil Mora Diária (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATTENTION: The Daily Late Interest ledger account (Financial parameters tab) is not active. Please select another one.</translation>
    </message>
    <message>
        <source>A conta contábil desconto (aba Parametros Financeiros) não é do último nível !</source>
        <translation>The discount ledger account (Financial parameters tab) is not of the last level !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil desconto (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATTENTION: The discount ledger account (Financial parameters tab) is not active. Please select another one.</translation>
    </message>
    <message>
        <source>A conta contábil abatimento (aba Parametros Financeiros) não é do último nível !</source>
        <translation>The rebate ledger account (Financial parameters tab) is not of the last level !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil abatimento (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATTENTION: The rebate ledger account (Financial parameters tab) is not active. Please select another one.</translation>
    </message>
    <message>
        <source>A conta contábil despesa (aba Parametros Financeiros) não é do último nível !</source>
        <translation>The expense ledger account (Financial parameters tab) is not of the last level !</translation>
    </message>
    <message>
        <source>ATENÇÃO: A conta contábil despesa (aba Parametros Financeiros) não está ativa. Por Favor, selecione outra.</source>
        <translation>ATTENTION: The expense ledger account (Financial parameters tab) is not active. Please select another one.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota PIS do Método A. Por favor verifique!</source>
        <translation>ATTENTION: The PIS rate of Method A must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota COFINS do Método A. Por favor verifique!</source>
        <translation>ATTENTION: The COFINS rate of Method A must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota PIS do Método B. Por favor verifique!</source>
        <translation>ATTENTION: The PIS rate of Method B must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota COFINS do Método B. Por favor verifique!</source>
        <translation>ATTENTION: The COFINS rate of Method B must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota PIS do Método C. Por favor verifique!</source>
        <translation>ATTENTION: The PIS rate of Method C must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a Alíquota COFINS do Método C. Por favor verifique!</source>
        <translation>ATTENTION: The COFINS rate of Method C must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Tipo de Crédito do ajuste automático. Por favor verifique!</source>
        <translation>ATTENTION: The Credit Type of the automatic adjustment must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Código de Ajuste do ajuste automático. Por favor verifique!</source>
        <translation>ATTENTION: The Adjustment Code of the automatic adjustment must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Motivo do Ajuste MI do ajuste automático. Por favor verifique!</source>
        <translation>ATTENTION: The MI Adjustment Reason of the automatic adjustment must be entered. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o Motivo do Ajuste EX do ajuste automático. Por favor verifique!</source>
        <translation>ATTENTION: The EX Adjustment Reason of the automatic adjustment must be entered. Please check!</translation>
    </message>
    <message>
        <source>A Incidencia Tributaria é Comulativa por isso é necessario informar o Código Ajuste na aba Parâmetros Contábeis - Fiscais - PIS/COFINS! Por favor verifique </source>
        <translation>The tax incidence is Cumulative, so the Adjustment Code must be entered on the Accounting/tax parameters - Fiscal - PIS/COFINS tab! Please check </translation>
    </message>
    <message>
        <source>Conta Contábil Título Faturamento inválida  ou não pertence ao Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Invoicing title ledger account is invalid or does not belong to the Financial Module! It must be set up in the Chart of accounts register! </translation>
    </message>
    <message>
        <source>Quando marcar o campo &quot;Gerar Título a Pagar&quot; na aba Fundersul, é necessário informar os campos: Alíquota Fundersul, Empresa Local, Espécie, Fornecedor e Conta Contábil! </source>
        <translation>When the &quot;Generate payable title&quot; field is checked on the Fundersul tab, the fields Fundersul rate, Local company, Document type, Supplier and Ledger account must be entered! </translation>
    </message>
    <message>
        <source>É necessário informar o Objeto de Custo na Aba Fundersul! </source>
        <translation>The Cost object must be entered on the Fundersul tab! </translation>
    </message>
    <message>
        <source>Objeto de Custo Fundersul não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Fundersul cost object not allowed for this ledger account! Check the Apportionment table! </translation>
    </message>
    <message>
        <source>Conta Contábil Fundersul inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Fundersul ledger account is invalid, does not belong to the company or is not visible in the Financial Module! It must be set up in the Chart of accounts register! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Quando marcar o campo &quot;Gera ajuste automático E110&quot; na aba Diferencial de Alíquota, é necessário marcar em quais campos devemos gerar valor no &quot;Registro E110&quot;!</source>
        <translation>ATTENTION: When the &quot;Generate automatic E110 adjustment&quot; field is checked on the Rate differential tab, the fields in which a value is to be generated in &quot;Register E110&quot; must be checked!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o campo &quot;Código Ajuste Isentas/Não tributadas e Outras&quot;.!</source>
        <translation>ATTENTION: The &quot;Adjustment code Exempt/Non-taxed and Other&quot; field must be entered.!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar o campo &quot;Código Ajuste ICMS ST na Condição de Substituído&quot;.!</source>
        <translation>ATTENTION: The &quot;ICMS ST adjustment code as substituted party&quot; field must be entered.!</translation>
    </message>
    <message>
        <source>Detalhes da Empresa</source>
        <translation>Company details</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Parâmetros Financeiros</source>
        <translation>Financial parameters</translation>
    </message>
    <message>
        <source>Parâmetros Agrícolas</source>
        <translation>Farming parameters</translation>
    </message>
    <message>
        <source>Parâmetros Vendas</source>
        <translation>Sales parameters</translation>
    </message>
    <message>
        <source>Parâmetros Materiais</source>
        <translation>Materials parameters</translation>
    </message>
    <message>
        <source>Parâmetros Contábeis/Fiscais</source>
        <translation>Accounting/tax parameters</translation>
    </message>
    <message>
        <source>Parâmetros Internet</source>
        <translation>Internet parameters</translation>
    </message>
    <message>
        <source>Substituto Tributário</source>
        <translation>Tax substitute</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nome do Banco</source>
        <translation>Bank name</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger account</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Nome do Fornecedor</source>
        <translation>Supplier name</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Entry description</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>CEP</translation>
    </message>
    <message>
        <source>Logradouro</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Códigos Benefício Fiscal Divergentes</source>
        <translation>Divergent tax benefit codes</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Aplicar Correção</source>
        <translation>&amp;Apply correction</translation>
    </message>
    <message>
        <source>Substituir Código Benefício incorreto pelo Código Benefício Sugerido</source>
        <translation>Replace the wrong benefit code with the suggested benefit code</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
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
        <translation>Valid until</translation>
    </message>
    <message>
        <source>Expirado</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>Marcar todas</source>
        <translation>Check all</translation>
    </message>
    <message>
        <source>Desmarcar todas</source>
        <translation>Uncheck all</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Aguarde!! </source>
        <translation>Please wait!! </translation>
    </message>
    <message>
        <source>Código Benefício Atual</source>
        <translation>Current benefit code</translation>
    </message>
    <message>
        <source>Código Benefício Sugerido</source>
        <translation>Suggested benefit code</translation>
    </message>
    <message>
        <source> Aplicar </source>
        <translation> Apply </translation>
    </message>
    <message>
        <source>Ainda existem registros pra serem corrigidos! Deseja sair mesmo assim?</source>
        <translation>There are still records to be corrected! Do you want to exit anyway?</translation>
    </message>
    <message>
        <source>Não é possível gravar porque o Código Benefício Fiscal escolhido esta com vigência expirada! Por favor, efetue a correção para prosseguir.</source>
        <translation>Cannot save because the chosen tax benefit code has expired! Please correct it to proceed.</translation>
    </message>
    <message>
        <source>Não é possível gravar porque o Código Benefício Fiscal informado não existe na tabela de Benefício ICMS! Por favor, efetue a correção para prosseguir.</source>
        <translation>Cannot save because the tax benefit code entered does not exist in the ICMS benefit table! Please correct it to proceed.</translation>
    </message>
    <message>
        <source>É necessário parametrizar a URL Base no Config.</source>
        <translation>The Base URL must be set in the Config.</translation>
    </message>
    <message>
        <source>403 : Permissão negada</source>
        <translation>403 : Permission denied</translation>
    </message>
    <message>
        <source>Erro ao ler o arquivo json.</source>
        <translation>Error reading the json file.</translation>
    </message>
    <message>
        <source>Não encontramos Código de Benfício Fiscal divergente para a UF %1!</source>
        <translation>No divergent tax benefit code was found for UF %1!</translation>
    </message>
    <message>
        <source>Deseja aplicar a correção do Benefício Fiscal no Cadastro de Empresa para todos os Códigos selecionados?</source>
        <translation>Do you want to apply the tax benefit correction to the company register for all the selected codes?</translation>
    </message>
    <message>
        <source>Processo de atualização concluído com sucesso!</source>
        <translation>Update process completed successfully!</translation>
    </message>
    <message>
        <source>Erro ao efetuar correções! Aguarde uns Minutos para Atualização dos Dados</source>
        <translation>Error applying the corrections! Wait a few minutes for the data to be updated</translation>
    </message>
    <message>
        <source>Não é possível aplicar a correção se o Código Sugerido não for informado!</source>
        <translation>The correction cannot be applied unless the suggested code is entered!</translation>
    </message>
    <message>
        <source>Interna</source>
        <translation>Intrastate</translation>
    </message>
    <message>
        <source>Interestadual</source>
        <translation>Interstate</translation>
    </message>
    <message>
        <source>Ambas</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Detalhe Benefício Fiscal ICMS</source>
        <translation>ICMS tax benefit detail</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>CST ICMS</source>
        <translation>CST ICMS</translation>
    </message>
    <message>
        <source>Detalhe Substituto Tributário</source>
        <translation>Tax substitute detail</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>State registration</translation>
    </message>
    <message>
        <source>A Inscrição Estadual não é válida !</source>
        <translation>The state registration is not valid!</translation>
    </message>
    <message>
        <source>Pagamentos/Recebimentos</source>
        <translation>Payments/Receipts</translation>
    </message>
    <message>
        <source>Pagamentos</source>
        <translation>Payments</translation>
    </message>
    <message>
        <source>Recebimentos</source>
        <translation>Receipts</translation>
    </message>
    <message>
        <source>Acréscimo 1</source>
        <translation>Surcharge 1</translation>
    </message>
    <message>
        <source>Acréscimo 2</source>
        <translation>Surcharge 2</translation>
    </message>
    <message>
        <source>Desconto 1</source>
        <translation>Discount 1</translation>
    </message>
    <message>
        <source>Desconto 2</source>
        <translation>Discount 2</translation>
    </message>
    <message>
        <source>Conta Contábil %1 não cadastrada! Favor verificar.</source>
        <translation>Ledger account %1 not registered! Please check.</translation>
    </message>
    <message>
        <source>Conta Contábil %1 inativa! Favor verificar.</source>
        <translation>Ledger account %1 inactive! Please check.</translation>
    </message>
    <message>
        <source>O serviço fiscal recusou a conexão (%1).</source>
        <translation>The tax service refused the connection (%1).</translation>
    </message>
    <message>
        <source>O endereço do serviço fiscal não foi encontrado (%1).</source>
        <translation>The tax service address was not found (%1).</translation>
    </message>
    <message>
        <source>A conexão segura com o serviço fiscal falhou: %1</source>
        <translation>The secure connection to the tax service failed: %1</translation>
    </message>
    <message>
        <source>Falha na comunicação com o serviço fiscal: %1</source>
        <translation>Communication with the tax service failed: %1</translation>
    </message>
    <message>
        <source>O serviço fiscal não respondeu em %1 %2.</source>
        <translation>The tax service did not answer within %1 %2.</translation>
    </message>
    <message>
        <source>segundo</source>
        <translation>second</translation>
    </message>
    <message>
        <source>segundos</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Serviço fiscal</source>
        <translation>Tax service</translation>
    </message>
    <message>
        <source>Consultando os códigos de benefício fiscal da UF %1...</source>
        <translation>Querying the tax benefit codes of UF %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>A consulta ao serviço fiscal foi cancelada.</source>
        <translation>The tax service query was cancelled.</translation>
    </message>
    <message>
        <source>O serviço fiscal respondeu %1 %2.</source>
        <translation>The tax service answered %1 %2.</translation>
    </message>
    <message>
        <source>O serviço fiscal redirecionou a consulta vezes demais.</source>
        <translation>The tax service redirected the query too many times.</translation>
    </message>
    <message>
        <source>O serviço fiscal redirecionou a consulta para um endereço inseguro ou inválido (%1).</source>
        <translation>The tax service redirected the query to an insecure or invalid address (%1).</translation>
    </message>
    <message>
        <source>O endereço do serviço fiscal não é válido: %1</source>
        <translation>The tax service address is not valid: %1</translation>
    </message>
    <message>
        <source>O arquivo de certificados do serviço fiscal (%1) não pôde ser lido.</source>
        <translation>The tax service certificate file (%1) could not be read.</translation>
    </message>
    <message>
        <source>A tabela oficial da UF %1 não pôde ser lida agora: %2 Não há cópia guardada desta UF, por isso a lista está vazia. Feche e abra esta janela para tentar de novo.</source>
        <translation>The official table of state %1 could not be read now: %2 There is no stored copy for this state, so the list is empty. Close and open this window to try again.</translation>
    </message>
    <message>
        <source>A tabela oficial da UF %1 não pôde ser lida agora: %2 A lista usa a cópia guardada da última leitura (atualização mais recente da tabela: %3). Feche e abra esta janela para tentar de novo.</source>
        <translation>The official table of state %1 could not be read now: %2 The list uses the copy stored by the last reading (newest update of the table: %3). Close and open this window to try again.</translation>
    </message>
    <message>
        <source>sem data</source>
        <translation>no date</translation>
    </message>
    <message>
        <source>A resposta do serviço fiscal trouxe %1 linha de outra UF, que foi ignorada.</source>
        <translation>The fiscal service&apos;s answer held %1 row of another state, which was left out.</translation>
    </message>
    <message>
        <source>A resposta do serviço fiscal trouxe %1 linhas de outra UF, que foram ignoradas.</source>
        <translation>The fiscal service&apos;s answer held %1 rows of another state, which were left out.</translation>
    </message>
    <message>
        <source>A resposta do serviço fiscal passa de 32 MB e foi recusada. Confira a URL Base no Config ou fale com o responsável pelo serviço.</source>
        <translation>The fiscal service&apos;s answer is over 32 MB and was refused. Check the base URL in Config or ask whoever runs the service.</translation>
    </message>
    <message>
        <source>O serviço fiscal está num endereço sem criptografia (%1): o usuário e a senha do serviço não são enviados assim. Use um endereço https:// na URL Base do Config ou, só numa rede confiável, permita HTTP com a configuração TAVRO_FISCAL_ALLOW_HTTP ([fiscal] allow_http).</source>
        <translation>The fiscal service is at an address without encryption (%1): the service&apos;s user and password are not sent that way. Use an https:// address as the base URL in Config or, on a trusted network only, allow HTTP with the setting TAVRO_FISCAL_ALLOW_HTTP ([fiscal] allow_http).</translation>
    </message>
    <message>
        <source>A Conta Contábil Fundersul %1 não é da empresa nem da sua matriz! Informe uma conta do plano de contas da empresa.</source>
        <translation>Fundersul ledger account %1 belongs neither to the company nor to its head office! Enter an account of the company&apos;s chart of accounts.</translation>
    </message>
    <message>
        <source>A UF &quot;%1&quot; não existe! Informe a sigla de um estado (F3 pesquisa).</source>
        <translation>State &quot;%1&quot; does not exist! Enter a state&apos;s abbreviation (F3 searches).</translation>
    </message>
</context>
</TS>
