// The benefit-code update window over the demo companies: company 1 (MS) holds codes for
// CSTs 00 and 20, company 2 (SP) none. The official table is put into the local copy
// directly, or handed to the load as the service's answer; no test reaches a network.
// The database clock reads a fixed day (kHoje), whatever day the tests run.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

#include "company/benefitupdate/beneficiofiscal_sql.h"
#include "company/benefitupdate/empresadetalhebeneficiofiscal.h"
#include "company/detalhe_fixture.h"
#include "db/transaction.h"
#include "support/clock.h"
#include "support/fiscal_server.h"
#include "support/hostile.h"

using company::TF_EmpresaDetalheBeneficioFiscal;

namespace {

// The exact message texts the window must show. The tests compare the dialog texts recorded in
// asked against these, so a change of wording in the window has to be made here too.
const QString kExpirado = QStringLiteral(
    "Não é possível gravar porque o Código Benefício Fiscal escolhido esta com vigência "
    "expirada! Por favor, efetue a correção para prosseguir.");
const QString kInexistente = QStringLiteral(
    "Não é possível gravar porque o Código Benefício Fiscal informado não existe na tabela de "
    "Benefício ICMS! Por favor, efetue a correção para prosseguir.");
const QString kSemCodigo =
    QStringLiteral("Não é possível aplicar a correção se o Código Sugerido não for informado!");
const QString kErroCorrecao =
    QStringLiteral("Erro ao efetuar correções! Aguarde uns Minutos para Atualização dos Dados");
const QString kConfirmaCorrecao = QStringLiteral(
    "Deseja aplicar a correção do Benefício Fiscal no Cadastro de Empresa para todos os Códigos "
    "selecionados?");
const QString kSucesso = QStringLiteral("Processo de atualização concluído com sucesso!");
const QString kSair =
    QStringLiteral("Ainda existem registros pra serem corrigidos! Deseja sair mesmo assim?");

// A fixed day, so expiry checks and the dates written into the local copy come out the same on
// every run.
const double kHoje = db::datetime::fromDate(2026, 3, 10);

double hoje() {
    return kHoje;
}

company::RespostaServicoFiscal responde(int status, const QByteArray& conteudo,
                                        const QString& erro = {}) {
    // The first member is true only for status 200. The error text is given only for answers that
    // never arrived, which these tests pass as status 0.
    return {status == 200, status, conteudo, erro};
}

// One benefit object of an answer, of the CST its code names (SP810001: 10).
QString objeto(const QString& codigo, const QString& uf) {
    // Each object is in force from a fixed past date and has the text "null" as its end, which the
    // load stores as an open end. The CST is cut from the code's fourth and fifth characters:
    // SP810001 gives "10".
    return QStringLiteral(
               "{\"codigo_beneficio\":\"%1\",\"uf\":\"%2\",\"cst\":\"%3\","
               "\"inicio_vigencia\":\"2020-01-31 10:20:30\",\"fim_vigencia\":\"null\","
               "\"data_ultima_atualizacao\":\"2024-05-02 08:00:00\",\"operacao\":\"I\"}")
        .arg(codigo, uf, codigo.mid(3, 2));
}

QByteArray respostaDe(const QStringList& objetos) {
    // Wraps the objects in a list inside a list under result, the nesting the load reads: two
    // objects give {"result":[[a,b]]}.
    return QStringLiteral("{\"result\":[[%1]]}").arg(objetos.join(u',')).toUtf8();
}

// One answer of the service: the objects of a state, as its "result" holds them.
QByteArray resposta(const QString& uf, const QStringList& codigos) {
    QStringList objetos;
    for (const QString& c : codigos) objetos << objeto(c, uf);
    return respostaDe(objetos);
}

}  // namespace

