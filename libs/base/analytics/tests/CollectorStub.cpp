/*
 * Accepts connections on the loopback interface, collects bytes per socket in m_pending until a
 * request is complete, then stores it and answers with m_status. It runs on signals, so the thread
 * that owns it needs a running event loop. One request is served per connection, after which the
 * socket is closed.
 */
#include "CollectorStub.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>

QJsonArray CollectorStub::Request::events() const
{
    return QJsonDocument::fromJson(body).array();
}

CollectorStub::CollectorStub(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Discards the partial data of a peer that left before its request was complete.
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

bool CollectorStub::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void CollectorStub::close()
{
    m_server.close();
}

QString CollectorStub::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void CollectorStub::setStatus(int status)
{
    m_status = status;
}

QList<CollectorStub::Request> CollectorStub::requests() const
{
    return m_requests;
}

void CollectorStub::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    // A request may arrive in pieces; each call parses the collected buffer again from the start
    // until the blank line and the body are there.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    qint64 length = 0;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "content-type")
            request.contentType = value;
    }
    // The 4 is the blank line's "\r\n\r\n": with headerEnd at 100 and a length of 20, 124 bytes
    // are needed.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, int(length));
    m_requests.append(request);
    // Ends the life of the entry that buffer refers to, so the body is copied out first and buffer
    // is not used below.
    m_pending.remove(socket);
    socket->write(QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(m_status)
                  + " Stub\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
    emit requestReceived();
}
