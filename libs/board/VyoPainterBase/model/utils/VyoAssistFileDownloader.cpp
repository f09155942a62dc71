/*
 * Downloads one address at a time into memory or, when a save path is set, into a ".partial" file
 * that is renamed to the path at the end. start sends the request, readyRead schedules timed
 * slices in onGetPartialContent, and onGetReply checks the MD5, moves the file and emits finished.
 * Redirects go back through start, so each target passes the address check again. Failures end in
 * the error signal. m_reply names the current request: handlers compare their reply with it, which
 * keeps late signals of a dropped request from acting on the new one.
 */
#include "VyoAssistFileDownloader.h"

#include "VyoPainterBase/model/utils/VyoNetworkAccessManager.h"
#include "platform/ServiceAddress.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QtDebug>

#include <cstdio>
#include <limits>
#include <new>

namespace VyoPainterBase {

namespace {

// Arrivals are gathered for this long before one read, so a burst of readyRead signals costs a
// single slice.
const int kSliceMs = 50;
const int kSpeedTickMs = 1000;
// With one sample a second, the reported speed covers up to about five seconds.
const int kSpeedSamples = 5;
// A Content-Length above this is not trusted for presizing the body.
const qint64 kLargestPresize = 64ll * 1024 * 1024;

// One set for the whole process, built on first use and shared by all downloaders.
QSet<QString> &noCacheUrls()
{
    static QSet<QString> urls;
    return urls;
}

int httpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Status 0 means that no HTTP answer is there, as after an early abort. Redirects do not count as
// failures, so callers test for them separately.
bool failedStatus(QNetworkReply *reply)
{
    const int status = httpStatus(reply);
    return status == 0 || status >= 400 || reply->error() != QNetworkReply::NoError;
}

} // namespace

VyoAssistFileDownloader::VyoAssistFileDownloader(QObject *parent)
    : QObject(parent)
{
    setUp();
}

VyoAssistFileDownloader::VyoAssistFileDownloader(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
{
    setUp();
}

VyoAssistFileDownloader::VyoAssistFileDownloader(const QUrl &url, const QString &savePath, QObject *parent)
    : QObject(parent)
    , m_url(url)
{
    // setUp comes first because it creates the timers and the manager that the other methods use
    // without a null test.
    setUp();
    setSavePath(savePath);
}

VyoAssistFileDownloader::~VyoAssistFileDownloader()
{
    qDebug() << "VyoAssistFileDownloader::~VyoAssistFileDownloader" << m_url.toString();
    abortDownload();
    // The manager has no parent, so it has to be released here.
    m_manager->deleteLater();
}

void VyoAssistFileDownloader::setUp()
{
    // Lets the header list in signalLogResponse travel through queued connections.
    qRegisterMetaType<QList<QNetworkReply::RawHeaderPair>>("QList<QNetworkReply::RawHeaderPair>");
    m_manager = new VyoNetworkAccessManager;
    m_transferTimer = new QTimer(this);
    m_transferTimer->setSingleShot(true);
    m_transferTimer->setInterval(kSliceMs);
    connect(m_transferTimer, &QTimer::timeout, this, &VyoAssistFileDownloader::onGetPartialContent);
    m_stallTimer = new QTimer(this);
    m_stallTimer->setSingleShot(true);
    connect(m_stallTimer, &QTimer::timeout, this, &VyoAssistFileDownloader::onStalled);
    // An empty body brings no readyRead, so the slice step would not run for it; the manager's
    // finished signal covers that case.
    connect(m_manager, &QNetworkAccessManager::finished, this, &VyoAssistFileDownloader::copeZeroByteFile);
    connect(m_manager, &VyoNetworkAccessManager::signalSslErrors, this,
            &VyoAssistFileDownloader::signalUnexpectedSslError);
    // Requests to begin or stop come in as signals, so one emitted from another thread runs its
    // slot on the thread this object lives in.
    connect(this, &VyoAssistFileDownloader::download, this, &VyoAssistFileDownloader::startDownload);
    connect(this, &VyoAssistFileDownloader::abort, this, &VyoAssistFileDownloader::abortDownload);
}

void VyoAssistFileDownloader::setIdAndUrl(const QString &id, const QUrl &url)
{
    // Signals read m_id when they are emitted, so changing it during a download changes the id
    // that is reported.
    m_id = id;
    m_url = url;
}

void VyoAssistFileDownloader::setSavePath(const QString &path)
{
    m_savePath = path;
    // The staging file lies beside its target, so the final rename stays within one directory.
    // Nothing is opened until start.
    m_partialFile = std::make_shared<QFile>(path + QStringLiteral(".partial"));
}

void VyoAssistFileDownloader::setRateLimit(qint64 bytesPerSecond)
{
    m_rateLimit = bytesPerSecond;
    // Two seconds' worth of data may wait inside the reply; a full buffer makes Qt stop reading
    // from the socket, which is what slows the sender.
    if (m_reply)
        m_reply->setReadBufferSize(qint64(2.0 * double(bytesPerSecond)));
}

void VyoAssistFileDownloader::setCalcSpeed(bool on)
{
    m_calcSpeed = on;
    // Replaces an earlier timer, so repeated calls do not leave several running. The new one
    // stands still until start starts it.
    delete m_speedTimer.data();
    m_speedTimer = new QTimer(this);
    m_speedTimer->setInterval(kSpeedTickMs);
    connect(m_speedTimer, &QTimer::timeout, this, &VyoAssistFileDownloader::calcSpeed);
}

bool VyoAssistFileDownloader::isRunning() const
{
    return m_reply && m_reply->isRunning();
}

void VyoAssistFileDownloader::addNoCacheUrl(const QString &url)
{
    noCacheUrls().insert(url);
}

bool VyoAssistFileDownloader::isNoCacheUrl(const QString &url)
{
    // Matches the exact address string; a different query or spelling is another entry.
    return noCacheUrls().contains(url);
}

bool VyoAssistFileDownloader::isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307;
}

void VyoAssistFileDownloader::startDownload(QNetworkRequest::CacheLoadControl cacheLoadControl)
{
    // Reset here and not in start, because a redirect calls start directly and its count must last
    // through the chain.
    m_redirects = 0;
    start(cacheLoadControl);
}

void VyoAssistFileDownloader::abortDownload()
{
    // The reply stays connected, so the cancellation is reported through copeError, unlike in
    // dropReply.
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();
}

void VyoAssistFileDownloader::retryDownload()
{
    emit download(QNetworkRequest::PreferNetwork);
}

void VyoAssistFileDownloader::dropReply()
{
    QNetworkReply *previous = m_reply.data();
    // Cleared before the abort below, because the manager still announces the aborted reply and
    // copeZeroByteFile must not take it for the current one.
    m_reply = nullptr;
    if (!previous)
        return;
    // Disconnected before the abort so that replacing a request is not reported as a cancelled
    // download.
    disconnect(previous, nullptr, this, nullptr);
    if (!previous->isFinished())
        previous->abort();
    // Deleted later because this may run inside a signal of that same reply.
    previous->deleteLater();
}

bool VyoAssistFileDownloader::openStagingFile()
{
    if (m_partialFile->isOpen())
        m_partialFile->close();
    qDebug() << "save to:" << m_savePath;
    // The file at the save path stays until the new body replaces it.
    if (m_partialFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    fail(ErrorOpenFile, QStringLiteral("open file %1 error!").arg(m_savePath));
    return false;
}

void VyoAssistFileDownloader::start(QNetworkRequest::CacheLoadControl cacheLoadControl)
{
    // The old request goes first; its remaining signals could otherwise mix with the state that is
    // reset below.
    dropReply();
    stopTimers();
    QString why;
    // Tested before the staging file is opened, so a refused address leaves an existing partial
    // file untouched.
    if (!ServiceAddress::isAllowed(m_url, &why)) {
        qWarning() << "board download refused:" << m_url.toString(QUrl::RemoveUserInfo) << why;
        fail(ErrorAddress, tr("address refused: %1").arg(why));
        return;
    }
    if (!m_savePath.isEmpty() && m_partialFile && !openStagingFile())
        return;
    cancelScheduleTransfer();
    m_downloadedData.clear();
    m_bytesReceived = 0;
    // -1 stands for an unknown length until a Content-Length header arrives.
    m_contentLength = -1;

    QNetworkRequest request(m_url);
    if (isNoCacheUrl(m_url.url())) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // Overrides the caller's choice so that the test below adds the no-cache header for listed
        // addresses too.
        cacheLoadControl = QNetworkRequest::AlwaysNetwork;
    } else {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, cacheLoadControl);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    }
    if (cacheLoadControl == QNetworkRequest::AlwaysNetwork)
        request.setRawHeader("VYO-Cache-Control", "no-cache");
    m_reply = m_manager->get(request);

