#pragma once

#include <QImage>
#include <QMutex>

#include <atomic>

namespace VyoPainterBase {

// The board's newest picture for a host's layer, shared between the
// interface thread, which renders it, and any thread that reads it. A change
// of the board's content or view marks it stale (from the interface thread,
// without the lock); the interface thread renders again on its next request.
class BoardRealTimePicture
{
public:
    void markStale() { m_stale.store(true, std::memory_order_release); }
    // Clears the mark; true when it was set. Interface thread.
    bool takeStale() { return m_stale.exchange(false, std::memory_order_acq_rel); }
    bool isStale() const { return m_stale.load(std::memory_order_acquire); }
    void store(const QImage &picture);
    // The picture last stored (pixels shared), null before the first one.
    QImage newest() const;

private:
    mutable QMutex m_lock;
    QImage m_picture;
    std::atomic_bool m_stale{false};
};

} // namespace VyoPainterBase
