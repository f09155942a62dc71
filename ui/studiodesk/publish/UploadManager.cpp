/*
 * Runs the queue of video uploads from adding a task to its removal, and keeps it on disk so that
 * it survives a restart. Tasks move between a map of running ones and a list of waiting or failed
 * ones, while m_listPersisted holds their data by task id and is what the queue file is written
 * from. Uploader notifications and web service answers arrive as signals and drive these moves.
 * Storage queries and local saves share the object's flags, above all m_bRetry and m_bSaving.
 * initUploadTasks needs the current user's cache folder and restores the queue once.
 */
#include "UploadManager.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CSaTrack.h"
#include "studiodesk/publish/CaptureRecordUploader.h"
#include "CoreEngine.h"
#include "studiodesk/LocalVideoCopy.h"
#include "studiodesk/publish/RecordUploader.h"
#include "SettingsDataManager.h"
#include "studiodesk/UserCacheManager.h"
#include "WebProxyEngine.h"
#include "msgTransManager.h"
#include "platform/FileQuarantine.h"
#include "platform/UserJsonFile.h"
#include "platform/ContainedPath.h"
#include "studiodesk/recordmanager/RecordingFolderGuard.h"
#include "VyoUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace {

const char kQueueFileName[] = "/uploaddatainfo.ini";
const char kArrayKey[] = "uploadarray";
const char kDefaultCover[] = "/defaultimages/videodefaultposter.png";
// Progress notifications are frequent, so one in a hundred is logged.
const int kProgressLogEvery = 100;
// Restored tasks queued per turn of the event loop.
const int kRestoreBatch = 100;

// The queue file's text fields and number fields; a field of another type
// makes the file one of the wrong shape.
const char *const kTextFields[] = {"videoid", "filepath", "coverpath", "title", "description",
                                   "duration", "teamid", "spaceid", "resourceid"};
const char *const kNumberFields[] = {"level", "state", "screenscale"};

// What an uploader's notifications carry.
enum FinishCode { FinishFailedWithRequestId = -1, FinishCancelled = 1, FinishFailed = 2, FinishStored = 3 };
enum ErrorCode { ErrorAccepted = 8 };
// The token codes make the storage answer ask for a token renewal; the team codes make the folder
// answer suggest another team.
enum ServiceCode { CodeTokenExpired = 1008, CodeTokenInvalid = 1009, CodeNotInTeam = 7090, CodeLeftTeam = 7100 };

QString defaultSaveFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop path can be reported although no such folder exists, so the home folder stands in
    // for it.
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

} // namespace

UploadManager *UploadManager::getInstance()
{
    // Created on the first call and held by pointer, so leaving the process does not run its
    // destructor. The object belongs to the thread of that first call, which is where its queued
    // calls are delivered.
    static UploadManager *const manager = new UploadManager;
    return manager;
}

UploadManager::UploadManager(QObject *parent)
    : QObject(parent),
      m_uploaderFactory([](QObject *owner) { return new CaptureRecordUploader(owner); }),
      m_webProxyEngine(VyoEngine::WebProxyEngine::createInstance(this))
{
    // The hub carries the requests of the user interface; the engine's three signals bring the
    // answers to the requests sent further down.
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalRetryPublish, this, &UploadManager::slot_retryPublish);
    connect(hub, &BridgeConnector::signalSaveVideoToLocal, this, &UploadManager::slot_saveVideoToLocal);
    connect(hub, &BridgeConnector::signalRemoveTask, this, &UploadManager::slot_removeTask);
    connect(hub, &BridgeConnector::signalTrackPublishOperation, this, &UploadManager::trackPublishOperation);
    connect(m_webProxyEngine, &VyoEngine::WebProxyEngine::requestUserUploadVideoLimitInfoFinished, this,
            &UploadManager::slot_onRequestUserUploadVideoLimitInfoFinished);
    connect(m_webProxyEngine, &VyoEngine::WebProxyEngine::signalTeamSpaceFolders, this,
            &UploadManager::slot_getTeamSpaceFolders);
    connect(m_webProxyEngine, &VyoEngine::WebProxyEngine::sigUploadCosFileFinish, this,
            &UploadManager::slot_uploadCosFileFinish);
}

// The pool thread's reading refers to this manager until it is handed back.
UploadManager::~UploadManager()
{
    // The future is valid only after initUploadTasks has started a read; waiting on an invalid one
    // is undefined.
    if (m_restoreRead.valid())
        m_restoreRead.wait();
}

QString UploadManager::defaultCoverPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1String(kDefaultCover);
}

void UploadManager::setUploaderFactory(UploaderFactory factory)
{
    // Affects uploaders made from now on; a task that already has one keeps it.
    m_uploaderFactory = std::move(factory);
}

bool UploadManager::canAskWebService() const
{
    // Without a sign-in or with the old web service no request is sent and so no answer comes.
    // Callers that wait for an answer have to end their wait when this is false.
    return m_webProxyEngine && VyoEngine::CoreEngine::instance()->getLoginObject()->haveLogin()
           && SettingsDataManager::Instance()->isUseNewWebService();
}

// ---- Tasks ----

RecordUploader *UploadManager::createUploader(const QString &taskId)
{
    RecordUploader *uploader = m_uploaderFactory(this);
    // The handlers capture the task id and not the record, because a record moves between the
    // containers and may be gone when a late notification arrives. Each handler looks the id up
    // again and ignores a task that is no longer running.
    connect(uploader, &RecordUploader::sigUploadStarted, this,
            [this, taskId](const QString &videoId, int status) { onUploadStarted(taskId, videoId, status); });
    connect(uploader, &RecordUploader::sigUploadProcess, this,
            [this, taskId](quint64 total, quint64 transferred) { onUploadProcess(taskId, total, transferred); });
    connect(uploader, &RecordUploader::sigUploadFinished, this,
            [this, taskId](int code) { onUploadFinished(taskId, code); });
    connect(uploader, &RecordUploader::sigErrorInfo, this,
            [this, taskId](int code, const QString &text) {
                qInfo() << "UploadManager: task" << taskId << "error info" << code << text;
                onUploadError(taskId, code, text);
            });
    return uploader;
}

