#pragma once

#include <QByteArray>
#include <QObject>
#include <QRunnable>
#include <QString>

#include <atomic>
#include <memory>

class QNetworkAccessManager;

// Fetches one file, or a numbered row of slide thumbnails, into local files
// on the global thread pool, which deletes the task. Addresses must be https
// (plain http only to loopback). run() runs on the pool thread; its signals
// reach the receiver queued, and it ends with exactly one of finished and
// failed. abort() may be called from any thread: the task then fails.
class DownloadFileTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    // url -> path; an empty path keeps the bytes in memory (at most 32 MiB)
    // and hands them over with signalDownloadedBytes before signalDownloadFinished.
    DownloadFileTask(QString url, QString path);
    // "<baseUrl>/<remotePrefix><n>.png" -> "<folder>/<localPrefix><n>.png"
    // for n from 1 to count; progress counts pictures.
    DownloadFileTask(QString baseUrl, QString remotePrefix, QString folder, QString localPrefix, int count);

    void run() override;
    void abort();
    // The flag abort sets: the pool deletes the task when it ends, so a
    // creator keeps this instead of the task.
    std::shared_ptr<std::atomic_bool> abortFlag() const { return m_aborted; }

signals:
    void signalDownloadProgress(qulonglong bytesDownload, qulonglong bytesTotal);
    void signalDownloadedBytes(const QByteArray &bytes);
    void signalDownloadFinished();
    void signalDownloadFailed();

private:
    void endFailed();
    bool fetch(QNetworkAccessManager &network, const QString &url, const QString &path, bool reportBytes);

    QString m_strUrl;
    QString m_strPath;
    QByteArray m_bytes;
    QString m_strRemotePrefix;
    QString m_strLocalPrefix;
    int m_iCount = 0;
    bool m_bThumbnails = false;
    std::shared_ptr<std::atomic_bool> m_aborted = std::make_shared<std::atomic_bool>(false);
};
