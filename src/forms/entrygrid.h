// The list window base: the rows of one main query under a tool bar of six commands that
// obey the user's rights; filter, title ordering, refresh of one record and the listing.
#pragma once

#include "forms/export.h"
#include "singleform.h"
#include "ui/grid.h"
#include "ui/tableview.h"

namespace forms {

// The current user's denied rights, as the ERP's package answers them for this session.
struct TAVRO_FORMS_EXPORT Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
TAVRO_FORMS_EXPORT Direitos LeDireitos();

class TAVRO_FORMS_EXPORT TF_EntryGrid2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* N1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* N2;
    QAction* Sair1;
    QAction* N3;
    QAction* Permisses1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    QWidget* ToolButton5;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    QWidget* ToolButton6;
    ui::SpeedButton* B_Sair;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Owned by the derived window; the base never creates or frees them.
    db::Query* MainTableFiltro = nullptr;
    ui::DBGrid* Grid = nullptr;
    ui::TableGrid* cxGridTV = nullptr;
    db::Query* MainTable = nullptr;

    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    void AplicaFiltro(const QString& Condicao);
    void AtualizaValueFields(const QString& pChaveUnica);
    // Title click of a grid: orders the query that owns the column's field by it.
    static void OnCliqueTitulo(ui::DBGrid* grid, int column);

    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    void B_FiltroClick();
    virtual void B_PrintClick();
    void B_SairClick() { close(); }

protected:
    // Runs at every show, before the derived window's own show work.
    virtual void FormShow();
    void FormDestroy();
    void showEvent(QShowEvent* e) override;

private:
    void filtra(const QString& condicao, bool oculto);
};

}  // namespace forms
