#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class CosUploadTask;
class GetCloudFileInfoTask;
class QueryFileTransitionStateTask;

// The requests of one file that run on the interface thread: its upload to
// the cloud disk, the query of its conversion state with the pause between
// polls, and the read of the converted file's information, at most one of
// each. It stands alone because the requests only report, through its
// signals; what follows each report is the processor's to decide.
class FileCloudRequests : public QObject
{
    Q_OBJECT

public:
    explicit FileCloudRequests(int pollMs, QObject *parent = nullptr);

    void setPollInterval(int ms) { m_queryTimer.setInterval(ms); }
    // Each replaces a request of its kind that still runs.
    void upload(const QString &path);
    void queryState(const QString &fileId, bool newWebService);
    void readInfo(const QString &fileId, bool newWebService);
    // The state is asked again after the poll interval (pollDue).
    void pollLater() { m_queryTimer.start(); }
    void stopPolling() { m_queryTimer.stop(); }
    // The upload handed over its keys; the information arrived.
    void uploadDone();
    void infoDone();
    // Ends every request; nothing they send is reported any more.
    void stop();

signals:
    void uploadProgress(qulonglong bytesSent, qulonglong bytesTotal);
    // The uploaded file's keys, for its registration.
    void uploadNotified(const QString &first, const QString &second);
    void uploadFailed();
    // The state query or the information request failed.
    void queryFailed();
    void queryFinished(const QString &fileId, int state);
    void infoFinished(const QString &rootPath, const QString &fileData);
    // A request was refused for its access token.
    void tokenRefused();
    void pollDue();

private:
    QPointer<CosUploadTask> m_cosUploadTask;
    QPointer<QueryFileTransitionStateTask> m_queryStateTask;
    QPointer<GetCloudFileInfoTask> m_getInfoTask;
    QTimer m_queryTimer;
};
