// The company detail window: the company record of the list window, edited modally, in
// pages; every code field described through the lookup pattern.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "company/pagebuilder.h"
#include "forms/detailgrid.h"
#include "ui/grid.h"
#include "ui/translation.h"

class TCheckCPF;

namespace company {

class TF_Empresa;
class TF_EmpresaDetalhePagamentoRecebimento;
class TF_EmpresaDetalheSubstitutoTributario;
class TF_EmpresaDetalheBeneficioFiscalICMS;
struct SqlGravacaoRegistro;

class TF_EmpresaDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_EmpresaDetalhe(TF_Empresa* lista);
    ~TF_EmpresaDetalhe() override;

    QWidget* Panel1;  // the header: code and company name
    QLabel* Label1;
    ui::DBEdit* DBEdit1;
    QLabel* Label2;
    ui::DBEdit* DBEdit2;
    QTabWidget* PageControl1;

    // "Dados"
    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit77;
    ui::DBEdit* DBEdit7;
    ui::DBEdit* DBEdit70;
    ui::DBMaskEdit* DBEdit8;
    ui::SpeedButton* sbPesquisaCEP;
    ui::DBRadioGroup* DBRadioGroup1;
    QLabel* Label10;
    ui::DBMaskEdit* cxDBMaskEdit2;
    ui::DBEdit* DBEdit13;
    ui::DBEdit* DBEdit73;
    ui::DBEdit* DBEdit12;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBLookupComboBox* DBLookupComboBox2;
    ui::DBImage* DBImage1;
    db::Query* Q_Atividade;
    db::Query* Q_Regime_Tributario;
    db::Query* Q_PublicacaoSerasa;
    TCheckCPF* CheckCPF1;

    // "Parâmetros Financeiros"
    QTabWidget* pgParam;
    QTabWidget* PGCredCob;
    ui::SpeedButton* b_pgto_receb;

    // "Parâmetros Vendas"
    QLabel* Label41;
    ui::DBEdit* DBEdit30;

    // "Parâmetros Contábeis/Fiscais"
    QTabWidget* pgcParametrosConFis;
    QWidget* tabContabilidade;
    QWidget* tabFiscal;
    QTabWidget* PageControl2;  // on "Fiscal"
    QTabWidget* PageControl3;  // on "EFD"

    // "Nova Gia"
    ui::CxDBDateEdit* cxDBDateEdit1;
    ui::CxDBDateEdit* cxDBDateEdit2;
    ui::DBGrid* Grid_CFOPSubstituido;
    ui::SpeedButton* Btn_InserirCFOPSubstituido;
    ui::SpeedButton* Btn_ExcluirCFOPSubstituido;
    db::Query* Qr_CFOP_Substituido;
    db::UpdateSQL* Upd_CFOP_Substituido;
    ui::DataSource* DS_CFOP_Substituido;

    // "PIS/COFINS"
    ui::DBRadioGroup* rdgIncidenciaTributaria;
    QWidget* pnl_ajuste;
    ui::DBLookupComboBox* dbl_codigo_ajuste;
    QGroupBox* gpbUtilizarMetodos;
    ui::DBCheckBox* cbxUtilizarMetodos;
    ui::DBEdit* edtAliquotaPisA;
    ui::DBEdit* edtAliquotaCofinsA;
    ui::DBEdit* edtAliquotaPisB;
    ui::DBEdit* edtAliquotaCofinsB;
    ui::DBEdit* edtAliquotaPisC;
    ui::DBEdit* edtAliquotaCofinsC;
    QGroupBox* gpbLancaAutomatico;
    ui::DBCheckBox* cbxLancaAutomatico;
    ui::DBLookupComboBox* cmbTipoCredito;
    ui::DBLookupComboBox* cmbCodigoAjuste;
    ui::DBEdit* edtMotivoMI;
    ui::DBEdit* edtMotivoEX;
    ui::DBEdit* edtAliqPisAut;
    ui::DBEdit* edtAliqCofinsAut;
    db::Query* q_ajuste;
    db::Query* qryTipoCredito;
    db::Query* qryCodigoAjuste;

