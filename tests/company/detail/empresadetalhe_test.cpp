// The company detail window driven by focus changes, keys and clicks over the demo
// companies: the lookups of each kind, the exit checks, the rules of the general pages,
// and a new company typed through the window and read back.
#include "company/detail/empresadetalhe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "company/detalhe_fixture.h"
#include "company/list/empresa.h"
#include "company/registers/pagamentorecebimento.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "forms/pesquisa.h"
#include "frame/module.h"
#include "frame/sendmail.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

using company::F_EmpresaDetalhe;
using company::TF_Empresa;
using company::TF_EmpresaDetalhe;

class Detalhe : public DetalheFixture {
protected:
    // As a user types into a mask: into the field, to its first position, key by key.
    static void typeIntoMask(ui::DBMaskEdit* e, const QString& text) {
        // Emptying the field and then pressing Home puts the cursor at the mask's first position,
        // so the keys fill it from the start and not from wherever the cursor was left.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, text);
    }
    // Company 1 posts payments and receipts to account numbers, one of them (77001) in
    // both its own chart and that of its branch 2; the list is read again.
    void paymentAccountsByNumber() {
        // Account number 77001 exists twice, once in company 1's chart and once in company 2's. A
        // lookup by number alone could therefore match two rows.
        exec(
            "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "descricao, ativa) values (977001, 1, 77001, 'Juros pagos', 1)");
        exec(
            "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "descricao, ativa) values (977002, 2, 77001, 'Juros pagos da filial', 1)");
        // Only company 1 gets these payment and receipt columns. Later checks expect 11101 and
        // 11102 to be described as "Caixa geral" and "Bancos conta movimento".
        exec(
            "update tavro_fis.empresa set pagamento_acrescimo1 = 77001, pagamento_desconto2 = "
            "11101, recebimento_desconto2 = 11102 "
            "where codigo_empresa = 1");
        // Closing and opening the list makes it read the updated row, along with the description
        // columns derived from it.
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
    }
};

