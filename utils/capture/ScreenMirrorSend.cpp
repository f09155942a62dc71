/*
 * Runs the CastRelay helper and turns what it delivers into signals and played sound. startServer
 * hands the helper a port and a fresh token; onNewConnection accepts one link at a time, and
 * onClientDataReady works through its bytes in stages: token, bytes still to skip, length, whole
 * message. Pictures come by two routes, in link messages or from the polled shared segment, and
 * both end in imageReady. m_started opens both routes; a stopped message or dropLink closes them.
 * dropLink also resets the reading state, so the next link begins at the token again.
 */
#include "ScreenMirrorSend.h"

#include "AudioPlayer.h"
#include "platform/LoopbackPeer.h"
#include "platform/SharedMemorySegment.h"
#include "vyoimage/WritablePixels.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDataStream>
#include <QDebug>
#include <QFileInfo>
#include <QPixelFormat>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRandomGenerator64>
#include <QSignalBlocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cstring>
#include <unistd.h>

namespace {

constexpr int kPollMs = 30;
constexpr int kProcessEndMs = 1500;
constexpr int kMdnsCallMs = 5000;
constexpr quint8 kPicture = 0;
constexpr quint8 kSound = 1;
constexpr quint8 kStarted = 2;
constexpr quint8 kStopped = 3;
constexpr quint8 kNewSender = 15;
constexpr quint8 kToken = 16;
constexpr int kTokenBytes = 32;
// Size, width, height, format: the fixed fields of a picture or sound body.
constexpr qint64 kBodyFields = 16;

// The length is written last because it counts the bytes after itself: three fields make 12 bytes,
// so the placeholder at offset 0 becomes 8. QDataStream writes big-endian by default, as the link
// expects.
QByteArray acceptanceMessage()
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << quint32(0) << qint32(kNewSender) << qint32(1);
    out.device()->seek(0);
    out << quint32(message.size() - 4);
    return message;
}

QString receiverNumber()
{
    // Seeded once per process. The number is padded to five digits, so 42 becomes "00042"; two
    // draws may coincide, so it is no unique key.
    static QRandomGenerator64 generator(QRandomGenerator::system()->generate64());
    return QStringLiteral("%1").arg(generator.generate64() % 100000, 5, 10, QLatin1Char('0'));
}

qint32 bigEndianInt(const uchar *bytes)
{
    return qFromBigEndian<qint32>(bytes);
}

QByteArray newToken()
{
    // Hex doubles the length, so 16 random bytes, filled as 4 words of 32 bits, become the 32
    // characters that takeToken expects. kTokenBytes has to stay a multiple of 8 for both
    // divisions to come out even.
    QByteArray bytes(kTokenBytes / 2, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), kTokenBytes / 8);
    return bytes.toHex();
}

} // namespace

ScreenMirrorSend::ScreenMirrorSend(QObject *parent)
    : QObject(parent)
{
    // Needed for signals with these enums to cross a queued connection.
    qRegisterMetaType<QProcess::ProcessError>();
    qRegisterMetaType<QAbstractSocket::SocketError>();
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_process, &QProcess::errorOccurred, this, &ScreenMirrorSend::onProcessError);
    // closeProcess blocks this signal while it waits, so finished() tells of a helper that ended
    // by itself.
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, [this](int code) {
        qInfo() << "[ScreenMirrorSend] CastRelay ended with" << code;
        emit finished();
    });

    m_audio = CreateAudioPlayer(4, QString(), 1.0, nullptr, 0, false, false);
    if (m_audio)
        m_audio->setPcmFormat(2, 16, 44100);
    else
        qWarning() << "[ScreenMirrorSend] no audio player; cast sound is dropped";

    // Made before the server listens, so a link that comes ahead of the first startServer is
    // already compared with a random value.
    m_token = newToken();
    m_tokenTimer = new QTimer(this);
    m_tokenTimer->setSingleShot(true);
    connect(m_tokenTimer, &QTimer::timeout, this, [this] {
        qWarning() << "[ScreenMirrorSend] the link presented no token in time; dropped";
        onClientDisconnected();
    });
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &ScreenMirrorSend::onNewConnection);
    connect(m_server, &QTcpServer::acceptError, this, &ScreenMirrorSend::onAcceptError);
    // Loopback only: CastRelay runs on this machine, nobody else may talk to us.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qInfo() << "[ScreenMirrorSend] cannot listen:" << m_server->errorString();
        return;
    }
    // Reached only when the server listens. Otherwise the segment and the poll timer stay null,
    // which is why their users test the pointers first.
    m_segment = std::make_unique<SharedMemorySegment>(segmentName());
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &ScreenMirrorSend::getSharedImage);
}

