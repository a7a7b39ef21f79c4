/*
 * The company list window: it builds a cached-update query over every company row, whose insert,
 * modify and delete statements are generated from one ordered list of stored columns, and attaches
 * history recording to those writes. The query's events drive the handlers in a fixed cycle: after
 * open they set display formats; after insert they fill defaults; after edit they decrypt the two
 * mailbox passwords; before post they validate and then re-encrypt them. The detail window is
 * built once, on demand or right after the first paint, and is published through F_EmpresaDetalhe.
 * AbreEmpresa, and ex_empresa for the host, open the list; the modal path runs only when the
 * server and local clocks agree.
 */
#include "empresa.h"

#include <QTimer>

#include "company/detail/empresadetalhe.h"
#include "company/history/changehistory.h"
#include "db/database.h"
#include "empresa_sql.h"
#include "frame/module.h"
#include "frame/sendmail.h"
#include "routines/dbroutines.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

// Points at the most recently created detail window of any list; a list's destructor clears it
// only while it still points at that list's own window.
TF_EmpresaDetalhe* F_EmpresaDetalhe = nullptr;

namespace {

// A number of the configuration row: an empty value cannot become one.
double numeroConfig(const QString& coluna) {
    // An empty configuration value throws ConversionError naming the column, so callers never see
    // a silent 0; any other value is read with toFloat.
    const db::Value v = ValorConfig(coluna);
    if (v.isNull())
        throw db::ConversionError(
            QStringLiteral(
                "O valor de configuração \"%1\" está vazio e não pode ser convertido em número")
                .arg(coluna));
    return v.toFloat();
}

// Plain text in edit, scrambled at rest.
const char* const kSenhasCifradas[] = {"SENHA_AUTENTICACAO", "SENHA_FINANC"};

// A password left empty over a token this installation cannot read keeps that token as
// stored: scrambling it again would destroy a password that is only unreadable here.
void cifraSenha(db::Field* f) {
    // oldValue is the token as read from the database, not the text AfterEdit put in the field.
    const QString lida = f->oldValue().toString();
    // AfterEdit left the field empty for an unreadable token, so empty plus an unreadable stored
    // token means untouched and the stored token is written back; every other case, including a
    // readable password cleared by the user, encrypts the field's current text.
    if (f->isNull() && frame::isUnreadableToken(lida))
        f->setAsString(lida);
    else
        f->setAsString(frame::Encrypt(f->asString()));  // cut to 255 single-byte characters inside
}

}  // namespace