    if (m_calcSpeed && m_speedTimer) {
        m_speedSamples.clear();
        // A first sample of 0 bytes at the time of sending gives the first tick something to
        // measure against.
        m_speedSamples.append({QDateTime::currentDateTime(), 0});
        qDebug() << "request sent" << QDateTime::currentMSecsSinceEpoch();
        if (!m_speedTimer->isActive())
            m_speedTimer->start();
    }
    QNetworkReply *reply = m_reply.data();
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // Headers and data each restart the countdown, so m_timeoutMs limits the silence between
        // arrivals and not the whole download.
        m_stallTimer->start(m_timeoutMs);
        parseContentSize();
        // m_reply is tested again because parseContentSize emits signals whose receivers may have
        // ended the request. A limit of 0 gives size 0, which Qt takes as unlimited.
        if (m_reply)
            m_reply->setReadBufferSize(2 * m_rateLimit);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        m_stallTimer->start(m_timeoutMs);
        scheduleTransfer();
    });
    connect(reply, &QNetworkReply::errorOccurred, this, &VyoAssistFileDownloader::copeError);
    m_stallTimer->start(m_timeoutMs);
}

void VyoAssistFileDownloader::scheduleTransfer()
{
    // One pending slice is enough, since it reads whatever has arrived by the time it runs.
    if (m_transferScheduled)
        return;
    m_transferScheduled = true;
    m_transferTimer->start();
}

