// Sheet "Registro 1601" of "EFD": the bank movements the register may draw on and the bank
// histories it takes, a list of the company's own written at once.
#include "registro1601page.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "company/registers/registros_sql.h"
#include "empresadetalhe.h"
#include "empresadetalhe_sql.h"
#include "forms/pesquisa.h"
#include "frame/module.h"
#include "routines/dbroutines.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

// The tab's vertical layout is created before buildHistoricoBancarioEfd runs, because that method
// appends the grid row to it.
Registro1601Page::Registro1601Page(TF_EmpresaDetalhe* janela, QWidget* tab) : DetalhePage(janela) {
    const PageBuilder& b = builder();
    chkRegistro1601 =
        b.check(tab, "chkRegistro1601", ui::tx("Gerar Registro 1601"), "GERAR_REGISTRO_1601");
    chkRegistro1601->onClick = [this](QWidget*) { chkRegistro1601Click(); };
    auto* movimentos = new QGroupBox(ui::tx("Movimentos Bancários permitidos"), tab);
    CkB_Movimanto_Manual =
        b.check(movimentos, "CkB_Movimanto_Manual", ui::tx("Manuais"), "MOV_MANUAIS_1601");
    CkB_Movimanto_ContaReceber = b.check(movimentos, "CkB_Movimanto_ContaReceber",
                                         ui::tx("Contas a Receber"), "MOV_RECEBER_1601");
    // HabilitaCamposRegistro1601 keeps this box disabled as well. It sets the column to 1 instead
    // of leaving it to the user.
    CkB_Movimanto_ContaReceber->setEnabled(false);  // always among the movements
    CkB_Movimanto_ContraPartida = b.check(movimentos, "CkB_Movimanto_ContraPartida",
                                          ui::tx("Contra-Partida"), "MOV_CONTRA_PARTIDA_1601");
    CkB_Movimanto_ExtratoBancario = b.check(movimentos, "CkB_Movimanto_ExtratoBancario",
                                            ui::tx("Extrato Bancário"), "MOV_EXTRATO_1601");
    auto* h = new QHBoxLayout(movimentos);
    for (QWidget* w : std::initializer_list<QWidget*>{
             CkB_Movimanto_Manual, CkB_Movimanto_ContaReceber, CkB_Movimanto_ContraPartida,
             CkB_Movimanto_ExtratoBancario})
        h->addWidget(w);
    h->addStretch(1);

    auto* v = new QVBoxLayout(tab);
    v->addWidget(chkRegistro1601);
    v->addWidget(movimentos);
    buildHistoricoBancarioEfd(tab);
}