ScreenMirrorSend::~ScreenMirrorSend()
{
    // Polling stops before the segment goes, and the link is dropped before the helper ends, so
    // the helper's closing socket no longer reaches onClientDisconnected.
    if (m_timer)
        m_timer->stop();
    m_segment.reset();
    dropLink();
    closeProcess();
    m_server->close();
    if (m_audio) {
        m_audio->closeOutput();
        DeleleAudioPlayer(m_audio);
    }
}

QString ScreenMirrorSend::segmentName()
{
    // A prefix "test_" gives "test_airplay_shared". The constructor takes the name once, so a
    // later change of the variable has no effect on this object; the helper inherits the variable
    // through its environment.
    const QString prefix = qEnvironmentVariable("OCUVI_AIRPLAY_SHM_PREFIX");
    if (!prefix.contains(QLatin1Char('/')))
        return prefix + QLatin1String("airplay_shared");
    qWarning() << "[ScreenMirrorSend] OCUVI_AIRPLAY_SHM_PREFIX holds '/', ignored";
    return QStringLiteral("airplay_shared");
}

bool ScreenMirrorSend::acceptablePicture(qint64 width, qint64 height, int format)
{
    // The sides are limited first, which keeps the 64-bit products below from overflowing, and the
    // format is checked before it is cast to the enum.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return false;
    const qint64 bitsPerPixel = QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel();
    // Lines are padded to 4 bytes as QImage does: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // = 3 words, 12 bytes. The byte limit is needed besides the side limit: 4096 x 4096 at 32 bits
    // is exactly 64 MiB and passes, 8192 x 8192 would be 256 MiB and is refused.
    const qint64 lineBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return lineBytes * height <= kMaxPictureBytes;
}

QHostAddress ScreenMirrorSend::listenAddress() const
{
    return m_server->serverAddress();
}

quint16 ScreenMirrorSend::listenPort() const
{
    return m_server->serverPort();
}

QString ScreenMirrorSend::castRelayProgram() const
{
    const QString program = qEnvironmentVariable("OCUVI_CASTRELAY_PROGRAM");
    if (!program.isEmpty())
        return program;
    return QCoreApplication::applicationDirPath() + QLatin1String("/CastRelay");
}

bool ScreenMirrorSend::startServer()
{
    // QProcess refuses to start while its program still runs, so the old one has to end first.
    closeProcess();
    qInfo() << "listen port:" << listenPort();
    m_receiverName = QCoreApplication::applicationName() + QLatin1Char('_') + receiverNumber();
    const QStringList arguments{QStringLiteral("-p"), QString::number(listenPort()), QStringLiteral("-f"),
                                QStringLiteral("20"), QStringLiteral("-n"), m_receiverName};
    checkMdnsDaemon();

    const QString program = castRelayProgram();
    const QFileInfo file(program);
    // QProcess would look up a bare name in PATH, so a relative override is refused here. QProcess
    // never sees this failure, hence the signals are raised through reportStartFailure.
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        qInfo() << "start mirror server failed:" << program << "is not an executable file";
        reportStartFailure();
        return false;
    }
    // Renewed at each launch, so a helper left over from an earlier one cannot open a link. It
    // goes into the environment, as arguments show in the process list.
    m_token = newToken();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OCUVI_CASTRELAY_TOKEN"), QString::fromLatin1(m_token));
    m_process->setProcessEnvironment(environment);
    m_process->start(program, arguments);
    // QProcess has raised errorOccurred itself in this case. Passing this test means only that the
    // launch is under way: a failure to execute the program can still arrive later through
    // onProcessError.
    if (m_process->state() == QProcess::NotRunning) {
        qInfo() << "start mirror server failed";
        return false;
    }
    qDebug() << "[ScreenMirrorSend] CastRelay process" << m_process->processId();
    emit onServerStarted();
    return true;
}

