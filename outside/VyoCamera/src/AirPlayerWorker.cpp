/*
 * Serves the phones that mirror their screen. start opens two ports, acceptSender wraps each
 * admitted socket in an AirPlayerConnection, and handleMessage acts on the messages that
 * connection cuts out. A sender is in m_senders from its acceptance, but counts as casting once
 * handleHello has taken its name and mirror code, so setCode must come before a hello can succeed.
 * Pictures leave decoded and shrunk, sound as checked PCM. A bad message ends its sender through
 * drop, whose dropped signal leads back to forget.
 */
#include "AirPlayerWorker.h"

#include "AirPlayerConnection.h"
#include "platform/LocalAddress.h"
#include "VyoAirPlayerProtocol.h"
#include "VyoMediaProtocol.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtDebug>
#include <QtEndian>

#include <algorithm>

namespace P = VyoAirPlayerProtocol;

namespace {

// The parameter goes before the environment variable, and with neither set every interface is
// used. Text that does not parse falls back to loopback, so a mistyped address narrows who can
// connect instead of widening it.
QHostAddress listenAddressFor(const VyoAirPlayerInitParams &params)
{
    QString text = params.listenAddress;
    if (text.isEmpty())
        text = qEnvironmentVariable("OCUVI_MIRROR_LISTEN");
    if (text.isEmpty())
        return QHostAddress(QHostAddress::Any);
    const QHostAddress address(text);
    if (!address.isNull())
        return address;
    qWarning().noquote() << "VyoAirPlayer: listen address" << text << "is not an IP address; using 127.0.0.1";
    return QHostAddress(QHostAddress::LocalHost);
}

// handleSound relies on these bounds: the smallest format, one channel of 8 bits, still has one
// byte per sample frame, and the highest rate fits an int.
bool validSoundFormat(int channels, int bits, quint32 rate)
{
    return channels >= 1 && channels <= 8 && (bits == 8 || bits == 16 || bits == 32) && rate >= 8000
        && rate <= 192000;
}

} // namespace

AirPlayerWorker::AirPlayerWorker(const VyoAirPlayerInitParams &params, MirrorCodeGate::Clock clock)
    : m_params(params), m_gate(std::move(clock))
{
}

void AirPlayerWorker::start()
{
    if (m_ctrl)
        return;
    // Made here and not in the constructor, so that the servers are created on the thread that
    // runs start. Once m_ctrl is set, a second start returns at once.
    m_ctrl = new QTcpServer(this);
    m_data = new QTcpServer(this);
    const bool random = m_params.randomPorts != 0;
    // Port 0 lets the system choose, which is why serverStarted reports serverPort() and not these
    // values. The default basePort gives 9999 and 10000.
    const quint16 ctrlPort = random ? 0 : m_params.basePort;
    const quint16 dataPort = random ? 0 : quint16(m_params.basePort + 1);
    if (!listen(m_ctrl, ctrlPort) || !listen(m_data, dataPort)) {
        m_ctrl->close();
        m_data->close();
        emit error(VyoCameraErrorListen);
        return;
    }
    connect(m_ctrl, &QTcpServer::newConnection, this, &AirPlayerWorker::acceptSender);
    connect(m_data, &QTcpServer::newConnection, this, &AirPlayerWorker::refuseOnDataPort);
    qInfo() << "VyoAirPlayer: listening on ports" << m_ctrl->serverPort() << m_data->serverPort();
    emit serverStarted(m_ctrl->serverPort(), m_data->serverPort());
    emit netAdaperInfoNotify(localIPv4());
}

void AirPlayerWorker::stopListening()
{
    if (!m_ctrl || !m_ctrl->isListening())
        return;
    m_ctrl->close();
    m_data->close();
    qInfo() << "VyoAirPlayer: no longer listening; serving" << casting() << "sender(s)";
}

bool AirPlayerWorker::listen(QTcpServer *server, quint16 port)
{
    const QHostAddress address = listenAddressFor(m_params);
    if (server->listen(address, port))
        return true;
    qWarning().noquote() << "VyoAirPlayer: cannot listen on" << address.toString() << "port" << port << ":"
                         << server->errorString();
    return false;
}

void AirPlayerWorker::setOutput(const VyoAirPlayerOutputParams &params)
{
    m_output = params;
}

void AirPlayerWorker::requestProjection(const QString &sessionId)
{
    // An unknown id gives null, and a known one may still be waiting for its hello, since
    // m_senders holds both kinds.
    AirPlayerConnection *connection = m_senders.value(sessionId);
    if (!connection || !connection->hasSaidHello()) {
        qWarning().noquote() << "VyoAirPlayer: no sender" << sessionId << "to ask for its screen";
        return;
    }
    connection->send(P::Project, QByteArray());
}

void AirPlayerWorker::setCode(const QString &code)
{
    // Compared when a hello arrives: senders already accepted stay after a change, and an empty
    // code refuses every hello.
    m_code = code;
}