TEST_F(Detalhe, EachKindOfLookupDescribesOrClearsItsCode) {
    // Account 88001 belongs only to company 1. It can be found from company 2's window only
    // through the branch link that follows.
    exec(
        "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao, ativa) "
        "values (900001, 1, 88001, 'Conta da matriz', 1)");
    // Makes company 2 a branch of company 1. This is what lets the penalty-account lookup reach
    // the head office's chart.
    exec("insert into tavro_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 2)");
    // Results are kept in a map and checked after inDetail returns, once the window has closed.
    QMap<QString, QString> seen;
    inDetail(2, [&](TF_EmpresaDetalhe* d) {
        d->PageControl1->setCurrentIndex(1);
        // Each lookup is found by its code column. Its code is typed and the field is left, so the
        // exit handler runs just as it would for a user.
        auto code = [&](const char* column, const QString& text) {
            ui::DBEdit* e = d->lookup(QLatin1String(column))->edit();
            type(e, text);
            leave(e);
        };
        code("CODIGO_HISTORICO", "99");  // no such history: no description, the code stays
        // Code and description are joined with "|", so an empty side still shows: "99|" means the
        // code was kept and no description was found.
        seen["historico"] =
            field("CODIGO_HISTORICO")->asString() + "|" + field("DESCRICAO_HIST_PGTO")->asString();
        code("CODIGO_BANCO", "999");  // written back: a bank that does not exist is cleared
        seen["banco"] =
            field("CODIGO_BANCO")->asString() + "|" + field("Nome do Banco")->asString();
        code("NUMERO_CONTA_MULTA", "88001");  // an account of the head office (condition C1)
        seen["multa"] = field("DESCRICAO_MULTA")->asString();
        // The state (UF) lookup is on the first page, while the others are on the second.
        d->PageControl1->setCurrentIndex(0);
        code("UF", "sp");  // a text key, typed in capitals
        seen["uf"] = field("UF")->asString() + "|" + field("DESCRICAO_UF")->asString();
    });
    EXPECT_EQ(seen["historico"], "99|");
    // "|" means both the bank code and the bank name were emptied.
    EXPECT_EQ(seen["banco"], "|");
    EXPECT_EQ(seen["multa"], "Conta da matriz");
    EXPECT_EQ(seen["uf"], "SP|São Paulo");
    // No lookup asked anything or raised an error, including the one that failed.
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

// Each opening reads the company's own lists again; the fixed lists of DUAL are read once.
TEST_F(Detalhe, TheFixedListsAreReadOnceAndTheCompanysListsAtEachOpening) {
    int fixas = 0, historicos = 0;
    QStringList ramos;
    // Company 1 is opened twice, with company 2 in between. The third opening can then be compared
    // with the first.
    for (int codigo : {1, 2, 1}) {
        inDetail(codigo, [&](TF_EmpresaDetalhe* d) {
            // The hooks are set only when none is there yet. They attach at the first opening and
            // stay on the same queries for the later ones; the lambdas capture the test's counters
            // by reference.
            if (!d->dados()->Q_Atividade->afterOpen) {
                d->dados()->Q_Atividade->afterOpen = [&](db::Query&) { ++fixas; };
                d->registro1601()->Qr_HistoricoBancarioEFD->afterOpen = [&](db::Query&) {
                    ++historicos;
                };
            }
            ramos << d->dados()->DBLookupComboBox1->currentText();
        });
    }
    // Zero openings counted means the activity list was not opened again at the second or third
    // opening.
    EXPECT_EQ(fixas, 0);  // read at the first opening, before the count began
    // Two counted openings are the second and third, because the bank-history list is read again
    // at each opening after the hook was set.
    EXPECT_EQ(historicos, 2);
    EXPECT_EQ(ramos.size(), 3);
    // The same company shows the same activity text on both of its openings.
    EXPECT_EQ(ramos[0], ramos[2]);
    EXPECT_FALSE(ramos[0].isEmpty());
}

TEST_F(Detalhe, F3SearchesExceptOnTheBankAndAPickIsDescribed) {
    QStringList opened;
    QString historico;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->PageControl1->setCurrentIndex(1);
        // The search window runs modally and the key press does not return until it closes. A
        // timer polling every 10 ms is what answers it.
        QTimer pick;
        QObject::connect(&pick, &QTimer::timeout, [&] {
            if (auto* search =
                    qobject_cast<forms::TF_PesquisaGlobal2*>(QApplication::activeModalWidget())) {
                // The timer stops at the first search it finds, so any later search would be left
                // unanswered.
                pick.stop();
                // Records the second entry of the search query's SQL, which names the table being
                // searched.
                opened << search->Query->sql().value(1);
                // Moves to the row whose "Código" is 3, then confirms the search with OK to pick
                // it.
                search->Query->locate("Código", db::Value::fromInt(3));
                search->B_OK->click();
            }
        });
        pick.start(10);
        // The bank's edit does not need focus here: F3 on it opens nothing, which the single entry
        // in opened proves.
        QTest::keyClick(d->lookup("CODIGO_BANCO")->edit(), Qt::Key_F3);  // no search on the bank
        ui::DBEdit* h = d->lookup("CODIGO_HISTORICO")->edit();
        // Focus goes to the history edit first, so its handler receives the key.
        h->setFocus();
        QTest::keyClick(h, Qt::Key_F3);
        historico =
            field("CODIGO_HISTORICO")->asString() + "|" + field("DESCRICAO_HIST_PGTO")->asString();
    });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].contains("Tavro_Fin.Historico_Bancario"));
    // The expected description is read from the database and not written out.
    EXPECT_EQ(historico, "3|" + cell("select descricao from tavro_fin.historico_bancario where "
                                     "codigo_historico_bancario = 3")
                                    .toString());
}

TEST_F(Detalhe, TheCommitmentCheckRefusesInactiveAndNonFinancialCommitments) {
    QStringList messages;
    bool focusKept = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // The commitment edit is on page 3, reached through vendas().
        d->PageControl1->setCurrentIndex(3);
        // Per the expected messages, 90001 is refused as inactive, 41101 as not enabled for the
        // financial module, and 31101 passes without a word.
        for (const char* code : {"90001", "41101", "31101"}) {
            // Clearing before each code ties each joined message to one code only.
            asked.clear();
            type(d->vendas()->DBEdit30, code);
            leave(d->vendas()->DBEdit30);
            // Lets queued events run, such as returning focus to the refused field, before focus
            // is read.
            QApplication::processEvents();
            messages << asked.join('|');
            if (QString(code) == "90001") focusKept = d->vendas()->DBEdit30->hasFocus();
        }
    });
    EXPECT_EQ(messages,
              QStringList({"Empenho Desativado!!", "Empenho não ativado para Financeiro!!", ""}));
    EXPECT_TRUE(focusKept);
}

