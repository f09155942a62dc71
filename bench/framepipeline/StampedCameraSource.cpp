/*
 * Plays a camera for the pipeline. deliver, on a thread of its own, paints numbered pictures and
 * puts each in two places: m_newest, which getImg reads, and m_handOver, from which
 * sendSingleImage takes one per call for the engine. The number travels in the pixels, so
 * sendSingleImage reads it back from the picture and notes the time in m_handed, where handedAt
 * looks it up.
 */
#include "StampedCameraSource.h"

#include "FrameStamp.h"
#include "PipelineClock.h"

#include "vyoimage/OpenglImageManager.h"

#include <QLinearGradient>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>

namespace {

const QSize kSize(1280, 720);
constexpr int kCameraFps = 30;
// Frames remembered: far more than a picture spends on its way out.
constexpr int kHandedFrames = 1024;

QImage gradient()
{
    QImage picture(kSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, kSize.width(), kSize.height());
    fill.setColorAt(0, QColor(70, 110, 160));
    fill.setColorAt(1, QColor(150, 90, 60));
    painter.fillRect(picture.rect(), fill);
    return picture;
}

}

StampedCameraSource::StampedCameraSource(int sceneId, int channelId)
    : m_base(gradient())
    , m_handed(kHandedFrames)
{
    setSceneId(sceneId);
    setChannelId(channelId);
}

StampedCameraSource::~StampedCameraSource()
{
    stopCapture();
}

bool StampedCameraSource::startCapture()
{
    // A second start ends here: assigning to m_thread while it is still joinable would terminate
    // the process.
    if (m_running.exchange(true))
        return true;
    m_thread = std::thread([this] { deliver(); });
    return true;
}

bool StampedCameraSource::stopCapture()
{
    m_running = false;
    // The loop checks the flag only after its sleep, so the join can take about a frame period.
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void StampedCameraSource::deliver()
{
    const auto period = std::chrono::nanoseconds(1000000000LL / kCameraFps);
    const auto start = std::chrono::steady_clock::now();
    qint64 slot = 0;
    int number;
    {
        QMutexLocker lock(&m_lock);
        // Numbering goes on from the last capture, so a restart repeats no number; the very first
        // frame is 0.
        number = m_newestNumber;
    }
    while (m_running) {
        ++number;
        QImage picture = m_base.copy();
        QPainter(&picture).fillRect((number * 8) % kSize.width(), 0, 64, kSize.height(), QColor(230, 220, 200));
        FrameStamp::draw(picture, number % FrameStamp::kModulo);
        {
            QMutexLocker lock(&m_lock);
            m_newest = picture;
            m_newestNumber = number;
        }
        m_handOver.put(picture);
        // A sensor keeps its own clock: a slot missed while this thread
        // waited for a core is skipped, never made up in a burst.
        const qint64 passed = (std::chrono::steady_clock::now() - start) / period;
        // With slot at 3 and the work done 5.4 periods after start, passed is 5 and the next slot
        // is 6.
        slot = std::max(slot + 1, passed + 1);
        std::this_thread::sleep_until(start + slot * period);
    }
}

bool StampedCameraSource::sendSingleImage()
{
    QImage picture;
    const bool fresh = m_handOver.take(picture);
    if (picture.isNull())
        return false;
    // A picture that is not fresh is sent again but keeps the time of its first hand-out.
    if (fresh) {
        const int stamp = FrameStamp::read(picture);
        QMutexLocker lock(&m_lock);
        if (stamp >= 0)
            m_handed[size_t(stamp % kHandedFrames)] = {stamp, pipelineClockNs()};
    }
    OpenglImageManager::instance()->sendChannelFrame(m_iSceneId, m_iChannelId, picture, false, fresh, false);
    return fresh;
}

bool StampedCameraSource::getImg(QImage &out)
{
    QMutexLocker lock(&m_lock);
    out = m_newest;
    return !out.isNull();
}

qint64 StampedCameraSource::handedAt(int stamp) const
{
    if (stamp < 0)
        return -1;
    QMutexLocker lock(&m_lock);
    const Handed &entry = m_handed[size_t(stamp % kHandedFrames)];
    // Stamps 1024 apart share an entry, as 6 and 1030 do; the comparison turns an overwritten one
    // into -1.
    return entry.stamp == stamp ? entry.at : -1;
}

int StampedCameraSource::made() const
{
    QMutexLocker lock(&m_lock);
    return m_newestNumber + 1;
}