class BeneficioFiscal : public DetalheFixture {
protected:
    void SetUp() override {
        DetalheFixture::SetUp();
        exec("update tavro.config_tavro set url_base_webservice_fiscal = 'http://fiscal.teste'");
        // The clock reads half a day past kHoje's midnight, so a code ending at today's midnight
        // is already past by date and time but not by whole days.
        testsupport::setDatabaseClock(*host, kHoje + 0.5);
        // Every dialog the window opens is answered here instead of shown. Its text and format are
        // recorded, and the reply is the next queued answer, or Ok once none are left.
        ui::Dialogs::setAnswerer([this](const ui::DialogRequest& r) {
            asked << r.text;
            formatos << r.format;
            return ui::DialogReply{answers.isEmpty() ? ui::Answer::Ok : answers.takeFirst(), {}};
        });
    }
    void TearDown() override {
        // The window is destroyed before the fixture's own teardown runs.
        janela.reset();
        DetalheFixture::TearDown();
    }
    // A row of the local copy; `fim` in days from today's midnight (none: open-ended).
    void oficial(const QString& codigo, const QString& uf, const QString& cst,
                 std::optional<double> fim, const QString& operacao = QStringLiteral("A")) {
        // Writes straight into the local copy without the service. The start is 400 days back, so
        // only the end decides whether a code is in force: fim 0 is today's midnight, -1
        // yesterday's, and no value stores a null end typed as date-time.
        db::Query q;
        q.setSqlText(
            "insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst, "
            "inicio_vigencia, fim_vigencia, data_ultima_atualizacao, operacao) values (:c, :u, "
            ":s, :i, :f, :d, :o)");
        q.paramByName("c").setAsString(codigo);
        q.paramByName("u").setAsString(uf);
        q.paramByName("s").setAsString(cst);
        q.paramByName("i").setAsDateTime(hoje() - 400);
        if (fim)
            q.paramByName("f").setAsDateTime(hoje() + *fim);
        else
            q.paramByName("f").setDataType(db::FieldKind::DateTime);
        q.paramByName("d").setAsDateTime(hoje());
        q.paramByName("o").setAsString(operacao);
        q.execSql();
    }
    // The window shown for a company, its load answered with `r`.
    void abre(int empresa,
              const company::RespostaServicoFiscal& r = responde(200, "{\"result\":[]}")) {
        // Each call builds a new window and drops the one before. The service call becomes a
        // function returning r whatever it is asked, so no network is touched; by default it
        // returns an empty result.
        janela = std::make_unique<TF_EmpresaDetalheBeneficioFiscal>();
        janela->codigo_empresa = empresa;
        janela->servicoFiscal = [r](const QString&, const QString&, QWidget*) { return r; };
        janela->show();
    }
    // The window over the rows put into the local copy after its load.
    void divergencias(int empresa, const std::function<void()>& preenche) {
        // The rows are written after the window's own load has run, and CarregaDivergencias then
        // rebuilds the list from them.
        abre(empresa);
        preenche();
        janela->CarregaDivergencias();
    }
    db::Query* q() const { return janela->Q_BeneficioFiscal_Divergente; }
    QStringList coluna(const char* campo) {
        QStringList out;
        // Walks the list from its first row and leaves it positioned past the last row.
        for (q()->first(); !q()->eof(); q()->next()) out << q()->fieldByName(campo)->asString();
        return out;
    }
    QModelIndex celula(int linha, const char* campo) {
        auto* m = janela->grdBeneficioFiscalDivergente->dataModel();
        // Finds the column by its field name, so the tests do not depend on the column order.
        return m->index(linha, janela->coluna(QString::fromLatin1(campo)));
    }
    // Clicks the search button of a row's suggested code; the search picks `codigo`.
    void escolheNaLinha(int linha, const QString& codigo) {
        escolheCodigo(codigo);
        QTableView* v = janela->grdBeneficioFiscalDivergente->view();
        v->scrollTo(celula(linha, "CODIGO_BENEFICIO_SUGERIDO"));
        const QRect r = v->visualRect(celula(linha, "CODIGO_BENEFICIO_SUGERIDO"));
        // The click lands 8 pixels in from the cell's right edge, on its search button. The timer
        // armed by escolheCodigo then answers the dialog this click opens.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 8, r.center().y()));
    }
    // Answers the search dialog the next action opens: records the codes it offers, picks
    // `codigo` (empty: cancels).
    void escolheCodigo(const QString& codigo) {
        // The search dialog runs its own modal loop inside the click, so a timer polls every 10 ms
        // until the dialog is the active modal widget. The timer is parented to the window, so it
        // goes with it.
        auto* timer = new QTimer(janela.get());
        QObject::connect(timer, &QTimer::timeout, [this, timer, codigo] {
            auto* search =
                qobject_cast<forms::TF_PesquisaGlobal2*>(QApplication::activeModalWidget());
            if (!search) return;
            timer->stop();
            timer->deleteLater();
            QStringList oferecidos;
            // Only each offered row's first field, the code, is recorded.
            for (search->Query->first(); !search->Query->eof(); search->Query->next())
                oferecidos << search->Query->field(0)->asString();
            codigosOferecidos << oferecidos;
            // A code the dialog does not offer also cancels, just as an empty one does.
            if (!codigo.isEmpty() && search->Query->locate(search->Query->field(0)->fieldName(),
                                                           db::Value::fromText(codigo)))
                search->B_OK->click();
            else
                search->reject();
        });
        timer->start(10);
    }
    void marca(int linha) {
        // Checks the row through the model, as a click on its check box would, without any search.
        janela->grdBeneficioFiscalDivergente->dataModel()->setData(celula(linha, "APLICAR"),
                                                                   Qt::Checked, Qt::CheckStateRole);
    }
    int estado(const char* uf) {
        return int(cell(QStringLiteral("select count(*) from tavro_fis.beneficio_icms_ws where "
                                       "uf = '%1'")
                            .arg(QLatin1String(uf)))
                       .toFloat());
    }
    // The codes the local copy holds for a state, in order.
    QString codigos(const char* uf) {
        db::Query q;
        // Codes are joined with single spaces in ascending order, so a state's whole copy compares
        // as one string, such as "SP800001 SP810001".
        q.setSqlText(QStringLiteral("select codigo_beneficio from tavro_fis.beneficio_icms_ws "
                                    "where uf = '%1' order by codigo_beneficio")
                         .arg(QLatin1String(uf)));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) out << q.field(0)->asString();
        return out.join(u' ');
    }
    QString registro(int empresa, const char* cst) {
        // The company's register entry for one CST, as code/operation, for example "SP800001/I";
        // empty when the company has no row for that CST.
        return cell(QStringLiteral("select codigo_beneficio || '/' || operacao from "
                                   "tavro_fis.empresa_beneficio_icms where codigo_empresa = %1 "
                                   "and codigo_situacao_tributaria = '%2'")
                        .arg(empresa)
                        .arg(QLatin1String(cst)))
            .toString();
    }

    std::unique_ptr<TF_EmpresaDetalheBeneficioFiscal> janela;
    QList<QStringList> codigosOferecidos;
    QList<Qt::TextFormat> formatos;  // of each message asked, as `asked`
};

