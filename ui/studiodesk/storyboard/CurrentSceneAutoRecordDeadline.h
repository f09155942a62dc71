#pragma once

#include <QString>
#include <QtGlobal>

// The one deadline an automatic-recording run waits on at a time: what it
// waits for and the time on the run's clock it runs out, and the failure
// code it ends the run with.
class CurrentSceneAutoRecordDeadline
{
public:
    // What a waiting step waits for.
    enum Kind : qint32
    {
        None = 0,
        ContentReady = 1,
        MediaReset = 2,
        MediaStarted = 3,
        NaturalFinish = 4,
        MediaStopped = 5,
    };

    void arm(Kind kind, qint64 atMs);
    void clear() { arm(None, 0); }
    // The failure code once nowMs reached an armed deadline; empty otherwise.
    QString expiredCode(qint64 nowMs) const;

private:
    Kind m_kind = None;
    qint64 m_atMs = 0;
};
