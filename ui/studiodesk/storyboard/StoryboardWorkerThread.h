#pragma once

#include <QPointer>
#include <QString>

class CurrentAutoRecordPreparationWorker;
class CurrentNarrationAssetWorker;
class QObject;
class QThread;

// The storyboard's worker thread with its two workers, the narration asset
// worker and the preparation worker, running from the start. Its owner
// connects to the workers and only ever queues tasks on them. Interface
// thread.
class StoryboardWorkerThread
{
public:
    // The assets live under root; the thread is a child of owner until shutDown.
    StoryboardWorkerThread(const QString &root, QObject *owner);

    // Null once the thread has stopped.
    CurrentNarrationAssetWorker *assetWorker() const;
    CurrentAutoRecordPreparationWorker *preparationWorker() const { return m_preparationWorker; }
    bool isRunning() const;
    // Never waits: the thread outlives its owner, removes the narration
    // audio no draft references once more, and deletes itself once stopped.
    // listener hears nothing of the asset worker from then on.
    void shutDown(const QString &root, QObject *listener);

private:
    QThread *m_thread = nullptr;
    QPointer<CurrentNarrationAssetWorker> m_assetWorker;
    CurrentAutoRecordPreparationWorker *m_preparationWorker = nullptr;
};