void UploadManager::addOneUploadTask(const QString &strFile, const QString &strCover, const QString &strTitle,
                                     const QString &description, const QString &strDuration, int level,
                                     int screenScale, const QString &strTeamId, const QString &strSpaceId,
                                     const QString &strResId, bool bIsRestore)
{
    // Both paths are required; a video without a picture of its own has to come with the default
    // cover.
    if (strFile.isEmpty() || strCover.isEmpty()) {
        qWarning() << "UploadManager: task dropped, file:" << strFile << "cover:" << strCover;
        return;
    }
    auto record = std::make_unique<UploadTaskInfo>();
    // The id is new for each run and is not stored in the queue file, so a restored task has
    // another id than before.
    record->strTaskId = QUuid::createUuid().toString();
    record->strFilePath = strFile;
    record->strCoverPath = strCover;
    record->strTitle = strTitle;
    record->strDescription = description;
    record->strDuration = strDuration;
    record->iLevel = level;
    record->iScreenScale = screenScale;
    record->strTeamId = strTeamId;
    record->strSpaceId = strSpaceId;
    record->strResourceId = strResId;
    // A restored task gets its uploader when it is started again.
    if (!bIsRestore)
        record->uploader = createUploader(record->strTaskId);

    UploadTaskInfo copy = *record;
    // The persisted copy is plain data; the uploader belongs to the live record alone.
    copy.uploader.clear();
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Copied out because record is null once it has been moved into a container.
    const QString taskId = record->strTaskId;
    if (bIsRestore) {
        // Restored tasks wait as failed, so handleStartOneWaitTask passes over them and nothing
        // uploads until the user retries. The file is not written here; restoreNextBatch does that
        // at the end.
        record->iState = UploadFailed;
        m_vecWaitUploadWork.push_back(std::move(record));
        emit hub->signalOneVideoToPublish(taskId, strTeamId, strTitle, UploadFailed, strCover);
        m_listPersisted.append(copy);
        return;
    }
    // At the limit the task queues as waiting and starts when a running one ends.
    if (uploadingCount() >= MaxRunningUploads) {
        record->iState = UploadWaiting;
        m_vecWaitUploadWork.push_back(std::move(record));
        emit hub->signalOneVideoToPublish(taskId, strTeamId, strTitle, UploadWaiting, strCover);
    } else {
        record->iState = Uploading;
        // The reference stays good after the move, since moving the unique_ptr does not move the
        // task it points to.
        UploadTaskInfo &running = *record;
        m_mapUploadWork.emplace(taskId, std::move(record));
        // Announced before the upload starts, so listeners know the task before its first progress
        // or failure arrives.
        emit hub->signalOneVideoToPublish(taskId, strTeamId, strTitle, UploadWaiting, strCover);
        startUpload(running);
    }
    m_listPersisted.append(copy);
    writeUploadConfig();
    setUploadingFlag(true);
}

void UploadManager::startUpload(UploadTaskInfo &record)
{
    // Restored tasks arrive without an uploader; a retried one that still has its uploader uses it
    // again.
    if (!record.uploader)
        record.uploader = createUploader(record.strTaskId);
    // Cleared for each run: a mark left from an earlier run would let a late acceptance end the
    // task before this run has stored the file.
    record.bStored = false;
    record.uploader->uploadVideoFileToCos(record.strFilePath, record.strCoverPath, record.strTitle,
                                          record.strDescription, record.strDuration, record.iLevel,
                                          record.iScreenScale, record.strTeamId, record.strSpaceId,
                                          record.strResourceId);
}

UploadTaskInfo *UploadManager::runningTask(const QString &taskId) const
{
    const auto found = m_mapUploadWork.find(taskId);
    return found == m_mapUploadWork.end() ? nullptr : found->second.get();
}

std::vector<UploadManager::Record>::iterator UploadManager::waitingTask(const QString &taskId)
{
    return std::find_if(m_vecWaitUploadWork.begin(), m_vecWaitUploadWork.end(),
                        [&taskId](const Record &record) { return record->strTaskId == taskId; });
}

void UploadManager::releaseUploader(UploadTaskInfo &record)
{
    // deleteLater and not delete, because this can be reached from one of the uploader's own
    // signals, which is still on the call stack.
    if (record.uploader)
        record.uploader->deleteLater();
    record.uploader.clear();
}

void UploadManager::onUploadStarted(const QString &taskId, const QString &videoId, int status)
{
    UploadTaskInfo *record = runningTask(taskId);
    if (status != 2 || !record)
        return;
    record->strVideoId = videoId;
    // The id goes into the persisted copy and the file as well, so that after a restart the
    // unfinished video can still be reported as failed.
    updateTaskVideoId(taskId, videoId);
}

void UploadManager::onUploadProcess(const QString &taskId, quint64 total, quint64 transferred)
{
    if (!runningTask(taskId))
        return;
    // Doubles keep the multiplication by 100 from overflowing 64 bits, and the cast rounds down:
    // 199 of 200 bytes is 99.5 and shows as 99. A total of 0 gives 0 instead of a division by
    // zero.
    const int percent = total == 0 ? 0 : int(double(transferred) * 100.0 / double(total));
    // The counter is shared by all tasks, so the logged lines follow notifications 1, 101, 201 and
    // so on, whichever task they belong to.
    if (m_iProgressLogCount++ % kProgressLogEvery == 0)
        qInfo() << "UploadManager: task" << taskId << "progress" << transferred << "of" << total;
    emit BridgeConnector::getInstance()->signalUpdatePublishProgress(taskId, percent);
}

