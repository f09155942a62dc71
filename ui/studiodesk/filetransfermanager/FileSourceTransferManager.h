#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class EpisodeInfoManager;
class FileSourceProcessor;
class TransitionNodeItem;
class TransitionNodeWidget;
struct FileTransferInfo;

// The process-wide registry of running upload, conversion and download
// pipelines, one per file keyed by the file's MD5 text, so a file shared by
// several channels is transferred once. Interface thread only, apart from
// getInstance.
class FileSourceTransferManager : public QObject
{
    Q_OBJECT

public:
    static FileSourceTransferManager *getInstance();

    // Starts the file's processor, or attaches the card to the running one,
    // which shows it its state and progress at once.
    void startProcessor(const FileTransferInfo &info, TransitionNodeItem *item);
    void startProcessor(const FileTransferInfo &info, TransitionNodeWidget *widget);
    // Whether a pipeline is registered for the file; keys compare exactly.
    bool containsProcessor(const QString &md5) const;
    void abortAllTasks();
    // Processors forget the scene's areas and stop when no scene is left.
    void abortSceneTasks(const QString &sceneId);
    // The scene model new processors complete and fail files in; the
    // application's while none is set.
    void setScenarioStore(EpisodeInfoManager *store);
    // The pause between conversion queries of new processors.
    void setQueryInterval(int ms) { m_queryIntervalMs = ms; }

protected slots:
    void slotRemoveProcessor();

private:
    explicit FileSourceTransferManager(QObject *parent = nullptr);
    Q_DISABLE_COPY(FileSourceTransferManager)

    void registerProcessor(const QString &md5, FileSourceProcessor *processor);

    // Non-owning: the processors are children of the registry.
    QMap<QString, FileSourceProcessor *> m_processors;
    QPointer<EpisodeInfoManager> m_store;
    int m_queryIntervalMs;
};