QString AirPlayerWorker::localIPv4()
{
    const QString address = LocalAddress::firstIPv4();
    return address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
}

int AirPlayerWorker::casting() const
{
    return int(std::count_if(m_senders.cbegin(), m_senders.cend(),
                             [](const AirPlayerConnection *sender) { return sender->hasSaidHello(); }));
}

// A connection is refused without a word while its address waits out a
// pause for wrong codes, or while too many connections wait for their hello.
bool AirPlayerWorker::mayWait(const QString &peer)
{
    if (!m_gate.mayTry(peer))
        return false;
    int waiting = 0;
    int fromPeer = 0;
    for (const AirPlayerConnection *sender : qAsConst(m_senders)) {
        if (sender->hasSaidHello())
            continue;
        ++waiting;
        fromPeer += sender->peerAddress() == peer;
    }
    const bool room = waiting < MaxWaiting && fromPeer < MaxWaitingPerPeer;
    if (!room && !m_waitingFullLogged)
        qWarning() << "VyoAirPlayer: connections refused while" << waiting << "wait for their hello";
    // Gives one warning per stretch of refusals; the flag clears when a connection finds room
    // again.
    m_waitingFullLogged = !room;
    return room;
}

void AirPlayerWorker::acceptSender()
{
    while (QTcpSocket *socket = m_ctrl->nextPendingConnection()) {
        if (!mayWait(socket->peerAddress().toString())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Numbers only go up, so a late request for sender-1 cannot reach a newer connection.
        auto *connection = new AirPlayerConnection(socket, ++m_nextSender, this);
        m_senders.insert(connection->sessionId(), connection);
        connect(connection, &AirPlayerConnection::messageReceived, this,
                [this, connection](quint32 command, const QByteArray &body) {
                    handleMessage(connection, command, body);
                });
        connect(connection, &AirPlayerConnection::dropped, this, [this, connection] {
            // Read before forget gives the connection up. A sender dropped before its hello was
            // accepted was never announced, so no error is raised for it.
            const bool casting = connection->hasSaidHello();
            forget(connection);
            if (casting)
                emit error(VyoCameraErrorBadMessage);
        });
        connect(connection, &AirPlayerConnection::lost, this, [this, connection] {
            const bool casting = connection->hasSaidHello();
            qInfo().noquote() << "VyoAirPlayer: sender" << connection->sessionId() << "went away";
            forget(connection);
            if (casting)
                emit error(VyoCameraErrorSenderLost);
        });
    }
}

void AirPlayerWorker::refuseOnDataPort()
{
    while (QTcpSocket *socket = m_data->nextPendingConnection()) {
        qInfo() << "VyoAirPlayer: the data port carries nothing over TCP; connection closed";
        socket->abort();
        socket->deleteLater();
    }
}

void AirPlayerWorker::handleMessage(AirPlayerConnection *connection, quint32 command, const QByteArray &body)
{
    if (command == P::Hello) {
        handleHello(connection, body);
        return;
    }
    if (!connection->hasSaidHello()) {
        connection->drop(QStringLiteral("command %1 before hello").arg(command, 0, 16));
        return;
    }
    switch (command) {
    case P::Picture:
        handlePicture(connection, body);
        return;
    case P::Sound:
        handleSound(connection, body);
        return;
    case P::Bye:
        handleBye(connection);
        return;
    default:
        connection->drop(QStringLiteral("unknown command %1").arg(command, 0, 16));
    }
}

// The order of the checks matters: an unset code or a full receiver refuses the sender before its
// code is compared, so neither case counts as a failed try in m_gate.
void AirPlayerWorker::handleHello(AirPlayerConnection *connection, const QByteArray &body)
{
    if (connection->hasSaidHello()) {
        connection->drop(QStringLiteral("second hello"));
        return;
    }
    // Text that is not a JSON object yields an empty object and so fails at the name test.
    const QJsonObject hello = QJsonDocument::fromJson(body).object();
    const QString name = hello.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) {
        connection->drop(QStringLiteral("hello without a name"));
        return;
    }
    // A hello without a code reads as an empty string, which would equal an unset m_code.
    if (m_code.isEmpty()) {
        connection->drop(QStringLiteral("no mirror code yet"));
        return;
    }
    // casting() does not count this sender yet. With maxSenders 2 the third hello finds 2 >= 2 and
    // is refused; 0 refuses everyone, and a negative value sets no limit.
    if (m_params.maxSenders >= 0 && casting() >= m_params.maxSenders) {
        connection->drop(QStringLiteral("already serving %1").arg(casting()));
        return;
    }
    // Kept for the warning after drop, since a closed socket no longer tells its peer's address.
    const QString peer = connection->peerAddress();
    if (hello.value(QStringLiteral("code")).toString() != m_code) {
        const qint64 pause = m_gate.failed(peer);
        connection->drop(QStringLiteral("wrong mirror code"));
        if (pause > 0)
            qWarning().noquote() << "VyoAirPlayer: too many wrong mirror codes (the last from" << peer
                                 << "); hellos wait" << pause << "ms";
        return;
    }
    m_gate.succeeded(peer);
    // Marking and welcoming come before connectionAddedNotify, so a receiver that answers by
    // asking for the screen passes the test in requestProjection, and its Project goes out behind
    // the Welcome.
    connection->markHello();
    const VyoMediaProtocol::GetDelayCallback delay = VyoMediaProtocol::getDelayCallback();
    const QJsonObject welcome{{QStringLiteral("session"), connection->sessionId()},
                              {QStringLiteral("receiver"), m_params.deviceName},
                              {QStringLiteral("delayMs"), delay ? delay() : 0}};
    connection->send(P::Welcome, QJsonDocument(welcome).toJson(QJsonDocument::Compact));
    VyoAirPlayerSenderConnectionInfo info;
    info.name = name;
    info.address = connection->peerAddress();
    info.sessionId = connection->sessionId();
    info.connectionId = connection->number();
    qInfo().noquote() << "VyoAirPlayer: sender" << info.sessionId << "says hello";
    emit connectionAddedNotify(info);
    emit started();
}

