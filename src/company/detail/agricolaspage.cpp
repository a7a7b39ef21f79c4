// Page "Parâmetros Agrícolas": load, activity code, CAT ordinance and inspection service.
#include "agricolaspage.h"

#include "ui/translation.h"

namespace company {

// Each field is bound to its column by name. Fields sharing a row are made in separate statements
// before the row is added, in the order they appear.
AgricolasPage::AgricolasPage(TF_EmpresaDetalhe* janela, QWidget* page) : DetalhePage(janela) {
    const PageBuilder& b = builder();
    Rows rows(page);
    // The load field and its unit label "Ton." share one row.
    rows.add(
        ui::tx("Parâmetros da Carga"),
        inRow(page, {b.edit(page, "DBEdit25", "PARAMETROS_CARGA"), new QLabel(ui::tx("Ton."))}));
    rows.add(ui::tx("Código de Atividade Econômica"), b.edit(page, "DBEdit26", "CAE"));
    ui::DBEdit* portaria = b.edit(page, "DBEdit27", "PORTARIA_CAT");
    ui::DBEdit* ano = b.edit(page, "DBEdit81", "ANO_PORTARIA_CAT");
    rows.add(ui::tx(" Portaria do CAT"), portaria, ui::tx("Ano"), ano);
    // TIPO_INSPECAO stores one of the three texts as chosen. The registration number goes in
    // column SIF, beside it on an untitled row.
    ui::DBComboBox* tipo = b.combo(
        page, "cmbTipoInspecao",
        {QStringLiteral("SIF"), QStringLiteral("SIE"), QStringLiteral("SIM")}, "TIPO_INSPECAO");
    rows.add({}, inRow(page, {tipo, b.edit(page, "DBEdit45", "SIF")}, 1));
    rows.end();
}

}  // namespace company
