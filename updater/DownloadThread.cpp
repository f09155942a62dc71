#include "DownloadThread.h"

#include "HeaderValues.h"
#include "UpdateAddress.h"
#include "Utils.h"
#include "VyoNetworkAccessManager.h"

#include <QDebug>
#include <QFile>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr qint64 kReadBufferBytes = 256 * 1024;
constexpr qint64 kChunkBytes = 64 * 1024;

} // namespace

DownloadThread::DownloadThread(VyoNetworkAccessManager *manager, int stallCheckMs, QObject *parent)
    : QObject(parent), m_timer(new QTimer(this)), m_manager(manager)
{
    connect(this, &DownloadThread::downloadStartSignal, this, &DownloadThread::downloadStart);
    m_timer->setInterval(stallCheckMs);
    connect(m_timer, &QTimer::timeout, this, &DownloadThread::checkTimerTimeOut);
}

void DownloadThread::startDownload(int threadIndex, const QString &downloadUrl, QFile *downloadFile, qint64 startPoint,
                                   qint64 endPoint, qint64 totalSize)
{
    m_threadIndex = threadIndex;
    m_downloadUrl = QUrl(downloadUrl);
    m_downloadFile = downloadFile;
    m_startPoint = startPoint;
    m_endPoint = endPoint;
    m_totalSize = totalSize;
    m_whole = false;
    emit downloadStartSignal();
}

void DownloadThread::startWholeDownload(int threadIndex, const QString &downloadUrl, QFile *downloadFile,
                                        qint64 expectedSize, qint64 maxSize)
{
    m_threadIndex = threadIndex;
    m_downloadUrl = QUrl(downloadUrl);
    m_downloadFile = downloadFile;
    m_startPoint = 0;
    m_endPoint = expectedSize;
    m_totalSize = expectedSize;
    m_maxSize = maxSize;
    m_whole = true;
    emit downloadStartSignal();
}

qint64 DownloadThread::getReadySize()
{
    QReadLocker locker(&m_lock);
    return m_readySize;
}

qint64 DownloadThread::expectedBytes() const
{
    return m_endPoint - m_startPoint;
}

void DownloadThread::downloadStart()
{
    if (m_state == Downloading)
        return;
    m_timer->stop();
    {
        QWriteLocker locker(&m_lock);
        m_readySize = 0;
    }
    m_headersChecked = false;
    QNetworkRequest request(m_downloadUrl);
    request.setRawHeader("Accept-Encoding", "identity");
    if (!m_whole) {
        const QByteArray range = QStringLiteral("bytes=%1-%2").arg(m_startPoint).arg(m_endPoint - 1).toLatin1();
        request.setRawHeader("Range", range);
        qDebug().noquote() << QStringLiteral("###########thread-%1 ,range %2").arg(m_threadIndex).arg(QLatin1String(range));
    } else {
        qDebug().noquote() << QStringLiteral("###########thread-%1 ,whole file").arg(m_threadIndex);
    }
    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(kReadBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadThread::downloadProcess);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadThread::downloadFinish);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &DownloadThread::downloadError);
    m_state = Downloading;
    m_timer->start();
    emit processChangeSignal();
}

bool DownloadThread::checkRangeHeaders(int status)
{
    QString why;
    HeaderValues::ContentRange range;
    const QByteArray header = m_reply->rawHeader("Content-Range");
    if (status != 206)
        why = QStringLiteral("status %1 instead of 206").arg(status);
    else if (!HeaderValues::contentRange(header, &range) || range.first != m_startPoint || range.last != m_endPoint - 1
             || (range.total >= 0 && range.total != m_totalSize))
        why = QStringLiteral("Content-Range \"%1\" does not name the range").arg(QString::fromLatin1(header.left(100)));
    if (why.isEmpty())
        return true;
    m_state = Failed;
    stopReply();
    emit rangeRefused(m_threadIndex, why);
    return false;
}

bool DownloadThread::checkHeaders()
{
    if (m_headersChecked)
        return true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Redirects are followed when they end; errors come as errors.
    if (UpdateAddress::isRedirect(status) || status >= 400 || m_reply->error() != QNetworkReply::NoError)
        return false;
    if (m_whole && status != 200) {
        fail(tr("The download server answered with status %1").arg(status), false);
        return false;
    }
    if (!m_whole && !checkRangeHeaders(status))
        return false;
    const QByteArray lengthHeader = m_reply->rawHeader("Content-Length");
    if (!lengthHeader.isEmpty() && (m_whole ? m_totalSize >= 0 : true)
        && HeaderValues::decimal(lengthHeader) != expectedBytes()) {
        fail(tr("The download's length does not match its size"), false);
        return false;
    }
    m_headersChecked = true;
    return true;
}

