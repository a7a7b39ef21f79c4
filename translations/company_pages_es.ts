<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>ui</name>
    <message>
        <source>Parâmetros da Carga</source>
        <translation>Parámetros de carga</translation>
    </message>
    <message>
        <source>Ton.</source>
        <translation>Ton.</translation>
    </message>
    <message>
        <source>Código de Atividade Econômica</source>
        <translation>Código de actividad económica</translation>
    </message>
    <message>
        <source> Portaria do CAT</source>
        <translation> Ordenanza CAT</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Ambas</source>
        <translation>Ambas</translation>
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
        <source>Exige Código de Benefício Fiscal</source>
        <translation>Exige código de beneficio fiscal</translation>
    </message>
    <message>
        <source>Atualização Benefício</source>
        <translation>Actualización beneficio</translation>
    </message>
    <message>
        <source>Atualização Benefício Fiscal</source>
        <translation>Actualización beneficio fiscal</translation>
    </message>
    <message>
        <source>CST</source>
        <translation>CST</translation>
    </message>
    <message>
        <source>Descrição CST</source>
        <translation>Descripción CST</translation>
    </message>
    <message>
        <source>Código Beneficio</source>
        <translation>Código beneficio</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Incluir Benefício Fiscal</source>
        <translation>Incluir beneficio fiscal</translation>
    </message>
    <message>
        <source>Alterar Benefício Fiscal</source>
        <translation>Modificar beneficio fiscal</translation>
    </message>
    <message>
        <source>Já existe um Benefício Fiscal para o CST %1  e Operação %2.</source>
        <translation>Ya existe un beneficio fiscal para el CST %1  y la operación %2.</translation>
    </message>
    <message>
        <source>Já existe um Benefício Fiscal para o CST %1 e Operação %2.</source>
        <translation>Ya existe un beneficio fiscal para el CST %1 y la operación %2.</translation>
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
        <translation>Contabilidad</translation>
    </message>
    <message>
        <source>Fiscal</source>
        <translation>Fiscal</translation>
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
        <translation>Registro prestación de servicios</translation>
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
        <translation>Beneficio fiscal ICMS</translation>
    </message>
    <message>
        <source>Registro 1601</source>
        <translation>Registro 1601</translation>
    </message>
    <message>
        <source>Diferencial de Alíquota</source>
        <translation>Diferencial de alícuota</translation>
    </message>
    <message>
        <source>Portaria CAT 66/2018</source>
        <translation>Ordenanza CAT 66/2018</translation>
    </message>
    <message>
        <source>Código FGTS</source>
        <translation>Código FGTS</translation>
    </message>
    <message>
        <source>CNAE</source>
        <translation>CNAE</translation>
    </message>
    <message>
        <source>Incidência de IPI</source>
        <translation>Incidencia de IPI</translation>
    </message>
    <message>
        <source>Incidência de ISS no valor total da NF</source>
        <translation>Incidencia de ISS en el valor total de la NF</translation>
    </message>
    <message>
        <source>Deduz ICMS da Base de Cálculo do PIS</source>
        <translation>Deduce ICMS de la base de cálculo del PIS</translation>
    </message>
    <message>
        <source>Deduz ICMS da Base de Cálculo do Cofins</source>
        <translation>Deduce ICMS de la base de cálculo del Cofins</translation>
    </message>
    <message>
        <source>Incluir Valor Frete CIF Na Observação Registro Saída</source>
        <translation>Incluir flete CIF en la observación del registro de salida</translation>
    </message>
    <message>
        <source>Empresa de Grande Porte</source>
        <translation>Empresa de gran porte</translation>
    </message>
    <message>
        <source>Deduz FECP da Base de Cálculo do PIS</source>
        <translation>Deduce FECP de la base de cálculo del PIS</translation>
    </message>
    <message>
        <source>Deduz FECP da Base de Cálculo do Cofins</source>
        <translation>Deduce FECP de la base de cálculo del Cofins</translation>
    </message>
    <message>
        <source>Código Contábil Entrada</source>
        <translation>Código contable entrada</translation>
    </message>
    <message>
        <source>Código Contábil Saída</source>
        <translation>Código contable salida</translation>
    </message>
    <message>
        <source>Visualizar campos Prosoft</source>
        <translation>Mostrar campos Prosoft</translation>
    </message>
    <message>
        <source>Tipo imposto ISS</source>
        <translation>Tipo impuesto ISS</translation>
    </message>
    <message>
        <source>Tipo Imposto ISS Retido</source>
        <translation>Tipo impuesto ISS retenido</translation>
    </message>
    <message>
        <source>Cred. Fundepec</source>
        <translation>Acred. Fundepec</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta contable</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>CEP</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Nombre de fantasía</translation>
    </message>
    <message>
        <source>Sigla</source>
        <translation>Sigla</translation>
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
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>País</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Pesquisar CEP (F3)</source>
        <translation>Buscar CEP (F3)</translation>
    </message>
    <message>
        <source>Tipo Pessoa</source>
        <translation>Tipo persona</translation>
    </message>
    <message>
        <source>Física</source>
        <translation>Física</translation>
    </message>
    <message>
        <source>Jurídica</source>
        <translation>Jurídica</translation>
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
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>Inscripción Estatal</translation>
    </message>
    <message>
        <source>Inscrição Municipal</source>
        <translation>Inscripción Municipal</translation>
    </message>
    <message>
        <source>Código EAN</source>
        <translation>Código EAN</translation>
    </message>
    <message>
        <source>Estabelecimento Origem</source>
        <translation>Establecimiento de origen</translation>
    </message>
    <message>
        <source>Ramo de Atividade</source>
        <translation>Ramo de actividad</translation>
    </message>
    <message>
        <source>Código do Regime Tributário</source>
        <translation>Código del régimen tributario</translation>
    </message>
    <message>
        <source>Diretor</source>
        <translation>Director</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Página web</translation>
    </message>
    <message>
        <source>Data de Registro</source>
        <translation>Fecha de registro</translation>
    </message>
    <message>
        <source>Número do Registro</source>
        <translation>Número de registro</translation>
    </message>
    <message>
        <source>Atividade Econômica</source>
        <translation>Actividad económica</translation>
    </message>
    <message>
        <source>Natureza do Estabelecimento</source>
        <translation>Naturaleza del establecimiento</translation>
    </message>
    <message>
        <source>Quantidade Proprietário(s)</source>
        <translation>Cantidad de propietario(s)</translation>
    </message>
    <message>
        <source>Quantidade Familiar(es)</source>
        <translation>Cantidad de familiar(es)</translation>
    </message>
    <message>
        <source>Logotipo</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <source>Duplo-Clique para inserir o logotipo</source>
        <translation>Doble clic para insertar el logotipo</translation>
    </message>
    <message>
        <source>Cep inválido ou não cadastrado</source>
        <translation>CEP inválido o no registrado</translation>
    </message>
    <message>
        <source>CNPJ Inválido !</source>
        <translation>¡CNPJ inválido!</translation>
    </message>
    <message>
        <source>CPF Inválido !</source>
        <translation>¡CPF inválido!</translation>
    </message>
    <message>
        <source>A Inscrição Estadual não é válida !</source>
        <translation>¡La Inscripción Estatal no es válida!</translation>
    </message>
    <message>
        <source>Em ICMS</source>
        <translation>En ICMS</translation>
    </message>
    <message>
        <source>Em Outras</source>
        <translation>En otras</translation>
    </message>
    <message>
        <source>Perfil EFD</source>
        <translation>Perfil EFD</translation>
    </message>
    <message>
        <source>Forma Escrituração SPED</source>
        <translation>Forma de escrituración SPED</translation>
    </message>
    <message>
        <source>Gerar Bloco 1010</source>
        <translation>Generar bloque 1010</translation>
    </message>
    <message>
        <source>Gerar Bloco 1400</source>
        <translation>Generar bloque 1400</translation>
    </message>
    <message>
        <source>Data Vigência Bloco K</source>
        <translation>Fecha vigencia bloque K</translation>
    </message>
    <message>
        <source>Considerar diferencial alíquota</source>
        <translation>Considerar diferencial alícuota</translation>
    </message>
    <message>
        <source>Gerar Registro C197 - Diferencial Alíquota</source>
        <translation>Generar registro C197 - Diferencial alícuota</translation>
    </message>
    <message>
        <source>Gerar Registro D197</source>
        <translation>Generar registro D197</translation>
    </message>
    <message>
        <source>Gera ajuste automático E110</source>
        <translation>Genera ajuste automático E110</translation>
    </message>
    <message>
        <source>Em Outros Créditos - Registro E110 para o</source>
        <translation>En otros créditos - Registro E110 para el</translation>
    </message>
    <message>
        <source>Diferencial Alíquota</source>
        <translation>Diferencial alícuota</translation>
    </message>
    <message>
        <source>ICMS Interestadual</source>
        <translation>ICMS interestatal</translation>
    </message>
    <message>
        <source>Para o ICMS Interno em Outros Débitos - Registro E110</source>
        <translation>Para el ICMS interno en otros débitos - Registro E110</translation>
    </message>
    <message>
        <source>Para o Diferencial de Alíquota em Extra-Apuração - Registro E110</source>
        <translation>Para el diferencial de alícuota fuera de la liquidación - Registro E110</translation>
    </message>
    <message>
        <source>Gera Registro E116</source>
        <translation>Genera registro E116</translation>
    </message>
    <message>
        <source>Gerar Registro D737</source>
        <translation>Generar registro D737</translation>
    </message>
    <message>
        <source>Gera Registro C197 - Portaria CAT 66/2018</source>
        <translation>Genera registro C197 - Ordenanza CAT 66/2018</translation>
    </message>
    <message>
        <source>Gera Registro D197 - Portaria CAT 66/2018</source>
        <translation>Genera registro D197 - Ordenanza CAT 66/2018</translation>
    </message>
    <message>
        <source>Código Ajuste Isentas/Não tributadas e Outras</source>
        <translation>Código ajuste exentas/no gravadas y otras</translation>
    </message>
    <message>
        <source>Código Ajuste ICMS ST na Condição de Substituído</source>
        <translation>Código ajuste ICMS ST en condición de sustituido</translation>
    </message>
    <message>
        <source>Gerar Registro 1601</source>
        <translation>Generar registro 1601</translation>
    </message>
    <message>
        <source>Movimentos Bancários permitidos</source>
        <translation>Movimientos bancarios permitidos</translation>
    </message>
    <message>
        <source>Manuais</source>
        <translation>Manuales</translation>
    </message>
    <message>
        <source>Contas a Receber</source>
        <translation>Cuentas por cobrar</translation>
    </message>
    <message>
        <source>Contra-Partida</source>
        <translation>Contrapartida</translation>
    </message>
    <message>
        <source>Extrato Bancário</source>
        <translation>Extracto bancario</translation>
    </message>
    <message>
        <source>Incluir Histórico</source>
        <translation>Incluir histórico</translation>
    </message>
    <message>
        <source>Excluir Histórico</source>
        <translation>Eliminar histórico</translation>
    </message>
    <message>
        <source>Histórico Já Selecionado, Selecione Outro!</source>
        <translation>¡Histórico ya seleccionado, seleccione otro!</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Multa</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Mora diaria</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebaja</translation>
    </message>
    <message>
        <source>Despesa</source>
        <translation>Gasto</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Conta corrente</source>
        <translation>Cuenta corriente</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Conta Contábil DAF</source>
        <translation>Cuenta contable DAF</translation>
    </message>
    <message>
        <source>Taxa (Calc. Mora Diária)</source>
        <translation>Tasa (cálc. mora diaria)</translation>
    </message>
    <message>
        <source>Histórico Pagamento</source>
        <translation>Histórico pago</translation>
    </message>
    <message>
        <source>Histórico Recebimento</source>
        <translation>Histórico cobro</translation>
    </message>
    <message>
        <source>Moeda Pagamento</source>
        <translation>Moneda pago</translation>
    </message>
    <message>
        <source>Índice Preço Prazo</source>
        <translation>Índice precio plazo</translation>
    </message>
    <message>
        <source>ISS</source>
        <translation>ISS</translation>
    </message>
    <message>
        <source>Utiliza Representante</source>
        <translation>Utiliza representante</translation>
    </message>
    <message>
        <source>Pagamentos/Recebimentos</source>
        <translation>Pagos/Cobros</translation>
    </message>
    <message>
        <source>Crédito e Cobrança</source>
        <translation>Crédito y cobranza</translation>
    </message>
    <message>
        <source>Participa Crédito Cobrança</source>
        <translation>Participa en crédito y cobranza</translation>
    </message>
    <message>
        <source>CISP</source>
        <translation>CISP</translation>
    </message>
    <message>
        <source>Número Associado CISP</source>
        <translation>Número asociado CISP</translation>
    </message>
    <message>
        <source>SERASA</source>
        <translation>SERASA</translation>
    </message>
    <message>
        <source>Periodicidade SERASA</source>
        <translation>Periodicidad SERASA</translation>
    </message>
    <message>
        <source>Diária</source>
        <translation>Diaria</translation>
    </message>
    <message>
        <source>Semanal</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Quinzenal</source>
        <translation>Quincenal</translation>
    </message>
    <message>
        <source>Mensal</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Remessa Conciliação</source>
        <translation>Envío conciliación</translation>
    </message>
    <message>
        <source>Dia publicação arquivo</source>
        <translation>Día publicación archivo</translation>
    </message>
    <message>
        <source>Dias para retorno da conciliação</source>
        <translation>Días para el retorno de la conciliación</translation>
    </message>
    <message>
        <source>SERASA PEFIN</source>
        <translation>SERASA PEFIN</translation>
    </message>
    <message>
        <source>Natureza Operação PEFIN</source>
        <translation>Naturaleza operación PEFIN</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Alícuota</translation>
    </message>
    <message>
        <source>Gerar Título Pagar</source>
        <translation>Generar título a pagar</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Empresa local</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de costo</translation>
    </message>
    <message>
        <source>Histórico ICMS</source>
        <translation>Histórico ICMS</translation>
    </message>
    <message>
        <source>Conta Desativada!!</source>
        <translation>¡¡Cuenta desactivada!!</translation>
    </message>
    <message>
        <source>Conta não permitida para Financeiro!!</source>
        <translation>¡¡Cuenta no permitida para Finanzas!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não está Ativo!!</source>
        <translation>¡¡El objeto de costo no está activo!!</translation>
    </message>
    <message>
        <source>Gravar Senha</source>
        <translation>Guardar contraseña</translation>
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
        <translation>Posee conexión segura ( SSL )</translation>
    </message>
    <message>
        <source>Porta SMTP</source>
        <translation>Puerto SMTP</translation>
    </message>
    <message>
        <source>Possui conexão segura ( TLS )</source>
        <translation>Posee conexión segura ( TLS )</translation>
    </message>
    <message>
        <source>Porta POP3</source>
        <translation>Puerto POP3</translation>
    </message>
    <message>
        <source>Servidor Autenticado</source>
        <translation>Servidor autenticado</translation>
    </message>
    <message>
        <source>E-Mail Setor Compras</source>
        <translation>E-mail sector compras</translation>
    </message>
    <message>
        <source>E-Mail Setor Financeiro</source>
        <translation>E-mail sector financiero</translation>
    </message>
    <message>
        <source>E-Mail Faturamento Saída</source>
        <translation>E-mail facturación salida</translation>
    </message>
    <message>
        <source>E-Mail Ponto de Venda</source>
        <translation>E-mail punto de venta</translation>
    </message>
    <message>
        <source>Utiliza Proxy</source>
        <translation>Utiliza proxy</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Senha não pode ser lida nesta estação</source>
        <translation>La contraseña no puede leerse en esta estación</translation>
    </message>
    <message>
        <source>Comprar Estoque c/ Aplicação Direta</source>
        <translation>Comprar stock c/ aplicación directa</translation>
    </message>
    <message>
        <source>Limite Compra Simples</source>
        <translation>Límite compra simple</translation>
    </message>
    <message>
        <source>Versão do sistema NOVA GIA</source>
        <translation>Versión del sistema NOVA GIA</translation>
    </message>
    <message>
        <source>Versão do Layout Pré-formatado</source>
        <translation>Versión del layout preformateado</translation>
    </message>
    <message>
        <source>Possui Escrita Contábil Regular</source>
        <translation>Posee contabilidad regular</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Tipo de Contribuinte</source>
        <translation>Tipo de contribuyente</translation>
    </message>
    <message>
        <source>1 - Contribuinte Comércio e Indústria</source>
        <translation>1 - Contribuyente comercio e industria</translation>
    </message>
    <message>
        <source>2 - Produtor Rural</source>
        <translation>2 - Productor rural</translation>
    </message>
    <message>
        <source>3 - Produtor Rural equiparado a Pessoa</source>
        <translation>3 - Productor rural equiparado a persona</translation>
    </message>
    <message>
        <source>Data Sefaz</source>
        <translation>Fecha Sefaz</translation>
    </message>
    <message>
        <source>Data Jucemat</source>
        <translation>Fecha Jucemat</translation>
    </message>
    <message>
        <source>CFOP Substituição Tributária na Entrada (Substituído)</source>
        <translation>CFOP sustitución tributaria en la entrada (sustituido)</translation>
    </message>
    <message>
        <source>Incluir CFOP</source>
        <translation>Incluir CFOP</translation>
    </message>
    <message>
        <source>Excluir CFOP</source>
        <translation>Eliminar CFOP</translation>
    </message>
    <message>
        <source>Incidência Tributária</source>
        <translation>Incidencia tributaria</translation>
    </message>
    <message>
        <source>Regime Não Cumulativo</source>
        <translation>Régimen no acumulativo</translation>
    </message>
    <message>
        <source>Regime Cumulativo</source>
        <translation>Régimen acumulativo</translation>
    </message>
    <message>
        <source>Código Ajuste Pis/Cofins</source>
        <translation>Código ajuste Pis/Cofins</translation>
    </message>
    <message>
        <source>Utilizar Método de Ajuste para Crédito Presumido</source>
        <translation>Utilizar método de ajuste para crédito presunto</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>Alícuota PIS</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>Alícuota COFINS</translation>
    </message>
    <message>
        <source>Método A</source>
        <translation>Método A</translation>
    </message>
    <message>
        <source>Método B</source>
        <translation>Método B</translation>
    </message>
    <message>
        <source>Método C</source>
        <translation>Método C</translation>
    </message>
    <message>
        <source>Lançar os Ajustes Automaticamente</source>
        <translation>Registrar los ajustes automáticamente</translation>
    </message>
    <message>
        <source>Tipo Crédito</source>
        <translation>Tipo crédito</translation>
    </message>
    <message>
        <source>Código Ajuste</source>
        <translation>Código ajuste</translation>
    </message>
    <message>
        <source>Motivo do Ajuste MI</source>
        <translation>Motivo del ajuste MI</translation>
    </message>
    <message>
        <source>Motivo do Ajuste EX</source>
        <translation>Motivo del ajuste EX</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>Aña&amp;de</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>M&amp;odifica</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>Bo&amp;rra</translation>
    </message>
    <message>
        <source>Natureza Operação Fatura</source>
        <translation>Naturaleza operación factura</translation>
    </message>
    <message>
        <source>Tipo Baixa Devolução</source>
        <translation>Tipo baja devolución</translation>
    </message>
    <message>
        <source>Empenho Título Faturamento</source>
        <translation>Compromiso título facturación</translation>
    </message>
    <message>
        <source>Vendas</source>
        <translation>Ventas</translation>
    </message>
    <message>
        <source>Dentro do Estado</source>
        <translation>Dentro del estado</translation>
    </message>
    <message>
        <source>Fora do Estado</source>
        <translation>Fuera del estado</translation>
    </message>
    <message>
        <source>Exportação</source>
        <translation>Exportación</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>¡¡Compromiso desactivado!!</translation>
    </message>
    <message>
        <source>Empenho não ativado para Financeiro!!</source>
        <translation>¡¡Compromiso no activado para Finanzas!!</translation>
    </message>
    <message>
        <source>A senha gravada foi cifrada com outra chave e não pode ser lida nesta estação. Ela será mantida; digite uma nova senha para substituí-la.</source>
        <translation>La contraseña guardada fue cifrada con otra clave y no puede leerse en esta estación. Se mantendrá; escriba una nueva contraseña para reemplazarla.</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Conta Contábil Título Faturamento</source>
        <translation>Cuenta Contable Título Facturación</translation>
    </message>
</context>
</TS>
