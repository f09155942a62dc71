#include "BuildPaths.h"
#include "CMirrorApple.h"
#include "FakeHelperRecord.h"
#include "MessageCapture.h"
#include "ScreenMirrorSend.h"
#include "platform/SharedMemorySegment.h"
#include "TempHome.h"
#include "OtherUser.h"
#include "TestSuite.h"

#include <QDBusConnection>
#include <QDataStream>
#include <QFile>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/mman.h>
#include <unistd.h>

Q_DECLARE_METATYPE(QList<int>)

namespace {

constexpr int kSlowMs = 15000;

QByteArray message(quint8 type, const QByteArray &body = QByteArray())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(1 + body.size()) << type;
    out.writeRawData(body.constData(), body.size());
    return bytes;
}

QByteArray pictureBody(qint32 size, qint32 width, qint32 height, qint32 format, const QByteArray &pixels)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << size << width << height << format;
    out.writeRawData(pixels.constData(), pixels.size());
    return body;
}

QImage filledRgb(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QByteArray pictureMessage(const QImage &picture)
{
    const QByteArray pixels(reinterpret_cast<const char *>(picture.constBits()), int(picture.sizeInBytes()));
    return message(0, pictureBody(pixels.size(), picture.width(), picture.height(), picture.format(), pixels));
}

QByteArray soundMessage(qint32 size, qint32 channels, qint32 sampleBytes)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << size << qint32(0) << channels << sampleBytes;
    body.append(QByteArray(size, '\x10'));
    return message(1, body);
}

QByteArray started()
{
    return message(2);
}

// The header the receiver writes in front of the pixels.
QByteArray segmentHeader(qint32 ready, quint8 busy, qint32 size, qint32 width, qint32 height, qint32 format)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << ready << busy << size << width << height << format;
    return header;
}

// What imageReady carried, copied at once as every receiver must.
struct Deliveries
{
    QList<QImage> pictures;
    QList<const uchar *> buffers;

    void watch(ScreenMirrorSend &send)
    {
        QObject::connect(&send, &ScreenMirrorSend::imageReady, [this](const QImage &picture) {
            buffers.append(picture.constBits());
            pictures.append(picture.copy());
        });
    }
};

// A test-side receiver program: one link to the studio's server, which
// presents the token of the helper's start first, as CastRelay does.
struct Peer
{
    QTcpSocket socket;
    QByteArray received;

    bool connectTo(const ScreenMirrorSend &send, const QByteArray &firstMessage = QByteArray())
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, send.listenPort());
        if (!socket.waitForConnected(kSlowMs))
            return false;
        this->send(firstMessage.isNull() ? message(16, send.helperToken()) : firstMessage);
        return true;
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
};

// Answers as the mDNS daemon does on the system bus.
class MdnsDaemon : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Avahi.Server")

public slots:
    QString GetVersionString() { return QStringLiteral("avahi 0.8"); }
};

// A source whose fill setting and slots the test reaches.
class AppleSource : public CMirrorApple
{
public:
    using CMirrorApple::CMirrorApple;
    void setFill(bool fill) { m_bEnableAirSettings = fill; }
    bool sourceError() const { return m_bSourceError; }
    void deliver(const QImage &picture) { QMetaObject::invokeMethod(this, "ImageCapture", Q_ARG(QImage, picture)); }
};

int startCount(const QString &recordDir)
{
    QFile starts(recordDir + QLatin1String("/CastRelay.starts"));
    return starts.open(QIODevice::ReadOnly) ? starts.readAll().count('\n') : 0;
}

} // namespace

class TestAirPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listensOnLoopbackOnly();
    void linkPeerChecks_data();
    void linkPeerChecks();
    void linkMessages_data();
    void linkMessages();
    void refusedPictures_data();
    void refusedPictures();
    void oversizedLengthSkipped();
    void segmentRules_data();
    void segmentRules();
    void segmentBufferReuse();
    void leftoverSegmentRemoved();
    void disconnectStopsDelivery();
    void acceptanceBytes();
    void acceptanceWaitsForDrain();
    void mdnsDaemonAsked();
    void missingHelperReported_data();
    void missingHelperReported();
    void helperStartsAndCasts();
    void appleSecondSourceStartsNothing();
    void appleStopFromLinkOnce();
    void applePictureAfterStopCapture();
    void appleReleaseInsideStop();
    void appleMissingHelperForwarded();
    void appleScaling_data();
    void appleScaling();

