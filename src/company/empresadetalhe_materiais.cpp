// Page "Parâmetros Materiais": purchasing limits.
#include "empresadetalhe.h"

namespace company {

void TF_EmpresaDetalhe::buildMateriais(QWidget* page) {
    const PageBuilder& b = pages_;
    Rows rows(page);
    rows.wide(b.check(page, "AdrockDBCheckBox1",
                      QStringLiteral("Comprar Estoque c/ Aplicação Direta"),
                      "PERMITIR_DIRETA_ESTOQUE"));
    rows.add(QStringLiteral("Limite Compra Simples"),
             b.edit(page, "DBEdit34", "LIMITE_COMPRA_SIMPLES"));
    // The same column as on "Conta Contábil".
    rows.add(QStringLiteral("Índice Preço Prazo"), b.edit(page, "DBEdit35", "INDICE_PRECO_PRAZO"));
    rows.end();
}

}  // namespace company
