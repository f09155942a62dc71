/*
 * Two workers share one thread, which is started in the constructor and deletes them when it
 * finishes. Shutting down posts a last clean-up to the asset worker's queue and returns at once,
 * so the thread works through earlier tasks, cleans up and quits by itself.
 */
#include "StoryboardWorkerThread.h"

#include "studiodesk/storyboard/CurrentAutoRecordPreparationWorker.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationAssetWorker.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include <QThread>

StoryboardWorkerThread::StoryboardWorkerThread(const QString &root, QObject *owner)
    : m_thread(new QThread(owner))
{
    auto *assetWorker = new CurrentNarrationAssetWorker(root);
    m_assetWorker = assetWorker;
    assetWorker->moveToThread(m_thread);
    // Deferred deletes are still carried out as a QThread finishes, so the worker dies on the
    // thread it lives on.
    QObject::connect(m_thread, &QThread::finished, assetWorker, &QObject::deleteLater);
    m_thread->start(QThread::InheritPriority);
    m_preparationWorker = new CurrentAutoRecordPreparationWorker;
    m_preparationWorker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_preparationWorker, &QObject::deleteLater);
}

CurrentNarrationAssetWorker *StoryboardWorkerThread::assetWorker() const
{
    return m_assetWorker;
}

bool StoryboardWorkerThread::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void StoryboardWorkerThread::shutDown(const QString &root, QObject *listener)
{
    QThread *thread = m_thread;
    // A child thread would be destroyed with its owner, and destroying a running QThread aborts
    // the program.
    thread->setParent(nullptr);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (!m_assetWorker) {
        thread->quit();
        return;
    }
    m_assetWorker->disconnect(listener);
    const QPointer<CurrentNarrationAssetWorker> guarded = m_assetWorker.data();
    QMetaObject::invokeMethod(m_assetWorker, [guarded, root] {
        if (guarded) {
            // Runs after the owner is gone: a folder removed by then (the cache
            // wiped, a test's home deleted) holds no assets and is never made anew.
            if (CurrentNarrationAssetStore(root).hasAssetsFolder()) {
                // No value means the references could not be established; going on with an empty
                // set would delete audio that drafts still use.
                if (const auto referenced = CurrentSceneStoryboardStore(root).collectReferencedAssetIds())
                    guarded->removeUnreferencedAssets(*referenced);
            }
            guarded->startShutdown();
        }
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
}
