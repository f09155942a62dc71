/*
 * Streams an HTTP body into a temporary file and renames it to the chosen path once it is
 * complete. The constructor moves the object to its own thread; slotStartDownload sends the
 * request there, readyRead appends what has arrived, and onFinished takes the rest and decides
 * between success and failure. Either way sigDownloadFileFinish comes last, and it deletes the
 * object and ends the thread, so one object serves one finished download.
 */
#include "CCloudFileDownload.h"

#include "VyoUtils.h"
#include "platform/ServiceAddress.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QThread>
#include <QUrl>

#include <cstdio>

namespace {

// Appended to the full name, so "a.pdf" is written as "a.pdf.html". Staying in the same directory
// keeps the later rename within one file system.
const QString kTempSuffix = QStringLiteral(".html");

bool isSuccessStatus(const QNetworkReply *reply)
{
    // Without an HTTP answer the attribute converts to 0 and fails the range. The range is needed
    // besides the error check because an unfollowed redirect such as 302 ends with NoError.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

} // namespace

CCloudFileDownload::CCloudFileDownload(const QString &url, const QString &savePath, QObject *parent)
    : QObject(parent)
    , m_strUrl(url)
    , m_strSavePath(savePath)
{
    build();
}

CCloudFileDownload::CCloudFileDownload(QObject *parent)
    : QObject(parent)
{
    build();
}

// The object is released on its own thread as that thread ends; the thread
// object afterwards, on the thread that built it.
void CCloudFileDownload::build()
{
    m_pThread = new QThread;
    moveToThread(m_pThread);
    connect(this, &CCloudFileDownload::sigDownloadFileFinish, this, [this] {
        // The deferred deletion is still carried out as the thread finishes, although quit ends
        // its event loop.
        deleteLater();
        thread()->quit();
    });
    connect(m_pThread, &QThread::finished, m_pThread, &QObject::deleteLater);
    m_pThread->start(QThread::InheritPriority);
}

QString CCloudFileDownload::url() const
{
    return m_strUrl;
}

void CCloudFileDownload::setUrl(const QString &url)
{
    m_strUrl = url;
}

QString CCloudFileDownload::savePath() const
{
    return m_strSavePath;
}

void CCloudFileDownload::setSavePath(const QString &savePath)
{
    m_strSavePath = savePath;
}

void CCloudFileDownload::setReplaceExisting(bool replace)
{
    m_bReplaceExisting = replace;
}

void CCloudFileDownload::slotStartDownload()
{
    m_totalBytes = 0;
    m_receivedBytes = 0;
    emit sigNewDownload();
    if (m_pReply) {
        // Cut off first, so a replaced reply can no longer write into the new temporary file.
        m_pReply->disconnect(this);
        m_pReply->deleteLater();
    }
    // Created here and not in the constructor, so that the manager belongs to the worker thread
    // that uses it.
    if (!m_pManager)
        m_pManager = new QNetworkAccessManager(this);
    const QUrl address(m_strUrl, QUrl::TolerantMode);
    // A proxy would take a loopback address for its own machine, so such requests bypass it.
    if (ServiceAddress::isLoopbackHost(address.host()))
        m_pManager->setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_pReply = m_pManager->get(request);
    m_tempFile.close();
    m_tempFile.setFileName(m_strSavePath + kTempSuffix);
    // The transfer goes on even if this fails; onFinished then finds the file closed and reports
    // the failure.
    if (!m_tempFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qWarning().noquote() << "the download's temporary file cannot be written:" << m_tempFile.errorString();
    connect(m_pReply, &QNetworkReply::readyRead, this, [this] {
        readHeader();
        writeAvailable();
        emit sigDownloadSlider(m_totalBytes, m_receivedBytes);
    });
    connect(m_pReply, &QNetworkReply::finished, this, &CCloudFileDownload::onFinished);
}

void CCloudFileDownload::readHeader()
{
    // Without the header the total stays 0 while the received count still grows.
    if (m_pReply->hasRawHeader("Content-Length"))
        m_totalBytes = m_pReply->rawHeader("Content-Length").toLongLong();
}

// Only what is there now is read: the body never sits whole in memory.
void CCloudFileDownload::writeAvailable()
{
    // The body of an error or redirect answer is left unread, so it never reaches the file.
    if (!isSuccessStatus(m_pReply))
        return;
    // Read even when the file is not open, so the reply's buffer does not fill up. The count below
    // is of bytes received, not bytes written.
    const QByteArray bytes = m_pReply->readAll();
    if (m_tempFile.isOpen())
        m_tempFile.write(bytes);
    m_receivedBytes += bytes.size();
}

void CCloudFileDownload::onFinished()
{
    readHeader();
    writeAvailable();
    // Flushed before closing because close ignores flush errors; a full disk would otherwise go
    // unnoticed.
    const bool written = m_tempFile.isOpen() && m_tempFile.flush() && m_tempFile.error() == QFile::NoError;
    m_tempFile.close();
    emit sigDownloadSlider(m_totalBytes, m_receivedBytes);
    const bool transferred = isSuccessStatus(m_pReply);
    const QString reason = !transferred ? m_pReply->errorString() : (written ? QString() : m_tempFile.errorString());
    const QString finalPath = transferred && written ? placeFile() : QString();
    // Empty after a failed transfer, a failed write or a failed rename; in the last case reason is
    // empty too.
    if (finalPath.isEmpty()) {
        QFile::remove(m_tempFile.fileName());
        qWarning().noquote() << "cloud file download failed:" << (reason.isEmpty() ? QStringLiteral("not saved") : reason);
        emit sigDownloadFailed(m_strSavePath, reason);
    } else {
        emit sigDownloadSucceeded(finalPath);
    }
    // Must stay last, since its handler schedules this object's deletion and stops the thread.
    emit sigDownloadFileFinish();
}

// rename(2) replaces the target in one step; a file the user did not agree
// to replace stays, and the download takes a free name beside it.
QString CCloudFileDownload::placeFile()
{
    QString target = m_strSavePath;
    if (!m_bReplaceExisting && QFileInfo::exists(target))
        target = VyoUtils::handleSameFileName(target);
    if (std::rename(QFile::encodeName(m_tempFile.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return QString();
    return target;
}
