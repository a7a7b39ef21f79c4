// Page "Parâmetros Contábeis/Fiscais": the sheets "Contabilidade" (the tax accounts) and
// "Fiscal" (the tax flags and, on its page control, the fiscal settings); on the "EFD"
// sheet the page control of the EFD registers. The larger sheets of "Fiscal" live in their
// own files (empresadetalhe_novagia.cpp, empresadetalhe_piscofins.cpp, ...).
#include <QVBoxLayout>

#include "empresadetalhe.h"
#include "empresadetalhe_sql.h"
#include "ui/translation.h"

namespace company {

namespace {

// A page control with its sheets, in this order.
QTabWidget* pageControl(QWidget* parent, const char* name, std::initializer_list<PageDef> pages,
                        QList<QWidget*>& made) {
    // The tab widget is parented to the caller's widget and each sheet to the tab widget. Sheets
    // are appended to made in list order, so callers read them by position. made is only appended
    // to, so a list passed in non-empty would shift those positions.
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QLatin1String(name));
    for (const PageDef& p : pages) {
        auto* page = new QWidget(tabs);
        page->setObjectName(QLatin1String(p.objectName));
        tabs->addTab(page, p.caption);
        made << page;
    }
    return tabs;
}

// A tax account: its number is described from any company's chart.
LookupEntry conta(const char* column, const char* edit, const char* button, const char* text,
                  const char* description) {
    // Only the widget names and the columns vary per account. The table, description field and key
    // field are fixed to Conta_Contabil. The search ignores the scope, so unlike SqlPesquisaConta
    // it is not narrowed to the company or its branches.
    return {edit,
            button,
            text,
            {.codeColumn = QLatin1String(column),
             .tabela = QStringLiteral("TAVRO_FIS.Conta_Contabil"),
             .campo = QStringLiteral("Descricao"),
             .chave = QStringLiteral("Conta"),
             .descriptionColumn = QLatin1String(description),
             .search = [](const LookupScope&) { return SqlPesquisaContaFiscal(); }}};
}

// A caption paired with its entry, so that the lookup list and the "Contabilidade" rows are read
// from one table.
struct ContaFiscal {
    QString caption;
    LookupEntry entry;
};

// A fresh list on each call. Its order is both the row order on "Contabilidade" and the order of
// the first six entries of lookupsContabeis.
QList<ContaFiscal> contas() {
    return {
        {ui::tx("INSS"), conta("CONTA_INSS", "DBEdit36", "b_inss", "DBText32", "DESCRICAO_INSS")},
        {ui::tx("PIS"), conta("CONTA_PIS", "DBEdit37", "b_pis", "DBText33", "DESCRICAO_PIS")},
        {ui::tx("IRRF"), conta("CONTA_IRRF", "DBEdit38", "b_irrf", "DBText34", "DESCRICAO_IRRF")},
        {ui::tx("COFINS"),
         conta("CONTA_CONFINS", "DBEdit39", "b_confins", "DBText35", "DESCRICAO_CONFINS")},
        {ui::tx("ICMS"), conta("CONTA_ICMS", "DBEdit43", "b_icms", "DBText36", "DESCRICAO_ICMS")},
        {ui::tx("FUNRURAL"),
         conta("CONTA_FUNRURAL", "DBEdit44", "b_funrural", "DBText37", "DESCRICAO_FUNRURAL")}};
}

// Built the same way as conta, against TIPO_IMPOSTO keyed by CODIGO_TIPO_IMPOSTO.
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

// Index 0 is the ISS type and index 1 the retained ISS type; buildPrestacaoServico reads them by
// these indices.
QList<LookupEntry> tiposImposto() {
    return {tipoImposto("CODIGO_TIPO_IMPOSTO_ISS", "DBEdit74", "b_tipoImpostoISS", "DBText38",
                        "DESC_TIPO_IMPOSTO_ISS"),
            tipoImposto("CODIGO_TIPO_IMPOSTO_ISS_RETIDO", "DBEdit75", "b_tipoImpostoISSRetido",
                        "DBText39", "DESC_TIPO_IMPOSTO_ISS_RETIDO")};
}

}  // namespace

