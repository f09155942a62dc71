/*
 * Settles which process of an application is the primary through a checksummed block in shared
 * memory, and carries messages from the others to it over a local socket. joinSharedBlock returns
 * with the block locked and settleRole decides the role and unlocks it, so they run in that order.
 * A sender says hello in connectToPrimaryServer and then uses writeFramedMessage; header and body
 * are each answered by one byte. In the primary, readPeer moves a connection through the stages
 * kept in m_connections until its messages leave as signals of m_q. releaseAll gives the role
 * back.
 */
#include "SingleApplicationPrivate.h"

#include "platform/HostIdentity.h"
#include "platform/ProcessPresence.h"
#include "platform/SharedMemorySegment.h"
#include "platform/UserFolders.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDebug>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QThread>

#include <cstdlib>
#include <cstring>

namespace {

// The length of the quint64 that announces a body. QDataStream writes it big-endian, so a body of
// 300 bytes is announced as 00 00 00 00 00 00 01 2C.
constexpr int HeaderLength = 8;
constexpr qint64 InconsistentBlockLimitMs = 5000;

// What is left of a time-out, never negative: a spent time-out fails a wait at once.
int remainingMs(const QDeadlineTimer &deadline)
{
    // remainingTime is -1 for a timer that does not expire, and the socket waits read -1 as no
    // limit; the clamp makes it 0.
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

QDeadlineTimer deadlineAfter(int timeout)
{
    // QDeadlineTimer takes -1 as forever, with which the retry loop of connectToPrimaryServer
    // would not end while no primary answers. Negative time-outs therefore count as already spent.
    return QDeadlineTimer(qMax(0, timeout));
}

bool primaryIsGone(const SharedInstanceBlock &block)
{
    // The process id is looked up only when the block claims a primary; after a reset it is -1.
    return block.hasPrimary != 0 && !ProcessPresence::isAlive(block.primaryProcessId);
}

// UTF-8 cut to at most `limit` bytes without splitting a character.
QByteArray utf8Prefix(const QString &text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    // The byte at `end` is the first one cut off. If it is a continuation byte (10xxxxxx), the cut
    // lies inside a character and moves back to its lead byte. With limit 127 and a two-byte
    // character at bytes 126 and 127, end goes from 127 to 126 and the whole character is dropped.
    int end = limit;
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

} // namespace

SingleApplicationPrivate::SingleApplicationPrivate(SingleApplication *q)
    : m_q(q)
{
}

SingleApplicationPrivate::~SingleApplicationPrivate()
{
    // Also gives up the primary role if this process holds it, so that the next start can take it.
    releaseAll();
}

// Neither locks nor checks m_memory: callers need the segment joinSharedBlock made, and hold its
// lock while they change fields and checksum together.
SharedInstanceBlock *SingleApplicationPrivate::block() const
{
    return reinterpret_cast<SharedInstanceBlock *>(m_memory->data());
}

void SingleApplicationPrivate::joinSharedBlock()
{
    // The name comes first because the block's own name is built from it.
    deriveServerName();
    randomPause();
    m_memory = new SharedMemorySegment(blockName(), UserFolders::runtimeDir());
    // Succeeds on a block that another member has made as well; madeNew below tells the two cases
    // apart.
    if (!m_memory->create(sizeof(SharedInstanceBlock))) {
        qCritical() << "SingleApplication: Unable to create block.";
        abortOnSharedMemoryError();
    }
    if (!m_memory->lock()) {
        qCritical() << "SingleApplication: Unable to lock memory block after create.";
        abortOnSharedMemoryError();
    }
    // A new block has no matching checksum yet, so it is filled before awaitConsistentBlock
    // compares. An existing one may still name a dead primary.
    if (m_memory->madeNew())
        resetSharedBlock();
    else
        discardStaleBlock();
    awaitConsistentBlock();
}

// A block outlives a crashed primary while others hold it, and then still
// names it: reset when its primary process no longer exists, so this start
// can take the primary role instead of waiting on a dead one. A block nobody
// holds any more is made anew when joining.
void SingleApplicationPrivate::discardStaleBlock()
{
    // The checksum is tested first, since the process id of a half-written block means nothing.
    // Such a block is left to awaitConsistentBlock.
    if (sharedBlockChecksum() == block()->checksum && primaryIsGone(*block())) {
        qWarning() << "SingleApplication: Primary process" << block()->primaryProcessId
                   << "is gone; resetting the shared block.";
        resetSharedBlock();
    }
}

// Entered and left with the block locked. Each round gives the lock away during a pause, so that
// another member can bring the block into order. After 5 s it is reset here; its checksum then
// matches and the loop ends with the next test, unless another member has changed the block in
// between.
void SingleApplicationPrivate::awaitConsistentBlock()
{
    QElapsedTimer waited;
    waited.start();
    while (sharedBlockChecksum() != block()->checksum) {
        if (waited.elapsed() > InconsistentBlockLimitMs) {
            qWarning() << "SingleApplication: Shared memory block has been in an inconsistent state from more than 5s. Assuming primary instance failure.";
            resetSharedBlock();
        }
        unlockOrLog("SingleApplication: Unable to unlock memory for random wait.");
        randomPause();
        if (!m_memory->lock()) {
            qCritical() << "SingleApplication: Unable to lock memory after random wait.";
            abortOnSharedMemoryError();
        }
    }
}

bool SingleApplicationPrivate::settleRole(bool allowSecondary, int timeout)
{
    // Test and claim happen under the same lock, so two processes that start together cannot both
    // find the role free.
    if (block()->hasPrimary == 0) {
        takePrimaryRole();
        unlockOrLog("SingleApplication: Unable to unlock memory after primary start.");
        return true;
    }
    if (allowSecondary) {
        // The number must be given out before connecting, because the hello carries it to the
        // primary.
        registerSecondary();
        if (m_flags.testFlag(SingleApplication::NotifyOnSecondary))
            connectToPrimaryServer(timeout, SecondaryHello);
        unlockOrLog("SingleApplication: Unable to unlock memory after secondary start.");
        return true;
    }
    // Unlocked before connecting, as the attempt may use up the whole time-out and needs nothing
    // from the block. Its result is not used: this process ends whether or not the primary heard
    // the hello.
    unlockOrLog("SingleApplication: Unable to unlock memory at end of execution.");
    connectToPrimaryServer(timeout, NewInstanceHello);
    return false;
}

// Processes form a group only if every input hashed here is equal, so flags and user data must be
// in place before this runs. With OmitVersion, for example, two versions started from the same
// path share one group; without it each has its own primary.
void SingleApplicationPrivate::deriveServerName()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData("SingleApplication", 17);
    hash.addData(QCoreApplication::applicationName().toUtf8());
    hash.addData(QCoreApplication::organizationName().toUtf8());
    hash.addData(QCoreApplication::organizationDomain().toUtf8());
    if (!m_userData.isEmpty())
        hash.addData(m_userData.join(QString()).toUtf8());
    if (!m_flags.testFlag(SingleApplication::OmitVersion))
        hash.addData(QCoreApplication::applicationVersion().toUtf8());
    // Lower-cased, so that paths differing only in case lead to the same group.
    if (!m_flags.testFlag(SingleApplication::OmitFilePath))
        hash.addData(QCoreApplication::applicationFilePath().toLower().toUtf8());
    if (m_flags.testFlag(SingleApplication::ScopeUser))
        hash.addData(currentUserName().toUtf8());
    // The 32 hash bytes become 44 Base64 characters. A '/' among them would act as a folder
    // separator in serverPath, hence the '_'.
    m_serverName = QString::fromLatin1(hash.result().toBase64()).replace(QLatin1Char('/'), QLatin1Char('_'));
}

// A bare name puts the socket in the shared temporary folder, where another
// user could claim it first; a user's own group lives in the user's runtime folder.
QString SingleApplicationPrivate::serverPath() const
{
    if (!m_flags.testFlag(SingleApplication::ScopeUser))
        return m_serverName;
    const QString folder = UserFolders::runtimeDir();
    return folder.isEmpty() ? m_serverName : folder + QLatin1Char('/') + m_serverName;
}

QString SingleApplicationPrivate::blockName() const
{
    // The suffix keeps the block's file apart from the server's socket, which bears the bare name.
    return m_serverName + QStringLiteral(".block");
}

// Needs the lock. The checksum is written last because it covers the fields before it.
void SingleApplicationPrivate::resetSharedBlock()
{
    SharedInstanceBlock *b = block();
    b->hasPrimary = 0;
    b->secondaryCount = 0;
    b->primaryProcessId = -1;
    b->primaryUserName[0] = '\0';
    b->checksum = sharedBlockChecksum();
}

quint16 SingleApplicationPrivate::sharedBlockChecksum() const
{
    // Covers bytes 0 to 143, which takes in the reserved bytes and whatever follows the user
    // name's terminator. Any change to these fields must be followed by a new checksum, or the
    // other members treat the block as inconsistent.
    return qChecksum(reinterpret_cast<const char *>(m_memory->constData()), offsetof(SharedInstanceBlock, checksum));
}

void SingleApplicationPrivate::takePrimaryRole()
{
    SharedInstanceBlock *b = block();
    b->hasPrimary = 1;
    b->primaryProcessId = QCoreApplication::applicationPid();
    // At most 127 bytes, which leaves one for the terminator in the 128-byte field.
    const QByteArray user = utf8Prefix(currentUserName(), int(sizeof b->primaryUserName) - 1);
    std::memcpy(b->primaryUserName, user.constData(), size_t(user.size()));
    b->primaryUserName[user.size()] = '\0';
    b->checksum = sharedBlockChecksum();
    // The primary is number 0; secondaries count from 1.
    m_instanceNumber = 0;

    const QString path = serverPath();
    // A socket file left by a crashed primary would make listen fail. Removing it relies on the
    // caller holding the lock and having found no primary in the block.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer();
    // Access options take effect when listening starts, so they are set before it.
    m_server->setSocketOptions(m_flags.testFlag(SingleApplication::ScopeUser) ? QLocalServer::UserAccessOption
                                                                              : QLocalServer::WorldAccessOption);
    if (!m_server->listen(path))
        qWarning() << "SingleApplication: Unable to listen:" << m_server->errorString();
    // The signal comes from the event loop, so connecting after listen misses no peer.
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplicationPrivate::slotConnectionEstablished);
}

