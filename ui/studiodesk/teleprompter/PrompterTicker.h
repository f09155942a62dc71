#pragma once

#include <QString>

class QThread;
class recordTimerRefreshWork;

// What both prompter windows scroll by: a precise timer worker on a thread of
// its own, started at construction and ended at destruction with a bounded
// wait (a thread that does not end in time is left to delete itself when it
// does), the scroll step of a speed and the "prompter" usage event. The
// window connects its start and stop signals to the worker. Main thread.
class PrompterTicker
{
public:
    static constexpr int kTickMs = 25;
    static constexpr int kThreadWaitMs = 2000;

    PrompterTicker();
    ~PrompterTicker();
    PrompterTicker(const PrompterTicker &) = delete;
    PrompterTicker &operator=(const PrompterTicker &) = delete;

    recordTimerRefreshWork *worker() const { return m_pWorker; }
    QThread *thread() const { return m_pThread; }

    // Pixels a tick at a speed of 1 to 100.
    static double stepForSpeed(int speed);
    static void track(const QString &property, const QString &value);

private:
    recordTimerRefreshWork *m_pWorker = nullptr;
    QThread *m_pThread = nullptr;
};
