// Sheet "Benefício Fiscal ICMS" of "Fiscal": whether the company requires ICMS benefit codes,
// and its codes per tax situation, a register of its own table written at once through its
// dialog and kept free of conflicting rows.
#include "beneficiopage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "company/benefitupdate/empresadetalhebeneficiofiscal.h"
#include "company/registers/empresadetalhebeneficiofiscalicms.h"
#include "company/registers/registros_sql.h"
#include "db/query.h"
#include "empresadetalhe.h"
#include "routines/dbroutines.h"
#include "routines/enablecontrols.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

// Makes a named tool button with a caption and a tooltip; an empty hint leaves it without a
// tooltip.
ui::SpeedButton* botao(QWidget* parent, const char* name, const QString& text,
                       const QString& hint) {
    auto* b = new ui::SpeedButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The operation as the refusals name it, in the user's language.
QString nomeOperacao(const QString& operacao) {
    // Any other code, "F" and an empty one included, is named "Interestadual".
    if (operacao == u"A") return ui::translated(ui::tx("Ambas"));
    if (operacao == u"I") return ui::translated(ui::tx("Interna"));
    return ui::translated(ui::tx("Interestadual"));
}

// Warns, then throws db::Abort. Nothing after the call runs, and the exception leaves through the
// check and the post that started it.
[[noreturn]] void recusa(const QString& texto) {
    ui::Dialogs::warning(texto);
    throw db::Abort();
}

}  // namespace

// The query, its update SQL and its data source are made and joined first. The grid and the dialog
// below are both given dsEmpresaCST.
BeneficioPage::BeneficioPage(TF_EmpresaDetalhe* janela, QWidget* tab) : DetalhePage(janela) {
    qryEmpresaCST = new db::Query(this);
    qryEmpresaCST->setObjectName(QStringLiteral("qryEmpresaCST"));
    udsEmpresaCST = new db::UpdateSQL(this);
    udsEmpresaCST->setObjectName(QStringLiteral("udsEmpresaCST"));
    dsEmpresaCST = new ui::DataSource(this);
    dsEmpresaCST->setObjectName(QStringLiteral("dsEmpresaCST"));
    preparaRegistro(qryEmpresaCST, udsEmpresaCST, dsEmpresaCST, SqlEmpresaCST(),
                    SqlGravaEmpresaCST());
    // Every new row gets its key, company and default operation. Every post is checked for
    // conflicts before it is written.
    qryEmpresaCST->afterInsert = [this](db::Query& q) { qryEmpresaCSTAfterInsert(q); };
    qryEmpresaCST->beforePost = [this](db::Query& q) { qryEmpresaCSTBeforePost(q); };

    grbBeneficioFiscal = new QGroupBox(tab);
    grbBeneficioFiscal->setObjectName(QStringLiteral("grbBeneficioFiscal"));
    (new QVBoxLayout(tab))->addWidget(grbBeneficioFiscal);
    auto* group = new QVBoxLayout(grbBeneficioFiscal);
    ckb_beneficioFiscal =
        builder().check(grbBeneficioFiscal, "ckb_beneficioFiscal",
                        ui::tx("Exige Código de Benefício Fiscal"), "EXIGE_BENEFICIO_FISCAL_ICMS");
    // A click refreshes the enabling at once. The method is public, so a caller can also refresh
    // the enabling after a record is shown.
    ckb_beneficioFiscal->onClick = [this](QWidget*) { ckb_beneficioFiscalClick(); };
    group->addWidget(ckb_beneficioFiscal);
    pnlBeneficioFiscal = new QWidget(grbBeneficioFiscal);
    pnlBeneficioFiscal->setObjectName(QStringLiteral("pnlBeneficioFiscal"));
    group->addWidget(pnlBeneficioFiscal, 1);

    // The enabling rule reaches the buttons as direct children of the panel.
    QWidget* p = pnlBeneficioFiscal;
    auto* panel = new QVBoxLayout(p);
    panel->setContentsMargins(0, 0, 0, 0);
    // The update button sits on its own sub-panel inside pnlBeneficioFiscal, so it is not a direct
    // child of that panel.
    pnlBeneficioFiscalAtualizacao = new QWidget(p);
    pnlBeneficioFiscalAtualizacao->setObjectName(QStringLiteral("pnlBeneficioFiscalAtualizacao"));
    auto* atualizacao = new QHBoxLayout(pnlBeneficioFiscalAtualizacao);
    atualizacao->setContentsMargins(0, 0, 0, 0);
    btnAtualizacaoBeneficio =
        botao(pnlBeneficioFiscalAtualizacao, "btnAtualizacaoBeneficio",
              ui::tx("Atualização Benefício"), ui::tx("Atualização Benefício Fiscal"));
    btnAtualizacaoBeneficio->setToolButtonStyle(Qt::ToolButtonTextOnly);
    atualizacao->addWidget(btnAtualizacaoBeneficio);
    atualizacao->addStretch(1);
    panel->addWidget(pnlBeneficioFiscalAtualizacao);

    auto* lista = new QHBoxLayout;
    panel->addLayout(lista, 1);
    grdEmpresaCST = new ui::DBGrid(p);
    grdEmpresaCST->setObjectName(QStringLiteral("grdEmpresaCST"));
    grdEmpresaCST->setDataSource(dsEmpresaCST);
    grdEmpresaCST->setColumns(
        {{QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), ui::tx("CST"), 40},
         {QStringLiteral("DESCRICAO"), ui::tx("Descrição CST"), 260},
         {QStringLiteral("CODIGO_BENEFICIO"), ui::tx("Código Beneficio"), 100},
         {QStringLiteral("OPERACAO_DESCRICAO"), ui::tx("Operação"), 90}});
    lista->addWidget(grdEmpresaCST, 1);
    auto* botoes = new QVBoxLayout;
    btnInserirBeneficioFiscal = botao(p, "btnInserirBeneficioFiscal", QStringLiteral("+"),
                                      ui::tx("Incluir Benefício Fiscal"));
    // The remove button gets no tooltip.
    btnExcluirBeneficioFiscal = botao(p, "btnExcluirBeneficioFiscal", QStringLiteral("-"), {});
    btnAlterarBeneficioFiscal = botao(p, "btnAlterarBeneficioFiscal", QStringLiteral("..."),
                                      ui::tx("Alterar Benefício Fiscal"));
    for (QWidget* b :
         {btnInserirBeneficioFiscal, btnExcluirBeneficioFiscal, btnAlterarBeneficioFiscal})
        botoes->addWidget(b);
    botoes->addStretch(1);
    lista->addLayout(botoes);

    ui::on(btnAtualizacaoBeneficio, &QToolButton::clicked, this,
           [this](bool) { btnAtualizacaoBeneficioClick(); });
    ui::on(btnInserirBeneficioFiscal, &QToolButton::clicked, this,
           [this](bool) { btnInserirBeneficioFiscalClick(); });
    ui::on(btnExcluirBeneficioFiscal, &QToolButton::clicked, this,
           [this](bool) { btnExcluirBeneficioFiscalClick(); });
    ui::on(btnAlterarBeneficioFiscal, &QToolButton::clicked, this,
           [this](bool) { btnAlterarBeneficioFiscalClick(); });
    ui::on(grdEmpresaCST, &ui::DBGrid::doubleClicked, this,
           [this] { grdEmpresaCSTDBTbDblClick(); });

    // Not a child of this window: its read-only opening locks its own commands only.
    beneficios_ = new TF_EmpresaDetalheBeneficioFiscalICMS(dsEmpresaCST);
    // The global points at this page's dialog, and the destructor clears it.
    F_EmpresaDetalheBeneficioFiscalICMS = beneficios_;
}