// Built once on first call. The order is the order of the insert's column list and its values, so
// the two stay aligned. Each fragment must end with a space, or two names merge into one column; a
// double space would add an empty name.
const QStringList& TF_Empresa::colunasGravadas() {
    static const QStringList colunas =
        QStringLiteral(
            "CODIGO_EMPRESA RAZAO_SOCIAL NOME_FANTASIA SIGLA ENDERECO NUMERO BAIRRO CIDADE UF "
            "ID_PAIS CEP TIPO_PESSOA FONE FAX "
            "E_MAIL HOME_PAGE CGC INSCRICAO_ESTADUAL INSCRICAO_MUNICIPAL CODIGO_EAN "
            "ESTABELECIMENTO_ORIGEM RAMO_ATIVIDADE "
            "REGIME_TRIBUTARIO DIRETOR NUMERO_REGISTRO ATIVIDADE_ECONOMICA "
            "NATUREZA_ESTABELECIMENTO DATA_REGISTRO "
            "QUANTIDADE_PROPRIETARIOS QUANTIDADE_FAMILIARES LOGOTIPO CODIGO_MULTA "
            "CODIGO_MORA_DIARIA CODIGO_DESCONTO "
            "CODIGO_ABATIMENTO CODIGO_DESPESA TAXA CODIGO_HISTORICO CODIGO_HISTORICO_RECEBIMENTO "
            "CODIGO_INDICE PERCENTUAL_ISS "
            "UTILIZA_REPRESENTANTE CODIGO_BANCO AGENCIA CONTA_CORRENTE CODIGO_CONTA_CONTABIL_DAF "
            "INDICE_PRECO_PRAZO "
            "PAGAMENTO_ACRESCIMO1 PAGAMENTO_ACRESCIMO2 PAGAMENTO_DESCONTO1 PAGAMENTO_DESCONTO2 "
            "RECEBIMENTO_ACRESCIMO1 "
            "RECEBIMENTO_ACRESCIMO2 RECEBIMENTO_DESCONTO1 RECEBIMENTO_DESCONTO2 "
            "PARTICIPA_CREDITO_COBRANCA "
            "NUMERO_ASSOCIADO_CISP PERIODICIDADE_REMESSA_SERASA PUBLICACAO_CONCILIA_SERASA "
            "DIAS_CONCILIA_SERASA "
            "NATUREZA_OPERACAO_PEFIN PARAMETROS_CARGA CAE PORTARIA_CAT ANO_PORTARIA_CAT "
            "TIPO_INSPECAO SIF "
            "CODIGO_NATUREZA_FATURA CODIGO_TIPO_BAIXA_DEVOLUCAO EMPENHO_FATURA "
            "NATUREZA_DENTRO_ESTADO NATUREZA_FORA_ESTADO "
            "NATUREZA_EXPORTACAO LIMITE_COMPRA_SIMPLES PERMITIR_DIRETA_ESTOQUE SMTP PORTA POP3 "
            "POSSUI_CONEXAO_SEGURA_SSL "
            "POSSUI_CONEXAO_SEGURA_TLS UTILIZA_AUTENTICACAO_SERVIDOR E_MAIL_COMPRADOR "
            "SENHA_AUTENTICACAO "
            "GRAVAR_SENHA_AUTENTICACAO EMAIL_FINANCEIRO SENHA_FINANC GRAVAR_SENHA_FINANC "
            "MAIL_FATURAMENTO_SAIDA "
            "SENHA_FATURAMENTO GRAVAR_SENHA_FATURAMENTO EMAIL_PDV SENHA_PDV GRAVAR_SENHA_PDV "
            "UTILIZA_PROXY PROXY "
            "USUARIO_SINTEGRA SENHA_SINTEGRA HOST PORTA_INTERNET INSS PIS IRRF CONFINS ICMS "
            "FUNRURAL CODIGO_FGTS CNAE "
            "INCIDE_IPI INCIDE_ISS DEDUZ_ICMS_PIS DEDUZ_ICMS_COFINS INCLUIR_FRETE_CIF_REG_SAIDA "
            "EMPRESA_GRANDE_PORTE "
            "DEDUZ_FECP_BASE_PIS DEDUZ_FECP_BASE_COFINS VERSAO_FRONT_END VERSAO_PREF "
            "ESCRITA_CONTABIL_REGULAR "
            "TIPO_CONTRIBUINTE DATA_JUCEMAT DATA_SEFAZ COD_CONTABIL_CLASSIF_ENTRADA "
            "COD_CONTABIL_CLASSIF_SAIDA "
            "VISUALIZA_DADOS_PROSOFT CODIGO_TIPO_IMPOSTO_ISS CODIGO_TIPO_IMPOSTO_ISS_RETIDO "
            "INCIDENCIA_TRIB_PIS_COFINS "
            "CODIGO_AJUSTE_PIS_COFINS UTILIZA_METODO_AJUS_PRESUMIDO METODO_AJUS_LANC_AUTOMATICO "
            "METODO_AJUS_ALIQUOTA_PIS_A "
            "METODO_AJUS_ALIQUOTA_COFINS_A METODO_AJUS_ALIQUOTA_PIS_B "
            "METODO_AJUS_ALIQUOTA_COFINS_B "
            "METODO_AJUS_ALIQUOTA_PIS_C METODO_AJUS_ALIQUOTA_COFINS_C METODO_AJUST_ALIQ_PIS_AUT "
            "METODO_AJUST_ALIQ_COFINS_AUT "
            "METODO_AJUS_TIPO_CREDITO METODO_AJUS_CODIGO_AJUSTE METODO_AJUS_MOTIVO_MI "
            "METODO_AJUS_MOTIVO_EX PERFIL_EFD "
            "FORMA_ESCRITURACAO_SPED GERA_BLOCO_1010_EFD_FISCAL GERA_BLOCO_1400 "
            "DATA_VIGENCIA_BLOCO_K GERAR_REGISTRO_1601 "
            "MOV_MANUAIS_1601 MOV_RECEBER_1601 MOV_CONTRA_PARTIDA_1601 MOV_EXTRATO_1601 "
            "GERAR_REGISTRO_C197 "
            "GERAR_REGISTRO_D197 GERAR_REGISTRO_D737 CONS_DIF_ALIQUOTA_C197 CONS_DIF_ALIQUOTA_D197 "
            "CONS_DIF_ALIQUOTA_D737 "
            "GERA_AJUSTE_DIFAL_E110 GERA_OUTROS_CRED_DIFAL_E110 GERA_OUTROS_DEB_DIFAL_E110 "
            "GERA_EXTRA_APURACAO_DIFAL_E110 "
            "GERA_REGISTRO_E116_DIFAL OUTROS_CREDITOS_DIFAL GERA_REGISTRO_C197_PCAT66 "
            "GERA_REGISTRO_D197_PCAT66 "
            "COD_AJUSTE_ISENTAS_OUT_PCAT66 COD_AJUSTE_ICMS_ST_PCAT66 NUMERO_INSCRICAO_FUNDEPEC "
            "EXIGE_BENEFICIO_FISCAL_ICMS "
            "ALIQUOTA_FUNDERSUL GERAR_TITULO_PAGAR_FUNDERSUL EMPRESA_LOCAL_FUNDERSUL "
            "ESPECIE_FUNDERSUL FORNECEDOR_FUNDERSUL "
            "CONTA_CONTABIL_FUNDERSUL OBJETO_CUSTO_FUNDERSUL ID_HISTORICO_ICMS SEQUENCIAL_AGENCIA "
            "ALTERACAO_CAGED "
            "PRIMEIRA_DECLARACAO CATEGORIA_EMPREGADOR CODIGO_SAT QUERY_CPC "
            "CODIGO_HISTORICO_MOVIMENTO IPI SEQUENCIAL_PAGFOR "
            "EMPENHO_VENDA_CREDIARIO EMPENHO_VENDA_CARTAO DATA_FUNCIONAMENTO IDENTIFICACAO_EMPRESA "
            "JUCESP SECRETARIO "
            "DOCUMENTO_DIRETOR DOCUMENTO_SECRETARIO TOTAL_PAGINA_LIVRO_DIARIO CODIGO_OBJETO_CUSTO")
            .split(u' ');
    return colunas;
}

