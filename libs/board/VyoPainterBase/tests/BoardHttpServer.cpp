/*
 * Plays a small scripted web server on the loopback address. Routes are set per path, each new
 * connection is wired to serve(), and serve() logs each complete request head before it looks up
 * the route. A held route parks its socket under the path until release() sends the rest. Once a
 * certificate is set, connections are encrypted before they are queued, so serve() handles plain
 * and https traffic alike.
 */
#include "BoardHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslSocket>

void BoardTlsTcpServer::incomingConnection(qintptr descriptor)
{
    if (certificate.isNull()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate);
    socket->setPrivateKey(key);
    socket->startServerEncryption();
    // A socket made here reaches nextPendingConnection() only by being queued by hand.
    addPendingConnection(socket);
}

BoardHttpServer::BoardHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool BoardHttpServer::listen()
{
    // With no port given the system picks a free one, so url() is meaningful only after this
    // succeeds.
    return m_server.listen(QHostAddress::LocalHost);
}

bool BoardHttpServer::listenTls(const QString &certificateFile, const QString &keyFile)
{
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    m_server.certificate = QSslCertificate(&certificate, QSsl::Pem);
    m_server.key = QSslKey(&key, QSsl::Rsa, QSsl::Pem);
    m_scheme = "https";
    return !m_server.certificate.isNull() && !m_server.key.isNull() && listen();
}

QByteArray BoardHttpServer::url(const QByteArray &path) const
{
    // The path is filled in last, so an escape such as %20 in it is not taken for a place marker.
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(QString::fromLatin1(m_scheme))
        .arg(m_server.serverPort())
        .arg(QString::fromLatin1(path))
        .toLatin1();
}

void BoardHttpServer::answer(const QByteArray &path, const QByteArray &body, int status, const QByteArray &headers)
{
    // Extra header lines must each end in CRLF, because the blank line before the body follows
    // them directly.
    answerRaw(path, "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
}

void BoardHttpServer::answerRaw(const QByteArray &path, const QByteArray &raw, int heldAfter)
{
    m_routes.insert(path, {raw, heldAfter});
}

void BoardHttpServer::release(const QByteArray &path)
{
    // The rest is cut from the route as it stands now, so the route must not be replaced while
    // held. Taking the list makes a second release send nothing.
    const Route route = m_routes.value(path);
    for (const QPointer<QTcpSocket> &socket : m_held.take(path)) {
        if (socket)
            socket->write(route.raw.mid(route.heldAfter));
    }
}

int BoardHttpServer::count(const QByteArray &path) const
{
    int made = 0;
    for (const Request &request : m_requests)
        made += request.path == path ? 1 : 0;
    return made;
}

void BoardHttpServer::serve(QTcpSocket *socket)
{
    // A head may arrive in pieces or several at once, so leftover bytes stay with their socket
    // between calls. Only heads are parsed, so requests must carry no body.
    QByteArray &pending = m_pending[socket];
    pending += socket->readAll();
    int end = pending.indexOf("\r\n\r\n");
    while (end >= 0) {
        const QList<QByteArray> lines = pending.left(end).split('\n');
        pending.remove(0, end + 4);
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        // "GET /a HTTP/1.1" gives "/a"; a query string would stay part of the path.
        request.path = first.value(1);
        for (int index = 1; index < lines.size(); ++index) {
            const int colon = lines.at(index).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(index).left(colon).trimmed().toLower(),
                                       lines.at(index).mid(colon + 1).trimmed());
        }
        m_requests.append(request);
        const auto route = m_routes.constFind(request.path);
        if (route == m_routes.constEnd()) {
            // An unknown path is still logged, so count() includes it.
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        } else if (route->heldAfter >= 0) {
            socket->write(route->raw.left(route->heldAfter));
            m_held[request.path].append(socket);
        } else {
            socket->write(route->raw);
        }
        end = pending.indexOf("\r\n\r\n");
    }
}
