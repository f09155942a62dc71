/*
 * Counts written frames and turns them into usage reports, with the state kept under one mutex.
 * Both countFrame overloads take the lock and end in count, which changes the state and sends
 * through report to the function chosen at construction, by default reportUsage. Reports and the
 * start hook therefore run with the lock held and must not call back into the tracker, because the
 * mutex is not recursive.
 */
#include "VirtualCamUsageTracker.h"

#include "capture/CSaTrack.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

constexpr quint64 kReportPeriodSeconds = 256;

void sendUsageEvent(const QString &consumer, const QString &duration)
{
    VirtualCamUsageTracker::reportUsage(true, consumer, duration);
}

} // namespace

VirtualCamUsageTracker::VirtualCamUsageTracker(Report report, int minNameLength, StartHook onStart)
    : m_report(report ? std::move(report) : Report(sendUsageEvent))
    , m_minNameLength(minNameLength)
    , m_onStart(std::move(onStart))
{
}

void VirtualCamUsageTracker::countFrame(int fps)
{
    QMutexLocker lock(&m_mutex);
    VirtualCamConsumer consumer;
    const bool found = readVirtualCamConsumer(&consumer);
    count(fps, found ? &consumer : nullptr);
}

void VirtualCamUsageTracker::countFrame(int fps, const VirtualCamConsumer *consumer)
{
    QMutexLocker lock(&m_mutex);
    count(fps, consumer);
}

quint64 VirtualCamUsageTracker::frameCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_frameCount;
}

void VirtualCamUsageTracker::count(int fps, const VirtualCamConsumer *consumer)
{
    if (fps <= 0)
        return;
    // A first frame at 30 fps sets 7680, so frame 7680 reports 7680 / 30 = 256 seconds.
    if (m_reportInterval == 0)
        m_reportInterval = quint64(fps) * kReportPeriodSeconds;
    // The report goes out before the count is cleared, so a run of frames without a record sends
    // just one: 100 frames at 30 fps give "3".
    if (!consumer) {
        if (m_frameCount != 0)
            report(QString::number(m_frameCount / quint64(fps)));
        m_frameCount = 0;
        return;
    }
    // A short or empty name (a record still being written) is counted but
    // starts no use.
    if (consumer->name.size() >= m_minNameLength && consumer->name != m_lastConsumer) {
        // Stored first, because report takes the name from here.
        m_lastConsumer = consumer->name;
        qInfo().nospace().noquote() << "start use com component " << " ("
                                    << virtualCamEscapedName(m_lastConsumer) << ")";
        report(QStringLiteral("0"));
        if (m_onStart)
            m_onStart(m_lastConsumer);
    }
    ++m_frameCount;
    if (m_frameCount % m_reportInterval != 0)
        return;
    const quint64 seconds = m_frameCount / quint64(fps);
    qInfo().nospace().noquote() << "elapsed second " << seconds << " seconds ("
                                << virtualCamEscapedName(m_lastConsumer) << ")";
    report(QString::number(seconds));
}

void VirtualCamUsageTracker::report(const QString &duration)
{
    m_report(m_lastConsumer, duration);
}

void VirtualCamUsageTracker::reportUsage(bool inUse, const QString &consumer, const QString &duration)
{
    EVENTPARAMS params;
    params.insert(QStringLiteral("webcam_use"), inUse);
    // Drops the folders and everything from the first dot on: "/opt/meet.app.bin" becomes "meet".
    params.insert(QStringLiteral("webcam_for"), QFileInfo(consumer).baseName());
    params.insert(QStringLiteral("webcam_duration"), duration);
    CSaTrack::CreateInstance()->track(QStringLiteral("Webcam"), params);
}
