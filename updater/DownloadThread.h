#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QReadWriteLock>
#include <QUrl>

class QFile;
class QTimer;
class VyoNetworkAccessManager;

// One byte range of a download (or, after a fall-back, the whole file as one
// plain stream), fetched by its own request on its control's manager and written
// into the shared target file as the data arrives. Despite the name it has no
// thread of its own: it lives on the thread of its DownloadControl, and all of
// its members run there.
//
// A ranged answer is taken only with status 206 and a Content-Range that
// names exactly the range (rangeRefused otherwise, and the control falls back
// to one stream); a body longer or shorter than announced fails the range.
// Redirects are followed only to https on the allowed origin, ten at most.
class DownloadThread : public QObject
{
    Q_OBJECT

public:
    enum State { Idle = 0, Downloading = 1, Finished = 2, Failed = 4 };

    // The manager outlives the range; its replies are the range's.
    DownloadThread(VyoNetworkAccessManager *manager, int stallCheckMs, QObject *parent = nullptr);

    int state() const { return m_state; }
    // Ends the request without a signal; nothing more is written.
    void halt();

public slots:
    // The range [startPoint, endPoint) of a file of totalSize bytes.
    void startDownload(int threadIndex, const QString &downloadUrl, QFile *downloadFile, qint64 startPoint,
                       qint64 endPoint, qint64 totalSize);
    // The whole file from offset 0, without a Range: expectedSize bytes
    // (-1: as many as come, up to maxSize).
    void startWholeDownload(int threadIndex, const QString &downloadUrl, QFile *downloadFile, qint64 expectedSize,
                            qint64 maxSize);
    qint64 getReadySize();

signals:
    void downloadStartSignal();
    void downloadFinishSignal(int threadIndex);
    void errorSignal(int threadIndex, const QString &errorString, bool isUploadLog);
    // The server did not answer the range as asked: the whole download
    // should go on as one stream.
    void rangeRefused(int threadIndex, const QString &why);
    void processChangeSignal();

private slots:
    void checkTimerTimeOut();
    void downloadStart();
    void downloadFinish();
    void downloadProcess();
    void downloadError(QNetworkReply::NetworkError code);

private:
    // Looks at the status and length headers once; false when the answer
    // was refused (and reported).
    bool checkHeaders();
    bool checkRangeHeaders(int status);
    void followRedirect();
    void fail(const QString &errorString, bool isUploadLog);
    void stopReply();
    qint64 expectedBytes() const;

    int m_state = Idle;
    QTimer *m_timer = nullptr;
    int m_stallCount = 0;
    qint64 m_lastReadySize = 0;
    int m_threadIndex = 0;
    QUrl m_downloadUrl;
    QFile *m_downloadFile = nullptr;
    qint64 m_startPoint = 0;
    qint64 m_endPoint = 0;
    qint64 m_totalSize = 0;
    bool m_whole = false;
    qint64 m_maxSize = 0;
    qint64 m_readySize = 0;
    VyoNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    bool m_headersChecked = false;
    int m_redirectCount = 0;
    QReadWriteLock m_lock;
};
