// The detail window base: a modal window that inserts, changes, shows or deletes one
// record of its caller's query and saves it in one transaction.
#pragma once

#include <QLabel>
#include <array>
#include <functional>

#include "forms/export.h"
#include "singleform.h"

namespace forms {

// One control whose state a read-only opening changed.
struct TAVRO_FORMS_EXPORT TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;  // entry 0 only: the window's show handler
};
// Entry 0 holds the show handler, entries 1 to 512 the controls.
using TSavedObjects = std::array<TSavedObject, 513>;

class TAVRO_FORMS_EXPORT TF_DetailGrid2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    QAction* N1;
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;

    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Inside the transaction of every save and delete (true for a delete), after the
    // cached changes were applied and before the commit.
    std::function<void(bool)> OnCommit;
    std::function<void()> OnCancel;
    // The window's show handler: a read-only opening takes it away until the next new record.
    std::function<void()> OnShow;

    void NovoRegistro(db::Query* MTable);
    void AlteraRegistro(db::Query* MTable);
    void ExcluiRegistro(db::Query* MTable);
    void ConsultaRegistro(db::Query* MTable);
    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();
    // An edit of another kind than the plain data edit (the masked CPF/CNPJ field): a save
    // started from it writes its text but does not run its exit handler.
    void excludeFromExitReplay(ui::DBEdit* edit) { noExitReplay_ << edit; }

    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick() { close(); }

    int savedObjectsCount() const { return SavedObjectsCount; }
    // A read-only opening (a user without the update right) until it ends.
    bool somenteLeitura() const { return somenteLeitura_; }
    // Every path that writes asks first: in a read-only opening it is refused, with a message,
    // before anything is written.
    void exigeGravacao() const;
    QLabel* lblSomenteLeitura;  // the visible line of a read-only opening

protected:
    virtual void FormShow();
    // Whether closing must ask to save: cached changes, or a record that shows a change.
    virtual bool registroAlterado() const;
    void FormActivate();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    // What a read-only opening locks beyond the speed buttons, menu items and grids: the
    // data-aware controls (text read-only, the others disabled) and the plain buttons.
    struct Travado {
        QPointer<QWidget> controle;
        bool texto = false;      // a text kept readable and copyable: read-only, not disabled
        bool antes = false;      // its read-only (text) or enabled (others) state before
        bool linkAntes = false;  // its data-aware link's read-only state before
    };
    void travaControles();
    void leDireitos();
    void endOpening();
    // Gives back what a read-only opening changed, the show handler included.
    void restoreSavedObjects();
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    QList<QPointer<ui::DBEdit>> noExitReplay_;
    QList<Travado> travados_;
    bool somenteLeitura_ = false;
};

}  // namespace forms
