#pragma once

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A subject and its reference timed in alternating rounds, for pairs whose
// difference is a few percent of a call of well under a microsecond: run one
// after the other, the machine's drift between the two runs (clock speed,
// other processes on the cores, caches) is as large as the difference. Each
// round times a batch of calls of one side, then of the other, the first
// side alternating; each side's time per call is the median of its rounds.
namespace InterleavedPair {

struct Times
{
    double subject = 0.0;
    double reference = 0.0;
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// prepareSubject and prepareReference run before each side's batch, outside
// the timing; subject and reference are one call each. A round's batch holds
// callsPerRound calls; the short run takes a tenth of the rounds.
template <typename PrepareSubject, typename Subject, typename PrepareReference, typename Reference>
Times measure(int rounds, int callsPerRound, PrepareSubject prepareSubject, Subject subject,
              PrepareReference prepareReference, Reference reference)
{
    if (BenchRatio::shortMode())
        rounds = std::max(1, rounds / 10);
    std::vector<double> subjectTimes;
    std::vector<double> referenceTimes;
    const auto timeBatch = [callsPerRound](auto &call) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < callsPerRound; ++i)
            call();
        return clock.nsecsElapsed() / 1e9 / callsPerRound;
    };
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == (round % 2 == 0)) {
                prepareSubject();
                subjectTimes.push_back(timeBatch(subject));
            } else {
                prepareReference();
                referenceTimes.push_back(timeBatch(reference));
            }
        }
    }
    return {median(subjectTimes), median(referenceTimes)};
}

// Registers a pair's sides as two benchmarks of one manual-time iteration,
// "<subject>/iterations:1/manual_time" and the same of the reference; the
// first of them to run measures both with `measureBoth`, and each reports
// its side's time per call.
inline bool registerSides(const char *subject, const char *reference, std::function<Times()> measureBoth)
{
    const auto measured = std::make_shared<std::optional<Times>>();
    for (const bool isSubject : {true, false}) {
        benchmark::RegisterBenchmark(isSubject ? subject : reference,
                                     [measured, measureBoth, isSubject](benchmark::State &state) {
                                         if (!*measured)
                                             *measured = measureBoth();
                                         const Times &times = **measured;
                                         BenchRatio::reportMeasured(state, QString(),
                                                                    isSubject ? times.subject : times.reference, "s");
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}

} // namespace InterleavedPair