TF_Empresa::TF_Empresa(QWidget* parent) : forms::TF_EntryGrid2(parent) {
    setObjectName(QStringLiteral("F_Empresa"));
    setWindowTitle(ui::tx("Empresa"));
    // The toolbar's own height is added so that the area below it keeps 500 pixels.
    resize(973, 500 + Panel_ToolBar->sizeHint().height());

    Q_Empresa = new db::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->setSqlText(SqlEmpresa());
    // Edits stay in the query until its updates are applied; the statements come from Upd_Empresa,
    // set just below.
    Q_Empresa->setCachedUpdates(true);

    Upd_Empresa = new db::UpdateSQL(this);
    Upd_Empresa->setObjectName(QStringLiteral("Upd_Empresa"));
    // Modify and delete carry the as-read condition, so a row changed by another user since it was
    // read is not overwritten or removed.
    const SqlGravacaoEmpresa gravacao = SqlGravaEmpresa(colunasGravadas());
    Upd_Empresa->insertSql = gravacao.insere;
    Upd_Empresa->modifySql = gravacao.altera;
    Upd_Empresa->deleteSql = gravacao.exclui;
    Q_Empresa->setUpdateObject(Upd_Empresa);
    // Every write of a company record leaves its history, in the same transaction.
    ChangeHistory(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("CODIGO_EMPRESA"))
        .watch(*Q_Empresa);
    Q_Empresa->afterOpen = [this](db::Query& q) { Q_EmpresaAfterOpen(q); };
    Q_Empresa->afterInsert = [this](db::Query& q) { Q_EmpresaAfterInsert(q); };
    Q_Empresa->afterEdit = [this](db::Query& q) { Q_EmpresaAfterEdit(q); };
    Q_Empresa->beforePost = [this](db::Query& q) { Q_EmpresaBeforePost(q); };

    DS_Empresa = new ui::DataSource(this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setDataSet(Q_Empresa);

    Q_ValidaConta = new db::Query(this);
    Q_ValidaConta->setObjectName(QStringLiteral("Q_ValidaConta"));
    Q_ValidaConta->setDatabaseName(QStringLiteral("Data_Base"));
    Q_ValidaConta->setSql(SqlValidaConta());

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Empresa);
    const Qt::Alignment centred = Qt::AlignCenter;
    DBGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), ui::tx("Código"), 46, centred},
                         {QStringLiteral("RAZAO_SOCIAL"), ui::tx("Razão Social"), 190, centred},
                         {QStringLiteral("ENDERECO"), ui::tx("Endereço"), 152, centred},
                         {QStringLiteral("NUMERO"), ui::tx("Número"), 80, centred},
                         {QStringLiteral("BAIRRO"), ui::tx("Bairro"), 95, centred},
                         {QStringLiteral("CIDADE"), ui::tx("Cidade"), 103, centred},
                         {QStringLiteral("UF"), ui::tx("Uf"), 23, centred},
                         {QStringLiteral("CEP"), ui::tx("Cep"), 58, centred},
                         {QStringLiteral("FONE"), ui::tx("Fone"), 85, centred},
                         {QStringLiteral("FAX"), ui::tx("Fax"), 0, centred}});
    body()->addWidget(DBGrid1, 1);

    // The toolbar actions and B_NovoClick act on MainTable, so it must name Q_Empresa before any
    // button is used.
    MainTable = Q_Empresa;
    N3->setVisible(false);
    Permisses1->setVisible(false);
    B_Print->setEnabled(true);
    ui::on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    // A double-click on a row does the same as pressing the Alter button.
    ui::on(DBGrid1, &ui::DBGrid::doubleClicked, this, [this] { B_Altera->click(); });
    ui::on(DBGrid1, &ui::DBGrid::titleClicked, this, [this](int c) { OnCliqueTitulo(DBGrid1, c); });
}

