#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>

// Hands out its connections encrypted once it has a certificate.
class BoardTlsTcpServer : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;

protected:
    void incomingConnection(qintptr descriptor) override;
};

// A scripted HTTP/1.1 (or https) server on 127.0.0.1 for the board's downloads: each
// path answers with a raw response; a held response sends only its first
// bytes until release(). Records each request's headers.
class BoardHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;   // lower-case names
    };

    BoardHttpServer();

    bool listen();
    // https with the certificate and key files (PEM).
    bool listenTls(const QString &certificateFile, const QString &keyFile);
    QByteArray url(const QByteArray &path) const;
    // A 200 (or other status) with the body and extra header lines.
    void answer(const QByteArray &path, const QByteArray &body, int status = 200,
                const QByteArray &headers = QByteArray());
    void answerRaw(const QByteArray &path, const QByteArray &raw, int heldAfter = -1);
    void release(const QByteArray &path);
    const QList<Request> &requests() const { return m_requests; }
    int count(const QByteArray &path) const;

private:
    struct Route
    {
        QByteArray raw;
        int heldAfter = -1;
    };
    void serve(QTcpSocket *socket);

    BoardTlsTcpServer m_server;
    QByteArray m_scheme = "http";
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, QList<QPointer<QTcpSocket>>> m_held;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<Request> m_requests;
};
