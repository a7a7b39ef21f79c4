// What the benchmarks share: the ERP stand-in with generated data, lent as "Data_Base" the
// way the host lends its connection, and a console report that keeps each run's time for
// the ratios printed after the runs.
#pragma once

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "db/database.h"
#include "db/query.h"
#include "db/sqlite/sqlite_driver.h"
#include "erpdb/erpdb.h"

namespace benchsupport {

constexpr int kPageRows = 50;  // what the grid shows first

// Reads the open query's first page as the grid shows it: every field of every row. The
// last row of the page stays current: moving past it would fetch the next page.
inline void readFirstPage(db::Query& q) {
    const int fields = q.fieldCount();
    for (int r = 0; r < kPageRows && !q.eof(); ++r) {
        for (int i = 0; i < fields; ++i) {
            db::Value v = q.field(i)->value();
            benchmark::DoNotOptimize(v);
        }
        if (r + 1 < kPageRows) q.next();
    }
}

class StandIn {
public:
    StandIn(const QString& file, const erpdb::LargeData& sizes) {
        if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
        conn_ = erpdb::openDatabase(dir_.filePath(file));
        erpdb::generateLargeData(*conn_, sizes);
        database_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database_->attach(conn_.get());
    }
    ~StandIn() { database_->detach(); }
    db::SqliteConnection& connection() { return *conn_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::SqliteConnection> conn_;
    std::unique_ptr<db::Database> database_;
};

// The real time per iteration of each run (the median when the run was repeated).
class SecondsReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                seconds_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds per iteration; negative when the run did not happen.
    double seconds(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? -1 : it->second;
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace benchsupport
