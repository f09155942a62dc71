#include "ProxyRequest.h"

#include "CoreEngine.h"
#include "VyoServicesConfig.h"
#include "VyoSettings.h"
#include "WebProxyHelper.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// Header values come from the service and the settings: a line break in one
// would forge further headers.
bool isSafeHeaderValue(const QByteArray &value)
{
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return true;
}

void setHeader(QNetworkRequest *request, const QByteArray &name, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    if (!bytes.isEmpty() && isSafeHeaderValue(bytes))
        request->setRawHeader(name, bytes);
}

QString interfaceLanguage()
{
    const QString stored = VyoSettings::instance()->getSettings(QStringLiteral("language")).toString();
    return stored.isEmpty() ? VyoSettings::instance()->getLocaleLanguage().name() : stored;
}

bool isLoopbackHost(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

QUrl requestUrl(const QUrl &base, const QString &path, const QUrlQuery &query)
{
    QUrl url = base;
    QString basePath = base.path();
    while (basePath.endsWith('/'))
        basePath.chop(1);
    url.setPath(basePath + path);
    url.setQuery(query);
    url.setFragment(QString());
    // Credentials never travel in the address (nor into error texts).
    url.setUserInfo(QString());
    return url;
}

} // namespace

void ProxyRequest::Result::reject(const QString &why)
{
    returnCode = -1;
    errorText = why;
}

ProxyRequest::ProxyRequest(QNetworkAccessManager *network, int timeoutMs, const Handler &handler, QObject *parent)
    : QObject(parent), m_network(network), m_timeoutMs(timeoutMs), m_handler(handler)
{
}

// The reply goes before the body it may still read.
ProxyRequest::~ProxyRequest()
{
    delete m_reply;
}

void ProxyRequest::require(const QString &key, QJsonValue::Type type, bool mayBeEmpty)
{
    m_required.append({key, type, mayBeEmpty});
}

void ProxyRequest::setLanguage(const QString &language)
{
    m_language = language;
}

void ProxyRequest::setDataOptional()
{
    m_dataOptional = true;
}

void ProxyRequest::setContentType(const QByteArray &type)
{
    m_contentType = type;
}

bool ProxyRequest::get(const QString &path, const QUrlQuery &query)
{
    return send("GET", path, query, QByteArray());
}

bool ProxyRequest::post(const QString &path, const QJsonObject &body)
{
    return send("POST", path, QUrlQuery(), QJsonDocument(body).toJson(QJsonDocument::Compact));
}

bool ProxyRequest::post(const QString &path, const QUrlQuery &query, const QByteArray &body)
{
    return send("POST", path, query, body);
}

bool ProxyRequest::put(const QString &path, const QUrlQuery &query, QIODevice *body)
{
    body->setParent(this);
    m_upload = body;
    return send("PUT", path, query, QByteArray());
}

void ProxyRequest::cancel()
{
    m_done = true;
    if (m_reply)
        m_reply->abort();
    deleteLater();
}

bool ProxyRequest::send(const QByteArray &verb, const QString &path, const QUrlQuery &query, const QByteArray &body)
{
    m_verb = verb;
    m_path = path;
    QString why;
    const QUrl base = VyoServicesConfig::load().baseUrl(&why);
    if (base.isEmpty() || !base.isValid()) {
        failLater(QNetworkReply::ProtocolUnknownError,
                  QStringLiteral("No usable web-service address: %1").arg(why.isEmpty() ? QStringLiteral("unset") : why));
        return false;
    }
    // A loopback service is reached directly, never through a proxy.
    m_network->setProxy(isLoopbackHost(base.host()) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                    : QNetworkProxy(QNetworkProxy::DefaultProxy));
    m_reply = dispatch(verb, buildRequest(requestUrl(base, path, query)), body);
    if (!m_reply) {
        failLater(QNetworkReply::UnknownNetworkError, QStringLiteral("The request could not be sent"));
        return false;
    }
    watchReply();
    return true;
}

QNetworkReply *ProxyRequest::dispatch(const QByteArray &verb, QNetworkRequest request, const QByteArray &body)
{
    if (verb == "POST")
        return m_network->post(request, body);
    if (verb != "PUT")
        return m_network->get(request);
    request.setHeader(QNetworkRequest::ContentLengthHeader, m_upload->size());
    return m_network->put(request, m_upload);
}