TEST_F(BeneficioFiscal, TheWindowAsTheUserSeesIt) {
    // Company 2's load is answered with an empty result, so only the window's fixed texts and
    // layout are checked.
    abre(2);
    EXPECT_EQ(janela->windowTitle(), "Códigos Benefício Fiscal Divergentes");
    EXPECT_EQ(janela->SpeedButton1->text(), "&Sair");
    EXPECT_TRUE(janela->SpeedButton2->text().isEmpty());
    // The second button carries no text and is 8 pixels wide.
    EXPECT_EQ(janela->SpeedButton2->width(), 8);
    EXPECT_EQ(janela->btnAtualizar->text(), "&Aplicar Correção");
    EXPECT_TRUE(janela->btnAtualizar->font().bold());
    EXPECT_EQ(janela->btnAtualizar->toolTip(),
              "Substituir Código Benefício incorreto pelo Código Benefício Sugerido");
    EXPECT_EQ(janela->lblEmpresa->text(), "2 Tavro Alimentos do Pantanal Ltda - Filial São Paulo");
    EXPECT_EQ(janela->lblUF->text(), "SP");
    EXPECT_EQ(janela->b_SelecionarTodosEtqOV->toolTip(), "Marcar todas");
    EXPECT_EQ(janela->b_DesmarcarTodosEtqOv->toolTip(), "Desmarcar todas");
    EXPECT_EQ(janela->b_InverterSelecaoEtqOV->toolTip(), "Inverter");
    EXPECT_TRUE(janela->pnlAguarde->isHidden());
    EXPECT_EQ(janela->pnlAguarde->text(), "Aguarde!! ");

    ui::TableGrid* g = janela->grdBeneficioFiscalDivergente;
    QStringList titulos, bandas;
    for (int c = 0; c < g->columns().size(); ++c)
        if (!g->isColumnHidden(c))
            titulos << g->dataModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Each band reads as caption:first+count. The first band has no caption and covers columns 0
    // to 2; the others cover columns 3 to 6 and 7 to 9.
    for (const ui::TableViewBand& b : g->bands())
        bandas << QStringLiteral("%1:%2+%3").arg(b.caption).arg(b.firstColumn).arg(b.columnCount);
    EXPECT_EQ(titulos, (QStringList{"CST", "Descrição", "Código", "Data Fim Vigência", "Expirado",
                                    "Operação", "Código", "Operação", " Aplicar "}));
    EXPECT_EQ(bandas,
              (QStringList{":0+3", "Código Benefício Atual:3+4", "Código Benefício Sugerido:7+3"}));
    EXPECT_TRUE(g->bandRow()->isVisible());
    // The band row must lie wholly above the table view, not over its header.
    EXPECT_LT(g->bandRow()->geometry().bottom(), g->view()->geometry().top());
}

