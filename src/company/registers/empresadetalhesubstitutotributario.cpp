/*
 * Builds the dialog of one tax-substitute row, a state (UF) and the company's state registration
 * there, over the data source it is given, and checks that row. PageBuilder::lookup makes the
 * state's edit, button and description in one call. The registration edit is checked when it is
 * left, and ValidaLinha checks the whole row before it is written. Both checks go through
 * inscricaoValida, and each failure shows an error and throws db::Abort.
 */
#include "empresadetalhesubstitutotributario.h"

#include "company/pagebuilder.h"
#include "registros_sql.h"
#include "routines/dbroutines.h"
#include "routines/inscricao.h"
#include "ui/dialogs.h"
#include "ui/translation.h"

namespace company {

TF_EmpresaDetalheSubstitutoTributario* F_EmpresaDetalheSubstitutoTributario = nullptr;

QList<LookupEntry> TF_EmpresaDetalheSubstitutoTributario::lookupEntries() {
    return {{"DBEdit1",
             "b_uf",
             "DBText1",
             {.codeColumn = QStringLiteral("UF"),
              .numberKey = false,
              .tabela = QStringLiteral("TAVRO_MAT.Estado"),
              .campo = QStringLiteral("Nome"),
              .chave = QStringLiteral("UF"),
              .descriptionColumn = QStringLiteral("DESCRICAO_UF"),
              .search = [](const LookupScope&) { return SqlPesquisaUF(); },
              .resultField = 1,
              .defaultField = 2}}};
}

TF_EmpresaDetalheSubstitutoTributario::TF_EmpresaDetalheSubstitutoTributario(
    ui::DataSource* DS_Substituto, QWidget* parent)
    : forms::TF_DetailGrid2(parent), ds_(DS_Substituto) {
    setObjectName(QStringLiteral("F_EmpresaDetalheSubstitutoTributario"));
    setWindowTitle(ui::tx("Detalhe Substituto Tributário"));
    resize(420, 110 + Panel_ToolBar->sizeHint().height());

    auto* panel = new QWidget(this);
    PageBuilder b(ds_, {});
    Rows rows(panel);
    // One call makes the three controls and adds the lookup to b's list; the pointers are copied
    // into the named members.
    LookupField* uf = b.lookup(panel, lookupEntries().first());
    DBEdit1 = uf->edit();
    DBEdit1->setCharCase(ui::DBEdit::CharCase::Upper);
    b_uf = uf->button();
    DBText1 = uf->text();
    Label1 = rows.add(ui::tx("UF"), uf).first;
    DBEdit2 = b.edit(panel, "DBEdit2", "INSCRICAO_ESTADUAL");
    Label2 = rows.add(ui::tx("Inscrição Estadual"), DBEdit2).first;
    rows.end();
    body()->addWidget(panel, 1);
    DBEdit2->onExit = [this](QWidget*) { DBEdit2Exit(); };
}

void TF_EmpresaDetalheSubstitutoTributario::FormShow() {
    FirstTabField = DBEdit1;
    forms::TF_DetailGrid2::FormShow();
}

bool TF_EmpresaDetalheSubstitutoTributario::inscricaoValida(db::Query& q) const {
    // Any setting whose number is not 1 skips the check, and the registration counts as valid.
    if (ValorConfig(QStringLiteral("validar_inscricao_estadual")).toFloat() != 1) return true;
    // Only a result of 1 from ValidaInscricaoEstadual fails; any other result passes.
    return ValidaInscricaoEstadual(q.fieldByName(QStringLiteral("INSCRICAO_ESTADUAL"))->asString(),
                                   q.fieldByName(QStringLiteral("UF"))->asString()) != 1;
}

void TF_EmpresaDetalheSubstitutoTributario::DBEdit2Exit() {
    if (inscricaoValida(*ds_->dataSet())) return;
    ui::Dialogs::error(ui::tx("A Inscrição Estadual não é válida !"));
    // The error was already shown: Abort stops what follows without a second message.
    throw db::Abort();
}

void TF_EmpresaDetalheSubstitutoTributario::ValidaLinha(db::Query& q) {
    db::Field* uf = q.fieldByName(QStringLiteral("UF"));
    // Normalised in place: " sp" becomes "SP", and it is written back only when it differs, so an
    // unchanged field is left untouched.
    const QString sigla = uf->asString().trimmed().toUpper();
    if (sigla != uf->asString()) uf->setAsString(sigla);
    const LookupDef estado = lookupEntries().first().def;
    // An empty state fails without a query; otherwise it is looked up with the table, column and
    // key the lookup uses, and a null result means no such state.
    if (sigla.isEmpty() ||
        BuscaCampo(estado.tabela, estado.campo, estado.chave, {}, db::Value::fromText(sigla))
            .isNull()) {
        ui::Dialogs::error(ui::translated(ui::tx("A UF \"%1\" não existe! Informe a sigla de um "
                                                 "estado (F3 pesquisa)."))
                               .arg(sigla));
        // Focus moves only when the edit is visible, since the row may have been typed in the
        // grid.
        if (DBEdit1->isVisible()) DBEdit1->setFocus();
        throw db::Abort();
    }
    // The state is checked first, so an unknown state is reported before any registration error.
    if (inscricaoValida(q)) return;
    ui::Dialogs::error(ui::tx("A Inscrição Estadual não é válida !"));
    if (DBEdit2->isVisible()) DBEdit2->setFocus();
    throw db::Abort();
}

}  // namespace company