    // "Fundepec"
    QWidget* tbsFundepec;
    ui::DBEdit* edtInscricaoFundepec;

    // "EFD"
    ui::DBComboBox* DBComboBox1;
    ui::DBLookupComboBox* DBLookupComboBox3;
    db::Query* Q_FormaEscrituracao;
    ui::CxDBDateEdit* cxDBDateEdit3;
    // "Registro 1601"
    ui::DBCheckBox* chkRegistro1601;
    ui::DBCheckBox* CkB_Movimanto_Manual;
    ui::DBCheckBox* CkB_Movimanto_ContaReceber;
    ui::DBCheckBox* CkB_Movimanto_ContraPartida;
    ui::DBCheckBox* CkB_Movimanto_ExtratoBancario;
    ui::DBGrid* Grid_EmpresaHistoricoBancarioEfd;
    ui::SpeedButton* BtnInserirRegistro1601;
    ui::SpeedButton* BtnExcluirRegistro1601;
    db::Query* Qr_HistoricoBancarioEFD;
    db::UpdateSQL* Upd_HistoricoBancarioEFD;
    ui::DataSource* DS_HistoricoBancarioEFD;
    // "Diferencial de Alíquota"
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
    // "Portaria CAT 66/2018"
    ui::DBCheckBox* CkB_GeraRegistroC197PortariaCAT;
    ui::DBCheckBox* CkB_GeraRegistroD197PortariaCAT;
    ui::DBEdit* Edit_CodigoAjusteIsentasPortairaCat66;
    ui::DBEdit* Edit_CodigoAjusteICMS_ST_Subistituido;

    // "Fundersul"
    QWidget* TabSheet12;
    ui::DBEdit* DBEdit82;
    ui::DBCheckBox* AdrockDBCheckBox2;
    ui::DBEdit* DBEdit83;
    ui::DBEdit* DBEdit86;
    ui::SpeedButton* B_Objeto_Custo;
    db::Query* Q_ContaContabil;

    // "Parâmetros Internet"
    ui::DBCheckBox* dbCheckServidorAutenticado;
    QWidget* pnlAutenticacaoCompra;
    QWidget* pnlAutenticacaoFinanc;
    QWidget* pnlAutenticacaoFaturamento;
    QLabel* lblEmailPontoDeVenda;
    ui::DBEdit* edtEmailPontoDeVenda;
    QWidget* pnlEmailPontoDeVenda;
    ui::DBCheckBox* cbEmailPontoDeVenda;
    ui::DBEdit* edtSenhaEmailPontoDeVenda;
    ui::DBCheckBox* DBCheckBox2;
    ui::DBEdit* DBEdit46;
    ui::DBEdit* DBEdit47;
    ui::DBEdit* DBEdit48;

    // Every lookup of the window by its code column.
    LookupField* lookup(const QString& codeColumn) const;
    const QList<LookupField*>& lookups() const { return pages_.lookups(); }
    // The lookups of every page, as the pages make them.
    static QList<LookupEntry> lookupEntries();
    // The edit of a column (the first one bound to it).
    ui::DBEdit* editOf(const QString& column) const;

