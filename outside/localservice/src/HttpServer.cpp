#include "HttpServer.h"

#include "HttpConnection.h"

#include <QHostAddress>
#include <QTcpSocket>

HttpServer::HttpServer(const HttpHandler &handler, QObject *parent)
    : QObject(parent), m_handler(handler)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

bool HttpServer::listen(quint16 port, QString *error)
{
    if (m_server.listen(QHostAddress::LocalHost, port))
        return true;
    if (error)
        *error = m_server.errorString();
    return false;
}

quint16 HttpServer::port() const
{
    return m_server.serverPort();
}

void HttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        new HttpConnection(socket, m_handler, this);
}
