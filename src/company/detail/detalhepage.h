// A page of the company detail window: it makes its controls on the tab the window gives
// it, keeps them and runs their handlers. The record, its lookups and its save belong to
// the window; a page reaches them through here.
#pragma once

#include <QObject>

#include "company/pagebuilder.h"
#include "ui/grid.h"

namespace forms {
class TF_DetailGrid2;
}

namespace company {

class TF_Empresa;
class TF_EmpresaDetalhe;
struct SqlGravacaoRegistro;

class DetalhePage : public QObject {
public:
    explicit DetalhePage(TF_EmpresaDetalhe* janela);

protected:
    TF_EmpresaDetalhe* janela() const { return janela_; }
    PageBuilder& builder() const;
    ui::DataSource* ds() const;
    db::Query* row() const;
    TF_Empresa* lista() const;
    // A register of the company: a list with cached updates, written at once by its dialog.
    static void preparaRegistro(db::Query* q, db::UpdateSQL* u, ui::DataSource* ds,
                                const QStringList& sql, const SqlGravacaoRegistro& grava);
    // The register's writes leave the company's history (`grava` names its table and key).
    static void registraHistorico(db::Query& q, const SqlGravacaoRegistro& grava);
    // A list of the company's own, opened on the company being shown.
    void abreRegistro(db::Query* q) const;
    // The row refers to the company: a company being typed is saved first, and a refused
    // save adds nothing.
    void adicionaRegistro(forms::TF_DetailGrid2* dialogo, db::Query* lista) const;
    // Saves the company so that a row of its registers can refer to it, and edits it again.
    void gravaEmpresaAntes() const;
    // A register's change written at once, outside the company's save.
    static void gravaImediato(db::Query& q);
    // A register row added with its chosen code and written at once.
    static void acrescentaImediato(db::Query& q, const QString& coluna, double valor);

private:
    TF_EmpresaDetalhe* janela_;
};

void reabre(db::Query* q);

}  // namespace company
