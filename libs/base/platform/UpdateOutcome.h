#pragma once

class QProcessEnvironment;

// Whether an update failed in this run: the updater tells the studio it
// starts again after a failure, and every studio that one starts (a sign-out,
// a change of language) inherits it, so the run does not offer the update that
// just failed again.
class UpdateOutcome
{
public:
    static void markFailed(QProcessEnvironment *environment);
    static bool failedThisRun();

    UpdateOutcome() = delete;
};
