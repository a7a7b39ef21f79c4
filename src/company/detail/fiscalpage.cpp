// Sheet "Fiscal" of "Parâmetros Contábeis/Fiscais": the tax flags above its page control
// and the check boxes below it, the sheets without rules of their own ("Prosoft", "Registro
// Prestação Serviço", "Fundepec"), and the pages of the others.
#include "fiscalpage.h"

#include <QVBoxLayout>

#include "beneficiopage.h"
#include "efdpage.h"
#include "empresadetalhe_sql.h"
#include "fundersulpage.h"
#include "novagiapage.h"
#include "piscofinspage.h"
#include "ui/translation.h"

namespace company {

namespace {

// Both ISS lookups use TAVRO_FIS.TIPO_IMPOSTO with key CODIGO_TIPO_IMPOSTO and one search. Only
// the company column, the widget names and the description column differ.
LookupEntry tipoImposto(const char* column, const char* edit, const char* button, const char* text,
                        const char* description) {
    return {edit,
            button,
            text,
            {.codeColumn = QLatin1String(column),
             .tabela = QStringLiteral("TAVRO_FIS.TIPO_IMPOSTO"),
             .campo = QStringLiteral("DESCRICAO"),
             .chave = QStringLiteral("CODIGO_TIPO_IMPOSTO"),
             .descriptionColumn = QLatin1String(description),
             .search = [](const LookupScope&) { return SqlPesquisaTipoImposto(); }}};
}

// Order matters: buildPrestacaoServico takes index 0 as ISS and index 1 as retained ISS.
QList<LookupEntry> tiposImposto() {
    return {tipoImposto("CODIGO_TIPO_IMPOSTO_ISS", "DBEdit74", "b_tipoImpostoISS", "DBText38",
                        "DESC_TIPO_IMPOSTO_ISS"),
            tipoImposto("CODIGO_TIPO_IMPOSTO_ISS_RETIDO", "DBEdit75", "b_tipoImpostoISSRetido",
                        "DBText39", "DESC_TIPO_IMPOSTO_ISS_RETIDO")};
}

}  // namespace

// Only the two tax-type lookups; the sub-pages made in the constructor add nothing here.
QList<LookupEntry> FiscalPage::lookupEntries() {
    return tiposImposto();
}

FiscalPage::FiscalPage(TF_EmpresaDetalhe* janela, QWidget* tab) : DetalhePage(janela) {
    QList<QWidget*> fiscal;
    // fiscal receives one sheet per listed pair, in list order, so fiscal[0] is Nova Gia through
    // fiscal[7] Benefício Fiscal ICMS. Every index used below depends on this order.
    PageControl2 = pageControl(tab, "PageControl2",
                               {{"TabSheet10", ui::tx("Nova Gia")},
                                {"TabSheet11", ui::tx("Prosoft")},
                                {"TabSheet9", ui::tx("Registro Prestação Serviço")},
                                {"TabSheet12", ui::tx("Fundersul")},
                                {"tbsPisCofins", ui::tx("PIS/COFINS")},
                                {"TabSheet13", ui::tx("EFD")},
                                {"tbsFundepec", ui::tx("Fundepec")},
                                {"TabSheet14", ui::tx("Benefício Fiscal ICMS")}},
                               fiscal);
    // Must run after pageControl, because buildFlags places PageControl2 in the layout it creates
    // on tab. It must also run before buildRodape, which appends to that same layout.
    buildFlags(tab);
    novaGia_ = new NovaGiaPage(janela, fiscal[0]);
    buildProsoft(fiscal[1]);
    buildPrestacaoServico(fiscal[2]);
    // Fundersul is the only sub-page that also receives PageControl2.
    fundersul_ = new FundersulPage(janela, fiscal[3], PageControl2);
    pisCofins_ = new PisCofinsPage(janela, fiscal[4]);
    // Kept so tabFiscalShow can find the Fundepec sheet and toggle its visibility.
    tbsFundepec = fiscal[6];
    buildFundepec(tbsFundepec);
    beneficio_ = new BeneficioPage(janela, fiscal[7]);
    // Made after the sheets before it: the order of making is the order of Enter.
    efd_ = new EfdPage(janela, fiscal[5]);
    buildRodape(tab);
}

// The tax flags above the page control of the fiscal settings.
void FiscalPage::buildFlags(QWidget* tab) {
    const PageBuilder& b = builder();
    auto* flags = new QWidget(tab);
    auto* grid = new QGridLayout(flags);
    grid->setContentsMargins(4, 4, 4, 0);
    const QList<ui::DBCheckBox*> above = {
        b.check(flags, "DBCheckBox6", ui::tx("Incidência de IPI"), "INCIDE_IPI"),
        b.check(flags, "DBCheckBox7", ui::tx("Incidência de ISS no valor total da NF"),
                "INCIDE_ISS"),
        b.check(flags, "DBCheckBox8", ui::tx("Deduz ICMS da Base de Cálculo do PIS"),
                "DEDUZ_ICMS_PIS"),
        b.check(flags, "DBCheckBox9", ui::tx("Deduz ICMS da Base de Cálculo do Cofins"),
                "DEDUZ_ICMS_COFINS"),
        b.check(flags, "DBCheckBox10",
                ui::tx("Incluir Valor Frete CIF Na Observação Registro Saída"),
                "INCLUIR_FRETE_CIF_REG_SAIDA"),
        b.check(flags, "chkGrandePorte", ui::tx("Empresa de Grande Porte"),
                "EMPRESA_GRANDE_PORTE")};
    // Two columns: box i goes to row i/2, column i%2, so the six boxes fill three rows. For
    // example, i=5 (Grande Porte) lands at row 2, column 1.
    for (int i = 0; i < above.size(); ++i) grid->addWidget(above[i], i / 2, i % 2);

    auto* v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(flags);
    // Stretch 1 gives the page control all the height the flags leave.
    v->addWidget(PageControl2, 1);
    // The Fundepec sheet's visibility is recomputed each time this tab is shown.
    watchShow(tab, [this] { tabFiscalShow(); });
}

// Made after the sheets above them, so that Enter reaches them last.
void FiscalPage::buildRodape(QWidget* tab) {
    const PageBuilder& b = builder();
    auto* fecp = new QWidget(tab);
    auto* below = new QHBoxLayout(fecp);
    below->setContentsMargins(4, 0, 4, 4);
    below->addWidget(b.check(fecp, "DBCB_DEDUZ_FECP_BASE_PIS",
                             ui::tx("Deduz FECP da Base de Cálculo do PIS"),
                             "DEDUZ_FECP_BASE_PIS"));
    below->addWidget(b.check(fecp, "DBCB_DEDUZ_FECP_BASE_COFINS",
                             ui::tx("Deduz FECP da Base de Cálculo do Cofins"),
                             "DEDUZ_FECP_BASE_COFINS"));
    // The trailing stretch keeps both FECP boxes packed at the left.
    below->addStretch(1);
    // tab->layout() is the QVBoxLayout created in buildFlags, so this call depends on buildFlags
    // having run first.
    tab->layout()->addWidget(fecp);
}

void FiscalPage::buildProsoft(QWidget* tab) {
    Rows rows(tab);
    rows.add(ui::tx("Código Contábil Entrada"),
             builder().edit(tab, "DBEdit66", "COD_CONTABIL_CLASSIF_ENTRADA"));
    rows.add(ui::tx("Código Contábil Saída"),
             builder().edit(tab, "DBEdit67", "COD_CONTABIL_CLASSIF_SAIDA"));
    rows.wide(builder().check(tab, "DBCheckBox3", ui::tx("Visualizar campos Prosoft"),
                              "VISUALIZA_DADOS_PROSOFT"));
    rows.end();
}

void FiscalPage::buildPrestacaoServico(QWidget* tab) {
    Rows rows(tab);
    const QList<LookupEntry> tipos = tiposImposto();
    // Index 0 of tiposImposto is the ISS entry, index 1 the retained ISS one.
    rows.add(ui::tx("Tipo imposto ISS"), builder().lookup(tab, tipos[0]));
    rows.add(ui::tx("Tipo Imposto ISS Retido"), builder().lookup(tab, tipos[1]));
    rows.end();
}

void FiscalPage::buildFundepec(QWidget* tab) {
    Rows rows(tab);
    // Kept in a member, unlike the other edits of these sheets.
    edtInscricaoFundepec = builder().edit(tab, "edtInscricaoFundepec", "NUMERO_INSCRICAO_FUNDEPEC");
    rows.add(ui::tx("Cred. Fundepec"), edtInscricaoFundepec);
    rows.end();
}

// Only companies of Goiás pay the Fundepec levy; the state is compared exactly as stored.
void FiscalPage::tabFiscalShow() {
    // With no active row, the sheet keeps whatever visibility it last had.
    if (!row()->active()) return;
    const bool goias = row()->fieldByName(QStringLiteral("UF"))->asString() == u"GO";
    // Any UF other than GO, including an empty one, hides the sheet. indexOf finds the sheet each
    // time rather than relying on its position in the list.
    PageControl2->setTabVisible(PageControl2->indexOf(tbsFundepec), goias);
}

}  // namespace company
