// The benefit-code update window's load sequence (the official table of the company's
// state into the shared local copy, then the divergence list) and its corrections.
#include <QApplication>

#include "beneficiofiscal_sql.h"
#include "db/database.h"
#include "db/transaction.h"
#include "empresadetalhebeneficiofiscal.h"
#include "routines/dbroutines.h"
#include "ui/dialogs.h"
#include "ui/translation.h"

namespace company {

// The local table is refreshed before the divergence list opens, because the list is read from it.
// processEvents lets pending events run between the two steps. If the refresh throws, the
// divergences are not loaded.
void TF_EmpresaDetalheBeneficioFiscal::FormActivate() {
    AtualizaTabelaBeneficios();
    QApplication::processEvents();
    CarregaDivergencias();
}

// The local copy is shared by every user and state: a load replaces the rows of the
// company's state only, deleting and writing them in one transaction, so a user on
// another state never sees them vanish and two users of one state never write them twice.
// A failed call still leaves the state without rows.
void TF_EmpresaDetalheBeneficioFiscal::AtualizaTabelaBeneficios() {
    // A zero code means none was set, so the value of EmpresaAtual() is used. q_Empresa is then
    // reopened on that code.
    if (codigo_empresa == 0) codigo_empresa = EmpresaAtual().toFloat();
    q_Empresa->close();
    q_Empresa->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigo_empresa);
    q_Empresa->open();
    Consulta c;
    // A thrown query still clears the state's rows, and then the exception goes on to the caller.
    try {
        c = ConsultaBeneficiosWS();
    } catch (...) {
        LimpaBeneficiosWS();
        throw;
    }
    // A response is stored only when the query succeeded. Otherwise the state's rows are deleted.
    if (c.ok)
        GravaBeneficiosWS(c.resposta);
    else
        LimpaBeneficiosWS();
}

// Deletes the rows whose UF is uf(). It opens no transaction of its own, so each caller wraps it
// in one.
void TF_EmpresaDetalheBeneficioFiscal::apagaEstado() {
    db::Query q;
    q.setSql(SqlLimpaBeneficiosWS());
    q.paramByName(QStringLiteral("uf")).setAsString(uf());
    q.execSql();
}

// The delete runs in its own transaction and is committed on its own.
void TF_EmpresaDetalheBeneficioFiscal::LimpaBeneficiosWS() {
    db::Transaction t(q_Empresa->database()->connection());
    apagaEstado();
    t.commit();
}

TF_EmpresaDetalheBeneficioFiscal::Consulta
TF_EmpresaDetalheBeneficioFiscal::ConsultaBeneficiosWS() {
    // The result starts as a success with an empty response and is replaced on each failure path.
    Consulta c{true, {}, QStringLiteral("OK")};
    db::Query config;
    config.setSql(SqlUrlServicoFiscal());
    config.open();
    // An empty configuration result and a blank value both give an empty base URL.
    const QString base = config.isEmpty() ? QString() : config.field(0)->asString().trimmed();
    if (base.isEmpty()) {
        c = {false, {}, ui::tx("É necessário parametrizar a URL Base no Config.")};
        ui::Dialogs::warning(c.status);
        return c;
    }
    // The service is asked for the state code in upper case.
    const RespostaServicoFiscal r = servicoFiscal(base, uf().toUpper(), this);
    if (r.ok) {
        c.resposta = r.conteudo;
        return c;
    }
    // Nothing is stored from a failed call.
    c = {false, {}, QString::fromUtf8(r.conteudo)};
    // Chooses the warning text. A 403 with a blank body shows the fixed permission text. Any
    // non-blank body is shown as it is, for example a 500 with body "x" shows "x". Otherwise
    // r.erro is shown.
    if (r.status == 403 && r.conteudo.trimmed().isEmpty())
        ui::Dialogs::warning(ui::tx("403 : Permissão negada"));
    else if (!r.conteudo.trimmed().isEmpty())
        ui::Dialogs::warning(QString::fromUtf8(r.conteudo));
    else
        ui::Dialogs::warning(r.erro);
    return c;
}

