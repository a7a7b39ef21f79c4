#include "listagem.h"

#include "routines/dbroutines.h"
#include "ui/grid.h"
#include "ui/tableview.h"
#include "ui/translation.h"

namespace forms {

namespace {

using report::Band;
using report::Element;

// Positions and sizes are designed in screen units of 96 dpi.
constexpr double kUnit = 25.4 / 96;
constexpr double u(double units) {
    return units * kUnit;
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

void buildBase(report::Report& r, const QString& product) {
    r.margins = QMarginsF(10, 10, 10, 10);
    r.orientation = QPageLayout::Portrait;
    r.pageHeaderOnFirstPageOnly = true;
    r.pageFooterOnLastPageOnly = true;
    const double w = r.pageWidth();

    Band& header = r.band(Band::Kind::PageHeader);
    header.name = QStringLiteral("QRBand2");
    header.height = u(50);
    header.add({Element::Kind::Image, QStringLiteral("QRImage1"), QRectF(0, 0, u(140), u(44))});
    header.add({Element::Kind::Label,
                QStringLiteral("QRLabel1"),
                QRectF(0, u(12), w, u(22)),
                ui::translated(ui::tx("Título do Relatório")),
                {},
                kRight,
                true,
                14});
    header.add({Element::Kind::Line, QStringLiteral("QRShape1"), QRectF(0, u(47), w, 0)});

    Band& footer = r.band(Band::Kind::PageFooter);
    footer.name = QStringLiteral("QRBand4");
    footer.height = u(22);
    footer.add({Element::Kind::Line, QStringLiteral("QRShape2"), QRectF(0, u(2), w, 0)});
    footer.add({Element::Kind::Label, QStringLiteral("QRLabel4"), QRectF(0, u(5), u(240), u(15)),
                product});
    footer.add({Element::Kind::Label,
                QStringLiteral("QRLabel5"),
                QRectF(u(396), u(5), u(52), u(15)),
                ui::translated(ui::tx("Emissão:")),
                {},
                kLeft,
                true});
    footer.add({Element::Kind::PrintDate, QStringLiteral("QRSysData1"),
                QRectF(u(454), u(5), u(120), u(15))});
    footer.add({Element::Kind::Label,
                QStringLiteral("QRLabel6"),
                QRectF(u(616), u(5), u(46), u(15)),
                ui::translated(ui::tx("Página:")),
                {},
                kLeft,
                true});
    footer.add({Element::Kind::PageNumber,
                QStringLiteral("QRSysData2"),
                QRectF(u(664), u(5), u(54), u(15)),
                {},
                {},
                kRight});
}

void beforePrinting(report::Report& r, bool logoEnabled, int& logoTag) {
    // The title is aligned to the band: it keeps to the right edge of a landscape page too.
    if (Element* title = r.findElement(QStringLiteral("QRLabel1")))
        title->rect.moveRight(r.pageWidth());
    Element* logo = r.findElement(QStringLiteral("QRImage1"));
    if (!logo || !logoEnabled || logoTag != 0) return;
    // Read once per report: a preview repaints, and the logo does not change meanwhile.
    logoTag = 1;
    try {
        logo->image = LogotipoEmpresa().value_or(QImage());
    } catch (...) {
        // A logo is decoration: the listing prints without it.
    }
}

// A listing draws no rules: the silver column header is its only separator.
void hideLines(report::Report& r) {
    for (Band& b : r.bands)
        b.elements.removeIf([](const Element& e) { return e.kind == Element::Kind::Line; });
}

void addListingBands(report::Report& r, double headerUnits, double detailUnits) {
    Band& columns = r.band(Band::Kind::ColumnHeader);
    columns.name = QStringLiteral("ColumnHeaderBand1");
    columns.height = u(headerUnits);
    columns.background = QColor(192, 192, 192);  // silver
    Band& detail = r.band(Band::Kind::Detail);
    detail.name = QStringLiteral("DetailBand1");
    detail.height = u(detailUnits);
    hideLines(r);
}

struct SourceColumn {
    QString field;
    QString caption;
    int width = 0;  // pixels of the layout's font, which are screen units
    Qt::Alignment titleAlignment;
    Qt::Alignment alignment;  // of the data
    bool visible = true;
    db::FieldKind kind = db::FieldKind::Unknown;
};

// The header keeps a hidden section's width but tells it only while the section shows.
int widthOf(QTableView* view, int column) {
    if (!view->isColumnHidden(column)) return view->columnWidth(column);
    view->setColumnHidden(column, false);
    const int width = view->columnWidth(column);
    view->setColumnHidden(column, true);
    return width;
}

// The columns as the grid shows them, including those it made for every field.
QList<SourceColumn> columnsOf(QTableView* view, const ui::DataSetModel* model) {
    QList<SourceColumn> out;
    const QList<ui::GridColumn>& given = model->columns();
    for (int i = 0; i < model->columnCount(); ++i) {
        const db::Field* f = model->field(i);
        SourceColumn c;
        c.field = i < given.size() ? given[i].field : f ? f->fieldName() : QString();
        c.caption = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        c.titleAlignment =
            Qt::Alignment(model->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        // As laid out: a listing does not grow with the screen's font.
        c.width = int(widthOf(view, i) / ui::fontScale(view) + 1e-6);
        c.alignment = model->alignment(i);
        c.visible = !view->isColumnHidden(i);
        if (f) c.kind = f->kind();
        out << c;
    }
    return out;
}

bool isNumber(db::FieldKind k) {
    return k == db::FieldKind::Integer || k == db::FieldKind::Float;
}

Qt::Alignment horizontal(Qt::Alignment a) {
    return (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

// Puts a column's title on the column header band and its field on the detail band, right
// of what is there; turns the page landscape when it passes a portrait page, and leaves it
// out when it passes even that.
void addColumn(report::Report& r, const SourceColumn& c, Qt::Alignment titleAlignment,
               Qt::Alignment dataAlignment) {
    Band& columns = r.band(Band::Kind::ColumnHeader);
    Band& detail = r.band(Band::Kind::Detail);
    const QRectF title(columns.nextLeft(), 0, u(c.width), columns.height);
    Element label{Element::Kind::Label, {}, title, c.caption, {}, horizontal(titleAlignment), true};
    label.transparent = true;  // the silver band shows through
    columns.add(label);
    detail.add({Element::Kind::DataText,
                {},
                QRectF(title.left(), 0, title.width(), detail.height),
                {},
                c.field,
                horizontal(dataAlignment)});
    // A hair of tolerance: a column ending on the margin fits.
    auto passes = [&] { return detail.elements.last().rect.right() > r.pageWidth() + 1e-6; };
    if (passes() && r.orientation == QPageLayout::Portrait) {
        r.orientation = QPageLayout::Landscape;
        // The footer's groups follow the wider page.
        for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            if (Element* e = r.findElement(QLatin1String(name))) e->rect.translate(u(328), 0);
    }
    if (passes()) {
        columns.elements.removeLast();
        detail.elements.removeLast();
    }
}

}  // namespace

TF_Relatorio_Default::TF_Relatorio_Default() {
    buildBase(*this, ui::translated(ui::tx("TAVRO - Sistemas Corporativos")));
    printIfEmpty = false;
    beforePrint = [this](report::Report& r) { beforePrinting(r, QRImage1Enabled, QRImage1Tag); };
}

TF_Relatorio_Default5::TF_Relatorio_Default5() {
    buildBase(*this, ui::translated(ui::tx(" TAVRO - Sistemas Corporativos")));
    printIfEmpty = true;
    title = ui::translated(ui::tx("Visualização"));
    beforePrint = [this](report::Report& r) { beforePrinting(r, QRImage1Enabled, QRImage1Tag); };
}

TF_Listagem::TF_Listagem() {
    addListingBands(*this, 18, 14);
}

void TF_Listagem::CriaRelatorio(ui::DBGrid* Grid) {
    dataSet = Grid->dataSource() ? Grid->dataSource()->dataSet() : nullptr;
    if (!dataSet) return;
    for (const SourceColumn& c : columnsOf(Grid, Grid->dataModel())) {
        if (!c.visible) continue;
        addColumn(*this, c, c.titleAlignment, c.alignment);
    }
}

TF_Listagem5::TF_Listagem5() {
    addListingBands(*this, 20, 17);
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid) {
    dataSet = Grid->dataSource() ? Grid->dataSource()->dataSet() : nullptr;
    if (!dataSet) return;
    for (const SourceColumn& c : columnsOf(Grid, Grid->dataModel())) {
        const Qt::Alignment a = isNumber(c.kind) ? kRight : kLeft;
        addColumn(*this, c, a, a);
    }
}

void TF_Listagem5::CriaRelatorio(ui::TableGrid* cxGridTV) {
    dataSet = cxGridTV->dataSource() ? cxGridTV->dataSource()->dataSet() : nullptr;
    if (!dataSet) return;
    for (const SourceColumn& c : columnsOf(cxGridTV->view(), cxGridTV->dataModel())) {
        if (c.field.isEmpty()) continue;  // a check box or a picture without data prints nothing
        // Texts and dates too: the views of this generation print them against the right edge.
        const bool right = isNumber(c.kind) || c.kind == db::FieldKind::String ||
                           c.kind == db::FieldKind::Memo || c.kind == db::FieldKind::DateTime;
        const Qt::Alignment a = right ? kRight : kLeft;
        addColumn(*this, c, a, a);
    }
}

}  // namespace forms
