#pragma once

#include <QObject>
#include <QString>
#include <QVector>

class DownloadThread;
class QFile;
class QTimer;
class VyoNetworkAccessManager;

// Downloads one package: a HEAD request asks its size, then the file is
// fetched in contiguous byte ranges by concurrent requests on this object's
// thread (DownloadThread), each written into one preallocated target file
// as its data arrives. Progress is the sum of the ranges. The first failure
// ends the whole download. A server that does not answer the ranges as asked
// (or gives no size) gets one plain request for the whole file instead. The
// size is capped (a setting) and checked against the free disk space; every
// failure, also one found before the ranges start, ends with
// downloadErrorSignal or getDownloadFileSizeErrorSignal. The size probe and
// the whole download each have a deadline scaled to the size
// (UpdaterSettings::deadlineMs), beside the ranges' stall check. All members
// run on the thread of the object (the update's worker thread), which also
// destroys it. One network manager serves the probe and every range for the
// object's life: a manager ends Qt's network thread of its own when it is
// destroyed, which is not to happen once per request.
class DownloadControl : public QObject
{
    Q_OBJECT

public:
    enum State { Idle = 0, Downloading = 1, Finished = 3, Failed = 4 };

    explicit DownloadControl(QObject *parent = nullptr);
    ~DownloadControl() override;

    // False when refused (a download runs) or failed before the ranges
    // started; every failure but the refusal is also signalled.
    bool start(const QString &url, const QString &path, int threadCount);
    // The size announced by a HEAD request (redirects followed by the rule
    // of UpdateAddress), -1 on failure (signalled); 0 when none was given.
    qint64 getFileSize(const QString &url);

    int state() const { return m_state; }
    bool errorReported() const { return m_errorReported; }
    qint64 totalSize() const { return m_totalSize; }

signals:
    void getDownloadFileSizeErrorSignal(const QString &errorString);
    void downloadErrorSignal(const QString &errorString, bool isUploadLog);
    void downloadProcessChangeSignal(qint64 totalSize, qint64 readySize);
    void downloadFinishSignal();

private slots:
    void oneThreadDownloadFinish(int threadIndex);
    void downloadError(int threadIndex, const QString &errorString, bool isUploadLog);
    void downloadProcessChange();
    void rangeRefused(int threadIndex, const QString &why);
    void deadlinePassed();

private:
    DownloadThread *newThread();
    void startRanges();
    void startWhole();
    void finishFailed(const QString &errorString, bool isUploadLog);
    void dropThreads();

    int m_redirectCount = 0;
    int m_state = Idle;
    QString m_downloadUrl;
    QString m_downloadFilePath;
    int m_threadCount = 1;
    int m_remainingThreads = 0;
    QFile *m_downloadFile = nullptr;
    qint64 m_readySize = 0;
    qint64 m_totalSize = 0;
    bool m_sizeKnown = false;
    QVector<DownloadThread *> m_threads;
    QTimer *m_deadline = nullptr;
    VyoNetworkAccessManager *m_manager = nullptr;
    bool m_errorReported = false;
    qint64 m_maxPackageBytes = 0;
    int m_stallCheckMs = 0;
};
