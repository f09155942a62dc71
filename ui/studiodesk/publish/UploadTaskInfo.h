#pragma once

#include <QPointer>
#include <QString>

class RecordUploader;

// The state of an upload task, shared by the manager and the queue windows.
enum UploadTaskState
{
    UploadWaiting = 0,
    Uploading = 1,
    UploadFailed = 2,
    UploadDone = 3,   // the queue windows' rows only; the manager drops a finished task
};

// One video of the upload queue. The task id keys the task while the program
// runs and is never stored, nor are the uploader and the removal mark; the
// rest mirrors the queue file.
struct UploadTaskInfo
{
    QString strVideoId;
    QString strTaskId;
    QPointer<RecordUploader> uploader;
    QString strFilePath;
    QString strCoverPath;
    QString strTitle;
    QString strDescription;
    QString strDuration;   // whole seconds as decimal text
    int iLevel = 1;        // the publisher's quality level, 1 to 4
    int iState = UploadWaiting;
    int iScreenScale = 1;  // 1 landscape, 2 portrait
    QString strTeamId;
    QString strSpaceId;
    QString strResourceId;
    bool bRemoving = false;   // removed by the user: its cancellation also deletes its files
    bool bStored = false;     // the put of this run finished; only then is an accepted report this run's
};
