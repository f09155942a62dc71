/*
 * A local HTTPS server that sends its body one byte per timer tick, to give tests a slow but
 * steady download. Each accepted connection becomes a TLS socket owned by the server, and answer()
 * collects its request and starts the timer. The progress of a connection is kept in dynamic
 * properties of its socket.
 */
#include "DripServer.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

DripServer::DripServer(const QString &certificateFile, const QString &keyFile, const QByteArray &body, int intervalMs)
    : m_certificateFile(certificateFile), m_keyFile(keyFile), m_body(body), m_intervalMs(intervalMs)
{
}

DripServer::~DripServer()
{
    close();
    for (QSslSocket *socket : findChildren<QSslSocket *>())
        socket->abort();
}

bool DripServer::start()
{
    // No port is given, so the system picks a free one; url() is therefore meaningful only after
    // this succeeded.
    return listen(QHostAddress::LocalHost);
}

QString DripServer::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
}

void DripServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(QSslCertificate(readAll(m_certificateFile)));
    // The key has to be an elliptic-curve one, since the algorithm is fixed here.
    socket->setPrivateKey(QSslKey(readAll(m_keyFile), QSsl::Ec));
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { answer(socket); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

void DripServer::answer(QSslSocket *socket)
{
    // A request may arrive in several reads, so the bytes are gathered until the blank line that
    // ends the header.
    socket->setProperty("request", socket->property("request").toByteArray() + socket->readAll());
    const QByteArray request = socket->property("request").toByteArray();
    if (!request.contains("\r\n\r\n") || socket->property("dripping").toBool())
        return;
    socket->setProperty("request", QByteArray());
    ++m_requests;
    qint64 first = 0;
    qint64 last = m_body.size() - 1;
    QByteArray head = "HTTP/1.1 200 OK\r\n";
    const QRegularExpressionMatch range =
        QRegularExpression(QStringLiteral("\\r\\nRange: bytes=(\\d+)-(\\d+)\\r\\n"), QRegularExpression::CaseInsensitiveOption)
            .match(QString::fromLatin1(request));
    if (range.hasMatch()) {
        first = range.captured(1).toLongLong();
        // An end beyond the body is cut back: for 100 bytes, "90-149" becomes 90 to 99 and a
        // length of 10.
        last = qMin<qint64>(range.captured(2).toLongLong(), m_body.size() - 1);
        head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(first) + '-'
               + QByteArray::number(last) + '/' + QByteArray::number(m_body.size()) + "\r\n";
    }
    socket->write(head + "Content-Length: " + QByteArray::number(last - first + 1) + "\r\n\r\n");
    // A HEAD leaves the connection for the next request.
    if (request.startsWith("HEAD "))
        return;
    // The flag is not cleared again, so one connection carries at most one body.
    socket->setProperty("dripping", true);
    // As a child of the socket, the timer ends with it and cannot fire for a closed connection.
    auto *drip = new QTimer(socket);
    connect(drip, &QTimer::timeout, socket, [this, socket, drip, first, last] {
        // "sent" is unset at first and reads as 0, so the first tick sends the byte at first.
        const qint64 next = first + socket->property("sent").toLongLong();
        if (next > last) {
            drip->stop();
            return;
        }
        socket->write(m_body.mid(int(next), 1));
        socket->setProperty("sent", next - first + 1);
    });
    drip->start(m_intervalMs);
}
