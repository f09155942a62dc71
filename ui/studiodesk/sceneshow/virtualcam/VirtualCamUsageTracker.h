#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

struct VirtualCamConsumer;

// Follows which program uses the virtual camera, one look at the consumer
// record per written frame: a new name starts a use (duration "0"), every
// fps x 256 frames with the record report the seconds so far, and the first
// frame without it reports the whole use and starts counting afresh.
class VirtualCamUsageTracker
{
public:
    using Report = std::function<void(const QString &consumer, const QString &duration)>;

    // A null report sends the studio's "Webcam" usage event.
    explicit VirtualCamUsageTracker(Report report = Report());

    // consumer is null when no record was found; fps must be above 0.
    void countFrame(int fps, const VirtualCamConsumer *consumer);
    // Reads the shared consumer record, then counts.
    void countFrame(int fps);

    quint64 frameCount() const { return m_frameCount; }

private:
    void report(const QString &duration);

    Report m_report;
    QString m_lastConsumer;
    quint64 m_frameCount = 0;
    quint64 m_reportInterval = 0;   // frames, fixed by the first frame
};