void SingleApplicationPrivate::registerSecondary()
{
    SharedInstanceBlock *b = block();
    // The count is not lowered when a secondary leaves, so it yields the next number rather than
    // how many are running.
    b->secondaryCount += 1;
    b->checksum = sharedBlockChecksum();
    m_instanceNumber = b->secondaryCount;
}

bool SingleApplicationPrivate::connectToPrimaryServer(int timeout, HelloKind kind)
{
    // One deadline spans the connection attempts and the hello.
    const QDeadlineTimer deadline = deadlineAfter(timeout);
    if (!m_socket)
        m_socket = new QLocalSocket();
    // A connected socket has already had its hello accepted, since writeFramedMessage aborts the
    // connection when a frame fails.
    if (m_socket->state() == QLocalSocket::ConnectedState)
        return true;

    // A refused attempt is repeated after a pause until the deadline. The deadline is tested last,
    // so even a time-out of 0 gets one attempt.
    for (;;) {
        randomPause();
        if (m_socket->state() != QLocalSocket::ConnectingState)
            m_socket->connectToServer(serverPath(), QIODevice::ReadWrite);
        if (m_socket->state() == QLocalSocket::ConnectingState && remainingMs(deadline) > 0)
            m_socket->waitForConnected(remainingMs(deadline));
        if (m_socket->state() == QLocalSocket::ConnectedState)
            break;
        if (deadline.hasExpired())
            return false;
    }

    QByteArray hello;
    QDataStream stream(&hello, QIODevice::WriteOnly);
    // A fixed stream version keeps the bytes the same between members built with different Qt
    // versions.
    stream.setVersion(QDataStream::Qt_5_6);
    // The name takes 4 length bytes and 44 characters, the kind 1 byte and the number 4: 53 bytes.
    // The checksum is taken over these and then appended, which makes 55.
    stream << m_serverName.toLatin1() << quint8(kind) << quint32(m_instanceNumber);
    const quint16 checksum = qChecksum(hello.constData(), uint(hello.size()));
    stream << checksum;
    return writeFramedMessage(remainingMs(deadline), hello, SingleApplication::NoWait);
}

