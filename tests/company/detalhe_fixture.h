// The company list over the demo companies with its detail window, opened on a company (or
// a new one) and driven by keys and clicks; the window closes after each step.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "company/detail/beneficiopage.h"
#include "company/detail/contabeispage.h"
#include "company/detail/dadospage.h"
#include "company/detail/diferencialaliquotapage.h"
#include "company/detail/efdpage.h"
#include "company/detail/empresadetalhe.h"
#include "company/detail/financeirospage.h"
#include "company/detail/fiscalpage.h"
#include "company/detail/fundersulpage.h"
#include "company/detail/internetpage.h"
#include "company/detail/novagiapage.h"
#include "company/detail/piscofinspage.h"
#include "company/detail/portariacat66page.h"
#include "company/detail/registro1601page.h"
#include "company/detail/substitutopage.h"
#include "company/detail/vendaspage.h"
#include "company/list/empresa.h"
#include "forms/pesquisa.h"
#include "module_fixture.h"

class DetalheFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        lista = std::make_unique<company::TF_Empresa>();
        lista->show();
    }
    void TearDown() override {
        lista.reset();
        ModuleFixture::TearDown();
    }
    db::Field* field(const char* name) { return lista->Q_Empresa->fieldByName(name); }
    // The two configuration flags, as the list reads them when it is shown.
    void flags(int planoContasUnificado, int utilizaFundersul) {
        exec(QStringLiteral("update tavro.config_tavro set plano_contas_unificado = %1, "
                            "utiliza_fundersul = %2")
                 .arg(planoContasUnificado)
                 .arg(utilizaFundersul));
        lista->plano_contas_unificado = planoContasUnificado;
        lista->utiliza_fundersul = utilizaFundersul;
    }
    // Opens company `codigo` (or a new one) in the detail window and runs `step` in it.
    void inDetail(int codigo, const std::function<void(company::TF_EmpresaDetalhe*)>& step) {
        if (codigo > 0) {
            ASSERT_TRUE(lista->Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(codigo)));
        }
        whileModal(
            [&](QWidget* w) {
                if (w != company::F_EmpresaDetalhe) {
                    ADD_FAILURE() << "the detail window is not up";
                    return;
                }
                QApplication::setActiveWindow(w);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                step(company::F_EmpresaDetalhe);
            },
            [&] { (codigo > 0 ? lista->B_Altera : lista->B_Novo)->click(); });
    }
    static void type(ui::DBEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static void leave(QWidget* from) { QTest::keyClick(from, Qt::Key_Tab); }
    // Company 50 typed into a new record: its name, state, country and postal code.
    static void typeNewCompany(company::TF_EmpresaDetalhe* d) {
        QTest::keyClicks(d->DBEdit1, "50");
        type(d->DBEdit2, "Comercial Cerrado Ltda");
        leave(d->DBEdit2);
        type(d->lookup("UF")->edit(), "GO");
        type(d->lookup("CODIGO_PAIS")->edit(), "1058");
        type(d->dados()->DBEdit8, "74005010");
        leave(d->dados()->DBEdit8);
    }

    // Answers the search dialog the next click opens: records what it offers, then picks
    // `code` from its first column (0: cancels).
    void escolhe(int code) {
        auto* timer = new QTimer(lista.get());
        QObject::connect(timer, &QTimer::timeout, [this, timer, code] {
            auto* search =
                qobject_cast<forms::TF_PesquisaGlobal2*>(QApplication::activeModalWidget());
            if (!search) return;
            timer->stop();
            timer->deleteLater();
            QVector<double> oferecidos;
            for (search->Query->first(); !search->Query->eof(); search->Query->next())
                oferecidos << search->Query->field(0)->asFloat();
            ofertas << oferecidos;
            if (code && search->Query->locate(search->Query->field(0)->fieldName(),
                                              db::Value::fromInt(code)))
                search->B_OK->click();
            else
                search->reject();
        });
        timer->start(10);
    }

    std::unique_ptr<company::TF_Empresa> lista;
    QList<QVector<double>> ofertas;  // what each search answered by `escolhe` offered
};
