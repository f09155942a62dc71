#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A loopback HTTP endpoint standing in for the analytics collector: it records
// each request and answers with the status it is told to.
class CollectorStub : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target;        // path and query as sent
        QByteArray contentType;
        QByteArray body;
        QJsonArray events() const; // the body as a JSON array (empty when it is not one)
    };

    explicit CollectorStub(QObject *parent = nullptr);

    bool listen();   // 127.0.0.1, a free port
    void close();
    QString baseUrl() const;   // http://127.0.0.1:<port>
    void setStatus(int status);
    QList<Request> requests() const;

signals:
    void requestReceived();

private:
    void readFrom(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<Request> m_requests;
    int m_status = 200;
};