private:
    bool startCasting(ScreenMirrorSend &send, Peer &peer);
    void useFakeHelper(const QString &script);

    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<QTemporaryDir> m_records;
};

void TestAirPlay::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    qputenv("OCUVI_AIRPLAY_SHM_PREFIX", TestSuite::sharedMemoryPrefix("ocuvi_test_"));
}

void TestAirPlay::init()
{
    m_records = std::make_unique<QTemporaryDir>();
    qputenv("OCUVI_FAKE_RECORD_DIR", m_records->path().toLocal8Bit());
    qunsetenv("OCUVI_CASTRELAY_PROGRAM");
    qunsetenv("OCUVI_FAKE_CASTRELAY_SCRIPT");
}

void TestAirPlay::cleanup()
{
    CMirrorApple::releaseServer();
}

void TestAirPlay::useFakeHelper(const QString &script)
{
    qputenv("OCUVI_CASTRELAY_PROGRAM", BuildPaths::testDir().toUtf8() + "/CastRelay");
    qputenv("OCUVI_FAKE_CASTRELAY_SCRIPT", script.toLocal8Bit());
}

bool TestAirPlay::startCasting(ScreenMirrorSend &send, Peer &peer)
{
    QSignalSpy startedSpy(&send, &ScreenMirrorSend::onStarted);
    if (!peer.connectTo(send))
        return false;
    peer.send(started());
    return startedSpy.wait(kSlowMs) || startedSpy.count() == 1;
}

void TestAirPlay::listensOnLoopbackOnly()
{
    ScreenMirrorSend send;
    QCOMPARE(send.listenAddress(), QHostAddress(QHostAddress::LocalHost));
    QVERIFY(send.listenPort() != 0);
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket outside;
        outside.connectToHost(address, send.listenPort());
        QVERIFY2(!outside.waitForConnected(kSlowMs), qPrintable(address.toString()));
    }
}

// The link is taken from nobody but a process of this user presenting the
// token of the helper's start; anything else gets no picture in.
void TestAirPlay::linkPeerChecks_data()
{
    QTest::addColumn<QString>("peer");       // "ours", "another user"
    QTest::addColumn<QByteArray>("first");   // the first bytes; {token}: the token message of this start
    QTest::addColumn<QString>("refusal");    // empty: the link is taken
    const QByteArray token = "{token}";
    QTest::newRow("the helper") << "ours" << token << "";
    QTest::newRow("another user, with the token") << "another user" << token << "connection of another user refused";
    QTest::newRow("no token, a cast at once") << "ours" << started() + QByteArray(37, '\0')
                                              << "did not present the token";
    QTest::newRow("a wrong token") << "ours" << message(16, QByteArray(32, 'a')) << "did not present the token";
    QTest::newRow("a short token") << "ours" << message(16, "abc") + QByteArray(40, '\0')
                                   << "did not present the token";
    QTest::newRow("silence") << "ours" << QByteArray("") << "presented no token in time";
}

