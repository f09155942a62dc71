#pragma once

#include "studiodesk/TeamSpaceInfo.h"
#include "studiodesk/publish/UploadTaskInfo.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVector>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

class QJsonObject;
class QJsonValue;
class QWidget;
class RecordUploader;
class UploadManagerTestAccess;

namespace VyoEngine {
class WebProxyEngine;
}

// The process-wide queue that uploads finished videos into a team space: at
// most five at once, the rest waiting in arrival order; failed tasks stay
// until the user retries, removes or saves them. Each task has an uploader
// of its own whose notifications become task messages on the hub. The queue
// is mirrored into the user's "uploaddatainfo.ini" after every change and
// comes back, as failed tasks, at the first show of the main window. The
// manager also fetches the team's space folders and the storage left for
// the publish dialog, and saves videos to local files. The queue file is read
// and checked on a pool thread; its tasks come back on the interface thread a
// batch at a time, so a long queue never holds up the window.
class UploadManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRunningUploads = 5;
    // Makes the uploader of one task, with the manager as its parent.
    using UploaderFactory = std::function<RecordUploader *(QObject *parent)>;

    static UploadManager *getInstance();
    // The process has one manager (getInstance); tests make their own.
    explicit UploadManager(QObject *parent = nullptr);
    ~UploadManager() override;

    // The capture library's uploader unless a test gives its own.
    void setUploaderFactory(UploaderFactory factory);

    void addOneUploadTask(const QString &strFile, const QString &strCover, const QString &strTitle,
                          const QString &description, const QString &strDuration, int level, int screenScale,
                          const QString &strTeamId, const QString &strSpaceId, const QString &strResId,
                          bool bIsRestore);
    // Restores the saved queue, once per manager: on the main window's first
    // show. Later calls are refused, since the tasks are already queued.
    // Returns at once; entries naming a video or cover outside one recording
    // folder of the user are refused, a file of the wrong shape is kept aside.
    void initUploadTasks();
    // The video and cover paths the current user's queue file names, in any
    // shape it has; the file is only read. For clean-ups, which keep them.
    static QSet<QString> filesNamedByQueue();
    // The picture a video without a cover of its own is published with.
    static QString defaultCoverPath();
    int uploadingCount() const { return int(m_mapUploadWork.size()); }
    // Before a quit or restart: every upload stops, the queue file stays.
    void cancelAllUploads();
    void trackPublishOperation(QString operationType);
    // The storage used and left at that destination: sig_notifyUploadBenefit
    // or sig_notifyNetworkError, or nothing when the query cannot be sent.
    void judgeUploadLimit(const QString teamId, const QString spaceId);
    void getTeamSpaceFolders(const QString teamId);
    QVector<TeamSpaceInfo> teamSpaceFolders() const { return m_vecSpaces; }

    // Asks for a target with the "Save File" dialog and copies the video
    // there off the interface thread. True once the copy succeeded; false
    // for an empty source, a closed dialog or a failed copy (which keeps an
    // existing target and emits sig_localSaveFailed).
    bool saveVideoToLocalFunc(const QString &sourceFile, QString name, QWidget *parent);

public slots:
    void slot_retryPublish(QString strTaskID);
    void slot_saveVideoToLocal(QString strTaskID, bool bRemovTask);
    void slot_removeTask(QString strTaskID);
    void slot_onRequestUserUploadVideoLimitInfoFinished(int networkError, int iReturnCode, quint64 usedBytes,
                                                        qint64 remainingBytes);
    void slot_uploadCosFileFinish(const QString &reply);
    void slot_getTeamSpaceFolders(int networkError, int iReturnCode, QString strSpaces);

signals:
    void sig_notifyUploadBenefit(quint64 usedBytes, qint64 remainingBytes);
    void sig_notifyNetworkError(int networkError, int iReturnCode);
    void sig_spaceFolderUpdate(QString strReply);
    void sig_reqSpaceFolderInfoFinished();
    void sig_toTipUserSwitchTeam(QString teamId);
    void sig_toTipUserSaving();
    void sig_localSaveFailed();
    // An upload the web service took: the video is in My Videos, its row
    // opens it on the web. recordingRemoved: its recording on this computer
    // went with it.
    void sig_uploadEnded(QString title, bool recordingRemoved);
    // A task the presenter removed from the queue took its recording here
    // with it (its folder, or the video alone after a save).
    void sig_recordingRemoved(QString title);

