#pragma once

#include <QObject>

class QTimer;

// Owns one precise timer and re-emits every timeout. Its owner moves it to a
// thread of its own and starts and stops it through queued calls of the two
// slots, so the timer is only ever touched on the worker's thread.
class recordTimerRefreshWork : public QObject
{
    Q_OBJECT

public:
    explicit recordTimerRefreshWork(QObject *parent = nullptr);

public slots:
    // Worker thread: (re)starts the timer with the interval iTime ms.
    void slot_startTimer(int iTime);
    // Worker thread.
    void slot_stopTimer();

signals:
    void signal_timerRefresh();

private:
    QTimer *m_pRefreshTimer = nullptr;
};
