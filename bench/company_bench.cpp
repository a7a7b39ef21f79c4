// The company list window over 10,000 companies with their payment and receipt accounts:
// the company statement opened through the window's dataset and its first page read,
// against the same engine text stepped directly on the same connection; the list read to
// its last company as Ctrl+End reads it, against the engine text stepped to its end; and
// the save of
// one company by the record's modify statement, against the same statement with the key
// as its only condition. main() prints the figures after the runs; with --plan it prints
// the engine's plan of the statement first.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "db/database.h"
#include "db/dialect/translator.h"
#include "db/query.h"
#include "db/sqlite/sqlite_driver.h"
#include "erpdb/erpdb.h"
#include "support/company_query.h"

namespace {

constexpr int kCompanies = 10'000;
using benchsupport::kPageRows;

std::unique_ptr<benchsupport::StandIn> gCompanies;
benchsupport::StandIn& companies() {
    if (!gCompanies) {
        erpdb::LargeData sizes;
        sizes.companies = kCompanies;
        sizes.accounts = kCompanies;  // numbers 900001 up, one in twenty inactive
        gCompanies = std::make_unique<benchsupport::StandIn>(QStringLiteral("empresas.db"), sizes);
        // Every company posts its payments and receipts to an account, so that each row
        // has its eight account numbers described.
        gCompanies->connection().execute(QStringLiteral(
            "UPDATE TAVRO_FIS__EMPRESA SET PAGAMENTO_ACRESCIMO1 = 900000 + CODIGO_EMPRESA, "
            "PAGAMENTO_ACRESCIMO2 = 900000 + CODIGO_EMPRESA, PAGAMENTO_DESCONTO1 = 900000 + "
            "CODIGO_EMPRESA, PAGAMENTO_DESCONTO2 = 900000 + CODIGO_EMPRESA, "
            "RECEBIMENTO_ACRESCIMO1 = 900000 + CODIGO_EMPRESA, RECEBIMENTO_ACRESCIMO2 = 900000 + "
            "CODIGO_EMPRESA, RECEBIMENTO_DESCONTO1 = 900000 + CODIGO_EMPRESA, "
            "RECEBIMENTO_DESCONTO2 = 900000 + CODIGO_EMPRESA"));
    }
    return *gCompanies;
}

QByteArray engineSql() {
    return companies().connection().translate(sqlcorpus::companyQuery())->engineText().toUtf8();
}

qint64 gFetched = 0;
int gFields = 0;

// The window's path: open, every field of the rows the grid shows first, close.
void listPage(benchmark::State& state) {
    try {
        companies();
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSqlText(sqlcorpus::companyQuery());
        for (auto _ : state) {
            q.open();
            benchsupport::readFirstPage(q);
            gFetched = q.rowsFetched();
            gFields = q.fieldCount();
            q.close();
        }
        state.counters["fetched"] = double(gFetched);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The baseline: the translated text prepared and stepped on the same handle, each value of
// up to `rows` rows read as the dataset reads it.
void stepCompanies(int rows) {
    sqlite3* h = companies().connection().handle();
    const QByteArray sql = engineSql();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    const int n = sqlite3_column_count(st);
    for (int r = 0; r < rows && sqlite3_step(st) == SQLITE_ROW; ++r) {
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
                QString v =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                      sqlite3_column_bytes(st, i));
                benchmark::DoNotOptimize(v);
            } else {
                double v = sqlite3_column_double(st, i);
                benchmark::DoNotOptimize(v);
            }
        }
    }
    sqlite3_finalize(st);
}

