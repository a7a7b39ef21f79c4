// A company list left open while another program writes: 12,000 inserts by a second
// connection, in bursts of 200 with a tenth of a second between them (6 s in all), with the
// list of 2,000 companies open (its first page read), against the same inserts with no list
// open. Each run reports the largest size its write-ahead log reached; main() prints the
// sizes and the writers' time against the baseline. "held" is the list as it was before
// idle lists let go of their read (the release never comes); "released" is the list as it
// is (its read let go after 2 s without fetching, in the event loop).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <map>
#include <string>

#include "bench_support.h"

namespace {

constexpr int kCompanies = 2'000;
constexpr int kInserts = 12'000;
constexpr int kReleaseMs = 2'000;
constexpr int kBurst = 200, kPauseMs = 100;

benchsupport::StandIn& standIn() {
    static benchsupport::StandIn s(QStringLiteral("wal.db"), {0, kCompanies, 0});
    return s;
}

std::map<std::string, double>& walMegabytes() {
    static std::map<std::string, double> m;
    return m;
}

void exec(sqlite3* h, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "sqlite error";
        sqlite3_free(err);
        throw std::runtime_error(message);
    }
}

// The other program's inserts, one transaction each; the events of this one run between
// them, as they would while the user looks at the list. Returns the log's largest size.
qint64 insertElsewhere(const QString& path) {
    sqlite3* other = nullptr;
    sqlite3_open(path.toUtf8().constData(), &other);
    exec(other, "PRAGMA synchronous = NORMAL");
    exec(other, "CREATE TABLE IF NOT EXISTS OUTRO (T TEXT)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(other, "INSERT INTO OUTRO VALUES (?)", -1, &insert, nullptr);
    const std::string text(1000, 'x');
    qint64 largest = 0;
    for (int i = 0; i < kInserts; ++i) {
        sqlite3_bind_text(insert, 1, text.c_str(), int(text.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        if (i % kBurst == kBurst - 1) {
            largest = std::max(largest, QFileInfo(path + "-wal").size());
            QElapsedTimer pause;
            pause.start();
            while (pause.elapsed() < kPauseMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, kPauseMs);
        }
    }
    largest = std::max(largest, QFileInfo(path + "-wal").size());
    sqlite3_finalize(insert);
    sqlite3_close(other);
    return largest;
}

void run(benchmark::State& state, const char* name, int list) {
    benchsupport::StandIn& s = standIn();
    const QString path = QString::fromUtf8(sqlite3_db_filename(s.connection().handle(), "main"));
    qint64 largest = 0;
    for (auto _ : state) {
        db::Query::setIdleRelease(list == 1 ? INT_MAX : kReleaseMs);
        {
            db::Query companies;
            if (list) {
                companies.setSqlText(
                    QStringLiteral("select * from tavro_fis.empresa order by razao_social"));
                companies.open();
                benchsupport::readFirstPage(companies);
            }
            largest = insertElsewhere(path);
        }
        // The next run starts from an empty log.
        state.PauseTiming();
        exec(s.connection().handle(), "DELETE FROM OUTRO; PRAGMA wal_checkpoint(TRUNCATE);");
        state.ResumeTiming();
    }
    db::Query::setIdleRelease(kReleaseMs);
    walMegabytes()[name] = double(largest) / 1e6;
    state.counters["wal_MB"] = double(largest) / 1e6;
}

void BM_WritesWithoutAList(benchmark::State& state) {
    run(state, "BM_WritesWithoutAList", 0);
}
void BM_WritesBehindAHeldList(benchmark::State& state) {
    run(state, "BM_WritesBehindAHeldList", 1);
}
void BM_WritesBehindAReleasedList(benchmark::State& state) {
    run(state, "BM_WritesBehindAReleasedList", 2);
}
BENCHMARK(BM_WritesWithoutAList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritesBehindAHeldList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritesBehindAReleasedList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the idle release waits in the event loop
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::SecondsReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.seconds("BM_WritesWithoutAList");
    std::printf("\n%d inserts elsewhere, %d companies listed:\n", kInserts, kCompanies);
    for (const char* name :
         {"BM_WritesWithoutAList", "BM_WritesBehindAHeldList", "BM_WritesBehindAReleasedList"}) {
        const double t = reporter.seconds(name);
        if (t > 0 && base > 0)
            std::printf("  %-30s log at most %7.1f MB, writers' time / without a list %.2f\n", name,
                        walMegabytes()[name], t / base);
    }
    return 0;
}
