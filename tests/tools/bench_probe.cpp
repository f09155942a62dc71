// A benchmark whose times come from its environment, for the runner's tests:
// OCUVI_PROBE_SUBJECT and OCUVI_PROBE_REFERENCE are the seconds each side
// reports, OCUVI_PROBE_GATE "every" makes the pair a correctness ratio (held
// in short runs too) and "fault" one not held there yet, OCUVI_PROBE_CHECK "fail" fails a correctness check and
// OCUVI_PROBE_SKIP makes the subject measure nothing. OCUVI_PROBE_PINNED names
// a file for the cores the probe pinned itself to and those the test command
// gave it; it then waits for the file OCUVI_PROBE_AWAIT names, so two probes
// run side by side.
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <sched.h>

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

QByteArray pinnedCores()
{
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    if (sched_getaffinity(0, sizeof pinned, &pinned) != 0)
        return {};
    QByteArrayList cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &pinned))
            cores.append(QByteArray::number(cpu));
    }
    return cores.join(',');
}

QByteArray coresGiven()
{
    QByteArrayList cores;
    for (int group = 0; group < qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT"); ++group)
        cores.append(qgetenv(QByteArray("CTEST_RESOURCE_GROUP_") + QByteArray::number(group) + "_CORES"));
    return cores.join(' ');
}

// The probe's own wait for its neighbour, bounded so a lone probe ends.
void pinBesideANeighbour()
{
    QFile record(qEnvironmentVariable("OCUVI_PROBE_PINNED"));
    const bool pinned = BenchRatio::pinToTwoCores();
    if (!record.open(QIODevice::WriteOnly))
        return;
    record.write((pinned ? pinnedCores() : QByteArray("not pinned")) + '\n' + coresGiven() + '\n');
    record.close();
    const QString neighbour = qEnvironmentVariable("OCUVI_PROBE_AWAIT");
    QDeadlineTimer bound(120000);
    while (!neighbour.isEmpty() && !QFile::exists(neighbour) && !bound.hasExpired())
        QThread::msleep(10);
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
    if (qEnvironmentVariableIsSet("OCUVI_PROBE_PINNED"))
        pinBesideANeighbour();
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