bool SingleApplicationPrivate::writeFramedMessage(int timeout, const QByteArray &body, SingleApplication::SendWait wait)
{
    const QDeadlineTimer deadline = deadlineAfter(timeout);
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << quint64(body.size());

    // The body waits for the header's acknowledgement, because the primary drops the connection
    // instead if the announced length is too great.
    if (!writeFrameAndAwaitAck(remainingMs(deadline), header)
        || !writeFrameAndAwaitAck(remainingMs(deadline), body)) {
        // The primary's view of this connection is unknown now; the next
        // message starts over with a fresh connection and hello.
        m_socket->abort();
        return false;
    }
    // This wait has no limit and ignores the time-out: it ends when the connection does.
    if (wait == SingleApplication::WaitForPrimaryExit && m_socket->state() != QLocalSocket::UnconnectedState)
        m_socket->waitForDisconnected(-1);
    return true;
}

bool SingleApplicationPrivate::writeFrameAndAwaitAck(int timeout, const QByteArray &bytes)
{
    const QDeadlineTimer deadline = deadlineAfter(timeout);
    m_socket->write(bytes);
    m_socket->flush();
    while (m_socket->bytesToWrite() > 0) {
        if (remainingMs(deadline) == 0 || !m_socket->waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    // The acknowledgement may have come in while the bytes were being written. waitForReadyRead
    // waits for new data, so it would then time out for nothing.
    if (m_socket->bytesAvailable() == 0
        && (remainingMs(deadline) == 0 || !m_socket->waitForReadyRead(remainingMs(deadline))))
        return false;
    char ack = 0;
    // Takes exactly one byte and does not look at its value; a second byte would be taken for the
    // answer to the next frame.
    return m_socket->getChar(&ack);
}

void SingleApplicationPrivate::sendAck(QLocalSocket *socket)
{
    socket->write("\n", 1);
}

void SingleApplicationPrivate::slotConnectionEstablished()
{
    // One signal may stand for several waiting connections.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Entered before readyRead is connected, since readPeer ignores sockets it does not find
        // here. The default stage 0 is AwaitHelloHeader.
        m_connections.insert(socket, PeerConnectionState());
        connect(socket, &QLocalSocket::aboutToClose, this, [this, socket] {
            slotClientConnectionClosed(socket, m_connections.value(socket).instanceId);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QLocalSocket::deleteLater);
        // The socket's address serves only as a key here. The entry must go with the socket, or a
        // later one at the same address would replace or inherit it.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readPeer(socket); });
    }
}

// One readyRead may carry more than one frame; go on while a stage makes progress.
void SingleApplicationPrivate::readPeer(QLocalSocket *socket)
{
    for (;;) {
        const auto it = m_connections.constFind(socket);
        if (it == m_connections.constEnd() || socket->bytesAvailable() == 0)
            return;
        // A copy, because the handlers below change or remove the entry.
        const PeerConnectionState before = it.value();
        const qint64 availableBefore = socket->bytesAvailable();
        switch (before.stage) {
        case AwaitHelloHeader:
            readLengthHeader(socket, AwaitHelloBody);
            break;
        case AwaitHelloBody:
            readHelloBody(socket);
            break;
        case AwaitMessageHeader:
            readLengthHeader(socket, AwaitMessageBody);
            break;
        case AwaitMessageBody:
            // A header announcing 0 bytes leaves no body to read and slotDataAvailable ignores it,
            // so bytes that arrive now belong to no frame.
            if (before.frameLength == 0) {
                rejectPeer(socket, "data after an empty message");
                return;
            }
            slotDataAvailable(socket, before.instanceId);
            break;
        }
        // Looked up again, as a handler may have rejected the peer. If neither the stage nor the
        // buffer has changed, the frame is incomplete and the next readyRead goes on from here.
        const auto after = m_connections.constFind(socket);
        if (after == m_connections.constEnd()
            || (after->stage == before.stage && socket->bytesAvailable() == availableBefore))
            return;
    }
}

void SingleApplicationPrivate::rejectPeer(QLocalSocket *socket, const char *reason)
{
    qWarning() << "SingleApplication: Closing a peer connection:" << reason;
    // Removed before abort, so that handlers run by closing the socket find no entry and deliver
    // nothing more. Deletion is deferred because this runs inside the socket's own signal.
    m_connections.remove(socket);
    socket->abort();
    socket->deleteLater();
}

bool SingleApplicationPrivate::hasCompleteFrame(QLocalSocket *socket) const
{
    const auto it = m_connections.constFind(socket);
    if (it == m_connections.constEnd())
        return false;
    return socket->bytesAvailable() >= it->frameLength;
}

void SingleApplicationPrivate::readLengthHeader(QLocalSocket *socket, PeerStage nextStage)
{
    const auto it = m_connections.find(socket);
    // A partial header stays in the socket's buffer until the rest arrives.
    if (it == m_connections.end() || socket->bytesAvailable() < HeaderLength)
        return;
    QDataStream stream(socket->read(HeaderLength));
    stream.setVersion(QDataStream::Qt_5_6);
    quint64 length = 0;
    stream >> length;
    const qint64 limit = nextStage == AwaitHelloBody ? MaxHelloLength : MaxMessageLength;
    // Compared unsigned before the cast below, so a huge length cannot pass as a negative one. A
    // length equal to the limit is accepted.
    if (length > quint64(limit)) {
        rejectPeer(socket, "announced frame too long");
        return;
    }
    it->frameLength = qint64(length);
    it->stage = nextStage;
    sendAck(socket);
}

void SingleApplicationPrivate::readHelloBody(QLocalSocket *socket)
{
    if (!hasCompleteFrame(socket))
        return;
    const auto it = m_connections.find(socket);
    const QByteArray hello = socket->read(it->frameLength);

    QDataStream stream(hello);
    stream.setVersion(QDataStream::Qt_5_6);
    QByteArray name;
    quint8 kind = 0;
    quint32 instanceId = 0;
    quint16 receivedChecksum = 0;
    stream >> name >> kind >> instanceId >> receivedChecksum;
    // The last 2 bytes are the checksum itself. qMax keeps a body shorter than that from giving a
    // negative size.
    const quint16 computedChecksum = qChecksum(hello.constData(), uint(qMax(0, hello.size() - 2)));

    // Besides the checksum, the hello must name this very group and have nothing after its last
    // field.
    const bool valid = stream.status() == QDataStream::Ok && stream.atEnd()
                       && QString::fromLatin1(name) == m_serverName && receivedChecksum == computedChecksum
                       && kind >= NewInstanceHello && kind <= ReconnectHello;
    if (!valid) {
        rejectPeer(socket, "invalid hello");
        return;
    }
    it->instanceId = instanceId;
    it->stage = AwaitMessageHeader;
    // A ReconnectHello is accepted without a signal, as is a SecondaryHello when the flag is not
    // set.
    if (kind == NewInstanceHello
        || (kind == SecondaryHello && m_flags.testFlag(SingleApplication::NotifyOnSecondary)))
        emit m_q->instanceStarted();
    // A slot may have closed the connection during the signal, so the entry is checked anew and
    // `it` is no longer used.
    if (m_connections.contains(socket))
        sendAck(socket);
}

void SingleApplicationPrivate::slotDataAvailable(QLocalSocket *socket, quint32 instanceId)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->stage != AwaitMessageBody || it->frameLength == 0
        || !hasCompleteFrame(socket))
        return;
    const QByteArray message = socket->read(it->frameLength);
    // The connection is ready for the next header before the signal, since a slot may run the
    // event loop and change m_connections.
    it->stage = AwaitMessageHeader;
    sendAck(socket);
    emit m_q->receivedMessage(instanceId, message);
}

