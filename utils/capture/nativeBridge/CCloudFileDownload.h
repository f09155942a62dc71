#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

// Fetches one cloud-disk file into a path the user chose, on a worker thread
// of its own. The body streams to "<save path>.html" as it arrives and takes
// the chosen name only when the transfer ended with a 2xx answer (redirects
// are not followed); a failed transfer removes the temporary file and reports
// sigDownloadFailed. sigDownloadFileFinish follows every end; the worker
// thread then stops and both objects are released. Build it without parent;
// every slot runs on the worker thread.
class CCloudFileDownload : public QObject
{
    Q_OBJECT

public:
    CCloudFileDownload(const QString &url, const QString &savePath, QObject *parent = nullptr);
    explicit CCloudFileDownload(QObject *parent = nullptr);

    QString url() const;
    void setUrl(const QString &url);
    QString savePath() const;
    void setSavePath(const QString &savePath);
    // The user confirmed replacing a file at the save path: the download
    // takes its place in one step. Otherwise an existing file is kept and the
    // download gets a name of its own beside it. Before the start.
    void setReplaceExisting(bool replace);

signals:
    void sigDownloadFileFinish();
    void sigNewDownload();
    void sigDownloadSlider(qint64 total, qint64 received);
    // The transfer failed; nothing was left at the save path.
    void sigDownloadFailed(const QString &savePath, const QString &reason);
    // The file is complete at finalPath (the save path unless a file there was kept).
    void sigDownloadSucceeded(const QString &finalPath);

public slots:
    void slotStartDownload();

private:
    void build();
    void readHeader();
    void writeAvailable();
    void onFinished();
    QString placeFile();

    QNetworkAccessManager *m_pManager = nullptr;
    QPointer<QNetworkReply> m_pReply;
    QThread *m_pThread = nullptr;
    QFile m_tempFile;
    qint64 m_totalBytes = 0;
    qint64 m_receivedBytes = 0;
    QString m_strUrl;
    QString m_strSavePath;
    bool m_bReplaceExisting = false;
};
