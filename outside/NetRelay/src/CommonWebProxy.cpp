#include "CommonWebProxy.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "ProxyRequest.h"
#include "TokenRenewal.h"
#include "VyoServicesConfig.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>
#include <QtDebug>

namespace {

const int kTimeoutMs = 15000;
const int kAccessTokenRefused = 1006;

QString sessionAccessToken()
{
    return VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
}

// The path of `url` below the configured base address, or false when the
// address belongs to another service.
bool relativePath(const QUrl &url, QString *path)
{
    const QUrl base = VyoServicesConfig::load().baseUrl();
    if (base.isEmpty() || url.scheme() != base.scheme() || url.host() != base.host() || url.port() != base.port()
        || !url.userInfo().isEmpty())
        return false;
    QString basePath = base.path();
    while (basePath.endsWith('/'))
        basePath.chop(1);
    if (!url.path().startsWith(basePath + '/'))
        return false;
    *path = url.path().mid(basePath.size());
    return true;
}

} // namespace

CommonWebProxy::CommonWebProxy(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

CommonWebProxy::~CommonWebProxy() = default;

void CommonWebProxy::sendRequest(const QString &address, const QString &body)
{
    send("POST", address, body.toUtf8());
}

void CommonWebProxy::sendGetRequest(const QString &address)
{
    send("GET", address, QByteArray());
}

static QString cloudFileAddress(const QString &path, const QString &fileId)
{
    QUrl address = VyoServicesConfig::load().baseUrl();
    QString basePath = address.path();
    while (basePath.endsWith('/'))
        basePath.chop(1);
    address.setPath(basePath + path);
    address.setQuery(QUrlQuery{{QStringLiteral("fileId"), QString::fromLatin1(QUrl::toPercentEncoding(fileId))}});
    return address.toString(QUrl::FullyEncoded);
}

void CommonWebProxy::getCloudFileInfoFromOcuviHost(const QString &fileId)
{
    sendGetRequest(cloudFileAddress(QStringLiteral("/api/v1/disk/file/info"), fileId));
}

void CommonWebProxy::getCloudFileDownloadUrl(const QString &fileId)
{
    sendGetRequest(cloudFileAddress(QStringLiteral("/api/v1/disk/file/download"), fileId));
}

void CommonWebProxy::needRetryAfterTokenRefreshed()
{
    m_bRetryAfterRenewal = true;
}

void CommonWebProxy::send(const QByteArray &verb, const QString &address, const QByteArray &body)
{
    m_verb = verb;
    m_address = address;
    m_body = body;
    m_sentAccessToken = sessionAccessToken();
    const QUrl url(address, QUrl::StrictMode);
    QString path;
    if (!url.isValid() || !relativePath(url, &path)) {
        refuseLater(QStringLiteral("an address outside the web service"));
        return;
    }
    QString language;
    emit signalGetLanguage(language);
    auto *request = new ProxyRequest(m_network, kTimeoutMs, [this](const ProxyRequest::Result &result) {
        if (result.succeeded())
            emit signalCommonRequestSucced(result.body);
        else if (result.returnCode == kAccessTokenRefused && m_bRetryAfterRenewal && !m_bRetried)
            retryAfterRenewal();
        else if (result.returnCode > 0)
            emit signalServerReturnError(result.returnCode);
        else
            emit signalCommonRequestFailed(result.networkError != QNetworkReply::NoError);
    }, this);
    request->setLanguage(language);
    request->setDataOptional();
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    if (verb == "POST")
        request->post(path, query, body);
    else
        request->get(path, query);
}

// A renewal that landed while this request travelled needs no other.
void CommonWebProxy::retryAfterRenewal()
{
    m_bRetried = true;
    if (sessionAccessToken() != m_sentAccessToken) {
        sendAgain();
        return;
    }
    TokenRenewal::instance()->renew(this, [this](bool renewed) {
        if (renewed)
            sendAgain();
        else
            emit signalServerReturnError(kAccessTokenRefused);
    });
}

void CommonWebProxy::sendAgain()
{
    send(m_verb, m_address, m_body);
}

void CommonWebProxy::refuseLater(const QString &why)
{
    qWarning().noquote() << "[Proxy] refused" << why;
    QTimer::singleShot(0, this, [this] { emit signalCommonRequestFailed(false); });
}
