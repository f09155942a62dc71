#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

// How far a scene's thread has got with the merge requests made of it, by
// their numbers: a request counts as handled once the scene merged it (or a
// later one), found nothing changed since its last merge, or dropped it
// (paused, refused). Shared between the scene and whoever waits, so a waiter
// outlives a released scene. Any thread.
class SceneMergeNotice
{
public:
    // Scene thread: every request up to that number is handled.
    void handled(quint64 number);
    // Scene thread, at its end: no request will be handled any more.
    void close();
    // Whether the request of that number is handled within timeoutMs; false
    // when the time ran out or the scene closed.
    bool waitHandled(quint64 number, int timeoutMs);

private:
    QMutex m_mutex;
    QWaitCondition m_condition;
    quint64 m_handled = 0;
    bool m_closed = false;
};
