// A benchmark whose times come from its environment, for the runner's tests:
// OCUVI_PROBE_SUBJECT and OCUVI_PROBE_REFERENCE are the seconds each side
// reports, OCUVI_PROBE_GATE "every" makes the pair a correctness ratio (held
// in short runs too) and "fault" one not held there yet, OCUVI_PROBE_CHECK "fail" fails a correctness check and
// OCUVI_PROBE_SKIP makes the subject measure nothing.
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

namespace {

// "full" a time, "every" a correctness ratio, "fault" one the product does
// not hold yet in short runs.
BenchRatio::Target probeTarget()
{
    const QString gate = qEnvironmentVariable("OCUVI_PROBE_GATE");
    if (gate == QLatin1String("fault"))
        return BenchRatio::untilMended(BenchRatio::atMost(1, BenchRatio::Kind::Correctness), "the probe's own fault");
    return BenchRatio::atMost(1, gate == QLatin1String("every") ? BenchRatio::Kind::Correctness
                                                                 : BenchRatio::Kind::Time);
}

double seconds(const char *name)
{
    return qEnvironmentVariable(name, QStringLiteral("1")).toDouble();
}

void BM_Subject(benchmark::State &state)
{
    if (qEnvironmentVariableIsSet("OCUVI_PROBE_SKIP")) {
        state.SkipWithError("asked to measure nothing");
        return;
    }
    BenchRatio::check(qEnvironmentVariable("OCUVI_PROBE_CHECK") != QLatin1String("fail"),
                      QStringLiteral("the probe's own check"));
    for (auto _ : state)
        state.SetIterationTime(seconds("OCUVI_PROBE_SUBJECT"));
}

void BM_Reference(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(seconds("OCUVI_PROBE_REFERENCE"));
}

BENCHMARK(BM_Subject)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Reference)->UseManualTime()->Iterations(1);

const bool registered =
    (BenchRatio::registerPair(QStringLiteral("probe subject vs reference"),
                              QStringLiteral("BM_Subject/iterations:1/manual_time"),
                              QStringLiteral("BM_Reference/iterations:1/manual_time"),
                              probeTarget()),
     true);

}
