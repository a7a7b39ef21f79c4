// Page "Dados": identification, address, registrations and the logo.
#include "dadospage.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "company/list/empresa.h"
#include "empresadetalhe.h"
#include "empresadetalhe_sql.h"
#include "frame/module.h"
#include "routines/checkcpf.h"
#include "routines/dbroutines.h"
#include "routines/inscricao.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

// UF is a text key (numberKey false), described by Nome from TAVRO_MAT.Estado.
LookupEntry estado() {
    return {"DBEdit7",
            "b_uf",
            "DBText1",
            {.codeColumn = QStringLiteral("UF"),
             .numberKey = false,
             .tabela = QStringLiteral("TAVRO_MAT.Estado"),
             .campo = QStringLiteral("Nome"),
             .chave = QStringLiteral("UF"),
             .descriptionColumn = QStringLiteral("DESCRICAO_UF"),
             .search = [](const LookupScope&) { return SqlPesquisaEstado(); }}};
}

// The country keeps the default number key; its code is described from TAVRO_FIS.Pais.
LookupEntry pais() {
    return {"DBEdit70",
            "b_pais",
            "DBText23",
            {.codeColumn = QStringLiteral("CODIGO_PAIS"),
             .tabela = QStringLiteral("TAVRO_FIS.Pais"),
             .campo = QStringLiteral("descricao"),
             .chave = QStringLiteral("codigo_pais"),
             .descriptionColumn = QStringLiteral("NOME_PAIS"),
             .search = [](const LookupScope&) { return SqlPesquisaPais(); }}};
}

}  // namespace

QList<LookupEntry> DadosPage::lookupEntries() {
    return {estado(), pais()};
}