void ScreenMirrorSend::restartServer()
{
    // onNewConnection takes nobody while a link is held, so the old link must go before the new
    // helper connects.
    dropLink();
    closeProcess();
    startServer();
}

// The receiver is found by Apple devices through mDNS; without the daemon it
// still starts, so the answer is only logged.
void ScreenMirrorSend::checkMdnsDaemon()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qInfo() << "Check airplay service status: no system bus, avahi-daemon not checked";
        return;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Avahi"), QStringLiteral("/"), QStringLiteral("org.freedesktop.Avahi.Server"),
        QStringLiteral("GetVersionString"));
    // The reply comes through the event loop, so a slow bus does not hold up startServer; with no
    // answer within 5 s the reply is an error.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kMdnsCallMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *done) {
        const QDBusPendingReply<QString> reply = *done;
        if (reply.isError())
            qInfo().noquote() << "Check airplay service status: avahi-daemon not reachable:" << reply.error().message();
        else
            qInfo().noquote() << "Check airplay service status:" << reply.value();
        done->deleteLater();
    });
}

// Told after the caller has had the chance to connect to the signals.
void ScreenMirrorSend::reportStartFailure()
{
    // Goes through onProcessError, so a missing program gives the same two signals as a launch
    // that QProcess reports as failed.
    QMetaObject::invokeMethod(
        this, [this] { onProcessError(QProcess::FailedToStart); }, Qt::QueuedConnection);
}

void ScreenMirrorSend::closeProcess()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    // An end we ask for is no process error.
    const QSignalBlocker quiet(m_process);
    // The blocker holds back finished as well as errorOccurred. Each wait blocks the thread for at
    // most 1.5 s, so a helper that ignores terminate can cost up to 3 s.
    m_process->terminate();
    if (!m_process->waitForFinished(kProcessEndMs)) {
        m_process->kill();
        m_process->waitForFinished(kProcessEndMs);
    }
}

// Only a process of this user may hold the link; its token comes next.
void ScreenMirrorSend::onNewConnection()
{
    // Further connections stay in the server's queue while a link is held, until
    // onClientDisconnected calls this again. A refused one does not end the loop, so it cannot
    // keep the next one waiting.
    while (!m_link && m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        if (!socket->peerAddress().isLoopback()) {
            qWarning() << "[ScreenMirrorSend] connection from outside the machine refused";
        } else if (LoopbackPeer::uidOf(int(socket->socketDescriptor())) != qint64(geteuid())) {
            qWarning() << "[ScreenMirrorSend] connection of another user refused";
        } else {
            takeLink(socket);
            // Bytes may have arrived before readyRead was connected, and no new signal would
            // announce them, so reading is started by hand.
            onClientDataReady();
            continue;
        }
        socket->close();
        socket->deleteLater();
    }
}

void ScreenMirrorSend::takeLink(QTcpSocket *socket)
{
    // Not a child of the server: the link may be dropped inside its own signals.
    socket->setParent(nullptr);
    m_link = socket;
    m_linkTrusted = false;
    // Runs from the moment the link is taken until takeToken or dropLink stops it, so a silent
    // peer loses its place after 5 s.
    m_tokenTimer->start(kTokenTimeoutMs);
    connect(m_link, &QTcpSocket::readyRead, this, &ScreenMirrorSend::onClientDataReady);
    connect(m_link, &QTcpSocket::disconnected, this, &ScreenMirrorSend::onClientDisconnected);
    connect(m_link, &QTcpSocket::errorOccurred, this, &ScreenMirrorSend::onClientError);
    connect(m_link, &QTcpSocket::bytesWritten, this, &ScreenMirrorSend::onLinkDrained);
}

