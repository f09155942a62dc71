#pragma once

class QObject;
class QThread;
class ScrollBarTimer;

// The thread a draggable list's auto-scroll timer runs on, so the ticks keep
// their pace while the main thread is busy. The owner connects to timer()
// (its slots and timeout reach across as queued calls); the destructor quits
// and waits for the thread, and the timer goes with it.
class ListAutoScrollThread
{
public:
    explicit ListAutoScrollThread(QObject *owner);
    ~ListAutoScrollThread();
    ListAutoScrollThread(const ListAutoScrollThread &) = delete;
    ListAutoScrollThread &operator=(const ListAutoScrollThread &) = delete;

    ScrollBarTimer *timer() const { return m_timer; }
    QThread *thread() const { return m_thread; }
    void start();

private:
    ScrollBarTimer *m_timer = nullptr;
    QThread *m_thread = nullptr;
    bool m_started = false;
};
