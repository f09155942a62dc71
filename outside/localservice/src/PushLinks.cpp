/*
 * Takes over sockets that ask for the push path, does the WebSocket handshake and then reads and
 * writes the frames itself. accept() enters a socket in m_links, onReadyRead() collects its bytes
 * and answers its frames, and drop() takes it out again. Membership in m_links decides whether a
 * socket is still served, so a late signal for a dropped one does nothing. control() composes a
 * message from a JSON order and sends it to the open links.
 */
#include "PushLinks.h"

#include "ServiceCode.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {

const char kPushPath[] = "/co/";
const char kWebSocketGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

enum Opcode { Text = 0x1, Close = 0x8, Ping = 0x9, Pong = 0xA };

void refuse(QTcpSocket *socket, const QByteArray &status)
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

PushLinks::PushLinks(const UserOf &userOf, QObject *parent)
    : QObject(parent), m_userOf(userOf)
{
}

// True means the socket has been dealt with here, even if it was refused; false leaves it
// untouched for the caller.
bool PushLinks::accept(const HttpRequest &head, QTcpSocket *socket)
{
    if (head.path != QLatin1String(kPushPath))
        return false;
    const QByteArray key = head.header("sec-websocket-key");
    if (head.method != "GET" || head.header("upgrade").toLower() != "websocket" || key.isEmpty()
        || head.header("sec-websocket-version") != "13") {
        refuse(socket, "400 Bad Request");
        return true;
    }
    if (m_userOf(head.header("x-ocuvi-access-token")) == 0) {
        qInfo() << "push link refused: unknown access token";
        refuse(socket, "401 Unauthorized");
        return true;
    }
    if (m_links.size() >= MaxLinks) {
        refuse(socket, "503 Service Unavailable");
        return true;
    }
    // The handshake hashes the key as the text received, without decoding it, joined to the
    // protocol's fixed GUID. The 20-byte digest becomes 28 base64 characters.
    const QByteArray accept =
        QCryptographicHash::hash(key + kWebSocketGuid, QCryptographicHash::Sha1).toBase64();
    socket->setParent(this);
    socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Accept: " + accept + "\r\n\r\n");
    m_links.insert(socket, Link());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    qInfo() << "push link open," << m_links.size() << "open";
    return true;
}

// Client frames are masked; fragmented and oversized frames end the link.
void PushLinks::onReadyRead(QTcpSocket *socket)
{
    auto link = m_links.find(socket);
    if (link == m_links.end())
        return;
    link->buffer += socket->readAll();
    QByteArray &buffer = link->buffer;
    // One read may bring several frames or part of one. Complete frames are handled in turn, and a
    // remainder stays in the buffer for the next read.
    while (buffer.size() >= 2) {
        const auto first = quint8(buffer.at(0));
        const auto second = quint8(buffer.at(1));
        const bool final = first & 0x80;
        const int opcode = first & 0x0F;
        qint64 length = second & 0x7F;
        int offset = 2;
        if (length == 126) {
            if (buffer.size() < 4)
                return;
            // The extended length is big-endian: bytes 0x01 0x00 mean 256.
            length = (quint8(buffer.at(2)) << 8) | quint8(buffer.at(3));
            offset = 4;
        } else if (length == 127) {
            // The 64-bit length is not read; a value just over the limit makes the check below end
            // the link.
            length = MaxFrameBytes + 1;
        }
        if (!final || !(second & 0x80) || length > MaxFrameBytes) {
            // drop() removes the link that holds buffer, so the loop must be left at once.
            drop(socket);
            return;
        }
        // A masked frame with 5 bytes of payload needs 2 + 4 + 5 = 11 bytes before it is taken
        // out.
        if (buffer.size() < offset + 4 + length)
            return;
        const QByteArray mask = buffer.mid(offset, 4);
        QByteArray payload = buffer.mid(offset + 4, int(length));
        for (int i = 0; i < payload.size(); ++i)
            payload[i] = char(payload.at(i) ^ mask.at(i % 4));
        buffer.remove(0, offset + 4 + int(length));
        if (opcode == Close) {
            // The first two payload bytes are the close code, which is sent back without the
            // reason text.
            sendFrame(socket, Close, payload.left(2));
            drop(socket);
            return;
        }
        // m_silent holds back only the answer to the text "ping"; protocol pings still get their
        // pong.
        if (opcode == Ping)
            sendFrame(socket, Pong, payload);
        else if (opcode == Text && payload == "ping" && !m_silent)
            sendFrame(socket, Text, "pong");
    }
}

void PushLinks::drop(QTcpSocket *socket)
{
    // A second call for the same socket ends here, so it is closed and scheduled for deletion
    // once.
    if (!m_links.remove(socket))
        return;
    // Must come before closing, or the disconnected signal would lead back here.
    socket->disconnect(this);
    socket->disconnectFromHost();
    socket->deleteLater();
    qInfo() << "push link closed," << m_links.size() << "open";
}

// Sends one final, unmasked frame, as a server must. A text of 300 bytes starts with 0x81, 126, 1,
// 44, since 300 is 1 * 256 + 44. Longer lengths than 65535 do not fit this form.
void PushLinks::sendFrame(QTcpSocket *socket, int opcode, const QByteArray &payload)
{
    QByteArray frame;
    frame.append(char(0x80 | opcode));
    if (payload.size() < 126) {
        frame.append(char(payload.size()));
    } else {
        frame.append(char(126));
        frame.append(char((payload.size() >> 8) & 0xFF));
        frame.append(char(payload.size() & 0xFF));
    }
    socket->write(frame + payload);
}

void PushLinks::pushText(const QByteArray &text)
{
    for (QTcpSocket *socket : m_links.keys())
        sendFrame(socket, Text, text);
}

// Each call uses up a number, so "no" rises by one per message. Empty content and action 0 are
// left out of the message.
QByteArray PushLinks::numbered(int subType, const QJsonObject &content, int action)
{
    QJsonObject message{{QStringLiteral("t"), 1}, {QStringLiteral("s"), subType}, {QStringLiteral("no"), ++m_lastNumber}};
    if (!content.isEmpty())
        message.insert(QStringLiteral("c"), content);
    if (action != 0)
        message.insert(QStringLiteral("a"), action);
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

HttpResponse PushLinks::control(const HttpRequest &request)
{
    const QJsonObject order = QJsonDocument::fromJson(request.body).object();
    if (order.contains(QStringLiteral("silent")))
        m_silent = order.value(QStringLiteral("silent")).toBool();
    QByteArray text;
    // At most one message is sent per order: "frame" goes before "unread", and "unread" before
    // "account".
    if (order.value(QStringLiteral("frame")).isString())
        text = order.value(QStringLiteral("frame")).toString().toUtf8();
    else if (order.value(QStringLiteral("unread")).isDouble())
        text = numbered(2, {{QStringLiteral("total"), order.value(QStringLiteral("unread")).toInt()}}, 0);
    else if (order.value(QStringLiteral("account")).isDouble())
        text = numbered(100, {}, order.value(QStringLiteral("account")).toInt());
    if (text.size() > MaxFrameBytes)
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("frame too large"));
    // Counted before any closing, so the answer gives the links open when the order came.
    const int links = m_links.size();
    if (!text.isEmpty())
        pushText(text);
    if (order.value(QStringLiteral("close")).toBool()) {
        // keys() returns a copy, which lets drop() remove entries during the loop. Closing comes
        // after the text, so one order can send a last message and then end the links.
        for (QTcpSocket *socket : m_links.keys())
            drop(socket);
    }
    return HttpResponse::ok(QJsonObject{{QStringLiteral("links"), links}});
}