bool ScreenMirrorSend::takeToken()
{
    constexpr qint64 kTokenMessageBytes = 4 + 1 + kTokenBytes;
    // Nothing is consumed until all 37 bytes are there: 4 of length, 1 of type, 32 of token. The
    // length field is 0x21 = 33, the type byte and the token, and since the whole block is
    // compared, a wrong length or type fails like a wrong token.
    if (m_link->bytesAvailable() < kTokenMessageBytes)
        return false;
    const QByteArray first = m_link->read(kTokenMessageBytes);
    const QByteArray expected = QByteArray::fromHex("00000021") + char(kToken) + m_token;
    if (first != expected) {
        qWarning() << "[ScreenMirrorSend] the link did not present the token of this start; dropped";
        onClientDisconnected();
        return false;
    }
    m_linkTrusted = true;
    m_tokenTimer->stop();
    return true;
}

quint32 ScreenMirrorSend::readUInt32()
{
    // Callers make sure that four bytes have arrived; after a short read the missing ones would
    // stay zero without any report.
    uchar bytes[4] = {};
    m_link->read(reinterpret_cast<char *>(bytes), sizeof bytes);
    return qFromBigEndian<quint32>(bytes);
}

qint32 ScreenMirrorSend::readInt32()
{
    return qint32(readUInt32());
}

void ScreenMirrorSend::discard(qint64 bytes)
{
    // Adds to what is owed and skips what has arrived; discard(0) only goes on with an earlier
    // skip. With 20,000,000 bytes owed and 65,536 buffered, 19,934,464 remain for later calls. In
    // a complete message everything is there, so the rest is skipped at once.
    m_discard += bytes;
    const qint64 skipped = m_link->skip(qMin(m_discard, m_link->bytesAvailable()));
    if (skipped > 0)
        m_discard -= skipped;
}

// Messages are handled once complete; a refused length is skipped as it
// arrives, never buffered.
void ScreenMirrorSend::onClientDataReady()
{
    const QPointer<ScreenMirrorSend> alive(this);
    // Both are tested on every round, because a receiver of a signal from readMessage may delete
    // this object or cause the link to be dropped.
    while (alive && m_link) {
        if (!m_linkTrusted) {
            if (!takeToken())
                return;
            continue;
        }
        if (m_discard > 0) {
            discard(0);
            if (m_discard > 0)
                return;
            continue;
        }
        if (m_pendingLength == 0) {
            if (m_link->bytesAvailable() < 4)
                return;
            const quint32 length = readUInt32();
            if (length == 0) {
                qInfo() << "[ScreenMirrorSend] empty message skipped";
                continue;
            }
            if (length > kMaxMessageBytes) {
                qWarning() << "[ScreenMirrorSend] message of" << length << "bytes refused, limit" << kMaxMessageBytes;
                m_discard = length;
                continue;
            }
            // Kept between calls, so the next readyRead goes on waiting for the body instead of
            // taking its first bytes for a length. Zero stands for "no length read yet", so an
            // empty message cannot be stored here.
            m_pendingLength = length;
        }
        if (m_link->bytesAvailable() < m_pendingLength)
            return;
        // Cleared before the message is handled: afterwards the object may be gone, or the state
        // may belong to another link.
        const quint32 length = m_pendingLength;
        m_pendingLength = 0;
        readMessage(length);
    }
}

