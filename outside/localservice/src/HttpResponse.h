#pragma once

#include "HttpRequest.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class DeferredAnswer;

// One answer. Besides the HTTP status and body it says how to deliver it:
// after a delay, later (deferred), or not at all (the connection is dropped).
struct HttpResponse
{
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    bool drop = false;
    QString logNote;   // appended to the request's log line; never a secret
    QByteArray contentType = "application/json; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> extraHeaders;
    // No Content-Length: the body ends with the connection.
    bool omitContentLength = false;
    // Set: the body is this part of the file, streamed as the client reads.
    QString filePath;
    qint64 fileOffset = 0;
    qint64 fileLength = 0;
    // The answer to a HEAD request: the headers of the answer, no body.
    bool headOnly = false;
    // Set: the answer comes through it, and the other fields are unused.
    std::shared_ptr<DeferredAnswer> deferred;

    // {"code":0,"msg":"ok","data":...}; data is left out when undefined.
    static HttpResponse ok(const QJsonValue &data = QJsonValue(QJsonValue::Undefined));
    // {"code":<code>,"msg":"<message>"}
    static HttpResponse failure(int status, int code, const QString &message);
    // An HTML page.
    static HttpResponse page(const QByteArray &html);
    // Binary content, e.g. audio.
    static HttpResponse file(const QByteArray &body, const QByteArray &contentType);
    // length bytes of a file from offset, read while they are sent.
    static HttpResponse fileRange(const QString &path, qint64 offset, qint64 length, const QByteArray &contentType);
    // An answer given later through the returned object's deliver.
    static HttpResponse later(std::shared_ptr<DeferredAnswer> *deferred);

    // The status line and headers, and the body unless it is a file's or
    // the answer is headOnly.
    QByteArray serialize() const;
    static QByteArray reasonPhrase(int status);
};

// An answer that a route gives later (work that runs in the background): the
// route calls answer once it is known, the connection hands it a way to
// deliver; whichever comes second sends it. A client gone by then is skipped.
class DeferredAnswer
{
public:
    using Deliver = std::function<void(const HttpResponse &)>;
    void answer(const HttpResponse &response);
    void setDeliver(const Deliver &deliver);

private:
    Deliver m_deliver;
    std::unique_ptr<HttpResponse> m_early;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest &)>;

// Where the body of a streamed request goes, chunk by chunk, instead of
// being held in memory. Decided from the request's head.
class BodySink
{
public:
    virtual ~BodySink() = default;
    virtual void write(const QByteArray &chunk) = 0;
    // The whole body has arrived.
    virtual HttpResponse finish() = 0;
    // The largest body this sink takes.
    virtual qint64 maxBytes() const = 0;
    // Bytes a second the body is read at; 0 for as fast as it comes.
    virtual int readRate() const { return 0; }
};

// A sink for a request whose body is streamed, or none for a plain request.
using StreamHandler = std::function<std::unique_ptr<BodySink>(const HttpRequest &head)>;

// Takes over the socket of a request that asks for a protocol upgrade;
// false leaves the request to the plain handler.
class QTcpSocket;
using UpgradeHandler = std::function<bool(const HttpRequest &head, QTcpSocket *socket)>;
