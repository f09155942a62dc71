#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>

// Serves one MPEG-TS clip over HTTP/1.0 on 127.0.0.1 to every request, as a
// network camera's stream.
class ClipServer : public QObject
{
public:
    explicit ClipServer(QByteArray clip);

    bool listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_server.serverPort(); }
    void close() { m_server.close(); }

    // A two-second 160x120 clip made by the ffmpeg tool in folder; empty
    // when the tool fails.
    static QByteArray makeClip(const QString &folder);

private:
    void serve();

    QTcpServer m_server;
    QByteArray m_clip;
};
