// A small list window and its detail window over the cities of the stand-in, the way the
// company windows use the two bases.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../support/modal.h"
#include "db/database.h"
#include "erpdb/erpdb.h"
#include "forms/detailgrid.h"
#include "forms/entrygrid.h"
#include "support/erp_database.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace cidades {

// Detail window over the list's data source. Its edits write into whatever record the list's query
// is on, so the list and this window share one current record rather than holding copies.
class CidadeDetalhe : public forms::TF_DetailGrid2 {
public:
    // Each pair makes a DBEdit, binds it to one field of ds and adds it to the body in this order.
    // The pointers are written through edit, so Codigo, Descricao and Uf are all set once the loop
    // ends.
    explicit CidadeDetalhe(ui::DataSource* ds) {
        setWindowTitle("Cidade");
        for (auto [edit, field] :
             {std::pair{&Codigo, "ID_CIDADE"}, {&Descricao, "DESCRICAO"}, {&Uf, "UF"}}) {
            *edit = new ui::DBEdit(this);
            (*edit)->bind(ds, field);
            body()->addWidget(*edit);
        }
        Bairros = new ui::DBGrid(this);
        body()->addWidget(Bairros);
        // The state must be two capital letters: refused otherwise, as the company checks do.
        Uf->onExit = [this](QWidget*) {
            const QString uf = Uf->text();
            if (uf.size() != 2 || uf.toUpper() != uf) {
                ui::Dialogs::error("UF inválida");
                throw db::Abort();
            }
        };
    }
    ui::DBEdit* Codigo;
    ui::DBEdit* Descricao;
    ui::DBEdit* Uf;
    ui::DBGrid* Bairros;

protected:
    // FirstTabField is set before the base handler runs. The tests expect Codigo to hold the focus
    // when the window opens.
    void FormShow() override {
        FirstTabField = Codigo;
        forms::TF_DetailGrid2::FormShow();
    }
};

// List window with the pieces wired together. The query collects edits as cached updates, the
// UpdateSQL supplies the statements that apply them, and one DataSource feeds both the grid and
// the detail window.
class Cidades : public forms::TF_EntryGrid2 {
public:
    Cidades() {
        setWindowTitle("Cidades");
        Q_Cidade = new db::Query(this);
        Q_Cidade->setObjectName("Q_Cidade");
        Q_Cidade->setDatabaseName("Data_Base");
        // :ATE caps the ids read. At 10 the list holds the ten rows the tests count with
        // recordCount.
        Q_Cidade->setSql({"select id_cidade, descricao, uf", "  from tavro_fin.cidade",
                          " where id_cidade <= :ATE", " order by id_cidade"});
        Q_Cidade->paramByName("ATE").setAsInteger(10);
        // With cached updates, changes stay pending in the query until applied. The tests check
        // updatesPending() is false after each save.
        Q_Cidade->setCachedUpdates(true);
        Upd_Cidade = new db::UpdateSQL(this);
        Upd_Cidade->insertSql = {"insert into tavro_fin.cidade (id_cidade, descricao, uf)",
                                 "values (:ID_CIDADE, :DESCRICAO, :UF)"};
        // Modify and delete match on OLD_ID_CIDADE, the key as it was read. A row whose id was
        // edited is still found by its stored key.
        Upd_Cidade->modifySql = {"update tavro_fin.cidade set descricao = :DESCRICAO, uf = :UF",
                                 " where id_cidade = :OLD_ID_CIDADE"};
        Upd_Cidade->deleteSql = {"delete from tavro_fin.cidade where id_cidade = :OLD_ID_CIDADE"};
        Q_Cidade->setUpdateObject(Upd_Cidade);
        DS_Cidade = new ui::DataSource(this);
        DS_Cidade->setDataSet(Q_Cidade);
        DBGrid1 = new ui::DBGrid(this);
        DBGrid1->setDataSource(DS_Cidade);
        body()->addWidget(DBGrid1, 1);
        // MainTable is the dataset handed to the detail window's NovoRegistro, AlteraRegistro and
        // ExcluiRegistro.
        MainTable = Q_Cidade;
        Detalhe = new CidadeDetalhe(DS_Cidade);
        // Only the new-record command is wired by a signal. Change and delete go through the
        // overrides below, which run the base handler first and then open the detail window.
        ui::on(B_Novo, &QToolButton::clicked, this,
               [this](bool) { Detalhe->NovoRegistro(MainTable); });
        ui::on(DBGrid1, &ui::DBGrid::titleClicked, this,
               [this](int c) { OnCliqueTitulo(DBGrid1, c); });
        B_Print->setEnabled(true);
    }
    // Detalhe is created with no parent, so no widget owns it and it is deleted here.
    ~Cidades() override { delete Detalhe; }
    void B_AlteraClick() override {
        forms::TF_EntryGrid2::B_AlteraClick();
        Detalhe->AlteraRegistro(MainTable);
    }
    void B_ExcluiClick() override {
        forms::TF_EntryGrid2::B_ExcluiClick();
        Detalhe->ExcluiRegistro(MainTable);
    }
    // Grid must point at the list's grid before the base print runs. A plain TF_EntryGrid2 with no
    // grid opens no preview.
    void B_PrintClick() override {
        Grid = DBGrid1;
        forms::TF_EntryGrid2::B_PrintClick();
    }
    db::Query* Q_Cidade;
    db::UpdateSQL* Upd_Cidade;
    ui::DataSource* DS_Cidade;
    ui::DBGrid* DBGrid1;
    CidadeDetalhe* Detalhe;
};

