// The statement corpus: the system's own SQL, as the windows send it, run through the
// client on the ERP stand-in with a small fixture. One test per statement, named after it.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "db/database.h"
#include "db/executor.h"
#include "db/query.h"
#include "erpdb/erpdb.h"
#include "support/erp_database.h"

namespace corpus {

using db::Query;
using db::Value;

inline Value T(const char* s) {
    return Value::fromText(QString::fromUtf8(s));
}
inline Value N(double d) {
    return Value::fromFloat(d);
}

// The rows each statement is checked against, over the stand-in's reference data.
inline const QStringList kData = {
    // an entry nature with decimals, as a company may keep among its replaced CFOPs
    "insert into tavro_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao) values "
    "(1102.5, 'Compra para comercialização - desdobramento', 'E')",
    // 1: complete; 2: unknown state; 3: unknown country; 4: nothing to join but state and country
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais, cep, data_registro) "
    "values (1, 'Tavro Comércio Ltda', 'MS', 1, '79002-000', to_date('15/03/2020', 'DD/MM/YYYY'))",
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) values (2, 'Sem "
    "estado', 'XX', 1)",
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) values (3, 'Sem "
    "país', 'SP', 99)",
    "insert into tavro_fis.empresa (codigo_empresa, razao_social, uf, id_pais) values (4, 'Filial "
    "Paulista', 'SP', 1)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo) values (11, 1, 31, 'Receitas', 1, 1, '3.1', 0)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo, codigo_conta_superior) values (10, 1, 3101, 'Multas', 1, "
    "1, '3.1.01', 1, 11)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo, codigo_conta_superior) values (12, 2, 3102, 'Juros "
    "filial', 1, 0, '3.1.02', 0, 11)",
    "insert into tavro_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
    "descricao, ativa, visivel_financeiro, "
    "classificacao, possui_centro_custo, codigo_conta_superior) values (13, 1, 3103, 'Inativa', 0, "
    "1, '3.1.03', 0, 11)",
    "update tavro_fis.empresa set codigo_multa = 10, codigo_banco = 1 where codigo_empresa = 1",
    "insert into tavro_fis.filial (codigo_empresa, codigo_empresa_filial) values (2, 1)",
    "insert into tavro_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) "
    "values (3101, 'Empenho multas', 1, 1)",
    "insert into tavro_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (7, "
    "'Administração', 1)",
    "insert into tavro_fis.conta_contabil_objeto_custo (codigo_conta_contabil, "
    "codigo_objeto_custo) values (10, 7)",
    "insert into tavro_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values "
    "(1, 'Crédito', 'C')",
    "insert into tavro_fis.historico (codigo_historico, descricao) values (1, 'Movimento')",
    "insert into tavro_fin.historico_bancario (codigo_historico_bancario, descricao, "
    "codigo_historico, codigo_especie_movimento) "
    "values (5, 'Depósito', 1, 1)",
    "insert into tavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
    "values (99, 'ZZ', 'Teste')",
    "update tavro.config_tavro set url_base_webservice_fiscal = 'http://localhost:8080'",
    "insert into tavro.tavro_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 2)",
    "insert into tavro.tavro_session (name, c_value, n_value) values ('*BDE*SERVER NAME', 'erp', "
    "1)",
    "insert into tavro.tavro_session (name, c_value, n_value) values ('OUTRO', 'x', 0)",
    "insert into tavro.direito_usuario (usuario, no_insert, no_update, no_delete) values ('ANA', "
    "1, null, 0)",
    "insert into tavro_fis.empresa_beneficio_icms (id_empresa_beneficio_icms, codigo_empresa, "
    "codigo_situacao_tributaria, "
    "codigo_beneficio, operacao) values (1, 1, '00', 'MS800001', 'I')",
    "insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst, inicio_vigencia, "
    "fim_vigencia, data_ultima_atualizacao, "
    "operacao) values ('MS800001', 'MS', '00', to_date('01/01/2020','DD/MM/YYYY'), "
    "to_date('01/01/2021','DD/MM/YYYY'), sysdate, 'I')",
    "insert into tavro_fis.beneficio_icms_ws (codigo_beneficio, uf, cst, inicio_vigencia, "
    "fim_vigencia, data_ultima_atualizacao, "
    "operacao) values ('MS800002', 'MS', '10', to_date('01/01/2020','DD/MM/YYYY'), null, sysdate, "
    "null)",
    "insert into tavro_fin.cidade (id_cidade, descricao, uf, codigo_ibge) values (9999, 'Cidade "
    "Teste', 'MS', null)",
    "insert into tavro_fin.cep (cep, logradouro, bairro, codigo_cidade) values ('79999-999', 'Rua "
    "de Teste', 'Centro', 9999)",
    "insert into tavro_pdv.parametro_empresa (codigo_empresa) values (1)",
    "insert into tavro_fis.cfop_icmsst_substituido (id_cfop_icmsst_substituido, codigo_empresa, "
    "codigo_natureza_operacao) "
    "values (1, 1, 1403)",
};

using Binds = QVector<QPair<QString, Value>>;

