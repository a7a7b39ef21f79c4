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

void TF_EmpresaDetalheBeneficioFiscal::FormActivate() {
    try {
        AtualizaTabelaBeneficios();
    } catch (const std::exception& e) {
        if (falhaTabela_.isEmpty()) falhaTabela_ = QString::fromUtf8(e.what());
        listaCopiaGuardada();
        throw;
    }
    QApplication::processEvents();
    CarregaDivergencias();
    mostraSituacaoTabela();
}

// A load that failed still lists the copy it left; the failure that ended it is the one the
// user is told of.
void TF_EmpresaDetalheBeneficioFiscal::listaCopiaGuardada() {
    if (!q_Empresa->active()) return;
    try {
        CarregaDivergencias();
        mostraSituacaoTabela();
    } catch (...) {
    }
}

// The local copy is shared by every user and state: a load replaces the rows of the
// company's state only, deleting and writing them in one transaction, so a user on
// another state never sees them vanish and two loads of one state run one after the other.
// A failed call, or an answer that cannot be read or written, leaves the state's rows of
// the last load that went through.
void TF_EmpresaDetalheBeneficioFiscal::AtualizaTabelaBeneficios() {
    if (codigo_empresa == 0) codigo_empresa = EmpresaAtual().toFloat();
    falhaTabela_.clear();
    outrasUfs_ = 0;
    q_Empresa->close();
    q_Empresa->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigo_empresa);
    q_Empresa->open();
    const Consulta c = ConsultaBeneficiosWS();
    if (c.ok)
        GravaBeneficiosWS(c.resposta);
    else
        falhaTabela_ = c.status;
}

// Inside the load's transaction: waits for another load of the state to end, then deletes
// the state's rows.
void TF_EmpresaDetalheBeneficioFiscal::LimpaBeneficiosWS() {
    q_Empresa->database()->connection().lockForTransaction(TravaBeneficiosWS(uf()));
    db::Query q;
    q.setSql(SqlLimpaBeneficiosWS());
    q.paramByName(QStringLiteral("uf")).setAsString(uf());
    q.execSql();
}

// The status of a failed call is what the user was told.
TF_EmpresaDetalheBeneficioFiscal::Consulta
TF_EmpresaDetalheBeneficioFiscal::ConsultaBeneficiosWS() {
    Consulta c{true, {}, QStringLiteral("OK")};
    db::Query config;
    config.setSql(SqlUrlServicoFiscal());
    config.open();
    const QString base = config.isEmpty() ? QString() : config.field(0)->asString().trimmed();
    if (base.isEmpty()) {
        c = {false, {}, ui::translated(ui::tx("É necessário parametrizar a URL Base no Config."))};
        ui::Dialogs::warning(c.status);
        return c;
    }
    const RespostaServicoFiscal r = servicoFiscal(base, uf(), this);
    if (r.ok) {
        c.resposta = r.conteudo;
        return c;
    }
    // Nothing is stored from a failed call. The service's own text is shown as text.
    c.ok = false;
    if (r.status == 403 && r.conteudo.trimmed().isEmpty()) {
        c.status = ui::translated(ui::tx("403 : Permissão negada"));
        ui::Dialogs::warning(c.status);
    } else if (!r.conteudo.trimmed().isEmpty()) {
        c.status = textoDoServico(r.conteudo);
        ui::Dialogs::warningAsText(c.status);
    } else {
        c.status = r.erro;
        ui::Dialogs::warning(c.status);
    }
    return c;
}

