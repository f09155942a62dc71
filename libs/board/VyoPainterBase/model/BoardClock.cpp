/*
 * Takes time and waits from the functions handed in while they are set, otherwise from a steady
 * clock started at construction and from QTimer.
 */
#include "BoardClock.h"

#include <QTimer>

namespace VyoPainterBase {

BoardClock::BoardClock()
{
    m_steady.start();
}

qint64 BoardClock::nowMs() const
{
    return m_now ? m_now() : m_steady.elapsed();
}

void BoardClock::after(int ms, QObject *context, std::function<void()> done) const
{
    if (m_wait) {
        m_wait(ms, context, std::move(done));
        return;
    }
    QTimer::singleShot(ms, context, std::move(done));
}

} // namespace VyoPainterBase