// Eight entries: the six accounts in contas order, then the two tax types. These are the same
// entries the builders hand to pages_.lookup.
QList<LookupEntry> TF_EmpresaDetalhe::lookupsContabeis() {
    QList<LookupEntry> all;
    for (const ContaFiscal& c : contas()) all << c.entry;
    return all + tiposImposto();
}

void TF_EmpresaDetalhe::buildContabeis(QWidget* page) {
    QList<QWidget*> outer;
    pgcParametrosConFis = pageControl(
        page, "pgcParametrosConFis",
        {{"tabContabilidade", ui::tx("Contabilidade")}, {"tabFiscal", ui::tx("Fiscal")}}, outer);
    (new QVBoxLayout(page))->addWidget(pgcParametrosConFis);
    // Positions follow the list above: 0 is "Contabilidade", 1 is "Fiscal".
    tabContabilidade = outer[0];
    tabFiscal = outer[1];
    buildContabilidade(tabContabilidade);

    // Positions in fiscal: 0 Nova Gia, 1 Prosoft, 2 Prestação Serviço, 3 Fundersul, 4 PIS/COFINS,
    // 5 EFD, 6 Fundepec, 7 Benefício Fiscal.
    QList<QWidget*> fiscal;
    // PageControl2 has to exist before buildFiscal, which puts it into the tab's layout.
    PageControl2 = pageControl(tabFiscal, "PageControl2",
                               {{"TabSheet10", ui::tx("Nova Gia")},
                                {"TabSheet11", ui::tx("Prosoft")},
                                {"TabSheet9", ui::tx("Registro Prestação Serviço")},
                                {"TabSheet12", ui::tx("Fundersul")},
                                {"tbsPisCofins", ui::tx("PIS/COFINS")},
                                {"TabSheet13", ui::tx("EFD")},
                                {"tbsFundepec", ui::tx("Fundepec")},
                                {"TabSheet14", ui::tx("Benefício Fiscal ICMS")}},
                               fiscal);
    // buildFiscal creates the layout of tabFiscal. buildFiscalRodape later appends to
    // tab->layout(), so it must run after this call.
    buildFiscal(tabFiscal);
    buildNovaGia(fiscal[0]);
    buildProsoft(fiscal[1]);
    buildPrestacaoServico(fiscal[2]);
    TabSheet12 = fiscal[3];
    buildFundersul(TabSheet12);
    buildPisCofins(fiscal[4]);
    // Kept in a member because tabFiscalShow finds this sheet through indexOf to hide or show it.
    tbsFundepec = fiscal[6];
    buildFundepec(tbsFundepec);
    buildBeneficioFiscal(fiscal[7]);

    QList<QWidget*> efd;
    // Made before buildEfd, which adds PageControl3 to the EFD sheet's layout below its own
    // fields.
    PageControl3 = pageControl(fiscal[5], "PageControl3",
                               {{"TbS_Registro1601", ui::tx("Registro 1601")},
                                {"TbS_DiferencialAliquota", ui::tx("Diferencial de Alíquota")},
                                {"TabS_PortariaCAT_66_2018", ui::tx("Portaria CAT 66/2018")}},
                               efd);
    buildEfd(fiscal[5]);
    buildRegistro1601(efd[0]);
    buildDiferencialAliquota(efd[1]);
    buildPortariaCAT66(efd[2]);
    // Runs last, so its check boxes come after every sheet in creation order, and it appends to
    // the layout buildFiscal set.
    buildFiscalRodape(tabFiscal);
}

void TF_EmpresaDetalhe::buildContabilidade(QWidget* tab) {
    Rows rows(tab);
    // One row per account, caption beside its lookup, in contas order.
    for (const ContaFiscal& c : contas()) rows.add(c.caption, pages_.lookup(tab, c.entry));
    // One statement each: the order of making is the order of Enter.
    ui::DBEdit* fgts = pages_.edit(tab, "DBEdit59", "CODIGO_FGTS");
    ui::DBEdit* cnae = pages_.edit(tab, "DBEdit60", "CNAE");
    rows.add(ui::tx("Código FGTS"), fgts, ui::tx("CNAE"), cnae);
    rows.end();
}

