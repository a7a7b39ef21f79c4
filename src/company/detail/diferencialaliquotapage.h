// Sheet "Diferencial de Alíquota" of "EFD": registers C197, D197 and D737 with the way they
// consider the rate differential, and the automatic adjustments of register E110.
#pragma once

#include <QLabel>

#include "detalhepage.h"

namespace company {

class DiferencialAliquotaPage : public DetalhePage {
public:
    DiferencialAliquotaPage(TF_EmpresaDetalhe* janela, QWidget* tab);

    ui::DBCheckBox* chkRegistroC197;
    QLabel* lblDiferencialC197;
    ui::DBRadioGroup* DBR_DiferencialAliquotaC197;
    ui::DBCheckBox* chkRegistroD197;
    QLabel* lblDiferencialD197;
    ui::DBRadioGroup* DBR_DiferencialAliquotaD197;
    ui::DBCheckBox* CkB_GeraAjusteDifalE110;
    ui::DBCheckBox* CkB_GeraOutrosCredDifalE110;
    ui::DBRadioGroup* RdG_OutrosCreditosDifal;
    ui::DBCheckBox* CkB_GeraOutrosDebDifalE110;
    ui::DBCheckBox* CkB_GeraExtraApuracaoDifalE110;
    ui::DBCheckBox* CkB_GeraRegistroE116Difal;
    ui::DBCheckBox* CkB_GERAR_REGISTRO_D737;
    QLabel* lblDiferencialD737;
    ui::DBRadioGroup* RdG_CONS_DIF_ALIQUOTA_D737;

    // Steps of the show preparation.
    void preparaOpcoesEfd();
    void habilitaCamposDifalE110(bool on);

private:
    QWidget* diferencial(QWidget* tab, ui::DBCheckBox* box, QLabel*& label,
                         ui::DBRadioGroup*& group, const char* name, const char* column);
    void chkRegistroC197Click();
    void chkRegistroD197Click();
    void CkB_GERAR_REGISTRO_D737Click();
    void habilitaCamposRegistroD737(bool on);
    void CkB_GeraAjusteDifalE110Click();
};

}  // namespace company
