// The printed listings of the list windows: a report built at run time from the columns
// of a grid, with the company's logo, a title and the standard footer.
#pragma once

#include "forms/export.h"
#include "report.h"

namespace ui {
class DBGrid;
class TableGrid;
}  // namespace ui

namespace forms {

// A4 portrait, 10 mm margins; page header (QRImage1 logo, QRLabel1 title, a line) on the
// first page, page footer (QRLabel4 product, QRLabel5 "Emissão:" QRSysData1, QRLabel6
// "Página:" QRSysData2, a line) on the last. Before each printing the title keeps to the
// band's right edge and the logo is read, once per report. A caller that sets its own
// beforePrint calls the one it replaces.
class TAVRO_FORMS_EXPORT TF_Relatorio_Default : public report::Report {
public:
    TF_Relatorio_Default();
    TF_Relatorio_Default(const TF_Relatorio_Default&) = delete;  // the hook points at this report
    TF_Relatorio_Default& operator=(const TF_Relatorio_Default&) = delete;

    bool QRImage1Enabled = true;  // off: the logo is never read
    int QRImage1Tag = 0;          // 1 once the logo has been read
};

class TAVRO_FORMS_EXPORT TF_Relatorio_Default5 : public report::Report {
public:
    TF_Relatorio_Default5();
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    bool QRImage1Enabled = true;
    int QRImage1Tag = 0;
};

// One column header label and one data text per grid column, left to right, 10 units
// apart; the page turns landscape at the first column that passes its width, and a column
// that passes even that is left out.
class TAVRO_FORMS_EXPORT TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    // The visible columns; numbers right-aligned as the grid shows them.
    void CriaRelatorio(ui::DBGrid* Grid);
};

class TAVRO_FORMS_EXPORT TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    // Every column, hidden or not; numbers right-aligned, title included.
    void CriaRelatorio(ui::DBGrid* Grid);
    // Every column with a field; numbers, texts and dates right-aligned.
    void CriaRelatorio(ui::TableGrid* cxGridTV);
};

}  // namespace forms
