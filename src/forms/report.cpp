/*
 * Lays out and paints a banded report on any paged device, A4 with millimetre geometry. `render`
 * is the single path: `preview`, `print` and `exportPdf` only choose the device and hand it over.
 * `render` sets `scale_` from the device's vertical DPI before it calls `rowHeight` and
 * `paintBand`, which turn millimetres into device units with it. Each page gets the page header
 * (optionally only the first), then the column header, then detail rows, one per dataset record,
 * then the page footer.
 */
#include "report.h"

#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/dialogs.h"
#include "ui/translation.h"

namespace report {

// The gap is 10 units at 96 per inch, about 2.65 mm. A band with no elements gives 0.
double Band::nextLeft() const {
    double right = 0;
    bool any = false;
    for (const Element& e : elements) {
        right = std::max(right, e.rect.right());
        any = true;
    }
    return any ? right + 10 * 25.4 / 96 : 0;  // 10 screen units
}

Element* Band::find(const QString& n) {
    for (Element& e : elements)
        if (e.name == n) return &e;
    return nullptr;
}

Report::Report() {
    for (Band::Kind k : {Band::Kind::PageHeader, Band::Kind::ColumnHeader, Band::Kind::Detail,
                         Band::Kind::PageFooter}) {
        Band b;
        b.kind = k;
        // Column header and detail start empty at height 0. Page header and footer take 15 mm.
        b.height = k == Band::Kind::ColumnHeader || k == Band::Kind::Detail ? 0 : 15;
        bands << b;
    }
}

// A kind not yet in `bands` is appended with the `Band` defaults, so the caller always gets a
// band.
Band& Report::band(Band::Kind kind) {
    for (Band& b : bands)
        if (b.kind == kind) return b;
    Band b;
    b.kind = kind;
    bands << b;
    return bands.last();
}

Band* Report::find(const QString& name) {
    for (Band& b : bands)
        if (b.name == name) return &b;
    return nullptr;
}

Element* Report::findElement(const QString& name) {
    for (Band& b : bands)
        if (Element* e = b.find(name)) return e;
    return nullptr;
}

// The A4 paint rectangle inside the margins: portrait with 10 mm margins gives 210 - 10 - 10 = 190
// mm.
double Report::pageWidth() const {
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter);
    return layout.paintRect(QPageLayout::Millimeter).width();
}

namespace {

QFont fontFor(const Element& e) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(e.pointSize);
    f.setBold(e.bold);
    return f;
}

// Data texts and memos come out empty when there is no active dataset or no field of that name.
// `page` only matters for page numbers.
QString textOf(const Element& e, const db::Query* ds, int page) {
    switch (e.kind) {
        case Element::Kind::Label:
            return e.text;
        case Element::Kind::DataText:
        case Element::Kind::Memo: {
            if (!ds || !ds->active()) return QString();
            const db::Field* f = ds->findField(e.field);
            return f ? f->displayText() : QString();
        }
        case Element::Kind::PrintDate:
            return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case Element::Kind::PageNumber:
            return QString::number(page);
        default:
            return QString();
    }
}

}  // namespace

// Only memos can grow a row. Each is measured word-wrapped in a box of its own width and
// practically unbounded height, then converted back to millimetres with 1 mm added. Example: band
// height 10 and a memo at top 2 needing 12 mm give 15.
double Report::rowHeight(QPainter& p, const Band& b) {
    double h = b.height;
    for (const Element& e : b.elements) {
        if (e.kind != Element::Kind::Memo) continue;
        p.setFont(fontFor(e));
        const QRectF box(0, 0, e.rect.width() * scale_, 1e9);
        const QRectF need =
            p.boundingRect(box, int(e.alignment) | Qt::TextWordWrap, textOf(e, dataSet, 0));
        h = std::max(h, e.rect.top() + need.height() / scale_ + 1);
    }
    return h;
}

