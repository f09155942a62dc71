#pragma once

#include <QAtomicInt>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <memory>

namespace VyoPainterBase {

class CommandBase;
class VyoCacheQueue;

// The command cache's third stage: folds later steps of a gesture into its
// first waiting command, holds shape-package parts until their end, and
// hands batches over, blocking until the GUI thread has taken each. Its loop
// runs on the data thread until stop(); onRemoteCommand runs on the queue's
// thread; the setters may be called from any thread.
class VyoCacheData : public QObject
{
    Q_OBJECT

public:
    explicit VyoCacheData(VyoCacheQueue *queue);

    void markClear() { m_clearMark.storeRelaxed(1); }
    void setProgressReporting(bool on) { m_reportProgress.storeRelaxed(on ? 1 : 0); }
    // Ends the loop before its next hand-over; any thread.
    void stop();
    bool isStopped() const { return m_stop.loadRelaxed() != 0; }

signals:
    void sigCacheDataRemoteCommand(QList<std::shared_ptr<VyoPainterBase::CommandBase>> cmds, bool isClear);
    void processEntryClassroom(int index, int count, bool isClear);

private slots:
    void handleCommands();
    void weakUpCurrentThread();
    void onRemoteCommand(QList<std::shared_ptr<VyoPainterBase::CommandBase>> cmds, bool isClear, int leftCount);

private:
    void addCommand(const std::shared_ptr<CommandBase> &command);

    QList<std::shared_ptr<CommandBase>> m_deliver;
    QHash<QString, std::shared_ptr<CommandBase>> m_gestures;
    QList<std::shared_ptr<CommandBase>> m_packageParts;
    // Guards the lists, the gestures and the counters; the loop waits on it.
    QMutex m_listMutex;
    QWaitCondition m_wakeCondition;
    QAtomicInt m_reportProgress;
    QAtomicInt m_clearMark;
    QAtomicInt m_stop;
    int m_handedCount = 0;
    int m_expectedCount = 0;
};

} // namespace VyoPainterBase
