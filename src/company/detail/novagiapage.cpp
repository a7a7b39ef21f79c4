// Sheet "Nova Gia" of "Fiscal": the settings of the NOVA GIA return and the entry CFOPs on
// which the company is the substituted party of ICMS tax substitution. That list is a
// table of its own, written at once, whatever becomes of the company record afterwards.
#include "novagiapage.h"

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

// The fields widget sits above the CFOP group, and the group takes all the extra height.
NovaGiaPage::NovaGiaPage(TF_EmpresaDetalhe* janela, QWidget* tab) : DetalhePage(janela) {
    const PageBuilder& b = builder();
    auto* fields = new QWidget(tab);
    Rows rows(fields);
    // One statement each: the order of making is the order of Enter.
    ui::DBEdit* versao = b.edit(fields, "DBEdit68", "VERSAO_FRONT_END");
    ui::DBEdit* layout = b.edit(fields, "DBEdit69", "VERSAO_PREF");
    rows.add(ui::tx("Versão do sistema NOVA GIA"), versao, ui::tx("Versão do Layout Pré-formatado"),
             layout);
    // Each radio group stores "S"/"N" or "1".."3" in its column, in the order of the captions.
    ui::DBRadioGroup* escrita =
        b.radioGroup(fields, "DBRadioGroup3", ui::tx("Possui Escrita Contábil Regular"),
                     {ui::tx("Sim"), ui::tx("Não")}, {QStringLiteral("S"), QStringLiteral("N")},
                     "ESCRITA_CONTABIL_REGULAR", 2);
    ui::DBRadioGroup* tipo = b.radioGroup(
        fields, "DBRadioGroup2", ui::tx("Tipo de Contribuinte"),
        {ui::tx("1 - Contribuinte Comércio e Indústria"), ui::tx("2 - Produtor Rural"),
         ui::tx("3 - Produtor Rural equiparado a Pessoa")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, "TIPO_CONTRIBUINTE", 1);
    rows.wide(inRow(fields, {escrita, tipo}, 1));
    cxDBDateEdit1 = new ui::CxDBDateEdit(fields);
    cxDBDateEdit1->setObjectName(QStringLiteral("cxDBDateEdit1"));
    // Both date edits are bound to the page's data source, on DATA_SEFAZ and DATA_JUCEMAT.
    cxDBDateEdit1->bind(ds(), QStringLiteral("DATA_SEFAZ"));
    cxDBDateEdit2 = new ui::CxDBDateEdit(fields);
    cxDBDateEdit2->setObjectName(QStringLiteral("cxDBDateEdit2"));
    cxDBDateEdit2->bind(ds(), QStringLiteral("DATA_JUCEMAT"));
    // The fixed width of 90 applies to both date edits. inRow then places each on its own row
    // slot.
    for (ui::CxDBDateEdit* d : {cxDBDateEdit1, cxDBDateEdit2}) d->setFixedWidth(90);
    rows.add(ui::tx("Data Sefaz"), inRow(fields, {cxDBDateEdit1}), ui::tx("Data Jucemat"),
             inRow(fields, {cxDBDateEdit2}));

    auto* group =
        new QGroupBox(ui::tx("CFOP Substituição Tributária na Entrada (Substituído)"), tab);
    buildCFOPSubstituido(group);
    auto* v = new QVBoxLayout(tab);
    v->addWidget(fields);
    v->addWidget(group, 1);
}

// The CFOP list runs on its own query with cached updates, and its insert, modify and delete
// statements come from one recording definition. Its events set the company on open and insert,
// enable deletion, and write every post at once.
void NovaGiaPage::buildCFOPSubstituido(QWidget* group) {
    Qr_CFOP_Substituido = new db::Query(this);
    Qr_CFOP_Substituido->setObjectName(QStringLiteral("Qr_CFOP_Substituido"));
    Qr_CFOP_Substituido->setDatabaseName(QStringLiteral("Data_Base"));
    Qr_CFOP_Substituido->setSql(SqlCFOPSubstituido());
    // With cached updates, the changes stay in the query until gravaImediato writes them. Here
    // that happens after each post and each deletion.
    Qr_CFOP_Substituido->setCachedUpdates(true);
    Upd_CFOP_Substituido = new db::UpdateSQL(this);
    Upd_CFOP_Substituido->setObjectName(QStringLiteral("Upd_CFOP_Substituido"));
    const SqlGravacaoRegistro gravacao = SqlGravaCFOPSubstituido();
    Upd_CFOP_Substituido->insertSql = gravacao.insere;
    Upd_CFOP_Substituido->modifySql = gravacao.altera;
    Upd_CFOP_Substituido->deleteSql = gravacao.exclui;
    Qr_CFOP_Substituido->setUpdateObject(Upd_CFOP_Substituido);
    registraHistorico(*Qr_CFOP_Substituido, gravacao);
    // Every open, including reabreCFOPSubstituido, reads the rows of the company currently in the
    // row.
    Qr_CFOP_Substituido->beforeOpen = [this](db::Query& q) { Qr_CFOP_SubstituidoBeforeOpen(q); };
    Qr_CFOP_Substituido->afterOpen = [this](db::Query& q) { Qr_CFOP_SubstituidoAfterOpen(q); };
    Qr_CFOP_Substituido->afterInsert = [this](db::Query& q) { Qr_CFOP_SubstituidoAfterInsert(q); };
    Qr_CFOP_Substituido->afterPost = [this](db::Query& q) { Qr_CFOP_SubstituidoAfterPost(q); };
    DS_CFOP_Substituido = new ui::DataSource(this);
    DS_CFOP_Substituido->setObjectName(QStringLiteral("DS_CFOP_Substituido"));
    DS_CFOP_Substituido->setDataSet(Qr_CFOP_Substituido);

    Grid_CFOPSubstituido = new ui::DBGrid(group);
    Grid_CFOPSubstituido->setObjectName(QStringLiteral("Grid_CFOPSubstituido"));
    Grid_CFOPSubstituido->setDataSource(DS_CFOP_Substituido);
    Grid_CFOPSubstituido->setColumns(
        {{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), ui::tx("Código"), 60},
         {QStringLiteral("NOME"), ui::tx("Nome"), 400}});
    Btn_InserirCFOPSubstituido =
        builder().button(group, "Btn_InserirCFOPSubstituido", QStringLiteral("+"));
    Btn_InserirCFOPSubstituido->setToolTip(ui::tx("Incluir CFOP"));
    Btn_ExcluirCFOPSubstituido =
        builder().button(group, "Btn_ExcluirCFOPSubstituido", QStringLiteral("-"));
    Btn_ExcluirCFOPSubstituido->setToolTip(ui::tx("Excluir CFOP"));
    // Deleting stays disabled until an open returns at least one row.
    Btn_ExcluirCFOPSubstituido->setEnabled(false);
    ui::on(Btn_InserirCFOPSubstituido, &QToolButton::clicked, this,
           [this](bool) { Btn_InserirCFOPSubstituidoClick(); });
    ui::on(Btn_ExcluirCFOPSubstituido, &QToolButton::clicked, this,
           [this](bool) { Btn_ExcluirCFOPSubstituidoClick(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Btn_InserirCFOPSubstituido);
    buttons->addWidget(Btn_ExcluirCFOPSubstituido);
    buttons->addStretch(1);
    auto* h = new QHBoxLayout(group);
    h->addWidget(Grid_CFOPSubstituido, 1);
    h->addLayout(buttons);
}

void NovaGiaPage::Qr_CFOP_SubstituidoBeforeOpen(db::Query& q) {
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
}

void NovaGiaPage::Qr_CFOP_SubstituidoAfterOpen(db::Query& q) {
    Btn_ExcluirCFOPSubstituido->setEnabled(!q.isEmpty());
}

// A new row gets the next value of TAVRO_FIS.SQ_CFOP_ICMSST_SUBSTITUIDO and the current company's
// code.
void NovaGiaPage::Qr_CFOP_SubstituidoAfterInsert(db::Query& q) {
    q.fieldByName(QStringLiteral("ID_CFOP_ICMSST_SUBSTITUIDO"))
        ->setAsFloat(ProximoSequencial(QStringLiteral("TAVRO_FIS.SQ_CFOP_ICMSST_SUBSTITUIDO")));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
        ->setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
}

// Each posted row is written at once and does not wait for the company record to be saved.
void NovaGiaPage::Qr_CFOP_SubstituidoAfterPost(db::Query& q) {
    gravaImediato(q);
}

// The company is saved before its code is read and the CFOP is added. The rows written at once
// carry that code.
void NovaGiaPage::Btn_InserirCFOPSubstituidoClick() {
    janela()->exigeGravacao();
    gravaEmpresaAntes();
    const qint64 empresa = row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger();
    const db::Value chosen = frame::F_PesquisaGlobal2->Open(SqlPesquisaCFOPSubstituido(empresa), 1,
                                                            1, 1, forms::pgWordSearch);
    // A null result means nothing was chosen, and then nothing is added.
    if (chosen.isNull()) return;
    acrescentaImediato(*Qr_CFOP_Substituido, QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                       chosen.toFloat());
}

// After confirmation, the current row is deleted and the deletion is written at once.
void NovaGiaPage::Btn_ExcluirCFOPSubstituidoClick() {
    janela()->exigeGravacao();
    if (!ui::Dialogs::confirm(ui::tx("Deseja excluir o registro?"))) return;
    Qr_CFOP_Substituido->deleteRecord();
    gravaImediato(*Qr_CFOP_Substituido);
}

// Closing and opening again runs beforeOpen with the current company and afterOpen to reset the
// delete button.
void NovaGiaPage::reabreCFOPSubstituido() {
    Qr_CFOP_Substituido->close();
    Qr_CFOP_Substituido->open();
}

}  // namespace company
