/*
 * Keeps one running processor per file key. Both startProcessor overloads look the key up first: a
 * hit only gets the new card added, a miss goes through registerProcessor, which files, connects
 * and starts a new processor. An entry leaves the map when its processor emits
 * signalRemoveProcessor. The store and the query interval are read at registration, so later
 * changes reach only later processors.
 */
#include "FileSourceTransferManager.h"

#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/filetransfermanager/FileSourceProcessor.h"
#include "studiodesk/FileTransferInfo.h"

#include <QDebug>

FileSourceTransferManager *FileSourceTransferManager::getInstance()
{
    // The local static is built once, even when several threads make the first call together.
    static FileSourceTransferManager *const manager = new FileSourceTransferManager;
    return manager;
}

FileSourceTransferManager::FileSourceTransferManager(QObject *parent)
    : QObject(parent)
    , m_queryIntervalMs(FileSourceProcessor::QueryIntervalMs)
{
}

void FileSourceTransferManager::setScenarioStore(EpisodeInfoManager *store)
{
    m_store = store;
}

void FileSourceTransferManager::startProcessor(const FileTransferInfo &info, TransitionNodeItem *item)
{
    if (FileSourceProcessor *running = m_processors.value(info.md5)) {
        running->addNodeItem(item);
        return;
    }
    registerProcessor(info.md5, new FileSourceProcessor(info, item, this, m_store));
}

void FileSourceTransferManager::startProcessor(const FileTransferInfo &info, TransitionNodeWidget *widget)
{
    if (FileSourceProcessor *running = m_processors.value(info.md5)) {
        running->addNodeWidget(widget);
        return;
    }
    registerProcessor(info.md5, new FileSourceProcessor(info, widget, this, m_store));
}

// Registered and connected before it starts: a processor that ends inside
// startProcess is unregistered at once.
void FileSourceTransferManager::registerProcessor(const QString &md5, FileSourceProcessor *processor)
{
    // The store asks here whether a file it waits for is still in work.
    EpisodeInfoManager *store = m_store ? m_store.data() : EpisodeInfoManager::getInstance();
    // Set again at each registration, because setScenarioStore may have changed the store since
    // the last one.
    store->setFileInWork([this](const QString &key) { return containsProcessor(key); });
    m_processors.insert(md5, processor);
    processor->setQueryInterval(m_queryIntervalMs);
    connect(processor, &FileSourceProcessor::signalRemoveProcessor, this,
            &FileSourceTransferManager::slotRemoveProcessor);
    processor->startProcess();
}

bool FileSourceTransferManager::containsProcessor(const QString &md5) const
{
    return m_processors.contains(md5);
}

// Over a copy: aborted processors leave the map while the loop runs.
void FileSourceTransferManager::abortAllTasks()
{
    qInfo() << "abort all tasks";
    // The copy shares its data until the member map changes, so it costs little. Its pointers stay
    // valid because slotRemoveProcessor defers the deletion.
    const QMap<QString, FileSourceProcessor *> processors = m_processors;
    for (FileSourceProcessor *processor : processors)
        processor->abortProcess();
    qInfo() << "abort all tasks over";
}

void FileSourceTransferManager::abortSceneTasks(const QString &sceneId)
{
    const QMap<QString, FileSourceProcessor *> processors = m_processors;
    for (FileSourceProcessor *processor : processors)
        processor->abortSceneProcess(sceneId);
}

void FileSourceTransferManager::slotRemoveProcessor()
{
    // The slot finds its processor through sender(), so it works only when reached by a signal; a
    // direct call returns without effect.
    auto *processor = qobject_cast<FileSourceProcessor *>(sender());
    if (!processor)
        return;
    m_processors.remove(processor->getFileMd5());
    // Deferred, because the processor is still inside its own emit when this runs.
    processor->deleteLater();
}
