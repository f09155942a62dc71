/*
 * Gathers pairs and failed checks in process-wide state, judges the measured ratios into printed
 * lines and an exit status, and gives benchmarks their measuring tools: hand-timed values, memory
 * from /proc, CPU time and a pin to two cores. The state sits in function-local statics, built on
 * first use, so static initialisers elsewhere can register in whatever order they run. Failed
 * checks are guarded by a mutex; pairs and the application factory take no lock, so they belong
 * before the runs.
 */
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <sched.h>
#include <time.h>

namespace BenchRatio {

namespace {

struct Checks
{
    QMutex mutex;
    QStringList failed;
};

Checks &checks()
{
    static Checks state;
    return state;
}

QString targetText(const Target &target)
{
    const QString side = target.bound == Bound::AtMost ? QStringLiteral("<=") : QStringLiteral(">=");
    return QStringLiteral("target %1 %2").arg(side).arg(target.value);
}

const char *verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Met:
        return "met";
    case Verdict::Missed:
        return "MISSED";
    case Verdict::NotHeld:
        return "held in the full run only";
    case Verdict::KnownFault:
        return "MISSED, not held in the short run until the product mends it";
    }
    return "";
}

}

QVector<Pair> &pairs()
{
    static QVector<Pair> list;
    return list;
}

void registerPair(const QString &label, const QString &subject, const QString &reference, const Target &target)
{
    pairs().append({label, subject, reference, target});
}

void check(bool met, const QString &what)
{
    if (met)
        return;
    // Threads may report failures at the same time; a check that is met has returned before this
    // and costs no locking.
    QMutexLocker lock(&checks().mutex);
    checks().failed.append(what);
}

QStringList failedChecks()
{
    QMutexLocker lock(&checks().mutex);
    return checks().failed;
}

Verdict judge(const Target &target, double ratio, bool shortRun)
{
    // Decided before the ratio is looked at, so a time target in the short run reads NotHeld even
    // when the ratio would meet it.
    if (shortRun && target.kind == Kind::Time)
        return Verdict::NotHeld;
    // Both bounds include the target itself: for atMost 1.5, a ratio of 1.5 is met and 1.501 is
    // not.
    const bool met = target.bound == Bound::AtMost ? ratio <= target.value : ratio >= target.value;
    if (!met && shortRun && target.shortRunFault)
        return Verdict::KnownFault;
    return met ? Verdict::Met : Verdict::Missed;
}

int report(const QVector<Pair> &registered, const QHash<QString, double> &times, const QStringList &failed,
           bool shortRun, std::FILE *out)
{
    bool ok = true;
    for (const QString &what : failed) {
        std::fprintf(out, "check failed: %s\n", qPrintable(what));
        ok = false;
    }
    for (const Pair &pair : registered) {
        const double subject = times.value(pair.subject, -1);
        const double reference = times.value(pair.reference, -1);
        // A name without a time reads as -1. A reference of 0 is turned away too, as it is the
        // divisor, while a subject of 0 gives a valid ratio of 0.
        if (subject < 0 || reference <= 0) {
            std::fprintf(out, "%s: ratio unavailable (a run is missing) (%s) MISSED\n", qPrintable(pair.label),
                         qPrintable(targetText(pair.target)));
            ok = false;
            continue;
        }
        const double ratio = subject / reference;
        const Verdict verdict = judge(pair.target, ratio, shortRun);
        // Missed alone fails the run here; NotHeld and KnownFault are printed but leave the exit
        // status as it was.
        ok = ok && verdict != Verdict::Missed;
        std::fprintf(out, "%s: ratio %.3f (%s, %s) (%s / %s)\n", qPrintable(pair.label), ratio,
                     qPrintable(targetText(pair.target)), verdictText(verdict), qPrintable(pair.subject),
                     qPrintable(pair.reference));
        if (verdict == Verdict::KnownFault)
            std::fprintf(out, "  the fault: %s\n", pair.target.shortRunFault);
    }
    std::fflush(out);
    return ok ? 0 : 1;
}

