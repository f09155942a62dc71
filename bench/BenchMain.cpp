// Shared main of the benchmarks: runs them, then prints the subject/reference
// ratios of the registered pairs against their targets as the last lines.
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the console output and remembers each run's real time per iteration,
// in seconds whatever unit the benchmark prints in.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times.insert(QString::fromStdString(run.benchmark_name()), run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
    }
    QHash<QString, double> times;
};

}

int main(int argc, char **argv)
{
    // Made first: it takes its own options out of the arguments.
    std::unique_ptr<QCoreApplication> application;
    if (BenchRatio::applicationFactory())
        application.reset(BenchRatio::applicationFactory()(argc, argv));
    std::vector<char *> args(argv, argv + argc);
    std::string minTime = "--benchmark_min_time=0.01";
    if (BenchRatio::shortMode())
        args.push_back(minTime.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    return BenchRatio::report(BenchRatio::pairs(), reporter.times, BenchRatio::failedChecks(), BenchRatio::shortMode(),
                              stdout);
}
