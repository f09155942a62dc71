/*
 * Reports the shareable windows at a fixed period: slot_startTimer sets the period, and each
 * timeout rebuilds the map and emits it whole, without comparing it with the previous one.
 */
#include "workTimerForGetShareInfo.h"

#include "studiodesk/share/shareAppHWndManager.h"

#include <QDebug>
#include <QMetaType>
#include <QTimer>

workTimerForGetShareInfo::workTimerForGetShareInfo()
{
    // A queued connection to another thread can only copy the map once its type is registered.
    qRegisterMetaType<std::map<quint64, quint64>>("std::map<quint64,quint64>");
    // As a child, the timer moves along when this object is moved to another thread.
    m_pTimer = new QTimer(this);
    m_pTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTimer, &QTimer::timeout, this, &workTimerForGetShareInfo::slot_timeOut);
}

workTimerForGetShareInfo::~workTimerForGetShareInfo()
{
    qInfo() << "workTimerForGetShareInfo::~workTimerForGetShareInfo()";
}

void workTimerForGetShareInfo::slot_startTimer(int iTime)
{
    qInfo() << "--- SLOT: workTimerForGetShareInfo::slot_startTimer() --.";
    if (!m_pTimer)
        return;
    if (m_pTimer->isActive())
        m_pTimer->stop();
    m_pTimer->start(iTime);
    qInfo() << "--- workTimerForGetShareInfo: Work thread start refresh timer; -- from slot_startTimer --.";
}

void workTimerForGetShareInfo::slot_stopTimer()
{
    qInfo() << "--- SLOT: workTimerForGetShareInfo::slot_stopTimer() --.";
    if (!m_pTimer)
        return;
    m_pTimer->stop();
    qInfo() << "--- workTimerForGetShareInfo: Work thread stop refresh timer; -- from slot_stopTimer --.";
}

void workTimerForGetShareInfo::slot_timeOut()
{
    m_mapInfo.clear();
    std::vector<quint64> windows;
    listShareableWindows(&windows);
    for (quint64 window : windows)
        m_mapInfo.emplace(window, window);
    // Emitted for an empty map too, so receivers learn that no window is left.
    emit signal_refreshShareInfo(m_mapInfo);
}
