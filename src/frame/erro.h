// The error window: every unexpected error of the module's windows ends here, shown as
// the database translates it, with the raw message kept for support. An error of the
// online accounting posting lists the posting's inconsistencies instead.
#pragma once

#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <exception>

#include "db/query.h"
#include "onfirstuse.h"

namespace frame {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QString sMensagemTecnica;
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    // The application's error handler: only the message of the error is used.
    void Translate(QObject* sender, const std::exception& e);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void paintEvent(QPaintEvent* e) override;
};

extern OnFirstUse<TF_Erro> F_Erro;

}  // namespace frame
