#pragma once

#include "studiodesk/studiopage/RecordStartToken.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <ctime>

class CMediaType;
class RecordSessionTestAccess;

// The start sound of a recording and the one real start it lets through:
// the sound's player, the ticket of its cues, and the countdown's settling
// time. It stands alone because it needs nothing of the recording but the
// moment to start it, which it announces.
class RecordStartSound : public QObject
{
    Q_OBJECT

public:
    // path: the sound beside the program.
    RecordStartSound(const QString &path, QObject *parent = nullptr);
    ~RecordStartSound() override;

    // An empty path starts without a sound.
    void setPath(const QString &path) { m_strPlatePath = path; }
    // A start is owed: the next cue lets it through.
    void arm() { m_bWaitPlateToStart = true; }
    // The countdown shows: a cue that comes meanwhile waits for it to settle.
    void countdownShown();
    // The countdown's last picture has gone; the start follows after a pause.
    void countdownEnded();
    // Loads the player; with play, plays it, and its end (or a timeout)
    // starts the recording.
    void play(bool play);
    // A cue of the ticket's value: the start is owed once.
    void startForToken(qint64 token);
    // No start follows any more, and the player goes.
    void cancel();
    bool hasStarted() const { return m_bRealStartedRecord; }
    void markStarted() { m_bRealStartedRecord = true; }
    // Clock ticks since the sound began, for the log.
    clock_t sinceSoundStart() const { return clock() - m_nPlateStartClock; }

signals:
    // The recording starts now.
    void startDue();

private:
    friend class ::RecordSessionTestAccess;

    void createPlayer();
    void onCountdownSettled();
    void onPlateFallback();

    RecordStartToken m_plateStartToken;
    QMetaObject::Connection m_connPlateAudio;
    CMediaType *m_pPlateAudio = nullptr;
    bool m_bPlateReady = false;
    QString m_strPlatePath;
    bool m_bRealStartedRecord = false;
    bool m_bWaitPlateToStart = false;
    bool m_bCountingDown = false;
    // The start sound ended (or its 500 ms passed) before the countdown did.
    bool m_bStartAfterCountdown = false;
    QTimer m_countdownSettle;
    // Starts the recording when the sound has not ended within its time;
    // only the ticket it was started with counts.
    QTimer m_plateFallback;
    qint64 m_plateFallbackToken = 0;
    clock_t m_nPlateStartClock = 0;
};
