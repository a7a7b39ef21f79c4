// The lookup dialog over Brazil's postal codes: the statements the dialog runs on a table
// of 1,000,000 codes (opening, a "Contendo" search, a title click), each as the dialog's
// dataset shows its first page, against the same engine text stepped directly on the same
// connection. main() prints the ratios after the runs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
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

namespace {

constexpr int kCeps = 1'000'000;
using benchsupport::kPageRows;

// The company window's postal-code search, as the lookup wraps it.
const QString kCepSql = QStringLiteral(
    "SELECT /*PRG#5998*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", "
    "C.UF \"Estado\"  FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = "
    "C.ID_CIDADE");

// Builds the dialog's wrapped text line by line: the search in parentheses, then each marker
// comment followed by its clause when one is given; with both clauses empty, the markers stand
// alone. dialogPage hands the lines to setSql and enginePage joins them with newlines, so both
// translate the same text.
QStringList lookupLines(const QString& where, const QString& orderBy) {
    QStringList lines{QStringLiteral("SELECT * FROM ("), kCepSql, QStringLiteral(")"),
                      QStringLiteral("/* Clausula WHERE */")};
    if (!where.isEmpty()) lines << where;
    lines << QStringLiteral("/* Clausula ORDER BY */");
    if (!orderBy.isEmpty()) lines << orderBy;
    return lines;
}

// The three statements: as opened, after searching "lagoas" in the city column with
// "Contendo" and "Maiúsculas", and after a click on the title "CEP".
const std::map<std::string, QStringList>& statements() {
    // Built once on first call. at() throws std::out_of_range for an unknown key, which the
    // benchmarks catch and report as a skip.
    static const std::map<std::string, QStringList> s{
        {"open", lookupLines({}, {})},
        {"search", lookupLines(QStringLiteral("WHERE Upper(\"Cidade\") LIKE '%LAGOAS%' "), {})},
        {"title", lookupLines({}, QStringLiteral("ORDER BY \"CEP\""))},
    };
    return s;
}

std::unique_ptr<benchsupport::StandIn> gCeps;
benchsupport::StandIn& ceps() {
    if (!gCeps) {
        erpdb::LargeData sizes;
        sizes.ceps = kCeps;
        gCeps = std::make_unique<benchsupport::StandIn>(QStringLiteral("ceps.db"), sizes);
    }
    return *gCeps;
}

// Rows fetched per statement, taken from the last iteration and read by main for its report.
std::map<std::string, qint64> gFetched;

void dialogPage(benchmark::State& state, const char* which) {
    try {
        ceps();
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // setSql takes the lines as a list, unlike the setSqlText call used in the other
        // benchmarks.
        q.setSql(statements().at(which));
        for (auto _ : state) {
            q.open();
            benchsupport::readFirstPage(q);
            gFetched[which] = q.rowsFetched();
            q.close();
        }
        state.counters["fetched"] = double(gFetched[which]);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void enginePage(benchmark::State& state, const char* which) {
    try {
        db::SqliteConnection& conn = ceps().connection();
        // Translated once, outside the loop, so only preparing, stepping up to a page and
        // finalising are timed.
        const QByteArray sql =
            conn.translate(statements().at(which).join(u'\n'))->engineText().toUtf8();
        sqlite3* h = conn.handle();
        for (auto _ : state) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(h));
            const int n = sqlite3_column_count(st);
            // Stops at kPageRows rows or at the statement's end, matching the rows readFirstPage
            // reads.
            for (int r = 0; r < kPageRows && sqlite3_step(st) == SQLITE_ROW; ++r) {
                for (int i = 0; i < n; ++i) {
                    // Values that are not text, NULL included, are read as doubles.
                    if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
                        QString v = QString::fromUtf8(
                            reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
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
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Each dialog run is registered beside its engine baseline. The names "dialogPage/open" and
// "enginePage/open" are what main pairs.
BENCHMARK_CAPTURE(dialogPage, open, "open")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enginePage, open, "open")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogPage, search, "search")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enginePage, search, "search")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dialogPage, title, "title")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enginePage, title, "title")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::SecondsReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // A line is printed only when both runs of a pair happened. For example, 2.4 ms against 1.2 ms
    // prints a ratio of 2.00.
    for (const char* which : {"open", "search", "title"}) {
        const double ours = reporter.seconds(std::string("dialogPage/") + which);
        const double engine = reporter.seconds(std::string("enginePage/") + which);
        if (ours > 0 && engine > 0)
            std::printf(
                "lookup over %d postal codes, %-6s first page: %7.3f ms, dialog / engine %.2f, "
                "%lld rows fetched\n",
                kCeps, which, ours * 1e3, ours / engine, static_cast<long long>(gFetched[which]));
    }
    gCeps.reset();
    benchmark::Shutdown();
    return 0;
}
