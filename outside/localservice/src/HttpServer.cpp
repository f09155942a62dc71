/*
 * Watches a loopback listening socket with a notifier and, whenever it turns readable, accepts
 * until no pending connection is left. Each accepted descriptor is matched to the user at its
 * other end, given room or refused, wrapped in a plain or TLS socket and handed to a connection
 * object that answers through the handlers. The list of held connections is the shared state: the
 * caps are counted from it, and an entry leaves it when its connection is dropped or destroyed.
 * The notifier exists only after listen() has succeeded.
 */
#include "HttpServer.h"

#include "HttpConnection.h"
#include "platform/LoopbackPeer.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <limits>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString systemError()
{
    // errno must be read before any other system call can overwrite it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The soft limit of descriptors this process may hold; it may change while
// the service runs.
qint64 descriptorLimit()
{
    rlimit limit = {};
    // An unlimited value would turn into -1 as a signed number and put every descriptor into the
    // reserve, so it is answered with a large finite one.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    return qint64(limit.rlim_cur);
}

} // namespace

HttpServer::HttpServer(const HttpHandler &handler, QObject *parent)
    : QObject(parent), m_handler(handler)
{
}

void HttpServer::setUpgradeHandler(const UpgradeHandler &upgrades)
{
    m_upgrades = upgrades;
}

void HttpServer::setStreamHandler(const StreamHandler &streams)
{
    m_streams = streams;
}

void HttpServer::setTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

HttpServer::~HttpServer()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

bool HttpServer::listen(quint16 port, QString *error)
{
    // Non-blocking, because acceptPending() loops until accept4 reports EAGAIN; a blocking socket
    // would hang the event loop there.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const int reuse = 1;
    // The chain stops at the first failing call, so errno still belongs to that call. The last one
    // reads the address back, which gives the real port when port was 0.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0
        || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, SOMAXCONN) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (error)
            *error = systemError();
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_listener = fd;
    m_port = ntohs(address.sin_port);
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HttpServer::acceptPending);
    return true;
}

quint16 HttpServer::port() const
{
    return m_port;
}

void HttpServer::acceptPending()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // A signal, or a client that left before it was accepted, says nothing about the next
        // pending connection.
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED))
            continue;
        if (fd < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (fd < 0) {
            // The connection that could not be accepted keeps the listener readable, so the
            // notifier would fire again at once without a pause.
            pauseAccepting(systemError());
            return;
        }
        if (m_acceptPaused)
            qInfo() << "accepting again";
        m_acceptPaused = false;
        const qint64 peer = LoopbackPeer::uidOf(fd);
        if (!makeRoom(peer)) {
            if (!m_refusing)
                qWarning() << "connection refused:" << m_held.size() << "connections are open, none idle";
            m_refusing = true;
            ::close(fd);
            // Refusing goes on with the loop, so the backlog is emptied rather than left waiting.
            continue;
        }
        m_refusing = false;
        QTcpSocket *socket = m_certificate.isNull() ? new QTcpSocket : new QSslSocket;
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
            continue;
        }
        if (auto *secure = qobject_cast<QSslSocket *>(socket)) {
            secure->setLocalCertificate(m_certificate);
            secure->setPrivateKey(m_key);
            secure->setPeerVerifyMode(QSslSocket::VerifyNone);
            secure->startServerEncryption();
        }
        auto *connection = new HttpConnection(socket, m_handler, m_streams, this);
        connection->setUpgradeHandler(m_upgrades);
        m_held.push_back({connection, peer});
        // The pointer is only compared here, not followed. For a connection makeRoom() took out
        // earlier, nothing matches and nothing is erased.
        connect(connection, &QObject::destroyed, this, [this, connection] {
            m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                        [connection](const Held &held) { return held.connection == connection; }),
                         m_held.end());
        });
        // The connection just accepted is kept; only the following ones wait in the backlog.
        if (intoReserve(fd)) {
            pauseAccepting(QStringLiteral("descriptor %1 of at most %2 open, %3 kept for the service's own files")
                               .arg(fd)
                               .arg(descriptorLimit())
                               .arg(ReservedDescriptors));
            return;
        }
    }
}

bool HttpServer::makeRoom(qint64 peer)
{
    const bool peerFull = heldBy(peer) >= MaxConnectionsPerPeer;
    if (!peerFull && int(m_held.size()) < MaxConnections) {
        m_making = false;
        return true;
    }
    // A full peer gives up its own oldest idle connection; a full server the
    // busiest peer's, or anyone's.
    const qint64 first = peerFull ? peer : busiestPeer();
    // The list is in order of acceptance, so the first match is the oldest.
    auto idle = std::find_if(m_held.begin(), m_held.end(), [first](const Held &held) {
        return held.peer == first && held.connection->isIdle();
    });
    // Only a full server looks at other peers: a peer at its own cap never costs another one a
    // connection.
    if (idle == m_held.end() && !peerFull)
        idle = std::find_if(m_held.begin(), m_held.end(), [](const Held &held) { return held.connection->isIdle(); });
    if (idle == m_held.end())
        return false;
    if (!m_making)
        qWarning() << "closed an idle connection to make room:" << m_held.size() << "connections are open,"
                   << heldBy(idle->peer) << "of one peer";
    m_making = true;
    HttpConnection *dropped = idle->connection;
    // Taken out before it is dropped, so the counts are right for the next accept even if the
    // object is destroyed later.
    m_held.erase(idle);
    dropped->dropIdle();
    return true;
}

int HttpServer::heldBy(qint64 peer) const
{
    return int(std::count_if(m_held.begin(), m_held.end(), [peer](const Held &held) { return held.peer == peer; }));
}

qint64 HttpServer::busiestPeer() const
{
    qint64 busiest = -1;
    int most = 0;
    for (const Held &held : m_held) {
        const int count = heldBy(held.peer);
        // On a tie the peer whose connection was accepted earliest wins.
        if (count > most) {
            most = count;
            busiest = held.peer;
        }
    }
    return busiest;
}

// Out of descriptors (EMFILE and the like): the pending connections wait in
// the backlog until some are free again.
bool HttpServer::intoReserve(int descriptor)
{
    // With a limit of 1024 and 8 reserved, descriptor 1016 is the first that pauses accepting.
    return descriptor >= descriptorLimit() - ReservedDescriptors;
}

void HttpServer::pauseAccepting(const QString &reason)
{
    if (!m_acceptPaused)
        qWarning().noquote() << "accepting paused:" << reason;
    m_acceptPaused = true;
    m_notifier->setEnabled(false);
    // m_acceptPaused stays set until an accept succeeds, so repeated pauses log one warning.
    QTimer::singleShot(AcceptPauseMs, this, [this] { m_notifier->setEnabled(true); });
}
