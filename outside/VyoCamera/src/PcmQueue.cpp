#include "PcmQueue.h"

#include "PcmScaler.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

// A picture this near a run's first sound in media time is one of its own.
constexpr qint64 kRunPictureUs = 250000;

} // namespace

qint64 PcmQueue::steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool PcmQueue::setFormat(const Format &format)
{
    QMutexLocker lock(&m_mutex);
    m_open = true;
    if (format == m_format)
        return false;
    m_format = format;
    m_dropLogged = false;
    dropQueued();
    return true;
}

PcmQueue::Format PcmQueue::format() const
{
    QMutexLocker lock(&m_mutex);
    return m_format;
}

void PcmQueue::setOpen(bool open)
{
    QMutexLocker lock(&m_mutex);
    m_open = open;
    if (!open)
        dropQueued();
}

bool PcmQueue::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

void PcmQueue::append(const char *data, int sampleFrames)
{
    QMutexLocker lock(&m_mutex);
    if (!m_format.isValid() || !data || sampleFrames <= 0) {
        // Once until a format comes: a decoder writes many times a second.
        if (!m_dropLogged)
            qWarning().noquote() << m_logPrefix << "dropped" << sampleFrames
                                 << "frames without a usable format or data";
        m_dropLogged = true;
        return;
    }
    m_framesWritten += sampleFrames;
    if (!m_open)
        return;
    const int frameBytes = m_format.bytesPerFrame();
    const qint64 limit = qint64(kMaxQueuedSeconds) * m_format.sampleRate * frameBytes;
    const qint64 bytes = qint64(sampleFrames) * frameBytes;
    const qint64 kept = std::min(bytes, limit);
    if (queuedLocked() == 0)
        m_filledAtNs = steadyNowNs();
    m_queued.append(data + (bytes - kept), int(kept));
    m_primed = true;
    const qint64 excess = queuedLocked() - limit;
    if (excess <= 0) {
        m_overflowLogged = false;
        return;
    }
    if (!m_overflowLogged)
        qWarning().noquote() << m_logPrefix << "more than" << kMaxQueuedSeconds
                             << "s queued; dropping the oldest sound";
    m_overflowLogged = true;
    m_readPos += int(excess);
}

QByteArray PcmQueue::take(qint64 bytes, bool *ranDry)
{
    QMutexLocker lock(&m_mutex);
    *ranDry = false;
    const int frameBytes = m_format.bytesPerFrame();
    if (frameBytes <= 0 || m_held)
        return {};
    const int wanted = int(std::min(bytes - bytes % frameBytes, queuedLocked()));
    QByteArray taken = m_queued.mid(m_readPos, wanted);
    m_readPos += wanted;
    m_framesTaken += wanted / frameBytes;
    if (m_readPos >= m_queued.size() / 2) {
        m_queued.remove(0, m_readPos);
        m_readPos = 0;
    }
    if (queuedLocked() == 0 && m_primed && wanted < bytes) {
        m_primed = false;
        *ranDry = true;
    }
    PcmScaler::apply(&taken, m_format.bitsPerSample, m_gain);
    return taken;
}

void PcmQueue::reset()
{
    QMutexLocker lock(&m_mutex);
    ++m_resets;
    dropQueued();
}

void PcmQueue::setGain(float gain)
{
    QMutexLocker lock(&m_mutex);
    m_gainHistory.append(gain);
    m_gain = gain;
}

float PcmQueue::gain() const
{
    QMutexLocker lock(&m_mutex);
    return m_gain;
}

QList<float> PcmQueue::gainHistory() const
{
    QMutexLocker lock(&m_mutex);
    return m_gainHistory;
}

void PcmQueue::setHeld(bool held)
{
    QMutexLocker lock(&m_mutex);
    m_held = held;
}

void PcmQueue::setRecorded(bool recorded)
{
    QMutexLocker lock(&m_mutex);
    m_recorded = recorded;
}

void PcmQueue::setRecordedDelayUs(qint64 delayUs, qint64 pictureDueUs)
{
    QMutexLocker lock(&m_mutex);
    m_recordedDelayUs = delayUs;
    m_lastPictureDueUs = pictureDueUs;
    // Pictures of the pass before a wrap, or from before a seek, are still
    // taken after the new run's sound came: their lag is not the run's.
    if (std::abs(pictureDueUs - m_runMediaUs) <= kRunPictureUs)
        m_run.delayKnown = true;
}

void PcmQueue::startRecordedRun(qint64 mediaUs)
{
    QMutexLocker lock(&m_mutex);
    ++m_run.serial;
    m_run.fromFrame = m_framesTaken + (m_format.bytesPerFrame() > 0 ? queuedLocked() / m_format.bytesPerFrame() : 0);
    // The run's first picture may come before its sound (the clock starts
    // with it): its lag is told already.
    m_run.delayKnown = m_lastPictureDueUs >= 0 && std::abs(m_lastPictureDueUs - mediaUs) <= kRunPictureUs;
    m_runMediaUs = mediaUs;
}

PcmQueue::RecordedRun PcmQueue::recordedRun() const
{
    QMutexLocker lock(&m_mutex);
    return m_run;
}

qint64 PcmQueue::recordedDelayUs() const
{
    QMutexLocker lock(&m_mutex);
    return m_recordedDelayUs;
}

qint64 PcmQueue::filledAtNs() const
{
    QMutexLocker lock(&m_mutex);
    return m_filledAtNs;
}

bool PcmQueue::isRecorded() const
{
    QMutexLocker lock(&m_mutex);
    return m_recorded;
}

bool PcmQueue::isHeld() const
{
    QMutexLocker lock(&m_mutex);
    return m_held;
}

qint64 PcmQueue::framesWritten() const
{
    QMutexLocker lock(&m_mutex);
    return m_framesWritten;
}

qint64 PcmQueue::framesQueued() const
{
    QMutexLocker lock(&m_mutex);
    const int frameBytes = m_format.bytesPerFrame();
    if (frameBytes <= 0)
        return 0;
    // The device played on since it told what it held, unless it is held.
    qint64 device = m_deviceHeldBytes / frameBytes;
    if (!m_held && device > 0) {
        const qint64 playedNs = steadyNowNs() - m_deviceHeldAtNs;
        device = std::max<qint64>(device - playedNs * m_format.sampleRate / 1000000000, 0);
    }
    return queuedLocked() / frameBytes + device;
}

void PcmQueue::setDeviceHeld(qint64 bytes, qint64 atNs)
{
    QMutexLocker lock(&m_mutex);
    m_deviceHeldBytes = std::max<qint64>(bytes, 0);
    m_deviceHeldAtNs = atNs;
}

qint64 PcmQueue::framesTaken() const
{
    QMutexLocker lock(&m_mutex);
    return m_framesTaken;
}

int PcmQueue::resetCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_resets;
}

void PcmQueue::setUserInfo(const QString &userId, int sceneId, int channelId)
{
    QMutexLocker lock(&m_mutex);
    m_logPrefix = QStringLiteral("AudioPlayer %1/%2/%3:").arg(userId).arg(sceneId).arg(channelId);
}

QString PcmQueue::logPrefix() const
{
    QMutexLocker lock(&m_mutex);
    return m_logPrefix;
}

void PcmQueue::dropQueued()
{
    // A run that had not begun to play begins with what comes next.
    m_run.fromFrame = std::min(m_run.fromFrame, m_framesTaken);
    m_queued.clear();
    m_readPos = 0;
    m_primed = false;
}
