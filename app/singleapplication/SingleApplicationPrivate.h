#pragma once

#include "SingleApplication.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <type_traits>

class QLocalServer;
class QLocalSocket;
class SharedMemorySegment;

// The group's shared-memory block, byte for byte the same in every member.
struct SharedInstanceBlock
{
    quint8 hasPrimary;
    quint8 reservedAfterFlag[3];
    quint32 secondaryCount;
    qint64 primaryProcessId;
    char primaryUserName[128];
    quint16 checksum;
    quint8 reservedAtEnd[6];
};
static_assert(std::is_standard_layout<SharedInstanceBlock>::value, "block must be plain bytes");
static_assert(offsetof(SharedInstanceBlock, hasPrimary) == 0, "hasPrimary at 0");
static_assert(offsetof(SharedInstanceBlock, secondaryCount) == 4, "secondaryCount at 4");
static_assert(offsetof(SharedInstanceBlock, primaryProcessId) == 8, "primaryProcessId at 8");
static_assert(offsetof(SharedInstanceBlock, primaryUserName) == 16, "primaryUserName at 16");
static_assert(offsetof(SharedInstanceBlock, checksum) == 144, "checksum at 144");
static_assert(sizeof(SharedInstanceBlock) == 152, "block is 152 bytes");

struct PeerConnectionState
{
    qint64 frameLength = 0;
    quint32 instanceId = 0;
    quint8 stage = 0;
};

// Owns the shared memory, the client socket and the server of a
// SingleApplication; everything runs on the main thread.
class SingleApplicationPrivate : public QObject
{
    Q_OBJECT

public:
    enum HelloKind : quint8 {
        NewInstanceHello = 1,
        SecondaryHello = 2,
        ReconnectHello = 3
    };

    enum PeerStage : quint8 {
        AwaitHelloHeader = 0,
        AwaitHelloBody = 1,
        AwaitMessageHeader = 2,
        AwaitMessageBody = 3
    };

    // Largest frame bodies a peer may announce; a hello is a few dozen bytes.
    static constexpr qint64 MaxHelloLength = 4 * 1024;
    static constexpr qint64 MaxMessageLength = 1024 * 1024;

    explicit SingleApplicationPrivate(SingleApplication *q);
    ~SingleApplicationPrivate() override;

    // Steps shared by construction and claimPrimaryRole; returns with the block locked.
    void joinSharedBlock();
    // Decides the role with the block locked; false when this process must end.
    bool settleRole(bool allowSecondary, int timeout);

    void deriveServerName();
    QString serverPath() const;
    // The block's file beside the server's socket in the runtime folder.
    QString blockName() const;
    void resetSharedBlock();
    quint16 sharedBlockChecksum() const;
    void takePrimaryRole();
    void registerSecondary();
    bool connectToPrimaryServer(int timeout, HelloKind kind);
    bool writeFramedMessage(int timeout, const QByteArray &body, SingleApplication::SendWait wait);
    bool writeFrameAndAwaitAck(int timeout, const QByteArray &bytes);
    void sendAck(QLocalSocket *socket);
    void readLengthHeader(QLocalSocket *socket, PeerStage nextStage);
    void readHelloBody(QLocalSocket *socket);
    bool hasCompleteFrame(QLocalSocket *socket) const;
    void releaseAll();
    void closeSockets();
    void addUserData(const QString &data);
    bool readBlock(SharedInstanceBlock *copy) const;
    bool primaryIsRunning() const;
    void unlockOrLog(const char *message);
    [[noreturn]] void abortOnSharedMemoryError();

    static QString currentUserName();
    static void randomPause();

    SingleApplication *m_q;
    // The block is a file in the user's private runtime folder: no other
    // user can make, hold or lock it first.
    SharedMemorySegment *m_memory = nullptr;
    QLocalSocket *m_socket = nullptr;
    QLocalServer *m_server = nullptr;
    quint32 m_instanceNumber = 0;
    QString m_serverName;
    SingleApplication::SingleInstanceFlags m_flags;
    QMap<QLocalSocket *, PeerConnectionState> m_connections;
    QStringList m_userData;

public slots:
    void slotConnectionEstablished();
    void slotDataAvailable(QLocalSocket *socket, quint32 instanceId);
    void slotClientConnectionClosed(QLocalSocket *socket, quint32 instanceId);

private:
    SharedInstanceBlock *block() const;
    void discardStaleBlock();
    void awaitConsistentBlock();
    void readPeer(QLocalSocket *socket);
    void rejectPeer(QLocalSocket *socket, const char *reason);
};
