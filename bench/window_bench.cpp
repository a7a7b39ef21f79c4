// What a user waits for, offscreen over the demo companies, each against a baseline run in
// the same process:
//   start-up: the module loaded, DBSync and the company list shown with its first page,
//             against opening the same database and stepping the translated company
//             statement's first page;
//   detail:   a company opened in the detail window until it is painted (the list's first
//             opening, which builds the window, and the later ones), against Qt building
//             and painting a plain window with the same number and kinds of widgets;
//   save:     a company changed and saved with every check of the save, against the same
//             row written raw.
// Each reports its ratio and the statements the action sent to the engine. With
// TAVRO_TEST_ENGINE=postgresql the module runs on a fresh demo database on the server that
// TAVRO_PG_URI names, and the baselines read and write it with libpq alone.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <map>
#include <memory>

#include "bench_support.h"
#include "company/detail/empresadetalhe.h"
#include "company/list/empresa.h"
#include "db/postgres/postgres_driver.h"
#include "db/sqlite/sqlite_driver.h"
#include "erpdb/erpdb.h"
#include "frame/module.h"
#include "frame/sendmail.h"
#include "support/company_query.h"
#include "support/erp_database.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace {

// The demo companies: a file, or a database on the server.
const QString& demoTarget() {
    erpdb::registerRoutines();  // the statements name the stand-in's routines
    static testsupport::ErpDatabase demo(true);
    return demo.target();
}

std::map<std::string, double> gStatements;  // per action

// The host's side: its connection lent to the module.
struct Host {
    Host() : conn(db::openConnection(demoTarget())) {
        conn->session().setValue("USER", db::Value::fromText("ANA"));
        frame::ModuleApplication::startUp();
        DBSync(0, reinterpret_cast<quintptr>(conn.get()), 0);
        frame::setMailKey(QStringLiteral("chave das senhas do banco de medidas"));
    }
    ~Host() { LibExit(); }
    std::unique_ptr<db::Connection> conn;
};

// libpq alone on the demo database.
struct RawServer {
    RawServer() : pg(PQconnectdb(demoTarget().toUtf8().constData())) {
        if (PQstatus(pg) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(pg));
    }
    ~RawServer() { PQfinish(pg); }
    PGresult* run(const QByteArray& sql, const std::vector<const char*>& values = {}) const {
        PGresult* res = PQexecParams(pg, sql.constData(), int(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string message = PQerrorMessage(pg);
            PQclear(res);
            PQclear(PQexec(pg, "ROLLBACK"));
            throw std::runtime_error(message);
        }
        return res;
    }
    void exec(const QByteArray& sql) const { PQclear(run(sql)); }
    PGconn* pg;
};

void startUp(benchmark::State& state) {
    quint64 statements = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto host = std::make_unique<Host>();
        auto lista = std::make_unique<company::TF_Empresa>();
        lista->show();
        lista->repaint();
        // Closing the module is not part of the wait.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        statements = host->conn->statementsSent();
        lista.reset();
    }
    gStatements["startUp"] = double(statements);
}
BENCHMARK(startUp)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The translated company statement as the host's engine runs it.
QByteArray companyEngineText() {
    static const QByteArray text = [] {
        auto conn = db::openConnection(demoTarget());
        return conn->translate(sqlcorpus::companyQuery())->engineText().toUtf8();
    }();
    return text;
}

// On SQLite the statement is translated on the connection just opened, as the module does;
// libpq gets the server's text ready.
void startUpBaseline(benchmark::State& state) {
    const QByteArray sql = testsupport::onServer() ? companyEngineText() : QByteArray();
    for (auto _ : state) {
        if (testsupport::onServer()) {
            RawServer raw;
            raw.exec("BEGIN");
            raw.exec("DECLARE tavro_bench NO SCROLL CURSOR FOR " + sql);
            PGresult* res = raw.run("FETCH FORWARD " + QByteArray::number(benchsupport::kPageRows) +
                                    " FROM tavro_bench");
            for (int r = 0; r < PQntuples(res); ++r)
                for (int i = 0; i < PQnfields(res); ++i)
                    benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(res, r, i)));
            PQclear(res);
            raw.exec("COMMIT");
            continue;
        }
        auto conn = db::SqliteConnection::open(demoTarget());
        const QByteArray text = conn->translate(sqlcorpus::companyQuery())->engineText().toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(conn->handle(), text.constData(), -1, &st, nullptr);
        for (int r = 0; r < benchsupport::kPageRows && sqlite3_step(st) == SQLITE_ROW; ++r)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        sqlite3_finalize(st);
    }
}
BENCHMARK(startUpBaseline)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The widgets of a window by kind and its pages, to build the plain window of the same make.
std::map<QString, int> gMake;
int gPages = 1;

