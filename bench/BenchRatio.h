#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdio>
#include <functional>

class QCoreApplication;

namespace benchmark {
class State;
}

// Every benchmark measures its subject against a reference in the same run
// and holds the ratio to a target written in its own code. The shared main
// prints one line per pair, "<label>: ratio <subject/reference> (target ...)",
// and ends non-zero when a held target is missed, a check fails or a ratio
// could not be measured.
namespace BenchRatio {

// Which side of its target a ratio has to stay on.
enum class Bound { AtMost, AtLeast };

// What a ratio measures, which says when its target is held. A time (CPU,
// wall time, latency, a rate the machine has to keep up with) is held only in
// the full run: the short run shares the machine with the whole test suite.
// A correctness ratio (frames lost or repeated, frames carried, sound
// samples, memory growth, likeness of pictures, bytes equal) holds under any
// load, so it is held in every run.
enum class Kind { Time, Correctness };

struct Target
{
    Bound bound;
    double value;
    Kind kind;
    // A correctness ratio the product does not hold yet while the whole test
    // suite loads the machine: the short run prints its miss with this fault
    // and goes on; the full run holds it as any other.
    const char *shortRunFault = nullptr;
};

inline Target untilMended(Target target, const char *fault)
{
    target.shortRunFault = fault;
    return target;
}

inline Target atMost(double value, Kind kind)
{
    return {Bound::AtMost, value, kind};
}

inline Target atLeast(double value, Kind kind)
{
    return {Bound::AtLeast, value, kind};
}

struct Pair
{
    QString label, subject, reference;
    Target target;
};

// The registered pairs, in order of registration.
QVector<Pair> &pairs();

// The benchmark names (as given to BENCHMARK) of a subject and its reference,
// and the target their ratio is held to.
void registerPair(const QString &label, const QString &subject, const QString &reference, const Target &target);

// A correctness check of a run (every frame stamp readable, no frame lost):
// held in every run, short or full. The shared main reports failed ones.
void check(bool met, const QString &what);

enum class Verdict { Met, Missed, NotHeld, KnownFault };

// Whether a measured ratio meets its target in a run of the given kind.
Verdict judge(const Target &target, double ratio, bool shortRun);

// Prints the ratio lines and failed checks for the measured real times per
// iteration (by benchmark name) and returns the exit status: 0 when every
// ratio was measured, every held target met and every check passed.
int report(const QVector<Pair> &registered, const QHash<QString, double> &times, const QStringList &failedChecks,
           bool shortRun, std::FILE *out);

// The failed checks so far.
QStringList failedChecks();

// Reports a value measured once for the whole program as the benchmark's
// iteration time (run it with UseManualTime and one iteration) and as a
// counter in its unit; skips it with `error`, or when the value is not
// positive.
void reportMeasured(benchmark::State &state, const QString &error, double value, const char *unit);
// Registers such a benchmark, one iteration in seconds of manual time; error
// and value are read when it runs.
void registerMeasured(const char *benchmark, const std::function<QString()> &error,
                      const std::function<double()> &value, const char *unit);

// The resident memory of this process in MiB; -1 when /proc cannot be read.
double residentMib();
// The most resident memory of this process since its start or the last
// reset, in MiB; -1 when /proc cannot be read. A reset starts from what is
// resident now; false when the system refuses it.
bool resetPeakResident();
double peakResidentMib();

// Runs every thread of this process, and those it makes later, on two cores,
// as on a two-core laptop: the two the test command gave it, else the first
// two it may use; false when the process may use fewer or the system refuses.
bool pinToTwoCores();

// The CPU seconds this process has used so far, all threads together.
double processCpuSeconds();

// Short mode (OCUVI_BENCH_SHORT=1): each benchmark runs briefly, so the test
// command keeps them building and running.
bool shortMode();

// A benchmark that needs an application object (a QApplication for widgets)
// registers how to make it; the shared main makes it before the runs, with
// the program's own arguments, and keeps it until the end.
using ApplicationFactory = QCoreApplication *(*)(int &argc, char **argv);
void setApplicationFactory(ApplicationFactory factory);
ApplicationFactory applicationFactory();

}