DadosPage::DadosPage(TF_EmpresaDetalhe* janela, QWidget* page) : DetalhePage(janela) {
    const PageBuilder& b = builder();
    Rows rows(page);
    DBEdit3 = b.edit(page, "DBEdit3", "NOME_FANTASIA");
    DBEdit77 = b.edit(page, "DBEdit77", "SIGLA");
    // Text typed into the abbreviation is turned to upper case.
    DBEdit77->setCharCase(ui::DBEdit::CharCase::Upper);
    rows.add(ui::tx("Fantasia"), DBEdit3, ui::tx("Sigla"), DBEdit77);
    ui::DBEdit* endereco = b.edit(page, "DBEdit4", "ENDERECO");
    ui::DBEdit* numero = b.edit(page, "DBEdit78", "NUMERO");
    rows.add(ui::tx("Endereço"), endereco, ui::tx("Número"), numero);
    ui::DBEdit* bairro = b.edit(page, "DBEdit5", "BAIRRO");
    ui::DBEdit* cidade = b.edit(page, "DBEdit6", "CIDADE");
    rows.add(ui::tx("Bairro"), bairro, ui::tx("Cidade"), cidade);
    LookupField* uf = builder().lookup(page, estado());
    LookupField* paisField = builder().lookup(page, pais());
    // The edits inside the lookups are kept so the state field can be sized and upper-cased.
    DBEdit7 = uf->edit();
    DBEdit70 = paisField->edit();
    DBEdit7->setFixedWidth(40);
    DBEdit7->setCharCase(ui::DBEdit::CharCase::Upper);
    rows.add(ui::tx("UF"), uf, ui::tx("País"), paisField);

    DBEdit8 = b.maskEdit(page, "DBEdit8", "CEP", QStringLiteral("00000\\-000;1;_"));
    DBEdit8->setFixedWidth(90);
    sbPesquisaCEP = b.button(page, "sbPesquisaCEP", QStringLiteral("..."));
    sbPesquisaCEP->setToolTip(ui::tx("Pesquisar CEP (F3)"));
    DBEdit8->onExit = [this](QWidget*) { DBEdit8Exit(); };
    // Only F3 is taken, and it clicks the search button. Every other key returns false and is left
    // alone.
    DBEdit8->onKeyDown = [this](QWidget*, int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return false;
        sbPesquisaCEP->click();
        return true;
    };
    ui::on(sbPesquisaCEP, &QToolButton::clicked, this, [this](bool) { sbPesquisaCEPClick(); });
    DBRadioGroup1 = b.radioGroup(page, "DBRadioGroup1", ui::tx("Tipo Pessoa"),
                                 {ui::tx("Física"), ui::tx("Jurídica")},
                                 {QStringLiteral("F"), QStringLiteral("J")}, "TIPO_PESSOA");
    DBRadioGroup1->onClick = [this](QWidget*) { DBRadioGroup1Click(); };
    rows.add(ui::tx("CEP"), inRow(page, {DBEdit8, sbPesquisaCEP}), {}, DBRadioGroup1);
    ui::DBEdit* fone = b.edit(page, "DBEdit9", "FONE");
    ui::DBEdit* fax = b.edit(page, "DBEdit10", "FAX");
    rows.add(ui::tx("Fone"), fone, ui::tx("Fax"), fax);
    rows.add(ui::tx("E-Mail"), b.edit(page, "DBEdit11", "E_MAIL"));

    // CGC holds a CPF or a CNPJ depending on TIPO_PESSOA; ajustaCPFCNPJ sets its caption and mask.
    cxDBMaskEdit2 = b.maskEdit(page, "cxDBMaskEdit2", "CGC");
    cxDBMaskEdit2->onExit = [this](QWidget*) { DBEdit12Exit(); };
    // Its check only informs, on leaving the field: a save started from it does not repeat it.
    janela->excludeFromExitReplay(cxDBMaskEdit2);
    CheckCPF1 = new TCheckCPF(this);
    DBEdit13 = b.edit(page, "DBEdit13", "INSCRICAO_ESTADUAL");
    // The caption of this row is kept (.first) so ajustaCPFCNPJ can retitle it "CPF" or "CNPJ".
    Label10 = rows.add(ui::tx("CPF"), cxDBMaskEdit2, ui::tx("Inscrição Estadual"), DBEdit13).first;
    Label10->setObjectName(QStringLiteral("Label10"));
    DBEdit73 = b.edit(page, "DBEdit73", "INSCRICAO_MUNICIPAL");
    DBEdit12 = b.edit(page, "DBEdit12", "CODIGO_EAN");
    rows.add(ui::tx("Inscrição Municipal"), DBEdit73, ui::tx("Código EAN"), DBEdit12);
    // All three fields run the same state-registration check on leaving, though it reads only
    // INSCRICAO_ESTADUAL and UF.
    for (ui::DBEdit* e : {DBEdit13, DBEdit73, DBEdit12})
        e->onExit = [this](QWidget*) { DBEdit13Exit(); };
    rows.add(ui::tx("Estabelecimento Origem"), b.edit(page, "DBEdit14", "ESTABELECIMENTO_ORIGEM"));

    Q_Atividade = b.fixedList(this, "Q_Atividade", SqlAtividades());
    Q_Regime_Tributario = b.fixedList(this, "Q_Regime_Tributario", SqlRegimesTributarios());
    // The combos list the fixed lists' DESCRICAO and store SIGLA in RAMO_ATIVIDADE and CODIGO in
    // REGIME_TRIBUTARIO.
    DBLookupComboBox1 = b.lookupCombo(page, "DBLookupComboBox1", Q_Atividade, "SIGLA", "DESCRICAO",
                                      "RAMO_ATIVIDADE");
    DBLookupComboBox2 = b.lookupCombo(page, "DBLookupComboBox2", Q_Regime_Tributario, "CODIGO",
                                      "DESCRICAO", "REGIME_TRIBUTARIO");
    rows.add(ui::tx("Ramo de Atividade"), DBLookupComboBox1);
    rows.add(ui::tx("Código do Regime Tributário"), DBLookupComboBox2);
    ui::DBEdit* diretor = b.edit(page, "DBEdit51", "DIRETOR");
    ui::DBEdit* homePage = b.edit(page, "DBEdit52", "HOME_PAGE");
    rows.add(ui::tx("Diretor"), diretor, ui::tx("Home Page"), homePage);
    ui::CxDBDateEdit* data = b.dateEdit(page, "AdrockDBDateTimeEdit1", "DATA_REGISTRO");
    rows.add(ui::tx("Data de Registro"), data, ui::tx("Número do Registro"),
             b.edit(page, "DBEdit53", "NUMERO_REGISTRO"));
    ui::DBEdit* atividade = b.edit(page, "DBEdit54", "ATIVIDADE_ECONOMICA");
    ui::DBEdit* natureza = b.edit(page, "DBEdit55", "NATUREZA_ESTABELECIMENTO");
    rows.add(ui::tx("Atividade Econômica"), atividade, ui::tx("Natureza do Estabelecimento"),
             natureza);
    ui::DBEdit* proprietarios = b.edit(page, "DBEdit56", "QUANTIDADE_PROPRIETARIOS");
    ui::DBEdit* familiares = b.edit(page, "DBEdit57", "QUANTIDADE_FAMILIARES");
    rows.add(ui::tx("Quantidade Proprietário(s)"), proprietarios, ui::tx("Quantidade Familiar(es)"),
             familiares);
    auto* logo = new QGroupBox(ui::tx("Logotipo"), page);
    logo->setObjectName(QStringLiteral("GroupBox2"));
    auto* logoBox = new QVBoxLayout(logo);
    DBImage1 = new ui::DBImage(logo);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    // The image is bound to the LOGOTIPO column of the company's data source.
    DBImage1->bind(ds(), QStringLiteral("LOGOTIPO"));
    DBImage1->setToolTip(ui::tx("Duplo-Clique para inserir o logotipo"));
    DBImage1->setAutoFillBackground(true);
    DBImage1->setBackgroundRole(QPalette::Button);
    DBImage1->setMinimumHeight(90);
    DBImage1->onDoubleClick = [this](ui::DBImage*) { DBImage1DblClick(); };
    logoBox->addWidget(DBImage1);
    rows.wide(logo);
    rows.end();
}

