#include "detalhepage.h"

#include "company/history/changehistory.h"
#include "company/list/empresa.h"
#include "company/registers/registros_sql.h"
#include "db/database.h"
#include "db/transaction.h"
#include "empresadetalhe.h"

namespace company {

DetalhePage::DetalhePage(TF_EmpresaDetalhe* janela) : QObject(janela), janela_(janela) {}

PageBuilder& DetalhePage::builder() const {
    return janela_->pages_;
}

ui::DataSource* DetalhePage::ds() const {
    return janela_->ds_;
}

db::Query* DetalhePage::row() const {
    return janela_->row();
}

TF_Empresa* DetalhePage::lista() const {
    return janela_->lista_;
}

void reabre(db::Query* q) {
    q->close();
    q->open();
}

void DetalhePage::preparaRegistro(db::Query* q, db::UpdateSQL* u, ui::DataSource* ds,
                                  const QStringList& sql, const SqlGravacaoRegistro& grava) {
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    q->setCachedUpdates(true);
    u->insertSql = grava.insere;
    u->modifySql = grava.altera;
    u->deleteSql = grava.exclui;
    q->setUpdateObject(u);
    registraHistorico(*q, grava);
    ds->setDataSet(q);
}

void DetalhePage::registraHistorico(db::Query& q, const SqlGravacaoRegistro& grava) {
    ChangeHistory(grava.tabela, QStringLiteral("CODIGO_EMPRESA"), grava.chave).watch(q);
}

void DetalhePage::abreRegistro(db::Query* q) const {
    q->close();
    q->paramByName(QStringLiteral("codigo_empresa"))
        .setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    q->open();
}

void DetalhePage::gravaEmpresaAntes() const {
    janela_->gravaEmpresaAntes();
}

void DetalhePage::adicionaRegistro(forms::TF_DetailGrid2* dialogo, db::Query* lista) const {
    janela_->exigeGravacao();
    gravaEmpresaAntes();
    dialogo->NovoRegistro(lista);
    janela_->Altera();
}

// A refused write stays in the cache until the list is reopened.
void DetalhePage::gravaImediato(db::Query& q) {
    try {
        db::Transaction t(q.database()->connection());
        q.applyUpdates();
        t.commit();
    } catch (...) {
        // Nothing was written: the list shows what is stored again, so that a second click
        // acts on the row the user sees and not on the one after a deletion that failed.
        // Reading it again may fail for the same reason: the first error is the one shown.
        q.cancelUpdates();
        try {
            reabre(&q);
        } catch (...) {
        }
        throw;
    }
    q.commitUpdates();
    reabre(&q);
}

void DetalhePage::acrescentaImediato(db::Query& q, const QString& coluna, double valor) {
    try {
        q.append();
        q.fieldByName(coluna)->setAsFloat(valor);
        q.post();
    } catch (...) {
        // A row whose key could not be taken is not left half-made for the next post.
        if (q.state() == db::Query::State::Insert) q.cancel();
        throw;
    }
}

}  // namespace company
