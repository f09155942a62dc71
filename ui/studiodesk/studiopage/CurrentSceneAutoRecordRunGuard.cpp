/*
 * Tracks one automatic recording as a row of flags that only move forward until the next begin or
 * reset. The normal path is begin, beginCountdown, armStart, completeStart, beginFinish, reset,
 * and each step checks the flag left by the one before it. terminate can cut in at any point
 * before the finish, and from then on the later steps are refused.
 */
#include "CurrentSceneAutoRecordRunGuard.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"

bool CurrentSceneAutoRecordRunGuard::begin(const QString &newRunId, qint64 newGeneration)
{
    // A terminated run is still active, so reset must come before the next begin.
    if (active || newRunId.isEmpty() || newGeneration == 0)
        return false;
    runId = newRunId;
    generation = newGeneration;
    active = true;
    clearPhases();
    setCurrentSceneAutoRecordActive(true);
    return true;
}

void CurrentSceneAutoRecordRunGuard::reset()
{
    runId.clear();
    generation = 0;
    active = false;
    clearPhases();
    setCurrentSceneAutoRecordActive(false);
}

bool CurrentSceneAutoRecordRunGuard::matches(const CurrentSceneAutoRecordToken &token) const
{
    // The active check matters after reset: an empty id with generation 0 would otherwise equal
    // the cleared fields.
    return active && token.runId == runId && token.generation == generation;
}

bool CurrentSceneAutoRecordRunGuard::beginCountdown(const CurrentSceneAutoRecordToken &token)
{
    if (!matches(token) || countdownBegun || finishRequested || terminated)
        return false;
    countdownBegun = true;
    return true;
}

bool CurrentSceneAutoRecordRunGuard::armStart(const CurrentSceneAutoRecordToken &token)
{
    if (!matches(token) || !countdownBegun || startArmed || terminated || finishRequested)
        return false;
    startArmed = true;
    return true;
}

bool CurrentSceneAutoRecordRunGuard::completeStart(const CurrentSceneAutoRecordToken &token, bool started)
{
    if (!matches(token) || !startArmed || startHandled || terminated || finishRequested)
        return false;
    // A failed start is also marked handled, so a second answer is refused and beginFinish stays
    // closed because recordingStarted is false.
    startHandled = true;
    recordingStarted = started;
    return true;
}

bool CurrentSceneAutoRecordRunGuard::beginFinish(const CurrentSceneAutoRecordToken &token)
{
    if (!matches(token) || !recordingStarted || finishRequested || terminated)
        return false;
    finishRequested = true;
    return true;
}

int CurrentSceneAutoRecordRunGuard::terminate(const CurrentSceneAutoRecordToken &token, bool recordingKnownStarted)
{
    if (!matches(token) || finishRequested || terminated)
        return NotTerminated;
    terminated = true;
    // The caller may know of the capture before completeStart ran: recordingStarted false with
    // recordingKnownStarted true still gives 2.
    return (recordingStarted || recordingKnownStarted) ? TerminatedAfterCapture : TerminatedBeforeCapture;
}

void CurrentSceneAutoRecordRunGuard::clearPhases()
{
    countdownBegun = false;
    startArmed = false;
    startHandled = false;
    recordingStarted = false;
    finishRequested = false;
    terminated = false;
}
