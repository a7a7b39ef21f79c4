// A small banded report engine: page setup in millimetres, bands (page header, column
// header, detail, page footer) holding elements placed at run time, a dataset the detail
// band repeats over, a modal preview, direct printing and PDF output.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

#include "db/query.h"
#include "forms/export.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace report {

struct TAVRO_FORMS_EXPORT Element {
    enum class Kind { Label, DataText, Memo, Image, PrintDate, PageNumber, Line };
    Kind kind = Kind::Label;
    QString name = {};
    QRectF rect = {};    // millimetres, within the band
    QString text = {};   // labels
    QString field = {};  // data texts and memos
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;
    double pointSize = 8;
    QColor color = Qt::black;
    QImage image = {};
    bool transparent = true;
};

struct TAVRO_FORMS_EXPORT Band {
    enum class Kind { PageHeader, ColumnHeader, Detail, PageFooter };
    Kind kind = Kind::Detail;
    QString name = {};
    double height = 10;      // millimetres; a memo that needs more stretches its detail row
    QColor background = {};  // invalid: none
    QList<Element> elements = {};
    // The rightmost edge of the elements: a new one is placed 10 units right of it.
    double nextLeft() const;
    Element& add(const Element& e) {
        elements << e;
        return elements.last();
    }
    Element* find(const QString& name);
};

class TAVRO_FORMS_EXPORT Report {
public:
    Report();
    // The windows' reports derive from it and are held as reports.
    virtual ~Report() = default;

    // A4 portrait, margins in millimetres.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    QString title;
    QList<Band> bands;
    QPointer<db::Query> dataSet;
    bool printIfEmpty = false;
    bool pageHeaderOnFirstPageOnly = false;
    bool pageFooterOnLastPageOnly = false;
    // Runs before each rendering (the windows put their texts and the logo in).
    std::function<void(Report&)> beforePrint;

    Band& band(Band::Kind kind);
    Band* find(const QString& name);
    Element* findElement(const QString& name);
    double pageWidth() const;  // between the margins, millimetres

    // Renders every page on the device; returns the number of pages (0: nothing printed).
    int render(QPagedPaintDevice* device);
    // Writes a PDF file.
    int exportPdf(const QString& path);
    // The preview: modal, zoomed to fit the page; the user prints or saves a PDF from it.
    void preview(QWidget* parent);
    // Straight to the configured printer; without one, says so and offers to save a PDF.
    void print(QWidget* parent);

    int pageCount() const { return pages_; }

private:
    void paintBand(QPainter& p, const Band& b, double top, double height, int page);
    double rowHeight(QPainter& p, const Band& b);
    int pages_ = 0;
    double scale_ = 1;  // device units per millimetre
    QPointF origin_;
};

}  // namespace report
