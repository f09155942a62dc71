#include "VirtualCamUsageTracker.h"

#include "VirtualCamFormat.h"
#include "VirtualCamWorker.h"

#include <QDebug>

namespace {

constexpr quint64 kReportPeriodSeconds = 256;

void sendUsageEvent(const QString &consumer, const QString &duration)
{
    VirtualCamWorker::reportUsage(true, consumer, duration);
}

} // namespace

VirtualCamUsageTracker::VirtualCamUsageTracker(Report report)
    : m_report(report ? std::move(report) : Report(sendUsageEvent))
{
}

void VirtualCamUsageTracker::countFrame(int fps)
{
    VirtualCamConsumer consumer;
    const bool found = readVirtualCamConsumer(&consumer);
    countFrame(fps, found ? &consumer : nullptr);
}

void VirtualCamUsageTracker::countFrame(int fps, const VirtualCamConsumer *consumer)
{
    if (fps <= 0)
        return;
    if (m_reportInterval == 0)
        m_reportInterval = quint64(fps) * kReportPeriodSeconds;
    if (!consumer) {
        if (m_frameCount != 0)
            report(QString::number(m_frameCount / quint64(fps)));
        m_frameCount = 0;
        return;
    }
    // An empty name is a record still being written: counted, but it starts no use.
    if (!consumer->name.isEmpty() && consumer->name != m_lastConsumer) {
        m_lastConsumer = consumer->name;
        qInfo().nospace().noquote() << "start use com component " << " ("
                                    << virtualCamEscapedName(m_lastConsumer) << ")";
        report(QStringLiteral("0"));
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
