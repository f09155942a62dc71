#pragma once

#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <functional>

struct VirtualCamConsumer;

// Follows which program uses the virtual camera, one look at the consumer
// record per written frame: a new name starts a use (duration "0"), every
// fps x 256 frames with the record report the seconds so far, and the first
// frame without it reports the whole use and starts counting afresh. Frames
// are counted under the tracker's own lock, so writers on several threads
// may share one.
class VirtualCamUsageTracker
{
public:
    using Report = std::function<void(const QString &consumer, const QString &duration)>;
    using StartHook = std::function<void(const QString &consumer)>;

    // A null report sends the studio's "Webcam" usage event. Names shorter
    // than minNameLength start no use; onStart, when set, hears of each
    // start after its report.
    explicit VirtualCamUsageTracker(Report report = Report(), int minNameLength = 1,
                                    StartHook onStart = StartHook());

    // consumer is null when no record was found; frames at an fps of 0 or
    // less are not counted.
    void countFrame(int fps, const VirtualCamConsumer *consumer);
    // Reads the shared consumer record, then counts.
    void countFrame(int fps);

    quint64 frameCount() const;

    // The studio's "Webcam" usage event for a consumer program.
    static void reportUsage(bool inUse, const QString &consumer, const QString &duration);

private:
    // Called with the lock held.
    void count(int fps, const VirtualCamConsumer *consumer);
    void report(const QString &duration);

    mutable QMutex m_mutex;
    const Report m_report;
    const int m_minNameLength;
    const StartHook m_onStart;
    QString m_lastConsumer;   // never cleared: a returning program starts no new use
    quint64 m_frameCount = 0;
    quint64 m_reportInterval = 0;   // frames, fixed by the first frame
};
