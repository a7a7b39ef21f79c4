// The dialog of one row of the company's tax-substitute register: a state and the
// company's state registration there. Bound to the detail window's list of the register,
// which the form base saves at once, apart from the company record.
#pragma once

#include "company/lookup.h"
#include "forms/detailgrid.h"

namespace company {

class TF_EmpresaDetalheSubstitutoTributario : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_EmpresaDetalheSubstitutoTributario(ui::DataSource* DS_Substituto,
                                                   QWidget* parent = nullptr);

    QLabel* Label1;
    ui::DBEdit* DBEdit1;  // UF; leaving it, F3 and b_uf are the lookup pattern
    ui::SpeedButton* b_uf;
    ui::DBText* DBText1;
    QLabel* Label2;
    ui::DBEdit* DBEdit2;  // Inscrição Estadual

    // The state's lookup, as data for the statement corpus.
    static QList<LookupEntry> lookupEntries();
    // Before the row is written, however it was typed: the state in capitals and one of the
    // units, its registration valid there when the configuration asks for the check.
    void ValidaLinha(db::Query& q);

protected:
    void FormShow() override;

private:
    // The registration must be valid for the row's state when the configuration asks for it.
    void DBEdit2Exit();
    bool inscricaoValida(db::Query& q) const;

    ui::DataSource* ds_;
};

extern TF_EmpresaDetalheSubstitutoTributario* F_EmpresaDetalheSubstitutoTributario;

}  // namespace company