// The tax flags above the page control of the fiscal settings.
void TF_EmpresaDetalhe::buildFiscal(QWidget* tab) {
    const PageBuilder& b = pages_;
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
    // Two columns, filled row by row: box i goes to row i/2, column i%2. The sixth box (i = 5,
    // "Empresa de Grande Porte") lands in row 2, column 1.
    for (int i = 0; i < above.size(); ++i) grid->addWidget(above[i], i / 2, i % 2);

    // Flags on top, then the page control with stretch 1, so the sheets take the spare height.
    // buildFiscalRodape later adds its row at the bottom of this same layout.
    auto* v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(flags);
    v->addWidget(PageControl2, 1);
    // The lambda captures the window. tabFiscalShow reads UF from the current row each time it
    // runs, so the Fundepec sheet follows the record, not the state at build time.
    watchShow(tab, [this] { tabFiscalShow(); });
}

// Made after the sheets above them, so that Enter reaches them last.
void TF_EmpresaDetalhe::buildFiscalRodape(QWidget* tab) {
    const PageBuilder& b = pages_;
    auto* fecp = new QWidget(tab);
    auto* below = new QHBoxLayout(fecp);
    below->setContentsMargins(4, 0, 4, 4);
    below->addWidget(b.check(fecp, "DBCB_DEDUZ_FECP_BASE_PIS",
                             ui::tx("Deduz FECP da Base de Cálculo do PIS"),
                             "DEDUZ_FECP_BASE_PIS"));
    below->addWidget(b.check(fecp, "DBCB_DEDUZ_FECP_BASE_COFINS",
                             ui::tx("Deduz FECP da Base de Cálculo do Cofins"),
                             "DEDUZ_FECP_BASE_COFINS"));
    // The stretch keeps both FECP boxes packed to the left.
    below->addStretch(1);
    tab->layout()->addWidget(fecp);
}

void TF_EmpresaDetalhe::buildProsoft(QWidget* tab) {
    Rows rows(tab);
    rows.add(ui::tx("Código Contábil Entrada"),
             pages_.edit(tab, "DBEdit66", "COD_CONTABIL_CLASSIF_ENTRADA"));
    rows.add(ui::tx("Código Contábil Saída"),
             pages_.edit(tab, "DBEdit67", "COD_CONTABIL_CLASSIF_SAIDA"));
    rows.wide(pages_.check(tab, "DBCheckBox3", ui::tx("Visualizar campos Prosoft"),
                           "VISUALIZA_DADOS_PROSOFT"));
    rows.end();
}

void TF_EmpresaDetalhe::buildPrestacaoServico(QWidget* tab) {
    Rows rows(tab);
    // Index 0 is ISS and index 1 retained ISS, as tiposImposto orders them.
    const QList<LookupEntry> tipos = tiposImposto();
    rows.add(ui::tx("Tipo imposto ISS"), pages_.lookup(tab, tipos[0]));
    rows.add(ui::tx("Tipo Imposto ISS Retido"), pages_.lookup(tab, tipos[1]));
    rows.end();
}

void TF_EmpresaDetalhe::buildFundepec(QWidget* tab) {
    Rows rows(tab);
    edtInscricaoFundepec = pages_.edit(tab, "edtInscricaoFundepec", "NUMERO_INSCRICAO_FUNDEPEC");
    rows.add(ui::tx("Cred. Fundepec"), edtInscricaoFundepec);
    rows.end();
}

// Only companies of Goiás pay the Fundepec levy; the state is compared exactly as stored.
void TF_EmpresaDetalhe::tabFiscalShow() {
    // With no active row there is no UF to read, and the sheet's visibility is left as it was.
    if (!row()->active()) return;
    // The comparison is exact: "go" or "GO " stored in UF counts as another state and hides the
    // sheet.
    const bool goias = row()->fieldByName(QStringLiteral("UF"))->asString() == u"GO";
    // indexOf gives the sheet's present index. setTabVisible only hides the tab, so the sheet
    // stays in PageControl2 and fiscal[6] remains valid.
    PageControl2->setTabVisible(PageControl2->indexOf(tbsFundepec), goias);
}

}  // namespace company
