/*
 * Lists the rows of Q_Inconsistencia, whose statement comes from SqlInconsistencias, in a grid and
 * prints the same rows through the Relatorio report. The constructor creates the toolbar button,
 * the query, its data source and the grid, and opens the query. It then computes the company name
 * and the period and calls buildReport. buildReport lays out a page header, a detail band and a
 * page footer, and its beforePrint hook copies the two strings into the header labels when
 * printing starts; B_ImprimeClick only starts the printing.
 */
#include "inconsistencia.h"

#include <QHeaderView>

#include "forms_sql.h"
#include "routines/dbroutines.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace forms {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(ui::tx("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(820, 420);
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), ui::tx("&Imprime"),
                              ui::tx("Imprimir o relatório"));
    ui::on(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql(SqlInconsistencias());
    DS_Inconsistencia = new ui::DataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);
    cxGrid1 = new ui::TableGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    body()->addWidget(cxGrid1, 1);
    // The query is opened once, here, and nothing in this window reopens it, so the grid and every
    // printing show the rows read when the window was built.
    Q_Inconsistencia->open();
    cxGrid1->setDataSource(DS_Inconsistencia);
    const Qt::Alignment centred = Qt::AlignCenter;
    // Only the first column carries a footer value, "Total:,0"; the others give just field,
    // caption, width and centred alignment.
    cxGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), ui::tx("Empresa"), 60, centred, true,
                          false, QStringLiteral("Total:,0")},
                         {QStringLiteral("DATA"), ui::tx("Data"), 150, centred},
                         {QStringLiteral("CHAVE"), ui::tx("Chave"), 70, centred},
                         {QStringLiteral("ESPECIE"), ui::tx("Espécie"), 60, centred},
                         {QStringLiteral("DOCUMENTO"), ui::tx("Documento"), 90, centred},
                         {QStringLiteral("DESCRICAO"), ui::tx("Descrição"), 380, centred}});
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);

    // Both strings are computed once, before buildReport, and reach the report only through the
    // beforePrint hook.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toFloat());
    // Both ends of the period are the server's current date as formatted by dateToText.
    sPeriodoContabil = ui::translated(ui::tx("%1 a %2"))
                           .arg(db::datetime::dateToText(DataHoraServidor()),
                                db::datetime::dateToText(DataHoraServidor()));

    buildReport();
}

