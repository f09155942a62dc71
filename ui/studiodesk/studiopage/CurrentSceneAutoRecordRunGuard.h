#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"

#include <QString>

// What the page's recorder side knows of the automatic recording it serves:
// which run, and how far the hand-over to the recorder has come. Each step is
// taken once, in order, and only for the current run's token; a refused step
// answers false and changes nothing. Only begin and reset write the
// process-wide automatic-recording flag the channel items read. Main thread.
class CurrentSceneAutoRecordRunGuard
{
public:
    // The answer of terminate.
    enum TerminateOutcome : int
    {
        NotTerminated = 0,
        TerminatedBeforeCapture = 1,
        TerminatedAfterCapture = 2,
    };

    bool begin(const QString &runId, qint64 generation);
    void reset();
    bool matches(const CurrentSceneAutoRecordToken &token) const;
    bool isActive() const { return active; }
    bool beginCountdown(const CurrentSceneAutoRecordToken &token);
    bool armStart(const CurrentSceneAutoRecordToken &token);
    bool completeStart(const CurrentSceneAutoRecordToken &token, bool started);
    bool beginFinish(const CurrentSceneAutoRecordToken &token);
    bool isFinishing() const { return finishRequested; }
    int terminate(const CurrentSceneAutoRecordToken &token, bool recordingKnownStarted);

    QString runId;
    qint64 generation = 0;
    bool active = false;
    bool countdownBegun = false;
    bool startArmed = false;
    bool startHandled = false;
    bool recordingStarted = false;
    bool finishRequested = false;
    bool terminated = false;

private:
    void clearPhases();
};
