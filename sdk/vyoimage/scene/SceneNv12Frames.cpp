#include "scene/SceneNv12Frames.h"

#include "vyoimage/SharedNv12Frame.h"

#include <atomic>
#include <utility>

namespace {

// The NV12 frames a late camera writer may still take in order: a few ticks.
constexpr size_t kRecentNv12Frames = 4;

} // namespace

SceneNv12Frames::SceneNv12Frames() = default;

SceneNv12Frames::~SceneNv12Frames() = default;

std::shared_ptr<const SharedNv12Frame> SceneNv12Frames::newest(qint64 after) const
{
    QMutexLocker lock(&m_mutex);
    if (after < 0)
        return m_newest;
    for (const std::shared_ptr<SharedNv12Frame> &frame : m_recent)
        if (frame->number() > after)
            return frame;
    return m_newest;
}

// The frame replaced goes with the argument, outside the lock.
bool SceneNv12Frames::install(std::shared_ptr<const SharedNv12Frame> frame)
{
    QMutexLocker lock(&m_mutex);
    if (m_newest && m_newest->hasSize(frame->width(), frame->height()))
        return false;
    std::swap(m_newest, frame);
    m_recent.clear();
    return true;
}

// A fresh frame each merge would cost the kernel its pages, zeroed, every
// frame time.
std::shared_ptr<SharedNv12Frame> SceneNv12Frames::takeSpare(int width, int height)
{
    takeBackLent();
    while (!m_spares.empty()) {
        std::shared_ptr<SharedNv12Frame> spare = std::move(m_spares.back());
        m_spares.pop_back();
        if (spare->hasSize(width, height))
            return spare;
    }
    return SharedNv12Frame::create(width, height);
}

void SceneNv12Frames::takeBackLent()
{
    for (auto lent = m_lent.begin(); lent != m_lent.end();) {
        if (lent->use_count() > 1) {
            ++lent;
            continue;
        }
        keepSpare(std::move(*lent));
        lent = m_lent.erase(lent);
    }
}

// Called once no reader holds the frame: the fence orders its readers'
// last reads before the next conversion writes it. A spare past the bound is
// freed here.
void SceneNv12Frames::keepSpare(std::shared_ptr<SharedNv12Frame> frame)
{
    std::atomic_thread_fence(std::memory_order_acquire);
    if (m_spares.size() < kSpareFrames)
        m_spares.push_back(std::move(frame));
}

void SceneNv12Frames::publish(std::shared_ptr<SharedNv12Frame> next)
{
    std::shared_ptr<SharedNv12Frame> dropped;
    QMutexLocker lock(&m_mutex);
    if (!m_newest || !m_newest->hasSize(next->width(), next->height()))
        return;   // the size changed meanwhile
    next->setNumber(m_counter++);
    m_recent.push_back(next);
    m_newest = std::move(next);
    if (m_recent.size() > kRecentNv12Frames) {
        dropped = std::move(m_recent.front());
        m_recent.pop_front();
    }
    lock.unlock();
    if (!dropped)
        return;
    if (dropped.use_count() == 1)
        keepSpare(std::move(dropped));
    else if (m_lent.size() < kLentFrames)
        m_lent.push_back(std::move(dropped));
}

void SceneNv12Frames::clear()
{
    QMutexLocker lock(&m_mutex);
    m_newest.reset();
    m_recent.clear();
}