// Rewinds with first() and walks to eof, so the query is left at its end; each value is read as a
// float.
inline QVector<double> column(Query& q, const QString& field) {
    QVector<double> out;
    for (q.first(); !q.eof(); q.next()) out << q.fieldByName(field)->asFloat();
    return out;
}

// Same walk as column, reading each value as text.
inline QStringList texts(Query& q, const QString& field) {
    QStringList out;
    for (q.first(); !q.eof(); q.next()) out << q.fieldByName(field)->asString();
    return out;
}

// Declared ahead so that Entry's run can take a Fixture before the class is defined.
class Fixture;

// One statement of the corpus: its name, how it runs, and whether it only reads (such
// entries share one read-only database).
struct Entry {
    // The name prints the test parameter and, through testName, names the test.
    std::string name;
    std::function<void(Fixture&)> run;
    // True only for entries made by query(); entries made by exec() keep false.
    bool reads = false;
};

// GoogleTest prints a parameter through a PrintTo found beside its type, so failure messages show
// the statement's name.
inline void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.name;
}

// Test names: letters, digits and underscores.
inline std::string testName(const ::testing::TestParamInfo<Entry>& info) {
    // Every byte that is not a letter or digit becomes an underscore, so "a-b c" gives a_b_c, and
    // each byte of a multibyte character becomes its own underscore. The cast keeps bytes above
    // 127 from reaching isalnum as negative values.
    std::string s = info.param.name;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// The ERP stand-in with the corpus's rows, as the windows' database.
class Fixture {
public:
    // erp opens the connection this fixture owns, and the Database named Data_Base is attached to
    // it before any row is written.
    Fixture() {
        owned = erp.open();
        database = std::make_unique<db::Database>("Data_Base");
        database->attach(owned.get());
        // The rows run in list order, so the update of company 1 comes after the accounts inserted
        // above it. USER is then set to ANA, the user that kData gives a direito_usuario row, and
        // one inconsistency is staged.
        for (const QString& s : kData) db::Executor(*owned).execute(s);
        owned->session().setValue("USER", T("ANA"));
        erpdb::stageInconsistency(*owned, 1, 10, "NF", "123", "Conta sem rateio");
    }

    // Reads directly on the owned connection, outside any Query.
    QVector<Value> row(const QString& sql) { return db::Executor(*owned).queryRow(sql); }
    // The engine's text of a statement, to tell what a failing one became.
    std::string engineText(const QString& sql) {
        // A statement that fails to translate gives its error message instead, so the failure
        // report always has some text.
        try {
            return owned->translate(sql)->engineText().toStdString();
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    // Opens a query and hands it to the check; any error fails with the engine's text.
    void open(const QStringList& sql, const Binds& binds,
              const std::function<void(Query&)>& check) {
        // Binds are set by name before open. An exception from open or from the check becomes a
        // non-fatal failure carrying the engine's text of all lines joined, and the query is
        // discarded when the call returns.
        Query q;
        q.setSql(sql);
        for (const auto& [name, v] : binds) q.paramByName(name).setValue(v);
        try {
            q.open();
            if (check) check(q);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << engineText(sql.join(u'\n'));
        }
    }
    // Runs a statement, then compares the first value of `after` with `expected`.
    void exec(const QStringList& sql, const Binds& binds, const QString& after,
              const Value& expected) {
        Query q;
        q.setSql(sql);
        for (const auto& [name, v] : binds) q.paramByName(name).setValue(v);
        try {
            // On failure the function returns early, so after is never read for a statement that
            // did not run.
            q.execSql();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << engineText(sql.join(u'\n'));
            return;
        }
        // An empty result stops the check. Otherwise values are compared as text, so N(1.5)
        // matches a first value that prints as 1,5.
        const QVector<Value> r = row(after);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r[0].toString(), expected.toString());
    }

    // Members are destroyed in reverse order: database before owned, which it was attached to, and
    // owned before erp, which opened it.
    testsupport::ErpDatabase erp;
    std::unique_ptr<db::Connection> owned;
    std::unique_ptr<db::Database> database;
};

// A query and its check.
inline Entry query(std::string name, QStringList sql, Binds binds = {},
                   std::function<void(Query&)> check = {}) {
    // sql, binds and check are copied into the closure, so the Entry does not depend on its
    // arguments' lifetimes; true marks the entry as read-only.
    return {std::move(name), [sql, binds, check](Fixture& f) { f.open(sql, binds, check); }, true};
}
inline Entry query(std::string name, const QString& sql, Binds binds = {},
                   std::function<void(Query&)> check = {}) {
    // Wraps a single statement as a one-line list.
    return query(std::move(name), QStringList{sql}, std::move(binds), std::move(check));
}
// A statement that writes, and what it left.
inline Entry exec(std::string name, QStringList sql, Binds binds, QString after, Value expected) {
    // reads stays false for writing entries.
    return {std::move(name),
            [sql, binds, after, expected](Fixture& f) { f.exec(sql, binds, after, expected); }};
}
inline Entry exec(std::string name, const QString& sql, Binds binds, QString after,
                  Value expected) {
    // Wraps a single statement as a one-line list, as the query overload does.
    return exec(std::move(name), QStringList{sql}, std::move(binds), std::move(after),
                std::move(expected));
}

}  // namespace corpus
