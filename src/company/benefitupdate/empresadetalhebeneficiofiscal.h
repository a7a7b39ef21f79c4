// The ICMS benefit code update: fetches the official table of the company's state from the
// fiscal web service into the shared local copy, lists where the company's register
// diverges from it, and writes the corrections the user picks and marks.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <functional>

#include "db/query.h"
#include "forms/filtro.h"
#include "servicofiscal.h"
#include "ui/tableview.h"

namespace company {

class TF_EmpresaDetalheBeneficioFiscal : public forms::TFilter5 {
    Q_OBJECT
public:
    explicit TF_EmpresaDetalheBeneficioFiscal(QWidget* parent = nullptr);

    double codigo_empresa = 0;

    ui::SpeedButton* btnAtualizar;
    QWidget* pnlDadosEmpresa;
    ui::DBText* lblEmpresa;
    ui::DBText* lblUF;
    // Says, in the window, when the official table could not be read now and the list
    // stands on the copy kept from the last load, or what of the answer was left out.
    QLabel* lblSituacaoTabela;
    ui::TableGrid* grdBeneficioFiscalDivergente;
    ui::SpeedButton* b_SelecionarTodosEtqOV;
    ui::SpeedButton* b_DesmarcarTodosEtqOv;
    ui::SpeedButton* b_InverterSelecaoEtqOV;
    QLabel* pnlAguarde;
    QProgressBar* ProgressBar1;
    db::Query* q_Empresa;
    db::Query* Q_BeneficioFiscal_Divergente;
    db::Query* Q_BeneficioFiscal_WS;
    db::UpdateSQL* usq_BeneficioFiscal_WS;
    ui::DataSource* ds_Empresa;
    ui::DataSource* DS_BeneficioFiscal_Divergente;

    // The service call of the load; tests put an answer of their own here.
    std::function<RespostaServicoFiscal(const QString& base, const QString& uf, QWidget* parent)>
        servicoFiscal = consultaServicoFiscal;

    void FormActivate();
    // Whether the window may close: asks when rows are left.
    bool FormClose();
    void AplicaCorrecao();
    void MarcaRegistros(const QString& modo);
    void GravaBeneficiosWS(const QByteArray& resposta);
    void CarregaDivergencias();
    // The search button (and F3) of the current row's suggested code.
    void BotaoCodigoSugeridoClick();
    void Q_BeneficioFiscal_DivergenteBeforePost(db::Query& q);
    // The grid's column of each field shown.
    int coluna(const QString& field) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Consulta {
        bool ok = false;
        QByteArray resposta;
        QString status;
    };
    void buildGrid();
    void buildBottom();
    void mostraTitulos();
    void AtualizaTabelaBeneficios();
    void LimpaBeneficiosWS();
    Consulta ConsultaBeneficiosWS();
    void mostraSituacaoTabela();
    void listaCopiaGuardada();
    QString SelecionaBeneficioSugerido();
    QString PesquisaBeneficio(const QString& sql);
    QString OperacaoBeneficio(const QString& codigo);
    double contaCodigo(const QStringList& sql, const QString& codigo);
    void aplicaLinha();
    void zeraProgresso();
    QString uf() const;
    QString cst() const;

    bool ativado_ = false;
    bool fechando_ = false;
    QString falhaTabela_;  // why the last load read no table (empty: it did)
    int outrasUfs_ = 0;    // rows of the last answer left out as another state's
};

}  // namespace company
