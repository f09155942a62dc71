#pragma once

#include <QObject>
#include <QString>

class CloudDiskRequest;

// The converted cloud file's information (GET /api/v1/disk/file/info?fileId=):
// its root path and its information text (JSON). Lives on the calling thread
// (the interface thread); run() returns at once and exactly one signal
// follows, queued, unless aborted. Both values of useNewWebService ask the
// same route: the service has one form of it.
class GetCloudFileInfoTask : public QObject
{
    Q_OBJECT
public:
    GetCloudFileInfoTask(QString fileId, bool useNewWebService, QObject *parent = nullptr);

    void run();
    // Ends it without any further signal.
    void abort();

signals:
    void signalGetInfoFinished(const QString &rootPath, const QString &fileData);
    void signalGetInfoFailed();
    void signalShouldRefreshAccessToken();

private:
    QString m_strFileId;
    CloudDiskRequest *m_request;
};