void VyoAssistFileDownloader::cancelScheduleTransfer()
{
    if (m_transferTimer->isActive())
        m_transferTimer->stop();
    m_transferScheduled = false;
}

void VyoAssistFileDownloader::onGetPartialContent()
{
    m_transferScheduled = false;
    if (!m_reply) {
        qDebug() << "VyoAssistFileDownloader::onGetPartialContent" << "reply is null";
        return;
    }
    QNetworkReply *reply = m_reply.data();
    // A slice may still be pending when the request fails. copeError reports such failures, so
    // nothing is emitted here.
    if (failedStatus(reply)) {
        qDebug() << "maybe aborted?";
        return;
    }
    // The body of a redirect answer must not end up in the download.
    if (isRedirectStatus(httpStatus(reply))) {
        copeRedirecting(reply);
        return;
    }
    const qint64 offset = m_bytesReceived;
    QByteArray slice;
    try {
        // Once the reply has finished, the rate limit no longer applies and the rest is read at
        // once.
        if (m_rateLimit <= 0 || reply->isFinished()) {
            slice = reply->readAll();
        } else {
            // The budget follows the time since the last slice, capped at one second. At 100000
            // bytes per second, 50 ms allow 5000 bytes; the first slice, with no clock running
            // yet, gets the full 100000.
            qint64 window = 1000;
            if (m_rateClock.isValid())
                window = qMin<qint64>(1000, m_rateClock.elapsed());
            m_rateClock.restart();
            const qint64 budget = window * m_rateLimit / 1000;
            slice = reply->read(qMin(budget, reply->bytesAvailable()));
        }
        m_bytesReceived += slice.size();
        if (m_savePath.isEmpty()) {
            // QByteArray is indexed by int here, so a body beyond 2147483647 bytes is thrown into
            // the handler below and reported as a memory error.
            const qint64 end = offset + slice.size();
            if (end > std::numeric_limits<int>::max())
                throw std::bad_alloc();
            if (m_downloadedData.size() < end)
                m_downloadedData.resize(int(end));
            m_downloadedData.replace(int(offset), slice.size(), slice);
        } else if (m_partialFile && m_partialFile->isOpen()) {
            m_partialFile->write(slice);
        }
    } catch (const std::bad_alloc &) {
        fail(ErrorMemory, tr("memory error"));
        return;
    }
    // Scheduled again even when nothing is waiting, because the end of the reply is noticed by
    // this step.
    if (!reply->isFinished() || reply->bytesAvailable() > 0) {
        scheduleTransfer();
        return;
    }
    onGetReply(reply, true);
}

