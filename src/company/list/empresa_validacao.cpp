// The company record checked and completed as a whole before it is written: typed account
// numbers and codes become the keys the row stores, and each rule that fails refuses the
// save with one message, leaving the row in edit with what the earlier rules wrote.
#include "company/detail/empresadetalhe.h"
#include "company/detail/fundersulpage.h"
#include "db/database.h"
#include "empresa.h"
#include "empresa_sql.h"
#include "routines/dbroutines.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

[[noreturn]] void recusa(const QString& mensagem) {
    // The message is shown before the throw, so the user sees why the save stopped; `db::Abort`
    // then unwinds out of `ValidaEmpresa` with the row still in edit.
    ui::Dialogs::error(mensagem);
    throw db::Abort();
}

db::Field* campo(db::Query& q, const char* coluna) {
    return q.fieldByName(QLatin1String(coluna));
}

// A flag or number as the rules compare it: null reads 0.
double numero(db::Query& q, const char* coluna) {
    return campo(q, coluna)->asFloat();
}

bool vazio(db::Query& q, const char* coluna) {
    // Whitespace-only text counts as empty, as does null.
    return campo(q, coluna)->asString().trimmed().isEmpty();
}

// Whether a statement finds a row, with its parameters bound by name.
bool achou(const QStringList& sql, std::initializer_list<QPair<const char*, db::Value>> params) {
    // A fresh query on each call, opened against "Data_Base" and destroyed on return; only whether
    // a row came back is kept.
    db::Query s;
    s.setDatabaseName(QStringLiteral("Data_Base"));
    s.setSql(sql);
    for (const auto& [nome, valor] : params) s.paramByName(QLatin1String(nome)).setValue(valor);
    s.open();
    return !s.isEmpty();
}

// `numero` names the column with the typed account number and `chave` the column that receives
// that account's key. The two texts are the refusals for an account with children and for an
// inactive one.
struct ContaFinanceira {
    const char* numero;
    const char* chave;
    QString ultimoNivel;
    QString inativa;
};

// The list is checked in this order, so a refused account leaves every key before it already
// written into the row.
QList<ContaFinanceira> contasFinanceiras() {
    return {
        {"NUMERO_CONTA_MULTA", "CODIGO_MULTA",
         ui::tx("A conta contábil multa (aba Parametros Financeiros) não é do último nível !"),
         ui::tx("ATENÇÃO: A conta contábil Multa (aba Parametros Financeiros) não está ativa. "
                "Por Favor, selecione outra.")},
        {"NUMERO_CONTA_MORA", "CODIGO_MORA_DIARIA",
         ui::tx(
             "A conta contábil mora diária (aba Parametros Financeiros) não é do último nível !"),
         ui::tx("ATENÇÃO: A conta contábil Mora Diária (aba Parametros Financeiros) não está "
                "ativa. Por Favor, selecione outra.")},
        {"NUMERO_CONTA_DESCONTO", "CODIGO_DESCONTO",
         ui::tx("A conta contábil desconto (aba Parametros Financeiros) não é do último nível !"),
         ui::tx("ATENÇÃO: A conta contábil desconto (aba Parametros Financeiros) não está ativa. "
                "Por Favor, selecione outra.")},
        {"NUMERO_CONTA_ABATIMENTO", "CODIGO_ABATIMENTO",
         ui::tx("A conta contábil abatimento (aba Parametros Financeiros) não é do último nível !"),
         ui::tx("ATENÇÃO: A conta contábil abatimento (aba Parametros Financeiros) não está "
                "ativa. Por Favor, selecione outra.")},
        {"NUMERO_CONTA_DESPESA", "CODIGO_DESPESA",
         ui::tx("A conta contábil despesa (aba Parametros Financeiros) não é do último nível !"),
         ui::tx("ATENÇÃO: A conta contábil despesa (aba Parametros Financeiros) não está ativa. "
                "Por Favor, selecione outra.")}};
}

