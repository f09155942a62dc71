#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

namespace VyoPainterBase {

// The board log's writer: collects records on the log thread and writes at
// most 102 of them per 100 ms tick as info-level messages, the timer running
// only while records wait. Every member runs on the log thread.
class VyoAsyncLog : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 100;

    VyoAsyncLog();

    int queuedCount() const { return m_queue.size(); }
    int timerId() const { return m_timerId; }
    // Writes everything still queued and stops the timer.
    void flush();

signals:
    void recordLogInfo(const QStringList &info);

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void onRecordLogInfo(const QStringList &info);

private:
    void writeFirst();

    QList<QStringList> m_queue;
    int m_timerId = 0;
};

} // namespace VyoPainterBase
