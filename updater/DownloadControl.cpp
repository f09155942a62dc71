#include "DownloadControl.h"

#include "DownloadThread.h"
#include "HeaderValues.h"
#include "ReplyDeadline.h"
#include "UpdateAddress.h"
#include "UpdaterSettings.h"
#include "Utils.h"
#include "VyoNetworkAccessManager.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QTimer>

#include <memory>

DownloadControl::DownloadControl(QObject *parent)
    : QObject(parent), m_deadline(new QTimer(this)), m_manager(new VyoNetworkAccessManager(this))
{
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &DownloadControl::deadlinePassed);
}

DownloadControl::~DownloadControl()
{
    m_deadline->stop();
    for (DownloadThread *thread : qAsConst(m_threads)) {
        thread->disconnect(this);
        thread->halt();
    }
}

bool DownloadControl::start(const QString &url, const QString &path, int threadCount)
{
    if (m_state == Downloading)
        return false;
    m_downloadUrl = url;
    m_downloadFilePath = path;
    m_threadCount = qMax(1, threadCount);
    m_errorReported = false;
    m_redirectCount = 0;
    const UpdaterSettings settings = UpdaterSettings::load();
    m_maxPackageBytes = settings.maxPackageBytes;
    m_stallCheckMs = settings.stallCheckMs;
    m_totalSize = getFileSize(url);
    if (m_totalSize == -1) {
        qDebug().noquote() << QStringLiteral("get %1 size error").arg(UpdateAddress::forLog(QUrl(url)));
        return false;
    }
    m_readySize = 0;
    const qint64 available = QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable();
    if (m_sizeKnown && available >= 0 && available < m_totalSize) {
        qDebug() << "download: not enough free disk space," << available << "bytes for" << m_totalSize;
        finishFailed(tr("There is not enough free disk space for the download"), false);
        return false;
    }
    m_downloadFile = new QFile(path, this);
    if (!m_downloadFile->open(QIODevice::WriteOnly) || (m_sizeKnown && !m_downloadFile->resize(m_totalSize))) {
        qDebug() << "download: cannot write" << path << m_downloadFile->errorString();
        finishFailed(tr("Write file error"), false);
        return false;
    }
    qDebug() << "totalSize: " << m_totalSize;
    m_state = Downloading;
    const qint64 deadlineMs = settings.deadlineMs(m_sizeKnown ? m_totalSize : m_maxPackageBytes);
    qDebug() << "download deadline" << deadlineMs << "ms";
    m_deadline->start(ReplyDeadline::interval(deadlineMs));
    if (m_sizeKnown && m_totalSize > 0)
        startRanges();
    else
        startWhole();
    return true;
}

