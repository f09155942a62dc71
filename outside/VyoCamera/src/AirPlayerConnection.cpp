/*
 * Turns a sender's byte stream into whole messages and writes framed answers back. Incoming bytes
 * gather in m_buffer, and readMessages takes messages off it while one is complete; each is
 * checked and, where enciphered, opened before messageReceived hands out its command and body.
 * Answers go through the encrypt hook, or plain without one. m_closed is the shared end state:
 * once set, by either side's closing, nothing more is parsed or sent. The owner must call
 * markHello in time, or the timer drops the connection.
 */
#include "AirPlayerConnection.h"

#include "VyoAirPlayerProtocol.h"
#include "VyoMediaProtocol.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>
#include <QtEndian>

namespace P = VyoAirPlayerProtocol;

namespace {

constexpr quint8 kCryptNone = 0;
constexpr quint8 kCryptXxtea = 2;

quint32 readBigEndian32(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

constexpr qint64 kReadChunkBytes = 1024 * 1024;

} // namespace

AirPlayerConnection::AirPlayerConnection(QTcpSocket *socket, int number, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_number(number)
    , m_sessionId(QStringLiteral("sender-%1").arg(number))
    , m_helloTimer(new QTimer(this))
{
    m_helloTimer->setSingleShot(true);
    connect(m_helloTimer, &QTimer::timeout, this,
            [this] { drop(QStringLiteral("no hello within %1 ms").arg(HelloTimeoutMs)); });
    m_helloTimer->start(HelloTimeoutMs);
    // The accepted socket arrives as a child of its server; taking it over makes it die with this
    // connection.
    m_socket->setParent(this);
    // Bounds what one read adds to the buffer while a large body comes in.
    m_socket->setReadBufferSize(kReadChunkBytes);
    connect(m_socket, &QTcpSocket::readyRead, this, &AirPlayerConnection::readMessages);
    // drop and closeQuietly set m_closed before they close the socket, so the disconnect they
    // cause stops at this test and lost is left for a peer that went by itself.
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_closed)
            return;
        m_closed = true;
        emit lost();
    });
}

int AirPlayerConnection::number() const
{
    return m_number;
}

QString AirPlayerConnection::sessionId() const
{
    return m_sessionId;
}

QString AirPlayerConnection::peerAddress() const
{
    return m_socket->peerAddress().toString();
}

bool AirPlayerConnection::hasSaidHello() const
{
    return m_hello;
}

void AirPlayerConnection::markHello()
{
    m_hello = true;
    m_helloTimer->stop();
}

void AirPlayerConnection::send(quint32 command, const QByteArray &body)
{
    if (m_closed)
        return;
    const VyoMediaProtocol::EncryptCallback seal = VyoMediaProtocol::encryptCallback();
    if (!seal) {
        m_socket->write(sealPlain(command, body));
        return;
    }
    // The hook seals in place and expects the body at offset 40. A body of 100 bytes gets a buffer
    // of 141, and an answered length of 0 or above 141 is not sent.
    QByteArray message(P::HeaderLength + body.size() + P::TailLength, '\0');
    std::copy(body.cbegin(), body.cend(), message.begin() + P::HeaderLength);
    const int length = seal(message.data(), uint(message.size()), uint(body.size()), command, 0, ++m_sequence);
    if (length <= 0 || length > message.size()) {
        qWarning() << "VyoAirPlayer: could not seal message" << Qt::hex << command;
        return;
    }
    m_socket->write(message.constData(), length);
}

void AirPlayerConnection::drop(const QString &reason)
{
    if (m_closed)
        return;
    m_closed = true;
    m_helloTimer->stop();
    // Logged before abort, after which the socket no longer knows its peer's address.
    qWarning().noquote() << "VyoAirPlayer: dropped sender" << m_sessionId << "from" << peerAddress() << ":" << reason;
    m_buffer.clear();
    m_socket->abort();
    emit dropped(reason);
}

void AirPlayerConnection::closeQuietly()
{
    m_closed = true;
    m_helloTimer->stop();
    m_buffer.clear();
    m_socket->disconnectFromHost();
}