void TestAirPlay::linkPeerChecks()
{
    QFETCH(QString, peer);
    QFETCH(QByteArray, first);
    QFETCH(QString, refusal);
    ScreenMirrorSend send;
    if (first == "{token}")
        first = message(16, send.helperToken());
    QSignalSpy castStarts(&send, &ScreenMirrorSend::onStarted);
    MessageCapture log;
    Peer link;
    if (peer == QLatin1String("another user")) {
        const int made = OtherUser::madeSocket();
        if (made < 0)
            QSKIP("a socket of another user needs root");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(send.listenPort());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QVERIFY(::connect(made, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        QVERIFY(link.socket.setSocketDescriptor(made));
        link.send(first);
    } else {
        QVERIFY(link.connectTo(send, first));
    }
    link.send(started());
    if (refusal.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(castStarts.count(), 1, kSlowMs);
        QCOMPARE(link.socket.state(), QAbstractSocket::ConnectedState);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(log.count(refusal), 1, TestSuite::guardMs(ScreenMirrorSend::kTokenTimeoutMs * 3));
    QVERIFY(link.socket.state() == QAbstractSocket::UnconnectedState || link.socket.waitForDisconnected(kSlowMs));
    QCOMPARE(castStarts.count(), 0);
    QVERIFY(!log.joined().contains(QString::fromLatin1(send.helperToken())));

    // The helper itself still gets the link afterwards.
    Peer helper;
    QVERIFY(helper.connectTo(send));
    helper.send(started());
    QTRY_COMPARE_WITH_TIMEOUT(castStarts.count(), 1, kSlowMs);
}

// Split points cut the byte stream into separate writes.
void TestAirPlay::linkMessages_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<int>("pictures");

    const QByteArray picture = pictureMessage(filledRgb(4, 3, qRgb(10, 200, 30)));
    const QByteArray cast = started() + picture;
    QTest::newRow("whole") << cast << QList<int>{} << 1;
    QTest::newRow("length split") << cast << QList<int>{5 + 2} << 1;
    QTest::newRow("body split") << cast << QList<int>{5 + 7, 5 + 20, 5 + 40} << 1;
    QTest::newRow("two pictures in one read") << cast + picture << QList<int>{} << 2;
    QTest::newRow("picture before started dropped") << picture + cast << QList<int>{} << 1;
    QTest::newRow("unknown type skipped") << message(9, "abc") + cast << QList<int>{} << 1;
    QTest::newRow("empty message skipped") << QByteArray(4, '\0') + cast << QList<int>{} << 1;
    QTest::newRow("sound between") << started() + soundMessage(64, 2, 2) + picture << QList<int>{} << 1;
    QTest::newRow("sound without channels") << started() + soundMessage(8, 0, 2) + picture << QList<int>{} << 1;
    QTest::newRow("sound size beyond message") << started() + message(1, QByteArray(16, '\x7f')) + picture
                                               << QList<int>{} << 1;
    QTest::newRow("stopped ends delivery") << cast + message(3) + picture << QList<int>{} << 1;
}

void TestAirPlay::linkMessages()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, cuts);
    QFETCH(int, pictures);

    ScreenMirrorSend send;
    Deliveries deliveries;
    deliveries.watch(send);
    Peer peer;
    QVERIFY(peer.connectTo(send));
    QSignalSpy startedSpy(&send, &ScreenMirrorSend::onStarted);
    int from = 0;
    for (const int cut : cuts) {
        peer.send(stream.mid(from, cut - from));
        from = cut;
        QTest::qWait(30); // let each chunk arrive as a read of its own
    }
    peer.send(stream.mid(from) + message(15));
    QSignalSpy reconnectionSpy(&send, &ScreenMirrorSend::onReconnection);
    QTRY_COMPARE_WITH_TIMEOUT(reconnectionSpy.count(), 1, kSlowMs);

    QCOMPARE(startedSpy.count(), 1);
    QCOMPARE(deliveries.pictures.size(), pictures);
    for (const QImage &picture : deliveries.pictures)
        QCOMPARE(picture, filledRgb(4, 3, qRgb(10, 200, 30)));
}

void TestAirPlay::refusedPictures_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("pixelBytes");

    const int rgb32 = QImage::Format_RGB32;
    QTest::newRow("zero width") << 16 << 0 << 4 << rgb32 << 16;
    QTest::newRow("negative height") << 16 << 4 << -1 << rgb32 << 16;
    QTest::newRow("huge dimensions") << 16 << 100000 << 100000 << rgb32 << 16;
    QTest::newRow("wider than the limit") << 16 << ScreenMirrorSend::kMaxPictureSide + 1 << 1 << rgb32 << 16;
    QTest::newRow("invalid format") << 16 << 2 << 2 << int(QImage::Format_Invalid) << 16;
    QTest::newRow("unknown format") << 16 << 2 << 2 << 999 << 16;
    QTest::newRow("size beyond message") << 1000 << 2 << 2 << rgb32 << 16;
    QTest::newRow("negative size") << -5 << 2 << 2 << rgb32 << 16;
}

// A refused picture is skipped whole: the next message is read as usual.
void TestAirPlay::refusedPictures()
{
    QFETCH(int, size);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, format);
    QFETCH(int, pixelBytes);

    ScreenMirrorSend send;
    Deliveries deliveries;
    deliveries.watch(send);
    Peer peer;
    QVERIFY(startCasting(send, peer));
    MessageCapture capture;
    const QImage good = filledRgb(2, 2, qRgb(1, 2, 3));
    peer.send(message(0, pictureBody(size, width, height, format, QByteArray(pixelBytes, '\x7f')))
              + pictureMessage(good));
    QTRY_COMPARE_WITH_TIMEOUT(deliveries.pictures.size(), 1, kSlowMs);
    QCOMPARE(deliveries.pictures.first(), good);
    QCOMPARE(capture.count(QStringLiteral("refused")), 1);
}

