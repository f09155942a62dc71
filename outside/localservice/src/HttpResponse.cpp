#include "HttpResponse.h"

#include "ServiceCode.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QJsonObject>

#include <utility>

HttpResponse HttpResponse::ok(const QJsonValue &data)
{
    QJsonObject root{{QStringLiteral("code"), CodeOk}, {QStringLiteral("msg"), QStringLiteral("ok")}};
    if (!data.isUndefined())
        root.insert(QStringLiteral("data"), data);
    HttpResponse response;
    response.body = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return response;
}

HttpResponse HttpResponse::failure(int status, int code, const QString &message)
{
    const QJsonObject root{{QStringLiteral("code"), code}, {QStringLiteral("msg"), message}};
    HttpResponse response;
    response.status = status;
    response.body = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return response;
}

HttpResponse HttpResponse::page(const QByteArray &html)
{
    HttpResponse response;
    response.body = html;
    response.contentType = "text/html; charset=utf-8";
    return response;
}

HttpResponse HttpResponse::file(const QByteArray &body, const QByteArray &contentType)
{
    HttpResponse response;
    response.body = body;
    response.contentType = contentType;
    return response;
}

HttpResponse HttpResponse::fileRange(const QString &path, qint64 offset, qint64 length, const QByteArray &contentType)
{
    HttpResponse response;
    response.filePath = path;
    response.fileOffset = offset;
    response.fileLength = length;
    response.contentType = contentType;
    return response;
}

HttpResponse HttpResponse::later(std::shared_ptr<DeferredAnswer> *deferred)
{
    HttpResponse response;
    response.deferred = std::make_shared<DeferredAnswer>();
    *deferred = response.deferred;
    return response;
}

void DeferredAnswer::answer(const HttpResponse &response)
{
    if (m_deliver)
        m_deliver(response);
    else
        m_early = std::make_unique<HttpResponse>(response);
}

void DeferredAnswer::setDeliver(const Deliver &deliver)
{
    m_deliver = deliver;
    if (m_early)
        m_deliver(*std::exchange(m_early, nullptr));
}

QByteArray HttpResponse::serialize() const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    if (!omitContentLength)
        out += "Content-Length: " + QByteArray::number(filePath.isEmpty() ? body.size() : fileLength) + "\r\n";
    out += "Cache-Control: no-store\r\n";
    out += "Date: " + QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1() + "\r\n";
    for (const auto &header : extraHeaders)
        out += header.first + ": " + header.second + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!headOnly && filePath.isEmpty())
        out += body;
    return out;
}

QByteArray HttpResponse::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
