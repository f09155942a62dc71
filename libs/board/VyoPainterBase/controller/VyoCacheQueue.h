#pragma once

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QWaitCondition>

#include <memory>

namespace VyoPainterBase {

class CommandBase;
class VyoCacheOriginData;

// The command cache's second stage: takes batches from the pending list and
// paces them, live (one step per sender a batch, 3 to 10 ms apart, no sleep
// with 1500 or more waiting) or catching up (100 commands every 10 ms, for
// 30 s after the latest request). Its loop runs on the queue thread until
// stop(); the other members may be called from any thread.
class VyoCacheQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCatchUpMs = 30000;
    static constexpr int kNoSleepWaiting = 1500;

    explicit VyoCacheQueue(QPointer<VyoCacheOriginData> origin);

    void markClear() { m_clearMark.storeRelaxed(1); }
    void enterCatchUpMode();
    bool isLiveMode() const;
    // Ends the loop at its next step; any thread.
    void stop();

signals:
    void weakUpOtherThread();
    void sigQueueRemoteCommand(QList<std::shared_ptr<VyoPainterBase::CommandBase>> cmds, bool isClear, int leftCount);

private slots:
    void handleCommands();
    void weakUpCurrentThread();
    void onHandleLocalRealtimeCmd(QList<std::shared_ptr<VyoPainterBase::CommandBase>> &cmds);

private:
    void sendBatch(const QList<std::shared_ptr<CommandBase>> &batch, int left);
    void pause(QMutexLocker &locker, int ms);

    QPointer<VyoCacheOriginData> m_origin;
    QMutex m_mutex;
    QWaitCondition m_wakeCondition;
    QAtomicInt m_clearMark;
    QAtomicInt m_stop;
    int m_interval = 10;
    // Live unless a catch-up runs: the end of the latest request's 30 s.
    mutable QMutex m_clockMutex;
    QElapsedTimer m_clock;
    qint64 m_catchUpUntil = -1;
};

} // namespace VyoPainterBase
