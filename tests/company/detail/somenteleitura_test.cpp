// A user without the update right (CONSULTA of the stand-in: no insert, update or delete)
// opens a company: the window says it is read-only, its fields can be read and copied but
// not changed, and no command of any page or dialog writes, not even one that a key or a
// signal reaches while disabled. The next user with the right gets it all back.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>

#include "company/benefitupdate/empresadetalhebeneficiofiscal.h"
#include "company/detalhe_fixture.h"
#include "ui/controls.h"

namespace {

using company::TF_EmpresaDetalhe;

const char* const kTabelas[] = {
    "tavro_fis.empresa",
    "tavro_fis.substituto_tributario",
    "tavro_fis.empresa_beneficio_icms",
    "tavro_fis.cfop_icmsst_substituido",
    "tavro_fis.empresa_historico_bancario_efd",
    "tavro_fis.beneficio_icms_ws",
};

class SomenteLeitura : public DetalheFixture {
protected:
    void SetUp() override {
        DetalheFixture::SetUp();
        exec(
            "update tavro_fis.empresa set exige_beneficio_fiscal_icms = 1 where codigo_empresa "
            "= 1");
        exec("update tavro.config_tavro set url_base_webservice_fiscal = 'http://127.0.0.1:9'");
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
        // Every question answered yes: a command that slipped through would write.
        ui::Dialogs::setAnswerer([this](const ui::DialogRequest& q) {
            asked << q.text;
            return ui::DialogReply{q.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes,
                                   {}};
        });
    }
    void user(const char* name) { host->session().setValue("USER", db::Value::fromText(name)); }
    // Every row of the tables a company window writes, as text.
    QString tabelas() {
        QStringList out;
        for (const char* t : kTabelas) {
            db::Query q;
            q.setSqlText(QStringLiteral("select * from %1 order by 1").arg(QLatin1String(t)));
            for (q.open(); !q.eof(); q.next()) {
                QStringList cells;
                for (int i = 0; i < q.fieldCount(); ++i) cells << q.field(i)->asString();
                out << QLatin1String(t) + u':' + cells.join(u'|');
            }
        }
        return out.join(u'\n');
    }
    // The window's own commands: buttons with a name of ours (not a tab bar's arrows).
    static QList<QAbstractButton*> comandos(QWidget* w) {
        QList<QAbstractButton*> out;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (!b->objectName().isEmpty() && !b->objectName().startsWith(u"qt_") &&
                !qobject_cast<QTabBar*>(b->parentWidget()))
                out << b;
        return out;
    }
};

TEST_F(SomenteLeitura, NoPathOfTheWindowOrItsDialogsWritesAnything) {
    const QString antes = tabelas();
    user("CONSULTA");
    // Any window a command opens: a search picks its first row, anything else is closed.
    QTimer fecha;
    QStringList janelas;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == company::F_EmpresaDetalhe) return;
        janelas << w->objectName();
        if (auto* busca = qobject_cast<forms::TF_PesquisaGlobal2*>(w))
            busca->B_OK->click();
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    fecha.start(5);
    QStringList editaveis, habilitados;
    bool avisa = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        avisa = d->lblSomenteLeitura->isVisible();
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!dynamic_cast<ui::FieldLink*>(w) || qobject_cast<ui::DBText*>(w)) continue;
            auto* e = qobject_cast<QLineEdit*>(w);
            auto* m = qobject_cast<QPlainTextEdit*>(w);
            if (e ? !e->isReadOnly() : m ? !m->isReadOnly() : w->isEnabled())
                editaveis << w->objectName();
        }
        for (QAbstractButton* b : comandos(d))
            if (b->isEnabled() && b != d->B_Sair &&
                !dynamic_cast<ui::FieldLink*>(b->parentWidget()))
                habilitados << b->objectName();
        for (QAction* a : d->findChildren<QAction*>())
            if (a->isEnabled() && a != d->Sair1 && !a->isSeparator() && !a->text().isEmpty())
                habilitados << a->objectName();
        // Typed into every field: nothing reaches the record.
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            if (!e->isVisible()) continue;
            e->setFocus();
            QTest::keyClicks(e, "9");
        }
        // Every command reached anyway, as a key or a signal reaches one while disabled.
        QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier);
        for (QAbstractButton* b : comandos(d))
            if (b != d->B_Sair) emit b->clicked(false);
        for (QAction* a : d->findChildren<QAction*>())
            if (a != d->Sair1) emit a->triggered(false);
        d->B_Sair->click();
    });
    EXPECT_TRUE(avisa);
    EXPECT_TRUE(editaveis.isEmpty()) << editaveis.join(' ').toStdString();
    EXPECT_TRUE(habilitados.isEmpty()) << habilitados.join(' ').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(tabelas().toStdString(), antes.toStdString());
    // Only the refusal was said, and no dialog that writes was opened for a new row.
    for (const QString& a : asked)
        EXPECT_TRUE(a.startsWith(u"Você não tem permissão")) << a.toStdString();
    EXPECT_FALSE(janelas.contains("F_EmpresaDetalheBeneficioFiscal"));

    // A user with the right gets every field and command back.
    user("ANA");
    bool editavel = false, comando = false, semAviso = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        editavel = !d->DBEdit2->isReadOnly() && d->dados()->DBLookupComboBox1->isEnabled();
        comando = d->substituto()->b_adiciona->isEnabled() && d->B_Grava->isEnabled();
        semAviso = !d->lblSomenteLeitura->isVisible();
    });
    EXPECT_TRUE(editavel);
    EXPECT_TRUE(comando);
    EXPECT_TRUE(semAviso);
}

}  // namespace