void TestAirPlay::oversizedLengthSkipped()
{
    ScreenMirrorSend send;
    Deliveries deliveries;
    deliveries.watch(send);
    Peer peer;
    QVERIFY(startCasting(send, peer));
    MessageCapture capture;
    const quint32 length = ScreenMirrorSend::kMaxMessageBytes + 1;
    QByteArray oversized;
    QDataStream(&oversized, QIODevice::WriteOnly) << length;
    oversized.append(QByteArray(int(length), '\0'));
    const QImage good = filledRgb(3, 3, qRgb(9, 8, 7));
    peer.send(oversized + pictureMessage(good));
    QTRY_COMPARE_WITH_TIMEOUT(deliveries.pictures.size(), 1, kSlowMs);
    QCOMPARE(deliveries.pictures.first(), good);
    QCOMPARE(capture.count(QStringLiteral("refused")), 1);
}

void TestAirPlay::segmentRules_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("delivered");

    const int rgb32 = QImage::Format_RGB32;
    QTest::newRow("ready") << segmentHeader(1, 0, 96, 4, 6, rgb32) << true;
    QTest::newRow("not ready") << segmentHeader(0, 0, 96, 4, 6, rgb32) << false;
    QTest::newRow("busy") << segmentHeader(1, 1, 96, 4, 6, rgb32) << false;
    QTest::newRow("size beyond segment clamped") << segmentHeader(1, 0, 1 << 30, 4, 6, rgb32) << true;
    QTest::newRow("huge dimensions") << segmentHeader(1, 0, 96, 60000, 60000, rgb32) << false;
    QTest::newRow("zero height") << segmentHeader(1, 0, 96, 4, 0, rgb32) << false;
    QTest::newRow("unknown format") << segmentHeader(1, 0, 96, 4, 6, 12345) << false;
    QTest::newRow("negative size") << segmentHeader(1, 0, -1, 4, 6, rgb32) << false;
}

void TestAirPlay::segmentRules()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, delivered);

    SharedMemorySegment segment(ScreenMirrorSend::segmentName());
    QVERIFY(segment.create(ScreenMirrorSend::kHeaderBytes + 96));
    const QImage picture = filledRgb(4, 6, qRgb(200, 100, 50));
    std::memcpy(segment.data(), header.constData(), size_t(header.size()));
    std::memcpy(segment.data() + header.size(), picture.constBits(), 96);

    ScreenMirrorSend send;
    Deliveries deliveries;
    deliveries.watch(send);
    send.getSharedImage();
    QVERIFY(deliveries.pictures.isEmpty()); // nothing before casting starts
    Peer peer;
    QVERIFY(startCasting(send, peer));
    deliveries.pictures.clear();
    send.getSharedImage();
    QCOMPARE(deliveries.pictures.size(), delivered ? 1 : 0);
    if (delivered)
        QCOMPARE(deliveries.pictures.first(), picture);
}

// The buffer is made anew only when the picture's shape changes.
void TestAirPlay::segmentBufferReuse()
{
    const int rgb32 = QImage::Format_RGB32;
    SharedMemorySegment segment(ScreenMirrorSend::segmentName());
    QVERIFY(segment.create(ScreenMirrorSend::kHeaderBytes + 16 * 12 * 4));
    const auto write = [&segment](const QByteArray &header, const QImage &picture) {
        QVERIFY(segment.lock());
        std::memcpy(segment.data(), header.constData(), size_t(header.size()));
        std::memcpy(segment.data() + header.size(), picture.constBits(), size_t(picture.sizeInBytes()));
        segment.unlock();
    };
    ScreenMirrorSend send;
    Deliveries deliveries;
    deliveries.watch(send);
    Peer peer;
    QVERIFY(startCasting(send, peer));
    deliveries.buffers.clear();
    deliveries.pictures.clear();

    const QImage small = filledRgb(8, 6, qRgb(255, 0, 0));
    write(segmentHeader(1, 0, 8 * 6 * 4, 8, 6, rgb32), small);
    send.getSharedImage();
    send.getSharedImage();
    const QImage large = filledRgb(16, 12, qRgb(0, 0, 255));
    write(segmentHeader(1, 0, 16 * 12 * 4, 16, 12, rgb32), large);
    send.getSharedImage();
    write(segmentHeader(1, 1, 16 * 12 * 4, 16, 12, rgb32), small);
    send.getSharedImage();
    send.getSharedImage();
    write(segmentHeader(1, 0, 16 * 12 * 4, 16, 12, rgb32), filledRgb(16, 12, qRgb(0, 255, 0)));
    send.getSharedImage();

    QCOMPARE(deliveries.pictures.size(), 4);
    QCOMPARE(deliveries.pictures.at(0), small);
    QCOMPARE(deliveries.buffers.at(1), deliveries.buffers.at(0));
    QCOMPARE(deliveries.pictures.at(2), large);
    QCOMPARE(deliveries.pictures.at(3), filledRgb(16, 12, qRgb(0, 255, 0)));
    QCOMPARE(deliveries.buffers.at(3), deliveries.buffers.at(2));
}