void UploadManager::onUploadFinished(const QString &taskId, int code)
{
    qInfo() << "UploadManager: task" << taskId << "finished with" << code;
    switch (code) {
    case FinishStored:
        // The task goes once the web service accepted the finish report.
        if (UploadTaskInfo *record = runningTask(taskId))
            record->bStored = true;
        // Returns without starting another task: this one still holds its place until
        // onUploadAccepted removes it.
        return;
    case FinishCancelled:
        // The task may be gone already, for instance after cancelAllUploads emptied the map, and
        // finishRemoval needs a running one.
        if (runningTask(taskId))
            finishRemoval(taskId);
        break;
    case FinishFailed:
    case FinishFailedWithRequestId:
        handleTaskFailed(taskId, tr("The video could not be sent to the storage."));
        break;
    default:
        return;
    }
    handleStartOneWaitTask();
}

void UploadManager::onUploadError(const QString &taskId, int code, const QString &text)
{
    if (code == ErrorAccepted) {
        onUploadAccepted(taskId);
    } else {
        handleTaskFailed(taskId, failureReason(text));
    }
    handleStartOneWaitTask();
}

// A failed exchange with the web service comes as {"errorString", "code",
// "httpStatus"}: no HTTP status means no answer came. Other texts are the
// uploader's own refusals (a missing or too large file, no bucket).
QString UploadManager::failureReason(const QString &text)
{
    // Text that is not a JSON object gives an empty object here and ends in the second case. An
    // httpStatus of 0 means no answer, while one of 403 falls through to the refusal.
    const QJsonObject failure = QJsonDocument::fromJson(text.toUtf8()).object();
    if (failure.contains(QStringLiteral("httpStatus")) && failure.value(QStringLiteral("httpStatus")).toInt() == 0)
        return tr("The upload service did not answer.");
    if (failure.isEmpty())
        return tr("The upload could not be started.");
    return tr("The upload service refused the video.");
}

// While the user saves this very task's video, its folder stays; the save
// deletes the video after the copy.
void UploadManager::onUploadAccepted(const QString &taskId)
{
    // A failed run's report is answered too, maybe after a retry started.
    UploadTaskInfo *record = runningTask(taskId);
    if (!record || !record->bStored)
        return;
    emit BridgeConnector::getInstance()->signalOneVideoSucceed(taskId, record->strVideoId, record->strTitle,
                                                               record->strTeamId, record->strSpaceId,
                                                               record->strResourceId);
    // The save dialog and this slot can overlap, because the file dialog keeps handling events
    // while it is open. The flag then hands the deletion over to saveVideoToLocalFunc.
    const bool beingSaved = m_bSaving && m_strSavedTaskId == taskId;
    if (beingSaved)
        m_bNeedDeleteFileAfterSave = true;
    // Title and path are copied first; the erase below destroys the record, and both are needed
    // for the signal at the end.
    const QString title = record->strTitle;
    const QString file = record->strFilePath;
    releaseUploader(*record);
    m_mapUploadWork.erase(taskId);
    removeTaskRecord(taskId, beingSaved);
    updateUploadingFlag();
    // The save in progress removes the video itself once it is copied.
    emit sig_uploadEnded(title, !beingSaved && !QFileInfo::exists(file));
}

// A cancelled upload leaves the running tasks; a removed one also takes its
// files and its place in the queue file, and otherwise comes back at the
// next start.
void UploadManager::finishRemoval(const QString &taskId)
{
    // Callers have already found the task among the running ones, so the result is not checked for
    // null.
    UploadTaskInfo *record = runningTask(taskId);
    releaseUploader(*record);
    // Has to come before the erase, which frees the record that holds both the mark and the title.
    // Without the mark the entry stays in the persisted list.
    if (record->bRemoving && removeTaskRecord(taskId))
        emit sig_recordingRemoved(record->strTitle);
    m_mapUploadWork.erase(taskId);
    updateUploadingFlag();
}

// A task the user removed while its transfer failed is gone, not failed:
// nothing may offer to retry it.
void UploadManager::handleTaskFailed(const QString &taskId, const QString &reason)
{
    const auto found = m_mapUploadWork.find(taskId);
    if (found == m_mapUploadWork.end())
        return;
    if (found->second->bRemoving) {
        finishRemoval(taskId);
        return;
    }
    emit BridgeConnector::getInstance()->signalOneVideoFailed(taskId, reason);
    // Marked failed, so that the search for the next waiting task skips it; it now stays in the
    // list until it is retried or removed.
    found->second->iState = UploadFailed;
    // The record is moved out before its map entry is erased; the other way round the erase would
    // destroy the task.
    m_vecWaitUploadWork.push_back(std::move(found->second));
    m_mapUploadWork.erase(found);
}

void UploadManager::handleStartOneWaitTask()
{
    // Takes the first waiting task in list order. With A failed, B waiting and C waiting, B starts
    // and A keeps its place.
    const auto next = std::find_if(m_vecWaitUploadWork.begin(), m_vecWaitUploadWork.end(),
                                   [](const Record &record) { return record->iState == UploadWaiting; });
    if (next == m_vecWaitUploadWork.end())
        return;
    Record record = std::move(*next);
    m_vecWaitUploadWork.erase(next);
    record->iState = Uploading;
    UploadTaskInfo &running = *record;
    m_mapUploadWork.emplace(running.strTaskId, std::move(record));
    startUpload(running);
}

