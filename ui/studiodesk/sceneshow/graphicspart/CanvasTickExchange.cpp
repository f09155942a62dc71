/*
 * Passes snapshots from publish to the tick as shared read-only pointers. The state mutex covers
 * just the swap or copy of the pointer, while the gate mutex is held for a whole tick, so
 * publishing does not wait for a running tick.
 */
#include "CanvasTickExchange.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

namespace {

void deleteOnInterfaceThread(CanvasTickState *state)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        delete state;
        return;
    }
    // Queued, so the thread letting go does not wait for the deletion.
    QMetaObject::invokeMethod(application, [state] { delete state; }, Qt::QueuedConnection);
}

QSharedPointer<const CanvasTickState> shared(CanvasTickState state)
{
    return QSharedPointer<const CanvasTickState>(new CanvasTickState(std::move(state)), deleteOnInterfaceThread);
}

} // namespace

CanvasTickExchange::CanvasTickExchange()
    : m_state(shared(CanvasTickState()))
{
}

QSharedPointer<const CanvasTickState> CanvasTickExchange::publish(CanvasTickState state)
{
    QSharedPointer<const CanvasTickState> published = shared(std::move(state));
    // After the swap this holds the old snapshot, which is let go outside the lock.
    QSharedPointer<const CanvasTickState> previous = published;
    {
        QMutexLocker lock(&m_stateMutex);
        m_state.swap(previous);
    }
    return published;
}

void CanvasTickExchange::openGate()
{
    QMutexLocker lock(&m_gateMutex);
    m_open = true;
}

void CanvasTickExchange::closeGate()
{
    QMutexLocker lock(&m_gateMutex);
    m_open = false;
}

bool CanvasTickExchange::runTick(const std::function<void(const QSharedPointer<const CanvasTickState> &state)> &tick)
{
    QMutexLocker lock(&m_gateMutex);
    if (!m_open)
        return false;
    // The gate mutex is not recursive: a tick that opens or closes the gate would deadlock.
    tick(newest());
    return true;
}

QSharedPointer<const CanvasTickState> CanvasTickExchange::newest() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state;
}
