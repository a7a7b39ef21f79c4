// Sheet "EFD" of "Fiscal": the company's digital tax bookkeeping settings (profile, form,
// optional blocks) and, on its own page control, register 1601, the rate differential and
// the CAT 66/2018 ordinance, each a page of its own.
#pragma once

#include <QTabWidget>

#include "detalhepage.h"

namespace company {

class Registro1601Page;
class DiferencialAliquotaPage;
class PortariaCat66Page;

class EfdPage : public DetalhePage {
public:
    EfdPage(TF_EmpresaDetalhe* janela, QWidget* tab);

    QTabWidget* PageControl3;
    db::Query* Q_FormaEscrituracao;

    Registro1601Page* registro1601() const { return registro1601_; }
    DiferencialAliquotaPage* diferencial() const { return diferencial_; }
    PortariaCat66Page* portaria() const { return portaria_; }

    // Steps of the show preparation, run in their places among the other pages' steps.
    void preparaRegistro1601Efd();
    void preparaPortariaEfd();

private:
    ui::DBComboBox* DBComboBox1;
    ui::DBLookupComboBox* DBLookupComboBox3;
    ui::CxDBDateEdit* cxDBDateEdit3;
    Registro1601Page* registro1601_;
    DiferencialAliquotaPage* diferencial_;
    PortariaCat66Page* portaria_;
};

}  // namespace company