// Starts one particular task, the one being retried, where handleStartOneWaitTask takes whichever
// is next.
void UploadManager::handleStartOneWaitTaskByID(const QString &taskId)
{
    if (taskId.isEmpty())
        return;
    BridgeConnector *hub = BridgeConnector::getInstance();
    // With no free place the task is only marked as waiting and starts later through
    // handleStartOneWaitTask. The begin signal is sent all the same, so the failed display is
    // replaced in both cases.
    if (uploadingCount() >= MaxRunningUploads) {
        for (const Record &record : m_vecWaitUploadWork) {
            if (record->strTaskId == taskId)
                record->iState = UploadWaiting;
        }
        emit hub->signalRepublishTaskBegin(taskId);
        return;
    }
    const auto found = waitingTask(taskId);
    if (found == m_vecWaitUploadWork.end()) {
        qWarning() << "UploadManager: no waiting task" << taskId << "to start again";
        return;
    }
    Record record = std::move(*found);
    m_vecWaitUploadWork.erase(found);
    record->iState = Uploading;
    UploadTaskInfo &running = *record;
    m_mapUploadWork.emplace(taskId, std::move(record));
    // Sent before the start for the same reason as in addOneUploadTask: a quick failure must not
    // be followed by the news that the retry began.
    emit hub->signalRepublishTaskBegin(taskId);
    startUpload(running);
}

void UploadManager::slot_retryPublish(QString strTaskID)
{
    // One retry at a time, because the answers it waits for carry no task id; m_strRetryTaskId
    // alone tells which task they belong to. Every path that ends the wait has to clear m_bRetry,
    // or later retries would be ignored.
    if (m_bRetry) {
        qInfo() << "UploadManager: a retry runs already; ignored" << strTaskID;
        return;
    }
    const auto found = waitingTask(strTaskID);
    if (found == m_vecWaitUploadWork.end()) {
        qWarning() << "UploadManager: no failed task" << strTaskID << "to retry";
        return;
    }
    m_bRetry = true;
    m_strRetryTaskId = strTaskID;
    const UploadTaskInfo &task = **found;
    // A video the web service registered is reported failed first; its
    // answer goes on with the storage query.
    if (task.strVideoId.isEmpty()) {
        judgeUploadLimit(task.strTeamId, task.strSpaceId);
        return;
    }
    // Kept for slot_uploadCosFileFinish, whose reply names neither team nor space.
    m_strLastRequestTeamId = task.strTeamId;
    m_strLastRequestSpaceId = task.strSpaceId;
    reportFailedVideo(task);
}

void UploadManager::reportFailedVideo(const UploadTaskInfo &task)
{
    m_webProxyEngine->uploadCosFileFinished(task.strVideoId, task.strTitle, task.strDescription,
                                            QStringLiteral("0"), task.strTeamId, task.strSpaceId);
}

void UploadManager::slot_uploadCosFileFinish(const QString &reply)
{
    qInfo() << "UploadManager: finish report answered" << reply;
    // The reply is searched as plain text for the error key. A failed report ends the retry and
    // leaves the task failed in the list, ready for another try.
    if (reply.contains(QLatin1String("errorString"))) {
        qCritical() << "upload finished info error :" << reply;
        m_bRetry = false;
        return;
    }
    // Reports sent by the restore are answered here too; outside a retry there is nothing to go on
    // with.
    if (m_bRetry)
        judgeUploadLimit(m_strLastRequestTeamId, m_strLastRequestSpaceId);
}

void UploadManager::slot_removeTask(QString strTaskID)
{
    if (UploadTaskInfo *record = runningTask(strTaskID)) {
        // Set before cancel(), so that whichever notification ends the transfer, cancelled or
        // failed, leads to finishRemoval and not to a failed task.
        record->bRemoving = true;
        // A running transfer ends with its cancellation, which completes the removal.
        if (record->uploader && record->uploader->cancel())
            return;
        // cancel() returned false, so no transfer runs and no final notification will come: the
        // removal is completed here and the free place is filled.
        finishRemoval(strTaskID);
        handleStartOneWaitTask();
        return;
    }
    removeWaitingTask(strTaskID);
}

void UploadManager::removeWaitingTask(const QString &taskId)
{
    const auto found = waitingTask(taskId);
    if (found == m_vecWaitUploadWork.end()) {
        qWarning() << "UploadManager: no task" << taskId << "to remove";
        return;
    }
    releaseUploader(**found);
    // Copied because the erase destroys the record, while the signal is sent after it.
    const QString title = (*found)->strTitle;
    m_vecWaitUploadWork.erase(found);
    if (removeTaskRecord(taskId))
        emit sig_recordingRemoved(title);
}

void UploadManager::slot_saveVideoToLocal(QString strTaskID, bool bRemovTask)
{
    UploadTaskInfo *record = runningTask(strTaskID);
    // The video of a waiting or failed task can be saved as well, so the list is searched when the
    // map has no match.
    if (!record) {
        const auto found = waitingTask(strTaskID);
        record = found == m_vecWaitUploadWork.end() ? nullptr : found->get();
    }
    if (!record || record->strFilePath.isEmpty()) {
        qWarning() << "UploadManager: no task" << strTaskID << "to save";
        return;
    }
    // The task may end while the dialog is open: keep what the save needs.
    const QString file = record->strFilePath;
    const QString title = record->strTitle;
    // Set just for the duration of the save; onUploadAccepted compares it to see whether the video
    // it would delete is being copied.
    m_strSavedTaskId = strTaskID;
    saveVideoToLocalFunc(file, title, nullptr);
    m_strSavedTaskId.clear();
    // Removal finds the task wherever it is now, or does nothing.
    if (bRemovTask && (runningTask(strTaskID) || waitingTask(strTaskID) != m_vecWaitUploadWork.end()))
        slot_removeTask(strTaskID);
}