// Lines draw only the top edge of their rectangle, with a pen of at least one device unit. Memos
// are stretched down to the row's full height so their wrapped text fits.
void Report::paintBand(QPainter& p, const Band& b, double top, double height, int page) {
    if (b.background.isValid())
        p.fillRect(QRectF(0, top * scale_, pageWidth() * scale_, height * scale_), b.background);
    for (const Element& e : b.elements) {
        QRectF r(e.rect.left() * scale_, (top + e.rect.top()) * scale_, e.rect.width() * scale_,
                 e.rect.height() * scale_);
        if (e.kind == Element::Kind::Line) {
            p.setPen(QPen(e.color, std::max(1.0, 0.2 * scale_)));
            p.drawLine(r.topLeft(), QPointF(r.right(), r.top()));
            continue;
        }
        if (e.kind == Element::Kind::Image) {
            if (!e.image.isNull()) {
                QImage img = e.image.scaled(r.size().toSize(), Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
                p.drawImage(r.topLeft(), img);
            }
            continue;
        }
        if (e.kind == Element::Kind::Memo) r.setHeight((height - e.rect.top()) * scale_);
        p.setFont(fontFor(e));
        p.setPen(e.color);
        int flags = int(e.alignment);
        if (e.kind == Element::Kind::Memo) flags |= Qt::TextWordWrap;
        p.drawText(r, flags, textOf(e, dataSet, page));
    }
}

// With no data and `printIfEmpty` off, this returns 0 after `beforePrint` and the page layout, but
// before any painting starts.
int Report::render(QPagedPaintDevice* device) {
    if (beforePrint) beforePrint(*this);
    device->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter));
    const bool hasData = dataSet && dataSet->active() && !dataSet->isEmpty();
    pages_ = 0;
    if (!hasData && !printIfEmpty) return 0;
    QPainter p(device);
    scale_ = device->logicalDpiY() / 25.4;
    const double pageHeight = device->pageLayout().paintRect(QPageLayout::Millimeter).height();
    const Band& header = band(Band::Kind::PageHeader);
    const Band& columns = band(Band::Kind::ColumnHeader);
    const Band& detail = band(Band::Kind::Detail);
    const Band& footer = band(Band::Kind::PageFooter);
    int page = 1;
    double y = 0;
    auto startPage = [&] {
        y = 0;
        if (page == 1 || !pageHeaderOnFirstPageOnly) {
            paintBand(p, header, y, header.height, page);
            y += header.height;
        }
        paintBand(p, columns, y, columns.height, page);
        y += columns.height;
    };
    auto endPage = [&](bool last) {
        if (last || !pageFooterOnLastPageOnly)
            paintBand(p, footer, pageHeight - footer.height, footer.height, page);
    };
    startPage();
    if (hasData) {
        const int at = dataSet->recNo();
        // The break only happens when something besides the headers is already on the page. A row
        // taller than the page is still painted on a fresh page, so the loop always advances.
        for (dataSet->first(); !dataSet->eof(); dataSet->next()) {
            const double h = rowHeight(p, detail);
            // The footer's space is kept free on every page unless it only prints on the last one.
            const double room = pageHeight - (pageFooterOnLastPageOnly ? 0 : footer.height);
            if (y + h > room && y > columns.height + header.height) {
                endPage(false);
                device->newPage();
                ++page;
                startPage();
            }
            paintBand(p, detail, y, h, page);
            y += h;
        }
        // The current record is put back afterwards, but only when `recNo` was positive.
        if (at > 0) dataSet->setRecNo(at);
    }
    // A last-page-only footer that would overlap the final rows gets a page of its own, with the
    // headers repainted.
    if (pageFooterOnLastPageOnly && y > pageHeight - footer.height) {
        device->newPage();
        ++page;
        startPage();
    }
    endPage(true);
    pages_ = page;
    return pages_;
}

int Report::exportPdf(const QString& path) {
    QPdfWriter writer(path);
    // At 300 dpi, `render` sets `scale_` to about 11.81 device units per millimetre.
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tavro ERP"));
    return render(&writer);
}

void Report::preview(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title.isEmpty() ? ui::translated(ui::tx("Visualização")) : title);
    // The dialog asks for painting whenever it refreshes, so `render` runs again each time,
    // `beforePrint` included.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* pr) { render(pr); });
    if (auto* widget = dialog.findChild<QPrintPreviewWidget*>()) widget->fitInView();
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

void Report::print(QWidget* parent) {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No printer: say so, and keep the report in a file if the user wants it.
        if (!ui::Dialogs::confirm(ui::tx("Nenhuma impressora está configurada neste computador.\n"
                                         "Deseja salvar o relatório em um arquivo PDF?")))
            return;
        auto file = ui::Dialogs::saveFile(ui::translated(ui::tx("Documentos PDF (*.pdf)")));
        if (!file) return;
        // The extension is added only when missing, case-insensitively: "vendas" becomes
        // "vendas.pdf".
        exportPdf(file->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                      ? *file
                      : *file + QStringLiteral(".pdf"));
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    render(&printer);
}

}  // namespace report