// The list is painted first; its detail window is built right after, while the user
// reads the list, so that neither waits for the other.
bool TF_Empresa::event(QEvent* e) {
    // The flag lets only the first paint schedule the build. The zero-delay timer runs it once
    // control returns to the event loop, after that paint has finished. If a button already built
    // the window, detalhe() just returns it.
    if (e->type() == QEvent::Paint && !detalheAgendado_) {
        detalheAgendado_ = true;
        QTimer::singleShot(0, this, [this] { ui::guarded([this] { detalhe(); }); });
    }
    return forms::TF_EntryGrid2::event(e);
}

// Made when first needed, at the latest: the list opens without the detail window.
TF_EmpresaDetalhe* TF_Empresa::detalhe() {
    // Every caller goes through here, so the window is created at most once per list, whichever
    // comes first: the timer or a button.
    if (!detalhe_) {
        detalhe_ = new TF_EmpresaDetalhe(this);
        F_EmpresaDetalhe = detalhe_;
    }
    return detalhe_;
}

TF_Empresa::~TF_Empresa() {
    // FormDestroy runs while the detail window still exists.
    FormDestroy();
    // Another list opened later may own the global by now, and its pointer must not be cleared.
    if (F_EmpresaDetalhe == detalhe_) F_EmpresaDetalhe = nullptr;
    // If the window was never built, detalhe_ is null and the delete does nothing.
    delete detalhe_;
}

void TF_Empresa::FormShow() {
    forms::TF_EntryGrid2::FormShow();
    // Both settings are read again on every show and truncated to int, so 1.0 becomes 1. An empty
    // setting throws from numeroConfig.
    plano_contas_unificado = int(numeroConfig(QStringLiteral("plano_contas_unificado")));
    utiliza_fundersul = int(numeroConfig(QStringLiteral("utiliza_fundersul")));
}

