#include "HttpFileServer.h"

#include <QRegularExpression>
#include <QTcpSocket>

HttpFileServer::HttpFileServer(const QByteArray &content, QObject *parent)
    : QObject(parent)
    , m_content(content)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        }
    });
}

bool HttpFileServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

void HttpFileServer::answer(QTcpSocket *socket)
{
    const QByteArray request = socket->peek(socket->bytesAvailable());
    if (!request.contains("\r\n\r\n") || m_silent)
        return;
    socket->readAll();
    ++m_requests;
    qint64 from = 0;
    const QRegularExpression range(QStringLiteral("Range: bytes=(\\d+)-"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = range.match(QString::fromLatin1(request));
    if (match.hasMatch())
        from = qMin<qint64>(match.captured(1).toLongLong(), m_content.size());
    const QByteArray body = m_content.mid(int(from));
    QByteArray head = match.hasMatch() ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    head += "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (match.hasMatch()) {
        head += "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(m_content.size() - 1) + '/'
            + QByteArray::number(m_content.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}