// Stops the uploads without touching the persisted list or the queue file, so the entries are
// there for the next restore.
void UploadManager::cancelAllUploads()
{
    const auto cancel = [](UploadTaskInfo &record) {
        record.bRemoving = false;
        // An uploader whose transfer runs is left to finish its cancellation; the others have
        // nothing to wait for and are released at once.
        if (record.uploader && !record.uploader->cancel())
            releaseUploader(record);
    };
    for (auto &entry : m_mapUploadWork)
        cancel(*entry.second);
    for (Record &record : m_vecWaitUploadWork)
        cancel(*record);
    // With both containers empty, the late notifications of cancelled transfers find no task and
    // start no new one.
    m_mapUploadWork.clear();
    m_vecWaitUploadWork.clear();
}

void UploadManager::updateUploadingFlag()
{
    // Clears the flag when nothing runs and never sets it; setting it is left to addOneUploadTask.
    // Waiting and failed tasks do not count.
    if (m_mapUploadWork.empty())
        setUploadingFlag(false);
}

void UploadManager::setUploadingFlag(bool uploading)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setUploadingVideoFlag(uploading);
    settings->saveUserSettingsConfigs();
}

void UploadManager::trackPublishOperation(QString operationType)
{
    EVENTPARAMS params;
    params.insert(QStringLiteral("operation_type"), operationType);
    // The count covers running, waiting and failed tasks together and is sent with the publish
    // operation alone.
    if (operationType == QLatin1String("publish"))
        params.insert(QStringLiteral("video_publishing_count"), int(m_mapUploadWork.size() + m_vecWaitUploadWork.size()));
    CSaTrack::CreateInstance()->track(QStringLiteral("PublishVideo"), params);
}

// ---- Storage left and team space folders ----

void UploadManager::judgeUploadLimit(const QString teamId, const QString spaceId)
{
    // Stored before the check below, so the ids are those of the latest query asked for, even when
    // it is not sent.
    m_strLastRequestTeamId = teamId;
    m_strLastRequestSpaceId = spaceId;
    if (!canAskWebService()) {
        qInfo() << "UploadManager: storage query not sent (no sign-in or old web service)";
        // Nothing will answer: a retry waiting for it ends here.
        m_bRetry = false;
        return;
    }
    qInfo() << "UploadManager: storage query for team" << teamId << "space" << spaceId;
    m_webProxyEngine->requestUserUploadVideoLimitInfo(teamId, spaceId);
}

void UploadManager::slot_onRequestUserUploadVideoLimitInfoFinished(int networkError, int iReturnCode,
                                                                   quint64 usedBytes, qint64 remainingBytes)
{
    qInfo() << "UploadManager: storage answer" << networkError << iReturnCode << usedBytes << remainingBytes;
    if (networkError == 0 && (iReturnCode == CodeTokenExpired || iReturnCode == CodeTokenInvalid)) {
        // Nothing asks again after the renewal: a waiting retry ends here and
        // the task stays failed, to be retried.
        m_bRetry = false;
        emit msgTransManager::getInstance()->signal_startRefreshAccessTokenLogic();
        return;
    }
    // Ends a waiting retry before the error is announced, so a slot reacting to the signal can
    // already start another one.
    if (networkError != 0 || iReturnCode != 0) {
        m_bRetry = false;
        emit sig_notifyNetworkError(networkError, iReturnCode);
        return;
    }
    // The same query serves the publish dialog and a retry, and m_bRetry decides which of them
    // gets the answer.
    if (!m_bRetry) {
        emit sig_notifyUploadBenefit(usedBytes, remainingBytes);
        return;
    }
    // Cleared before the start, so the next retry is possible as soon as this task is under way.
    m_bRetry = false;
    handleStartOneWaitTaskByID(m_strRetryTaskId);
}

void UploadManager::getTeamSpaceFolders(const QString teamId)
{
    // Remembered because the answer does not name the team, which the signal about switching teams
    // has to carry.
    m_strLastRequestTeamId = teamId;
    if (!canAskWebService()) {
        qInfo() << "UploadManager: folder request not sent (no sign-in or old web service)";
        return;
    }
    qInfo() << "UploadManager: folders of team" << teamId;
    m_webProxyEngine->requestTeamSpaceFoldersByTeamID(teamId, SettingsDataManager::Instance()->getLanguage());
}

void UploadManager::slot_getTeamSpaceFolders(int networkError, int iReturnCode, QString strSpaces)
{
    qInfo() << "UploadManager: folders answer" << networkError << iReturnCode << strSpaces.toUtf8();
    if (networkError == 0 && (iReturnCode == CodeNotInTeam || iReturnCode == CodeLeftTeam)) {
        qInfo() << "the user is not in the team :" << m_strLastRequestTeamId;
        emit sig_toTipUserSwitchTeam(m_strLastRequestTeamId);
        return;
    }
    if (networkError != 0 || iReturnCode != 0) {
        m_bRetry = false;
        emit sig_notifyNetworkError(networkError, iReturnCode);
        return;
    }
    if (strSpaces.isEmpty())
        return;
    // Reads data.spaces from the reply. A missing key or a wrong type on the way gives a value
    // that is no array, and the reply is then dropped without a signal.
    const QJsonValue spaces =
        QJsonDocument::fromJson(strSpaces.toUtf8()).object().value(QStringLiteral("data")).toObject().value(
            QStringLiteral("spaces"));
    if (!spaces.isArray())
        return;
    // The list is written out again before it is compared, so that spacing in the reply and fields
    // outside data.spaces do not count as a change.
    const QString spacesText = QString::fromUtf8(QJsonDocument(spaces.toArray()).toJson(QJsonDocument::Indented));
    // An unchanged list is only reported as finished, which spares listeners a refill. The first
    // list always counts as an update because the cache is still empty.
    if (!m_strCachedSpaces.isEmpty() && spacesText == m_strCachedSpaces) {
        emit sig_reqSpaceFolderInfoFinished();
        return;
    }
    m_strCachedSpaces = spacesText;
    m_vecSpaces = TeamSpaceTree::parse(spaces.toArray());
    emit sig_spaceFolderUpdate(strSpaces);
}