void TF_EmpresaDetalheBeneficioFiscal::GravaBeneficiosWS(const QByteArray& resposta) {
    bool naoLista = false;
    try {
        const LeituraBeneficiosWS lidos = leBeneficiosWS(resposta);
        naoLista = lidos.elementoNaoLista;
        db::Query* q = Q_BeneficioFiscal_WS;
        q->close();
        q->open();
        db::Transaction t(q->database()->connection());
        LimpaBeneficiosWS();
        int outras = 0;
        for (const BeneficioWS& b : lidos.beneficios) {
            // Only the state asked for is kept, written as its delete finds it: a row left
            // behind would break the state's next load on the key.
            const QString ufLinha = b.uf.trimmed().toUpper();
            if (ufLinha != uf()) {
                ++outras;
                continue;
            }
            q->append();
            q->fieldByName(QStringLiteral("CODIGO_BENEFICIO"))->setAsString(b.codigo_beneficio);
            q->fieldByName(QStringLiteral("UF"))->setAsString(ufLinha);
            q->fieldByName(QStringLiteral("CST"))->setAsString(b.cst);
            q->fieldByName(QStringLiteral("OPERACAO"))->setAsString(b.operacao);
            q->fieldByName(QStringLiteral("INICIO_VIGENCIA"))->setAsDateTime(b.inicio_vigencia);
            db::Field* fim = q->fieldByName(QStringLiteral("FIM_VIGENCIA"));
            if (b.fim_vigencia > 0)
                fim->setAsDateTime(b.fim_vigencia);
            else
                fim->clear();
            q->fieldByName(QStringLiteral("DATA_ULTIMA_ATUALIZACAO"))
                ->setAsDateTime(b.data_ultima_atualizacao);
            q->post();
            q->applyUpdates();
            q->commitUpdates();
        }
        t.commit();
        outrasUfs_ = outras;
    } catch (const std::exception& e) {
        // The transaction rolled back: the state keeps the rows it had.
        falhaTabela_ = QString::fromUtf8(e.what());
        ui::Dialogs::warning(ui::tx("Erro ao ler o arquivo json."));
        throw;
    }
    if (naoLista)
        ui::Dialogs::information(
            ui::translated(
                ui::tx("Não encontramos Código de Benfício Fiscal divergente para a UF %1!"))
                .arg(uf()));
}

namespace {

// A reason as the end of a sentence.
QString frase(const QString& motivo) {
    const QString t = motivo.trimmed();
    if (t.isEmpty() || t.endsWith(u'.') || t.endsWith(u'!') || t.endsWith(u'?') || t.endsWith(u'…'))
        return t;
    return t + u'.';
}

}  // namespace

void TF_EmpresaDetalheBeneficioFiscal::mostraSituacaoTabela() {
    QStringList notas;
    if (!falhaTabela_.isEmpty()) {
        db::Query copia;
        copia.setSql(SqlCopiaBeneficiosWS());
        copia.paramByName(QStringLiteral("uf")).setAsString(uf());
        copia.open();
        const db::Field* quando = copia.fieldByName(QStringLiteral("ATUALIZACAO"));
        if (copia.fieldByName(QStringLiteral("QTDE"))->asFloat() == 0)
            notas << ui::translated(ui::tx("A tabela oficial da UF %1 não pôde ser lida agora: "
                                           "%2 Não há cópia guardada desta UF, por isso a lista "
                                           "está vazia. Feche e abra esta janela para tentar de "
                                           "novo."))
                         .arg(uf(), frase(falhaTabela_));
        else
            notas << ui::translated(ui::tx("A tabela oficial da UF %1 não pôde ser lida agora: "
                                           "%2 A lista usa a cópia guardada da última leitura "
                                           "(atualização mais recente da tabela: %3). Feche e "
                                           "abra esta janela para tentar de novo."))
                         .arg(uf(), frase(falhaTabela_),
                              quando->isNull() ? ui::translated(ui::tx("sem data"))
                                               : db::datetime::toText(quando->asDateTime()));
    }
    if (outrasUfs_ > 0)
        notas << ui::translated(outrasUfs_ == 1
                                    ? ui::tx("A resposta do serviço fiscal trouxe %1 linha de "
                                             "outra UF, que foi ignorada.")
                                    : ui::tx("A resposta do serviço fiscal trouxe %1 linhas de "
                                             "outra UF, que foram ignoradas."))
                     .arg(outrasUfs_);
    lblSituacaoTabela->setText(notas.join(u' '));
    lblSituacaoTabela->setVisible(!notas.isEmpty());
}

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
    auto fim = [&] {
        zeraProgresso();
        if (q_Empresa->active()) CarregaDivergencias();
    };
    if (!q->active() || q->isEmpty() ||
        !ui::Dialogs::confirm(ui::tx("Deseja aplicar a correção do Benefício Fiscal no "
                                     "Cadastro de Empresa para todos os Códigos "
                                     "selecionados?"))) {
        fim();
        return;
    }
    try {
        ProgressBar1->setRange(0, int(grdBeneficioFiscalDivergente->shownRows().size()));
        ProgressBar1->setValue(0);
        for (q->first(); !q->eof(); q->next()) {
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
    if (codigo.isEmpty()) {
        ui::Dialogs::warning(
            ui::tx("Não é possível aplicar a correção se o Código Sugerido não for informado!"));
        throw db::Abort();
    }
    const QString operacao = q->fieldByName(QStringLiteral("OPERACAO"))->asString();
    if (!operacao.startsWith(u'A') && !operacao.startsWith(u'I')) return;
    db::Query bloco;
    bloco.setSqlText(operacao.startsWith(u'A') ? SqlAtualizaBeneficioEmpresa()
                                               : SqlInsereBeneficioEmpresa());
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