// Every branch ends with its signal: a receiver may delete this object.
void ScreenMirrorSend::readMessage(quint32 length)
{
    char type = 0;
    m_link->getChar(&type);
    // The type byte is part of the length, so a message of length 1 has an empty body.
    const qint64 remaining = qint64(length) - 1;
    switch (quint8(type)) {
    case kPicture:
        readPicture(remaining);
        return;
    case kSound:
        readSound(remaining);
        return;
    case kStarted:
        // The body is skipped before the signal, so the stream stands at the next message whatever
        // a receiver does.
        discard(remaining);
        m_started = true;
        // CastRelay may have made the segment anew since the last cast.
        if (m_segment)
            m_segment->detach();
        if (m_timer)
            m_timer->start(kPollMs);
        emit onStarted();
        return;
    case kStopped:
        discard(remaining);
        m_started = false;
        if (m_timer)
            m_timer->stop();
        emit onStopped();
        return;
    case kNewSender:
        discard(remaining);
        qInfo() << "new connection";
        emit onReconnection();
        return;
    default:
        qInfo() << "[ScreenMirrorSend] message type" << quint8(type) << "unknown, skipped";
        discard(remaining);
    }
}

void ScreenMirrorSend::readPicture(qint64 remaining)
{
    if (remaining < kBodyFields) {
        qWarning() << "[ScreenMirrorSend] picture message too short, dropped";
        discard(remaining);
        return;
    }
    // The fields are read in the order they are sent, and all of them before any check, so that
    // remaining is exactly what a refusal has to discard.
    const qint32 size = readInt32();
    const qint32 width = readInt32();
    const qint32 height = readInt32();
    const qint32 format = readInt32();
    remaining -= kBodyFields;
    qDebug() << "Try to read data size " << size << width << height << format;
    // Pictures outside a cast and empty ones are skipped without a warning.
    if (!m_started || size == 0) {
        discard(remaining);
        return;
    }
    if (size < 0 || size > remaining || !acceptablePicture(width, height, format)) {
        qWarning() << "[ScreenMirrorSend] picture" << width << "x" << height << "format" << format << "of" << size
                   << "bytes refused";
        discard(remaining);
        return;
    }
    QImage picture(width, height, QImage::Format(format));
    if (picture.isNull()) {
        qWarning() << "[ScreenMirrorSend] no memory for a picture" << width << "x" << height;
        discard(remaining);
        return;
    }
    const WritablePixels pixels = WritablePixels::of(picture);
    // The announced size and the image's own size may differ. For an image of 16 bytes, a size of
    // 12 copies 12 and zeroes the last 4, while a size of 20 copies 16 and leaves the other 4 to
    // discard.
    const qint64 copied = qMin<qint64>(size, pixels.size);
    m_link->read(reinterpret_cast<char *>(pixels.data), copied);
    std::memset(pixels.data + copied, 0, size_t(pixels.size - copied));
    discard(remaining - copied);
    emit imageReady(picture);
}

void ScreenMirrorSend::readSound(qint64 remaining)
{
    if (remaining < kBodyFields) {
        qWarning() << "[ScreenMirrorSend] sound message too short, dropped";
        discard(remaining);
        return;
    }
    const qint32 size = readInt32();
    // Not used, but it has to be read to reach the next field.
    readInt32();
    const qint64 channels = readInt32();
    const qint64 sampleBytes = readInt32();
    remaining -= kBodyFields;
    if (size < 0 || size > remaining) {
        qWarning() << "[ScreenMirrorSend] sound of" << size << "bytes refused";
        discard(remaining);
        return;
    }
    // Taken off the link even when sound is off or there is no player; otherwise these bytes would
    // be read as the next message.
    const QByteArray pcm = m_link->read(size);
    discard(remaining - size);
    if (!m_soundOn || !m_audio || channels <= 0 || sampleBytes <= 0)
        return;
    // 4096 bytes with 2 channels of 2 bytes are 1024 frames; an incomplete last frame is left out.
    // The divisor is a 64-bit product, so two large fields cannot overflow it.
    m_audio->writePcm(pcm.constData(), int(size / (channels * sampleBytes)));
}

