// Two users on one company: a save over a row that another workstation changed since it
// was read is refused and loses nothing; a mailbox password scrambled under another key
// survives every save that does not replace it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>

#include "company/detail/empresadetalhe.h"
#include "company/detalhe_fixture.h"
#include "company/list/empresa.h"
#include "company/list/empresa_sql.h"
#include "db/database.h"
#include "db/query.h"
#include "support/loop_length.h"

namespace {

using company::F_EmpresaDetalhe;
using company::TF_Empresa;
using company::TF_EmpresaDetalhe;

class DoisUsuarios : public DetalheFixture {
protected:
    // Typed as a user does, on the page that holds the edit.
    static void type(ui::DBEdit* e, const QString& text) {
        QTabWidget* pages = F_EmpresaDetalhe->PageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(e)) pages->setCurrentIndex(i);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Another workstation, on a connection of its own to the same database, changes one
    // column of company `codigo` with the company record's statements.
    void outraEstacao(int codigo, const char* coluna, const QString& valor) {
        db::Database outra(QStringLiteral("Outra_Estacao"));
        outra.setParams({"SERVER NAME=" + erp.target()});
        const company::SqlGravacaoEmpresa sql =
            company::SqlGravaEmpresa(TF_Empresa::colunasGravadas());
        db::UpdateSQL upd;
        upd.modifySql = sql.altera;
        db::Query q;
        q.setDatabaseName(outra.name());
        q.setSqlText(company::SqlEmpresa());
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
        ASSERT_TRUE(q.locate("CODIGO_EMPRESA", db::Value::fromInt(codigo)));
        q.edit();
        q.fieldByName(QLatin1String(coluna))->setAsString(valor);
        q.post();
        q.applyUpdates();
        q.commitUpdates();
    }
    QString stored(const char* coluna, int codigo = 1) {
        return cell(QStringLiteral("select %1 from tavro_fis.empresa where codigo_empresa = %2")
                        .arg(QLatin1String(coluna))
                        .arg(codigo))
            .toString();
    }
};

TEST_F(DoisUsuarios, ASaveOverARowChangedSinceItWasReadIsRefusedAndTheUserCanRedoIt) {
    const QString fone = stored("FONE");
    outraEstacao(1, "CIDADE", QStringLiteral("Dourados"));  // after this list was read
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        type(d->editOf("FONE"), "(67) 3333-4444");
        d->B_Grava->click();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains("alterado ou excluído por outro usuário"))
            << errors[0].toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(lista->Q_Empresa->state(), db::Query::State::Edit);
        EXPECT_EQ(lista->Q_Empresa->fieldByName("FONE")->asString(), "(67) 3333-4444");
        answers = {ui::Answer::No};  // "Dados alterados…": leave without saving
        d->B_Sair->click();
    });
    EXPECT_EQ(stored("CIDADE"), "Dourados");
    EXPECT_EQ(stored("FONE"), fone);
    EXPECT_FALSE(lista->Q_Empresa->updatesPending());
    // Read again, the company takes the change, and the other user's city stays.
    lista->Q_Empresa->close();
    lista->Q_Empresa->open();
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        type(d->editOf("FONE"), "(67) 3333-4444");
        d->B_Grava->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(stored("CIDADE"), "Dourados");
    EXPECT_EQ(stored("FONE"), "(67) 3333-4444");
}

TEST_F(DoisUsuarios, ADeleteOfARowChangedSinceItWasReadIsRefused) {
    exec(
        "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) "
        "values (9, 'Empresa sem movimento', 'MS', 1)");
    lista->Q_Empresa->close();
    lista->Q_Empresa->open();
    outraEstacao(9, "FAX", QStringLiteral("(67) 3000-0000"));
    ASSERT_TRUE(lista->Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(9)));
    answers = {ui::Answer::Yes};
    lista->B_Exclui->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("alterado ou excluído por outro usuário"));
    EXPECT_EQ(stored("FAX", 9), "(67) 3000-0000");
    EXPECT_TRUE(lista->Q_Empresa->locate("CODIGO_EMPRESA", db::Value::fromInt(9)));
}