// A segment nobody holds is what a crashed receiver left: never shown.
void TestAirPlay::leftoverSegmentRemoved()
{
    const QByteArray path = '/' + ScreenMirrorSend::segmentName().toLocal8Bit();
    const int fd = shm_open(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    const QByteArray header = segmentHeader(1, 0, 16, 2, 2, QImage::Format_RGB32);
    const bool written = ::write(fd, header.constData(), size_t(header.size())) == header.size()
                         && ftruncate(fd, header.size() + 16) == 0;
    ::close(fd);
    QVERIFY(written);

    ScreenMirrorSend send;
    Deliveries deliveries;
    deliveries.watch(send);
    Peer peer;
    QVERIFY(startCasting(send, peer));
    send.getSharedImage();
    QVERIFY(deliveries.pictures.isEmpty());
    QCOMPARE(shm_open(path.constData(), O_RDONLY, 0), -1);
}

void TestAirPlay::disconnectStopsDelivery()
{
    SharedMemorySegment segment(ScreenMirrorSend::segmentName());
    QVERIFY(segment.create(ScreenMirrorSend::kHeaderBytes + 16));
    const QByteArray header = segmentHeader(1, 0, 16, 2, 2, QImage::Format_RGB32);
    std::memcpy(segment.data(), header.constData(), size_t(header.size()));

    ScreenMirrorSend send;
    Deliveries deliveries;
    deliveries.watch(send);
    MessageCapture capture;
    {
        Peer peer;
        QVERIFY(startCasting(send, peer));
    }
    QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("client disconnected")), 1, kSlowMs);
    deliveries.pictures.clear();
    send.getSharedImage();
    QVERIFY(deliveries.pictures.isEmpty());

    Peer again;
    QVERIFY(startCasting(send, again));
    send.getSharedImage();
    QVERIFY(!deliveries.pictures.isEmpty());
}

void TestAirPlay::acceptanceBytes()
{
    ScreenMirrorSend send;
    Peer peer;
    QVERIFY(peer.connectTo(send));
    QSignalSpy reconnectionSpy(&send, &ScreenMirrorSend::onReconnection);
    peer.send(message(15));
    QVERIFY(reconnectionSpy.wait(kSlowMs));
    send.reconnectionAnswer();
    QTRY_COMPARE_WITH_TIMEOUT(peer.received, QByteArray::fromHex("000000080000000f00000001"), kSlowMs);
}

// Sent while the link still holds unsent bytes, the answer follows them.
void TestAirPlay::acceptanceWaitsForDrain()
{
    ScreenMirrorSend send;
    Peer peer;
    QVERIFY(peer.connectTo(send));
    QSignalSpy reconnectionSpy(&send, &ScreenMirrorSend::onReconnection);
    peer.send(message(15));
    QVERIFY(reconnectionSpy.wait(kSlowMs));

    MessageCapture capture;
    const QByteArray bulk(32 * 1024 * 1024, 'x');
    send.SendByteArray(bulk);
    send.reconnectionAnswer();
    QCOMPARE(capture.count(QStringLiteral("Save cmd data to send")), 1);
    QTRY_COMPARE_WITH_TIMEOUT(peer.received.size(), bulk.size() + 12, kSlowMs);
    QCOMPARE(peer.received.right(12), QByteArray::fromHex("000000080000000f00000001"));
}