// ---------------------------------------------------------------------------------------
// Checks on leaving the fields of the page

void DadosPage::DBEdit8Exit() {
    // The CEP is checked as stored in the row. Any row returned by SqlVerificaCEP accepts it; none
    // gives the error and puts the focus back.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(SqlVerificaCEP());
    q.paramByName(QStringLiteral("CEP"))
        .setAsString(row()->fieldByName(QStringLiteral("CEP"))->asString());
    q.open();
    if (!q.isEmpty()) return;
    ui::Dialogs::error(ui::tx("Cep inválido ou não cadastrado"));
    focusBack(DBEdit8);
}

void DadosPage::sbPesquisaCEPClick() {
    DBEdit8->setFocus();
    const db::Value cep =
        frame::F_PesquisaGlobal2->Open(SqlPesquisaCEP(), 1, 3, 1, forms::pgWordSearch);
    // A null answer leaves the field as it was.
    if (cep.isNull()) return;
    // The row goes into editing only from browsing. The chosen CEP is then checked as if the field
    // had been left.
    if (row()->state() == db::Query::State::Browse) row()->edit();
    row()->fieldByName(QStringLiteral("CEP"))->setValue(cep);
    DBEdit8Exit();
}

void DadosPage::DBRadioGroup1Click() {
    if (!ds()->editing()) row()->edit();
    // A CPF does not fit a CNPJ and the reverse, so the number is cleared before the caption and
    // mask change.
    row()->fieldByName(QStringLiteral("CGC"))->clear();
    ajustaCPFCNPJ();
}

void DadosPage::DBEdit12Exit() {
    // The check runs only when the setting is exactly "1".
    if (ValorConfig(QStringLiteral("validar_cnpj_cpf")).toString() != u"1") return;
    // The text as displayed, with its mask characters, is what is checked, not the field's value.
    const QString shown = cxDBMaskEdit2->displayText();
    CheckCPF1->SetCPF(shown);
    // Any type other than "F", an empty one included, is checked as a CNPJ.
    if (row()->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() != u"F") {
        if (!ValidaCNPJ(shown)) {
            ui::Dialogs::information(ui::tx("CNPJ Inválido !"));
            // Unlike the state-registration check, nothing is thrown here: the user is told and
            // the focus returns.
            focusBack(cxDBMaskEdit2);
        }
    } else if (!CheckCPF1->Valid()) {
        ui::Dialogs::information(ui::tx("CPF Inválido !"));
        focusBack(cxDBMaskEdit2);
    }
}

void DadosPage::DBEdit13Exit() {
    if (row()->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() != u"J") return;
    if (ValorConfig(QStringLiteral("validar_inscricao_estadual")).toString() != u"1") return;
    // The check runs only for legal persons, and only when its setting is "1".
    // ValidaInscricaoEstadual returning 0 accepts the number; it is checked against the UF stored
    // in the row.
    if (ValidaInscricaoEstadual(
            row()->fieldByName(QStringLiteral("INSCRICAO_ESTADUAL"))->asString(),
            row()->fieldByName(QStringLiteral("UF"))->asString()) == 0)
        return;
    ui::Dialogs::error(ui::tx("A Inscrição Estadual não é válida !"));
    // The focus goes back to the state registration even when the exit came from another of the
    // three fields. db::Abort then refuses the exit.
    ui::ExitRefusal::focusInstead(DBEdit13);
    throw db::Abort();
}

void DadosPage::DBImage1DblClick() {
    const std::optional<QString> file =
        ui::Dialogs::openPicture(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    if (file) DBImage1->loadFromFile(*file);
}

void DadosPage::ajustaCPFCNPJ() {
    const QString tipo = row()->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString();
    // Any other type leaves the caption and mask as they are.
    if (tipo == u"F") {
        Label10->setText(ui::tx("CPF"));
        cxDBMaskEdit2->setEditMask(QString());
    } else if (tipo == u"J") {
        Label10->setText(ui::tx("CNPJ"));
        cxDBMaskEdit2->setEditMask(MascaraCNPJ());
    }
}

QString DadosPage::MascaraCNPJ() {
    QString mascara = QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_");
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(SqlMascaraCNPJ());
    q.open();
    // The fixed mask is kept unless the query's first row has a non-empty MASCARA_CNPJ.
    if (!q.isEmpty() && !q.fieldByName(QStringLiteral("MASCARA_CNPJ"))->asString().isEmpty())
        mascara = q.fieldByName(QStringLiteral("MASCARA_CNPJ"))->asString();
    return mascara;
}

}  // namespace company