// ---- Saving to a local file ----

// The title proposes the file name: path separators and control characters
// go, and a name that is then empty or a folder reference gives the default.
QString UploadManager::proposedSaveName(const QString &name) const
{
    QString cleaned = name;
    // Runs before the tests below, since removing characters can create the names they reject:
    // "/.." becomes ".." and then gets the default name. A title such as "a/b" becomes "ab".
    cleaned.remove(QRegularExpression(QStringLiteral("[/\\\\\\p{Cc}]")));
    if (cleaned.trimmed().isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String(".."))
        return QStringLiteral("Ocuvi Video_%1.mp4")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    return cleaned;
}

bool UploadManager::saveVideoToLocalFunc(const QString &sourceFile, QString name, QWidget *parent)
{
    if (sourceFile.isEmpty())
        return false;
    // The folder of the last save is offered again as long as it exists; it may have been deleted
    // or unplugged since.
    if (m_strLastSaveDir.isEmpty() || !QFileInfo(m_strLastSaveDir).isDir())
        m_strLastSaveDir = defaultSaveFolder();
    const QString proposal = QDir(m_strLastSaveDir).filePath(proposedSaveName(name));
    if (!parent)
        parent = VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr());
    // Set before the dialog opens, because an upload can be accepted while the user is still
    // choosing a name.
    m_bSaving = true;
    qInfo() << "UploadManager: saving" << sourceFile;
    QString target = QFileDialog::getSaveFileName(parent, tr("Save File"), proposal, tr("Video (*.mp4)"));
    if (target.isEmpty()) {
        qInfo() << "UploadManager: saving cancelled";
        // Every way out after this point has to clear the flag, or later accepted uploads could be
        // taken for videos being saved.
        m_bSaving = false;
        // An upload accepted meanwhile kept the video for this save alone.
        if (std::exchange(m_bNeedDeleteFileAfterSave, false)
            && RecordingFolderGuard::removeRecordingFolderOf(sourceFile, true))
            emit sig_recordingRemoved(name);
        return false;
    }
    // Not every file dialog adds the filter's suffix to a typed name.
    if (QFileInfo(target).suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) != 0)
        target += QStringLiteral(".mp4");
    m_strLastSaveDir = QFileInfo(target).path();
    emit sig_toTipUserSaving();
    // The video chosen as its own copy is saved already, and stays.
    const bool sameFile = LocalVideoCopy::isSameFile(sourceFile, target);
    // With the source chosen as the target the copy is skipped, as writing a file over itself
    // could destroy it.
    const bool copied = sameFile || LocalVideoCopy::copyInBackground(sourceFile, target);
    qInfo() << "UploadManager: copy to" << target << (copied ? "done" : "failed");
    // Read after the copy, so that an acceptance noted while the dialog was open is honoured. It
    // is reset even when the copy failed, so it cannot apply to the next save.
    if (m_bNeedDeleteFileAfterSave) {
        m_bNeedDeleteFileAfterSave = false;
        // The recording goes only when a separate copy exists; after a failed copy it is the last
        // one left.
        if (copied && !sameFile && RecordingFolderGuard::removeRecordingFolderOf(sourceFile, true))
            emit sig_recordingRemoved(name);
    }
    m_bSaving = false;
    if (!copied)
        emit sig_localSaveFailed();
    return copied;
}

// ---- The queue file ----

void UploadManager::initUploadTasks()
{
    if (m_bTasksRestored) {
        qWarning() << "UploadManager: the saved queue was restored already";
        return;
    }
    m_bTasksRestored = true;
    // Holds back writeUploadConfig until the restore is complete, since a write now would replace
    // the stored queue with a partial one.
    m_bRestoring = true;
    // The folder and the paths below are worked out here, before the pool thread starts, and that
    // thread only reads them.
    m_strCacheDir = UserCacheManager::instance()->currentUserCacheDir();
    // Without the user's folder there is no queue file; writes fail until then.
    m_strConfigPath = m_strCacheDir.isEmpty() ? QString() : m_strCacheDir + QLatin1String(kQueueFileName);
    m_strRecordingsRoot = RecordingFolderGuard::recordingsRoot();
    m_strDefaultCover = defaultCoverPath();
    // Shared because a promise cannot be copied, while the task given to the pool has to be
    // copyable.
    auto read = std::make_shared<std::promise<void>>();
    m_restoreRead = read->get_future();
    QThreadPool::globalInstance()->start([this, read] {
        StoredQueue queue;
        loadUploadDataInfos(queue);
        // The result is handed over as a queued call, so the task containers are touched on the
        // manager's own thread and need no lock.
        QMetaObject::invokeMethod(this, [this, queue] { restoreLoaded(queue); }, Qt::QueuedConnection);
        // Comes last: the destructor waits for it, and after it the pool thread no longer uses
        // this object.
        read->set_value();
    });
}

