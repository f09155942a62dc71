/*
 * Holds the newest queued step of a picture change and draws steps with a GL worker made on
 * demand. The mutex guards the queue alone; the worker and the time of its last drawing are used
 * without it, which is why they must stay on one thread.
 */
#include "ChannelTransitionSteps.h"

#include "gl/OpenglAnimationWorker.h"

#include <QMutexLocker>

ChannelTransitionSteps::ChannelTransitionSteps() = default;

ChannelTransitionSteps::~ChannelTransitionSteps() = default;

void ChannelTransitionSteps::queue(const _merge_img_param &param)
{
    QMutexLocker lock(&m_mutex);
    m_queue.append(param);
    if (m_queue.size() > 1)
        m_queue.removeFirst();
}

bool ChannelTransitionSteps::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.isEmpty();
}

bool ChannelTransitionSteps::take(_merge_img_param &param)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty())
        return false;
    param = m_queue.takeFirst();
    return true;
}

void ChannelTransitionSteps::clear()
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
}

QImage ChannelTransitionSteps::sizedIncoming(const _merge_img_param &param)
{
    const QImage &incoming = param.second;
    const QSize size = param.rect.size();
    // A 1920x1080 picture for a 1000x1000 step is stretched to fit, not cropped; one of the right
    // size skips the scaling.
    const QImage sized = incoming.size() == size
        ? incoming
        : incoming.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return sized.convertToFormat(QImage::Format_RGBA8888);
}

// Untilted: the chain has no basic image filter whose tilt it could take.
bool ChannelTransitionSteps::draw(const _merge_img_param &filtered, QImage &output, qint64 nowMs)
{
    // Noted before the worker runs, so a failed drawing also restarts the idle time.
    m_lastDrawnMs = nowMs;
    if (!m_worker)
        m_worker = std::make_unique<OpenglAnimationWorker>();
    m_workerHeld = true;
    return m_worker->renderTransition(filtered, output.bits(), OpenglAnimationWorker::Parameters());
}

void ChannelTransitionSteps::releaseBuffers()
{
    if (m_worker)
        m_worker->releaseBuffers();
}

void ChannelTransitionSteps::releaseWorker()
{
    m_worker.reset();
    m_workerHeld = false;
}

// With a last drawing at 5000, the worker stays at 14999 and goes at 15000.
void ChannelTransitionSteps::releaseIdleWorker(qint64 nowMs)
{
    if (m_worker && nowMs - m_lastDrawnMs >= kIdleWorkerMs)
        releaseWorker();
}