TEST_F(Detalhe, TheStateRegistrationRefusesFromAnyOfItsFieldsAndStopsTheSave) {
    // Turns the state-registration check on in the configuration.
    exec("update tavro.config_tavro set validar_inscricao_estadual = 1");
    bool onIe = false, open = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        type(d->dados()->DBEdit13, "123");  // not a registration of MS
        // Moving focus to "Código EAN" leaves the registration field. Whatever that exit says is
        // then dropped by the clear that follows.
        d->dados()->DBEdit12->setFocus();
        QApplication::processEvents();
        asked.clear();
        QTest::keyClicks(d->dados()->DBEdit12, "789");
        d->B_Grava->click();  // saving from "Código EAN" runs the check and stops
        QApplication::processEvents();
        // After the refusal, focus is back on the registration field.
        onIe = d->dados()->DBEdit13->hasFocus();
        open = d->isVisible();
    });
    EXPECT_EQ(asked, QStringList{"A Inscrição Estadual não é válida !"});
    EXPECT_TRUE(onIe);
    EXPECT_TRUE(open);
    // The stored registration keeps its demo value because the save stopped.
    EXPECT_EQ(cell("select inscricao_estadual from tavro_fis.empresa where codigo_empresa = 1")
                  .toString(),
              "283456787");
    // Checks off: nothing is said.
    exec("update tavro.config_tavro set validar_inscricao_estadual = 0");
    asked.clear();
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // The same invalid value, left with the check off.
        type(d->dados()->DBEdit13, "123");
        leave(d->dados()->DBEdit13);
    });
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(Detalhe, PostalCodeAndPersonChecksInformWithoutRefusing) {
    exec("update tavro.config_tavro set validar_cnpj_cpf = 1");
    struct {
        const char* digits;
        QString told;
    } cnpjs[] = {{"11222333000100", "CNPJ Inválido !"}, {"11222333000181", ""}};
    for (const auto& c : cnpjs) {
        QStringList said;
        QString label, cgc, shown;
        inDetail(4, [&](TF_EmpresaDetalhe* d) {
            type(d->dados()->DBEdit8, "00000000");
            leave(d->dados()->DBEdit8);
            // takeFirst removes the postal-code message. asked.value(0) then holds only the CNPJ
            // message, or an empty string when nothing was said.
            said << asked.takeFirst();
            // Person type: clicking "Jurídica" empties the number and turns the field into a CNPJ.
            d->dados()->DBRadioGroup1->button(1)->click();
            label = d->dados()->Label10->text();
            cgc = field("CGC")->asString();
            // The mask field was emptied by the click above; typing fills it from its first
            // position.
            typeIntoMask(d->dados()->cxDBMaskEdit2, c.digits);
            shown = d->dados()->cxDBMaskEdit2->displayText();
            leave(d->dados()->cxDBMaskEdit2);
            said << asked.value(0);
        });
        EXPECT_EQ(said, QStringList({"Cep inválido ou não cadastrado", c.told})) << c.digits;
        EXPECT_EQ(label, "CNPJ");
        EXPECT_TRUE(cgc.isEmpty());
        // Separators are inserted from right to left so earlier indexes stay valid.
        // "11222333000100" becomes "112223330001-00", then "11222333/0001-00",
        // "11222.333/0001-00", and finally "11.222.333/0001-00".
        EXPECT_EQ(shown, QString(c.digits).insert(12, u'-').insert(8, u'/').insert(5, u'.').insert(
                             2, u'.'));
        // Cleared so the next case starts with no messages.
        asked.clear();
    }
}

