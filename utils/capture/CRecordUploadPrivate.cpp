/*
 * Uploads a recording as a chain of requests in which each reply handler starts the next step and
 * an error reply ends the chain with sigErrorInfo. The handlers run on m_thread, where the web
 * client lives, while getUploadSts, cancel and isUploading can be called from other threads. The
 * put client is therefore shared through m_putContext under m_contextMutex. RecordUploadShared
 * holds what spans workers: the bucket, and the marks that tell which workers have finished their
 * put.
 */
#include "CRecordUploadPrivate.h"

#include "RecordUploadShared.h"
#include "WebProxyEngine.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>
#include <QtDebug>

namespace {

// Any reply holding "errorString" is a failure and is not read.
bool isErrorReply(const QString &reply)
{
    return reply.contains(QLatin1String("errorString"));
}

QJsonObject replyData(const QString &reply)
{
    // Broken JSON or a missing "data" gives an empty object, so later reads yield empty texts and
    // zeros.
    return QJsonDocument::fromJson(reply.toUtf8()).object().value(QStringLiteral("data")).toObject();
}

} // namespace

CRecordUploadPrivate::CRecordUploadPrivate(QObject *parent)
    : QObject(parent), m_engine(VyoEngine::WebProxyEngine::createInstance(nullptr)), m_thread(new QThread(this))
{
    // Qt moves only objects without a parent. From here on, queued calls to the client run on
    // m_thread.
    m_engine->moveToThread(m_thread);
    // Direct: the replies are handled on the client's thread.
    connect(m_engine, &VyoEngine::WebProxyEngine::sigBucketInfo, this, &CRecordUploadPrivate::onGetBucketInfoReply,
            Qt::DirectConnection);
    connect(m_engine, &VyoEngine::WebProxyEngine::sigStsInfo, this, &CRecordUploadPrivate::onGetStsInfoReply,
            Qt::DirectConnection);
    connect(m_engine, &VyoEngine::WebProxyEngine::sigUploadCosFileStarted, this,
            &CRecordUploadPrivate::onUploadCosFileStarted, Qt::DirectConnection);
    connect(m_engine, &VyoEngine::WebProxyEngine::sigUploadCosFileFinish, this,
            &CRecordUploadPrivate::onUploadCosFileFinish, Qt::DirectConnection);
    // The requests use the default connection: emitted from another thread they are queued to the
    // client, emitted on m_thread they run at once.
    connect(this, &CRecordUploadPrivate::sigRequestBucketInfo, m_engine,
            &VyoEngine::WebProxyEngine::requestBucketInfo);
    connect(this, &CRecordUploadPrivate::sigRequestStsInfo, m_engine, &VyoEngine::WebProxyEngine::requestStsInfo);
    connect(this, &CRecordUploadPrivate::sigUploadCosFileFinished, m_engine,
            &VyoEngine::WebProxyEngine::uploadCosFileFinished);
    m_thread->start(QThread::InheritPriority);
}

