#pragma once

#include <QByteArray>
#include <QTcpServer>

// Serves one file over HTTP on 127.0.0.1, with byte ranges, as a media server would.
// Silent mode accepts connections and never answers (a stalled server).
class HttpFileServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpFileServer(const QByteArray &content, QObject *parent = nullptr);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    void setSilent(bool silent) { m_silent = silent; }
    int requests() const { return m_requests; }
    // Connections taken, answered or not.
    int connections() const { return m_connections; }

private:
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QByteArray m_content;
    bool m_silent = false;
    int m_requests = 0;
    int m_connections = 0;
};