void TF_EmpresaDetalheBeneficioFiscal::GravaBeneficiosWS(const QByteArray& resposta) {
    // The flag is read inside the try, so its message can be shown after the transaction has
    // committed.
    bool naoLista = false;
    try {
        const LeituraBeneficiosWS lidos = leBeneficiosWS(resposta);
        naoLista = lidos.elementoNaoLista;
        // The query is reopened before the transaction starts.
        db::Query* q = Q_BeneficioFiscal_WS;
        q->close();
        q->open();
        db::Transaction t(q->database()->connection());
        // The delete and all inserts share transaction t and become visible together at its
        // commit.
        apagaEstado();
        for (const BeneficioWS& b : lidos.beneficios) {
            q->append();
            q->fieldByName(QStringLiteral("CODIGO_BENEFICIO"))->setAsString(b.codigo_beneficio);
            q->fieldByName(QStringLiteral("UF"))->setAsString(b.uf);
            q->fieldByName(QStringLiteral("CST"))->setAsString(b.cst);
            q->fieldByName(QStringLiteral("OPERACAO"))->setAsString(b.operacao);
            q->fieldByName(QStringLiteral("INICIO_VIGENCIA"))->setAsDateTime(b.inicio_vigencia);
            db::Field* fim = q->fieldByName(QStringLiteral("FIM_VIGENCIA"));
            // A fim_vigencia of zero or less stores null instead of a date.
            if (b.fim_vigencia > 0)
                fim->setAsDateTime(b.fim_vigencia);
            else
                fim->clear();
            q->fieldByName(QStringLiteral("DATA_ULTIMA_ATUALIZACAO"))
                ->setAsDateTime(b.data_ultima_atualizacao);
            // Each row is posted, applied and has its cached update committed right away, inside
            // the surrounding transaction.
            q->post();
            q->applyUpdates();
            q->commitUpdates();
        }
        t.commit();
    } catch (...) {
        ui::Dialogs::warning(ui::tx("Erro ao ler o arquivo json."));
        LimpaBeneficiosWS();
        throw;
    }
    // The flag set by leBeneficiosWS decides whether the information message is shown.
    if (naoLista)
        ui::Dialogs::information(
            ui::translated(
                ui::tx("Não encontramos Código de Benfício Fiscal divergente para a UF %1!"))
                .arg(uf()));
}

// Filters the divergences by the company code of q_Empresa's current row and by uf().
void TF_EmpresaDetalheBeneficioFiscal::CarregaDivergencias() {
    db::Query* q = Q_BeneficioFiscal_Divergente;
    q->close();
    q->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    q->paramByName(QStringLiteral("UF")).setAsString(uf());
    q->open();
}

// ---------------------------------------------------------------------------------------
// Corrections

void TF_EmpresaDetalheBeneficioFiscal::AplicaCorrecao() {
    db::Query* q = Q_BeneficioFiscal_Divergente;
    // Shared exit step: resets the progress bar and, when q_Empresa is open, reloads the
    // divergences. Every path out of this method runs it.
    auto fim = [&] {
        zeraProgresso();
        if (q_Empresa->active()) CarregaDivergencias();
    };
    // If the list is closed or empty, or the user declines, only the exit step runs.
    if (!q->active() || q->isEmpty() ||
        !ui::Dialogs::confirm(ui::tx("Deseja aplicar a correção do Benefício Fiscal no "
                                     "Cadastro de Empresa para todos os Códigos "
                                     "selecionados?"))) {
        fim();
        return;
    }
    try {
        // The range is the grid's shown row count, while the loop visits every row of the query
        // and steps the bar once per row.
        ProgressBar1->setRange(0, int(grdBeneficioFiscalDivergente->shownRows().size()));
        ProgressBar1->setValue(0);
        for (q->first(); !q->eof(); q->next()) {
            // Only rows whose APLICAR field equals 1 are applied.
            if (q->fieldByName(QStringLiteral("APLICAR"))->asFloat() == 1) aplicaLinha();
            ProgressBar1->setValue(ProgressBar1->value() + 1);
        }
        ui::Dialogs::information(ui::tx("Processo de atualização concluído com sucesso!"));
    } catch (...) {
        ui::Dialogs::warning(
            ui::tx("Erro ao efetuar correções! Aguarde uns Minutos para Atualização dos Dados"));
        fim();
        throw;
    }
    fim();
}

// One marked row: its block writes and commits by itself.
void TF_EmpresaDetalheBeneficioFiscal::aplicaLinha() {
    db::Query* q = Q_BeneficioFiscal_Divergente;
    const QString codigo =
        q->fieldByName(QStringLiteral("CODIGO_BENEFICIO_SUGERIDO"))->asString().trimmed();
    // One marked row without a suggested code aborts the whole pass, not just that row.
    if (codigo.isEmpty()) {
        ui::Dialogs::warning(
            ui::tx("Não é possível aplicar a correção se o Código Sugerido não for informado!"));
        throw db::Abort();
    }
    const QString operacao = q->fieldByName(QStringLiteral("OPERACAO"))->asString();
    // An operation starting with 'A' updates and one starting with 'I' inserts. Any other
    // operation is skipped without a message.
    if (!operacao.startsWith(u'A') && !operacao.startsWith(u'I')) return;
    db::Query bloco;
    bloco.setSqlText(operacao.startsWith(u'A') ? SqlAtualizaBeneficioEmpresa()
                                               : SqlInsereBeneficioEmpresa());
    // Only an insert needs a new id, which is taken from the sequence.
    if (operacao.startsWith(u'I'))
        bloco.paramByName(QStringLiteral("id_empresa_beneficio_icms"))
            .setAsFloat(ProximoSequencial(QStringLiteral("TAVRO_FIS.SQ_EMPRESA_BENEFICIO_ICMS")));
    bloco.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigo_empresa);
    bloco.paramByName(QStringLiteral("codigo_situacao_tributaria")).setAsString(cst());
    bloco.paramByName(QStringLiteral("codigo_beneficio")).setAsString(codigo);
    bloco.paramByName(QStringLiteral("operacao"))
        .setAsString(q->fieldByName(QStringLiteral("OPERACAO_BENEFICIO_SUGERIDO"))->asString());
    bloco.execSql();
}

}  // namespace company