void TF_ProcessarContabilizacaoInconsistencia::buildReport() {
    using report::Band;
    using report::Element;
    Relatorio.title = ui::translated(ui::tx("Relação Inconsistências Contabilização"));
    Relatorio.margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Relatorio.dataSet = Q_Inconsistencia;
    // Every element that spans the page, and the last column, is sized from w, so other margins or
    // another page size move them with it.
    const double w = Relatorio.pageWidth();
    Band& header = Relatorio.band(Band::Kind::PageHeader);
    // 30 holds the rows laid out below: title at 0, company at 10, period at 16, a rule at 22.5,
    // column titles at 23.5 and a closing rule at 29.
    header.height = 30;
    header.add({Element::Kind::Label,
                QStringLiteral("lbTitulo"),
                QRectF(0, 0, w, 8),
                Relatorio.title,
                {},
                Qt::AlignRight | Qt::AlignVCenter,
                true,
                12});
    header.add({Element::Kind::Label,
                {},
                QRectF(0, 10, 20, 5),
                ui::translated(ui::tx("Empresa:")),
                {},
                Qt::AlignLeft | Qt::AlignVCenter,
                true});
    // Left empty here: beforePrint finds this label by its name and fills it, so the two names
    // must stay the same.
    header.add(
        {Element::Kind::Label, QStringLiteral("pplbEmpresa"), QRectF(22, 10, w - 22, 5), {}, {}});
    header.add({Element::Kind::Label,
                {},
                QRectF(0, 16, 20, 5),
                ui::translated(ui::tx("Período:")),
                {},
                Qt::AlignLeft | Qt::AlignVCenter,
                true});
    header.add(
        {Element::Kind::Label, QStringLiteral("pplbPeriodo"), QRectF(22, 16, w - 22, 5), {}, {}});
    header.add({Element::Kind::Line, {}, QRectF(0, 22.5, w, 0)});
    // The 0 width of "Descrição" means that title takes whatever remains of w.
    const QList<QPair<QString, double>> titles = {
        {ui::tx("Empresa"), 16}, {ui::tx("Data"), 32},      {ui::tx("Chave"), 18},
        {ui::tx("Espécie"), 16}, {ui::tx("Documento"), 26}, {ui::tx("Descrição"), 0}};
    double x = 0;
    for (const auto& [title, width] : titles) {
        // With these widths x reaches 16+32+18+16+26 = 108 before "Descrição", which then spans w
        // − 108; each title is one unit narrower than its slot, leaving a gap.
        const double ww = width > 0 ? width : w - x;
        header.add({Element::Kind::Label,
                    {},
                    QRectF(x, 23.5, ww - 1, 5),
                    ui::translated(title),
                    {},
                    Qt::AlignLeft | Qt::AlignVCenter,
                    true});
        x += width;
    }
    header.add({Element::Kind::Line, {}, QRectF(0, 29, w, 0)});

    Band& detail = Relatorio.band(Band::Kind::Detail);
    detail.height = 5;
    // The same widths as the titles, so each value sits under its title; the description is added
    // separately after the loop.
    const QList<std::tuple<QString, double, Qt::Alignment>> fields = {
        {QStringLiteral("CODIGO_EMPRESA"), 16, Qt::AlignRight},
        {QStringLiteral("DATA"), 32, Qt::AlignLeft},
        {QStringLiteral("CHAVE"), 18, Qt::AlignRight},
        {QStringLiteral("ESPECIE"), 16, Qt::AlignLeft},
        {QStringLiteral("DOCUMENTO"), 26, Qt::AlignLeft}};
    x = 0;
    for (const auto& [field, width, align] : fields) {
        Element e{Element::Kind::DataText, field, QRectF(x, 0, width - 3, 5), {}, field,
                  align | Qt::AlignVCenter};
        detail.add(e);
        x += width;
    }
    // The full description, stretching its row.
    detail.add({Element::Kind::Memo,
                QStringLiteral("DESCRICAO_ERRO"),
                QRectF(x, 0.5, w - x, 4),
                {},
                QStringLiteral("DESCRICAO_ERRO"),
                Qt::AlignLeft | Qt::AlignTop});

    // The footer's parts are placed relative to w: "Emissão:" at w/2 − 30, the date at w/2 − 13,
    // "Pag.:" at w − 30 and the page number from w − 18 to the right edge.
    Band& foot = Relatorio.band(Band::Kind::PageFooter);
    foot.height = 8;
    foot.add({Element::Kind::Line, {}, QRectF(0, 1, w, 0)});
    foot.add({Element::Kind::Label,
              {},
              QRectF(0, 2, 80, 5),
              ui::translated(ui::tx("Tavro - Sistemas Corporativos - RB"))});
    foot.add({Element::Kind::Label,
              {},
              QRectF(w / 2 - 30, 2, 16, 5),
              ui::translated(ui::tx("Emissão:")),
              {},
              Qt::AlignLeft | Qt::AlignVCenter,
              true});
    foot.add({Element::Kind::PrintDate, {}, QRectF(w / 2 - 13, 2, 40, 5)});
    foot.add({Element::Kind::Label,
              {},
              QRectF(w - 30, 2, 12, 5),
              ui::translated(ui::tx("Pag.:")),
              {},
              Qt::AlignLeft | Qt::AlignVCenter,
              true});
    foot.add({Element::Kind::PageNumber,
              {},
              QRectF(w - 18, 2, 18, 5),
              {},
              {},
              Qt::AlignRight | Qt::AlignVCenter});

    // findElement's result is used without a check, so this hook relies on both labels added above
    // keeping their names.
    Relatorio.beforePrint = [this](report::Report& r) {
        r.findElement(QStringLiteral("pplbEmpresa"))->text = sEmpresaContabil;
        r.findElement(QStringLiteral("pplbPeriodo"))->text = sPeriodoContabil;
    };
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    Relatorio.print(this);
}

}  // namespace forms