void TF_Empresa::B_NovoClick() {
    // Unlike Alter and Delete, New does not call the base handler first; the detail window starts
    // the new row itself on MainTable.
    detalhe()->NovoRegistro(MainTable);
}

void TF_Empresa::B_AlteraClick() {
    forms::TF_EntryGrid2::B_AlteraClick();
    detalhe()->AlteraRegistro(MainTable);
}

void TF_Empresa::B_ExcluiClick() {
    forms::TF_EntryGrid2::B_ExcluiClick();
    detalhe()->ExcluiRegistro(MainTable);
}

void TF_Empresa::B_PrintClick() {
    // The base print needs Grid pointed at this list's grid before it runs.
    Grid = DBGrid1;
    forms::TF_EntryGrid2::B_PrintClick();
}

void TF_Empresa::Q_EmpresaAfterOpen(db::Query& q) {
    const QList<QPair<const char*, const char*>> formatos{
        {"CODIGO_NATUREZA_FATURA", "###0.000"},
        {"LIMITE_COMPRA_SIMPLES", "###,###,##0.00"},
        {"TAXA", "##0.00"},
        {"PERCENTUAL_ISS", "##0.00"},
        {"INDICE_PRECO_PRAZO", "##0.00"},
        {"METODO_AJUS_ALIQUOTA_PIS_A", "#,0.0000"},
        {"METODO_AJUS_ALIQUOTA_PIS_B", "#,0.0000"},
        {"METODO_AJUS_ALIQUOTA_PIS_C", "#,0.0000"},
        {"METODO_AJUS_ALIQUOTA_COFINS_A", "#,0.0000"},
        {"METODO_AJUS_ALIQUOTA_COFINS_B", "#,0.0000"},
        {"METODO_AJUS_ALIQUOTA_COFINS_C", "#,0.0000"},
        {"METODO_AJUST_ALIQ_PIS_AUT", "#,0.0000"},
        {"METODO_AJUST_ALIQ_COFINS_AUT", "#,0.0000"}};
    // Runs on every open, because the field objects are recreated with the dataset.
    for (const auto& [campo, formato] : formatos)
        q.fieldByName(QLatin1String(campo))->displayFormat = QLatin1String(formato);
    // The postal code is edited as five digits, a literal hyphen, then three digits.
    q.fieldByName(QStringLiteral("CEP"))->editMask = QStringLiteral("00000\\-000;1;_");
}