// The size is read from the picture's header before anything is decoded.
void AirPlayerWorker::handlePicture(AirPlayerConnection *connection, const QByteArray &body)
{
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png") {
        connection->drop(QStringLiteral("picture is neither JPEG nor PNG"));
        return;
    }
    // An unreadable size comes back as -1 x -1 and is refused too. The side limit bounds what
    // decoding allocates: 8192 x 8192 at four bytes a pixel is 256 MiB.
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0 || size.width() > P::MaxPictureSide
        || size.height() > P::MaxPictureSide) {
        connection->drop(QStringLiteral("picture size %1x%2 refused").arg(size.width()).arg(size.height()));
        return;
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        connection->drop(QStringLiteral("picture does not decode: %1").arg(reader.errorString()));
        return;
    }
    emit imageReady(shrink(picture));
}

void AirPlayerWorker::handleSound(AirPlayerConnection *connection, const QByteArray &body)
{
    if (body.size() < P::SoundPrefixLength) {
        connection->drop(QStringLiteral("sound without its format"));
        return;
    }
    const int channels = quint8(body.at(0));
    const int bits = quint8(body.at(1));
    const quint32 rate = qFromBigEndian<quint32>(body.constData() + 4);
    const int frameBytes = channels * bits / 8;
    const int pcmBytes = body.size() - P::SoundPrefixLength;
    // validSoundFormat stands first so that 0 channels never reach the remainder with a frameBytes
    // of 0. Stereo at 16 bits has 4 bytes a frame: 4096 bytes pass, 4098 are refused. A prefix
    // without samples passes and is handed on empty.
    if (!validSoundFormat(channels, bits, rate) || pcmBytes % frameBytes != 0) {
        connection->drop(QStringLiteral("unusable sound format"));
        return;
    }
    emit soundReady(body.mid(P::SoundPrefixLength), channels, bits, int(rate));
}

// closeQuietly marks the connection closed, so no lost follows and the owner gets
// connectionRemovedNotify instead of an error. That comes after forget, when casting() no longer
// counts the sender.
void AirPlayerWorker::handleBye(AirPlayerConnection *connection)
{
    const QString sessionId = connection->sessionId();
    qInfo().noquote() << "VyoAirPlayer: sender" << sessionId << "says bye";
    connection->closeQuietly();
    forget(connection);
    emit connectionRemovedNotify(sessionId);
}

// Runs inside signals the connection itself emits, so the deletion waits for the event loop;
// deleting at once would destroy the object while its takeMessage is still running.
void AirPlayerWorker::forget(AirPlayerConnection *connection)
{
    m_senders.remove(connection->sessionId());
    connection->deleteLater();
}

// A limit of 0 is replaced by the picture's own side. The default limits, width 0 and height 1080,
// give a 1080 x 2340 picture a box of 1080 x 1080: with keepAspect it becomes 498 x 1080, without
// it 1080 x 1080.
QImage AirPlayerWorker::shrink(const QImage &picture) const
{
    const int maxWidth = m_output.width > 0 ? m_output.width : picture.width();
    const int maxHeight = m_output.height > 0 ? m_output.height : picture.height();
    if (picture.width() <= maxWidth && picture.height() <= maxHeight)
        return picture;
    if (m_output.keepAspect)
        return picture.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Each side is capped by itself, so one already within its limit is not stretched up to it:
    // 800 x 1000 under 1280 x 720 becomes 800 x 720.
    return picture.scaled(qMin(maxWidth, picture.width()), qMin(maxHeight, picture.height()), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}
