#pragma once

#include "BridgeOptions.h"
#include "QueueFollower.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <memory>

class ConsumerRecordKeeper;
class FrameSink;
class OpenWatch;

// The camera bridge: at the queue's rate it hands the studio's newest frame,
// or while the studio sends none the camera-off picture, to the sink, and
// keeps the consumer record naming the program that holds the sink. It ends
// by itself after a long spell without the studio's frames and without a
// consumer, or when the sink breaks.
//
// Main thread.
class VirtualCamBridge : public QObject
{
    Q_OBJECT

public:
    explicit VirtualCamBridge(const BridgeOptions &options, QObject *parent = nullptr);
    ~VirtualCamBridge() override;

    // Opens the sink and begins; false with error set for a sink it cannot use.
    bool start(QString *error);
    QSize frameSize() const { return m_size; }

    // The name of the per-user lock that keeps to one bridge a sink.
    static QString lockName(const QString &sinkPath);

signals:
    // The bridge stopped by itself, with the program's exit code.
    void finished(int exitCode);

private:
    void tick();
    void deliver(QueueFollower::Picture picture);
    // The bridge's pace: the queue's rate while frames come, slower while off.
    int nextTickMs(QueueFollower::Picture picture) const;
    void scanSoon();
    // True when the bridge ended for want of a studio and a consumer.
    bool endIfIdle(QueueFollower::Picture picture);

    const BridgeOptions m_options;
    QueueFollower m_follower;
    QSize m_size;
    qint64 m_startInterval = 0;
    QByteArray m_offFrame;
    std::unique_ptr<FrameSink> m_sink;
    std::unique_ptr<ConsumerRecordKeeper> m_consumers;
    OpenWatch *m_watch = nullptr;
    QTimer m_ticks;
    QTimer m_scanSoon;
    QTimer m_scanNowAndThen;
    QElapsedTimer m_quietSince;
    bool m_offWritten = false;
    bool m_dropping = false;
};