void AirPlayerConnection::readMessages()
{
    m_buffer += m_socket->readAll();
    // One read can bring several messages, and handling one may close the connection, so m_closed
    // is tested before each.
    while (!m_closed && takeMessage()) {
    }
}

// Takes one whole message off the buffer; false when more bytes are needed or
// the connection was dropped.
bool AirPlayerConnection::takeMessage()
{
    if (m_buffer.size() < P::HeaderLength)
        return false;
    quint32 bodyLength = 0;
    QString why;
    if (!openHeader(m_buffer.left(P::HeaderLength), &bodyLength, &why)) {
        drop(why);
        return false;
    }
    // Fits an int, because openHeader has held bodyLength to 16 MiB. An empty body makes 41 bytes
    // in all.
    const int total = P::HeaderLength + int(bodyLength) + P::TailLength;
    if (m_buffer.size() < total)
        return false;
    QByteArray message = m_buffer.left(total);
    m_buffer.remove(0, total);
    const quint8 cryptType = quint8(message.at(P::CryptTypeOffset));
    const VyoMediaProtocol::DecryptCallback open = VyoMediaProtocol::decryptCallback();
    // The hook gets the message as it was received: openHeader deciphered a copy, so the header is
    // not opened twice.
    if (cryptType != kCryptNone && (!open || !open(message.data(), uint(message.size())))) {
        drop(QStringLiteral("message does not open"));
        return false;
    }
    if (quint8(message.at(total - 1)) != P::TailFlag) {
        drop(QStringLiteral("bad message tail"));
        return false;
    }
    emit messageReceived(readBigEndian32(message, P::CommandOffset), message.mid(P::HeaderLength, int(bodyLength)));
    // A receiver may have dropped or closed the connection during the emit. The object is still
    // used here, so a receiver must not delete it directly, only with deleteLater.
    return !m_closed;
}

// Reads the body length from a copy of the header, opening its enciphered
// part first, and refuses lengths beyond the limit before any body is kept.
bool AirPlayerConnection::openHeader(const QByteArray &header, quint32 *bodyLength, QString *why) const
{
    QByteArray copy = header;
    const quint8 cryptType = quint8(copy.at(P::CryptTypeOffset));
    // Once the keys are there a plain message is somebody else's.
    if (cryptType == kCryptNone && VyoMediaProtocol::decryptCallback()) {
        *why = QStringLiteral("plain message refused: messages are sealed");
        return false;
    }
    if (cryptType != kCryptNone) {
        const VyoMediaProtocol::DecryptPartCallback openPart = VyoMediaProtocol::decryptPartCallback();
        if (cryptType != kCryptXxtea || !openPart) {
            *why = QStringLiteral("unsupported crypt type %1").arg(cryptType);
            return false;
        }
        // Going through quint8 keeps index bytes above 127 positive: 200 is passed as 200, not as
        // -56.
        const short keyIndex = short(quint8(copy.at(P::HeaderKeyIndexOffset)));
        if (!openPart(copy.data() + P::HeaderPartOffset, uint(P::HeaderLength - P::HeaderPartOffset), keyIndex)) {
            *why = QStringLiteral("header does not open");
            return false;
        }
    }
    *bodyLength = readBigEndian32(copy, P::BodyLengthOffset);
    if (*bodyLength > P::MaxBodyLength) {
        *why = QStringLiteral("body of %1 bytes is over the 16 MB limit").arg(*bodyLength);
        return false;
    }
    return true;
}

// Without an installed hook the answer goes out plain (crypt type 0).
QByteArray AirPlayerConnection::sealPlain(quint32 command, const QByteArray &body) const
{
    // The zero fill also leaves offset 4 at 0, the crypt type of a plain message.
    QByteArray message(P::HeaderLength, '\0');
    message[0] = 'V';
    message[1] = 'Y';
    qToBigEndian<quint16>(2, message.data() + 2);
    qToBigEndian<quint32>(m_sequence, message.data() + 12);
    qToBigEndian<quint32>(command, message.data() + P::CommandOffset);
    qToBigEndian<quint32>(quint32(body.size()), message.data() + P::BodyLengthOffset);
    message += body;
    message += char(P::TailFlag);
    return message;
}