BeneficioPage::~BeneficioPage() {
    // The global is cleared only if it still points at this page's dialog, so a dialog registered
    // later by another page is left in place. The dialog has no parent and is deleted here.
    if (F_EmpresaDetalheBeneficioFiscalICMS == beneficios_)
        F_EmpresaDetalheBeneficioFiscalICMS = nullptr;
    delete beneficios_;
}

void BeneficioPage::ckb_beneficioFiscalClick() {
    if (janela()->somenteLeitura()) return;  // its buttons stay locked with the rest
    const bool exige = ckb_beneficioFiscal->isChecked();
    // HabilitaControles takes 1 or 0 for the panel's children. The update button is set separately
    // because it sits inside the sub-panel.
    HabilitaControles(pnlBeneficioFiscal, exige ? 1 : 0);
    btnAtualizacaoBeneficio->setEnabled(exige);
}

void BeneficioPage::btnAtualizacaoBeneficioClick() {
    // The company is written before the box is looked at, so it is saved even when the box is
    // unchecked and no window opens.
    janela()->exigeGravacao();
    gravaEmpresaAntes();
    if (!ckb_beneficioFiscal->isChecked()) return;
    // The list is reloaded after the window, also when it fails, since it may have written
    // codes.
    auto* atualizacao = new TF_EmpresaDetalheBeneficioFiscal(janela());
    try {
        // The company key of the record shown is read as a float; the window reads its codes for
        // that company.
        atualizacao->codigo_empresa =
            row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asFloat();
        atualizacao->exec();
    } catch (...) {
        // The window is deleted on both paths. The list is reloaded before the exception goes on
        // to the caller.
        delete atualizacao;
        abreRegistro(qryEmpresaCST);
        throw;
    }
    delete atualizacao;
    abreRegistro(qryEmpresaCST);
}

