// A benchmark whose times come from its environment, for the runner's tests:
// OCUVI_PROBE_SUBJECT and OCUVI_PROBE_REFERENCE are the seconds each side
// reports, OCUVI_PROBE_GATE "every" makes the pair a correctness ratio (held
// in short runs too), OCUVI_PROBE_CHECK "fail" fails a correctness check and
// OCUVI_PROBE_SKIP makes the subject measure nothing.
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

namespace {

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
                              BenchRatio::atMost(1, qEnvironmentVariable("OCUVI_PROBE_GATE") == QLatin1String("every")
                                                        ? BenchRatio::Kind::Correctness
                                                        : BenchRatio::Kind::Time)),
     true);

}