qint64 DownloadControl::getFileSize(const QString &url)
{
    QUrl current(url);
    m_sizeKnown = false;
    for (;;) {
        if (m_redirectCount > UpdateAddress::MaxRedirects) {
            emit getDownloadFileSizeErrorSignal(tr("Download file error"));
            return -1;
        }
        QEventLoop loop;
        QNetworkRequest request(current);
        request.setRawHeader("Accept-Encoding", "identity");
        QNetworkReply *reply = m_manager->head(request);
        const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> held(reply, [](QNetworkReply *done) {
            done->deleteLater();
        });
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        const ReplyDeadline deadline(reply, UpdaterSettings::load().deadlineMs(0));
        loop.exec();
        if (deadline.passed()) {
            qDebug() << "get file sizes: no answer in time";
            emit getDownloadFileSizeErrorSignal(tr("The update server did not answer in time"));
            return -1;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        qDebug() << "get files sizes ==== http_status: " << status;
        if (UpdateAddress::isRedirect(status)) {
            QString why;
            current = UpdateAddress::redirectTarget(current, reply->rawHeader("Location"), m_manager->allowedOrigin(), &why);
            if (current.isEmpty()) {
                qDebug() << "###get file sizes redirect refused:" << why;
                emit getDownloadFileSizeErrorSignal(tr("Download file error"));
                return -1;
            }
            ++m_redirectCount;
            qDebug() << "###get file sizes"
                     << "---times" << m_redirectCount << ">>>>>>>redirect url" << UpdateAddress::forLog(current);
            continue;
        }
        if (reply->error() != QNetworkReply::NoError) {
            emit getDownloadFileSizeErrorSignal(Utils::networkErrorText(reply->error(), reply->errorString()));
            return -1;
        }
        const QByteArray header = reply->rawHeader("Content-Length");
        if (header.isEmpty())
            return 0;
        const qint64 size = HeaderValues::decimal(header);
        if (size < 0 || size > m_maxPackageBytes) {
            qDebug() << "get file sizes: refused Content-Length" << header.left(40) << "limit" << m_maxPackageBytes;
            emit getDownloadFileSizeErrorSignal(tr("The download is larger than allowed"));
            return -1;
        }
        m_sizeKnown = true;
        return size;
    }
}

DownloadThread *DownloadControl::newThread()
{
    auto *thread = new DownloadThread(m_manager, m_stallCheckMs, this);
    connect(thread, &DownloadThread::downloadFinishSignal, this, &DownloadControl::oneThreadDownloadFinish);
    connect(thread, &DownloadThread::processChangeSignal, this, &DownloadControl::downloadProcessChange);
    connect(thread, &DownloadThread::errorSignal, this, &DownloadControl::downloadError);
    connect(thread, &DownloadThread::rangeRefused, this, &DownloadControl::rangeRefused);
    m_threads.append(thread);
    return thread;
}

// Consecutive ranges meet without overlap; an empty one (a file smaller
// than the number of ranges) is not asked for.
void DownloadControl::startRanges()
{
    m_remainingThreads = 0;
    for (int i = 0; i < m_threadCount; ++i) {
        const qint64 startPoint = i * m_totalSize / m_threadCount;
        const qint64 endPoint = (i + 1) * m_totalSize / m_threadCount;
        if (endPoint > startPoint)
            ++m_remainingThreads;
    }
    for (int i = 0; i < m_threadCount; ++i) {
        const qint64 startPoint = i * m_totalSize / m_threadCount;
        const qint64 endPoint = (i + 1) * m_totalSize / m_threadCount;
        if (endPoint > startPoint)
            newThread()->startDownload(i + 1, m_downloadUrl, m_downloadFile, startPoint, endPoint, m_totalSize);
    }
}

void DownloadControl::startWhole()
{
    m_remainingThreads = 1;
    newThread()->startWholeDownload(1, m_downloadUrl, m_downloadFile, m_sizeKnown ? m_totalSize : -1, m_maxPackageBytes);
}

void DownloadControl::rangeRefused(int threadIndex, const QString &why)
{
    if (m_state != Downloading)
        return;
    qDebug() << "thread" << threadIndex << "range refused:" << why << "- downloading the file as one stream";
    dropThreads();
    startWhole();
}

void DownloadControl::deadlinePassed()
{
    if (m_state != Downloading)
        return;
    qDebug() << "download: not ended in time," << m_readySize << "of" << m_totalSize << "bytes";
    dropThreads();
    finishFailed(tr("The download did not end in time: the network is too slow"), false);
}

void DownloadControl::oneThreadDownloadFinish(int)
{
    if (--m_remainingThreads > 0 || m_state != Downloading)
        return;
    m_deadline->stop();
    const bool written = m_downloadFile->flush();
    m_downloadFile->close();
    m_downloadFile->deleteLater();
    m_downloadFile = nullptr;
    dropThreads();
    if (!written) {
        finishFailed(tr("Write file error"), false);
        return;
    }
    m_state = Finished;
    emit downloadFinishSignal();
}

void DownloadControl::downloadError(int, const QString &errorString, bool isUploadLog)
{
    if (m_errorReported)
        return;
    dropThreads();
    finishFailed(errorString, isUploadLog);
}

void DownloadControl::downloadProcessChange()
{
    qint64 ready = 0;
    for (DownloadThread *thread : qAsConst(m_threads))
        ready += thread->getReadySize();
    m_readySize = ready;
    emit downloadProcessChangeSignal(m_totalSize, m_readySize);
}

// The target stays on disk with whatever was written; the error is
// reported once, on the next turn of the event loop when start() is still
// running.
void DownloadControl::finishFailed(const QString &errorString, bool isUploadLog)
{
    m_deadline->stop();
    m_errorReported = true;
    if (m_downloadFile) {
        m_downloadFile->close();
        m_downloadFile->deleteLater();
        m_downloadFile = nullptr;
    }
    const bool starting = m_state != Downloading;
    m_state = Failed;
    if (!starting) {
        emit downloadErrorSignal(errorString, isUploadLog);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, errorString, isUploadLog] { emit downloadErrorSignal(errorString, isUploadLog); },
        Qt::QueuedConnection);
}

void DownloadControl::dropThreads()
{
    for (DownloadThread *thread : qAsConst(m_threads)) {
        thread->disconnect(this);
        thread->halt();
        thread->deleteLater();
    }
    m_threads.clear();
}