// A save started from a field runs that field's exit again, as leaving it would: the
// postal code's message is told and the save goes on. The CPF/CNPJ check is the masked
// field's own and only informs on leaving: the save does not repeat it.
TEST_F(Detalhe, ASaveRepeatsThePostalCodeCheckButNotTheCnpjCheck) {
    exec("update tavro.config_tavro set validar_cnpj_cpf = 1");
    struct {
        const char* column;
        std::function<void(TF_EmpresaDetalhe*)> typeIn;
        QStringList told;
        QString stored;
    } cases[] = {
        {"cgc",
         [](TF_EmpresaDetalhe* d) { typeIntoMask(d->dados()->cxDBMaskEdit2, "11222333000100"); },
         {},
         "11222333000100"},
        {"cep",
         [](TF_EmpresaDetalhe* d) { type(d->dados()->DBEdit8, "00000000"); },
         {"Cep inválido ou não cadastrado"},
         "00000-000"},
    };
    for (const auto& c : cases) {
        asked.clear();
        bool closed = false;
        inDetail(1, [&](TF_EmpresaDetalhe* d) {
            c.typeIn(d);
            // The save is started while the typed field still has focus.
            d->B_Grava->click();
            QApplication::processEvents();
            // A hidden window means the save went on despite the message.
            closed = !d->isVisible();
        });
        EXPECT_EQ(asked, c.told) << c.column;
        EXPECT_TRUE(closed) << c.column;
        // Reads the column named by the case, for company 1.
        EXPECT_EQ(cell(QStringLiteral("select %1 from tavro_fis.empresa where codigo_empresa = 1")
                           .arg(c.column))
                      .toString(),
                  c.stored);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(Detalhe, ProxyPointOfSaleAuthenticationAndTradeNameRules) {
    // Company 2 has the proxy switched off but still holds a proxy address and a user.
    exec(
        "update tavro_fis.empresa set utiliza_proxy = 0, proxy = 'proxy:3128', usuario_sintegra = "
        "'u' where codigo_empresa = 2");
    lista->Q_Empresa->close();
    lista->Q_Empresa->open();
    QMap<QString, bool> state;
    QString proxyAfterUntick, fantasia;
    inDetail(2, [&](TF_EmpresaDetalhe* d) {
        // The proxy edit is disabled because utiliza_proxy is 0.
        state["proxy enabled"] = d->internet()->DBEdit46->isEnabled();
        // Disabled with the button face, not the field colour.
        state["proxy field colour"] =
            d->internet()->DBEdit46->palette().color(QPalette::Active, QPalette::Base) ==
            QApplication::palette().color(QPalette::Active, QPalette::Base);
        state["pos shown"] = !d->internet()->edtEmailPontoDeVenda->isHidden();
        state["auth panel"] = !d->internet()->pnlAutenticacaoCompra->isHidden();
        // Ticking the authenticated-server box shows the authentication panel while the window is
        // open.
        d->internet()->dbCheckServidorAutenticado->click();
        state["auth panel after"] = !d->internet()->pnlAutenticacaoCompra->isHidden();
    });
    // Opened only: the stored proxy values are untouched.
    EXPECT_EQ(cell("select proxy from tavro_fis.empresa where codigo_empresa = 2").toString(),
              "proxy:3128");
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        state["pos shown 1"] = !d->internet()->edtEmailPontoDeVenda->isHidden();
        d->PageControl1->setCurrentIndex(6);
        // The proxy value is set in the record, so there is something to clear when the box is
        // unticked.
        field("PROXY")->setAsString("proxy:8080");
        d->internet()->DBCheckBox2->setChecked(true);
        d->internet()->DBCheckBox2->click();  // unticked while editing: proxy, user and password go
        proxyAfterUntick = field("PROXY")->asString();
        // The trade name is emptied first. Leaving the company name field then fills it with the
        // typed name.
        field("NOME_FANTASIA")->clear();
        type(d->DBEdit2, "Nova Razao");
        leave(d->DBEdit2);
        fantasia = field("NOME_FANTASIA")->asString();
    });
    EXPECT_FALSE(state["proxy enabled"]);
    EXPECT_FALSE(state["proxy field colour"]);
    EXPECT_FALSE(state["pos shown"]);
    EXPECT_FALSE(state["auth panel"]);
    EXPECT_TRUE(state["auth panel after"]);
    EXPECT_TRUE(state["pos shown 1"]);
    EXPECT_TRUE(proxyAfterUntick.isEmpty());
    EXPECT_EQ(fantasia, "Nova Razao");
}