TEST_F(BeneficioFiscal, ACompanyWithoutRegisterRowsGetsTwoIncluirRows) {
    // Company 2 has no register rows, so each SP CST with a code in force becomes an Incluir row.
    // CSTs 00 and 10 appear; 20's code ended 10 days ago, and the MS code belongs to another
    // state.
    divergencias(2, [&] {
        oficial("SP800001", "SP", "00", std::nullopt, "I");
        oficial("SP810001", "SP", "10", 30);
        oficial("SP820001", "SP", "20", -10);  // no longer in force
        oficial("MS800001", "MS", "00", std::nullopt);
    });
    EXPECT_EQ(coluna("CST"), (QStringList{"00", "10"}));
    EXPECT_EQ(coluna("OPERACAO"), (QStringList{"Incluir", "Incluir"}));
    EXPECT_EQ(coluna("DESC_EXPIRADO"), (QStringList{"Não", "Não"}));
    EXPECT_EQ(coluna("CODIGO_BENEFICIO_ATUAL"), (QStringList{"", ""}));
    // The two cells the user fills are light yellow; the row's text black.
    auto* m = janela->grdBeneficioFiscalDivergente->dataModel();
    for (const char* campo : {"CODIGO_BENEFICIO_SUGERIDO", "APLICAR"})
        EXPECT_EQ(m->data(celula(0, campo), Qt::BackgroundRole).value<QColor>(),
                  QColor(255, 255, 202));
    // Cells other than the two the user fills have no background of their own.
    EXPECT_FALSE(m->data(celula(0, "CST"), Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->data(celula(0, "CST"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

TEST_F(BeneficioFiscal, ACodeExpiredYesterdayIsAnAtualizarRowInRed) {
    // Company 1's code for CST 00 is put in the copy ending yesterday, so its row is Atualizar,
    // expired and red. The open-ended code of the same CST adds no row of its own: the list holds
    // one row.
    divergencias(1, [&] {
        oficial("MS800001", "MS", "00", -1, "I");
        oficial("MS800009", "MS", "00", std::nullopt);
    });
    EXPECT_EQ(coluna("OPERACAO"), (QStringList{"Atualizar"}));
    EXPECT_EQ(coluna("CODIGO_BENEFICIO_ATUAL"), (QStringList{"MS800001"}));
    EXPECT_EQ(coluna("DESC_EXPIRADO"), (QStringList{"Sim"}));
    EXPECT_EQ(coluna("DESC_OPERACAO_BENEFICIO_ATUAL"), (QStringList{"Interna"}));
    q()->first();
    // The end is read back exactly as stored, one day before kHoje's midnight, and the grid shows
    // it with the same text conversion.
    EXPECT_EQ(q()->fieldByName("FIM_VIGENCIA")->asDateTime(), hoje() - 1);
    auto* m = janela->grdBeneficioFiscalDivergente->dataModel();
    EXPECT_EQ(m->data(celula(0, "CST"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->data(celula(0, "FIM_VIGENCIA"), Qt::DisplayRole).toString(),
              db::datetime::toText(hoje() - 1));
}

TEST_F(BeneficioFiscal, ChoosingACodeMarksTheRowWithItsOperation) {
    // Four SP codes: two in force for CST 00, one that ended 3 days ago, and one for CST 10. The
    // search of row 0 offers only the two in force of its own CST.
    divergencias(2, [&] {
        oficial("SP800001", "SP", "00", std::nullopt, "I");
        oficial("SP800002", "SP", "00", 90, "F");
        oficial("SP800003", "SP", "00", -3);
        oficial("SP810001", "SP", "10", std::nullopt);
    });
    escolheNaLinha(0, "SP800002");
    q()->first();
    EXPECT_EQ(codigosOferecidos, (QList<QStringList>{{"SP800001", "SP800002"}}));
    EXPECT_EQ(q()->fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString(), "SP800002");
    // Choosing a code marks the row and takes the operation from the copy's row (F, shown as
    // Interestadual). The row is posted, leaving the dataset in Browse.
    EXPECT_EQ(q()->fieldByName("APLICAR")->asFloat(), 1);
    EXPECT_EQ(q()->fieldByName("OPERACAO_BENEFICIO_SUGERIDO")->asString(), "F");
    EXPECT_EQ(q()->fieldByName("DESC_OPERACAO_BENEF_SUGERIDO")->asString(), "Interestadual");
    EXPECT_EQ(q()->state(), db::Query::State::Browse);
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    // Cancelling the search changes nothing.
    escolheNaLinha(1, {});
    q()->setRecNo(2);
    EXPECT_EQ(q()->fieldByName("APLICAR")->asFloat(), 0);
}

TEST_F(BeneficioFiscal, F3InTheGridSearchesTheCurrentRow) {
    divergencias(2, [&] { oficial("SP810001", "SP", "10", std::nullopt, "I"); });
    // F3 reaches the grid only when its window is active and the grid has the focus, hence the
    // activation and the wait before the key is pressed.
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QTableView* v = janela->grdBeneficioFiscalDivergente->view();
    v->setFocus();
    v->setCurrentIndex(celula(0, "CST"));
    escolheCodigo("SP810001");
    QTest::keyClick(v, Qt::Key_F3);
    q()->first();
    EXPECT_EQ(q()->fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString(), "SP810001");
}

// A code ending today at midnight is offered (whole days) but refused (date and time).
TEST_F(BeneficioFiscal, ACodeEndingTodayIsOfferedButRefusedBeforePosting) {
    // fim 0 ends the code at today's midnight while the clock reads half a day later. The search
    // by whole days still offers it, but the check on posting refuses it with kExpirado, and the
    // row stays blank, unmarked and in Browse.
    divergencias(2, [&] { oficial("SP800002", "SP", "00", 0); });
    escolheNaLinha(0, "SP800002");
    EXPECT_EQ(codigosOferecidos, (QList<QStringList>{{"SP800002"}}));
    EXPECT_EQ(asked, (QStringList{kExpirado}));
    q()->first();
    EXPECT_EQ(q()->state(), db::Query::State::Browse);
    EXPECT_TRUE(q()->fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString().trimmed().isEmpty());
    EXPECT_EQ(q()->fieldByName("APLICAR")->asFloat(), 0);
    // The refusal is a message to the user; no error is recorded.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(BeneficioFiscal, ATypedCodeMissingFromTheTableIsRefused) {
    divergencias(2, [&] {
        // SP810001 exists, but for CST 10, so typed into the CST 00 row it is not in the table for
        // that row.
        oficial("SP800001", "SP", "00", std::nullopt);
        oficial("SP810001", "SP", "10", std::nullopt);  // another CST's code
    });
    QTableView* v = janela->grdBeneficioFiscalDivergente->view();
    auto digita = [&](const QString& texto) {
        // Deferred deletes are flushed so the previous typing's editor is gone and findChild can
        // only find the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        v->setCurrentIndex(celula(0, "CODIGO_BENEFICIO_SUGERIDO"));
        v->edit(v->currentIndex());
        auto* editor = v->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the editor commits its text queued
    };
    digita("SP810001");
    EXPECT_EQ(asked, (QStringList{kInexistente}));
    q()->first();
    EXPECT_TRUE(q()->fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString().trimmed().isEmpty());
    // A typed code in force is kept, without marking the row.
    asked.clear();
    digita("SP800001");
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    q()->first();
    EXPECT_EQ(q()->fieldByName("CODIGO_BENEFICIO_SUGERIDO")->asString(), "SP800001");
    // Unlike a choice from the search, typing a code leaves the row unmarked.
    EXPECT_EQ(q()->fieldByName("APLICAR")->asFloat(), 0);
}

TEST_F(BeneficioFiscal, MarkingGoesOverTheRowsTheGridShows) {
    // Codes SP800, SP810 and SP820, one per CST, give three rows; marcas reads their check column
    // as one string, such as "101".
    divergencias(2, [&] {
        for (const char* cst : {"00", "10", "20"})
            oficial(QStringLiteral("SP8%1").arg(QLatin1String(cst)), "SP", cst, std::nullopt);
    });
    auto marcas = [&] { return coluna("APLICAR").join(QString()); };
    // Filtered to two rows: CST 10 stays as it was.
    janela->grdBeneficioFiscalDivergente->setRowFilter([this](int row) {
        return q()->valueAt(row, q()->fieldByName("CST")->index()).toString() != u"10";
    });
    janela->b_SelecionarTodosEtqOV->click();
    EXPECT_EQ(marcas(), "101");
    janela->grdBeneficioFiscalDivergente->setRowFilter({});
    janela->b_InverterSelecaoEtqOV->click();
    EXPECT_EQ(marcas(), "010");
    janela->b_DesmarcarTodosEtqOv->click();
    EXPECT_EQ(marcas(), "000");
    // Marking shows no wait panel and leaves the progress bar at 0 of 1.
    EXPECT_TRUE(janela->pnlAguarde->isHidden());
    EXPECT_EQ(janela->ProgressBar1->value(), 0);
    EXPECT_EQ(janela->ProgressBar1->maximum(), 1);
}

TEST_F(BeneficioFiscal, ApplyingAnIncluirRowInsertsItAndReloads) {
    // Applying asks for confirmation (answered Yes), writes the register row with the copy's
    // operation I, reports success and reloads. CST 00 no longer diverges, so only 10 is left.
    divergencias(2, [&] {
        oficial("SP800001", "SP", "00", std::nullopt, "I");
        oficial("SP810001", "SP", "10", std::nullopt);
    });
    escolheNaLinha(0, "SP800001");
    answers = {ui::Answer::Yes};
    janela->btnAtualizar->click();
    EXPECT_EQ(asked, (QStringList{kConfirmaCorrecao, kSucesso}));
    EXPECT_EQ(registro(2, "00"), "SP800001/I");
    EXPECT_EQ(coluna("CST"), (QStringList{"10"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(BeneficioFiscal, ApplyingAnAtualizarRowUpdatesTheRegister) {
    // Company 1's CST 00 code expired yesterday. Applying replaces it with MS800009 and operation
    // F, and after the reload the list is empty.
    divergencias(1, [&] {
        oficial("MS800001", "MS", "00", -1);
        oficial("MS800009", "MS", "00", std::nullopt, "F");
    });
    escolheNaLinha(0, "MS800009");
    answers = {ui::Answer::Yes};
    janela->btnAtualizar->click();
    EXPECT_EQ(registro(1, "00"), "MS800009/F");
    EXPECT_TRUE(q()->isEmpty());
}

// Rows before the blank one stay written; it and the rows after it write nothing.
TEST_F(BeneficioFiscal, AMarkedRowWithoutCodeStopsTheRun) {
    divergencias(2, [&] {
        for (const char* cst : {"00", "10", "20"})
            oficial(QStringLiteral("SP8%1").arg(QLatin1String(cst)), "SP", cst, std::nullopt);
    });
    // The codes typed by the search are SP800 for row 0 and SP820 for row 2; row 1 is marked with
    // no code.
    escolheNaLinha(0, "SP800");
    marca(1);
    escolheNaLinha(2, "SP820");
    answers = {ui::Answer::Yes};
    janela->btnAtualizar->click();
    // The messages come in this order: confirmation, the missing code, then the general error.
    // After the reload only CSTs 10 and 20 diverge.
    EXPECT_EQ(asked, (QStringList{kConfirmaCorrecao, kSemCodigo, kErroCorrecao}));
    EXPECT_EQ(registro(2, "00"), "SP800/A");
    EXPECT_EQ(registro(2, "10"), "");
    EXPECT_EQ(registro(2, "20"), "");
    EXPECT_EQ(coluna("CST"), (QStringList{"10", "20"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

// The database failing at each step of the blocks in turn (the key, the row, the commit):
// rows before the failure stay written, each whole; the failing row and those after it are
// untouched and stay in the list, and applying them again goes through.
TEST_F(BeneficioFiscal, AFailureAtAnyStepOfApplyingLeavesEachRowWholeOrUntouched) {
    const QStringList csts = {"00", "10"};
    int failures = 0;
    // Each pass arms a fault at step k through the fixture's failAt. k grows until a run ends
    // without the fault firing, which ends the loop.
    for (int k = 1; k < 100; ++k) {
        // The register is cleared each pass, so every pass starts with both rows diverging.
        exec("delete from tavro_fis.empresa_beneficio_icms where codigo_empresa = 2");
        divergencias(2, [&] {
            for (const QString& cst : csts) oficial("SP8" + cst, "SP", cst, std::nullopt);
        });
        for (int linha = 0; linha < csts.size(); ++linha)
            escolheNaLinha(linha, "SP8" + csts[linha]);
        failAt(k, int(csts.size()));
        answers = {ui::Answer::Yes};
        janela->btnAtualizar->click();
        // The hook is cleared before checking, so the checks' queries and the retry below run
        // without faults.
        host->setFaultHook(nullptr);
        if (!faultFired) break;
        ++failures;
        SCOPED_TRACE(k);
        EXPECT_EQ(asked, (QStringList{kConfirmaCorrecao, kErroCorrecao}));
        EXPECT_EQ(errors.size(), 1);
        QStringList left;
        for (const QString& cst : csts) {
            const QString stored = registro(2, cst.toLatin1().constData());
            if (stored.isEmpty())
                left << cst;
            else
                EXPECT_EQ(stored, "SP8" + cst + "/A");
        }
        // Unwritten rows must form a tail of the list. With CSTs 00 and 10, left is {"10"} when
        // the failure hit the second row and {"00","10"} when it hit the first.
        EXPECT_EQ(left, csts.mid(csts.size() - left.size())) << left.join(',').toStdString();
        EXPECT_EQ(coluna("CST"), left);

        // The rows left are chosen again and applied; this time every CST ends with its code.
        asked.clear(), errors.clear();
        for (int linha = 0; linha < left.size(); ++linha)
            escolheNaLinha(linha, "SP8" + left[linha]);
        answers = {ui::Answer::Yes};
        janela->btnAtualizar->click();
        EXPECT_EQ(asked, (QStringList{kConfirmaCorrecao, kSucesso}));
        for (const QString& cst : csts)
            EXPECT_EQ(registro(2, cst.toLatin1().constData()), "SP8" + cst + "/A");
    }
    // Two rows with three failing steps each give at least 6 passes that fired a fault.
    EXPECT_GE(failures, 6);  // for each row: its key, its row, its commit
    std::printf("benefit update: %d failed applications, each row whole or untouched\n", failures);
}

TEST_F(BeneficioFiscal, ApplyingAnsweredNoWritesNothing) {
    // Answering No to the confirmation writes nothing, and the list is reloaded, so the chosen row
    // comes back unmarked.
    divergencias(2, [&] { oficial("SP800001", "SP", "00", std::nullopt); });
    escolheNaLinha(0, "SP800001");
    answers = {ui::Answer::No};
    janela->btnAtualizar->click();
    EXPECT_EQ(registro(2, "00"), "");
    q()->first();
    EXPECT_EQ(q()->fieldByName("APLICAR")->asFloat(), 0);  // reloaded
}

TEST_F(BeneficioFiscal, ClosingAsksOnlyWithRowsLeft) {
    divergencias(2, [&] { oficial("SP800001", "SP", "00", std::nullopt); });
    // Answering No to kSair keeps the window open; Yes closes it.
    answers = {ui::Answer::No};
    janela->SpeedButton1->click();
    EXPECT_EQ(asked, (QStringList{kSair}));
    EXPECT_TRUE(janela->isVisible());
    answers = {ui::Answer::Yes};
    janela->SpeedButton1->click();
    EXPECT_FALSE(janela->isVisible());

    asked.clear();
    // Company 3 has no divergences, so closing does not ask.
    divergencias(3, [] {});
    janela->SpeedButton1->click();
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_FALSE(janela->isVisible());
}

// The local copy is shared: a load replaces only its own state's rows, atomically.
TEST_F(BeneficioFiscal, LoadsOfTwoStatesLeaveBothStatesRows) {
    abre(2, responde(200, resposta("SP", {"SP800001", "SP810001"})));
    EXPECT_EQ(coluna("CST"), (QStringList{"00", "10"}));
    abre(1, responde(200, resposta("MS", {"MS810001"})));
    // After both loads, SP holds its 2 rows and MS its 1.
    EXPECT_EQ(estado("SP"), 2);
    EXPECT_EQ(estado("MS"), 1);
    EXPECT_EQ(coluna("CST"), (QStringList{"10"}));
    // A second load of a state replaces its rows; a failed one leaves them.
    abre(2, responde(200, resposta("SP", {"SP800001"})));
    EXPECT_EQ(estado("SP"), 1);
    // A company of a third state sees none of the other states' codes.
    abre(3);
    EXPECT_TRUE(q()->isEmpty());
    // A 403 answer stores nothing, so SP keeps its single code from the load before, and MS is
    // untouched.
    abre(2, responde(403, ""));
    EXPECT_EQ(codigos("SP"), "SP800001");
    EXPECT_EQ(estado("MS"), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(BeneficioFiscal, TheAnswersDatesAreStoredAsTheServiceGivesThem) {
    // The answer's start, "2020-01-31 10:20:30", is stored with its time of day, and the text
    // "null" as end is stored as a null date.
    abre(2, responde(200, resposta("SP", {"SP800001"})));
    db::Query ws;
    ws.setSqlText("select * from tavro_fis.beneficio_icms_ws where uf = 'SP'");
    ws.open();
    EXPECT_EQ(ws.fieldByName("INICIO_VIGENCIA")->asDateTime(),
              db::datetime::fromDate(2020, 1, 31) + db::datetime::fromTime(10, 20, 30));
    EXPECT_TRUE(ws.fieldByName("FIM_VIGENCIA")->isNull());
    EXPECT_EQ(ws.fieldByName("OPERACAO")->asString(), "I");
}

// Hostile texts as the answer's code: each is stored as the text it is (outside 7-bit ASCII
// as "?", as the answer is read), or (longer than the code's 10 characters, or holding a NUL
// that a server does not store) the answer is refused as unreadable and the state keeps the
// copy it had; nothing else changes.
TEST_F(BeneficioFiscal, HostileTextsInTheAnswerAreStoredAsTextOrRefused) {
    // The number of states is counted first, to check afterwards that no hostile text reached that
    // table.
    const int states = cell("select count(*) from tavro_mat.estado").toInt();
    // MS is loaded once, so its row can be checked to survive every SP load that follows.
    abre(1, responde(200, resposta("MS", {"MS810001"})));
    int stored = 0, refused = 0;
    for (const QString& text : testsupport::hostileTexts()) {
        SCOPED_TRACE(text.left(40).toStdString());
        QJsonObject o{{"codigo_beneficio", text},
                      {"uf", "SP"},
                      {"cst", "00"},
                      {"inicio_vigencia", "2020-01-31 10:20:30"},
                      {"fim_vigencia", "null"},
                      {"data_ultima_atualizacao", "2024-05-02 08:00:00"},
                      {"operacao", "I"}};
        QJsonObject answer{{"result", QJsonArray{QJsonArray{o}}}};
        asked.clear(), errors.clear();
        const QString before = codigos("SP");
        abre(2, responde(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        QString asRead = text;
        // Characters from 0x80 up become '?', the form the stored code is compared in.
        for (QChar& c : asRead)
            if (c.unicode() >= 0x80) c = u'?';
        if (errors.isEmpty()) {
            ++stored;
            EXPECT_EQ(estado("SP"), 1);
            EXPECT_EQ(cell("select codigo_beneficio from tavro_fis.beneficio_icms_ws where uf = "
                           "'SP'")
                          .toString(),
                      asRead);
            EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
        } else {
            ++refused;
            // A refusal is accepted only for a code longer than 10 characters, or for one holding
            // a NUL when the database is a server.
            EXPECT_TRUE(text.size() > 10 || (text.contains(QChar(0)) && testsupport::onServer()));
            EXPECT_EQ(codigos("SP"), before);
            EXPECT_EQ(asked.value(0), "Erro ao ler o arquivo json.");
            EXPECT_EQ(errors.size(), 1);
        }
    }
    EXPECT_EQ(estado("MS"), 1);
    EXPECT_EQ(cell("select count(*) from tavro_mat.estado").toInt(), states);
    std::printf("fiscal answer: %d hostile texts stored as text, %d refused\n", stored, refused);
}

// The window's note when a load failed but the state has a stored copy. It gives the reason, the
// copy's latest update date (kHoje, as oficial writes it) and how to retry.
QString situacaoComCopia(const QString& motivo) {
    return "A tabela oficial da UF SP não pôde ser lida agora: " + motivo +
           " A lista usa a cópia guardada da última leitura (atualização mais recente da "
           "tabela: " +
           db::datetime::toText(kHoje) + "). Feche e abra esta janela para tentar de novo.";
}

// One way the service can fail: the case name, whether the address is cleared from the config, the
// answer given, and the warning expected with its text format.
struct FalhaDoServico {
    const char* nome;
    bool semEndereco;
    company::RespostaServicoFiscal resposta;
    QString aviso;
    Qt::TextFormat formato = Qt::AutoText;
};

// Makes gtest print a case by its name alone.
inline void PrintTo(const FalhaDoServico& f, std::ostream* os) {
    *os << f.nome;
}

class ServicoQueFalha : public BeneficioFiscal,
                        public ::testing::WithParamInterface<FalhaDoServico> {};

// Nothing is fetched: the state keeps the copy of its last load, the list stands on it, and
// the window says so in a line of its own, with the reason and the copy's date.
TEST_P(ServicoQueFalha, WarnsKeepsTheStatesLastCopyAndSaysSoInTheWindow) {
    // Both states hold one code before the load, so the test can see the failed load keep SP's
    // copy and leave MS's alone.
    oficial("SP800001", "SP", "00", std::nullopt);
    oficial("MS800001", "MS", "00", std::nullopt);
    if (GetParam().semEndereco)
        exec("update tavro.config_tavro set url_base_webservice_fiscal = ''");
    abre(2, GetParam().resposta);
    EXPECT_EQ(asked, (QStringList{GetParam().aviso}));
    EXPECT_EQ(formatos, (QList<Qt::TextFormat>{GetParam().formato}));
    EXPECT_EQ(codigos("SP"), "SP800001");
    EXPECT_EQ(codigos("MS"), "MS800001");
    EXPECT_EQ(coluna("CST"), (QStringList{"00"}));
    QLabel* linha = janela->lblSituacaoTabela;
    EXPECT_TRUE(linha->isVisible());
    EXPECT_EQ(linha->textFormat(), Qt::PlainText);
    // The note reuses the warning as its reason and adds a full stop unless the warning already
    // ends in one or in an ellipsis: "403 : Permissão negada" becomes "403 : Permissão negada.".
    const QString motivo = GetParam().aviso.endsWith(u'.') || GetParam().aviso.endsWith(u'…')
                               ? GetParam().aviso
                               : GetParam().aviso + '.';
    EXPECT_EQ(linha->text(), situacaoComCopia(motivo));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

// An error page: its markup shown as the characters it is, cut to 500 of them.
const QString kPaginaDeErro = "<h1>Erro</h1><script>x()</script>\n" + QString(600, u'x');

// Five failures: no address in the config; a 403 with a blank body; a 500 whose body is trimmed
// and shown as plain text; a 502 page cut to 500 characters plus an ellipsis, also shown as plain
// text; and no answer at all, with the transport's error text.
INSTANTIATE_TEST_SUITE_P(
    Beneficio, ServicoQueFalha,
    ::testing::Values(
        FalhaDoServico{"SemEndereco", true, responde(200, resposta("SP", {"SP800001"})),
                       "É necessário parametrizar a URL Base no Config."},
        FalhaDoServico{"Proibido", false, responde(403, " "), "403 : Permissão negada"},
        FalhaDoServico{"ErroComTexto", false, responde(500, " Falha interna\n"), "Falha interna",
                       Qt::PlainText},
        FalhaDoServico{"PaginaDeErro", false, responde(502, kPaginaDeErro.toUtf8()),
                       kPaginaDeErro.left(500) + u'…', Qt::PlainText},
        FalhaDoServico{"SemResposta", false, responde(0, "", "Tempo esgotado."),
                       "Tempo esgotado."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BeneficioFiscal, AFailedLoadWithoutACopySaysWhyTheListIsEmpty) {
    // MS has a copy but SP has none, so the failed SP load leaves the list empty, and the note
    // says there is no copy instead of giving a date.
    oficial("MS800001", "MS", "00", std::nullopt);
    abre(2, responde(0, "", "O serviço fiscal recusou a conexão (http://fiscal.teste)."));
    EXPECT_TRUE(q()->isEmpty());
    EXPECT_TRUE(janela->lblSituacaoTabela->isVisible());
    EXPECT_EQ(janela->lblSituacaoTabela->text(),
              "A tabela oficial da UF SP não pôde ser lida agora: O serviço fiscal recusou a "
              "conexão (http://fiscal.teste). Não há cópia guardada desta UF, por isso a lista "
              "está vazia. Feche e abra esta janela para tentar de novo.");
}

// Only rows of the state asked are kept, their UF as the company's (trimmed, upper case);
// the others are counted in the window's note. Loading the same answer again goes through,
// and rows an older load left in lower case go with the state's.
TEST_F(BeneficioFiscal, OnlyTheStateAskedIsKeptAndTheOtherRowsAreCounted) {
    oficial("SP800009", "sp", "00", std::nullopt);
    // Of the four objects, " sp " and "SP" count as SP after trimming and upper-casing; "MS" and
    // "ms" are the two of another UF. SP820001 under "ms" is ignored, since the object's UF
    // decides, not its code.
    const QByteArray duasOutras = respostaDe({objeto("SP800001", " sp "), objeto("SP810001", "SP"),
                                              objeto("MS800001", "MS"), objeto("SP820001", "ms")});
    // The same answer is loaded twice, so a load over rows it wrote itself must also go through.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        abre(2, responde(200, duasOutras));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
        EXPECT_EQ(codigos("SP"), "SP800001 SP810001");
        // No row other than SP's is left in the whole copy, so the lower-case "sp" row written
        // before is gone too.
        EXPECT_EQ(cell("select count(*) from tavro_fis.beneficio_icms_ws where uf <> 'SP'").toInt(),
                  0);
        EXPECT_EQ(coluna("CST"), (QStringList{"00", "10"}));
        EXPECT_TRUE(janela->lblSituacaoTabela->isVisible());
        EXPECT_EQ(janela->lblSituacaoTabela->text(),
                  "A resposta do serviço fiscal trouxe 2 linhas de outra UF, que foram ignoradas.");
    }
    // One ignored row turns the note to the singular.
    abre(2, responde(200, respostaDe({objeto("SP800001", "SP"), objeto("GO800001", "GO")})));
    EXPECT_EQ(janela->lblSituacaoTabela->text(),
              "A resposta do serviço fiscal trouxe 1 linha de outra UF, que foi ignorada.");
    // An answer holding only SP rows hides the note.
    abre(2, responde(200, resposta("SP", {"SP800001"})));
    EXPECT_FALSE(janela->lblSituacaoTabela->isVisible());
    EXPECT_EQ(codigos("SP"), "SP800001");
}

// Another workstation loads the same state at the same time (a second connection, still in
// its transaction): this load waits for it to end, then replaces its rows; no key is
// written twice and neither load fails.
TEST_F(BeneficioFiscal, ALoadOfAStateWaitsForAnotherOneAndThenReplacesIt) {
    // A second connection takes the SP lock and inserts two rows inside a transaction it leaves
    // open. A thread commits it after 600 ms while this thread runs the load.
    std::unique_ptr<db::Connection> outra = erp.open();
    auto carga = std::make_unique<db::Transaction>(*outra);
    outra->lockForTransaction(company::TravaBeneficiosWS("SP"));
    for (const char* codigo : {"SP800001", "SP890001"})
        db::Executor(*outra).execute(
            QStringLiteral("insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst) "
                           "values ('%1', 'SP', '%2')")
                .arg(QLatin1String(codigo), QLatin1String(codigo).mid(3, 2)));
    QString falhaDaOutra;
    std::thread termina([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        try {
            // An exception from the commit is kept as text and checked on the test's thread after
            // the join.
            carga->commit();
        } catch (const std::exception& e) {
            falhaDaOutra = QString::fromUtf8(e.what());
        }
    });
    QElapsedTimer espera;
    espera.start();
    abre(2, responde(200, resposta("SP", {"SP800001", "SP810001"})));
    const qint64 esperou = espera.elapsed();
    termina.join();
    EXPECT_TRUE(falhaDaOutra.isEmpty()) << falhaDaOutra.toStdString();
    // The load must have waited for the other transaction, at least 500 of the 600 ms. Its answer
    // then replaces that transaction's rows: SP890001 is gone and SP810001 is in.
    EXPECT_GE(esperou, 500);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_EQ(codigos("SP"), "SP800001 SP810001");
    EXPECT_EQ(coluna("CST"), (QStringList{"00", "10"}));
}

TEST_F(BeneficioFiscal, AnElementThatIsNotAListEndsTheReadingWithANote) {
    QByteArray r = resposta("SP", {"SP800001"});
    // A 7 after the first list is not a list. Reading stops there without an error, the code read
    // before it is stored, and the only message is the one for no divergent code.
    r.replace("]]}", "],7,[]]}");
    abre(2, responde(200, r));
    EXPECT_EQ(asked, (QStringList{"Não encontramos Código de Benfício Fiscal divergente para a UF "
                                  "SP!"}));
    EXPECT_EQ(estado("SP"), 1);
}

// An answer that is not JSON, or that cannot be written (a code twice): the warning, the
// error window, and the state's last copy kept, listed and said in the window.
TEST_F(BeneficioFiscal, AnAnswerThatCannotBeReadWarnsReachesTheErrorWindowAndKeepsTheCopy) {
    // The first case is not JSON at all; the second is valid JSON that repeats a code, so it
    // cannot be written. Both keep SP's copy. The second's reason is empty, so its note is checked
    // only up to the fixed opening.
    oficial("SP800001", "SP", "00", std::nullopt);
    const struct {
        QByteArray resposta;
        QString diz;
    } casos[] = {
        {"<html>erro</html>", "A resposta do serviço fiscal não é um JSON válido"},
        {resposta("SP", {"SP810001", "SP810001"}), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        asked.clear(), errors.clear();
        abre(2, responde(200, c.resposta));
        EXPECT_EQ(asked, (QStringList{"Erro ao ler o arquivo json."}));
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(codigos("SP"), "SP800001");
        EXPECT_EQ(coluna("CST"), (QStringList{"00"}));
        const QString linha = janela->lblSituacaoTabela->text();
        EXPECT_TRUE(linha.startsWith("A tabela oficial da UF SP não pôde ser lida agora: " + c.diz))
            << linha.toStdString();
        EXPECT_TRUE(linha.contains("A lista usa a cópia guardada")) << linha.toStdString();
    }
}

// End to end: the detail window's button, the stand-in service over HTTP, the list of the
// company's divergences, and the register grid reloaded afterwards. The stand-in's table
// counts its dates from the day it is given, the database clock reads that day: any day
// gives the same list.
TEST_F(BeneficioFiscal, TheDetailWindowOpensItForItsCompany) {
    exec("update tavro_fis.empresa set exige_beneficio_fiscal_icms = 1 where codigo_empresa = 1");
    lista->Q_Empresa->close();
    lista->Q_Empresa->open();
    for (const QDate dia : {QDate(2026, 3, 10), QDate(2031, 1, 15)}) {
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        // The register row added while the window is open is removed first, so each day starts
        // from the same register.
        exec("delete from tavro_fis.empresa_beneficio_icms where id_empresa_beneficio_icms = 91");
        FiscalServer servico({"--today", dia.toString(Qt::ISODate)});
        exec(QStringLiteral("update tavro.config_tavro set url_base_webservice_fiscal = '%1'")
                 .arg(servico.base()));
        testsupport::setDatabaseClock(
            *host, db::datetime::fromDate(dia.year(), dia.month(), dia.day()) + 0.5);
        double empresa = 0;
        QPointer<QWidget> aberta;
        QStringList divergencias;
        int linhas = -1;
        // The detail window's button opens the benefit window over it. While that window is open,
        // its list is read and a CST 40 row is added to the register; linhas is read after it
        // closes.
        inDetail(1, [&](company::TF_EmpresaDetalhe* d) {
            whileModalOf<TF_EmpresaDetalheBeneficioFiscal>(
                [&](TF_EmpresaDetalheBeneficioFiscal* j) {
                    EXPECT_EQ(j->parentWidget(), d);
                    empresa = j->codigo_empresa;
                    aberta = j;
                    db::Query* q = j->Q_BeneficioFiscal_Divergente;
                    for (q->first(); !q->eof(); q->next())
                        divergencias << q->fieldByName("CST")->asString() + u':' +
                                            q->fieldByName("OPERACAO")->asString();
                    exec(
                        "insert into tavro_fis.empresa_beneficio_icms (id_empresa_beneficio_icms, "
                        "codigo_empresa, codigo_situacao_tributaria, codigo_beneficio, operacao) "
                        "values (91, 1, '40', 'MS840001', 'A')");
                },
                [&] { d->beneficio()->btnAtualizacaoBeneficio->click(); });
            linhas = d->beneficio()->qryEmpresaCST->recordCount();
        });
        EXPECT_EQ(empresa, 1);
        // The guarded pointer is null, so the benefit window was destroyed when it closed.
        EXPECT_TRUE(aberta.isNull());
        EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
        // The demo company's expired code of CST 00, and the CSTs of MS it has no code for;
        // CST 90's code is still to come.
        EXPECT_EQ(divergencias.join(' ').toStdString(),
                  "00:Atualizar 40:Incluir 41:Incluir 51:Incluir");
        EXPECT_EQ(linhas, 3);
    }
}