void VyoAssistFileDownloader::parseContentSize()
{
    if (!m_reply) {
        qDebug() << "VyoAssistFileDownloader::parseContentSize" << "reply is null";
        return;
    }
    const QVariant header = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!header.isValid())
        return;
    m_contentLength = header.toLongLong();
    qDebug() << "file size:" << m_contentLength;
    // Receivers get 0 for a negative length, while m_contentLength keeps the raw value.
    emit contentLengthChanged(quint64(qMax<qint64>(0, m_contentLength)));
    // A server's claim does not size the body beyond what is sensible.
    if (m_contentLength <= 0 || !m_savePath.isEmpty() || m_contentLength > kLargestPresize)
        return;
    qDebug() << "resize m_downloadedData from" << m_downloadedData.size() << "to" << m_contentLength;
    try {
        // Reserves capacity without changing the size, so the array's length still reflects the
        // bytes stored so far.
        m_downloadedData.reserve(int(m_contentLength));
    } catch (const std::bad_alloc &) {
        fail(ErrorMemory, tr("memory error"));
    }
}

void VyoAssistFileDownloader::copeZeroByteFile(QNetworkReply *reply)
{
    const int status = httpStatus(reply);
    const bool fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    // Logged before the test below, so answers to dropped requests are logged as well.
    emit signalLogResponse(status, fromCache, reply->url(), reply->rawHeaderPairs());
    if (reply != m_reply)
        return;
    if (isRedirectStatus(status)) {
        copeRedirecting(reply);
        return;
    }
    if (reply->error() != QNetworkReply::NoError)
        return;
    // Limited to a declared length of 0; replies with a body are completed by onGetPartialContent.
    if (reply->hasRawHeader("Content-Length") && reply->rawHeader("Content-Length").trimmed().toLongLong() == 0
        && reply->bytesAvailable() == 0)
        onGetReply(reply, false);
}

void VyoAssistFileDownloader::copeRedirecting(QNetworkReply *reply)
{
    // Both the read step and the finished handler see a redirect: the first
    // follows it, the new start drops the reply.
    if (reply != m_reply)
        return;
    // Qt gives no target for 305: its Location is the one.
    QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty())
        target = QUrl::fromEncoded(reply->rawHeader("Location"));
    // Location may be relative, so it is resolved against the address that answered.
    const QUrl resolved = reply->url().resolved(target);
    qDebug() << "redirecting from" << reply->url().toString() << "to" << resolved.toString(QUrl::RemoveUserInfo);
    QString why;
    // With a limit of 3, the third redirect is followed and the fourth fails.
    if (++m_redirects > m_maxRedirects) {
        dropReply();
        fail(QNetworkReply::TooManyRedirectsError, tr("Network error: %1").arg(int(QNetworkReply::TooManyRedirectsError)));
        return;
    }
    const bool downgrade = reply->url().scheme() == QLatin1String("https") && resolved.scheme() != QLatin1String("https");
    // An empty target resolves to the reply's own address, so target itself is tested, not just
    // the resolved address. Going from https to another scheme is refused; http to https passes.
    if (target.isEmpty() || !target.isValid() || downgrade || !ServiceAddress::isAllowed(resolved, &why)) {
        qWarning() << "board download: redirect refused" << resolved.toString(QUrl::RemoveUserInfo) << why;
        dropReply();
        fail(QNetworkReply::InsecureRedirectError, tr("Network error: %1").arg(int(QNetworkReply::InsecureRedirectError)));
        return;
    }
    // m_url now holds the target, so a later retryDownload begins there.
    m_url = resolved;
    start(QNetworkRequest::PreferNetwork);
}

void VyoAssistFileDownloader::onGetReply(QNetworkReply *reply, bool reportProgress)
{
    if (reply != m_reply)
        return;
    reply->deleteLater();
    stopTimers();
    const int status = httpStatus(reply);
    qDebug() << "VyoAssistFileDownloader::onGetReply" << "statusCode: " << status << ", from cache?"
             << reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    if (failedStatus(reply)) {
        qDebug() << "error occurred, may aborted?";
        return;
    }
    if (isRedirectStatus(status))
        return;
    // Cleared before finished is emitted, so a second completion of the same reply returns at the
    // top and a receiver may start the next download.
    m_reply = nullptr;
    qDebug() << "finished" << QDateTime::currentMSecsSinceEpoch();
    m_speedSamples.clear();
    const bool toFile = m_partialFile && m_partialFile->isOpen();
    // Closing flushes the buffered bytes, which computeMd5 then reads back through a second QFile.
    if (toFile)
        m_partialFile->close();
    // The check comes before the rename, so a body with the wrong checksum does not replace the
    // file at the save path.
    if (!checkMd5())
        return;
    if (toFile) {
        // rename replaces the old file in one step.
        if (std::rename(QFile::encodeName(m_partialFile->fileName()).constData(),
                        QFile::encodeName(m_savePath).constData())
            != 0) {
            fail(ErrorOpenFile, QStringLiteral("open file %1 error!").arg(m_savePath));
            return;
        }
    }
    if (reportProgress)
        emit downloadProgress(m_bytesReceived, m_contentLength);
    emit finished(m_id);
}