// Looked up among all accounts and countries, not only the company's.
const char* const kChavesFiscais[][2] = {{"CONTA_INSS", "INSS"},    {"CONTA_PIS", "PIS"},
                                         {"CONTA_IRRF", "IRRF"},    {"CONTA_CONFINS", "CONFINS"},
                                         {"CONTA_ICMS", "ICMS"},    {"CONTA_FUNRURAL", "FUNRURAL"},
                                         {"CODIGO_PAIS", "ID_PAIS"}};

// The presumed-profit adjustment: each condition with its message, in this order.
struct Exigencia {
    // True when the requirement is not met; `ValidaEmpresa` refuses with `mensagem` on the first
    // such entry.
    std::function<bool(db::Query&)> falta;
    QString mensagem;
};

QList<Exigencia> exigenciasMetodoPresumido() {
    // Null reads 0 through `numero`, so an untouched rate fails the same as a typed 0. The column
    // name is a literal, so capturing the pointer is enough.
    auto zero = [](const char* c) { return [c](db::Query& q) { return numero(q, c) == 0; }; };
    // Wraps a check so it applies only when `METODO_AJUS_LANC_AUTOMATICO` is 1; e.g. automatic 0
    // with credit type 0 passes the seventh entry.
    auto automatico = [](std::function<bool(db::Query&)> falta) {
        return [falta](db::Query& q) {
            return numero(q, "METODO_AJUS_LANC_AUTOMATICO") == 1 && falta(q);
        };
    };
    // The reason columns are text, so they are tested for blank text rather than for 0.
    auto semMotivo = [](const char* c) { return [c](db::Query& q) { return vazio(q, c); }; };
    return {
        {zero("METODO_AJUS_ALIQUOTA_PIS_A"),
         ui::tx("ATENÇÃO: É necessário informar a Alíquota PIS do Método A. Por favor verifique!")},
        {zero("METODO_AJUS_ALIQUOTA_COFINS_A"),
         ui::tx(
             "ATENÇÃO: É necessário informar a Alíquota COFINS do Método A. Por favor verifique!")},
        {zero("METODO_AJUS_ALIQUOTA_PIS_B"),
         ui::tx("ATENÇÃO: É necessário informar a Alíquota PIS do Método B. Por favor verifique!")},
        {zero("METODO_AJUS_ALIQUOTA_COFINS_B"),
         ui::tx(
             "ATENÇÃO: É necessário informar a Alíquota COFINS do Método B. Por favor verifique!")},
        {zero("METODO_AJUS_ALIQUOTA_PIS_C"),
         ui::tx("ATENÇÃO: É necessário informar a Alíquota PIS do Método C. Por favor verifique!")},
        {zero("METODO_AJUS_ALIQUOTA_COFINS_C"),
         ui::tx(
             "ATENÇÃO: É necessário informar a Alíquota COFINS do Método C. Por favor verifique!")},
        {automatico(zero("METODO_AJUS_TIPO_CREDITO")),
         ui::tx("ATENÇÃO: É necessário informar o Tipo de Crédito do ajuste automático. Por favor "
                "verifique!")},
        {automatico(zero("METODO_AJUS_CODIGO_AJUSTE")),
         ui::tx("ATENÇÃO: É necessário informar o Código de Ajuste do ajuste automático. Por favor "
                "verifique!")},
        {automatico(semMotivo("METODO_AJUS_MOTIVO_MI")),
         ui::tx(
             "ATENÇÃO: É necessário informar o Motivo do Ajuste MI do ajuste automático. Por favor "
             "verifique!")},
        {automatico(semMotivo("METODO_AJUS_MOTIVO_EX")),
         ui::tx(
             "ATENÇÃO: É necessário informar o Motivo do Ajuste EX do ajuste automático. Por favor "
             "verifique!")}};
}

// Every EFD refusal shows this path and then appends its own last tab.
const QStringList kPaginaEfd = {QStringLiteral("Parâmetros Contábeis/Fiscais"),
                                QStringLiteral("Fiscal"), QStringLiteral("EFD")};

}  // namespace

