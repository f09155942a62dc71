#pragma once

#include "HttpResponse.h"

#include <QObject>
#include <QSslCertificate>
#include <QSslKey>

#include <vector>

class HttpConnection;
class QSocketNotifier;

// A small HTTP/1.1 server that listens on 127.0.0.1 only and answers every
// request through one handler. Any local user can reach it: the open
// connections are capped, in all and for each peer (the user owning the other
// end), and a connection that finds no room closes the oldest idle one (no
// request yet) instead of being refused; running out of descriptors, or
// coming within a few of the limit, pauses accepting for a moment. It accepts by itself, as QTcpServer keeps the first error of
// its socket and then spins on a later EMFILE or stops accepting for good.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    // Enough for a desk of a few studios, each with its push link and a
    // handful of requests; far below the descriptors a process may hold.
    static constexpr int MaxConnections = 256;
    static constexpr int MaxConnectionsPerPeer = 192;
    static constexpr int AcceptPauseMs = 250;
    // Descriptors accepting leaves to the service's own work (the accounts
    // file, the socket table a peer is looked up in, the sanitizer build's
    // pipes): a connection that leaves fewer pauses accepting.
    static constexpr int ReservedDescriptors = 8;

    explicit HttpServer(const HttpHandler &handler, QObject *parent = nullptr);
    // Requests whose bodies are streamed (see HttpConnection).
    void setStreamHandler(const StreamHandler &streams);
    // Requests that upgrade the connection (the message push link).
    void setUpgradeHandler(const UpgradeHandler &upgrades);
    ~HttpServer() override;

    // Connections are TLS (server side) from then on.
    void setTls(const QSslCertificate &certificate, const QSslKey &key);

    // Port 0 lets the system choose; port() then tells which.
    bool listen(quint16 port, QString *error);
    quint16 port() const;

private:
    void acceptPending();
    void pauseAccepting(const QString &reason);
    // True when the descriptor just accepted (the lowest free one) leaves
    // fewer than ReservedDescriptors below the process's limit.
    static bool intoReserve(int descriptor);
    // Closes an idle connection when the peer or the server is full; false
    // when none is idle and the new one has no room.
    bool makeRoom(qint64 peer);
    qint64 busiestPeer() const;
    int heldBy(qint64 peer) const;

    HttpHandler m_handler;
    StreamHandler m_streams;
    UpgradeHandler m_upgrades;
    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_listener = -1;
    quint16 m_port = 0;
    QSocketNotifier *m_notifier = nullptr;
    struct Held
    {
        HttpConnection *connection;
        qint64 peer;
    };
    // In the order they were accepted.
    std::vector<Held> m_held;
    bool m_refusing = false;       // logged once a run of refusals
    bool m_making = false;         // logged once a run of idle connections closed
    bool m_acceptPaused = false;   // logged once a run of accept errors
};
