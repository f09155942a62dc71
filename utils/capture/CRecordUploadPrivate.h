#pragma once

#include "CosPutClient.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class QThread;

namespace VyoEngine {
class WebProxyEngine;
}

// The worker of CRecordUpload: the exchanges with the web service (bucket,
// temporary credentials, start report, outcome report) on a thread of its
// own, and the put of the file into object storage.
//
// Threads: the object itself, getUploadSts, cancel and isUploading run on
// the caller's thread. The reply slots, the put and its callbacks run on the
// worker thread. The four public signals come from either.
class CRecordUploadPrivate : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxFileBytes = 10LL * 1024 * 1024 * 1024;

    explicit CRecordUploadPrivate(QObject *parent = nullptr);
    // Cancels a running put and waits for its end; nothing is emitted after.
    ~CRecordUploadPrivate() override;

    // False at once for a missing or too large file (with sigErrorInfo -4);
    // otherwise true, and the chain goes on: the bucket when it is not yet
    // known (a request of another uploader is waited for), then the
    // credentials.
    bool getUploadSts(const QString &filePath, const QString &coverPath, const QString &title,
                      const QString &description, const QString &duration, const QString &level, int screenScale,
                      const QString &teamId, const QString &spaceId, const QString &resourceId);
    bool cancel();
    bool isUploading() const;

    // The put's done call (worker thread): reports the outcome once.
    static void UploadDone(const std::shared_ptr<CosPutClient> &context, void *userData);

signals:
    void sigUploadStarted(const QString &strId, int iStatus);
    void sigUploadProcess(uint64_t total, uint64_t transfered);
    void sigUploadFinished(int code);
    void sigErrorInfo(int code, const QString &info);

    void sigRequestBucketInfo(const QString &teamId, const QString &spaceId);
    void sigRequestStsInfo(const QString &fileName, qint64 fileSize, const QString &teamId, const QString &spaceId);
    void sigUploadCosFileFinished(const QString &videoId, const QString &title, const QString &description,
                                  const QString &status, const QString &teamId, const QString &spaceId);

private slots:
    // The shared bucket request ended (caller's thread).
    void onBucketSettled(bool ok);

private:
    friend void ProgressCallback(CRecordUploadPrivate *worker, quint64 transferred, quint64 total, void *userData);

    void onGetBucketInfoReply(const QString &reply);
    void onGetStsInfoReply(const QString &reply);
    void onUploadCosFileStarted(const QString &reply);
    void onUploadCosFileFinish(const QString &reply);
    void requestCredentials();
    void startCosUpload();
    std::shared_ptr<CosPutClient> putContext() const;
    void reportOutcome(const QString &status, int code);

    mutable QMutex m_contextMutex;
    std::shared_ptr<CosPutClient> m_putContext;
    VyoEngine::WebProxyEngine *m_engine;
    QString m_secretId;
    QString m_secretKey;
    QString m_sessionToken;
    QString m_objectKey;
    QString m_filePath;
    QString m_title;
    QString m_description;
    QString m_level;
    QString m_duration;
    QString m_teamId;
    QString m_spaceId;
    QString m_resourceId;
    QString m_coverPath;
    QString m_videoId;
    qint64 m_expiredTime = 0;
    qint64 m_startTime = 0;
    qint64 m_fileSize = 0;
    int m_screenScale = 0;
    QThread *m_thread;
    std::atomic_bool m_closing{false};
};

// The put's progress call (worker thread), dropped once the put has ended.
void ProgressCallback(CRecordUploadPrivate *worker, quint64 transferred, quint64 total, void *userData);