    QString MascaraCNPJ();
    // Turns the window to a page by the (Portuguese) captions of its tabs, outermost first.
    void mostraPagina(const QStringList& captions);
    // Resolves the Fundersul account number into its key and applies the account's cost
    // object rules; Q_ContaContabil keeps the account read.
    void verifica_conta_contabil(double conta);

protected:
    // As large as its pages need, where the screen has the room.
    QSize preferredSize() const override;
    void FormShow() override;
    bool registroAlterado() const override;

private:
    // One routine per page, each in its own file (empresadetalhe_<page>.cpp) with the
    // lookups of its page.
    void buildDados(QWidget* page);
    void buildFinanceiros(QWidget* page);
    void buildContaContabil(QTabWidget* tabs);
    void buildCreditoCobranca(QTabWidget* tabs);
    void buildAgricolas(QWidget* page);
    void buildVendas(QWidget* page);
    void buildMateriais(QWidget* page);
    void buildInternet(QWidget* page);
    void buildEmail(QWidget* mail);
    void buildProxy(QWidget* internet);
    void buildContabeis(QWidget* page);
    void buildContabilidade(QWidget* tab);
    void buildFiscal(QWidget* tab);
    void buildFiscalRodape(QWidget* tab);
    void buildNovaGia(QWidget* tab);
    void buildCFOPSubstituido(QWidget* group);
    void buildProsoft(QWidget* tab);
    void buildPrestacaoServico(QWidget* tab);
    void buildPisCofins(QWidget* tab);
    void buildMetodos(QWidget* tab);
    void buildFundepec(QWidget* tab);
    void buildEfd(QWidget* tab);
    void buildRegistro1601(QWidget* tab);
    void buildHistoricoBancarioEfd(QWidget* tab);
    void buildDiferencialAliquota(QWidget* tab);
    void buildPortariaCAT66(QWidget* tab);
    QWidget* diferencial(QWidget* tab, ui::DBCheckBox* box, QLabel*& label,
                         ui::DBRadioGroup*& group, const char* name, const char* column);
    void buildFundersul(QWidget* tab);
    static QList<LookupEntry> lookupsDados();
    static QList<LookupEntry> lookupsFinanceiros();
    static QList<LookupEntry> lookupsVendas();
    static QList<LookupEntry> lookupsFundersul();
    static QList<LookupEntry> lookupsContabeis();
    LookupScope scope() const;
    db::Query* row() const;
    void DBEdit8Exit();
    void sbPesquisaCEPClick();
    void DBRadioGroup1Click();
    void DBEdit12Exit();
    void DBEdit13Exit();
    void DBEdit2Exit();
    void DBImage1DblClick();
    void DBCheckBox2Click();
    void habilitaProxy(bool on);
    void dbCheckServidorAutenticadoClick();
    void avisaSenhasIlegiveis();
    void verificaEmpenho();
    void ajustaCPFCNPJ();
    void preparaFundersul();
    // The show preparation's steps of the fiscal pages, in the order they run.
    void mostraPrimeirasFolhasFiscais();
    void reabreListas();
    void mostraEmailPontoDeVenda();
    static void reabre(db::Query* q);
    void preparaOpcoesEfd();
    void preparaRegistro1601Efd();
    void reabreCFOPSubstituido();
    void preparaPortariaEfd();
    // "Fiscal"
    void tabFiscalShow();
    void Qr_CFOP_SubstituidoBeforeOpen(db::Query& q);
    void Qr_CFOP_SubstituidoAfterOpen(db::Query& q);
    void Qr_CFOP_SubstituidoAfterInsert(db::Query& q);
    void Qr_CFOP_SubstituidoAfterPost(db::Query& q);
    void Btn_InserirCFOPSubstituidoClick();
    void Btn_ExcluirCFOPSubstituidoClick();
    // Saves the company so that a row of its registers can refer to it, and edits it again.
    void gravaEmpresaAntes();
    // "EFD"
    void HabilitaCamposRegistro1601(bool Situacao);
    void chkRegistro1601Click();
    void habilitaExclusaoRegistro1601();
    void Qr_HistoricoBancarioEFDBeforeOpen(db::Query& q);
    void Qr_HistoricoBancarioEFDAfterInsert(db::Query& q);
    void Qr_HistoricoBancarioEFDAfterPost(db::Query& q);
    void BtnInserirRegistro1601Click();
    void BtnExcluirRegistro1601Click();
    void chkRegistroC197Click();
    void chkRegistroD197Click();
    void CkB_GERAR_REGISTRO_D737Click();
    void habilitaCamposRegistroD737(bool on);
    void CkB_GeraAjusteDifalE110Click();
    void habilitaCamposDifalE110(bool on);
    void habilitaCamposPortariaCAT66();
    // A register's change written at once, outside the company's save.
    void gravaImediato(db::Query& q);
    // A register row added with its chosen code and written at once.
    static void acrescentaImediato(db::Query& q, const QString& coluna, double valor);
    // "PIS/COFINS"
    void rdgIncidenciaTributariaClick();
    void cbxUtilizarMetodosClick();
    void habilitaCamposMetodos(bool Situacao);
    void cbxLancaAutomaticoClick();
    void habilitaCamposMetodosAut(bool Situacao);
    void habilitaTituloFundersul(bool on);
    void habilitaObjetoCusto(bool on);
    void AdrockDBCheckBox2Click();
    void DBEdit83Exit();
    QString B_Objeto_CustoSearch();
    void DBEdit86Exit();

