/*
 * Fetches one http or https address into memory and reports the outcome by signal. download()
 * starts the request and returns; onReplyFinished() later keeps the body for downloadedData() and
 * emits finished(), or emits error() with a code and a text. Redirects count as failures, and a
 * body that passes MaxBytes is cut off while it arrives.
 */
#include "FileDownloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QtDebug>

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

FileDownloader::FileDownloader(const QUrl &url, QObject *parent) : QObject(parent), m_url(url)
{
}

FileDownloader::~FileDownloader() = default;

void FileDownloader::download(QNetworkRequest::CacheLoadControl cacheControl)
{
    // A set m_network means download() has already run, so one object fetches at most once.
    if (m_network)
        return;
    m_network = new QNetworkAccessManager(this);
    if (!isWebAddress(m_url)) {
        // Only the host goes to the log: a query may carry a secret.
        qInfo().noquote() << "FileDownloader: refused a non-http(s) address of host" << m_url.host();
        failLater(QNetworkReply::ProtocolUnknownError, QStringLiteral("only http and https addresses are fetched"));
        return;
    }
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, cacheControl);
    // Redirects are not followed, so the scheme check above holds for the address really fetched.
    // A 302 fails the status test in onReplyFinished() and is reported with code 302.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(30000);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received <= MaxBytes || m_tooLarge)
            return;
        // Set before abort(), which emits finished() at once: onReplyFinished() must already see
        // the reason.
        m_tooLarge = true;
        m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::onReplyFinished);
}

QByteArray FileDownloader::downloadedData() const
{
    return m_data;
}

// Queued to the event loop, so a caller that connects to error() after download() still hears it.
void FileDownloader::failLater(int code, const QString &text)
{
    QTimer::singleShot(0, this, [this, code, text] { emit error(code, text); });
}

void FileDownloader::onReplyFinished()
{
    m_reply->deleteLater();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_tooLarge) {
        emit error(QNetworkReply::UnknownContentError, QStringLiteral("larger than %1 bytes").arg(MaxBytes));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        emit error(m_reply->error() != QNetworkReply::NoError ? int(m_reply->error()) : status, m_reply->errorString());
        return;
    }
    m_data = m_reply->readAll();
    emit finished();
}
