/*
 * Gates a scene's merged pictures with a flag and a counter that share one mutex with the newest
 * picture. Starting resets the counter, and each offer while generating stores its picture and
 * raises it. Until the counter reaches the warm-up, neither a fetch nor the feed gets a picture.
 */
#include "scene/SceneRecordingOutput.h"

#include "channel/EngineClock.h"
#include "scene/RecordFrameFeed.h"

#include <QtDebug>

#include <utility>

namespace {

constexpr int kOutputWarmUp = 3;

} // namespace

SceneRecordingOutput::SceneRecordingOutput(int sceneId, const std::atomic<bool> &paused)
    : m_sceneId(sceneId)
    , m_paused(paused)
{
}

SceneRecordingOutput::~SceneRecordingOutput() = default;

void SceneRecordingOutput::setFeed(std::shared_ptr<RecordFrameFeed> feed)
{
    QMutexLocker lock(&m_mutex);
    m_feed = std::move(feed);
}

void SceneRecordingOutput::start(bool generate)
{
    QMutexLocker lock(&m_mutex);
    qInfo("[SceneManager::startGenBgr]start generate bgr!");
    m_generating = generate;
    // The previous output stays stored, but take() refuses it until three new offers have replaced
    // it.
    m_count = 0;
}

void SceneRecordingOutput::stop()
{
    QMutexLocker lock(&m_mutex);
    qInfo("[SceneManager::stopGenBgr]stop generate bgr!");
    m_generating = false;
    m_count = 0;
}

bool SceneRecordingOutput::take(QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    if (!m_generating || m_count < kOutputWarmUp) {
        qDebug("!!!!!!!!!!!!!not start gen bgr");
        return false;
    }
    if (m_output.isNull())
        return false;
    // Shares the pixels, so the slow conversion can run unlocked while offer() replaces m_output.
    const QImage output = m_output;
    lock.unlock();
    // Made only for a caller that asks: the feed and the recorder take the
    // merge's own 32-bit picture.
    picture = output.convertToFormat(QImage::Format_BGR888);
    return true;
}

bool SceneRecordingOutput::isGenerating()
{
    QMutexLocker lock(&m_mutex);
    return m_generating;
}

bool SceneRecordingOutput::warmingUp()
{
    QMutexLocker lock(&m_mutex);
    return m_generating && m_count < kOutputWarmUp;
}

void SceneRecordingOutput::offer(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12,
                                 qint64 composedMs)
{
    QMutexLocker lock(&m_mutex);
    if (!m_generating)
        return;
    // The merge reads its next picture into a new one while this is held,
    // so keeping it copies nothing.
    m_output = picture;
    // Stops at 3; the offer that raises it from 2 to 3 is already passed to the feed below.
    if (m_count < kOutputWarmUp)
        ++m_count;
    if (m_count >= kOutputWarmUp && m_feed && !m_paused)
        m_feed->offer(m_sceneId, m_output, nv12, composedMs, EngineClock::system()->nowMs());
}

void SceneRecordingOutput::dropOutput()
{
    QMutexLocker lock(&m_mutex);
    // The count stays, so after warm-up take() fails on the null picture only until the next
    // offer.
    m_output = QImage();
}