void TF_Empresa::ValidaEmpresa(db::Query& q) {
    // Runs first, so the keys of the financial accounts are written even when a later rule
    // refuses.
    resolveContasFinanceiras(q);
    // Incidence 2 is the cumulative one, per the message; it needs a nonzero adjustment code, and
    // a null code reads 0 and is refused.
    if (numero(q, "INCIDENCIA_TRIB_PIS_COFINS") == 2 && numero(q, "CODIGO_AJUSTE_PIS_COFINS") == 0)
        recusa(ui::tx(
            "A Incidencia Tributaria é Comulativa por isso é necessario informar o Código Ajuste "
            "na aba Parâmetros Contábeis - Fiscais - PIS/COFINS! Por favor verifique "));
    // Comes before the Fundersul checks, which test `CODIGO_ESPECIE`; a species with no row throws
    // here and the Fundersul checks never run.
    resolveChavesFiscais(q);
    validaEmpenhoFatura(q);
    validaFundersul(q);
    // The whole list is skipped unless the presumed method flag is exactly 1.
    if (numero(q, "UTILIZA_METODO_AJUS_PRESUMIDO") == 1)
        for (const Exigencia& e : exigenciasMetodoPresumido())
            if (e.falta(q)) recusa(e.mensagem);
    validaEfd(q);
}

void TF_Empresa::resolveContasFinanceiras(db::Query& q) {
    // The company code is bound once, since it is the same for every account; only the account
    // number changes inside the loop.
    Q_ValidaConta->paramByName(QStringLiteral("codigo_empresa"))
        .setValue(campo(q, "CODIGO_EMPRESA")->value());
    for (const ContaFinanceira& c : contasFinanceiras()) {
        const double conta = numero(q, c.numero);
        db::Field* chave = campo(q, c.chave);
        // A zero or null number means no account: the key is cleared and no lookup runs.
        if (conta == 0) {
            chave->clear();
            continue;
        }
        // Closing first makes `open` run the statement again with the new number rather than keep
        // the previous account's result.
        Q_ValidaConta->close();
        Q_ValidaConta->paramByName(QStringLiteral("numero_conta")).setAsFloat(conta);
        Q_ValidaConta->open();
        // An account no one has passes here and is refused as not active.
        if (Q_ValidaConta->fieldByName(QStringLiteral("POSSUI_FILHOS"))->asFloat() > 0)
            recusa(c.ultimoNivel);
        // Tested after the level, so an account that has children gets the level message even if
        // it is also inactive.
        if (!ContaAtiva(conta)) recusa(c.inativa);
        chave->setValue(
            Q_ValidaConta->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->value());
    }
}

void TF_Empresa::resolveChavesFiscais(db::Query& q) {
    // Each pair maps a typed number column to the key column it fills; e.g. `CONTA_PIS` 1234 looks
    // up `tavro_fis.conta_contabil` where `conta` is 1234 and writes its `codigo_conta_contabil`
    // into `PIS`.
    for (const auto& [origem, destino] : kChavesFiscais) {
        // `qstrcmp` compares the text, so the country row is found by content, not by pointer.
        const bool pais = qstrcmp(origem, "CODIGO_PAIS") == 0;
        campo(q, destino)
            ->setValue(BuscaCampo(
                pais ? QStringLiteral("tavro_fis.pais")
                     : QStringLiteral("tavro_fis.conta_contabil"),
                pais ? QStringLiteral("id_pais") : QStringLiteral("codigo_conta_contabil"),
                pais ? QStringLiteral("codigo_pais") : QStringLiteral("conta"), {},
                db::Value::fromFloat(numero(q, origem))));
    }
    db::Field* especie = campo(q, "CODIGO_ESPECIE");
    // A null species leaves `ESPECIE_FUNDERSUL` as it was.
    if (especie->isNull()) return;
    // The species code is matched as text, unlike the numeric keys above.
    const db::Value sequencial = BuscaCampo(
        QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"), QStringLiteral("sequencial_especie_titulo"),
        QStringLiteral("Codigo_especie"), {}, db::Value::fromText(especie->asString()));
    // No message of its own: the save stops with the conversion's error.
    if (sequencial.isNull())
        throw db::ConversionError(
            QStringLiteral("Não é possível converter um valor nulo em número (espécie \"%1\")")
                .arg(especie->asString()));
    campo(q, "ESPECIE_FUNDERSUL")->setAsFloat(sequencial.toFloat());
}

