#pragma once

#include <QString>

// One video of the upload queue. The task id keys the task while the program
// runs and is never stored; the rest mirrors the queue file.
struct UploadTaskInfo
{
    QString strVideoId;
    QString strTaskId;
    QString strFilePath;
    QString strCoverPath;
    QString strTitle;
    QString strDescription;
    QString strDuration;   // whole seconds as decimal text
    int iLevel = 1;        // the publisher's quality level, 1 to 4
    int iState = 0;        // 0 waiting, 1 uploading, 2 failed
    int iScreenScale = 1;  // 1 landscape, 2 portrait
    QString strTeamId;
    QString strSpaceId;
    QString strResourceId;
};
