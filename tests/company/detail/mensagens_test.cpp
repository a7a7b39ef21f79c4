// The error window over the company detail window: a database's message names the
// company's columns by the labels the window shows them with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "company/detalhe_fixture.h"
#include "db/executor.h"
#include "frame/erro.h"

namespace {

// Uses the detail fixture as it stands.
class Mensagens : public DetalheFixture {};

TEST_F(Mensagens, TheDetailWindowNamesTheCompanysColumnsByItsLabels) {
    QStringList shown;
    // `exec` must throw a `DbError`. The single shot is queued before `Translate`, so it runs once
    // the error window is up, copies its text and closes it.
    auto translate = [&](const QString& sql) {
        try {
            exec(sql);
            ADD_FAILURE() << "no error: " << sql.toStdString();
        } catch (const db::DbError& e) {
            QTimer::singleShot(0, [&] {
                shown << frame::F_Erro->Memo1->toPlainText();
                frame::F_Erro->SpeedButton1Click();
            });
            frame::F_Erro->Translate(nullptr, e);
        }
    };
    inDetail(1, [&](company::TF_EmpresaDetalhe* d) {
        // The row is inserted without the company name, so the message names that column by its
        // label.
        translate("insert into tavro_fis.empresa (codigo_empresa) values (50)");
        // The detail window is made active again, so the second message is also shown over it.
        QApplication::setActiveWindow(d);
        // Seven is not an accepted value for the proxy column.
        translate("update tavro_fis.empresa set utiliza_proxy = 7 where codigo_empresa = 1");
    });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].toStdString(),
              "Campo obrigatório não informado: \"Razão Social\". Preencha o campo e grave "
              "novamente.");
    EXPECT_EQ(shown[1].toStdString(),
              "Valor não permitido para o campo: \"Utiliza Proxy\". Corrija o valor e grave "
              "novamente.");
}

}  // namespace