QNetworkRequest ProxyRequest::buildRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    if (m_verb == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_contentType);
    if (m_verb == "PUT")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    setHeader(&request, "x-ocuvi-access-token", VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken());
    setHeader(&request, "x-ocuvi-device", WebProxyHelper::getXVyoDeviceMapInfo());
    setHeader(&request, "x-ocuvi-language", m_language.isEmpty() ? interfaceLanguage() : m_language);
    return request;
}

void ProxyRequest::watchReply()
{
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received <= MaxAnswerBytes || m_tooLarge)
            return;
        m_tooLarge = true;
        m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &ProxyRequest::onFinished);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &ProxyRequest::uploadProgress);
    // The transfer timeout restarts with every byte; this ends a trickle.
    // An upload may take long, and moves as long as it lasts.
    if (!m_upload)
        QTimer::singleShot(2 * m_timeoutMs, m_reply, &QNetworkReply::abort);
}

void ProxyRequest::failLater(int networkError, const QString &text)
{
    Result result;
    result.networkError = networkError;
    result.errorText = text;
    QTimer::singleShot(0, this, [this, result] { finish(result); });
}

void ProxyRequest::onFinished()
{
    finish(readAnswer());
}

ProxyRequest::Result ProxyRequest::readAnswer() const
{
    Result result;
    result.httpStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.networkError = m_reply->error();
    result.serverDate = QLocale::c().toDateTime(QString::fromLatin1(m_reply->rawHeader("Date")),
                                                QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    result.serverDate.setTimeSpec(Qt::UTC);
    QString networkText = m_reply->errorString();
    if (m_tooLarge) {
        result.networkError = QNetworkReply::UnknownContentError;
        networkText = QStringLiteral("The answer is larger than %1 bytes").arg(MaxAnswerBytes);
    } else if (result.networkError == QNetworkReply::OperationCanceledError
               || result.networkError == QNetworkReply::TimeoutError) {
        // Nothing else aborts a request: a time-out ran out.
        result.networkError = QNetworkReply::TimeoutError;
        networkText = QStringLiteral("No answer from the web service within %1 ms").arg(m_timeoutMs);
    }

    QJsonParseError parseError;
    const QByteArray body = m_reply->isOpen() ? m_reply->readAll() : QByteArray();
    result.body = body;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const QJsonObject root = document.object();
    const bool readable = parseError.error == QJsonParseError::NoError && document.isObject()
                          && root.value(QStringLiteral("code")).isDouble();
    const int code = root.value(QStringLiteral("code")).toInt(-1);
    const QString message = root.value(QStringLiteral("msg")).toString();

    if (result.networkError != QNetworkReply::NoError) {
        result.returnCode = readable && code != 0 ? code : -1;
        result.errorText = message.isEmpty() ? networkText : message;
        return result;
    }
    if (!readable) {
        result.reject(QStringLiteral("The web service's answer is not a JSON object with a \"code\""));
        return result;
    }
    result.returnCode = code;
    if (code != 0) {
        result.errorText = message.isEmpty() ? QStringLiteral("The web service answered with code %1").arg(code) : message;
        return result;
    }
    if (m_dataOptional)
        return result;
    if (!root.value(QStringLiteral("data")).isObject()) {
        result.reject(QStringLiteral("The web service's answer has no \"data\" object"));
        return result;
    }
    result.data = root.value(QStringLiteral("data")).toObject();
    checkRequired(&result);
    return result;
}

void ProxyRequest::checkRequired(Result *result) const
{
    for (const Required &required : m_required) {
        const QJsonValue value = result->data.value(required.key);
        const bool empty = value.isString() && value.toString().isEmpty();
        if (value.type() != required.type || (empty && !required.mayBeEmpty)) {
            result->reject(QStringLiteral("The web service's answer lacks \"%1\"").arg(required.key));
            return;
        }
    }
}

void ProxyRequest::finish(const Result &result)
{
    if (m_done)
        return;
    m_done = true;
    const QString outcome = result.httpStatus != 0 ? QString::number(result.httpStatus) : QStringLiteral("-");
    if (result.succeeded())
        qInfo().noquote() << "[Proxy]" << m_verb << m_path << outcome;
    else
        qWarning().noquote() << "[Proxy]" << m_verb << m_path << outcome << "failed:" << result.errorText;
    // The handler may delete the request with its owner.
    const QPointer<ProxyRequest> alive(this);
    m_handler(result);
    if (alive)
        deleteLater();
}