void ScreenMirrorSend::dropLink()
{
    if (!m_link)
        return;
    // m_link is cleared and the signals are cut before close(), which can emit disconnected at
    // once and would lead back here. deleteLater is needed because this may run inside one of the
    // socket's own signals.
    QTcpSocket *link = m_link;
    m_link = nullptr;
    link->disconnect(this);
    link->close();
    link->deleteLater();
    // These values describe the old byte stream; left in place, they would make the next link's
    // bytes be misread. A cast that ends this way emits no onStopped.
    m_pendingLength = 0;
    m_discard = 0;
    m_started = false;
    m_answerQueued = false;
    m_linkTrusted = false;
    m_tokenTimer->stop();
    if (m_timer)
        m_timer->stop();
}

void ScreenMirrorSend::onClientDisconnected()
{
    qInfo() << "client disconnected";
    dropLink();
    // The next poll of a later cast attaches anew.
    if (m_segment)
        m_segment->detach();
    // A connection that waited while this link was open becomes the link.
    QMetaObject::invokeMethod(this, &ScreenMirrorSend::onNewConnection, Qt::QueuedConnection);
}

void ScreenMirrorSend::reconnectionAnswer()
{
    if (!m_link)
        return;
    // A single flag holds the waiting answer, so several calls before the link drains send one
    // message.
    if (m_link->bytesToWrite() > 0) {
        qInfo() << "Save cmd data to send " << kNewSender << acceptanceMessage().size();
        m_answerQueued = true;
        return;
    }
    SendByteArray(acceptanceMessage());
}

void ScreenMirrorSend::onLinkDrained()
{
    // bytesWritten also comes after partial writes, hence the test for an empty send buffer.
    if (!m_answerQueued || !m_link || m_link->bytesToWrite() > 0)
        return;
    // Cleared before sending, so the bytesWritten that this send causes does not send the answer
    // again.
    m_answerQueued = false;
    SendByteArray(acceptanceMessage());
}

// The socket keeps what the system does not take at once and sends it as the
// link drains, so nothing waits here.
void ScreenMirrorSend::SendByteArray(const QByteArray &bytes)
{
    // The bytes go out unchanged, so the caller has to include the length prefix. Without a link
    // they are dropped silently.
    if (!m_link)
        return;
    if (m_link->write(bytes) < 0)
        qWarning() << "[ScreenMirrorSend] write to the link failed:" << m_link->errorString();
    m_link->flush();
}

bool ScreenMirrorSend::openAudio()
{
    // Only a switch that readSound consults: the player is neither opened nor closed here, and
    // sound is on from the start.
    m_soundOn = true;
    return true;
}

void ScreenMirrorSend::closeAudio()
{
    m_soundOn = false;
}

QString ScreenMirrorSend::displayName() const
{
    // Empty until the first startServer, and it gets a new number at each start.
    return m_receiverName;
}

namespace {

// An empty result tells the caller to log the socket's or server's own error text instead.
QString socketErrorText(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("The connection was refused by the peer. ");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("remote host closed");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("The host was not found");
    default:
        return QString();
    }
}

} // namespace

void ScreenMirrorSend::onClientError(QAbstractSocket::SocketError socketError)
{
    qInfo() << "client error:";
    const QString known = socketErrorText(socketError);
    if (!known.isEmpty())
        qInfo().noquote() << known;
    else if (m_link)
        qInfo().noquote() << QStringLiteral("The following error occurred: %1.").arg(m_link->errorString());
    // The helper closing its end is an ordinary end of the link, so it is logged but not signalled
    // as an error.
    if (socketError != QAbstractSocket::RemoteHostClosedError)
        emit appleConnectError(socketError);
}

void ScreenMirrorSend::onAcceptError(QAbstractSocket::SocketError error)
{
    qInfo() << "accept error:";
    const QString known = socketErrorText(error);
    qInfo().noquote() << (known.isEmpty() ? QStringLiteral("The following error occurred: %1.").arg(m_server->errorString())
                                          : known);
    emit appleConnectError(error);
}