// The system bus is chosen once per process: the session bus of the test
// run stands in for it in a child.
void TestAirPlay::mdnsDaemonAsked()
{
    if (!TestSuite::inChild()) {
        const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        if (bus.isEmpty())
            QSKIP("no session bus to stand in for the system bus");
        const QString output = TestSuite::runInChild("TestAirPlay", "mdnsDaemonAsked",
                                                     {QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS=") + bus});
        QVERIFY_CHILD(output);
        return;
    }
    qputenv("OCUVI_CASTRELAY_PROGRAM", "/nonexistent/CastRelay");
    MessageCapture capture;
    ScreenMirrorSend send;
    QVERIFY(!send.startServer());
    QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("avahi-daemon not reachable")), 1, kSlowMs);

    MdnsDaemon daemon;
    QDBusConnection daemonBus = QDBusConnection::sessionBus();
    QVERIFY(daemonBus.registerService(QStringLiteral("org.freedesktop.Avahi")));
    QVERIFY(daemonBus.registerObject(QStringLiteral("/"), &daemon, QDBusConnection::ExportAllSlots));
    QVERIFY(!send.startServer());
    QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("Check airplay service status: avahi 0.8")), 1, kSlowMs);
}

void TestAirPlay::missingHelperReported_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("started");

    QTest::newRow("no such file") << QStringLiteral("/nonexistent/CastRelay") << QByteArray() << false << false;
    QTest::newRow("relative name") << QStringLiteral("CastRelay") << QByteArray() << false << false;
    QTest::newRow("not executable") << QString() << QByteArray("#!/bin/sh\n") << false << false;
    QTest::newRow("not a program") << QString() << QByteArray("\x01\x02 junk") << true << true;
}