TEST_F(DoisUsuarios, OurOwnSaveLeavesTheRowWritableWithoutReadingItAgain) {
    // Written otherwise than they are held: 0 stored as empty, empty stored as 0 or "I".
    db::Query* q = lista->Q_Empresa;
    auto* det = lista->detalhe();
    det->MainTable = q;
    ASSERT_TRUE(q->locate("CODIGO_EMPRESA", db::Value::fromInt(1)));
    for (const char* fone : {"(67) 3111-1111", "(67) 3222-2222"}) {
        q->edit();
        for (const char* c : {"METODO_AJUS_TIPO_CREDITO", "METODO_AJUS_CODIGO_AJUSTE"})
            q->fieldByName(c)->setAsInteger(0);
        for (const char* c : {"GERA_REGISTRO_C197_PCAT66", "GERAR_REGISTRO_D737",
                              "CONS_DIF_ALIQUOTA_D737", "SENHA_FINANC"})
            q->fieldByName(c)->clear();
        q->fieldByName("SENHA_AUTENTICACAO")->setAsString("compras");
        q->fieldByName("FONE")->setAsString(fone);
        det->Grava();
        EXPECT_EQ(stored("FONE"), fone);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(DoisUsuarios, APasswordScrambledUnderAnotherKeyIsKeptUntilANewOneIsTyped) {
    frame::setMailKey("chave de outra estação");
    const QString alheia = frame::Encrypt("senha de lá");
    frame::setMailKey("chave de teste das senhas");
    exec(QStringLiteral("update tavro_fis.empresa set utiliza_autenticacao_servidor = 1, "
                        "senha_autenticacao = '%1', senha_financ = '%1' where codigo_empresa = 1")
             .arg(alheia));
    lista->Q_Empresa->close();
    lista->Q_Empresa->open();
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        for (const char* c : {"SENHA_AUTENTICACAO", "SENHA_FINANC"}) {
            ui::DBEdit* senha = d->editOf(c);
            EXPECT_TRUE(senha->text().isEmpty()) << c;  // never the token behind asterisks
            EXPECT_EQ(senha->placeholderText(), "Senha não pode ser lida nesta estação") << c;
            EXPECT_TRUE(senha->toolTip().contains("digite uma nova senha")) << c;
        }
        type(d->editOf("FONE"), "(67) 3444-4444");
        d->B_Grava->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(stored("SENHA_AUTENTICACAO"), alheia);  // byte for byte
    EXPECT_EQ(stored("SENHA_FINANC"), alheia);
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        type(d->editOf("SENHA_FINANC"), "nova senha");
        d->B_Grava->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(stored("SENHA_AUTENTICACAO"), alheia);
    EXPECT_EQ(frame::Decrypt(stored("SENHA_FINANC")), "nova senha");
    // A company whose passwords open here shows no notice.
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        EXPECT_TRUE(d->editOf("SENHA_FINANC")->placeholderText().isEmpty());
        EXPECT_EQ(d->editOf("SENHA_FINANC")->text(), "nova senha");
    });
}

// Two workstations, each a program of its own with its company list open, saving through the
// detail window's save at once.
struct Estacao {
    int saved = -1, refused = -1;
};

QProcess* startEstacao(const QString& target, int code, int count) {
    auto* p = new QProcess;
    p->start(QStringLiteral(TAVRO_ESTACAO_BIN),
             {target, QString::number(code), QString::number(count)});
    return p;
}

// Both start saving once both have their lists open.
void go(QProcess* a, QProcess* b) {
    for (QProcess* p : {a, b}) {
        while (!p->canReadLine() && p->waitForReadyRead(120000)) {
        }
        EXPECT_EQ(p->readLine(), "pronta\n");
    }
    for (QProcess* p : {a, b}) p->write("\n");
    for (QProcess* p : {a, b}) p->waitForBytesWritten();
}

Estacao finish(QProcess* p) {
    Estacao e;
    EXPECT_TRUE(p->waitForFinished(900000));
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    const auto m = QRegularExpression(QStringLiteral("salvas (\\d+) recusadas (\\d+)")).match(out);
    if (m.hasMatch()) e = {m.captured(1).toInt(), m.captured(2).toInt()};
    delete p;
    return e;
}

TEST(DuasEstacoes, SavesSideBySideLoseNoUpdateAndOnlyAChangedRowIsRefused) {
    testsupport::ErpDatabase erp{true};
    auto conn = erp.open();
    auto owners = [&](int code) {
        return db::Executor(*conn)
            .queryRow(QStringLiteral("select nvl(quantidade_proprietarios, 0) from "
                                     "tavro_fis.empresa where codigo_empresa = %1")
                          .arg(code))[0]
            .toInt();
    };
    // 250 saves a side already interleave: a save that overwrote the other's change would
    // lose hundreds of counts here. The full length meets the rarer interleavings.
    const int kSaves = testsupport::loopLength(250, 1000);
    // Different companies: every save lands, and no busy or locked database reaches a user.
    const qint64 first = owners(1), second = owners(2);
    QProcess* a = startEstacao(erp.target(), 1, kSaves);
    QProcess* b = startEstacao(erp.target(), 2, kSaves);
    go(a, b);
    const Estacao ea = finish(a), eb = finish(b);
    EXPECT_EQ(ea.saved, kSaves);
    EXPECT_EQ(eb.saved, kSaves);
    EXPECT_EQ(ea.refused + eb.refused, 0);
    EXPECT_EQ(owners(1), first + kSaves);
    EXPECT_EQ(owners(2), second + kSaves);

    // The same company: a save over the other's change is refused with the message the
    // user knows; every save that went through counted on what was stored before it.
    const qint64 before = owners(1);
    QProcess* c = startEstacao(erp.target(), 1, kSaves);
    QProcess* d = startEstacao(erp.target(), 1, kSaves);
    go(c, d);
    const Estacao ec = finish(c), ed = finish(d);
    EXPECT_EQ(ec.saved + ec.refused, kSaves);
    EXPECT_EQ(ed.saved + ed.refused, kSaves);
    EXPECT_EQ(owners(1), before + ec.saved + ed.saved);
    std::printf(
        "different companies: %d + %d saved; the same company: %d + %d saved, %d + %d "
        "refused\n",
        ea.saved, eb.saved, ec.saved, ed.saved, ec.refused, ed.refused);
}

}  // namespace
