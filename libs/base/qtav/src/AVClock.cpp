#include <QtAV/AVClock.h>

#include <QDebug>
#include <QMutexLocker>

namespace QtAV {

AVClock::AVClock(QObject *parent)
    : QObject(parent)
{
    m_timer.start();
}

void AVClock::setSpeed(qreal speed)
{
    if (speed <= 0) {
        qWarning() << "AVClock: ignoring speed" << speed;
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        if (qFuzzyCompare(speed, m_speed))
            return;
        // Re-anchor so the time already played keeps its old rate.
        m_anchor = valueLocked();
        m_timer.restart();
        m_speed = speed;
    }
    emit speedChanged(speed);
}

qreal AVClock::speed() const
{
    QMutexLocker lock(&m_mutex);
    return m_speed;
}

qreal AVClock::value() const
{
    QMutexLocker lock(&m_mutex);
    return valueLocked();
}

void AVClock::setValue(qreal seconds)
{
    QMutexLocker lock(&m_mutex);
    m_anchor = seconds;
    m_timer.restart();
    m_set = true;
}

void AVClock::pause(bool paused)
{
    QMutexLocker lock(&m_mutex);
    if (paused == m_paused)
        return;
    m_anchor = valueLocked();
    m_timer.restart();
    m_paused = paused;
}

bool AVClock::isSet() const
{
    QMutexLocker lock(&m_mutex);
    return m_set;
}

bool AVClock::isPaused() const
{
    QMutexLocker lock(&m_mutex);
    return m_paused;
}

qreal AVClock::valueLocked() const
{
    if (m_paused)
        return m_anchor;
    return m_anchor + m_timer.nsecsElapsed() / 1e9 * m_speed;
}

} // namespace QtAV
