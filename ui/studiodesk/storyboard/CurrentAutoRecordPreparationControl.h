#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

// One preparation run's cancellation and progress, shared by the GUI thread
// (which cancels and watches progress) and the run (which counts and obeys).
struct CurrentAutoRecordPreparationControl
{
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> progress{0};
};

// The run's continue check: counts one unit of progress, false once cancelled.
// Holds the control, so a check outlives its run safely. Any thread.
inline std::function<bool()> shouldContinue(const std::shared_ptr<CurrentAutoRecordPreparationControl> &control)
{
    return [control] {
        control->progress.fetch_add(1);
        return !control->cancelled.load();
    };
}
