// Page "Parâmetros Materiais": purchasing limits.
#include "materiaispage.h"

#include "ui/translation.h"

namespace company {

MateriaisPage::MateriaisPage(TF_EmpresaDetalhe* janela, QWidget* page) : DetalhePage(janela) {
    const PageBuilder& b = builder();
    Rows rows(page);
    rows.wide(b.check(page, "AdrockDBCheckBox1", ui::tx("Comprar Estoque c/ Aplicação Direta"),
                      "PERMITIR_DIRETA_ESTOQUE"));
    rows.add(ui::tx("Limite Compra Simples"), b.edit(page, "DBEdit34", "LIMITE_COMPRA_SIMPLES"));
    // The same column as on "Conta Contábil".
    rows.add(ui::tx("Índice Preço Prazo"), b.edit(page, "DBEdit35", "INDICE_PRECO_PRAZO"));
    rows.end();
}

}  // namespace company