void enginePage(benchmark::State& state) {
    try {
        for (auto _ : state) stepCompanies(kPageRows);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Ctrl+End: the rows left read in one call (ui::DataSetModel::fetchToEnd), from the first
// page on.
qint64 gAllFetched = 0;
void listToEnd(benchmark::State& state) {
    try {
        companies();
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSqlText(sqlcorpus::companyQuery());
        for (auto _ : state) {
            q.open();
            q.fetchMore(std::numeric_limits<int>::max());
            gAllFetched = q.rowsFetched();
            q.close();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The baseline: the translated text stepped to its end, each row's values read.
void engineToEnd(benchmark::State& state) {
    try {
        for (auto _ : state) stepCompanies(std::numeric_limits<int>::max());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// One company changed and saved as the window saves it: in a transaction, the cached
// change applied by the modify statement, committed.
void saveRow(benchmark::State& state, bool keyOnly) {
    try {
        companies();
        db::Query q;
        q.setSqlText(QStringLiteral("select * from tavro_fis.empresa where codigo_empresa = 1"));
        q.open();
        const company::SqlGravacaoEmpresa sql = company::SqlGravaEmpresa(q.fieldNames());
        db::UpdateSQL upd;
        upd.modifySql = keyOnly ? sql.altera.mid(0, 3) : sql.altera;  // update, set, key
        q.setUpdateObject(&upd);
        q.setCachedUpdates(true);
        db::Database* database = q.database();
        int n = 0;
        for (auto _ : state) {
            database->startTransaction();
            q.edit();
            q.fieldByName(QStringLiteral("FONE"))->setAsString(QString::number(++n));
            q.post();
            q.applyUpdates();
            database->commit();
            q.commitUpdates();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
void saveCompared(benchmark::State& state) {
    saveRow(state, false);
}
void saveKeyOnly(benchmark::State& state) {
    saveRow(state, true);
}

BENCHMARK(listPage)->Unit(benchmark::kMillisecond);
BENCHMARK(enginePage)->Unit(benchmark::kMillisecond);
BENCHMARK(listToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(engineToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(saveCompared)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveKeyOnly)->Unit(benchmark::kMicrosecond);

// One line per plan step; a step that scans a joined table or sorts into a temporary
// b-tree is what makes the first page wait for the whole join.
void printPlan() {
    sqlite3* h = companies().connection().handle();
    const QByteArray sql = "EXPLAIN QUERY PLAN " + engineSql();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    int steps = 0, scans = 0, sorts = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* detail = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        std::printf("  %s\n", detail);
        ++steps;
        if (std::strncmp(detail, "SCAN", 4) == 0) ++scans;
        if (std::strstr(detail, "TEMP B-TREE")) ++sorts;
    }
    sqlite3_finalize(st);
    std::printf("plan: %d steps, %d scans, %d temporary b-trees\n\n", steps, scans, sorts);
}

}  // namespace

int main(int argc, char** argv) {
    bool plan = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--plan") == 0) {
            plan = true;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (plan) {
        try {
            printPlan();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "plan: %s\n", e.what());
            return 1;
        }
    }
    benchsupport::SecondsReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const double ours = reporter.seconds("listPage");
    const double engine = reporter.seconds("enginePage");
    if (ours > 0 && engine > 0)
        std::printf(
            "company list over %d companies, first page: %7.3f ms, dataset / engine %.2f, "
            "%lld rows fetched, %d fields\n",
            kCompanies, ours * 1e3, ours / engine, static_cast<long long>(gFetched), gFields);
    const double all = reporter.seconds("listToEnd");
    const double engineAll = reporter.seconds("engineToEnd");
    if (all > 0 && engineAll > 0)
        std::printf(
            "company list to its last company (Ctrl+End): %7.3f ms, dataset / engine "
            "%.2f, %lld rows fetched\n",
            all * 1e3, all / engineAll, static_cast<long long>(gAllFetched));
    const double compared = reporter.seconds("saveCompared");
    const double keyOnly = reporter.seconds("saveKeyOnly");
    if (compared > 0 && keyOnly > 0)
        std::printf("company save: %7.3f ms, every column compared / key only %.2f\n",
                    compared * 1e3, compared / keyOnly);
    gCompanies.reset();
    benchmark::Shutdown();
    return 0;
}