void TF_Empresa::validaEmpenhoFatura(db::Query& q) {
    db::Field* empenho = campo(q, "EMPENHO_FATURA");
    // Checked only with the unified chart and a filled value; otherwise the field is saved as
    // typed.
    if (plano_contas_unificado != 1 || empenho->isNull()) return;
    if (!achou(SqlEmpenhoFatura(), {{"CODIGO_EMPENHO", empenho->value()}}))
        recusa(ui::tx(
            "Conta Contábil Título Faturamento inválida  ou não pertence ao Módulo Financeiro! É "
            "necessário configurá-la no cadastro de Plano de Contas! "));
}

void TF_Empresa::validaFundersul(db::Query& q) {
    // With the unified chart the account is only checked, and only when Fundersul is in use.
    // Without it the typed number is resolved into a key whether or not Fundersul is in use.
    if (plano_contas_unificado == 1 && utiliza_fundersul == 1)
        validaContaFundersul(q);
    else if (plano_contas_unificado != 1)
        resolveContaFundersul(q);
    if (utiliza_fundersul == 1 && numero(q, "GERAR_TITULO_PAGAR_FUNDERSUL") == 1) {
        // A zero rate counts as missing as well as a null one.
        bool falta = numero(q, "ALIQUOTA_FUNDERSUL") == 0;
        for (const char* c : {"ALIQUOTA_FUNDERSUL", "EMPRESA_LOCAL_FUNDERSUL", "CODIGO_ESPECIE",
                              "FORNECEDOR_FUNDERSUL", "CONTA_FUNDERSUL"})
            falta = falta || campo(q, c)->isNull();
        if (falta)
            recusa(ui::tx(
                "Quando marcar o campo \"Gerar Título a Pagar\" na aba Fundersul, é necessário "
                "informar os campos: Alíquota Fundersul, Empresa Local, Espécie, Fornecedor e "
                "Conta Contábil! "));
    }
}

