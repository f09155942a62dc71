#pragma once

#include "HttpResponse.h"

#include <QObject>
#include <QTcpServer>

// A small HTTP/1.1 server that listens on 127.0.0.1 only and answers every
// request through one handler.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpServer(const HttpHandler &handler, QObject *parent = nullptr);

    // Port 0 lets the system choose; port() then tells which.
    bool listen(quint16 port, QString *error);
    quint16 port() const;

private:
    void onNewConnection();

    QTcpServer m_server;
    HttpHandler m_handler;
};
