// The company detail window: the company record of the list window, edited modally.
#pragma once

#include "forms/detailgrid.h"

#include <QLabel>

namespace company {

class TF_Empresa;

class TF_EmpresaDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_EmpresaDetalhe(TF_Empresa* lista);

    QWidget* Panel1;  // the header: code and company name
    QLabel* Label1;
    ui::DBEdit* DBEdit1;
    QLabel* Label2;
    ui::DBEdit* DBEdit2;

protected:
    void FormShow() override;

private:
    TF_Empresa* lista_;
};

}  // namespace company
