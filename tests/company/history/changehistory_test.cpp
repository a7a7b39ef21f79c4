// The change history of a company record, written by the detail window's save in the
// same transaction: exactly the columns whose stored value changes, with their texts
// before and after, the user, the workstation and the database's clock; a password never
// carries its value; a refused or failed save leaves none.
#include "company/history/changehistory.h"

#include <gtest/gtest.h>

#include "company/detalhe_fixture.h"
#include "db/executor.h"

namespace {

using company::TF_EmpresaDetalhe;

class Historico : public DetalheFixture {
protected:
    // The company's history rows, oldest first: "TABELA|CHAVE|CAMPO|OPERACAO|antes|depois".
    QStringList rows(int empresa = 1) {
        QStringList out;
        auto st = db::Executor(*host).openQuery(
            *host->translate("select tabela, chave, campo, operacao, valor_anterior, valor_novo "
                             "from tavro_fis.empresa_historico where codigo_empresa = :e "
                             "order by id_empresa_historico"),
            {db::Value::fromInt(empresa)});
        while (st->step()) {
            QStringList cols;
            for (int i = 0; i < 6; ++i) cols << st->columnValue(i).toString();
            out << cols.join(u'|');
        }
        return out;
    }
    // Company 1 saved once as it is: the save writes the defaults the demo data leaves
    // out; the history starts after it.
    void savedOnce() {
        inDetail(1, [&](TF_EmpresaDetalhe* d) {
            d->B_Grava->click();
            QApplication::processEvents();
        });
        exec("delete from tavro_fis.empresa_historico");
    }
    qint64 count() { return cell("select count(*) from tavro_fis.empresa_historico").toInt(); }
};

TEST_F(Historico, ASaveRecordsExactlyTheChangedColumnsWithWhoWhereAndWhen) {
    savedOnce();
    const QString before =
        cell("select razao_social from tavro_fis.empresa where codigo_empresa = 1").toString();
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        field("RAZAO_SOCIAL")->setAsString("Razão Nova Ltda");
        field("TAXA")->setAsFloat(2.5);
        field("DATA_REGISTRO")
            ->setValue(db::Value::fromDateTime(db::datetime::fromDate(2021, 6, 5)));
        field("NOME_FANTASIA")->setValue(field("NOME_FANTASIA")->value());  // unchanged
        d->B_Grava->click();
        QApplication::processEvents();
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    const QStringList got = rows();
    ASSERT_EQ(got.size(), 3) << got.join('\n').toStdString();
    EXPECT_TRUE(got.contains("EMPRESA||RAZAO_SOCIAL|U|" + before + "|Razão Nova Ltda"))
        << got.join('\n').toStdString();
    EXPECT_TRUE(got.contains("EMPRESA||DATA_REGISTRO|U|2015-03-01 00:00:00|2021-06-05 00:00:00"))
        << got.join('\n').toStdString();
    bool taxa = false;
    for (const QString& r : got)
        taxa = taxa || (r.startsWith("EMPRESA||TAXA|U|") && r.endsWith("|2.5"));
    EXPECT_TRUE(taxa) << got.join('\n').toStdString();
    // Who, where and when: the session's user, this workstation, the database's clock.
    const QVector<db::Value> who = db::Executor(*host).queryRow(
        "select min(usuario), min(estacao), count(distinct data_hora), "
        "max(abs(data_hora - sysdate)) * 86400 from tavro_fis.empresa_historico");
    EXPECT_EQ(who[0].toString(), "ANA");
    EXPECT_EQ(who[1].toString(), company::ChangeHistory::workstation());
    EXPECT_EQ(who[2].toInt(), 1);
    EXPECT_LT(who[3].toFloat(), 120);

    // Saved again without a change: nothing more.
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->B_Grava->click();
        QApplication::processEvents();
    });
    EXPECT_EQ(count(), 3);
}

TEST_F(Historico, APasswordIsRecordedAsChangedNeverWithItsValue) {
    savedOnce();
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        field("SENHA_FINANC")->setAsString("segredo-financeiro");
        d->B_Grava->click();
        QApplication::processEvents();
    });
    EXPECT_EQ(rows(), (QStringList{"EMPRESA||SENHA_FINANC|U||(alterada)"}));
    EXPECT_EQ(cell("select count(*) from tavro_fis.empresa_historico where valor_novo like "
                   "'%segredo%' or valor_anterior like '%segredo%'")
                  .toInt(),
              0);
}

TEST_F(Historico, ARefusedSaveRecordsNothing) {
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        field("RAZAO_SOCIAL")->setAsString("Nunca Gravada");
        field("GERA_AJUSTE_DIFAL_E110")->setAsInteger(1);
        field("GERA_OUTROS_CRED_DIFAL_E110")->setAsInteger(0);
        field("GERA_EXTRA_APURACAO_DIFAL_E110")->setAsInteger(0);
        d->B_Grava->click();
        QApplication::processEvents();
        ASSERT_EQ(asked.size(), 1);
        d->Cancela();
    });
    EXPECT_EQ(count(), 0);
}

TEST_F(Historico, ANewCompanyRecordsEachValueItIsSavedWith) {
    inDetail(0, [&](TF_EmpresaDetalhe* d) {
        typeNewCompany(d);
        d->B_Grava->click();
        QApplication::processEvents();
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    const QStringList got = rows(50);
    EXPECT_TRUE(got.contains("EMPRESA||RAZAO_SOCIAL|I||Comercial Cerrado Ltda"))
        << got.join('\n').toStdString();
    EXPECT_TRUE(got.contains("EMPRESA||CODIGO_EMPRESA|I||50")) << got.join('\n').toStdString();
    for (const QString& r : got) EXPECT_TRUE(r.contains("|I||")) << r.toStdString();
}

}  // namespace