void SingleApplicationPrivate::slotClientConnectionClosed(QLocalSocket *socket, quint32 instanceId)
{
    // Closing still leaves buffered bytes readable, so a last complete message is delivered.
    if (socket->bytesAvailable() > 0)
        slotDataAvailable(socket, instanceId);
}

void SingleApplicationPrivate::releaseAll()
{
    delete m_socket;
    m_socket = nullptr;
    if (!m_memory)
        return;
    if (m_memory->isAttached()) {
        // Closing the server and clearing the role share one lock, so no other process finds the
        // role free while this server still listens. A secondary has no server and leaves the
        // block as it is.
        m_memory->lock();
        if (m_server) {
            // Peers still connected go with the server; nothing is reported from them any more.
            for (QLocalSocket *socket : m_connections.keys())
                socket->disconnect(this);
            m_connections.clear();
            m_server->close();
            delete m_server;
            m_server = nullptr;
            // secondaryCount is kept, so later secondaries do not get the numbers of those still
            // running.
            SharedInstanceBlock *b = block();
            b->hasPrimary = 0;
            b->primaryProcessId = -1;
            b->primaryUserName[0] = '\0';
            b->checksum = sharedBlockChecksum();
        }
        m_memory->unlock();
    }
    delete m_memory;
    m_memory = nullptr;
}

