/*
 * Builds the dialog that edits one row of the company's ICMS benefit list through the data source
 * it is given: a CST code with its search button and read-only description, the benefit code, and
 * a three-way operation choice. The constructor lays the controls out with PageBuilder and Rows
 * and ties the CST lookup to its definition. FormShow names the first field before the base's show
 * runs. A click on the operation writes its caption into the row's description column, so the
 * grid's "Operação" follows without reading the list again.
 */
#include "empresadetalhebeneficiofiscalicms.h"

#include "company/pagebuilder.h"
#include "registros_sql.h"
#include "ui/translation.h"

namespace company {

TF_EmpresaDetalheBeneficioFiscalICMS* F_EmpresaDetalheBeneficioFiscalICMS = nullptr;

namespace {

// The operations of a row: a row without one shows "Ambas", as everywhere else.
class OperacaoRadioGroup : public ui::CxDBRadioGroup {
public:
    explicit OperacaoRadioGroup(QWidget* parent) : ui::CxDBRadioGroup(parent) {}

protected:
    // A null OPERACAO selects the index of "A" in values, which is 2 ("Ambas") with the I, F, A
    // order set in the constructor; any other value goes through the base mapping. Without "A" in
    // values, indexOf gives -1 and no button is selected.
    void showField() override {
        db::Field* f = field();
        if (f && f->isNull())
            setItemIndex(int(values.indexOf(QStringLiteral("A"))));
        else
            ui::CxDBRadioGroup::showField();
    }
};

// The operations as the register's list names them (Operacao_Descricao), whatever the
// language the buttons show them in.
QStringList operacoes() {
    // The order must match values (I, F, A) and the item index RG_OperacaoClick reads: index 1
    // gives "Interestadual".
    return {ui::tx("Interna"), ui::tx("Interestadual"), ui::tx("Ambas")};
}

}  // namespace

// An emptied CST finds no row: its description is cleared.
QList<LookupEntry> TF_EmpresaDetalheBeneficioFiscalICMS::lookupEntries() {
    // A text key (numberKey false): the code is looked up in Situacao_tributaria by
    // codigo_situacao_tributaria, and its descricao goes into DESCRICAO.
    return {{"edtCSTICMS",
             "b_CST",
             "edtDescricaoCSTICMS",
             {.codeColumn = QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
              .numberKey = false,
              .tabela = QStringLiteral("Tavro_fis.Situacao_tributaria"),
              .campo = QStringLiteral("descricao"),
              .chave = QStringLiteral("codigo_situacao_tributaria"),
              .descriptionColumn = QStringLiteral("DESCRICAO"),
              .search = [](const LookupScope&) { return SqlPesquisaCST(); },
              .resultField = 2,
              .defaultField = 1}}};
}

TF_EmpresaDetalheBeneficioFiscalICMS::TF_EmpresaDetalheBeneficioFiscalICMS(
    ui::DataSource* dsEmpresaCST, QWidget* parent)
    : forms::TF_DetailGrid2(parent), ds_(dsEmpresaCST) {
    setObjectName(QStringLiteral("F_EmpresaDetalheBeneficioFiscalICMS"));
    setWindowTitle(ui::tx("Detalhe Benefício Fiscal ICMS"));
    // The toolbar's own height is added, so the panel keeps its 170 pixels whatever the toolbar
    // takes.
    resize(520, 170 + Panel_ToolBar->sizeHint().height());

    auto* panel = new QWidget(this);
    PageBuilder b(ds_, {});
    Rows rows(panel);
    // The object names and the definition come from lookupEntries, so the dialog and the statement
    // corpus read one source; the list has exactly one entry.
    const LookupEntry cst = lookupEntries().first();
    edtCSTICMS = b.edit(panel, cst.editName, "CODIGO_SITUACAO_TRIBUTARIA");
    edtCSTICMS->setFixedWidth(60);
    b_CST = b.button(panel, cst.buttonName, QStringLiteral("..."));
    b_CST->setToolTip(ui::tx("Pesquisar (F3)"));
    edtDescricaoCSTICMS = b.edit(panel, cst.textName, "DESCRICAO");
    edtDescricaoCSTICMS->setReadOnlyLink(true);
    edtDescricaoCSTICMS->setReadOnly(true);
    edtDescricaoCSTICMS->setFocusPolicy(Qt::ClickFocus);  // shown, never typed in
    // Ties the code edit and button to the CST definition over ds_; the description edit is bound
    // to DESCRICAO directly, and the pointer is not kept.
    new LookupField(edtCSTICMS, b_CST, cst.def, ds_);
    // stretchAt 2: the description takes the width left after the fixed 60-pixel code and the
    // button.
    Label1 = rows.add(ui::tx("CST ICMS"), inRow(panel, {edtCSTICMS, b_CST, edtDescricaoCSTICMS}, 2))
                 .first;
    edtCodigoBeneficio = b.edit(panel, "edtCodigoBeneficio", "CODIGO_BENEFICIO");
    Label2 = rows.add(ui::tx("Código Benefício"), edtCodigoBeneficio).first;
    RG_Operacao = new OperacaoRadioGroup(panel);
    RG_Operacao->setObjectName(QStringLiteral("RG_Operacao"));
    RG_Operacao->setTitle(ui::tx("Operação"));
    RG_Operacao->setItems(operacoes(), 3);
    RG_Operacao->values = {QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("A")};
    RG_Operacao->bind(ds_, QStringLiteral("OPERACAO"));
    RG_Operacao->onClick = [this](QWidget*) { RG_OperacaoClick(); };
    rows.wide(RG_Operacao);
    rows.end();
    body()->addWidget(panel, 1);
}

void TF_EmpresaDetalheBeneficioFiscalICMS::FormShow() {
    FirstTabField = edtCSTICMS;
    forms::TF_DetailGrid2::FormShow();
}

void TF_EmpresaDetalheBeneficioFiscalICMS::RG_OperacaoClick() {
    // Writes only while the row is being edited and a button is chosen; with itemIndex -1 the
    // description is left as it is.
    if (!ds_->editing() || RG_Operacao->itemIndex() < 0) return;
    ds_->dataSet()
        ->fieldByName(QStringLiteral("OPERACAO_DESCRICAO"))
        ->setAsString(operacoes().value(RG_Operacao->itemIndex()));
}

}  // namespace company
