<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>ui</name>
    <message>
        <source>Parâmetros da Carga</source>
        <translation>Load parameters</translation>
    </message>
    <message>
        <source>Ton.</source>
        <translation>Tons</translation>
    </message>
    <message>
        <source>Código de Atividade Econômica</source>
        <translation>Economic activity code</translation>
    </message>
    <message>
        <source> Portaria do CAT</source>
        <translation> CAT ordinance</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Ambas</source>
        <translation>Both</translation>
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
        <source>Exige Código de Benefício Fiscal</source>
        <translation>Requires tax benefit code</translation>
    </message>
    <message>
        <source>Atualização Benefício</source>
        <translation>Benefit update</translation>
    </message>
    <message>
        <source>Atualização Benefício Fiscal</source>
        <translation>Tax benefit update</translation>
    </message>
    <message>
        <source>CST</source>
        <translation>CST</translation>
    </message>
    <message>
        <source>Descrição CST</source>
        <translation>CST description</translation>
    </message>
    <message>
        <source>Código Beneficio</source>
        <translation>Benefit code</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Incluir Benefício Fiscal</source>
        <translation>Add tax benefit</translation>
    </message>
    <message>
        <source>Alterar Benefício Fiscal</source>
        <translation>Change tax benefit</translation>
    </message>
    <message>
        <source>Já existe um Benefício Fiscal para o CST %1  e Operação %2.</source>
        <translation>A tax benefit already exists for CST %1  and operation %2.</translation>
    </message>
    <message>
        <source>Já existe um Benefício Fiscal para o CST %1 e Operação %2.</source>
        <translation>A tax benefit already exists for CST %1 and operation %2.</translation>
    </message>
    <message>
        <source>INSS</source>
        <translation>INSS</translation>
    </message>
    <message>
        <source>PIS</source>
        <translation>PIS</translation>
    </message>
    <message>
        <source>IRRF</source>
        <translation>IRRF</translation>
    </message>
    <message>
        <source>COFINS</source>
        <translation>COFINS</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>FUNRURAL</source>
        <translation>FUNRURAL</translation>
    </message>
    <message>
        <source>Contabilidade</source>
        <translation>Accounting</translation>
    </message>
    <message>
        <source>Fiscal</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Nova Gia</source>
        <translation>Nova Gia</translation>
    </message>
    <message>
        <source>Prosoft</source>
        <translation>Prosoft</translation>
    </message>
    <message>
        <source>Registro Prestação Serviço</source>
        <translation>Service provision record</translation>
    </message>
    <message>
        <source>Fundersul</source>
        <translation>Fundersul</translation>
    </message>
    <message>
        <source>PIS/COFINS</source>
        <translation>PIS/COFINS</translation>
    </message>
    <message>
        <source>EFD</source>
        <translation>EFD</translation>
    </message>
    <message>
        <source>Fundepec</source>
        <translation>Fundepec</translation>
    </message>
    <message>
        <source>Benefício Fiscal ICMS</source>
        <translation>ICMS tax benefit</translation>
    </message>
    <message>
        <source>Registro 1601</source>
        <translation>Record 1601</translation>
    </message>
    <message>
        <source>Diferencial de Alíquota</source>
        <translation>Rate differential</translation>
    </message>
    <message>
        <source>Portaria CAT 66/2018</source>
        <translation>CAT ordinance 66/2018</translation>
    </message>
    <message>
        <source>Código FGTS</source>
        <translation>FGTS code</translation>
    </message>
    <message>
        <source>CNAE</source>
        <translation>CNAE</translation>
    </message>
    <message>
        <source>Incidência de IPI</source>
        <translation>IPI applies</translation>
    </message>
    <message>
        <source>Incidência de ISS no valor total da NF</source>
        <translation>ISS levied on the invoice total</translation>
    </message>
    <message>
        <source>Deduz ICMS da Base de Cálculo do PIS</source>
        <translation>Deduct ICMS from the PIS tax base</translation>
    </message>
    <message>
        <source>Deduz ICMS da Base de Cálculo do Cofins</source>
        <translation>Deduct ICMS from the Cofins tax base</translation>
    </message>
    <message>
        <source>Incluir Valor Frete CIF Na Observação Registro Saída</source>
        <translation>Include CIF freight in the outbound record note</translation>
    </message>
    <message>
        <source>Empresa de Grande Porte</source>
        <translation>Large company</translation>
    </message>
    <message>
        <source>Deduz FECP da Base de Cálculo do PIS</source>
        <translation>Deduct FECP from the PIS tax base</translation>
    </message>
    <message>
        <source>Deduz FECP da Base de Cálculo do Cofins</source>
        <translation>Deduct FECP from the Cofins tax base</translation>
    </message>
    <message>
        <source>Código Contábil Entrada</source>
        <translation>Inbound ledger code</translation>
    </message>
    <message>
        <source>Código Contábil Saída</source>
        <translation>Outbound ledger code</translation>
    </message>
    <message>
        <source>Visualizar campos Prosoft</source>
        <translation>Show Prosoft fields</translation>
    </message>
    <message>
        <source>Tipo imposto ISS</source>
        <translation>ISS tax type</translation>
    </message>
    <message>
        <source>Tipo Imposto ISS Retido</source>
        <translation>Withheld ISS tax type</translation>
    </message>
    <message>
        <source>Cred. Fundepec</source>
        <translation>Fundepec accred.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger account</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Entry description</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>CEP</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Trade name</translation>
    </message>
    <message>
        <source>Sigla</source>
        <translation>Acronym</translation>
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
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>País</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Pesquisar CEP (F3)</source>
        <translation>Search CEP (F3)</translation>
    </message>
    <message>
        <source>Tipo Pessoa</source>
        <translation>Entity type</translation>
    </message>
    <message>
        <source>Física</source>
        <translation>Individual</translation>
    </message>
    <message>
        <source>Jurídica</source>
        <translation>Legal entity</translation>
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
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>State registration</translation>
    </message>
    <message>
        <source>Inscrição Municipal</source>
        <translation>Municipal registration</translation>
    </message>
    <message>
        <source>Código EAN</source>
        <translation>EAN code</translation>
    </message>
    <message>
        <source>Estabelecimento Origem</source>
        <translation>Origin establishment</translation>
    </message>
    <message>
        <source>Ramo de Atividade</source>
        <translation>Line of business</translation>
    </message>
    <message>
        <source>Código do Regime Tributário</source>
        <translation>Tax regime code</translation>
    </message>
    <message>
        <source>Diretor</source>
        <translation>Director</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>Data de Registro</source>
        <translation>Registration date</translation>
    </message>
    <message>
        <source>Número do Registro</source>
        <translation>Registration number</translation>
    </message>
    <message>
        <source>Atividade Econômica</source>
        <translation>Economic activity</translation>
    </message>
    <message>
        <source>Natureza do Estabelecimento</source>
        <translation>Nature of establishment</translation>
    </message>
    <message>
        <source>Quantidade Proprietário(s)</source>
        <translation>Number of owner(s)</translation>
    </message>
    <message>
        <source>Quantidade Familiar(es)</source>
        <translation>Number of family member(s)</translation>
    </message>
    <message>
        <source>Logotipo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Duplo-Clique para inserir o logotipo</source>
        <translation>Double-click to insert the logo</translation>
    </message>
    <message>
        <source>Cep inválido ou não cadastrado</source>
        <translation>Invalid or unregistered CEP</translation>
    </message>
    <message>
        <source>CNPJ Inválido !</source>
        <translation>Invalid CNPJ!</translation>
    </message>
    <message>
        <source>CPF Inválido !</source>
        <translation>Invalid CPF!</translation>
    </message>
    <message>
        <source>A Inscrição Estadual não é válida !</source>
        <translation>The state registration is not valid!</translation>
    </message>
    <message>
        <source>Em ICMS</source>
        <translation>In ICMS</translation>
    </message>
    <message>
        <source>Em Outras</source>
        <translation>In other</translation>
    </message>
    <message>
        <source>Perfil EFD</source>
        <translation>EFD profile</translation>
    </message>
    <message>
        <source>Forma Escrituração SPED</source>
        <translation>SPED bookkeeping form</translation>
    </message>
    <message>
        <source>Gerar Bloco 1010</source>
        <translation>Generate block 1010</translation>
    </message>
    <message>
        <source>Gerar Bloco 1400</source>
        <translation>Generate block 1400</translation>
    </message>
    <message>
        <source>Data Vigência Bloco K</source>
        <translation>Block K effective date</translation>
    </message>
    <message>
        <source>Considerar diferencial alíquota</source>
        <translation>Consider rate differential</translation>
    </message>
    <message>
        <source>Gerar Registro C197 - Diferencial Alíquota</source>
        <translation>Generate record C197 - Rate differential</translation>
    </message>
    <message>
        <source>Gerar Registro D197</source>
        <translation>Generate record D197</translation>
    </message>
    <message>
        <source>Gera ajuste automático E110</source>
        <translation>Generate automatic E110 adjustment</translation>
    </message>
    <message>
        <source>Em Outros Créditos - Registro E110 para o</source>
        <translation>In other credits - Record E110 for the</translation>
    </message>
    <message>
        <source>Diferencial Alíquota</source>
        <translation>Rate differential</translation>
    </message>
    <message>
        <source>ICMS Interestadual</source>
        <translation>Interstate ICMS</translation>
    </message>
    <message>
        <source>Para o ICMS Interno em Outros Débitos - Registro E110</source>
        <translation>For intrastate ICMS in other debits - Record E110</translation>
    </message>
    <message>
        <source>Para o Diferencial de Alíquota em Extra-Apuração - Registro E110</source>
        <translation>For the rate differential outside the assessment - Record E110</translation>
    </message>
    <message>
        <source>Gera Registro E116</source>
        <translation>Generate record E116</translation>
    </message>
    <message>
        <source>Gerar Registro D737</source>
        <translation>Generate record D737</translation>
    </message>
    <message>
        <source>Gera Registro C197 - Portaria CAT 66/2018</source>
        <translation>Generate record C197 - CAT ordinance 66/2018</translation>
    </message>
    <message>
        <source>Gera Registro D197 - Portaria CAT 66/2018</source>
        <translation>Generate record D197 - CAT ordinance 66/2018</translation>
    </message>
    <message>
        <source>Código Ajuste Isentas/Não tributadas e Outras</source>
        <translation>Adjustment code exempt/non-taxed and other</translation>
    </message>
    <message>
        <source>Código Ajuste ICMS ST na Condição de Substituído</source>
        <translation>ICMS ST adjustment code as substituted party</translation>
    </message>
    <message>
        <source>Gerar Registro 1601</source>
        <translation>Generate record 1601</translation>
    </message>
    <message>
        <source>Movimentos Bancários permitidos</source>
        <translation>Allowed bank movements</translation>
    </message>
    <message>
        <source>Manuais</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Contas a Receber</source>
        <translation>Receivables</translation>
    </message>
    <message>
        <source>Contra-Partida</source>
        <translation>Counterpart</translation>
    </message>
    <message>
        <source>Extrato Bancário</source>
        <translation>Bank statement</translation>
    </message>
    <message>
        <source>Incluir Histórico</source>
        <translation>Add entry description</translation>
    </message>
    <message>
        <source>Excluir Histórico</source>
        <translation>Delete entry description</translation>
    </message>
    <message>
        <source>Histórico Já Selecionado, Selecione Outro!</source>
        <translation>Entry description already selected, select another one!</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>Do you want to delete the record?</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Penalty</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Daily interest</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Allowance</translation>
    </message>
    <message>
        <source>Despesa</source>
        <translation>Expense</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Bank branch</translation>
    </message>
    <message>
        <source>Conta corrente</source>
        <translation>Checking account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Conta Contábil DAF</source>
        <translation>DAF ledger account</translation>
    </message>
    <message>
        <source>Taxa (Calc. Mora Diária)</source>
        <translation>Rate (daily interest calc.)</translation>
    </message>
    <message>
        <source>Histórico Pagamento</source>
        <translation>Payment entry description</translation>
    </message>
    <message>
        <source>Histórico Recebimento</source>
        <translation>Receipt entry description</translation>
    </message>
    <message>
        <source>Moeda Pagamento</source>
        <translation>Payment currency</translation>
    </message>
    <message>
        <source>Índice Preço Prazo</source>
        <translation>Term price index</translation>
    </message>
    <message>
        <source>ISS</source>
        <translation>ISS</translation>
    </message>
    <message>
        <source>Utiliza Representante</source>
        <translation>Uses sales representative</translation>
    </message>
    <message>
        <source>Pagamentos/Recebimentos</source>
        <translation>Payments/Receipts</translation>
    </message>
    <message>
        <source>Crédito e Cobrança</source>
        <translation>Credit and collection</translation>
    </message>
    <message>
        <source>Participa Crédito Cobrança</source>
        <translation>Takes part in credit and collection</translation>
    </message>
    <message>
        <source>CISP</source>
        <translation>CISP</translation>
    </message>
    <message>
        <source>Número Associado CISP</source>
        <translation>CISP member number</translation>
    </message>
    <message>
        <source>SERASA</source>
        <translation>SERASA</translation>
    </message>
    <message>
        <source>Periodicidade SERASA</source>
        <translation>SERASA frequency</translation>
    </message>
    <message>
        <source>Diária</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>Semanal</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>Quinzenal</source>
        <translation>Fortnightly</translation>
    </message>
    <message>
        <source>Mensal</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>Remessa Conciliação</source>
        <translation>Reconciliation submission</translation>
    </message>
    <message>
        <source>Dia publicação arquivo</source>
        <translation>File publication day</translation>
    </message>
    <message>
        <source>Dias para retorno da conciliação</source>
        <translation>Days for the reconciliation return</translation>
    </message>
    <message>
        <source>SERASA PEFIN</source>
        <translation>SERASA PEFIN</translation>
    </message>
    <message>
        <source>Natureza Operação PEFIN</source>
        <translation>PEFIN nature of operation</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Gerar Título Pagar</source>
        <translation>Generate payable title</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Local company</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Document type</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost object</translation>
    </message>
    <message>
        <source>Histórico ICMS</source>
        <translation>ICMS entry description</translation>
    </message>
    <message>
        <source>Conta Desativada!!</source>
        <translation>Account deactivated!!</translation>
    </message>
    <message>
        <source>Conta não permitida para Financeiro!!</source>
        <translation>Account not allowed for Finance!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não está Ativo!!</source>
        <translation>Cost object is not active!!</translation>
    </message>
    <message>
        <source>Gravar Senha</source>
        <translation>Save password</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation>SMTP</translation>
    </message>
    <message>
        <source>Possui conexão segura ( SSL )</source>
        <translation>Has secure connection ( SSL )</translation>
    </message>
    <message>
        <source>Porta SMTP</source>
        <translation>SMTP port</translation>
    </message>
    <message>
        <source>Possui conexão segura ( TLS )</source>
        <translation>Has secure connection ( TLS )</translation>
    </message>
    <message>
        <source>Porta POP3</source>
        <translation>POP3 port</translation>
    </message>
    <message>
        <source>Servidor Autenticado</source>
        <translation>Authenticated server</translation>
    </message>
    <message>
        <source>E-Mail Setor Compras</source>
        <translation>Purchasing e-mail</translation>
    </message>
    <message>
        <source>E-Mail Setor Financeiro</source>
        <translation>Finance e-mail</translation>
    </message>
    <message>
        <source>E-Mail Faturamento Saída</source>
        <translation>Outbound invoicing e-mail</translation>
    </message>
    <message>
        <source>E-Mail Ponto de Venda</source>
        <translation>Point of sale e-mail</translation>
    </message>
    <message>
        <source>Utiliza Proxy</source>
        <translation>Uses proxy</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Senha não pode ser lida nesta estação</source>
        <translation>Password cannot be read on this workstation</translation>
    </message>
    <message>
        <source>Comprar Estoque c/ Aplicação Direta</source>
        <translation>Buy stock w/ direct application</translation>
    </message>
    <message>
        <source>Limite Compra Simples</source>
        <translation>Simple purchase limit</translation>
    </message>
    <message>
        <source>Versão do sistema NOVA GIA</source>
        <translation>NOVA GIA system version</translation>
    </message>
    <message>
        <source>Versão do Layout Pré-formatado</source>
        <translation>Preformatted layout version</translation>
    </message>
    <message>
        <source>Possui Escrita Contábil Regular</source>
        <translation>Keeps regular books</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Tipo de Contribuinte</source>
        <translation>Taxpayer type</translation>
    </message>
    <message>
        <source>1 - Contribuinte Comércio e Indústria</source>
        <translation>1 - Trade and industry taxpayer</translation>
    </message>
    <message>
        <source>2 - Produtor Rural</source>
        <translation>2 - Rural producer</translation>
    </message>
    <message>
        <source>3 - Produtor Rural equiparado a Pessoa</source>
        <translation>3 - Rural producer treated as a person</translation>
    </message>
    <message>
        <source>Data Sefaz</source>
        <translation>Sefaz date</translation>
    </message>
    <message>
        <source>Data Jucemat</source>
        <translation>Jucemat date</translation>
    </message>
    <message>
        <source>CFOP Substituição Tributária na Entrada (Substituído)</source>
        <translation>Inbound tax substitution CFOP (substituted)</translation>
    </message>
    <message>
        <source>Incluir CFOP</source>
        <translation>Add CFOP</translation>
    </message>
    <message>
        <source>Excluir CFOP</source>
        <translation>Delete CFOP</translation>
    </message>
    <message>
        <source>Incidência Tributária</source>
        <translation>Tax incidence</translation>
    </message>
    <message>
        <source>Regime Não Cumulativo</source>
        <translation>Non-cumulative regime</translation>
    </message>
    <message>
        <source>Regime Cumulativo</source>
        <translation>Cumulative regime</translation>
    </message>
    <message>
        <source>Código Ajuste Pis/Cofins</source>
        <translation>Pis/Cofins adjustment code</translation>
    </message>
    <message>
        <source>Utilizar Método de Ajuste para Crédito Presumido</source>
        <translation>Use adjustment method for presumed credit</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>PIS rate</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>COFINS rate</translation>
    </message>
    <message>
        <source>Método A</source>
        <translation>Method A</translation>
    </message>
    <message>
        <source>Método B</source>
        <translation>Method B</translation>
    </message>
    <message>
        <source>Método C</source>
        <translation>Method C</translation>
    </message>
    <message>
        <source>Lançar os Ajustes Automaticamente</source>
        <translation>Post adjustments automatically</translation>
    </message>
    <message>
        <source>Tipo Crédito</source>
        <translation>Credit type</translation>
    </message>
    <message>
        <source>Código Ajuste</source>
        <translation>Adjustment code</translation>
    </message>
    <message>
        <source>Motivo do Ajuste MI</source>
        <translation>Adjustment reason MI</translation>
    </message>
    <message>
        <source>Motivo do Ajuste EX</source>
        <translation>Adjustment reason EX</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>A&amp;dd</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>M&amp;odify</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>Natureza Operação Fatura</source>
        <translation>Invoice nature of operation</translation>
    </message>
    <message>
        <source>Tipo Baixa Devolução</source>
        <translation>Return write-off type</translation>
    </message>
    <message>
        <source>Empenho Título Faturamento</source>
        <translation>Invoicing title commitment</translation>
    </message>
    <message>
        <source>Vendas</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Dentro do Estado</source>
        <translation>In-state</translation>
    </message>
    <message>
        <source>Fora do Estado</source>
        <translation>Out-of-state</translation>
    </message>
    <message>
        <source>Exportação</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>Commitment deactivated!!</translation>
    </message>
    <message>
        <source>Empenho não ativado para Financeiro!!</source>
        <translation>Commitment not enabled for Finance!!</translation>
    </message>
    <message>
        <source>A senha gravada foi cifrada com outra chave e não pode ser lida nesta estação. Ela será mantida; digite uma nova senha para substituí-la.</source>
        <translation>The saved password was encrypted with another key and cannot be read on this workstation. It will be kept; type a new password to replace it.</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Conta Contábil Título Faturamento</source>
        <translation>Invoicing title ledger account</translation>
    </message>
</context>
</TS>