// A fresh stand-in with three users of different rights; dialogs answered from a list.
class Fixture : public ::testing::Test {
protected:
    // The Database named "Data_Base" is attached before run() is used, because every query here
    // finds its connection by that name.
    void SetUp() override {
        conn = erp.open();
        database.attach(conn.get());
        // Rights rows: CONSULTA is denied everything, OPERADOR has a null update flag, and
        // DIGITADOR may only insert. ANA has no row, and the list tests show that both a missing
        // row and a null grant the right.
        run("insert into tavro.direito_usuario (usuario, no_insert, no_update, no_delete) values "
            "('CONSULTA', 1, 1, 1)");
        run("insert into tavro.direito_usuario (usuario, no_insert, no_update, no_delete) values "
            "('OPERADOR', 0, null, 1)");
        run("insert into tavro.direito_usuario (usuario, no_insert, no_update, no_delete) values "
            "('DIGITADOR', 0, 1, 1)");
        conn->session().setValue("USER", db::Value::fromText("ANA"));
        // Each question's text is recorded in asked. The reply is the next queued answer, or Ok
        // once the queue is empty.
        ui::Dialogs::setAnswerer([this](const ui::DialogRequest& q) {
            asked << q.text;
            return ui::DialogReply{answers.isEmpty() ? ui::Answer::Ok : answers.takeFirst(), {}};
        });
        // Errors are collected rather than shown. The handler they replace is restored in
        // TearDown.
        previous = ui::setErrorHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        ui::Dialogs::setAnswerer({});
        ui::setErrorHandler(previous);
        database.detach();
    }
    // run executes a statement with no result set. scalar opens a query and reads the first field
    // of its first row as an integer.
    void run(const QString& sql) {
        db::Query q;
        q.setDatabaseName("Data_Base");
        q.setSqlText(sql);
        q.execSql();
    }
    qint64 scalar(const QString& sql) {
        db::Query q;
        q.setDatabaseName("Data_Base");
        q.setSqlText(sql);
        q.open();
        return q.field(0)->asInteger();
    }
    void user(const char* name) { conn->session().setValue("USER", db::Value::fromText(name)); }

    // Members are destroyed in reverse order, so database detaches and goes first, then conn, then
    // erp.
    testsupport::ErpDatabase erp{false};
    std::unique_ptr<db::Connection> conn;
    db::Database database{"Data_Base"};
    QStringList asked, errors;
    QList<ui::Answer> answers;
    ui::ErrorHandler previous;
};

}  // namespace cidades
