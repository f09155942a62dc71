/*
 * Limits how often a subclass's detect runs by serving the previous faces once while the interval
 * lasts. Timing each detection sets the interval for the calls that follow.
 */
#include "FaceDetector.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QImage>

namespace {

// A detection slower than this is detected only every other frame.
constexpr qint64 kFastDetectMs = 30;
constexpr int kFastInterval = 33;
constexpr int kSlowInterval = 66;

FaceDetector::MonotonicClock steadyClock()
{
    // std::function copies its target, so the timer is shared to keep all copies on one start
    // time.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

FaceDetector::FaceDetector(MonotonicClock clock)
    : m_clock(clock ? std::move(clock) : steadyClock())
    , m_lastDetectTime(m_clock())
{
    qRegisterMetaType<FaceDetectResult>("FaceDetectResult");
}

FaceDetector::~FaceDetector() = default;

bool FaceDetector::detectFaces(const QImage &picture, FaceDetectResult &result, bool withAvatar)
{
    if (picture.isNull())
        return false;
    const qint64 elapsed = m_clock() - m_lastDetectTime;
    // The last faces serve once more within the interval.
    if (!m_cachedResult.rects.empty() && elapsed < m_detectInterval) {
        result = m_cachedResult;
        // Empty rects mark the cache as used. After a detection at 0 ms, a call at 20 ms gets the
        // cached faces and one at 25 ms detects again.
        m_cachedResult.rects.clear();
        m_cachedResult.landmarks.clear();
        m_cachedResult.angles.clear();
        return true;
    }
    m_withAvatar = withAvatar;
    const qint64 start = m_clock();
    // The interval runs from the start of the detection: one that takes 50 ms leaves 16 of its 66
    // ms.
    m_lastDetectTime = start;
    // detect appends, so result should arrive empty; faces already in it would be cached and
    // counted too.
    detect(picture, result);
    const qint64 duration = m_clock() - start;
    if (duration <= kFastDetectMs) {
        m_detectInterval = kFastInterval;
    } else {
        m_detectInterval = kSlowInterval;
        qDebug().nospace().noquote() << "@@@face detect main func consume(ms):" << duration
                                     << ", change to new detect duration:" << m_detectInterval;
    }
    m_cachedResult = result;
    return !result.rects.empty();
}

void FaceDetector::detect(const QImage &, FaceDetectResult &)
{
}
