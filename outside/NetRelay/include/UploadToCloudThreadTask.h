#pragma once

#include <QObject>
#include <QRunnable>
#include <QString>

#include <atomic>
#include <memory>

// Registers an uploaded object as a file of the cloud disk, which starts its
// conversion (POST /api/v1/disk/file {"objectKey", "name"}). A runnable for
// the global thread pool, which deletes it; run() runs on the pool thread
// and its signals reach receivers queued; abort() may be called from any
// thread and ends it without a signal.
class UploadToCloudThreadTask : public QObject, public QRunnable
{
    Q_OBJECT
public:
    // The two texts of CosUploadTask::signalNotifyUpload, in the same order.
    UploadToCloudThreadTask(QString first, QString second);

    void run() override;
    void abort();
    // The flag abort sets: the pool deletes the task when it ends, so a
    // creator keeps this instead of the task.
    std::shared_ptr<std::atomic_bool> abortFlag() const { return m_aborted; }

signals:
    // The cloud file id on success; empty on failure.
    void signalUploadFinished(bool bSucc, const QString &fileIdStr);
    void signalShouldRefreshAccessToken();

private:
    QString m_strFirst;
    QString m_strSecond;
    std::shared_ptr<std::atomic_bool> m_aborted = std::make_shared<std::atomic_bool>(false);
};
