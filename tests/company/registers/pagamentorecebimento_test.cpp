// The payment and receipt accounts of the company being edited, driven with real focus
// changes and keys: descriptions on leaving and at show, the check of every way out, and
// the word search.
#include "company/registers/pagamentorecebimento.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "company/list/empresa.h"
#include "company/module_fixture.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "frame/module.h"
#include "frame/sendmail.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

using company::TF_EmpresaDetalhePagamentoRecebimento;

// Each test starts from company 1 in edit on the company list window, with its eight payment and
// receipt account columns cleared. The detail dialog is built on the list's data source, so
// whatever it writes lands in that record. The dialog is not shown until a test shows it, either
// through open() or modally.
class PagamentoRecebimento : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        db::Executor ex(*host);
        // 77001 belongs to another company: the accounts of every company are taken.
        ex.execute(
            "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "descricao, "
            "ativa) values (977001, 3, 77001, 'Juros pagos', 1)");
        // 77002 is inactive (ativa 0). The tests use it to raise the inactive-account message,
        // while 77001 is the active account that gets described.
        ex.execute(
            "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "descricao, "
            "ativa) values (977002, 1, 77002, 'Descontos obtidos', 0)");
        // With all eight columns null, no description is filled and no check fires at show, so the
        // only values are those each test sets.
        ex.execute(
            "update tavro_fis.empresa set pagamento_acrescimo1 = null, pagamento_acrescimo2 = "
            "null, "
            "pagamento_desconto1 = null, pagamento_desconto2 = null, recebimento_acrescimo1 = "
            "null, "
            "recebimento_acrescimo2 = null, recebimento_desconto1 = null, recebimento_desconto2 = "
            "null "
            "where codigo_empresa = 1");
        // Q_Empresa must be in edit before the dialog is built, or values typed into the bound
        // edits could not reach the record's fields.
        w = std::make_unique<company::TF_Empresa>();
        w->show();
        ASSERT_TRUE(w->Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(1)));
        w->Q_Empresa->edit();
        d = std::make_unique<TF_EmpresaDetalhePagamentoRecebimento>(w->DS_Empresa, w.get());
    }
    void TearDown() override {
        // d goes first because it is parented to w and bound to w's data source. Any edit still
        // pending is cancelled so nothing typed is posted.
        d.reset();
        if (w && w->Q_Empresa->state() != db::Query::State::Browse) w->Q_Empresa->cancel();
        w.reset();
        ModuleFixture::TearDown();
    }
    // Reads the company record the dialog is bound to, so a test sees what the dialog wrote, not
    // what the edits display.
    db::Field* field(const char* column) const {
        return w->Q_Empresa->fieldByName(QLatin1String(column));
    }
    // The window must be active for real focus changes and key clicks to reach it. The first
    // payment edit is expected to hold the focus once shown.
    void open() {
        d->show();
        QApplication::setActiveWindow(d.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        EXPECT_TRUE(d->DBEdit1->hasFocus());
    }
    // The mouse click gives focus as a user would, so the previous edit's leave check runs.
    // selectAll makes the typed text replace what is there instead of appending to it.
    static void type(ui::DBEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<company::TF_Empresa> w;
    std::unique_ptr<TF_EmpresaDetalhePagamentoRecebimento> d;
};

TEST_F(PagamentoRecebimento, EmptyAccountsAndBlanksAreNotCheckedAndEveryWayOutCloses) {
    EXPECT_EQ(d->windowTitle(), "Pagamentos/Recebimentos");
    EXPECT_FALSE(d->B_Cancela->isEnabled());
    ui::DBEdit* edits[] = {d->DBEdit1, d->DBEdit2, d->DBEdit3, d->DBEdit4,
                           d->DBEdit5, d->DBEdit6, d->DBEdit7, d->DBEdit8};
    bool closedByOk = false;
    whileModal(
        [&](QWidget* m) {
            ASSERT_EQ(m, d.get());
            EXPECT_FALSE(d->B_Cancela->isVisible());
            // Seven comparisons over eight edits: each edit must sit lower than the one before it,
            // giving a single column in tab order.
            for (int i = 0; i < 7; ++i)
                EXPECT_LT(edits[i]->mapTo(d.get(), QPoint()).y(),
                          edits[i + 1]->mapTo(d.get(), QPoint()).y())
                    << i;
            EXPECT_TRUE(d->GroupBox1->isAncestorOf(d->DBEdit4));
            EXPECT_TRUE(d->GroupBox2->isAncestorOf(d->DBEdit5));
            // With every account empty there is nothing to check, so OK has to close the modal
            // dialog at once.
            d->B_OK->click();
            closedByOk = !d->isVisible();
        },
        [&] { d->exec(); });
    EXPECT_TRUE(closedByOk);
    d->show();
    // close() returns true only when the close event is accepted, here because no account is set.
    EXPECT_TRUE(d->close());
    // Blanks typed over an inactive account are no account at all.
    field("PAGAMENTO_DESCONTO1")->setAsInteger(77002);
    open();
    type(d->DBEdit3, "   ");
    d->B_OK->click();
    EXPECT_FALSE(d->isVisible());
    // After OK the blanks leave the column null, not 0, and no message is asked about the inactive
    // 77002 they replaced.
    EXPECT_TRUE(field("PAGAMENTO_DESCONTO1")->isNull());
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(PagamentoRecebimento, AnActiveAccountIsDescribedOnLeavingAndAtShow) {
    // Joined by the account key, the statement's description may be another account's.
    field("RECEBIMENTO_ACRESCIMO2")->setAsInteger(77001);
    field("DESCRICAO_REC_ACRES2")->setAsString("Descrição pela chave");
    open();
    // DBText6 belongs to the second receipt addition. At show it reads the account table's
    // description, not the text stored in the record's description field.
    EXPECT_EQ(d->DBText6->text(), "Juros pagos");
    // DBEdit1 already has the focus from open() and is empty, so plain key clicks are enough here.
    QTest::keyClicks(d->DBEdit1, "77001");
    // Tab runs the leave check: focus moves on, the description is filled and the number is
    // written to the column.
    QTest::keyClick(d->DBEdit1, Qt::Key_Tab);
    EXPECT_TRUE(d->DBEdit2->hasFocus());
    EXPECT_EQ(d->DBText1->text(), "Juros pagos");
    EXPECT_EQ(field("PAGAMENTO_ACRESCIMO1")->asFloat(), 77001);
    d->B_OK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(PagamentoRecebimento, AnInactiveAccountKeepsTheWindowOpenWhicheverWayItCloses) {
    open();
    QTest::keyClicks(d->DBEdit1, "77002");
    QTest::keyClick(d->DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(d->DBText1->text(), "");
    // The three ways out of the dialog. Each one must ask the inactive message exactly once, stay
    // open and put the cursor back in DBEdit1.
    struct {
        const char* way;
        std::function<void()> leave;
    } cases[] = {{"OK", [&] { d->B_OK->click(); }},
                 {"close", [&] { EXPECT_FALSE(d->close()); }},
                 {"Esc", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }}};
    for (const auto& c : cases) {
        asked.clear();
        // Focus is put on another edit first. The single message and DBEdit1 regaining focus then
        // show that the way out checks every account, not only the focused one.
        d->DBEdit2->setFocus();
        c.leave();
        EXPECT_EQ(asked, QStringList{"Conta Contábil 77002 inativa! Favor verificar."}) << c.way;
        EXPECT_TRUE(d->isVisible()) << c.way;
        EXPECT_TRUE(d->DBEdit1->hasFocus()) << c.way;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(PagamentoRecebimento, TheReceiptsAccountIsToldFirstAndANumberNotLeftIsKept) {
    open();
    type(d->DBEdit7, "77099");
    // Only one message follows the OK below, so moving by mouse from DBEdit7 to DBEdit1 asked
    // nothing. OK stops at the first bad account it finds, and the receipts one comes before the
    // payments one.
    type(d->DBEdit1, "77002");
    d->B_OK->click();
    EXPECT_EQ(asked, QStringList{"Conta Contábil 77099 não cadastrada! Favor verificar."});
    EXPECT_TRUE(d->DBEdit7->hasFocus());
    EXPECT_TRUE(d->isVisible());
    asked.clear();
    type(d->DBEdit7, "77001");
    d->B_OK->click();
    EXPECT_EQ(asked, QStringList{"Conta Contábil 77002 inativa! Favor verificar."});
    EXPECT_TRUE(d->DBEdit1->hasFocus());
    // The second OK passed DBEdit7 before stopping at DBEdit1, and it filled that account's
    // description on the way.
    EXPECT_EQ(d->DBText7->text(), "Juros pagos");
    asked.clear();
    // Typed and not left: OK takes it into the record all the same.
    type(d->DBEdit1, "77001");
    d->B_OK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_EQ(field("PAGAMENTO_ACRESCIMO1")->asFloat(), 77001);
    EXPECT_EQ(field("DESCRICAO_PGTO_ACRES1")->asString(), "Juros pagos");
    // DBEdit7 is bound to RECEBIMENTO_DESCONTO1.
    EXPECT_EQ(field("RECEBIMENTO_DESCONTO1")->asFloat(), 77001);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(PagamentoRecebimento, F3AndTheButtonSearchTheActiveAccountsAndAPickIsDescribed) {
    open();
    struct {
        const char* column;
        ui::DBEdit* edit;
        ui::DBText* text;
        std::function<void()> search;
    } cases[] = {{"RECEBIMENTO_ACRESCIMO1", d->DBEdit5, d->DBText5,
                  [&] {
                      d->DBEdit5->setFocus();
                      QTest::keyClick(d->DBEdit5, Qt::Key_F3);
                  }},
                 {"PAGAMENTO_DESCONTO2", d->DBEdit4, d->DBText4, [&] {
                      d->DBEdit1->setFocus();
                      d->b_pgto_desc2->click();
                  }}};
    for (const auto& c : cases) {
        // These are captured inside the modal callback and checked after it closes, because an
        // ASSERT there only returns from the lambda.
        QStringList statement;
        QString defaultColumn;
        bool inactiveListed = true;
        whileModal(
            [&](QWidget* m) {
                auto* s = frame::F_PesquisaGlobal2.get();
                ASSERT_EQ(m, s);
                EXPECT_EQ(d->focusWidget(), c.edit);
                // The statement is read as lines. The select is its second line, and the check at
                // the end guards that index.
                statement = s->Query->sql();
                defaultColumn = s->ComboBox1->currentText();
                // 77002 must not be found, since only active accounts are listed. Locating 77001
                // makes it the current row, which OK then picks.
                inactiveListed = s->Query->locate("Conta", db::Value::fromInt(77002));
                ASSERT_TRUE(s->Query->locate("Conta", db::Value::fromInt(77001)));
                s->B_OK->click();
            },
            c.search);
        ASSERT_GE(statement.size(), 2) << c.column;
        EXPECT_EQ(statement[1],
                  "Select distinct(Conta) \"Conta\", Descricao \"Descrição\" from "
                  "Tavro_Fis.Conta_Contabil where "
                  "ativa = 1 order by conta");
        EXPECT_EQ(defaultColumn, "Descrição");
        EXPECT_FALSE(inactiveListed);
        // The pick is written to the column, shown in the edit and described, the same as a typed
        // and left number.
        EXPECT_EQ(field(c.column)->asFloat(), 77001) << c.column;
        EXPECT_EQ(c.edit->text(), "77001") << c.column;
        EXPECT_EQ(c.text->text(), "Juros pagos") << c.column;
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

}  // namespace