// Must not run on m_thread: the blocking call and the wait below would then wait for their own
// thread.
CRecordUploadPrivate::~CRecordUploadPrivate()
{
    // Set first, so progress and done calls that still arrive during the shutdown return without
    // reporting.
    m_closing = true;
    RecordUploadShared::instance().leave(this);
    disconnect(m_engine, nullptr, this, nullptr);
    // The put and the client belong to the worker thread: ended there (the
    // put's done call runs within the cancel) and deleted when it stops.
    QMetaObject::invokeMethod(
        m_engine,
        [this] {
            // The pointer is taken out under the lock but cancelled after it, so the mutex is not
            // held while the done call runs.
            std::shared_ptr<CosPutClient> context;
            {
                QMutexLocker lock(&m_contextMutex);
                context.swap(m_putContext);
            }
            if (context)
                context->cancel();
            m_engine->deleteLater();
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // Marks are kept by address, and a later worker may get the same one. Removed last, when the
    // stopped thread can no longer set it.
    RecordUploadShared::instance().unmarkFinished(this);
}

bool CRecordUploadPrivate::getUploadSts(const QString &filePath, const QString &coverPath, const QString &title,
                                        const QString &description, const QString &duration, const QString &level,
                                        int screenScale, const QString &teamId, const QString &spaceId,
                                        const QString &resourceId)
{
    // A mark left by this worker's previous upload would make the callbacks drop the progress and
    // outcome of the new one.
    if (RecordUploadShared::instance().unmarkFinished(this))
        qInfo() << "remove!!!";
    // Stored before the first request goes out, as the reply handlers read these members on
    // m_thread.
    m_filePath = filePath;
    m_coverPath = coverPath;
    m_title = title;
    m_description = description;
    m_level = level;
    m_duration = duration;
    m_screenScale = screenScale;
    m_teamId = teamId;
    m_spaceId = spaceId;
    m_resourceId = resourceId;

    const QFileInfo file(filePath);
    // A folder exists too, but cannot be put as one object.
    if (!file.exists() || !file.isFile()) {
        const QString text = QStringLiteral("file  %1  is not exists").arg(filePath);
        qWarning().noquote() << text;
        emit sigErrorInfo(-4, text);
        return false;
    }
    m_fileSize = file.size();
    // A file of exactly MaxFileBytes still passes.
    if (m_fileSize > MaxFileBytes) {
        const QString text = QStringLiteral("file  %1  is too large to upload").arg(filePath);
        qWarning().noquote() << text;
        emit sigErrorInfo(-4, text);
        return false;
    }

    // A known bucket lets the chain go straight to the credentials. Otherwise one worker asks and
    // the others wait, and onBucketSettled carries on from there.
    switch (RecordUploadShared::instance().joinBucket(this)) {
    case RecordUploadShared::BucketTurn::Known:
        requestCredentials();
        break;
    case RecordUploadShared::BucketTurn::Ask:
        emit sigRequestBucketInfo(teamId, spaceId);
        break;
    case RecordUploadShared::BucketTurn::Wait:
        qInfo() << "AAAAA-- waiting for the bucket request of another upload";
        break;
    }
    return true;
}

void CRecordUploadPrivate::onBucketSettled(bool ok)
{
    // getUploadSts has normally returned true by now, so the signal is the only way to tell the
    // caller.
    if (!ok) {
        qWarning() << "request bucket failure";
        emit sigErrorInfo(-4, QStringLiteral("request bucket failure"));
        return;
    }
    requestCredentials();
}

void CRecordUploadPrivate::requestCredentials()
{
    // Credentials are requested for each upload, unlike the bucket. Only the file's name is sent,
    // not its local path.
    emit sigRequestStsInfo(QFileInfo(m_filePath).fileName(), m_fileSize, m_teamId, m_spaceId);
}

bool CRecordUploadPrivate::cancel()
{
    // The own reference keeps the put client alive through both calls, even if the worker thread
    // replaces m_putContext meanwhile.
    const std::shared_ptr<CosPutClient> context = putContext();
    // Read before the cancel request, which could change the answer. Before the put exists the
    // result is false.
    const bool uploading = context && context->isInProgress();
    if (context)
        context->requestCancel();
    return uploading;
}

bool CRecordUploadPrivate::isUploading() const
{
    const std::shared_ptr<CosPutClient> context = putContext();
    return context && context->isInProgress();
}

std::shared_ptr<CosPutClient> CRecordUploadPrivate::putContext() const
{
    QMutexLocker lock(&m_contextMutex);
    return m_putContext;
}

void CRecordUploadPrivate::onGetBucketInfoReply(const QString &reply)
{
    if (isErrorReply(reply)) {
        qWarning().noquote() << "get bucket info error :" << reply;
        emit sigErrorInfo(-5, reply);
        // A failure has to be passed on as well, or workers waiting for this answer would stay
        // waiting.
        RecordUploadShared::instance().bucketAnswered(this, false, QString(), QString());
        return;
    }
    qInfo().noquote() << "bucket info:" << reply;
    const QJsonObject bucket = replyData(reply).value(QStringLiteral("bucket")).toObject();
    RecordUploadShared::instance().bucketAnswered(this, true, bucket.value(QStringLiteral("Bucket")).toString(),
                                                  bucket.value(QStringLiteral("Region")).toString());
}

void CRecordUploadPrivate::onGetStsInfoReply(const QString &reply)
{
    if (isErrorReply(reply)) {
        qWarning().noquote() << "get sts info error :" << reply;
        emit sigErrorInfo(-6, reply);
        return;
    }
    // The temporary credentials never reach the log.
    qInfo() << "sts info:";
    const QJsonObject data = replyData(reply);
    const QJsonObject token = data.value(QStringLiteral("token")).toObject();
    const QJsonObject credentials = token.value(QStringLiteral("credentials")).toObject();
    m_secretId = credentials.value(QStringLiteral("tmpSecretId")).toString();
    m_secretKey = credentials.value(QStringLiteral("tmpSecretKey")).toString();
    m_sessionToken = credentials.value(QStringLiteral("sessionToken")).toString();
    m_objectKey = data.value(QStringLiteral("cosPath")).toString();
    // JSON numbers are read as doubles, which hold whole numbers exactly up to 2^53, so the time
    // stamps survive the detour.
    m_expiredTime = qint64(token.value(QStringLiteral("expiredTime")).toDouble());
    m_startTime = qint64(token.value(QStringLiteral("startTime")).toDouble());
    // Called directly, without a signal, because this handler already runs on the client's thread.
    // The report comes before the put, since its reply brings the video id.
    m_engine->uploadCosFileStart(QString(), m_title, m_description, m_objectKey, QString::number(m_fileSize),
                                 m_duration, m_level, m_screenScale, m_teamId, m_spaceId, m_resourceId);
}

void CRecordUploadPrivate::onUploadCosFileStarted(const QString &reply)
{
    if (isErrorReply(reply)) {
        qWarning().noquote() << "upload started info error :" << reply;
        // Without a video id there is nothing to report an outcome for, so no put is started.
        emit sigErrorInfo(-8, reply);
        return;
    }
    qInfo().noquote() << "upload started info:" << reply;
    // Has to be stored before the put starts: reportOutcome sends it when the put is done.
    m_videoId = replyData(reply).value(QStringLiteral("resourceId")).toString();
    emit sigUploadStarted(m_videoId, 2);
    startCosUpload();
    m_engine->modifyConvertImage(m_videoId, m_coverPath, m_teamId, m_spaceId);
}

void CRecordUploadPrivate::startCosUpload()
{
    CosPutClient::Credentials credentials;
    credentials.secretId = m_secretId;
    credentials.secretKey = m_secretKey;
    credentials.sessionToken = m_sessionToken;
    credentials.startTime = m_startTime;
    credentials.expiredTime = m_expiredTime;
    // Deleted on this thread, whichever thread drops the last reference.
    const std::shared_ptr<CosPutClient> context(new CosPutClient(credentials),
                                                [](CosPutClient *client) { client->deleteLater(); });
    {
        // Published before start, so cancel and isUploading on other threads can reach the put
        // from its first moment.
        QMutexLocker lock(&m_contextMutex);
        m_putContext = context;
    }
    QString bucket;
    QString region;
    // The bucket is settled by now, because credentials are requested only once it is known.
    RecordUploadShared::instance().bucket(&bucket, &region);
    // The done call goes to the client itself; a strong reference in it could keep the client
    // alive for good.
    const std::weak_ptr<CosPutClient> weak = context;
    context->start(
        bucket, region, m_objectKey, m_filePath,
        [this](quint64 transferred, quint64 total) { ProgressCallback(this, transferred, total, nullptr); },
        [this, weak] { UploadDone(weak.lock(), this); });
}

void ProgressCallback(CRecordUploadPrivate *worker, quint64 transferred, quint64 total, void *)
{
    if (worker->m_closing || RecordUploadShared::instance().isFinished(worker)) {
        qInfo() << "done!!!";
        return;
    }
    // The order changes here: the put gives transferred first, the signal total first. 5 of 20
    // bytes goes out as (20, 5).
    emit worker->sigUploadProcess(total, transferred);
}

void CRecordUploadPrivate::UploadDone(const std::shared_ptr<CosPutClient> &context, void *userData)
{
    auto *worker = static_cast<CRecordUploadPrivate *>(userData);
    // markFinished accepts a worker once per upload, so a second done call reports nothing.
    // Closing is tested first, so a worker being destroyed is not marked.
    if (worker->m_closing || !context || !RecordUploadShared::instance().markFinished(worker)) {
        qInfo() << "done!!!";
        return;
    }
    const CosPutClient::Result result = context->result();
    if (result.success) {
        qInfo().noquote() << "succ Result:" << result.describe();
        worker->reportOutcome(QStringLiteral("3"), 3);
        return;
    }
    qWarning().noquote() << "ErrorMsg=" << result.errorMessage;
    qWarning().noquote() << "HttpStatus=" << result.httpStatus;
    qWarning().noquote() << "ErrorCode=" << result.errorCode;
    qWarning().noquote() << "ErrorMsg=" << result.errorMessage;
    qWarning().noquote() << "ResourceAddr=" << result.resourceAddress;
    qWarning().noquote() << "XCosRequestId=" << result.requestId;
    qWarning().noquote() << "XCosTraceId=" << result.traceId;
    // A request id means the storage service answered, which gives -1 even if the text speaks of a
    // cancel. Without an id, a text holding "cancel" gives 1, and one such as "connection timed
    // out" gives 2. The match is case-sensitive, so it depends on the put client's wording.
    if (!result.requestId.isEmpty())
        worker->reportOutcome(QStringLiteral("0"), -1);
    else if (result.errorMessage.contains(QLatin1String("cancel")))
        worker->reportOutcome(QStringLiteral("1"), 1);
    else
        worker->reportOutcome(QStringLiteral("0"), 2);
}

void CRecordUploadPrivate::reportOutcome(const QString &status, int code)
{
    // The status is for the web service, the code for the receivers: both kinds of failure are "0"
    // to the service but -1 or 2 here. The code goes out without waiting for the service's reply.
    emit sigUploadCosFileFinished(m_videoId, m_title, m_description, status, m_teamId, m_spaceId);
    emit sigUploadFinished(code);
}

void CRecordUploadPrivate::onUploadCosFileFinish(const QString &reply)
{
    if (isErrorReply(reply)) {
        qWarning().noquote() << "upload finished info error :" << reply;
        // sigUploadFinished has already been emitted, so a failed outcome report adds this code
        // but does not change the put's result.
        emit sigErrorInfo(-8, reply);
        return;
    }
    qInfo().noquote() << "upload finished info:" << reply;
    emit sigErrorInfo(8, reply);
}
