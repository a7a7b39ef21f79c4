// Page "Parâmetros Materiais": purchasing limits.
#include "empresadetalhe.h"
#include "ui/translation.h"

namespace company {

void TF_EmpresaDetalhe::buildMateriais(QWidget* page) {
    const PageBuilder& b = pages_;
    Rows rows(page);
    rows.wide(b.check(page, "AdrockDBCheckBox1", ui::tx("Comprar Estoque c/ Aplicação Direta"),
                      "PERMITIR_DIRETA_ESTOQUE"));
    rows.add(ui::tx("Limite Compra Simples"), b.edit(page, "DBEdit34", "LIMITE_COMPRA_SIMPLES"));
    // The same column as on "Conta Contábil".
    rows.add(ui::tx("Índice Preço Prazo"), b.edit(page, "DBEdit35", "INDICE_PRECO_PRAZO"));
    rows.end();
}

}  // namespace company