bool VyoAssistFileDownloader::checkMd5()
{
    if (m_expectedMd5.isEmpty())
        return true;
    const QByteArray actual = computeMd5();
    if (actual == m_expectedMd5)
        return true;
    // Copied because the member is cleared before the message is built.
    const QByteArray expected = m_expectedMd5;
    m_expectedMd5.clear();
    m_downloadedData.clear();
    if (m_partialFile)
        m_partialFile->remove();
    fail(ErrorChecksum, tr("checksum mismatch: expected %1, received %2")
                            .arg(QString::fromLatin1(expected), QString::fromLatin1(actual)));
    return false;
}

QByteArray VyoAssistFileDownloader::computeMd5() const
{
    // The result is lower-case hex, and checkMd5 compares it byte for byte.
    if (m_savePath.isEmpty())
        return QCryptographicHash::hash(m_downloadedData, QCryptographicHash::Md5).toHex();
    QFile file(m_partialFile->fileName());
    // An unreadable file gives an empty result, which cannot equal the non-empty expected value
    // and so counts as a mismatch.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return hash.result().toHex();
}

void VyoAssistFileDownloader::copeError(QNetworkReply::NetworkError code)
{
    // The transfer timer is left alone; a slice still pending sees the failed reply and returns.
    stopTimers();
    m_errorString = tr("Network error: %1").arg(int(code));
    qDebug() << "VyoAssistFileDownloader::copeError" << (m_reply ? m_reply->url().toString() : QString())
             << m_errorString;
    emit error(m_id, int(code), m_errorString);
}

void VyoAssistFileDownloader::onStalled()
{
    if (!m_reply)
        return;
    qWarning() << "board download stalled for" << m_timeoutMs << "ms:" << m_url.toString(QUrl::RemoveUserInfo);
    // Dropped first, so the abort is not reported as a cancellation and the timeout is the one
    // error emitted.
    dropReply();
    fail(QNetworkReply::TimeoutError, tr("Network error: %1").arg(int(QNetworkReply::TimeoutError)));
}

void VyoAssistFileDownloader::calcSpeed()
{
    // With no earlier sample the tick measures against itself and reports 0 bytes over about 0 ms,
    // so receivers must expect a zero interval.
    if (m_speedSamples.isEmpty())
        m_speedSamples.append({QDateTime::currentDateTime(), m_bytesReceived});
    const QPair<QDateTime, qint64> oldest = m_speedSamples.first();
    const QDateTime now = QDateTime::currentDateTime();
    // Sends bytes and milliseconds and leaves the division to the receiver: 5000000 bytes over
    // 5000 ms are 1000000 per second.
    emit downloadSpeed(m_bytesReceived - oldest.second, oldest.first.msecsTo(now));
    emit downloadProgress(m_bytesReceived, m_contentLength);
    m_speedSamples.append({now, m_bytesReceived});
    // The tick at five seconds still measures from the start; its append makes six samples, the
    // first is removed, and the next tick measures from second one.
    if (m_speedSamples.size() > kSpeedSamples)
        m_speedSamples.removeFirst();
}

void VyoAssistFileDownloader::fail(int code, const QString &text)
{
    // Timers stop before the signal goes out, because a receiver may start a new download from its
    // slot and stopping later would halt the new timers.
    stopTimers();
    m_errorString = text;
    emit error(m_id, code, text);
}

void VyoAssistFileDownloader::stopTimers()
{
    m_stallTimer->stop();
    if (m_calcSpeed && m_speedTimer)
        m_speedTimer->stop();
}

} // namespace VyoPainterBase