void DownloadThread::downloadProcess()
{
    if (m_state != Downloading || !checkHeaders())
        return;
    const qint64 limit = m_whole && m_totalSize < 0 ? m_maxSize : expectedBytes();
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(kChunkBytes);
        if (m_readySize + chunk.size() > limit) {
            fail(tr("The download is longer than its size"), false);
            return;
        }
        if (!m_downloadFile->seek(m_startPoint + m_readySize) || m_downloadFile->write(chunk) != chunk.size()) {
            fail(tr("Write file error"), false);
            return;
        }
        QWriteLocker locker(&m_lock);
        m_readySize += chunk.size();
    }
    emit processChangeSignal();
}

void DownloadThread::checkTimerTimeOut()
{
    qDebug() << ">>>>thread " << m_threadIndex << " timeout check!" << m_lastReadySize << m_readySize;
    if (m_readySize != m_lastReadySize) {
        m_lastReadySize = m_readySize;
        m_stallCount = 0;
        return;
    }
    m_timer->stop();
    if (m_stallCount >= 1) {
        fail(tr("The current network is unstable"), false);
        return;
    }
    m_timer->start();
    ++m_stallCount;
}

void DownloadThread::followRedirect()
{
    QString why;
    const QUrl target = UpdateAddress::redirectTarget(m_downloadUrl, m_reply->rawHeader("Location"),
                                                      m_manager->allowedOrigin(), &why);
    if (target.isEmpty()) {
        qDebug() << "###thread" << m_threadIndex << "redirect refused:" << why;
        fail(tr("The download url is redirected to an address that is not allowed"), true);
        return;
    }
    if (m_redirectCount >= UpdateAddress::MaxRedirects) {
        fail(tr("The download url is constantly redirected"), true);
        return;
    }
    ++m_redirectCount;
    qDebug() << "###thread" << m_threadIndex << "--times" << m_redirectCount << ">>>>>>>redirect url"
             << UpdateAddress::forLog(target);
    m_state = Idle;
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    m_downloadUrl = target;
    emit downloadStartSignal();
}

void DownloadThread::downloadFinish()
{
    if (m_state != Downloading)
        return;
    m_timer->stop();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qDebug() << "###thread" << m_threadIndex << "http_status" << status;
    if (UpdateAddress::isRedirect(status)) {
        followRedirect();
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        downloadError(m_reply->error());
        return;
    }
    if (!checkHeaders()) {
        if (m_state == Downloading)
            fail(tr("The download server answered with status %1").arg(status), false);
        return;
    }
    downloadProcess();
    if (m_state != Downloading)
        return;
    if (!(m_whole && m_totalSize < 0) && m_readySize != expectedBytes()) {
        fail(tr("The download ended before all of it arrived"), false);
        return;
    }
    qDebug().noquote() << QStringLiteral("###########thread-%1 finish,size %2").arg(m_threadIndex).arg(m_readySize);
    m_downloadFile->flush();
    m_reply->deleteLater();
    m_reply = nullptr;
    m_state = Finished;
    emit downloadFinishSignal(m_threadIndex);
}

void DownloadThread::downloadError(QNetworkReply::NetworkError code)
{
    m_timer->stop();
    if (code == QNetworkReply::NoError || m_state != Downloading)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect's status can come with an error of its own (a 305 asks for
    // a proxy); the finished reply follows it.
    if (UpdateAddress::isRedirect(status))
        return;
    const QString text = Utils::networkErrorText(code, m_reply->errorString());
    qDebug().noquote() << QStringLiteral("--------thread-%1 ").arg(m_threadIndex) + text;
    fail(text, false);
}

void DownloadThread::halt()
{
    m_state = Failed;
    stopReply();
}

void DownloadThread::stopReply()
{
    m_timer->stop();
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    // A reply that already failed must not be failed again.
    if (!m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError)
        m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void DownloadThread::fail(const QString &errorString, bool isUploadLog)
{
    m_state = Failed;
    stopReply();
    emit errorSignal(m_threadIndex, errorString, isUploadLog);
}