void reportMeasured(benchmark::State &state, const QString &error, double value, const char *unit)
{
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    if (value <= 0) {
        state.SkipWithError("no value was measured");
        return;
    }
    // The library needs its loop run to the end. Each pass hands over the same value as seconds,
    // whatever its real unit: 120 MiB against 100 MiB still gives the ratio 1.2.
    for (auto _ : state)
        state.SetIterationTime(value);
    state.counters[unit] = value;
}

void registerMeasured(const char *benchmark, const std::function<QString()> &error,
                      const std::function<double()> &value, const char *unit)
{
    // The callables are copied because the lambda runs after this function has returned; the unit
    // is kept as a bare pointer, so its text must live until then.
    benchmark::RegisterBenchmark(benchmark,
                                 [error, value, unit](benchmark::State &state) {
                                     const QString failed = error();
                                     // value() is called only after error() came back empty, so it
                                     // may count on a measurement that succeeded; the 0 is never
                                     // reported.
                                     reportMeasured(state, failed, failed.isEmpty() ? value() : 0, unit);
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

bool shortMode()
{
    // An unset or non-numeric variable reads as 0, which means the full run.
    return qEnvironmentVariableIntValue("OCUVI_BENCH_SHORT") != 0;
}

namespace {

ApplicationFactory &factorySlot()
{
    static ApplicationFactory factory = nullptr;
    return factory;
}

}

void setApplicationFactory(ApplicationFactory factory)
{
    // A later call replaces the earlier factory; until the first one the slot is null.
    factorySlot() = factory;
}

ApplicationFactory applicationFactory()
{
    return factorySlot();
}

namespace {

// A line of /proc/self/status in kB ("VmRSS:"), as MiB; -1 when unread.
double statusMib(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "VmRSS:  204800 kB" is cut to "204800 kB", whose first word divided by 1024 gives 200
        // MiB.
        if (line.startsWith(field))
            return line.mid(field.size()).simplified().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

} // namespace

double residentMib()
{
    return statusMib("VmRSS:");
}

bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

double peakResidentMib()
{
    return statusMib("VmHWM:");
}

namespace {

// The cores the test command gave this run, one per group ("id:3,slots:1"),
// so benchmarks running side by side never share their two; empty outside
// the test command, or when a named core is not ours to use.
QVector<int> coresGiven(const cpu_set_t &allowed)
{
    QVector<int> cores;
    // Unset, the count is 0 and the result empty.
    const int groups = qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT");
    for (int group = 0; group < groups; ++group) {
        const QByteArray given = qgetenv(QByteArray("CTEST_RESOURCE_GROUP_") + QByteArray::number(group) + "_CORES");
        if (!given.startsWith("id:"))
            return {};
        bool number = false;
        // "id:3,slots:1" loses its first three characters and is cut at the comma, leaving core 3.
        // One unusable group discards the whole list, not just its own core.
        const int cpu = given.mid(3).split(',').value(0).toInt(&number);
        if (!number || cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &allowed))
            return {};
        cores.append(cpu);
    }
    return cores;
}

QVector<int> firstTwo(const cpu_set_t &allowed)
{
    QVector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            cores.append(cpu);
    }
    return cores;
}

}

bool pinToTwoCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    QVector<int> cores = coresGiven(allowed);
    // One group or three count as no usable gift, and the first two allowed cores are taken
    // instead.
    if (cores.size() != 2)
        cores = firstTwo(allowed);
    if (cores.size() < 2)
        return false;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (int cpu : cores)
        CPU_SET(cpu, &pinned);
    // The threads made before (the display connection's among them) too.
    bool pinnedAll = true;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Affinity belongs to a single thread and is inherited by those it creates, so each listed id
    // is pinned by itself. The call stands before "&& pinnedAll" so that one refusal does not skip
    // the remaining threads.
    for (const QString &thread : threads)
        pinnedAll = sched_setaffinity(pid_t(thread.toInt()), sizeof pinned, &pinned) == 0 && pinnedAll;
    return pinnedAll;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}