void SingleApplicationPrivate::closeSockets()
{
    // Unlike releaseAll this leaves the block alone, so it goes on naming this process as primary.
    if (m_socket)
        m_socket->close();
    if (m_server)
        m_server->close();
}

// Has an effect only before deriveServerName, which hashes the data into the group's name.
void SingleApplicationPrivate::addUserData(const QString &data)
{
    m_userData.append(data);
}

bool SingleApplicationPrivate::readBlock(SharedInstanceBlock *copy) const
{
    if (!m_memory || !m_memory->isAttached() || !m_memory->lock())
        return false;
    // Copied under the lock, so the fields belong together. On failure the caller's copy is left
    // untouched.
    std::memcpy(copy, m_memory->constData(), sizeof *copy);
    m_memory->unlock();
    return true;
}

bool SingleApplicationPrivate::primaryIsRunning() const
{
    // Reads the block in place without locking it. A role claimed by a process that no longer
    // exists counts as not running.
    return block()->hasPrimary != 0 && !primaryIsGone(*block());
}

void SingleApplicationPrivate::unlockOrLog(const char *message)
{
    if (m_memory->unlock())
        return;
    qDebug() << message;
    qDebug() << m_memory->errorString();
}

void SingleApplicationPrivate::abortOnSharedMemoryError()
{
    // Logged first, because deleting this object takes m_memory with it.
    qCritical() << "SingleApplication: " << m_memory->name() << m_memory->errorString();
    // exit does not unwind the stack, so the lock, block and sockets are let go here. No member
    // may be used after this line.
    delete this;
    ::exit(EXIT_FAILURE);
}

QString SingleApplicationPrivate::currentUserName()
{
    const QString name = HostIdentity::userName();
    if (!name.isEmpty())
        return name;
    const QString windowsStyle = qEnvironmentVariable("USERNAME");
    return windowsStyle.isEmpty() ? qEnvironmentVariable("USER") : windowsStyle;
}

void SingleApplicationPrivate::randomPause()
{
    // bounded(10) gives 0 to 9, so the pause is 8 to 17 ms and processes started together drift
    // apart.
    QThread::msleep(8 + QRandomGenerator::global()->bounded(10));
}