void TF_Empresa::Q_EmpresaAfterInsert(db::Query& q) {
    const QList<QPair<const char*, db::Value>> padroes{
        {"UTILIZA_REPRESENTANTE", db::Value::fromInt(0)},
        {"TIPO_PESSOA", db::Value::fromText(QStringLiteral("F"))},
        {"LIMITE_COMPRA_SIMPLES", db::Value::fromInt(0)},
        {"INDICE_PRECO_PRAZO", db::Value::fromInt(0)},
        {"PERMITIR_DIRETA_ESTOQUE", db::Value::fromInt(0)},
        {"PERCENTUAL_ISS", db::Value::fromInt(0)},
        {"VISUALIZA_DADOS_PROSOFT", db::Value::fromInt(0)},
        {"PARTICIPA_CREDITO_COBRANCA", db::Value::fromInt(1)},
        {"TAXA", db::Value::fromInt(0)},
        {"INSS", db::Value::fromInt(0)},
        {"PIS", db::Value::fromInt(0)},
        {"IRRF", db::Value::fromInt(0)},
        {"UTILIZA_PROXY", db::Value::fromInt(1)},
        {"UTILIZA_AUTENTICACAO_SERVIDOR", db::Value::fromInt(0)},
        {"GRAVAR_SENHA_AUTENTICACAO", db::Value::fromInt(1)},
        {"GRAVAR_SENHA_FINANC", db::Value::fromInt(1)},
        {"INCIDE_IPI", db::Value::fromInt(0)},
        {"INCIDE_ISS", db::Value::fromInt(0)},
        {"DEDUZ_ICMS_PIS", db::Value::fromInt(0)},
        {"DEDUZ_ICMS_COFINS", db::Value::fromInt(0)},
        {"INCLUIR_FRETE_CIF_REG_SAIDA", db::Value::fromInt(0)},
        {"GRAVAR_SENHA_FATURAMENTO", db::Value::fromInt(1)},
        {"ALIQUOTA_FUNDERSUL", db::Value::fromInt(0)},
        {"GERAR_TITULO_PAGAR_FUNDERSUL", db::Value::fromInt(0)},
        {"POSSUI_CONEXAO_SEGURA_SSL", db::Value::fromInt(0)},
        {"POSSUI_CONEXAO_SEGURA_TLS", db::Value::fromInt(0)},
        {"GRAVAR_SENHA_PDV", db::Value::fromInt(0)},
        {"INCIDENCIA_TRIB_PIS_COFINS", db::Value::fromInt(1)},
        {"GERA_BLOCO_1010_EFD_FISCAL", db::Value::fromInt(1)},
        {"EMPRESA_GRANDE_PORTE", db::Value::fromInt(0)},
        {"GERA_BLOCO_1400", db::Value::fromInt(0)},
        {"UTILIZA_METODO_AJUS_PRESUMIDO", db::Value::fromInt(0)},
        {"METODO_AJUS_LANC_AUTOMATICO", db::Value::fromInt(0)},
        {"PERIODICIDADE_REMESSA_SERASA", db::Value::fromText(QStringLiteral("M"))},
        {"PUBLICACAO_CONCILIA_SERASA", db::Value::fromInt(2)},
        {"DIAS_CONCILIA_SERASA", db::Value::fromInt(10)},
        {"NATUREZA_OPERACAO_PEFIN", db::Value::fromText(QStringLiteral("NF"))},
        {"DATA_VIGENCIA_BLOCO_K", db::Value()},  // from the configuration, below
        {"GERAR_REGISTRO_C197", db::Value::fromInt(0)},
        {"EXIGE_BENEFICIO_FISCAL_ICMS", db::Value::fromInt(0)},
        {"GERAR_REGISTRO_D197", db::Value::fromInt(0)},
        {"DEDUZ_FECP_BASE_PIS", db::Value::fromInt(0)},
        {"DEDUZ_FECP_BASE_COFINS", db::Value::fromInt(0)},
        {"GERAR_REGISTRO_1601", db::Value::fromInt(0)},
        {"GERA_AJUSTE_DIFAL_E110", db::Value::fromInt(0)},
        {"GERA_OUTROS_CRED_DIFAL_E110", db::Value::fromInt(0)},
        {"OUTROS_CREDITOS_DIFAL", db::Value::fromText(QStringLiteral("D"))},
        {"GERA_OUTROS_DEB_DIFAL_E110", db::Value::fromInt(0)},
        {"GERA_EXTRA_APURACAO_DIFAL_E110", db::Value::fromInt(0)},
        {"GERA_REGISTRO_E116_DIFAL", db::Value::fromInt(1)},
        {"GERA_REGISTRO_C197_PCAT66", db::Value::fromInt(0)},
        {"GERA_REGISTRO_D197_PCAT66", db::Value::fromInt(0)},
        {"MOV_MANUAIS_1601", db::Value::fromInt(0)},
        {"MOV_RECEBER_1601", db::Value::fromInt(0)},
        {"MOV_CONTRA_PARTIDA_1601", db::Value::fromInt(0)},
        {"MOV_EXTRATO_1601", db::Value::fromInt(0)},
        {"TIPO_INSPECAO", db::Value::fromText(QStringLiteral("SIF"))},
        {"GERAR_REGISTRO_D737", db::Value::fromInt(0)},
        {"CONS_DIF_ALIQUOTA_D737", db::Value::fromText(QStringLiteral("I"))}};
    // Defaults are set in list order. If the configuration date is empty, numeroConfig throws at
    // DATA_VIGENCIA_BLOCO_K, and the fields listed after it keep no default.
    for (const auto& [coluna, valor] : padroes) {
        db::Field* f = q.fieldByName(QLatin1String(coluna));
        // The placeholder value in the list is ignored. The configuration's number is taken as a
        // day count and stored as a date and time.
        if (f->fieldName() == u"DATA_VIGENCIA_BLOCO_K")
            f->setAsDateTime(numeroConfig(QStringLiteral("DATA_VIGENCIA_BLOCO_K")));
        else
            f->setValue(valor);
    }
}