TEST_F(Detalhe, TheLogoTheCommitmentCaptionAndThePaymentAccountsDialog) {
    const QString bmp = erp.filePath("logo.bmp");
    // A 40 by 20 bitmap is saved to the ERP directory so the picture dialog has a real file to
    // return.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(bmp, "BMP"));
    // Every dialog request records its initial value. Picture-open requests are answered with the
    // bitmap; every other request gets OK with an empty string.
    ui::Dialogs::setAnswerer([&](const ui::DialogRequest& q) {
        asked << q.initial;
        return ui::DialogReply{ui::Answer::Ok,
                               q.kind == ui::DialogRequest::Kind::OpenPicture ? bmp : QString()};
    });
    // The unified chart of accounts changes the commitment caption checked below.
    exec("update tavro.config_tavro set plano_contas_unificado = 1");
    lista->hide();
    lista->show();  // the flags are read at every show of the list
    QString caption, dialog;
    bool logo = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        caption = d->vendas()->Label41->text();
        // A double click on the image opens the picture dialog, and the picked file becomes the
        // logo.
        QTest::mouseDClick(d->dados()->DBImage1, Qt::LeftButton);
        logo = !field("LOGOTIPO")->isNull();
        // A zero-delay timer fires inside the modal dialog's own event loop, after the click has
        // opened it. It reads the dialog's title and accepts it.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            dialog = w ? w->windowTitle() : QString();
            if (w) static_cast<QDialog*>(w)->done(QDialog::Accepted);
        });
        d->financeiros()->b_pgto_receb->click();
    });
    EXPECT_EQ(caption, "Conta Contábil Título Faturamento");
    EXPECT_TRUE(logo);
    // The only request seen is the bitmap filter, so the payment dialog did not go through the
    // answerer.
    EXPECT_EQ(asked, QStringList{"Bitmaps (*.bmp)|*.bmp"});
    EXPECT_EQ(dialog, "Pagamentos/Recebimentos");
}

TEST_F(Detalhe, ANewCompanyTypedThroughTheWindowIsReadBackAsTyped) {
    // Code 0 opens the window for a new company.
    inDetail(0, [&](TF_EmpresaDetalhe* d) {
        typeNewCompany(d);
        d->PageControl1->setCurrentIndex(6);
        // The authentication panel must be shown before its e-mail and password edits are typed
        // into.
        d->internet()->dbCheckServidorAutenticado->click();
        type(d->findChild<ui::DBEdit*>("DBEdit42"), "compras@cerrado.com.br");
        type(d->findChild<ui::DBEdit*>("dbSenhaAutenticacao"), "segredo");
        d->B_Grava->click();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    // typeNewCompany gives the company code 50, which is the row read back here.
    const QVector<db::Value> row = db::Executor(*host).queryRow(
        "select razao_social, nome_fantasia, uf, cep, e_mail_comprador, senha_autenticacao from "
        "tavro_fis.empresa "
        "where codigo_empresa = 50");
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row[0].toString(), "Comercial Cerrado Ltda");
    EXPECT_EQ(row[1].toString(), "Comercial Cerrado Ltda");  // the trade name default
    EXPECT_EQ(row[2].toString(), "GO");
    EXPECT_EQ(row[3].toString(), "74005-010");
    EXPECT_EQ(row[4].toString(), "compras@cerrado.com.br");
    // The stored password is not the typed text itself. frame::Decrypt turns it back into the
    // typed text.
    EXPECT_EQ(frame::Decrypt(row[5].toString()), "segredo");
    QString senha;
    // Reopening the company shows the password in its typed form again.
    inDetail(50, [&](TF_EmpresaDetalhe*) { senha = field("SENHA_AUTENTICACAO")->asString(); });
    EXPECT_EQ(senha, "segredo");
}

// The code is typed only for a new company: a stored company's code cannot be changed,
// and its window starts at the name. The registration date is typed through its mask.
TEST_F(Detalhe, TheCodeIsTypedOnlyForANewCompanyAndTheDateThroughItsMask) {
    bool somenteLeitura = false, primeiroNome = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        somenteLeitura = d->DBEdit1->isReadOnly();
        primeiroNome = d->DBEdit2->hasFocus();
        d->DBEdit1->setFocus();
        // Keys sent to the read-only code edit leave the code at 1, as checked below.
        QTest::keyClicks(d->DBEdit1, "99");
        auto* data = d->findChild<ui::DBEdit*>("AdrockDBDateTimeEdit1");
        data->setFocus();
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Delete);
        // Moves the cursor to the start without selecting, so the eight digits fill the day, month
        // and year in order.
        data->home(false);
        QTest::keyClicks(data, "15032023");
        leave(data);
        d->B_Grava->click();
    });
    EXPECT_TRUE(somenteLeitura);
    EXPECT_TRUE(primeiroNome);
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    // The code is still 1 after the save.
    EXPECT_EQ(field("CODIGO_EMPRESA")->asFloat(), 1);
    EXPECT_EQ(cell("select to_char(data_registro, 'dd/mm/yyyy') from tavro_fis.empresa where "
                   "codigo_empresa = 1")
                  .toString(),
              "15/03/2023");
    bool editavel = false;
    // For a new company, the code edit is writable and receives the first focus.
    inDetail(0, [&](TF_EmpresaDetalhe* d) {
        editavel = !d->DBEdit1->isReadOnly() && d->DBEdit1->hasFocus();
    });
    EXPECT_TRUE(editavel);
}

