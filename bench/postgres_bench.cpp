// The client on a PostgreSQL server against libpq alone: the first page of the company list
// over 10,000 companies, and of the postal-code lookup over 1,000,000 codes and over 10,000
// (a first page should not grow with the table). Each page is read through a window's
// dataset and, as the baseline, with libpq on the same connection the way the driver reads
// (a cursor declared in a transaction, one FETCH of a page, the transaction ended). Also
// the company list read to its last company, as Ctrl+End reads it, against one FETCH ALL. The
// server is TAVRO_PG_URI's, else a throwaway one started with scripts/pg-server and stopped
// at the end. main() prints the ratios after the runs.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QProcess>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "company/detail/empresadetalhe_sql.h"
#include "db/database.h"
#include "db/executor.h"
#include "db/postgres/postgres_driver.h"
#include "db/query.h"
#include "erpdb/erpdb.h"
#include "forms/forms_sql.h"
#include "support/company_query.h"
#include "support/erp_database.h"

namespace {

constexpr int kCompanies = 10'000;
constexpr int kCeps = 1'000'000;
constexpr int kFewCeps = 10'000;
using benchsupport::kPageRows;

// A server for the run: the one TAVRO_PG_URI names, else a throwaway one of our own.
class Server {
public:
    Server() {
        if (qEnvironmentVariableIsSet("TAVRO_PG_URI")) return;
        QProcess p;
        p.start(script(), {});
        if (!p.waitForFinished(120'000) || p.exitCode() != 0)
            throw std::runtime_error("scripts/pg-server: " +
                                     p.readAllStandardError().toStdString());
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        if (lines.size() < 2) throw std::runtime_error("scripts/pg-server printed no URI");
        dir_ = lines[0];
        qputenv("TAVRO_PG_URI", lines[1].toUtf8());
    }
    ~Server() {
        if (!dir_.isEmpty()) QProcess::execute(script(), {QStringLiteral("stop"), dir_});
    }

private:
    static QString script() { return QStringLiteral(TAVRO_SOURCE_DIR "/scripts/pg-server"); }
    QString dir_;
};

// A fresh ERP database on the server with generated data, reached by datasets under `name`.
class ServerStandIn {
public:
    ServerStandIn(const QString& name, const erpdb::LargeData& sizes) {
        conn_ = database_.open();
        erpdb::generateLargeData(*conn_, sizes);
        named_ = std::make_unique<db::Database>(name);
        named_->attach(conn_.get());
    }
    ~ServerStandIn() { named_->detach(); }
    db::PostgresConnection& connection() { return dynamic_cast<db::PostgresConnection&>(*conn_); }
    QString name() const { return named_->name(); }

private:
    testsupport::ErpDatabase database_;
    std::unique_ptr<db::Connection> conn_;
    std::unique_ptr<db::Database> named_;
};

std::unique_ptr<Server> gServer;
std::unique_ptr<ServerStandIn> gLarge, gSmall;

ServerStandIn& large() {
    if (!gLarge) {
        erpdb::LargeData sizes;
        sizes.companies = kCompanies;
        sizes.accounts = kCompanies;  // numbers 900001 up, one in twenty inactive
        sizes.ceps = kCeps;
        gLarge = std::make_unique<ServerStandIn>(QStringLiteral("Data_Base"), sizes);
        // As in the SQLite company benchmark: each row has its eight account numbers
        // described; the planner then learns the columns are filled.
        db::Executor(gLarge->connection())
            .execute(QStringLiteral(
                "UPDATE TAVRO_FIS.EMPRESA SET PAGAMENTO_ACRESCIMO1 = 900000 + CODIGO_EMPRESA, "
                "PAGAMENTO_ACRESCIMO2 = 900000 + CODIGO_EMPRESA, PAGAMENTO_DESCONTO1 = 900000 + "
                "CODIGO_EMPRESA, PAGAMENTO_DESCONTO2 = 900000 + CODIGO_EMPRESA, "
                "RECEBIMENTO_ACRESCIMO1 = 900000 + CODIGO_EMPRESA, RECEBIMENTO_ACRESCIMO2 = "
                "900000 + CODIGO_EMPRESA, RECEBIMENTO_DESCONTO1 = 900000 + CODIGO_EMPRESA, "
                "RECEBIMENTO_DESCONTO2 = 900000 + CODIGO_EMPRESA"));
        gLarge->connection().execute(QStringLiteral("ANALYZE \"TAVRO_FIS\".\"EMPRESA\""));
    }
    return *gLarge;
}

ServerStandIn& small() {
    if (!gSmall) {
        erpdb::LargeData sizes;
        sizes.ceps = kFewCeps;
        gSmall = std::make_unique<ServerStandIn>(QStringLiteral("Data_Base_Pequena"), sizes);
    }
    return *gSmall;
}

// The statements measured, each on its database: the company window's list, and the
// company window's postal-code search as the lookup dialog opens it.
struct Case {
    ServerStandIn& (*database)();
    QStringList lines;
};

const std::map<std::string, Case>& cases() {
    static const std::map<std::string, Case> c{
        {"companies", {large, {sqlcorpus::companyQuery()}}},
        {"ceps", {large, forms::SqlPesquisa(company::SqlPesquisaCEP())}},
        {"few_ceps", {small, forms::SqlPesquisa(company::SqlPesquisaCEP())}},
    };
    return c;
}

std::map<std::string, qint64> gPages;

// The window's path: open, every field of the rows the grid shows first, close.
void clientPage(benchmark::State& state, const char* which) {
    try {
        const Case& c = cases().at(which);
        ServerStandIn& standIn = c.database();
        db::Query q;
        q.setDatabaseName(standIn.name());
        q.setSql(c.lines);
        const qint64 pages = standIn.connection().pagesFetched();
        for (auto _ : state) {
            q.open();
            benchsupport::readFirstPage(q);
            q.close();
        }
        gPages[which] = (standIn.connection().pagesFetched() - pages) / state.iterations();
        state.counters["pages"] = double(gPages[which]);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// A failed command leaves no aborted transaction behind for the next run.
[[noreturn]] void fail(PGconn* pg) {
    const std::string message = PQerrorMessage(pg);
    PQclear(PQexec(pg, "ROLLBACK"));
    throw std::runtime_error(message);
}

void exec(PGconn* pg, const QByteArray& sql) {
    PGresult* res = PQexecParams(pg, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    PQclear(res);
    if (!ok) fail(pg);
}

// The baseline: the engine text read with libpq alone on the same connection.
void enginePage(benchmark::State& state, const char* which) {
    try {
        const Case& c = cases().at(which);
        db::PostgresConnection& conn = c.database().connection();
        db::Query q;
        q.setSql(c.lines);
        const QByteArray sql = conn.translate(q.sqlText())->steps[0].sql.toUtf8();
        const QByteArray declare = "DECLARE tavro_bench NO SCROLL CURSOR FOR " + sql;
        const QByteArray fetch =
            "FETCH FORWARD " + QByteArray::number(kPageRows) + " FROM tavro_bench";
        PGconn* pg = conn.handle();
        for (auto _ : state) {
            exec(pg, "BEGIN");
            exec(pg, declare);
            PGresult* res = PQexec(pg, fetch.constData());
            if (PQresultStatus(res) != PGRES_TUPLES_OK) {
                PQclear(res);
                fail(pg);
            }
            const int rows = PQntuples(res), fields = PQnfields(res);
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < fields; ++i) {
                    QString v = PQgetisnull(res, r, i) ? QString()
                                                       : QString::fromUtf8(PQgetvalue(res, r, i),
                                                                           PQgetlength(res, r, i));
                    benchmark::DoNotOptimize(v);
                }
            PQclear(res);
            exec(pg, "COMMIT");
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Ctrl+End: the rows left read in one call (ui::DataSetModel::fetchToEnd), a page at a time.
qint64 gPagesToEnd = 0;
void clientToEnd(benchmark::State& state) {
    try {
        ServerStandIn& standIn = large();
        db::Query q;
        q.setDatabaseName(standIn.name());
        q.setSqlText(sqlcorpus::companyQuery());
        const qint64 pages = standIn.connection().pagesFetched();
        for (auto _ : state) {
            q.open();
            q.fetchMore(std::numeric_limits<int>::max());
            if (q.rowsFetched() < kCompanies) throw std::runtime_error("not every company read");
            q.close();
        }
        gPagesToEnd = (standIn.connection().pagesFetched() - pages) / state.iterations();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The baseline: one FETCH ALL of the cursor, every value read.
void engineToEnd(benchmark::State& state) {
    try {
        db::PostgresConnection& conn = large().connection();
        const QByteArray sql = conn.translate(sqlcorpus::companyQuery())->steps[0].sql.toUtf8();
        PGconn* pg = conn.handle();
        for (auto _ : state) {
            exec(pg, "BEGIN");
            exec(pg, "DECLARE tavro_bench NO SCROLL CURSOR FOR " + sql);
            PGresult* res = PQexec(pg, "FETCH ALL FROM tavro_bench");
            if (PQresultStatus(res) != PGRES_TUPLES_OK) {
                PQclear(res);
                fail(pg);
            }
            const int rows = PQntuples(res), fields = PQnfields(res);
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < fields; ++i) benchmark::DoNotOptimize(PQgetvalue(res, r, i));
            PQclear(res);
            exec(pg, "COMMIT");
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The time is the server's more than ours: runs are timed, and sized, by the clock.
BENCHMARK_CAPTURE(clientPage, companies, "companies")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(enginePage, companies, "companies")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(clientPage, ceps, "ceps")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(enginePage, ceps, "ceps")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(clientPage, few_ceps, "few_ceps")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(enginePage, few_ceps, "few_ceps")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(clientToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(engineToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void printRatios(const benchsupport::SecondsReporter& r) {
    auto seconds = [&r](const char* kind, const char* which) {
        return r.seconds(std::string(kind) + '/' + which);
    };
    auto line = [](const char* what, double a, double b, const char* of) {
        if (a > 0 && b > 0) std::printf("%-44s %8.3f ms, %s %.2f\n", what, a * 1e3, of, a / b);
    };
    std::printf("\n");
    line("company list over 10,000 companies:", seconds("clientPage", "companies"),
         seconds("enginePage", "companies"), "client / libpq");
    line("postal-code lookup over 1,000,000 codes:", seconds("clientPage", "ceps"),
         seconds("enginePage", "ceps"), "client / libpq");
    line("postal-code lookup over 10,000 codes:", seconds("clientPage", "few_ceps"),
         seconds("enginePage", "few_ceps"), "client / libpq");
    line("postal-code lookup, 1,000,000 / 10,000:", seconds("clientPage", "ceps"),
         seconds("clientPage", "few_ceps"), "client");
    line("", seconds("enginePage", "ceps"), seconds("enginePage", "few_ceps"), "libpq ");
    line("company list to its last company (Ctrl+End):", r.seconds("clientToEnd"),
         r.seconds("engineToEnd"), "client / libpq FETCH ALL");
    if (gPagesToEnd)
        std::printf("companies to the end: %lld pages\n", static_cast<long long>(gPagesToEnd));
    for (const auto& [which, pages] : gPages)
        std::printf("%s: %lld page(s) fetched per first page\n", which.c_str(),
                    static_cast<long long>(pages));
}

}  // namespace

int main(int argc, char** argv) {
    // Medians of repetitions run in random order, unless the command line says otherwise:
    // on a busy machine both sides of a ratio meet the same load.
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, {repetitions, interleaved, aggregates});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // The stand-in's databases are made the way the tests make theirs on a server.
    qputenv("TAVRO_TEST_ENGINE", "postgresql");
    try {
        gServer = std::make_unique<Server>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "postgres_bench: no server: %s\n", e.what());
        return 1;
    }
    benchsupport::SecondsReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    gLarge.reset();
    gSmall.reset();
    gServer.reset();
    benchmark::Shutdown();
    return 0;
}
