#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVector>

#include <memory>

class QFile;

namespace VyoPainterBase {

class VyoNetworkAccessManager;

// Fetches one resource into memory or into a file at a save path: the body
// is staged in "<save path>.partial" and moved over the save path only once
// it is complete and matches its MD5, so a failed download keeps the old
// file. Reads in 50 ms slices, optionally rate-limited, measures its speed,
// follows redirects that keep to the address rule (a bounded number of hops)
// and ends a stalled transfer after a time-out. Every start fetches the
// whole body again. Runs on its owner's thread, which needs an event loop.
class VyoAssistFileDownloader : public QObject
{
    Q_OBJECT

public:
    // Codes of error() beyond the QNetworkReply::NetworkError values.
    enum ErrorCode : int {
        ErrorOpenFile = 0,
        ErrorMemory = 1000,
        ErrorChecksum = 1001,
        ErrorAddress = 1002,
    };

    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr int kDefaultMaxRedirects = 10;

    explicit VyoAssistFileDownloader(QObject *parent = nullptr);
    VyoAssistFileDownloader(const QUrl &url, QObject *parent = nullptr);
    VyoAssistFileDownloader(const QUrl &url, const QString &savePath, QObject *parent = nullptr);
    ~VyoAssistFileDownloader() override;

    void setIdAndUrl(const QString &id, const QUrl &url);
    void setSavePath(const QString &path);
    // Lower-case hex; empty checks nothing.
    void setExpectedMd5(QByteArray md5) { m_expectedMd5 = md5; }
    void setRateLimit(qint64 bytesPerSecond);
    void setCalcSpeed(bool on);
    // A transfer without a byte for this long ends with TimeoutError.
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }
    void setMaxRedirects(int hops) { m_maxRedirects = hops; }

    bool isRunning() const;
    QByteArray downloadedData() const { return m_downloadedData; }
    QString savePath() const { return m_savePath; }
    QUrl url() const { return m_url; }
    QString errorString() const { return m_errorString; }

    // Addresses always fetched from the network and never cached; process
    // wide, GUI thread.
    static void addNoCacheUrl(const QString &url);
    static bool isNoCacheUrl(const QString &url);
    static bool isRedirectStatus(int status);

signals:
    void contentLengthChanged(quint64 size);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadSpeed(qint64 bytes, qint64 ms);
    void finished(QString id);
    void signalLogResponse(int code, bool fromCache, QUrl url, QList<QNetworkReply::RawHeaderPair> rawHeader);
    void error(QString id, int errorCode, QString errorString);
    void signalUnexpectedSslError(QList<int> sslErrors);
    // Starts (again, from the first byte).
    void download(QNetworkRequest::CacheLoadControl cacheLoadControl = QNetworkRequest::PreferNetwork);
    void abort();

private slots:
    void startDownload(QNetworkRequest::CacheLoadControl cacheLoadControl);
    void abortDownload();
    void retryDownload();
    void copeZeroByteFile(QNetworkReply *reply);
    void onGetPartialContent();
    void copeError(QNetworkReply::NetworkError code);
    void calcSpeed();
    void onStalled();

private:
    void setUp();
    void start(QNetworkRequest::CacheLoadControl cacheLoadControl);
    // Stops listening to the running reply and aborts it.
    void dropReply();
    bool openStagingFile();
    void scheduleTransfer();
    void cancelScheduleTransfer();
    void parseContentSize();
    void copeRedirecting(QNetworkReply *reply);
    void onGetReply(QNetworkReply *reply, bool reportProgress);
    // False after error() when the body does not match.
    bool checkMd5();
    QByteArray computeMd5() const;
    void fail(int code, const QString &text);
    void stopTimers();

    VyoNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    qint64 m_rateLimit = 0;
    QElapsedTimer m_rateClock;
    bool m_transferScheduled = false;
    QTimer *m_transferTimer = nullptr;
    QTimer *m_stallTimer = nullptr;
    QUrl m_url;
    qint64 m_contentLength = -1;
    QString m_savePath;
    QByteArray m_expectedMd5;
    QByteArray m_downloadedData;
    std::shared_ptr<QFile> m_partialFile;
    bool m_calcSpeed = false;
    qint64 m_bytesReceived = 0;
    QPointer<QTimer> m_speedTimer;
    QVector<QPair<QDateTime, qint64>> m_speedSamples;
    QString m_errorString;
    QString m_id;
    int m_timeoutMs = kDefaultTimeoutMs;
    int m_maxRedirects = kDefaultMaxRedirects;
    int m_redirects = 0;
};

} // namespace VyoPainterBase