TEST_F(Detalhe, TheListDescribesPaymentAccountsByNumberOnceForEachCompany) {
    // Per the comment below, account 31104 is inactive, so this receipt column gets no
    // description.
    exec("update tavro_fis.empresa set recebimento_acrescimo1 = 31104 where codigo_empresa = 1");
    paymentAccountsByNumber();
    int rows = 0;
    QStringList described;
    // Walks the whole list and keeps only company 1's rows.
    for (lista->Q_Empresa->first(); !lista->Q_Empresa->eof(); lista->Q_Empresa->next()) {
        if (field("CODIGO_EMPRESA")->asInteger() != 1) continue;
        ++rows;
        for (const char* c :
             {"DESCRICAO_PGTO_ACRES1", "DESCRICAO_PGTO_ACRES2", "DESCRICAO_PGTO_DESC2",
              "DESCRICAO_REC_ACRES1", "DESCRICAO_REC_DESC2"})
            described << field(c)->asString();
    }
    // The account number shared with the branch's chart does not add a second row for company 1.
    EXPECT_EQ(rows, 1);  // the number its branch's chart shares does not repeat the company
    // None for an empty column or an inactive account (31104).
    EXPECT_EQ(described,
              QStringList({"Juros pagos", "", "Caixa geral", "", "Bancos conta movimento"}));
}

TEST_F(Detalhe, ThePaymentAccountsDialogLeftWithOkChangesNothing) {
    paymentAccountsByNumber();
    // Answers are used in queue order. A Cancel here would keep the window open if an unexpected
    // question were asked.
    answers << ui::Answer::Cancel;  // should anything be asked, the window stays
    bool dialogClosed = false, detailClosed = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->PageControl1->setCurrentIndex(1);
        // whileModal is given what to do with the modal window and the click that opens it, which
        // blocks until the window closes.
        whileModal(
            [&](QWidget* m) {
                auto* p = qobject_cast<company::TF_EmpresaDetalhePagamentoRecebimento*>(m);
                ASSERT_TRUE(p);
                p->B_OK->click();
                dialogClosed = !p->isVisible();
            },
            [&] { d->financeiros()->b_pgto_receb->click(); });
        // The window closes without asking, showing that the dialog left the record unchanged.
        d->B_Sair->click();
        detailClosed = !d->isVisible();
    });
    EXPECT_TRUE(dialogClosed);
    EXPECT_TRUE(detailClosed);
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

// The statement corpus runs the lookups of the pages' lists: every lookup the window makes
// is in them, in the order of making.
TEST_F(Detalhe, EveryLookupTheWindowMakesIsInItsPagesLists) {
    QStringList made, listed;
    // Each lookup the window holds is recorded as its edit's object name and code column.
    for (const company::LookupField* l : lista->detalhe()->lookups())
        made << l->edit()->objectName() + u':' + l->def().codeColumn;
    for (const company::LookupEntry& s : TF_EmpresaDetalhe::lookupEntries())
        listed << QLatin1String(s.editName) + u':' + s.def.codeColumn;
    // Equal lists mean the same lookups, made in the same order as the entries.
    EXPECT_EQ(made, listed);
}

}  // namespace
