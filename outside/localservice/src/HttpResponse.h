#pragma once

#include "HttpRequest.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <functional>

// One answer. Besides the HTTP status and body it says how to deliver it:
// after a delay, or not at all (the connection is dropped).
struct HttpResponse
{
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    bool drop = false;
    QString logNote;   // appended to the request's log line; never a secret
    QByteArray contentType = "application/json; charset=utf-8";

    // {"code":0,"msg":"ok","data":...}; data is left out when undefined.
    static HttpResponse ok(const QJsonValue &data = QJsonValue(QJsonValue::Undefined));
    // {"code":<code>,"msg":"<message>"}
    static HttpResponse failure(int status, int code, const QString &message);
    // An HTML page.
    static HttpResponse page(const QByteArray &html);

    QByteArray serialize() const;
    static QByteArray reasonPhrase(int status);
};

using HttpHandler = std::function<HttpResponse(const HttpRequest &)>;
