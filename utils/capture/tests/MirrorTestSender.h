#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <QtGlobal>

// A phone of the mirroring receiver's protocol on loopback, for tests: frames
// its messages as a peer does (header part and body under XXTEA with one
// built-in key) and reads the receiver's answers. Every wait is bounded.
class MirrorTestSender
{
public:
    static constexpr uchar KeyIndex = 3;

    bool connectTo(quint16 port, int timeoutMs = 5000);
    void sendHello(const QString &name, const QString &code);
    void send(quint32 command, const QByteArray &body);
    void sendRaw(const QByteArray &bytes);

    // The body of the next answer with that command; false on time-out.
    bool waitForAnswer(quint32 command, QByteArray *body, int timeoutMs = 10000);
    // True once the receiver closed the connection.
    bool waitForClosed(int timeoutMs = 10000);

    // One sealed message as a phone sends it.
    static QByteArray message(quint32 command, const QByteArray &body);
    // A sealed header alone, announcing bodyLength bytes.
    static QByteArray header(quint32 command, quint32 bodyLength);
    // One message as a peer without the keys frames it (crypt byte 0).
    static QByteArray plainMessage(quint32 command, const QByteArray &body);

private:
    bool takeAnswer(quint32 *command, QByteArray *body);

    QTcpSocket m_socket;
    QByteArray m_buffer;
};
