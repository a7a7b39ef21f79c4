// Page "Parâmetros Contábeis/Fiscais": the sheets "Contabilidade" and "Fiscal"; on "Fiscal"
// the page control of the fiscal settings, on its "EFD" sheet that of the EFD registers.
// The sheets' fields live in their own files (empresadetalhe_fundersul.cpp, ...).
#include <QVBoxLayout>

#include "empresadetalhe.h"

namespace company {

namespace {

// A page control with its sheets, in this order.
QTabWidget* pageControl(QWidget* parent, const char* name, std::initializer_list<PageDef> pages,
                        QList<QWidget*>& made) {
    // Each sheet is created in the order given and appended to made, so the caller picks sheets by
    // index. Each sheet is a child of the tab widget, and addTab puts it on its own tab.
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

}  // namespace

// Builds the outer "Contabilidade"/"Fiscal" control, then the eight fiscal sheets on outer[1],
// then the three EFD sheets. Each control fills its host sheet through a QVBoxLayout.
void TF_EmpresaDetalhe::buildContabeis(QWidget* page) {
    QList<QWidget*> outer;
    pgcParametrosConFis = pageControl(page, "pgcParametrosConFis",
                                      {{"tabContabilidade", QStringLiteral("Contabilidade")},
                                       {"tabFiscal", QStringLiteral("Fiscal")}},
                                      outer);
    (new QVBoxLayout(page))->addWidget(pgcParametrosConFis);

    // Indexes into fiscal follow the list below: 0 "Nova Gia", 1 "Prosoft", 2 "Registro Prestação
    // Serviço", 3 "Fundersul", 4 "PIS/COFINS", 5 "EFD", 6 "Fundepec" and 7 "Benefício Fiscal
    // ICMS". Reordering the list shifts these indexes.
    QList<QWidget*> fiscal;
    PageControl2 = pageControl(outer[1], "PageControl2",
                               {{"TabSheet10", QStringLiteral("Nova Gia")},
                                {"TabSheet11", QStringLiteral("Prosoft")},
                                {"TabSheet9", QStringLiteral("Registro Prestação Serviço")},
                                {"TabSheet12", QStringLiteral("Fundersul")},
                                {"tbsPisCofins", QStringLiteral("PIS/COFINS")},
                                {"TabSheet13", QStringLiteral("EFD")},
                                {"tbsFundepec", QStringLiteral("Fundepec")},
                                {"TabSheet14", QStringLiteral("Benefício Fiscal ICMS")}},
                               fiscal);
    (new QVBoxLayout(outer[1]))->addWidget(PageControl2);
    // Index 3 is "Fundersul". The sheet is also kept in the member TabSheet12.
    TabSheet12 = fiscal[3];
    buildFundersul(TabSheet12);
    // Index 7 is "Benefício Fiscal ICMS".
    buildBeneficioFiscal(fiscal[7]);

    // fiscal[5] is the "EFD" sheet, which hosts the register sheets.
    QList<QWidget*> efd;
    PageControl3 =
        pageControl(fiscal[5], "PageControl3",
                    {{"TbS_Registro1601", QStringLiteral("Registro 1601")},
                     {"TbS_DiferencialAliquota", QStringLiteral("Diferencial de Alíquota")},
                     {"TabS_PortariaCAT_66_2018", QStringLiteral("Portaria CAT 66/2018")}},
                    efd);
    (new QVBoxLayout(fiscal[5]))->addWidget(PageControl3);
}

}  // namespace company