void TF_Empresa::Q_EmpresaAfterEdit(db::Query& q) {
    // Editing starts from the decrypted text, so the user sees and changes plain passwords;
    // cifraSenha reverses this on post.
    for (const char* coluna : kSenhasCifradas) {
        db::Field* f = q.fieldByName(QLatin1String(coluna));
        // Whole: a stored token is longer than the 255 characters of a password.
        const QString guardada = f->asString();
        // Unreadable here: the field starts empty rather than holding the token.
        f->setAsString(frame::isUnreadableToken(guardada) ? QString() : frame::Decrypt(guardada));
    }
}

bool TF_Empresa::senhaIlegivel(const QString& coluna) const {
    // This is false outside Edit state, for example for a new row, which has no stored token to
    // keep.
    return Q_Empresa->state() == db::Query::State::Edit &&
           frame::isUnreadableToken(Q_Empresa->fieldByName(coluna)->oldValue().toString());
}

void TF_Empresa::Q_EmpresaBeforePost(db::Query& q) {
    // ValidaEmpresa runs first and can throw, which cancels the post before any field below is
    // changed.
    ValidaEmpresa(q);
    // Register 1601: generating it always takes the receivables' movements.
    if (q.fieldByName(QStringLiteral("GERAR_REGISTRO_1601"))->asFloat() == 1 &&
        q.fieldByName(QStringLiteral("MOV_RECEBER_1601"))->asFloat() == 0)
        q.fieldByName(QStringLiteral("MOV_RECEBER_1601"))->setAsInteger(1);
    // Last: a save refused by any rule before leaves the passwords readable.
    for (const char* coluna : kSenhasCifradas) cifraSenha(q.fieldByName(QLatin1String(coluna)));
}

bool TF_Empresa::ContaAtiva(double conta) {
    // A fresh query on the same database on every call, so the result reflects the accounts at the
    // moment of the call.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(SqlContaAtiva());
    q.paramByName(QStringLiteral("conta")).setAsFloat(conta);
    // The company is read from the current row of Q_Empresa, so the answer depends on which row
    // the list is positioned on.
    q.paramByName(QStringLiteral("empresa"))
        .setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    q.open();
    // The statement already filters on Ativa = 1 and on accounts with no children. An empty result
    // means false; with several matches, only the first row is read.
    return !q.isEmpty() && q.fieldByName(QStringLiteral("ATIVA"))->asFloat() == 1;
}

Relogios& relogios() {
    // Built on first use and returned by reference, so both clock functions can be replaced before
    // AbreEmpresa reads them. The server clock comes from DataHoraServidor; the local one from
    // db::datetime::now.
    static Relogios r{[] { return DataHoraServidor(); }, [] { return db::datetime::now(); }};
    return r;
}

void AbreEmpresa(bool modal) {
    // Called before instance() is used, since the owner window is taken from the running module
    // application.
    frame::ModuleApplication::startUp();
    QWidget* owner = frame::ModuleApplication::instance()->window();
    auto* janela = new TF_Empresa(owner);
    if (!modal) {
        // The non-modal window is shown and left alive; it is not deleted here but belongs to its
        // parent window.
        janela->show();
        return;
    }
    const double servidor = relogios().servidor();
    const double local = relogios().local();
    // Three hours either way are accepted; a save stamped with a wrong clock is not.
    if (servidor - 0.125 > local || servidor + 0.125 < local)
        ui::Dialogs::warning(
            ui::tx("Data/hora do servidor é muito diferente do computador local."));
    else
        janela->exec();
    // Reached on both modal branches, whether the window ran or the clocks were refused.
    delete janela;
}

}  // namespace company

// The first argument is ignored. Any non-zero byte, not only 1, opens the list modally.
void ex_empresa(quintptr, unsigned char modal) {
    company::AbreEmpresa(modal != 0);
}
