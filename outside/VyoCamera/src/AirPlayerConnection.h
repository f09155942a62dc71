#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// One sender on the receiver's first port: cuts the byte stream into framed
// messages, opens them through the VyoMediaProtocol hooks and seals the
// answers. The first malformed message ends the connection, and so does
// silence: a sender that has not said hello within HelloTimeoutMs is dropped.
// With a decrypt hook installed every message must be sealed.
class AirPlayerConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int HelloTimeoutMs = 5000;

    AirPlayerConnection(QTcpSocket *socket, int number, QObject *parent = nullptr);

    int number() const;
    QString sessionId() const;
    QString peerAddress() const;
    bool hasSaidHello() const;
    void markHello();

    void send(quint32 command, const QByteArray &body);
    // Logs why, closes the socket at once and emits dropped.
    void drop(const QString &reason);
    // Closes after pending answers went out; emits nothing further.
    void closeQuietly();

signals:
    void messageReceived(quint32 command, const QByteArray &body);
    void dropped(const QString &reason);
    // The peer went away without a bye.
    void lost();

private:
    void readMessages();
    bool takeMessage();
    bool openHeader(const QByteArray &header, quint32 *bodyLength, QString *why) const;
    QByteArray sealPlain(quint32 command, const QByteArray &body) const;

    QTcpSocket *m_socket;
    int m_number;
    QString m_sessionId;
    QByteArray m_buffer;
    QTimer *m_helloTimer;
    quint32 m_sequence = 0;
    bool m_hello = false;
    bool m_closed = false;
};
