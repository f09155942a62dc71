#include "ScrollBarTimer.h"

ScrollBarTimer::ScrollBarTimer(QObject *parent)
    : ScrollBarTimer(20, parent)
{
}

ScrollBarTimer::ScrollBarTimer(int interval, QObject *parent)
    : QTimer(parent)
    , m_interval(interval)
{
    setTimerType(Qt::PreciseTimer);
}

void ScrollBarTimer::getInterval(int value)
{
    setInterval(value);
}

void ScrollBarTimer::beginTimer()
{
    start(m_interval);
}

void ScrollBarTimer::stopTimer()
{
    stop();
}