void UploadManager::restoreLoaded(const StoredQueue &queue)
{
    m_listRestore = queue.tasks;
    restoreNextBatch();
}

// A restored task uploads afresh: a video the web service registered for it
// is reported failed before its id is dropped. The file is written once, at
// the end: until then it still holds every task not yet queued.
void UploadManager::restoreNextBatch()
{
    // A long queue is spread over several turns so the interface stays responsive: 250 tasks take
    // three turns, of 100, 100 and 50.
    for (int i = 0; i < kRestoreBatch && !m_listRestore.isEmpty(); ++i) {
        // Taken out of m_listRestore before it is added to the persisted list, so a task is not
        // counted as sharing a folder with itself.
        const UploadTaskInfo task = m_listRestore.takeFirst();
        if (!task.strVideoId.isEmpty())
            reportFailedVideo(task);
        addOneUploadTask(task.strFilePath, task.strCoverPath, task.strTitle, task.strDescription, task.strDuration,
                         task.iLevel, task.iScreenScale, task.strTeamId, task.strSpaceId, task.strResourceId, true);
    }
    if (!m_listRestore.isEmpty()) {
        QTimer::singleShot(0, this, &UploadManager::restoreNextBatch);
        return;
    }
    // Has to be cleared first, or the write below would return at once. Tasks the user added
    // during the restore are in the list by now and are written too.
    m_bRestoring = false;
    writeUploadConfig();
}

void UploadManager::loadUploadDataInfos(StoredQueue &queue) const
{
    // An empty file is how an empty queue is stored; anything else unusable is kept.
    const UserJsonFile::ReadResult stored =
        UserJsonFile::read(m_strConfigPath, UserJsonFile::KeepBroken | UserJsonFile::KeepUnreadable);
    if (stored.status == UserJsonFile::Status::Missing || stored.status == UserJsonFile::Status::Empty)
        return;
    if (stored.status == UserJsonFile::Status::Unreadable) {
        qWarning() << "The local json file open failed.";
        return;
    }
    if (stored.status != UserJsonFile::Status::Ok) {
        qWarning() << "parse json error";
        return;
    }

    // A file of the wrong shape goes aside as one that does not parse; what
    // of it is usable is queued.
    const QJsonValue array = stored.document.object().value(QLatin1String(kArrayKey));
    QList<UploadTaskInfo> tasks;
    // parseUploadArray fills tasks even when it returns false, so the usable entries of a
    // misshapen file still reach the check below.
    const bool wellShaped = stored.document.isObject() && array.isArray() && parseUploadArray(array.toArray(), tasks);
    if (!wellShaped) {
        qWarning() << "UploadManager: the queue file" << m_strConfigPath << "has the wrong shape";
        FileQuarantine::keepAside(m_strConfigPath);
    }
    for (const UploadTaskInfo &task : qAsConst(tasks)) {
        QString why;
        // Each entry is judged by itself, so one refused entry does not cost the others.
        if (isAcceptedTask(task, &why))
            queue.tasks.append(task);
        else
            qWarning() << "UploadManager: queue entry refused:" << task.strFilePath << "(" << why << ")";
    }
}

// Only a video the studio recorded is uploaded: a file of one recording
// folder of this user, with its cover beside it or the default cover.
bool UploadManager::isAcceptedTask(const UploadTaskInfo &task, QString *why) const
{
    if (task.strFilePath.isEmpty() || task.strCoverPath.isEmpty()) {
        *why = QStringLiteral("no video or no cover");
        return false;
    }
    const QString folder = QFileInfo(task.strFilePath).path();
    // The folder is checked first and then the file within it; the paths come from a file on disk,
    // and removing a task later deletes what they name. The guards fill in the reason.
    if (!RecordingFolderGuard::isRecordingFolder(m_strRecordingsRoot, folder, why)
        || !ContainedPath::isStrictlyInside(folder, task.strFilePath, why))
        return false;
    if (!QFileInfo(task.strFilePath).isFile()) {
        *why = QStringLiteral("not a file");
        return false;
    }
    // The default cover lies in the application's folder and would fail the test that the cover is
    // beside the video, so it is accepted before it.
    if (task.strCoverPath == m_strDefaultCover)
        return true;
    if (!ContainedPath::isStrictlyInside(folder, task.strCoverPath, why))
        return false;
    if (!QFileInfo(task.strCoverPath).isFile()) {
        *why = QStringLiteral("the cover is not a file");
        return false;
    }
    return true;
}

// Reads the stored file and not the lists in memory, so it gives an answer before the queue has
// been restored.
QSet<QString> UploadManager::filesNamedByQueue()
{
    const QString cacheDir = UserCacheManager::instance()->currentUserCacheDir();
    if (cacheDir.isEmpty())
        return {};
    const UserJsonFile::ReadResult stored = UserJsonFile::read(cacheDir + QLatin1String(kQueueFileName));
    QSet<QString> files;
    const QJsonArray elements = stored.document.object().value(QLatin1String(kArrayKey)).toArray();
    for (const QJsonValue &element : elements) {
        // Paths are cleaned before they go into the set, so "a/./b" is found as "a/b"; callers
        // have to clean theirs in the same way.
        for (const char *key : {"filepath", "coverpath"}) {
            const QString path = element.toObject().value(QLatin1String(key)).toString();
            if (!path.isEmpty())
                files.insert(QDir::cleanPath(path));
        }
    }
    return files;
}