    TF_Empresa* lista_;
    ui::DataSource* ds_;
    PageBuilder pages_;
    TF_EmpresaDetalhePagamentoRecebimento* pagamentos_ = nullptr;
    QVector<db::Value> preparado_;  // the record as the show preparation left it

    // Registers: tax substitutes and ICMS benefits
public:
    // "Substituto Tributário" (empresadetalhe_substituto.cpp)
    QWidget* TabSheet8 = nullptr;
    ui::Button* b_adiciona = nullptr;
    ui::Button* b_modifica = nullptr;
    ui::Button* b_exclui = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    db::Query* Q_Substituto = nullptr;
    db::UpdateSQL* Upd_Substituto = nullptr;
    ui::DataSource* DS_Substituto = nullptr;
    // "Benefício Fiscal ICMS" of "Fiscal" (empresadetalhe_beneficio.cpp)
    QGroupBox* grbBeneficioFiscal = nullptr;
    ui::DBCheckBox* ckb_beneficioFiscal = nullptr;
    QWidget* pnlBeneficioFiscal = nullptr;
    QWidget* pnlBeneficioFiscalAtualizacao = nullptr;
    ui::SpeedButton* btnAtualizacaoBeneficio = nullptr;
    ui::DBGrid* grdEmpresaCST = nullptr;
    ui::SpeedButton* btnInserirBeneficioFiscal = nullptr;
    ui::SpeedButton* btnExcluirBeneficioFiscal = nullptr;
    ui::SpeedButton* btnAlterarBeneficioFiscal = nullptr;
    db::Query* qryEmpresaCST = nullptr;
    db::UpdateSQL* udsEmpresaCST = nullptr;
    ui::DataSource* dsEmpresaCST = nullptr;

private:
    void buildSubstituto(QWidget* page);
    void buildBeneficioFiscal(QWidget* tab);
    static void preparaRegistro(db::Query* q, db::UpdateSQL* u, ui::DataSource* ds,
                                const QStringList& sql, const SqlGravacaoRegistro& grava);
    // Both lists of the company being shown.
    void abreRegistros();
    void abreRegistro(db::Query* q);
    void adicionaRegistro(forms::TF_DetailGrid2* dialogo, db::Query* lista);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void Q_SubstitutoAfterInsert(db::Query& q);
    // The buttons of the benefit list and its update follow "Exige Código de Benefício
    // Fiscal"; nothing is written.
    void ckb_beneficioFiscalClick();
    void btnAtualizacaoBeneficioClick();
    void btnInserirBeneficioFiscalClick();
    void btnAlterarBeneficioFiscalClick();
    void btnExcluirBeneficioFiscalClick();
    void grdEmpresaCSTDBTbDblClick();
    void qryEmpresaCSTAfterInsert(db::Query& q);
    void qryEmpresaCSTBeforePost(db::Query& q);
    // Of one CST, either one row for both operations or at most one per operation.
    void validaBeneficioFiscalDuplicado(const QString& cst, const QString& operacao, double id,
                                        double empresa);
    TF_EmpresaDetalheSubstitutoTributario* substitutos_ = nullptr;
    TF_EmpresaDetalheBeneficioFiscalICMS* beneficios_ = nullptr;
};

extern TF_EmpresaDetalhePagamentoRecebimento* F_EmpresaDetalhePagamentoRecebimento;

}  // namespace company
