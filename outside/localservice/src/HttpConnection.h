#pragma once

#include "HttpResponse.h"

#include <QObject>
#include <QTimer>

class QTcpSocket;

// One client connection: reads a single request within the size limits,
// hands it to the handler and writes the answer, then closes
// ("Connection: close"). Deletes itself when the socket goes away.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxHeaderBytes = 64 * 1024;
    static constexpr qint64 MaxBodyBytes = 1024 * 1024;
    static constexpr int IdleTimeoutMs = 30000;
    static constexpr int LingerMs = 5000;

    HttpConnection(QTcpSocket *socket, const HttpHandler &handler, QObject *parent = nullptr);

private:
    enum class Stage { Head, Body, Answered };

    void onReadyRead();
    bool takeHead();
    bool parseRequestLine(const QByteArray &line);
    bool parseHeaderLine(const QByteArray &line);
    bool applyContentLength();
    void finishRequest();
    void deliver(const HttpResponse &response);
    void closeWhenWritten();
    void reject(int status, int code, const QString &message);
    void log(const QString &outcome) const;

    QTcpSocket *m_socket;
    HttpHandler m_handler;
    QTimer m_idleTimer;
    QByteArray m_buffer;
    HttpRequest m_request;
    qint64 m_contentLength = 0;
    Stage m_stage = Stage::Head;
    bool m_halfClosed = false;
};