void ScreenMirrorSend::onProcessError(QProcess::ProcessError error)
{
    qDebug() << "[ScreenMirrorSend] CastRelay process error" << error;
    const QPointer<ScreenMirrorSend> alive(this);
    emit appleProcessError(error);
    // The first signal may have led to this object's deletion, so the guard is tested before the
    // second one.
    if (!alive || error != QProcess::FailedToStart)
        return;
    qInfo() << "[ScreenMirrorSend] CastRelay could not be started";
    emit castRelayStartError();
}

void ScreenMirrorSend::segmentProblem(const QString &problem)
{
    // The segment is polled every 30 ms, so a lasting problem is logged once. A good picture
    // clears the text, and the same problem is then logged again if it returns.
    if (problem == m_segmentProblem)
        return;
    m_segmentProblem = problem;
    qWarning().noquote() << "[ScreenMirrorSend] segment" << problem;
}

// Under the segment's read lock; true when the buffer holds a new picture.
bool ScreenMirrorSend::copySegmentPicture()
{
    const qint64 segmentSize = m_segment->size();
    if (segmentSize < kHeaderBytes) {
        segmentProblem(QStringLiteral("smaller than its header"));
        return false;
    }
    const uchar *header = m_segment->constData();
    const qint32 ready = bigEndianInt(header);
    const quint8 busy = header[4];
    // The segment is mapped read-only, so ready is not reset here: while it stays nonzero and busy
    // is 0, each poll copies the picture again.
    if (ready == 0 || busy != 0)
        return false;
    const qint32 size = bigEndianInt(header + 5);
    const qint32 width = bigEndianInt(header + 9);
    const qint32 height = bigEndianInt(header + 13);
    const qint32 format = bigEndianInt(header + 17);
    if (size < 0 || !acceptablePicture(width, height, format)) {
        segmentProblem(QStringLiteral("picture %1x%2 format %3 of %4 bytes refused")
                           .arg(width)
                           .arg(height)
                           .arg(format)
                           .arg(size));
        return false;
    }
    // The buffer is made anew only when the shape changes and is zeroed then, as the copy below
    // may not fill it.
    if (m_buffer.width() != width || m_buffer.height() != height || m_buffer.format() != format) {
        m_buffer = QImage(width, height, QImage::Format(format));
        if (m_buffer.isNull()) {
            segmentProblem(QStringLiteral("no memory for a picture %1x%2").arg(width).arg(height));
            return false;
        }
        m_buffer.fill(0);
    }
    m_segmentProblem.clear();
    // The last picture may still be held by a receiver: written in a copy.
    const WritablePixels pixels = WritablePixels::of(m_buffer);
    // Limited by the announced size, the image and the mapping. A 640 x 480 picture at 32 bits
    // needs 1,228,800 bytes, but a segment of 1,000,021 bytes yields only 1,000,000 after the
    // header; the rest of the buffer keeps what it held.
    const qint64 copied = qMin(qMin<qint64>(size, pixels.size), segmentSize - kHeaderBytes);
    std::memcpy(pixels.data, header + kHeaderBytes, size_t(copied));
    return true;
}

void ScreenMirrorSend::getSharedImage()
{
    if (!m_started || !m_segment)
        return;
    // Until CastRelay has made the segment, attaching fails and each poll tries again.
    if (!m_segment->isAttached() && !m_segment->attach(SharedMemorySegment::ReadOnly)) {
        qDebug() << "waiting write_memory process start... ";
        return;
    }
    // CastRelay is writing: the next poll takes the picture.
    if (!m_segment->tryLockForRead())
        return;
    const bool copied = copySegmentPicture();
    // Released before the signal, so a slow receiver does not keep CastRelay from writing.
    m_segment->unlock();
    if (copied)
        emit imageReady(m_buffer);
}
