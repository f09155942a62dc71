#include "CloudDiskRequest.h"

#include "ProxyRequest.h"
#include "WebProxyEngine.h"

#include <QNetworkAccessManager>

CloudDiskRequest::CloudDiskRequest(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

// The request and its reply go before the manager that made them.
CloudDiskRequest::~CloudDiskRequest()
{
    cancel();
    delete m_request;
}

void CloudDiskRequest::get(const QString &path, const QUrlQuery &query, const Keys &keys, const Handler &handler)
{
    newRequest(keys, handler)->get(path, query);
}

void CloudDiskRequest::post(const QString &path, const QJsonObject &body, const Keys &keys, const Handler &handler)
{
    newRequest(keys, handler)->post(path, body);
}

void CloudDiskRequest::put(const QString &path, const QUrlQuery &query, QIODevice *body, const Keys &keys,
                           const Handler &handler)
{
    ProxyRequest *request = newRequest(keys, handler);
    connect(request, &ProxyRequest::uploadProgress, this, &CloudDiskRequest::uploadProgress);
    request->put(path, query, body);
}

void CloudDiskRequest::cancel()
{
    if (m_request)
        m_request->cancel();
}

ProxyRequest *CloudDiskRequest::newRequest(const Keys &keys, const Handler &handler)
{
    cancel();
    auto sorted = [handler](const ProxyRequest::Result &result) {
        if (result.succeeded())
            handler(Outcome::Succeeded, result.data);
        else
            handler(result.accessTokenRefused() ? Outcome::TokenRefused : Outcome::Failed, QJsonObject());
    };
    m_request = new ProxyRequest(m_network, VyoEngine::WebProxyEngine::DefaultTimeoutMs, sorted, this);
    for (const auto &key : keys)
        m_request->require(key.first, key.second, false);
    return m_request;
}
