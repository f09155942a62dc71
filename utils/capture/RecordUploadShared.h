#pragma once

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

// What every uploader of the process shares: the storage bucket, fetched
// once per process by one uploader while the others wait for the same
// request, and the set of uploaders whose put has ended (so that late calls
// of a put are dropped). Callable from any thread.
class RecordUploadShared
{
public:
    enum class BucketTurn { Known, Ask, Wait };

    static RecordUploadShared &instance();

    // Known: the bucket is known. Ask: the uploader asks for it and is told
    // the outcome like the waiters. Wait: it is told once the asking one
    // hears. The outcome comes as the uploader's queued call
    // "onBucketSettled(bool)".
    BucketTurn joinBucket(QObject *uploader);
    // The asking uploader's outcome; a success fills the bucket.
    void bucketAnswered(QObject *uploader, bool ok, const QString &bucket, const QString &region);
    // An uploader going away: it waits no more; when it was asking, the
    // waiters are told of a failure.
    void leave(QObject *uploader);
    void bucket(QString *name, QString *region) const;

    // False when the uploader's put had already ended.
    bool markFinished(const QObject *uploader);
    bool isFinished(const QObject *uploader) const;
    // True when the uploader was in the set.
    bool unmarkFinished(const QObject *uploader);

private:
    void settleWaiters(bool ok);

    mutable QMutex m_bucketMutex;
    bool m_bucketKnown = false;
    QString m_bucket;
    QString m_region;
    QObject *m_asking = nullptr;
    QVector<QObject *> m_waiting;

    mutable QMutex m_finishedMutex;
    QSet<const QObject *> m_finished;
};
