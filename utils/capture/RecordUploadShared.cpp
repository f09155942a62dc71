/*
 * Lets uploaders share one bucket request and remembers which of them have finished. The first to
 * call joinBucket while the bucket is unknown becomes the asker; its answer, or its leaving,
 * settles everyone on the waiting list. Each of the two states has its own mutex.
 */
#include "RecordUploadShared.h"

#include <QMutexLocker>

RecordUploadShared &RecordUploadShared::instance()
{
    static RecordUploadShared shared;
    return shared;
}

RecordUploadShared::BucketTurn RecordUploadShared::joinBucket(QObject *uploader)
{
    QMutexLocker lock(&m_bucketMutex);
    if (m_bucketKnown)
        return BucketTurn::Known;
    // The asker is listed too, so it hears the outcome by the same call.
    if (!m_waiting.contains(uploader))
        m_waiting.append(uploader);
    if (m_asking)
        return BucketTurn::Wait;
    m_asking = uploader;
    return BucketTurn::Ask;
}

void RecordUploadShared::bucketAnswered(QObject *uploader, bool ok, const QString &bucket, const QString &region)
{
    QMutexLocker lock(&m_bucketMutex);
    // A late answer still fills the bucket.
    if (ok && !m_bucketKnown) {
        m_bucket = bucket;
        m_region = region;
        m_bucketKnown = true;
    }
    // A failure also clears the asker, so the next joinBucket starts a new request.
    if (uploader == m_asking)
        settleWaiters(ok);
}

void RecordUploadShared::leave(QObject *uploader)
{
    QMutexLocker lock(&m_bucketMutex);
    m_waiting.removeAll(uploader);
    if (uploader == m_asking)
        settleWaiters(false);
}

// Queued calls: a waiter destroyed before its turn loses the call with it.
void RecordUploadShared::settleWaiters(bool ok)
{
    // Runs with the bucket mutex held; a direct call that came back into joinBucket would
    // deadlock.
    for (QObject *waiter : qAsConst(m_waiting))
        QMetaObject::invokeMethod(waiter, "onBucketSettled", Qt::QueuedConnection, Q_ARG(bool, ok));
    m_waiting.clear();
    m_asking = nullptr;
}

void RecordUploadShared::bucket(QString *name, QString *region) const
{
    QMutexLocker lock(&m_bucketMutex);
    *name = m_bucket;
    *region = m_region;
}

bool RecordUploadShared::markFinished(const QObject *uploader)
{
    QMutexLocker lock(&m_finishedMutex);
    if (m_finished.contains(uploader))
        return false;
    m_finished.insert(uploader);
    return true;
}

bool RecordUploadShared::isFinished(const QObject *uploader) const
{
    QMutexLocker lock(&m_finishedMutex);
    return m_finished.contains(uploader);
}

bool RecordUploadShared::unmarkFinished(const QObject *uploader)
{
    QMutexLocker lock(&m_finishedMutex);
    // Entries are keyed by address: one left behind would make a later uploader at the same
    // address count as finished.
    return m_finished.remove(uploader);
}
