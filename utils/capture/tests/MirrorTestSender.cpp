#include "MirrorTestSender.h"

#include "VYOServerProxy/CmdCode/Message.h"
#include "VYOServerProxy/Common/MessageCipher.h"
#include "VYOServerProxy/CmdCode/MessageHeader.h"
#include "VYOServerProxy/CmdCode/MessageTail.h"
#include "VyoAirPlayerProtocol.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace P = VyoAirPlayerProtocol;

bool MirrorTestSender::connectTo(quint16 port, int timeoutMs)
{
    m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    return m_socket.waitForConnected(timeoutMs);
}

void MirrorTestSender::sendHello(const QString &name, const QString &code)
{
    const QJsonObject hello{{QStringLiteral("name"), name}, {QStringLiteral("code"), code}};
    send(P::Hello, QJsonDocument(hello).toJson(QJsonDocument::Compact));
}

void MirrorTestSender::send(quint32 command, const QByteArray &body)
{
    sendRaw(message(command, body));
}

void MirrorTestSender::sendRaw(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

QByteArray MirrorTestSender::header(quint32 command, quint32 bodyLength)
{
    MessageHeader header(command, bodyLength, 0, 1, 2);
    header.SetCryptType(MessageCipher::Xxtea);
    header.setHeaderKeyIndex(KeyIndex);
    header.setDataKeyIndex(KeyIndex);
    QByteArray bytes(int(MessageHeader::kLength), '\0');
    uchar *data = reinterpret_cast<uchar *>(bytes.data());
    header.Serialize(data, MessageHeader::kLength, false);
    MessageCipher::encryptByKeyIndex(data + P::HeaderPartOffset, P::HeaderLength - P::HeaderPartOffset, KeyIndex,
                                     MessageCipher::Xxtea);
    return bytes;
}

QByteArray MirrorTestSender::message(quint32 command, const QByteArray &body)
{
    QByteArray sealedBody = body;
    Message::EncrptMessage(reinterpret_cast<uchar *>(sealedBody.data()), uint(sealedBody.size()), KeyIndex,
                           MessageCipher::Xxtea);
    return header(command, quint32(body.size())) + sealedBody + char(MessageTail::kFlag);
}

QByteArray MirrorTestSender::plainMessage(quint32 command, const QByteArray &body)
{
    QByteArray message(P::HeaderLength, '\0');
    message[0] = 'V';
    message[1] = 'Y';
    qToBigEndian<quint16>(2, message.data() + 2);
    qToBigEndian<quint32>(command, message.data() + P::CommandOffset);
    qToBigEndian<quint32>(quint32(body.size()), message.data() + P::BodyLengthOffset);
    return message + body + char(P::TailFlag);
}

bool MirrorTestSender::waitForAnswer(quint32 command, QByteArray *body, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Bytes may have come in while an event loop ran.
        m_buffer += m_socket.readAll();
        quint32 received = 0;
        while (takeAnswer(&received, body)) {
            if (received == command)
                return true;
        }
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        if (m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            m_buffer += m_socket.readAll();
    }
    return false;
}

bool MirrorTestSender::waitForClosed(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        if (m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            m_buffer += m_socket.readAll();
    }
    return m_socket.state() == QAbstractSocket::UnconnectedState;
}

// Answers carry a plain header part and a body under built-in key 0.
bool MirrorTestSender::takeAnswer(quint32 *command, QByteArray *body)
{
    if (m_buffer.size() < P::HeaderLength)
        return false;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + P::BodyLengthOffset);
    const int total = P::HeaderLength + int(length) + P::TailLength;
    if (m_buffer.size() < total)
        return false;
    *command = qFromBigEndian<quint32>(m_buffer.constData() + P::CommandOffset);
    *body = m_buffer.mid(P::HeaderLength, int(length));
    Message::DecrptMessage(reinterpret_cast<uchar *>(body->data()), length, MessageCipher::Xxtea, 0);
    m_buffer.remove(0, total);
    return true;
}
