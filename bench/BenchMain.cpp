// Shared main of the benchmarks: runs them, then prints subject/reference
// ratios of the registered pairs as the last lines.
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the console output and remembers each run's real time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times.insert(QString::fromStdString(run.benchmark_name()), run.GetAdjustedRealTime());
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

    bool complete = true;
    for (const BenchRatio::Pair &pair : BenchRatio::pairs()) {
        const double subject = reporter.times.value(pair.subject, -1);
        const double reference = reporter.times.value(pair.reference, -1);
        if (subject <= 0 || reference <= 0) {
            std::printf("%s: ratio unavailable (a run is missing)\n", qPrintable(pair.label));
            complete = false;
            continue;
        }
        std::printf("%s: ratio %.3f (%s / %s)\n", qPrintable(pair.label), subject / reference,
                    qPrintable(pair.subject), qPrintable(pair.reference));
    }
    return complete ? 0 : 1;
}
