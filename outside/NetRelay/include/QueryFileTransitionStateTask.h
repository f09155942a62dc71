#pragma once

#include <QObject>
#include <QString>

class CloudDiskRequest;

// One query of a cloud file's conversion state
// (GET /api/v1/disk/file/state?fileId=). Lives on the calling thread (the
// interface thread); run() returns at once and exactly one signal follows,
// queued, unless aborted. Both values of useNewWebService ask the same
// route: the service has one form of it.
class QueryFileTransitionStateTask : public QObject
{
    Q_OBJECT
public:
    QueryFileTransitionStateTask(QString fileId, bool useNewWebService, QObject *parent = nullptr);

    void run();
    // Ends it without any further signal.
    void abort();

signals:
    // 2 converted, 3 conversion failed, anything else still converting.
    void signalQuertyStateFinished(const QString &fileId, int state);
    void signalQueryFailed();
    void signalShouldRefreshAccessToken();

private:
    QString m_strFileId;
    CloudDiskRequest *m_request;
};
