/*
 * Gives a steady beat from a worker thread: a start or stop slot drives the one timer, and its
 * timeouts go straight out as the worker's own signal.
 */
#include "recordTimerRefreshWork.h"

#include <QDebug>
#include <QTimer>

// As a child, the timer moves along when the worker is moved to another thread.
recordTimerRefreshWork::recordTimerRefreshWork(QObject *parent)
    : QObject(parent)
    , m_pRefreshTimer(new QTimer(this))
{
    m_pRefreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    m_pRefreshTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &recordTimerRefreshWork::signal_timerRefresh);
}

void recordTimerRefreshWork::slot_startTimer(int iTime)
{
    if (m_pRefreshTimer->isActive())
        m_pRefreshTimer->stop();
    m_pRefreshTimer->start(iTime);
    qInfo() << "Work thread start refresh timer; -- from slot_startTimer --.";
}

void recordTimerRefreshWork::slot_stopTimer()
{
    qInfo() << "--SLOT: recordTimerRefreshWork::slot_stopTimer() --.";
    m_pRefreshTimer->stop();
    qInfo() << "Work thread stop refresh timer; -- from slot_stopTimer --.";
}