// While the restore runs the file keeps what it held: the restore writes it
// once every restored task is queued.
void UploadManager::writeUploadConfig()
{
    if (m_bRestoring)
        return;
    QByteArray bytes;
    // With no tasks the bytes stay empty, and the loader takes an empty file for an empty queue.
    if (!m_listPersisted.isEmpty()) {
        QJsonObject root;
        root.insert(QLatin1String(kArrayKey), buildUploadArray());
        bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    }
    if (!UserJsonFile::write(m_strConfigPath, bytes))
        qDebug() << "The json file open failed.";
}

QJsonArray UploadManager::buildUploadArray() const
{
    QJsonArray array;
    for (const UploadTaskInfo &info : m_listPersisted) {
        QJsonObject object;
        object.insert(QStringLiteral("videoid"), info.strVideoId);
        object.insert(QStringLiteral("filepath"), info.strFilePath);
        object.insert(QStringLiteral("coverpath"), info.strCoverPath);
        object.insert(QStringLiteral("title"), info.strTitle);
        object.insert(QStringLiteral("description"), info.strDescription);
        object.insert(QStringLiteral("duration"), info.strDuration);
        object.insert(QStringLiteral("level"), info.iLevel);
        // The state is not kept: it is written as 0, and a restored task is queued as failed
        // whatever the file says.
        object.insert(QStringLiteral("state"), 0);
        object.insert(QStringLiteral("screenscale"), info.iScreenScale);
        object.insert(QStringLiteral("teamid"), info.strTeamId);
        object.insert(QStringLiteral("spaceid"), info.strSpaceId);
        object.insert(QStringLiteral("resourceid"), info.strResourceId);
        array.append(object);
    }
    return array;
}

bool UploadManager::parseUploadArray(const QJsonArray &array, QList<UploadTaskInfo> &tasks)
{
    // One misshapen element marks the whole array, but the loop goes on so that the rest is still
    // read.
    bool wellShaped = true;
    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            wellShaped = false;
            continue;
        }
        UploadTaskInfo info;
        // The call stands left of the && on purpose: the other way round, one bad element would
        // stop the later ones from being parsed.
        wellShaped = parseUploadTaskInfo(element.toObject(), info) && wellShaped;
        tasks.append(info);
    }
    return wellShaped;
}

bool UploadManager::parseUploadTaskInfo(const QJsonObject &object, UploadTaskInfo &info)
{
    // A missing field or one of another type reads as an empty text or 0, so info is filled
    // completely before the types are checked.
    info.strVideoId = object.value(QStringLiteral("videoid")).toString();
    info.strFilePath = object.value(QStringLiteral("filepath")).toString();
    info.strCoverPath = object.value(QStringLiteral("coverpath")).toString();
    info.strTitle = object.value(QStringLiteral("title")).toString();
    info.strDescription = object.value(QStringLiteral("description")).toString();
    info.strDuration = object.value(QStringLiteral("duration")).toString();
    info.iLevel = object.value(QStringLiteral("level")).toInt();
    info.iState = object.value(QStringLiteral("state")).toInt();
    info.iScreenScale = object.value(QStringLiteral("screenscale")).toInt();
    info.strTeamId = object.value(QStringLiteral("teamid")).toString();
    info.strSpaceId = object.value(QStringLiteral("spaceid")).toString();
    info.strResourceId = object.value(QStringLiteral("resourceid")).toString();
    const auto present = [&object](const char *key) { return object.contains(QLatin1String(key)); };
    // An absent field is allowed and one of the wrong type is not: without "level" the level is 0
    // and the entry is well shaped, while "level":"3" also gives 0 but returns false.
    for (const char *key : kTextFields) {
        if (present(key) && !object.value(QLatin1String(key)).isString())
            return false;
    }
    for (const char *key : kNumberFields) {
        if (present(key) && !object.value(QLatin1String(key)).isDouble())
            return false;
    }
    return true;
}

void UploadManager::updateTaskVideoId(const QString &taskId, const QString &videoId)
{
    // The persisted copies are separate from the live records, so a change to a record has to be
    // repeated here to reach the file.
    for (UploadTaskInfo &copy : m_listPersisted) {
        if (copy.strTaskId == taskId) {
            copy.strVideoId = videoId;
            writeUploadConfig();
            return;
        }
    }
}

// Drops the task from the persisted list and the file. True means that its recording was deleted
// as well; an unknown id, keepFolder or a file still used by another task gives false.
bool UploadManager::removeTaskRecord(const QString &taskId, bool keepFolder)
{
    for (int i = 0; i < m_listPersisted.size(); ++i) {
        if (m_listPersisted.at(i).strTaskId != taskId)
            continue;
        // The entry leaves the list before removeTaskFiles looks through it, or the task would
        // find itself there and keep its own video.
        const QString file = m_listPersisted.takeAt(i).strFilePath;
        const bool removed = !keepFolder && removeTaskFiles(file);
        writeUploadConfig();
        return removed;
    }
    return false;
}

// What another task of the queue names stays: its video, or the folder
// around it.
bool UploadManager::removeTaskFiles(const QString &file) const
{
    const QString folder = QFileInfo(file).path();
    bool folderInUse = false;
    // During a restore the tasks not yet queued are only in m_listRestore, so both lists are
    // searched.
    for (const UploadTaskInfo &other : m_listPersisted + m_listRestore) {
        if (QDir::cleanPath(other.strFilePath) == QDir::cleanPath(file)) {
            qInfo() << "UploadManager: kept" << file << "for another task";
            // Another task uploads the very same video, so nothing is deleted; the last task
            // naming it removes it.
            return false;
        }
        folderInUse = folderInUse || QFileInfo(other.strFilePath).path() == folder;
    }
    // When other tasks have videos in the folder, the guard is told so through the second
    // argument.
    return RecordingFolderGuard::removeRecordingFolderOf(file, folderInUse);
}