void TF_Empresa::validaContaFundersul(db::Query& q) {
    // The page checks the number, and its `Q_ContaContabil` is then read for the account's flags
    // and key.
    detalhe()->fundersul()->verifica_conta_contabil(numero(q, "CONTA_FUNDERSUL"));
    db::Query* conta = detalhe()->fundersul()->Q_ContaContabil;
    const double centro = conta->fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->asFloat();
    db::Field* objeto = campo(q, "OBJETO_CUSTO_FUNDERSUL");
    // An account with a cost center cannot be saved without a Fundersul cost object.
    if (centro == 1 && objeto->isNull())
        recusa(ui::tx("É necessário informar o Objeto de Custo na Aba Fundersul! "));
    // When the account restricts cost objects, the pair of account key and chosen object must
    // exist for the save to go on.
    if (conta->fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->asFloat() >= 1 &&
        !achou(SqlObjetoCustoFundersul(),
               {{"codigo_conta_contabil",
                 conta->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->value()},
                {"codigo_objeto_custo", objeto->value()}}))
        recusa(
            ui::tx("Objeto de Custo Fundersul não permitido para esta Conta Contábil! "
                   "Verificar Tabela de Rateio! "));
    if (centro == 0 && !campo(q, "CODIGO_OBJETO_CUSTO")->isNull())
        campo(q, "CODIGO_OBJETO_CUSTO")->clear();
    db::Field* numeroConta = campo(q, "CONTA_FUNDERSUL");
    // Checked last; an empty number skips the company-membership lookup.
    if (!numeroConta->isNull() &&
        !achou(SqlContaFundersul(), {{"CONTA", numeroConta->value()},
                                     {"CODIGO_EMPRESA", campo(q, "CODIGO_EMPRESA")->value()}}))
        recusa(ui::tx(
            "Conta Contábil Fundersul inválida, não pertencente á empresa ou não visível no Módulo "
            "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
}

// Without the unified chart nothing resolves the typed number on the page: a new number
// becomes the key of the company's (or its head office's) account with it; a number of
// neither is refused, never stored as no account.
void TF_Empresa::resolveContaFundersul(db::Query& q) {
    db::Field* numeroConta = campo(q, "CONTA_FUNDERSUL");
    // An unchanged number keeps the key already stored, with no lookup.
    if (numeroConta->value() == numeroConta->oldValue()) return;
    db::Field* chave = campo(q, "CONTA_CONTABIL_FUNDERSUL");
    if (numeroConta->isNull()) {
        chave->clear();
        return;
    }
    // `Q_ValidaConta` is shared with `resolveContasFinanceiras`, so both parameters are bound
    // again and the query is closed before the new open.
    Q_ValidaConta->close();
    Q_ValidaConta->paramByName(QStringLiteral("numero_conta")).setAsFloat(numeroConta->asFloat());
    Q_ValidaConta->paramByName(QStringLiteral("codigo_empresa"))
        .setValue(campo(q, "CODIGO_EMPRESA")->value());
    Q_ValidaConta->open();
    if (Q_ValidaConta->isEmpty()) {
        // The Fundersul tab is shown and its edit focused before the message, so the user is left
        // on the field to correct.
        detalhe()->mostraPagina({QStringLiteral("Parâmetros Contábeis/Fiscais"),
                                 QStringLiteral("Fiscal"), QStringLiteral("Fundersul")});
        if (QWidget* edit = detalhe()->editOf(QStringLiteral("CONTA_FUNDERSUL"))) edit->setFocus();
        recusa(ui::translated(ui::tx("A Conta Contábil Fundersul %1 não é da empresa nem da sua "
                                     "matriz! Informe uma conta do plano de contas da empresa."))
                   .arg(numeroConta->asString()));
    }
    chave->setValue(Q_ValidaConta->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->value());
}

void TF_Empresa::validaEfd(db::Query& q) {
    // An automatic E110 adjustment needs at least one of its three targets marked; all three at 0
    // (or null) refuse.
    if (numero(q, "GERA_AJUSTE_DIFAL_E110") == 1 && numero(q, "GERA_OUTROS_CRED_DIFAL_E110") == 0 &&
        numero(q, "GERA_OUTROS_DEB_DIFAL_E110") == 0 &&
        numero(q, "GERA_EXTRA_APURACAO_DIFAL_E110") == 0) {
        // Not `recusa`, because the page has to be shown between the message and the throw.
        ui::Dialogs::error(ui::tx(
            "ATENÇÃO: Quando marcar o campo \"Gera ajuste automático E110\" na aba Diferencial de "
            "Alíquota, é necessário marcar em quais campos devemos gerar valor no \"Registro "
            "E110\"!"));
        detalhe()->mostraPagina(kPaginaEfd +
                                QStringList{QStringLiteral("Diferencial de Alíquota")});
        throw db::Abort();
    }
    // The CAT 66 codes are required only when the C197 or the D197 record is generated.
    if (numero(q, "GERA_REGISTRO_C197_PCAT66") != 1 && numero(q, "GERA_REGISTRO_D197_PCAT66") != 1)
        return;
    const QPair<const char*, QString> codigos[] = {
        {"COD_AJUSTE_ISENTAS_OUT_PCAT66",
         ui::tx("ATENÇÃO: É necessário informar o campo \"Código Ajuste Isentas/Não "
                "tributadas e Outras\".!")},
        {"COD_AJUSTE_ICMS_ST_PCAT66",
         ui::tx("ATENÇÃO: É necessário informar o campo \"Código Ajuste ICMS ST na "
                "Condição de Substituído\".!")}};
    // Checked in list order; the first blank code shows its own message, page and edit.
    for (const auto& [coluna, mensagem] : codigos) {
        if (!vazio(q, coluna)) continue;
        ui::Dialogs::error(mensagem);
        detalhe()->mostraPagina(kPaginaEfd + QStringList{QStringLiteral("Portaria CAT 66/2018")});
        // The edit is focused only when the detail window finds one for that column.
        if (QWidget* edit = detalhe()->editOf(QLatin1String(coluna))) edit->setFocus();
        throw db::Abort();
    }
}

}  // namespace company