void Registro1601Page::buildHistoricoBancarioEfd(QWidget* tab) {
    // The list keeps its changes in cache. Its own UpdateSQL carries the insert, modify and delete
    // statements, and each post is written by gravaImediato instead of waiting for the company
    // record.
    db::Query* q = new db::Query(this);
    Qr_HistoricoBancarioEFD = q;
    q->setObjectName(QStringLiteral("Qr_HistoricoBancarioEFD"));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(SqlHistoricoBancarioEFD());
    q->setCachedUpdates(true);
    Upd_HistoricoBancarioEFD = new db::UpdateSQL(this);
    Upd_HistoricoBancarioEFD->setObjectName(QStringLiteral("Upd_HistoricoBancarioEFD"));
    const SqlGravacaoRegistro gravacao = SqlGravaHistoricoBancarioEFD();
    Upd_HistoricoBancarioEFD->insertSql = gravacao.insere;
    Upd_HistoricoBancarioEFD->modifySql = gravacao.altera;
    Upd_HistoricoBancarioEFD->deleteSql = gravacao.exclui;
    q->setUpdateObject(Upd_HistoricoBancarioEFD);
    registraHistorico(*q, gravacao);
    // Opening binds the company code of the shown record. After opening, the delete button is
    // re-checked against the new rows.
    q->beforeOpen = [this](db::Query& r) { Qr_HistoricoBancarioEFDBeforeOpen(r); };
    q->afterOpen = [this](db::Query&) { habilitaExclusaoRegistro1601(); };
    q->afterInsert = [this](db::Query& r) { Qr_HistoricoBancarioEFDAfterInsert(r); };
    q->afterPost = [this](db::Query& r) { Qr_HistoricoBancarioEFDAfterPost(r); };
    DS_HistoricoBancarioEFD = new ui::DataSource(this);
    DS_HistoricoBancarioEFD->setObjectName(QStringLiteral("DS_HistoricoBancarioEFD"));
    DS_HistoricoBancarioEFD->setDataSet(q);

    Grid_EmpresaHistoricoBancarioEfd = new ui::DBGrid(tab);
    Grid_EmpresaHistoricoBancarioEfd->setObjectName(
        QStringLiteral("Grid_EmpresaHistoricoBancarioEfd"));
    Grid_EmpresaHistoricoBancarioEfd->setDataSource(DS_HistoricoBancarioEFD);
    Grid_EmpresaHistoricoBancarioEfd->setColumns(
        {{QStringLiteral("CODIGO_HISTORICO_BANCARIO"), ui::tx("Código"), 60, Qt::AlignCenter},
         {QStringLiteral("DESCRICAO"), ui::tx("Histórico"), 400, Qt::AlignCenter}});
    BtnInserirRegistro1601 = builder().button(tab, "BtnInserirRegistro1601", QStringLiteral("+"));
    BtnInserirRegistro1601->setToolTip(ui::tx("Incluir Histórico"));
    BtnExcluirRegistro1601 = builder().button(tab, "BtnExcluirRegistro1601", QStringLiteral("-"));
    BtnExcluirRegistro1601->setToolTip(ui::tx("Excluir Histórico"));
    ui::on(BtnInserirRegistro1601, &QToolButton::clicked, this,
           [this](bool) { BtnInserirRegistro1601Click(); });
    ui::on(BtnExcluirRegistro1601, &QToolButton::clicked, this,
           [this](bool) { BtnExcluirRegistro1601Click(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnInserirRegistro1601);
    buttons->addWidget(BtnExcluirRegistro1601);
    buttons->addStretch(1);
    auto* h = new QHBoxLayout;
    h->addWidget(Grid_EmpresaHistoricoBancarioEfd, 1);
    h->addLayout(buttons);
    // This cast assumes the tab's layout is the QVBoxLayout the constructor set. Another layout
    // type there would make the cast invalid.
    static_cast<QVBoxLayout*>(tab->layout())->addLayout(h, 1);
}

// Turning the register off clears neither the movements nor the histories.
void Registro1601Page::HabilitaCamposRegistro1601(bool Situacao) {
    // Insert follows Situacao directly. Delete goes through habilitaExclusaoRegistro1601, which
    // reads the box itself and also needs a non-empty, open list.
    BtnInserirRegistro1601->setEnabled(Situacao);
    habilitaExclusaoRegistro1601();
    for (ui::DBCheckBox* c :
         {CkB_Movimanto_Manual, CkB_Movimanto_ContraPartida, CkB_Movimanto_ExtratoBancario})
        c->setEnabled(Situacao);
    CkB_Movimanto_ContaReceber->setEnabled(false);
    // Example: while editing, the user checks the register and MOV_RECEBER_1601 is unchecked, so
    // it is set to 1. Outside editing, or with the register off, nothing is written.
    if (ds()->editing() && chkRegistro1601->isChecked() && !CkB_Movimanto_ContaReceber->isChecked())
        row()->fieldByName(QStringLiteral("MOV_RECEBER_1601"))->setAsFloat(1);
}

void Registro1601Page::chkRegistro1601Click() {
    HabilitaCamposRegistro1601(chkRegistro1601->isChecked());
}

void Registro1601Page::habilitaExclusaoRegistro1601() {
    // An empty list or a closed query keeps delete disabled even when the register is on, so
    // deleteRecord is never offered with no current row.
    BtnExcluirRegistro1601->setEnabled(Qr_HistoricoBancarioEFD->active() &&
                                       !Qr_HistoricoBancarioEFD->isEmpty() &&
                                       chkRegistro1601->isChecked());
}

void Registro1601Page::Qr_HistoricoBancarioEFDBeforeOpen(db::Query& q) {
    // Fills the codigo_empresa parameter, so only the shown company's histories are loaded.
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
}

void Registro1601Page::Qr_HistoricoBancarioEFDAfterInsert(db::Query& q) {
    // The new row takes its key from the sequence and its company from the shown record before it
    // can be posted.
    q.fieldByName(QStringLiteral("ID_EMPRESA_HIST_BANCARIO_EFD"))
        ->setAsFloat(ProximoSequencial(QStringLiteral("TAVRO_FIS.SQ_EMPRESA_HIST_BANCARIO_EFD")));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
        ->setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
}

void Registro1601Page::Qr_HistoricoBancarioEFDAfterPost(db::Query& q) {
    gravaImediato(q);
}

// The window's and page's own steps run before the search. The search is built for this company's
// code and returns one chosen value, or null when nothing is picked.
void Registro1601Page::BtnInserirRegistro1601Click() {
    janela()->exigeGravacao();
    gravaEmpresaAntes();
    const qint64 empresa = row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger();
    const db::Value chosen = frame::F_PesquisaGlobal2->Open(
        SqlPesquisaHistoricoBancarioEFD(empresa), 1, 1, 1, forms::pgWordSearch);
    db::Query* q = Qr_HistoricoBancarioEFD;
    // Each loaded row's code is compared with the choice as a float. Example: rows 3 and 7 with 7
    // chosen shows the message and adds nothing. Choosing 5 reaches acrescentaImediato. A null
    // choice skips the loop and stops just below.
    for (int r = 0; !chosen.isNull() && r < q->recordCount(); ++r)
        if (q->valueAt(r, q->fieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO"))->index())
                .toFloat() == chosen.toFloat()) {
            ui::Dialogs::show(ui::tx("Histórico Já Selecionado, Selecione Outro!"));
            return;
        }
    if (chosen.isNull()) return;
    acrescentaImediato(*q, QStringLiteral("CODIGO_HISTORICO_BANCARIO"), chosen.toFloat());
}

void Registro1601Page::BtnExcluirRegistro1601Click() {
    janela()->exigeGravacao();
    // Declining returns before anything is deleted. Otherwise the current row is removed and
    // written at once.
    if (!ui::Dialogs::confirm(ui::tx("Deseja excluir o registro?"))) return;
    Qr_HistoricoBancarioEFD->deleteRecord();
    gravaImediato(*Qr_HistoricoBancarioEFD);
}

}  // namespace company
