#pragma once

#include <QObject>
#include <QString>

class CloudDiskRequest;

// Uploads one local file into the user's cloud-disk object storage
// (PUT /api/v1/disk/object?name=<file name>, the file streamed from disk as
// the body). Lives on the thread that calls run() (the interface thread);
// reports later, queued: progress, then exactly one of the notification
// (object key, name), the failure or the token refusal. A file over
// MaxUploadBytes, a vanished or unreadable one fails without sending.
class CosUploadTask : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxUploadBytes = 1024LL * 1024 * 1024;

    explicit CosUploadTask(QString path, QObject *parent = nullptr);

    // Starts the upload; returns at once.
    void run();
    // Ends it without any further signal.
    void abort();

signals:
    void signalUploadProgress(qulonglong bytesSend, qulonglong bytesTotal);
    // The object key and the name; nothing follows.
    void signalNotifyUpload(const QString &first, const QString &second);
    void signalUploadFailed();
    // The service refused the access token; nothing else follows.
    void signalShouldRefreshToken();

private:
    void failLater();
    void reportProgress(qint64 sent, qint64 total);

    QString m_strPath;
    CloudDiskRequest *m_request;
    qint64 m_total = 0;
    qint64 m_reported = -1;
    bool m_bAborted = false;
};
