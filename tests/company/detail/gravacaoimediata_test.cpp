// The two lists of the detail window that are written at once (the replaced entry CFOPs
// and the bank histories of register 1601), with the database failing at each step of an
// addition and of a deletion in turn: nothing half-written, one message, the list showing
// what is stored, and the next attempt going through.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "company/detalhe_fixture.h"

namespace {

using company::TF_EmpresaDetalhe;
using db::Value;

struct Lista {
    const char* name;
    QStringList page;
    ui::SpeedButton* (*insere)(TF_EmpresaDetalhe*);
    ui::SpeedButton* (*exclui)(TF_EmpresaDetalhe*);
    db::Query* (*query)(TF_EmpresaDetalhe*);
    const char* column;
    const char* stored;  // the chosen row of company 1, counted
    int code;
    const char* table;  // as the company's history names it
};

void PrintTo(const Lista& l, std::ostream* os) {
    *os << l.name;
}

const Lista kListas[] = {
    {"replaced entry CFOPs",
     {"Parâmetros Contábeis/Fiscais", "Fiscal", "Nova Gia"},
     [](TF_EmpresaDetalhe* d) { return d->novaGia()->Btn_InserirCFOPSubstituido; },
     [](TF_EmpresaDetalhe* d) { return d->novaGia()->Btn_ExcluirCFOPSubstituido; },
     [](TF_EmpresaDetalhe* d) { return d->novaGia()->Qr_CFOP_Substituido; },
     "CODIGO_NATUREZA_OPERACAO",
     "select count(*) from tavro_fis.cfop_icmsst_substituido where codigo_empresa = 1 and "
     "codigo_natureza_operacao = 1102",
     1102,
     "CFOP_ICMSST_SUBSTITUIDO"},
    {"bank histories of register 1601",
     {"Parâmetros Contábeis/Fiscais", "Fiscal", "EFD", "Registro 1601"},
     [](TF_EmpresaDetalhe* d) { return d->registro1601()->BtnInserirRegistro1601; },
     [](TF_EmpresaDetalhe* d) { return d->registro1601()->BtnExcluirRegistro1601; },
     [](TF_EmpresaDetalhe* d) { return d->registro1601()->Qr_HistoricoBancarioEFD; },
     "CODIGO_HISTORICO_BANCARIO",
     "select count(*) from tavro_fis.empresa_historico_bancario_efd where codigo_empresa = 1 "
     "and codigo_historico_bancario = 2",
     2,
     "EMPRESA_HISTORICO_BANCARIO_EFD"},
};

class GravacaoImediata : public DetalheFixture, public ::testing::WithParamInterface<Lista> {
protected:
    void SetUp() override {
        DetalheFixture::SetUp();
        exec("update tavro_fis.empresa set gerar_registro_1601 = 1 where codigo_empresa = 1");
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
    }
    int stored() { return cell(QString::fromUtf8(GetParam().stored)).toInt(); }
    bool shown(TF_EmpresaDetalhe* d) {
        return GetParam().query(d)->locate(GetParam().column, Value::fromInt(GetParam().code));
    }
    // Clicks the list's insert button with the search answered by the list's code; when
    // the failure came before the search opened, the answer waiting for it goes.
    void insere(TF_EmpresaDetalhe* d) {
        const auto before = lista->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        escolhe(GetParam().code);
        GetParam().insere(d)->click();
        QApplication::processEvents();
        for (QTimer* t : lista->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (!before.contains(t)) delete t;
    }
};

TEST_P(GravacaoImediata, AFailureAtAnyStepOfAddingOrDeletingARowLosesNothing) {
    const Lista& l = GetParam();
    int rounds = 0;
    const Failures f = failEachStep(
        [&](int k) {
            ++rounds;
            inDetail(1, [&](TF_EmpresaDetalhe* d) {
                d->mostraPagina(l.page);
                failAt(k, 2);  // the company's own save first, then the row
                insere(d);
                host->setFaultHook(nullptr);
                if (!faultFired) return;
                SCOPED_TRACE(k);
                EXPECT_EQ(asked.size() + errors.size(), 1)
                    << (asked + errors).join('|').toStdString();
                EXPECT_EQ(stored(), 0);
                EXPECT_FALSE(shown(d));
                EXPECT_TRUE(d->isVisible());
                asked.clear(), errors.clear();
                insere(d);
                EXPECT_TRUE(shown(d));
                EXPECT_EQ(asked + errors, QStringList());
            });
        },
        [&](int k) {
            inDetail(1, [&](TF_EmpresaDetalhe* d) {
                d->mostraPagina(l.page);
                ASSERT_TRUE(shown(d));
                failAt(k, 1);
                answers = {ui::Answer::Yes};
                l.exclui(d)->click();
                QApplication::processEvents();
                host->setFaultHook(nullptr);
                if (!faultFired) return;
                SCOPED_TRACE(k);
                EXPECT_EQ(asked, QStringList{"Deseja excluir o registro?"});
                EXPECT_EQ(errors.size(), 1);
                EXPECT_EQ(stored(), 1);
                EXPECT_TRUE(shown(d));
                answers = {ui::Answer::Yes};
                l.exclui(d)->click();
                EXPECT_FALSE(shown(d));
            });
        },
        [&] { return stored(); });
    // Each row added and deleted left its three values in the company's history, once:
    // the failed attempts none.
    for (const char* operation : {"I", "D"}) {
        EXPECT_EQ(cell(QString("select count(*) from tavro_fis.empresa_historico where "
                               "codigo_empresa = 1 and tabela = '%1' and operacao = '%2'")
                           .arg(l.table, operation))
                      .toInt(),
                  3 * rounds)
            << operation;
    }
    EXPECT_EQ(cell(QString("select count(*) from tavro_fis.empresa_historico where tabela = '%1' "
                           "and chave is null")
                       .arg(l.table))
                  .toInt(),
              0);
    EXPECT_GE(f.adds, 3);     // at least the row and the commit after the company's own save
    EXPECT_GE(f.deletes, 2);  // the row, the commit
    std::printf("%s: %d failed additions and %d failed deletions lost nothing\n", l.name, f.adds,
                f.deletes);
}

INSTANTIATE_TEST_SUITE_P(Listas, GravacaoImediata, ::testing::ValuesIn(kListas),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