// Times B_Altera of the list until the detail window is painted; keeps the make of the
// window for the plain baseline.
quint64 timeOpening(benchmark::State& state, company::TF_Empresa& lista, db::Connection& conn) {
    QElapsedTimer clock;
    const quint64 before = conn.statementsSent();
    quint64 statements = 0;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        w->repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        statements = conn.statementsSent() - before;
        if (gMake.empty()) {
            for (QWidget* c : w->findChildren<QWidget*>())
                ++gMake[QString::fromLatin1(c->metaObject()->className())];
            auto* tabs = w->findChild<QTabWidget*>();
            gPages = tabs ? tabs->count() : 1;
        }
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    clock.start();
    lista.B_Altera->click();
    if (!statements) state.SkipWithError("the detail window did not open");
    return statements;
}

// The first opening of a list's detail window, which builds its pages.
void openDetailFirst(benchmark::State& state) {
    Host host;
    quint64 statements = 0;
    for (auto _ : state) {
        company::TF_Empresa lista;
        lista.show();
        if (!(statements = timeOpening(state, lista, *host.conn))) break;
    }
    gStatements["openDetailFirst"] = double(statements);
}
BENCHMARK(openDetailFirst)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every later opening, which shows the window already built with the company read again.
void openDetail(benchmark::State& state) {
    Host host;
    company::TF_Empresa lista;
    lista.show();
    quint64 statements = 0;
    for (auto _ : state)
        if (!(statements = timeOpening(state, lista, *host.conn))) break;
    gStatements["openDetail"] = double(statements);
}
BENCHMARK(openDetail)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A company changed in the detail window and saved with every check of the save (the
// window closes after it).
void saveCompany(benchmark::State& state) {
    Host host;
    company::TF_Empresa lista;
    lista.show();
    quint64 statements = 0;
    int n = 0;
    for (auto _ : state) {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<company::TF_EmpresaDetalhe*>(QApplication::activeModalWidget());
            if (!d) return;
            lista.Q_Empresa->fieldByName(QStringLiteral("NOME_FANTASIA"))
                ->setAsString(QStringLiteral("Tavro Pantanal %1").arg(++n));
            const quint64 before = host.conn->statementsSent();
            QElapsedTimer clock;
            clock.start();
            d->B_Grava->click();
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
            statements = host.conn->statementsSent() - before;
            if (d->isVisible()) d->done(QDialog::Rejected);
        });
        lista.B_Altera->click();
    }
    gStatements["saveCompany"] = double(statements);
}
BENCHMARK(saveCompany)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same row written raw: every column of the company set again, in a transaction.
void saveCompanyBaselineServer(benchmark::State& state) {
    RawServer raw;
    const QByteArray table = "\"TAVRO_FIS\".\"EMPRESA\"";
    QByteArrayList columns;
    PGresult* shape = raw.run("SELECT * FROM " + table + " WHERE false");
    for (int i = 0; i < PQnfields(shape); ++i) columns << PQfname(shape, i);
    PQclear(shape);
    QByteArrayList sets;
    for (int i = 0; i < columns.size(); ++i)
        sets << '"' + columns[i] + "\" = $" + QByteArray::number(i + 1);
    const QByteArray update =
        "UPDATE " + table + " SET " + sets.join(',') + " WHERE \"CODIGO_EMPRESA\" = 1";
    int n = 0;
    for (auto _ : state) {
        raw.exec("BEGIN");
        PGresult* row = raw.run("SELECT * FROM " + table + " WHERE \"CODIGO_EMPRESA\" = 1");
        const QByteArray name = "Tavro Pantanal " + QByteArray::number(++n);
        std::vector<const char*> values;
        for (int i = 0; i < columns.size(); ++i)
            values.push_back(columns[i].toUpper() == "NOME_FANTASIA" ? name.constData()
                             : PQgetisnull(row, 0, i)                ? nullptr
                                                                     : PQgetvalue(row, 0, i));
        PQclear(raw.run(update, values));
        PQclear(row);
        raw.exec("COMMIT");
    }
}