void BeneficioPage::btnInserirBeneficioFiscalClick() {
    // A new row goes through the page's dialog, and afterInsert and beforePost run on
    // qryEmpresaCST as for any row.
    adicionaRegistro(beneficios_, qryEmpresaCST);
}

void BeneficioPage::btnAlterarBeneficioFiscalClick() {
    // On an empty list the button does nothing, also when reached by a double-click.
    if (!qryEmpresaCST->isEmpty()) beneficios_->AlteraRegistro(qryEmpresaCST);
}

void BeneficioPage::btnExcluirBeneficioFiscalClick() {
    // exigeGravacao is called even when the list is empty and nothing will be removed.
    janela()->exigeGravacao();
    if (!qryEmpresaCST->isEmpty()) beneficios_->ExcluiRegistro(qryEmpresaCST);
}

// Also while the buttons are disabled.
void BeneficioPage::grdEmpresaCSTDBTbDblClick() {
    btnAlterarBeneficioFiscalClick();
}

void BeneficioPage::qryEmpresaCSTAfterInsert(db::Query& q) {
    // The key comes from the sequence Tavro_Fis.SQ_EMPRESA_BENEFICIO_ICMS. The company is the one
    // of the record shown.
    q.fieldByName(QStringLiteral("ID_EMPRESA_BENEFICIO_ICMS"))
        ->setAsFloat(ProximoSequencial(QStringLiteral("Tavro_Fis.SQ_EMPRESA_BENEFICIO_ICMS")));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
        ->setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    // A new row starts as "A" (both). As the checks below stand, it is refused at post if its CST
    // already has any row, unless the operation is changed first.
    q.fieldByName(QStringLiteral("OPERACAO"))->setAsString(QStringLiteral("A"));
    q.fieldByName(QStringLiteral("OPERACAO_DESCRICAO"))->setAsString(QStringLiteral("Ambas"));
}

void BeneficioPage::qryEmpresaCSTBeforePost(db::Query& q) {
    // The check reads the values as they stand in the row being posted. A refusal throws out of
    // beforePost, so the row is not written.
    validaBeneficioFiscalDuplicado(
        q.fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->asString(),
        q.fieldByName(QStringLiteral("OPERACAO"))->asString(),
        q.fieldByName(QStringLiteral("ID_EMPRESA_BENEFICIO_ICMS"))->asFloat(),
        q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asFloat());
}

// Against the rows written, the row itself left out by its key.
void BeneficioPage::validaBeneficioFiscalDuplicado(const QString& cst, const QString& operacao,
                                                   double id, double empresa) {
    // An exact repeat is refused with two spaces before "e Operação", a conflict with one.
    const QString repetido =
        ui::translated(ui::tx("Já existe um Benefício Fiscal para o CST %1  e Operação %2."));
    const QString conflito =
        ui::translated(ui::tx("Já existe um Benefício Fiscal para o CST %1 e Operação %2."));
    // One query, on database "Data_Base", serves both counts.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Each count closes the query and binds the same values again. The operation is bound only
    // when the statement has that parameter.
    auto conta = [&](const QStringList& sql) {
        q.close();
        q.setSql(sql);
        q.paramByName(QStringLiteral("codigo_situacao_tributaria")).setAsString(cst);
        if (db::Param* p = q.params().find(QStringLiteral("operacao"))) p->setAsString(operacao);
        q.paramByName(QStringLiteral("id_empresa_beneficio_icms")).setAsFloat(id);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
        q.open();
    };
    // First an exact repeat, counted by SqlBeneficioDuplicado: any count above zero refuses with
    // the two-space message.
    conta(SqlBeneficioDuplicado());
    if (q.fieldByName(QStringLiteral("QTDE"))->asFloat() > 0)
        recusa(repetido.arg(cst, nomeOperacao(operacao)));
    conta(SqlBeneficioPorOperacao());
    // Then the rows of the CST by operation: QTDE_A for both, QTDE_I_F for internal or interstate
    // together, QTDE_I for internal alone.
    const double a = q.fieldByName(QStringLiteral("QTDE_A"))->asFloat();
    const double iOuF = q.fieldByName(QStringLiteral("QTDE_I_F"))->asFloat();
    const double i = q.fieldByName(QStringLiteral("QTDE_I"))->asFloat();
    // A row for both is refused by any other row; it names the operation in the way.
    if (operacao == u"A" && (a > 0 || iOuF > 0))
        recusa(conflito.arg(cst, nomeOperacao(a > 0   ? QStringLiteral("A")
                                              : i > 0 ? QStringLiteral("I")
                                                      : QStringLiteral("F"))));
    // Example: a new "I" row where an "A" row exists is refused, naming "Ambas". A new "I" beside
    // an "F" passes this check. Any other operation passes both checks.
    if ((operacao == u"I" || operacao == u"F") && a > 0)
        recusa(conflito.arg(cst, nomeOperacao(QStringLiteral("A"))));
}

}  // namespace company
