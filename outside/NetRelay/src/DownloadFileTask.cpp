#include "DownloadFileTask.h"

#include "platform/ServiceAddress.h"

#include <QDebug>
#include <QEventLoop>
#include <QBuffer>
#include <QSaveFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

// How often a running download looks at the abort flag.
const int kAbortPollMs = 50;
// A download that moves no data for this long fails.
const int kDownloadStallMs = 15000;
// Bytes kept in memory are small pictures and answers, never whole media.
const qint64 kMaxMemoryBytes = 32 * 1024 * 1024;

} // namespace

DownloadFileTask::DownloadFileTask(QString url, QString path)
    : m_strUrl(std::move(url)), m_strPath(std::move(path))
{
    setAutoDelete(true);
}

DownloadFileTask::DownloadFileTask(QString baseUrl, QString remotePrefix, QString folder, QString localPrefix,
                                   int count)
    : m_strUrl(std::move(baseUrl))
    , m_strPath(std::move(folder))
    , m_strRemotePrefix(std::move(remotePrefix))
    , m_strLocalPrefix(std::move(localPrefix))
    , m_iCount(count)
    , m_bThumbnails(true)
{
    setAutoDelete(true);
}

void DownloadFileTask::abort()
{
    *m_aborted = true;
}

// Every task ends with exactly one of finished and failed; a cancelled one
// fails, so a caller still listening never waits for ever.
void DownloadFileTask::run()
{
    // One manager for the whole row, so its connections are reused.
    QNetworkAccessManager network;
    if (!m_bThumbnails) {
        if (!fetch(network, m_strUrl, m_strPath, true)) {
            endFailed();
            return;
        }
        if (m_strPath.isEmpty())
            emit signalDownloadedBytes(m_bytes);
        emit signalDownloadFinished();
        return;
    }
    for (int n = 1; n <= m_iCount; ++n) {
        const QString url = QStringLiteral("%1/%2%3.png").arg(m_strUrl, m_strRemotePrefix).arg(n);
        const QString path = QStringLiteral("%1/%2%3.png").arg(m_strPath, m_strLocalPrefix).arg(n);
        if (!fetch(network, url, path, false)) {
            endFailed();
            return;
        }
        emit signalDownloadProgress(qulonglong(n), qulonglong(m_iCount));
    }
    emit signalDownloadFinished();
}

void DownloadFileTask::endFailed()
{
    if (*m_aborted)
        qInfo() << "[Download] cancelled";
    emit signalDownloadFailed();
}

bool DownloadFileTask::fetch(QNetworkAccessManager &network, const QString &url, const QString &path,
                             bool reportBytes)
{
    const QUrl address(url, QUrl::StrictMode);
    QString why;
    if (!address.isValid() || !ServiceAddress::isAllowed(address, &why)) {
        qInfo() << "download refused:" << why;
        return false;
    }
    // The file takes the destination's place only once it is whole.
    QSaveFile file(path);
    QBuffer memory(&m_bytes);
    QIODevice &sink = path.isEmpty() ? static_cast<QIODevice &>(memory) : file;
    if (!sink.open(path.isEmpty() ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly)) {
        qInfo() << "download cannot write its file:" << sink.errorString();
        return false;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(kDownloadStallMs);
    network.setProxy(ServiceAddress::isLoopbackHost(address.host()) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                                     : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    bool written = true;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (sink.write(reply->readAll()) < 0 || (path.isEmpty() && m_bytes.size() > kMaxMemoryBytes)) {
            written = false;
            reply->abort();
        }
    });
    if (reportBytes) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [this](qint64 done, qint64 total) {
            if (done >= 0 && total > 0)
                emit signalDownloadProgress(qulonglong(done), qulonglong(total));
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer abortPoll;
    QObject::connect(&abortPoll, &QTimer::timeout, &loop, [&] {
        if (*m_aborted)
            reply->abort();
    });
    abortPoll.start(kAbortPollMs);
    loop.exec();
    if (written)
        sink.write(reply->readAll());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const bool ok = written && error == QNetworkReply::NoError && status == 200 && !*m_aborted;
    delete reply;
    if (ok && (path.isEmpty() ? m_bytes.size() <= kMaxMemoryBytes : file.commit()))
        return true;
    qInfo() << "[Download]" << address.path() << status << error;
    // A half-written file never takes the destination's place.
    if (path.isEmpty())
        m_bytes.clear();
    else
        file.cancelWriting();
    return false;
}