void saveCompanyBaseline(benchmark::State& state) {
    if (testsupport::onServer()) return saveCompanyBaselineServer(state);
    auto conn = db::SqliteConnection::open(demoTarget());
    sqlite3* h = conn->handle();
    QStringList columns;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA table_info(TAVRO_FIS__EMPRESA)", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    sqlite3_finalize(info);
    QStringList sets;
    for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
    const QByteArray update =
        QStringLiteral("UPDATE TAVRO_FIS__EMPRESA SET %1 WHERE CODIGO_EMPRESA = 1")
            .arg(sets.join(u','))
            .toUtf8();
    int n = 0;
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM TAVRO_FIS__EMPRESA WHERE CODIGO_EMPRESA = 1", -1, &row,
                           nullptr);
        sqlite3_step(row);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, update.constData(), -1, &st, nullptr);
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i] == QLatin1String("NOME_FANTASIA")) {
                const QByteArray name = QByteArray("Tavro Pantanal ") + QByteArray::number(++n);
                sqlite3_bind_text(st, i + 1, name.constData(), -1, SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_value(st, i + 1, sqlite3_column_value(row, i));
            }
        }
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_finalize(row);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(saveCompanyBaseline)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The nearest plain Qt widget of a class of ours.
QWidget* plainWidget(const QString& className, QWidget* parent) {
    if (className.contains(QLatin1String("Label")) || className.contains(QLatin1String("Text")) ||
        className.contains(QLatin1String("Image")))
        return new QLabel(QStringLiteral("Texto"), parent);
    if (className.contains(QLatin1String("Edit")) && className.contains(QLatin1String("Memo")))
        return new QPlainTextEdit(parent);
    if (className.contains(QLatin1String("Edit")))
        return new QLineEdit(QStringLiteral("1"), parent);
    if (className.contains(QLatin1String("Combo"))) return new QComboBox(parent);
    if (className.contains(QLatin1String("CheckBox")))
        return new QCheckBox(QStringLiteral("x"), parent);
    if (className.contains(QLatin1String("Radio")) && className.contains(QLatin1String("Button")))
        return new QRadioButton(QStringLiteral("x"), parent);
    if (className.contains(QLatin1String("Group")))
        return new QGroupBox(QStringLiteral("x"), parent);
    if (className.contains(QLatin1String("Button"))) return new QToolButton(parent);
    if (className.contains(QLatin1String("Grid")) || className.contains(QLatin1String("TableView")))
        return new QTableView(parent);
    return new QWidget(parent);
}

void openDetailBaseline(benchmark::State& state) {
    if (gMake.empty()) {
        state.SkipWithError("run openDetail first");
        return;
    }
    for (auto _ : state) {
        QDialog window;
        auto* tabs = new QTabWidget(&window);
        (new QVBoxLayout(&window))->addWidget(tabs);
        QList<QVBoxLayout*> pages;
        for (int p = 0; p < gPages; ++p) {
            auto* page = new QWidget;
            tabs->addTab(page, QStringLiteral("Página %1").arg(p));
            pages << new QVBoxLayout(page);
        }
        int n = 0;
        for (const auto& [kind, count] : gMake)
            for (int i = 0; i < count; ++i, ++n) {
                QVBoxLayout* layout = pages[n % gPages];
                layout->addWidget(plainWidget(kind, layout->parentWidget()));
            }
        window.resize(830, 800);
        window.show();
        window.repaint();
    }
}
BENCHMARK(openDetailBaseline)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (!m.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    QApplication app(argc, argv);
    ui::Dialogs::setAnswerer([](const ui::DialogRequest&) { return ui::DialogReply{}; });
    ui::setErrorHandler(
        [](const std::exception& e) { std::fprintf(stderr, "error: %s\n", e.what()); });
    benchmark::Initialize(&argc, argv);
    benchsupport::SecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* name, const char* base) {
        const double a = reporter.seconds(name), b = reporter.seconds(base);
        if (a > 0 && b > 0)
            std::printf("%-15s %6.2f ms  baseline %6.2f ms  ratio %5.2f  statements %.0f\n", name,
                        a * 1e3, b * 1e3, a / b, gStatements[name]);
    };
    ratio("startUp", "startUpBaseline");
    ratio("openDetailFirst", "openDetailBaseline");
    ratio("openDetail", "openDetailBaseline");
    ratio("saveCompany", "saveCompanyBaseline");
    benchmark::Shutdown();
    return 0;
}
