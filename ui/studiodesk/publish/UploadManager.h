#pragma once

#include "UploadTaskInfo.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QVector>

#include <memory>
#include <vector>

class QJsonObject;
class QJsonValue;

// The process-wide queue that uploads finished videos into a team space and
// keeps the queue in the user's "uploaddatainfo.ini" so it survives a
// restart. For now: the queue file and the restore at the first show of the
// main window, where every saved task comes back as a failed task that the
// publish queue shows and the user may retry or remove.
class UploadManager : public QObject
{
    Q_OBJECT

public:
    static UploadManager *getInstance();

    // Restores the saved queue, once per process: on the main window's first
    // show. Later calls are refused, since the tasks are already queued.
    void initUploadTasks();

private:
    UploadManager();
    Q_DISABLE_COPY(UploadManager)

    void loadUploadDataInfos();
    void writeUploadConfig();
    QJsonArray buildUploadArray() const;
    void parseUploadArray(const QJsonValue &array);
    static void parseUploadTaskInfo(const QJsonObject &object, UploadTaskInfo &info);
    void restoreOneUploadTask(const UploadTaskInfo &saved);

    // Waiting (0) and failed (2) tasks, in arrival order.
    std::vector<std::unique_ptr<UploadTaskInfo>> m_vecWaitUploadWork;
    QString m_strCacheDir;
    QString m_strConfigPath;
    QList<UploadTaskInfo> m_listPersisted;
    QList<UploadTaskInfo> m_listRestore;
    bool m_bTasksRestored = false;
};
