/*
 * Starts the upload, the state query and the information read of one file, and passes their
 * reports on as its own signals. Starting a request first cuts off the earlier one of the same
 * kind. The poll timer only announces that a query is due; the owner starts it with queryState()
 * and asks for the next pause with pollLater(). stop() silences all three before it aborts them.
 */
#include "FileCloudRequests.h"

#include "CosUploadTask.h"
#include "GetCloudFileInfoTask.h"
#include "QueryFileTransitionStateTask.h"

FileCloudRequests::FileCloudRequests(int pollMs, QObject *parent)
    : QObject(parent)
{
    // One shot per pollLater() call, so polls do not pile up while an answer is outstanding.
    m_queryTimer.setSingleShot(true);
    m_queryTimer.setInterval(pollMs);
    connect(&m_queryTimer, &QTimer::timeout, this, &FileCloudRequests::pollDue);
}

void FileCloudRequests::upload(const QString &path)
{
    if (m_cosUploadTask) {
        // Disconnected before the abort, so whatever the old upload emits while ending is not
        // taken for a failure of the new one.
        m_cosUploadTask->disconnect(this);
        m_cosUploadTask->abort();
        m_cosUploadTask->deleteLater();
    }
    auto *task = new CosUploadTask(path, this);
    m_cosUploadTask = task;
    connect(task, &CosUploadTask::signalUploadProgress, this, &FileCloudRequests::uploadProgress);
    connect(task, &CosUploadTask::signalNotifyUpload, this, &FileCloudRequests::uploadNotified);
    connect(task, &CosUploadTask::signalUploadFailed, this, &FileCloudRequests::uploadFailed);
    connect(task, &CosUploadTask::signalShouldRefreshToken, this, &FileCloudRequests::tokenRefused);
    task->run();
}

void FileCloudRequests::queryState(const QString &fileId, bool newWebService)
{
    if (m_queryStateTask) {
        // A late answer of the old query would otherwise be taken for the new one's.
        m_queryStateTask->disconnect(this);
        m_queryStateTask->deleteLater();
    }
    auto *task = new QueryFileTransitionStateTask(fileId, newWebService, this);
    m_queryStateTask = task;
    connect(task, &QueryFileTransitionStateTask::signalQueryFailed, this, &FileCloudRequests::queryFailed);
    connect(task, &QueryFileTransitionStateTask::signalQuertyStateFinished, this, &FileCloudRequests::queryFinished);
    connect(task, &QueryFileTransitionStateTask::signalShouldRefreshAccessToken, this,
            &FileCloudRequests::tokenRefused);
    task->run();
}

void FileCloudRequests::readInfo(const QString &fileId, bool newWebService)
{
    if (m_getInfoTask) {
        m_getInfoTask->disconnect(this);
        m_getInfoTask->deleteLater();
    }
    auto *task = new GetCloudFileInfoTask(fileId, newWebService, this);
    m_getInfoTask = task;
    // A failed information read is reported as queryFailed too, so the owner handles both failures
    // in one place.
    connect(task, &GetCloudFileInfoTask::signalGetInfoFailed, this, &FileCloudRequests::queryFailed);
    connect(task, &GetCloudFileInfoTask::signalGetInfoFinished, this, &FileCloudRequests::infoFinished);
    connect(task, &GetCloudFileInfoTask::signalShouldRefreshAccessToken, this, &FileCloudRequests::tokenRefused);
    task->run();
}

void FileCloudRequests::uploadDone()
{
    // The call can come from within the task's own signal, so the task must not be deleted on the
    // spot.
    if (m_cosUploadTask)
        m_cosUploadTask->deleteLater();
}

void FileCloudRequests::infoDone()
{
    if (m_getInfoTask)
        m_getInfoTask->deleteLater();
}

void FileCloudRequests::stop()
{
    // The timer goes first; a poll falling due later would start a new query.
    m_queryTimer.stop();
    // All three are disconnected before any is aborted, so an abort cannot report a failure to the
    // owner.
    for (QObject *task : {static_cast<QObject *>(m_cosUploadTask), static_cast<QObject *>(m_queryStateTask),
                          static_cast<QObject *>(m_getInfoTask)}) {
        if (task)
            task->disconnect(this);
    }
    // The upload is not deleted here. It is a child of this object and goes with it at the latest,
    // or when upload() replaces it.
    if (m_cosUploadTask)
        m_cosUploadTask->abort();
    if (m_queryStateTask) {
        m_queryStateTask->abort();
        m_queryStateTask->deleteLater();
    }
    if (m_getInfoTask) {
        m_getInfoTask->abort();
        m_getInfoTask->deleteLater();
    }
}