void TestAirPlay::missingHelperReported()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, started);

    if (program.isEmpty()) {
        program = m_records->filePath(QStringLiteral("CastRelay"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    qputenv("OCUVI_CASTRELAY_PROGRAM", program.toLocal8Bit());
    ScreenMirrorSend send;
    QSignalSpy startError(&send, &ScreenMirrorSend::castRelayStartError);
    QSignalSpy processError(&send, &ScreenMirrorSend::appleProcessError);
    QCOMPARE(send.startServer(), started);
    QTRY_COMPARE_WITH_TIMEOUT(startError.count(), 1, kSlowMs);
    QCOMPARE(processError.count(), 1);
    QCOMPARE(processError.first().first().value<QProcess::ProcessError>(), QProcess::FailedToStart);
}

// The fake receiver runs the link from both ends: pictures through the
// segment and the link, the acceptance of a new sender, the stop.
void TestAirPlay::helperStartsAndCasts()
{
    useFakeHelper(QStringLiteral("started;segment:32:24:ff0000;picture:16:12:00ff00;newsender;accept;stopped"));
    auto send = std::make_unique<ScreenMirrorSend>();
    Deliveries deliveries;
    deliveries.watch(*send);
    QSignalSpy serverStarted(send.get(), &ScreenMirrorSend::onServerStarted);
    QSignalSpy stopped(send.get(), &ScreenMirrorSend::onStopped);
    QSignalSpy processError(send.get(), &ScreenMirrorSend::appleProcessError);
    QSignalSpy reconnection(send.get(), &ScreenMirrorSend::onReconnection);

    QVERIFY(send->startServer());
    QCOMPARE(serverStarted.count(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^tst_capture_\\d{5}$")).match(send->displayName()).hasMatch());
    // The fake waits for the answer, so the segment is polled while it casts.
    QTRY_VERIFY_WITH_TIMEOUT(reconnection.count() == 1 && deliveries.pictures.contains(filledRgb(32, 24, qRgb(255, 0, 0))),
                             kSlowMs);
    QVERIFY(deliveries.pictures.contains(filledRgb(16, 12, qRgb(0, 255, 0))));
    send->reconnectionAnswer();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kSlowMs);
    const FakeHelperRecord record = FakeHelperRecord::load(m_records->path(), QStringLiteral("CastRelay"));
    QVERIFY(record.valid);
    QCOMPARE(record.arguments, (QStringList{"-p", QString::number(send->listenPort()), "-f", "20", "-n",
                                            send->displayName()}));
    send.reset();
    QCOMPARE(processError.count(), 0);
}

void TestAirPlay::appleSecondSourceStartsNothing()
{
    useFakeHelper(QString());
    AppleSource first(1, 2);
    const QString name = CMirrorApple::displayName();
    QVERIFY(!name.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(startCount(m_records->path()), 1, kSlowMs);
    AppleSource second(1, 3);
    QCOMPARE(CMirrorApple::displayName(), name);
    QTest::qWait(300);
    QCOMPARE(startCount(m_records->path()), 1);

    CMirrorApple::releaseServer();
    QVERIFY(CMirrorApple::displayName().isEmpty());
    QVERIFY(!CMirrorApple::openAudio());
    AppleSource third(1, 4);
    QTRY_COMPARE_WITH_TIMEOUT(startCount(m_records->path()), 2, kSlowMs);
}

void TestAirPlay::appleStopFromLinkOnce()
{
    useFakeHelper(QStringLiteral("started;picture:16:12:00ff00;stopped"));
    AppleSource source(5, 6);
    source.startCapture();
    source.startCapture();
    QSignalSpy stopped(&source, &CMirrorApple::onStopped);
    QSignalSpy startedSpy(&source, &CMirrorApple::onStarted);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kSlowMs);
    QCOMPARE(stopped.first(), (QList<QVariant>{5, 6}));
    QCOMPARE(startedSpy.count(), 1);
    QImage out;
    QVERIFY(source.getImg(out));
    QVERIFY(source.sourceError());
    QVERIFY(!out.isNull());
}

void TestAirPlay::applePictureAfterStopCapture()
{
    useFakeHelper(QStringLiteral("started;picture:16:12:00ff00"));
    AppleSource source(1, 1);
    QSignalSpy startedSpy(&source, &CMirrorApple::onStarted);
    QVERIFY(source.stopCapture());
    QImage out;
    QTRY_VERIFY_WITH_TIMEOUT(source.getImg(out) && !source.sourceError(), kSlowMs);
    QCOMPARE(out, filledRgb(16, 12, qRgb(0, 255, 0)));
    QCOMPARE(startedSpy.count(), 0);
}

// The studio may end the link from inside the link's own stop.
void TestAirPlay::appleReleaseInsideStop()
{
    useFakeHelper(QStringLiteral("started;picture:4:4:0000ff;stopped;started;picture:4:4:0000ff"));
    AppleSource source(2, 3);
    QSignalSpy stopped(&source, &CMirrorApple::onStopped);
    connect(&source, &CMirrorApple::onStopped, &source, [] { CMirrorApple::releaseServer(); });
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kSlowMs);
    QVERIFY(CMirrorApple::displayName().isEmpty());
    QImage out;
    QVERIFY(source.getImg(out));
    QVERIFY(source.sourceError());
}

void TestAirPlay::appleMissingHelperForwarded()
{
    qputenv("OCUVI_CASTRELAY_PROGRAM", "/nonexistent/CastRelay");
    AppleSource source(1, 1);
    QSignalSpy startError(&source, &CMirrorApple::castRelayStartError);
    QSignalSpy processError(&source, &CMirrorApple::appleProcessError);
    QTRY_COMPARE_WITH_TIMEOUT(startError.count(), 1, kSlowMs);
    QCOMPARE(processError.count(), 1);
}

void TestAirPlay::appleScaling_data()
{
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QSize>("stored");

    QTest::newRow("fit 1080p into 720p") << QSize(1280, 720) << QSize(1920, 1080) << false << QSize(1280, 720);
    QTest::newRow("fit portrait") << QSize(1280, 720) << QSize(1080, 2340) << false << QSize(332, 720);
    QTest::newRow("fill portrait") << QSize(1280, 720) << QSize(1080, 2340) << true << QSize(1080, 2340);
    QTest::newRow("fill wide") << QSize(640, 480) << QSize(1920, 1080) << true << QSize(853, 480);
    QTest::newRow("no output yet") << QSize(0, 0) << QSize(1920, 1080) << false << QSize(1920, 1080);
    QTest::newRow("never enlarged") << QSize(1920, 1080) << QSize(320, 240) << false << QSize(320, 240);
}

void TestAirPlay::appleScaling()
{
    QFETCH(QSize, output);
    QFETCH(QSize, picture);
    QFETCH(bool, fill);
    QFETCH(QSize, stored);

    qputenv("OCUVI_CASTRELAY_PROGRAM", "/nonexistent/CastRelay");
    AppleSource source(1, 1);
    source.setFill(fill);
    source.changeOutput(output.width(), output.height(), QRect());
    source.deliver(filledRgb(picture.width(), picture.height(), qRgb(4, 5, 6)));
    QImage out;
    QVERIFY(source.getImg(out));
    QVERIFY(!source.sourceError());
    QCOMPARE(out.size(), stored);
}

OCUVI_TEST_CLASS(TestAirPlay)
#include "tst_airplay.moc"