private:
    friend class ::UploadManagerTestAccess;

    using Record = std::unique_ptr<UploadTaskInfo>;

    bool canAskWebService() const;
    // Tells the web service that a registered video failed ("0").
    void reportFailedVideo(const UploadTaskInfo &task);
    RecordUploader *createUploader(const QString &taskId);
    void startUpload(UploadTaskInfo &record);
    void onUploadStarted(const QString &taskId, const QString &videoId, int status);
    void onUploadProcess(const QString &taskId, quint64 total, quint64 transferred);
    void onUploadFinished(const QString &taskId, int code);
    void onUploadError(const QString &taskId, int code, const QString &text);
    // What the presenter is told of a failed upload, from its error text.
    static QString failureReason(const QString &text);
    void onUploadAccepted(const QString &taskId);
    void handleTaskFailed(const QString &taskId, const QString &reason);
    void handleStartOneWaitTask();
    void handleStartOneWaitTaskByID(const QString &taskId);
    void finishRemoval(const QString &taskId);
    void removeWaitingTask(const QString &taskId);
    void updateUploadingFlag();
    static void setUploadingFlag(bool uploading);
    static void releaseUploader(UploadTaskInfo &record);
    UploadTaskInfo *runningTask(const QString &taskId) const;
    std::vector<Record>::iterator waitingTask(const QString &taskId);
    QString proposedSaveName(const QString &name) const;

    // What the pool thread read of the queue file.
    struct StoredQueue
    {
        QList<UploadTaskInfo> tasks;
    };
    // On a pool thread; reads only what initUploadTasks set before.
    void loadUploadDataInfos(StoredQueue &queue) const;
    bool isAcceptedTask(const UploadTaskInfo &task, QString *why) const;
    void restoreLoaded(const StoredQueue &queue);
    void restoreNextBatch();
    void writeUploadConfig();
    QJsonArray buildUploadArray() const;
    // False when an element is no object or a field has the wrong type.
    static bool parseUploadArray(const QJsonArray &array, QList<UploadTaskInfo> &tasks);
    static bool parseUploadTaskInfo(const QJsonObject &object, UploadTaskInfo &info);
    void updateTaskVideoId(const QString &taskId, const QString &videoId);
    // keepFolder: the task's video is being saved and goes after the copy.
    // Whether the task's recording left the disk.
    bool removeTaskRecord(const QString &taskId, bool keepFolder = false);
    bool removeTaskFiles(const QString &file) const;

    // Tasks whose upload runs (state 1), by task id.
    std::map<QString, Record> m_mapUploadWork;
    // Waiting (0) and failed (2) tasks, in arrival order.
    std::vector<Record> m_vecWaitUploadWork;
    UploaderFactory m_uploaderFactory;

    QString m_strLastSaveDir;
    bool m_bSaving = false;
    bool m_bNeedDeleteFileAfterSave = false;
    QString m_strSavedTaskId;

    VyoEngine::WebProxyEngine *m_webProxyEngine = nullptr;
    QString m_strCacheDir;
    QString m_strConfigPath;
    QString m_strRecordingsRoot;
    QString m_strDefaultCover;
    QList<UploadTaskInfo> m_listPersisted;
    // Read from the file, not yet queued.
    QList<UploadTaskInfo> m_listRestore;
    bool m_bTasksRestored = false;
    // From initUploadTasks until every restored task is queued.
    bool m_bRestoring = false;
    std::future<void> m_restoreRead;

    bool m_bRetry = false;
    QString m_strRetryTaskId;
    QVector<TeamSpaceInfo> m_vecSpaces;
    QString m_strCachedSpaces;
    QString m_strLastRequestSpaceId;
    QString m_strLastRequestTeamId;
    int m_iProgressLogCount = 0;
};
