#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs a recorder's stop calls and waits for its closed signal in a local
// event loop on the calling thread, at most a limit, so a recorder that
// never answers cannot freeze the studio. A closed emitted during the stop
// calls ends the wait at once.
class RecorderCloseWait
{
public:
    // True when closed arrived within limitMs.
    template <typename Recorder, typename Signal>
    static bool run(Recorder *recorder, Signal closed, const std::function<void()> &stopCalls, int limitMs)
    {
        QEventLoop loop;
        bool seen = false;
        const QMetaObject::Connection connection = QObject::connect(recorder, closed, &loop, [&seen, &loop] {
            seen = true;
            loop.quit();
        });
        stopCalls();
        QTimer limit;
        limit.setSingleShot(true);
        limit.setTimerType(Qt::PreciseTimer);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (!seen) {
            limit.start(limitMs);
            loop.exec();
        }
        QObject::disconnect(connection);
        return seen;
    }
};
