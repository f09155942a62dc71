#include "ManualAnimationClock.h"

#include <QCoreApplication>

ManualAnimationClock::ManualAnimationClock()
{
    install();
}

ManualAnimationClock::~ManualAnimationClock()
{
    uninstall();
}

void ManualAnimationClock::advanceBy(int ms)
{
    // An animation started since the last step joins through two queued calls.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    m_elapsedMs += ms;
    advance();
}

qint64 ManualAnimationClock::elapsed() const
{
    return m_elapsedMs;
}
