#include "AudioPlayer.h"
#include "FfmpegCameraSource.h"
#include "FfmpegLogFilter.h"
#include "MessageCapture.h"
#include "PcmQueue.h"
#include "PcmScaler.h"
#include "QueuedSignalSpy.h"
#include "RecorderTestKit.h"
#include "TestSuite.h"
#include "MirroringAudio.h"
#include "AirPlayerConnection.h"
#include "AirPlayerWorker.h"
#include "MirrorCodeGate.h"
#include "VyoAirPlayer.h"
#include "VyoAirPlayerProtocol.h"
#include "VyoExternalMediaManager.h"
#include "VyoLiveWebcam.h"
#include "VyoMediaProtocol.h"
#include "VyoSyntheticCamera.h"

#include <QBuffer>
#include <QProcess>
#include <QSemaphore>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTcpServer>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kGiveUpMs = 15000;

VyoLiveWebcamParams syntheticParams(const QByteArray &name, QSize size = {160, 120}, int fps = 30)
{
    VyoLiveWebcamParams params;
    params.deviceName = name;
    params.width = size.width();
    params.height = size.height();
    params.fps = fps;
    params.mirrored = false;
    params.hardwareDecode = false;
    params.scale = 1.0;
    return params;
}

// What a camera delivered, recorded on the thread that delivers it. It must
// outlive the camera it watches.
struct FrameLog
{
    void watch(VyoLiveWebcam *camera)
    {
        QObject::connect(
            camera, &VyoLiveWebcam::imageReady, camera,
            [this](const QImage &image) {
                QMutexLocker lock(&mutex);
                images.append(image);
                threads.append(QThread::currentThread());
            },
            Qt::DirectConnection);
        QObject::connect(camera, &VyoLiveWebcam::failed, camera, [this] { ++failures; }, Qt::DirectConnection);
    }
    int count() const
    {
        QMutexLocker lock(&mutex);
        return images.size();
    }
    QImage last() const
    {
        QMutexLocker lock(&mutex);
        return images.isEmpty() ? QImage() : images.last();
    }

    mutable QMutex mutex;
    QList<QImage> images;
    QList<QThread *> threads;
    std::atomic<int> failures{0};
};

quint32 frameCounter(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    return quint32(qRed(first)) | quint32(qGreen(first)) << 8 | quint32(qBlue(first)) << 16;
}

} // namespace

// The phone-mirroring receiver's framing with no codec hooks installed: plain
// 40-byte headers, as the receiver itself writes them then.
QByteArray plainMessage(quint32 command, const QByteArray &body)
{
    namespace P = VyoAirPlayerProtocol;
    QByteArray message(P::HeaderLength, '\0');
    message[0] = 'V';
    message[1] = 'Y';
    qToBigEndian<quint16>(2, message.data() + 2);
    qToBigEndian<quint32>(command, message.data() + P::CommandOffset);
    qToBigEndian<quint32>(quint32(body.size()), message.data() + P::BodyLengthOffset);
    return message + body + char(P::TailFlag);
}

QByteArray readExactly(QTcpSocket &socket, int count)
{
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    while (bytes.size() < count && timer.elapsed() < kGiveUpMs) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(100))
            continue;
        bytes += socket.read(count - bytes.size());
    }
    return bytes;
}

// The next message from the receiver: (command, body); command 0 on time-out.
QPair<quint32, QByteArray> readPlain(QTcpSocket &socket)
{
    namespace P = VyoAirPlayerProtocol;
    const QByteArray header = readExactly(socket, P::HeaderLength);
    if (header.size() < P::HeaderLength)
        return {0, QByteArray()};
    const int bodyLength = int(qFromBigEndian<quint32>(header.constData() + P::BodyLengthOffset));
    const QByteArray rest = readExactly(socket, bodyLength + P::TailLength);
    if (rest.size() < bodyLength + P::TailLength)
        return {0, QByteArray()};
    return {qFromBigEndian<quint32>(header.constData() + P::CommandOffset), rest.left(bodyLength)};
}

// The configuration store behind the protocol's hooks in the test.
QHash<QString, QString> &configStore()
{
    static QHash<QString, QString> store;
    return store;
}

QVariant readStoredConfig(std::string key, const QVariant &defaultValue)
{
    return configStore().value(QString::fromStdString(key), defaultValue.toString());
}

void writeStoredConfig(std::string key, std::string value)
{
    configStore().insert(QString::fromStdString(key), QString::fromStdString(value));
}

VyoAirPlayerInitParams loopbackReceiver()
{
    VyoAirPlayerInitParams params;
    params.listenAddress = QStringLiteral("127.0.0.1");
    params.randomPorts = 1;
    return params;
}

const char kCode[] = "314159";

QByteArray helloWith(const char *name, const QString &code)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("code"), code}})
        .toJson(QJsonDocument::Compact);
}

// A connection to the receiver from one of the loopback addresses.
bool connectFrom(QTcpSocket &socket, const char *address, quint16 port)
{
    if (!socket.bind(QHostAddress(QLatin1String(address))))
        return false;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(kGiveUpMs);
}

// Sets the mirror code (when given), opens the ports; the first port, 0 when
// they did not open.
quint16 startReceiver(VyoAirPlayer &receiver, const QString &code = QLatin1String(kCode))
{
    QueuedSignalSpy ports(&receiver, &VyoAirPlayer::serverStarted);
    if (!code.isEmpty())
        emit receiver.sigSetCodeNum(code);
    receiver.initialize();
    if (!QTest::qWaitFor([&ports] { return ports.count() > 0; }, kGiveUpMs))
        return 0;
    return ports.at(0).at(0).value<ushort>();
}

bool closedByReceiver(QTcpSocket &socket)
{
    return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(kGiveUpMs);
}

class TestVyoCamera : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void syntheticFramesArrive_data();
    void syntheticFramesArrive();
    void channelOutputBoundsFrames();
    void stallAndResume();
    void deviceCounts();
    void failOnOpen();
    void destroyWhileDeliveringIsPrompt();
    void missingV4l2NodeFails();
    void streamFailuresAreClean_data();
    void streamFailuresAreClean();
    void destroyWhileStreamHangsIsPrompt();
    void mjpegStreamKeepsFullRangeQuietly();
    void listVideoDevices();
    void announcedDevicesAreListed();

    void audioFormatAndWrites();
    void audioVolumeHistory();
    void softwareGainClips_data();
    void softwareGainClips();
    void audioHoldResetRelease();
    void audioRunsDry();
    void audioWritesRaceResets();
    void audioPlayerTypes();
    void stopPlayerAudioSilencesAll();

    void airPlayerServesAPlainSender();
    void airPlayerPortTaken();
    void airPlayerSenderLimitAndLoss();
    void airPlayerHellos_data();
    void airPlayerHellos();
    void airPlayerIdleConnectionsLockNobodyOut();
    void airPlayerStopsListening();
    void mirrorCodeGuessesPerMinute_data();
    void mirrorCodeGuessesPerMinute();
    void configHooksLogTheKeyOnly();
};

void TestVyoCamera::init()
{
    VyoSyntheticCamera::reset();
}

void TestVyoCamera::syntheticFramesArrive_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<int>("fps");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QSize>("delivered");

    QTest::newRow("as asked") << QSize(160, 120) << 25 << 1.0 << false << QSize(160, 120);
    QTest::newRow("half scale") << QSize(320, 240) << 50 << 0.5 << false << QSize(160, 120);
    QTest::newRow("mirrored") << QSize(176, 144) << 30 << 1.0 << true << QSize(176, 144);
    QTest::newRow("zero size falls back") << QSize(0, -4) << 30 << 0.125 << false << QSize(160, 90);
}

void TestVyoCamera::syntheticFramesArrive()
{
    QFETCH(QSize, asked);
    QFETCH(int, fps);
    QFETCH(double, scale);
    QFETCH(bool, mirrored);
    QFETCH(QSize, delivered);

    VyoLiveWebcamParams params = syntheticParams("synthetic:rate", asked, fps);
    params.scale = scale;
    params.mirrored = mirrored;
    constexpr int frames = 12;
    QElapsedTimer clock;
    clock.start();
    FrameLog log;
    VyoLiveWebcam camera(params);
    log.watch(&camera);
    QCOMPARE(camera.deviceName(), QByteArray("synthetic:rate"));
    QTRY_VERIFY_WITH_TIMEOUT(log.count() >= frames, kGiveUpMs);
    // Frames never come faster than asked; a loaded machine may only slow them.
    QVERIFY2(clock.elapsed() >= (frames - 2) * 1000 / fps, qPrintable(QString::number(clock.elapsed())));

    QMutexLocker lock(&log.mutex);
    quint32 previous = 0;
    for (int i = 0; i < log.images.size(); ++i) {
        const QImage &image = log.images.at(i);
        QCOMPARE(image.size(), delivered);
        QVERIFY(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_RGB888);
        QVERIFY(log.threads.at(i) != qApp->thread());
        if (i > 0)
            QVERIFY(frameCounter(image) > previous);
        previous = frameCounter(image);
    }
}

void TestVyoCamera::channelOutputBoundsFrames()
{
    FrameLog log;
    VyoLiveWebcam camera(syntheticParams("synthetic:bound", {160, 120}, 60));
    log.watch(&camera);
    camera.changeChannelOutput(80, 80);
    QTRY_COMPARE_WITH_TIMEOUT(log.last().size(), QSize(80, 60), kGiveUpMs);
    camera.changeChannelOutput(1920, 1080);
    QTRY_COMPARE_WITH_TIMEOUT(log.last().size(), QSize(160, 120), kGiveUpMs);
    camera.changeChannelOutput(40, 0);
    QTRY_COMPARE_WITH_TIMEOUT(log.last().size(), QSize(160, 120), kGiveUpMs);
}

void TestVyoCamera::stallAndResume()
{
    const QByteArray name = "synthetic:stall";
    VyoSyntheticCamera::setDelivering(name, false);
    FrameLog log;
    VyoLiveWebcam camera(syntheticParams(name, {160, 120}, 60));
    log.watch(&camera);
    QTest::qWait(300);
    QCOMPARE(log.count(), 0);
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 1);

    VyoSyntheticCamera::setDelivering(name, true);
    QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 3, kGiveUpMs);

    VyoSyntheticCamera::setDelivering(name, false);
    QTest::qWait(200); // a frame being drawn still arrives
    const int stalledAt = log.count();
    QTest::qWait(300);
    QCOMPARE(log.count(), stalledAt);
    QCOMPARE(log.failures.load(), 0);

    VyoSyntheticCamera::setDelivering(name, true);
    QTRY_VERIFY_WITH_TIMEOUT(log.count() > stalledAt, kGiveUpMs);
}

void TestVyoCamera::deviceCounts()
{
    const QByteArray name = "synthetic:counted";
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 0);
    auto first = std::make_unique<VyoLiveWebcam>(syntheticParams(name));
    auto second = std::make_unique<VyoLiveWebcam>(syntheticParams(name));
    VyoLiveWebcam other(syntheticParams("synthetic:other"));
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 2);
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 2);

    first.reset();
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 1);
    second.reset();
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 0);
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 2);
    QCOMPARE(VyoSyntheticCamera::liveDevices("synthetic:other"), 1);

    VyoSyntheticCamera::reset();
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 0);
    QCOMPARE(VyoSyntheticCamera::liveDevices("synthetic:other"), 1);
}

void TestVyoCamera::failOnOpen()
{
    const QByteArray name = "synthetic:broken";
    VyoSyntheticCamera::setFailOnOpen(name, true);
    {
        FrameLog log;
        FrameLog healthyLog;
        VyoLiveWebcam camera(syntheticParams(name));
        VyoLiveWebcam healthy(syntheticParams("synthetic:healthy"));
        log.watch(&camera);
        healthyLog.watch(&healthy);
        QTRY_COMPARE_WITH_TIMEOUT(log.failures.load(), 1, kGiveUpMs);
        QTRY_VERIFY_WITH_TIMEOUT(healthyLog.count() > 0, kGiveUpMs);
        QCOMPARE(log.count(), 0);
        QCOMPARE(healthyLog.failures.load(), 0);
    }
    VyoSyntheticCamera::setFailOnOpen(name, false);
    FrameLog log;
    VyoLiveWebcam camera(syntheticParams(name));
    log.watch(&camera);
    QTRY_VERIFY_WITH_TIMEOUT(log.count() > 0, kGiveUpMs);
    QCOMPARE(log.failures.load(), 0);
}

void TestVyoCamera::destroyWhileDeliveringIsPrompt()
{
    // Right after construction (still opening) and between frames.
    for (int delivered : {0, 1}) {
        FrameLog log;
        auto camera = std::make_unique<VyoLiveWebcam>(syntheticParams("synthetic:prompt", {320, 240}, 1));
        log.watch(camera.get());
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= delivered, kGiveUpMs);
        const int made = VyoSyntheticCamera::framesMade("synthetic:prompt");
        camera.reset();
        // A frame period is a second, the next frame due that long after the
        // one just delivered: the device thread's wait for it is cut short,
        // never slept out into one more frame.
        if (delivered)
            QCOMPARE(VyoSyntheticCamera::framesMade("synthetic:prompt"), made);
    }
    QCOMPARE(VyoSyntheticCamera::liveDevices("synthetic:prompt"), 0);
}

void TestVyoCamera::missingV4l2NodeFails()
{
    const QByteArray missing[] = {"/dev/video-missing-4711", "_dev_video-missing", ""};
    for (const QByteArray &name : missing) {
        FrameLog log;
        VyoLiveWebcam camera(syntheticParams(name));
        log.watch(&camera);
        QTRY_COMPARE_WITH_TIMEOUT(log.failures.load(), 1, kGiveUpMs);
        QCOMPARE(log.count(), 0);
    }
}

void TestVyoCamera::streamFailuresAreClean_data()
{
    QTest::addColumn<QByteArray>("address");
    const QByteArray port = QByteArray::number(RecorderTestKit::closedPort());
    QTest::newRow("closed port") << "rtsp://viewer:s3cret@127.0.0.1:" + port + "/x";
    QTest::newRow("closed port, upper-case scheme") << "RTSP://viewer:s3cret@127.0.0.1:" + port + "/x";
    QTest::newRow("no host") << QByteArray("rtsp://viewer:s3cret@/x");
    QTest::newRow("bad port") << QByteArray("rtsp://viewer:s3cret@127.0.0.1:99999999/x");
    QTest::newRow("garbage") << QByteArray("rtsps:\x01\x02 viewer:s3cret@@[");
    QTest::newRow("user in path") << QByteArray("rtsp:viewer:s3cret@127.0.0.1:1/x");
    QTest::newRow("a token in the query") << "rtsp://127.0.0.1:" + port + "/x?viewer=1&token=s3cret";
    QTest::newRow("a token in the fragment") << "rtsp://127.0.0.1:" + port + "/x#viewer:s3cret";
}

void TestVyoCamera::streamFailuresAreClean()
{
    QFETCH(QByteArray, address);
    MessageCapture messages;
    VyoLiveWebcamParams params = syntheticParams(address);
    {
        FrameLog log;
        VyoLiveWebcam camera(params);
        log.watch(&camera);
        QTRY_COMPARE_WITH_TIMEOUT(log.failures.load(), 1, kGiveUpMs);
        QCOMPARE(log.count(), 0);
    }
    QVERIFY(!messages.joined().isEmpty());
    QVERIFY2(!messages.joined().contains("s3cret"), qPrintable(messages.joined()));
    QVERIFY2(!messages.joined().contains("viewer"), qPrintable(messages.joined()));
}

// An MJPEG camera's full-range frames, over HTTP: dark grey stays dark grey
// (not black, as limited range would make it), frame after frame, without a
// line in the log for each.
void TestVyoCamera::mjpegStreamKeepsFullRangeQuietly()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grey.mjpeg"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "color=c=0x181818:s=160x120:r=10:d=2",
                                            "-c:v", "mjpeg", "-pix_fmt", "yuvj422p", "-f", "mjpeg", "-y", path});
    QVERIFY2(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0, "the ffmpeg tool makes the clip");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray clip = file.readAll();
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server, &clip] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &clip] {
                if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                    return;
                socket->readAll();
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                              + QByteArray::number(clip.size()) + "\r\n\r\n" + clip);
                socket->disconnectFromHost();
            });
        }
    });

    FfmpegLogFilter::instance().install();
    MessageCapture messages;
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/grey.mjpeg";
    std::unique_ptr<CameraSource> source = FfmpegCameraSource::stream(address, 0, VyoLiveWebcamParams().streamPatienceMs);
    std::atomic<bool> done{false};
    QList<QImage> frames;
    std::thread reader([&] {
        if (source->open()) {
            QImage frame;
            while (frames.size() < 5 && source->read(FrameRequest(), &frame) != CameraSource::ReadResult::Error) {
                if (!frame.isNull())
                    frames.append(frame);
                frame = QImage();
            }
        }
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), kGiveUpMs);
    reader.join();
    QCOMPARE(frames.size(), 5);
    for (const QImage &frame : frames)
        QVERIFY2(qAbs(qGray(frame.pixel(80, 60)) - 0x18) <= 3, qPrintable(QString::number(qGray(frame.pixel(80, 60)))));
    QCOMPARE(messages.count(QStringLiteral("deprecated pixel format")), 0);
}

void TestVyoCamera::destroyWhileStreamHangsIsPrompt()
{
    // A server that takes the connection and never answers, and a camera
    // that would wait for it far longer than the test: only the stop can
    // end the wait.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QByteArray address = "rtsp://127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/live";
    VyoLiveWebcamParams params = syntheticParams(address);
    params.streamPatienceMs = 3600 * 1000;
    // The camera lives and dies on a thread of the test's, so a destruction
    // that waits shows as a thread that never finishes.
    FrameLog log;
    QSemaphore connected;
    std::atomic<bool> destroyed{false};
    std::thread owner([&] {
        auto camera = std::make_unique<VyoLiveWebcam>(params);
        log.watch(camera.get());
        connected.acquire();
        camera.reset();
        destroyed = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), kGiveUpMs);
    connected.release();
    QTRY_VERIFY_WITH_TIMEOUT(destroyed.load(), kGiveUpMs);
    owner.join();
    QCOMPARE(log.failures.load(), 0);
}

void TestVyoCamera::listVideoDevices()
{
    VyoExternalMediaManager *manager = VyoExternalMediaManager::instance();
    const int asked = manager->listCount();
    QList<VyoAVDeviceInfo> devices{{QStringLiteral("stale"), QStringLiteral("stale"), QString()}};
    const int count = manager->listVideoDevices(devices);
    QCOMPARE(count, devices.size());
    QCOMPARE(manager->listCount(), asked + 1);
    for (const VyoAVDeviceInfo &device : qAsConst(devices)) {
        QVERIFY(!device.deviceId.contains(':'));
        QVERIFY(device.deviceId != QLatin1String("stale"));
    }
}

// An announced synthetic device is listed after the hardware under its full
// name and reported as a change; announcing twice or withdrawing an unlisted
// name reports nothing.
void TestVyoCamera::announcedDevicesAreListed()
{
    VyoExternalMediaManager *manager = VyoExternalMediaManager::instance();
    QSignalSpy changed(manager, &VyoExternalMediaManager::VideoDeviceChangedSig);
    const QByteArray name("synthetic:listed");
    QList<VyoAVDeviceInfo> before;
    manager->listVideoDevices(before);

    VyoSyntheticCamera::announce(name, QStringLiteral("Listed Cam"));
    VyoSyntheticCamera::announce(name, QStringLiteral("Listed Cam"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QList<VyoAVDeviceInfo> devices;
    QCOMPARE(manager->listVideoDevices(devices), before.size() + 1);
    QCOMPARE(devices.last().deviceId, QStringLiteral("synthetic:listed"));
    QCOMPARE(devices.last().deviceName, QStringLiteral("Listed Cam"));

    VyoSyntheticCamera::reset();
    QCOMPARE(manager->listVideoDevices(devices), before.size() + 1);
    VyoSyntheticCamera::withdraw(name);
    VyoSyntheticCamera::withdraw(name);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QCOMPARE(manager->listVideoDevices(devices), before.size());

    // A device with no card name is still named.
    const QByteArray unnamed("synthetic:unnamed");
    VyoSyntheticCamera::announce(unnamed, QStringLiteral("  "));
    QCOMPARE(manager->listVideoDevices(devices), before.size() + 1);
    QCOMPARE(devices.last().deviceName, QStringLiteral("Camera synthetic:unnamed"));
    VyoSyntheticCamera::withdraw(unnamed);
}

void TestVyoCamera::audioFormatAndWrites()
{
    AudioPlayer *player = CreateAudioPlayer(4, QString(), 1.0, nullptr, 0, false, false);
    QVERIFY(player);
    player->setUserInfo("user", 1, 2);
    QCOMPARE(player->openOutput(), 0);
    player->setPcmFormat(2, 16, 48000);
    QCOMPARE(player->channels(), 2);
    QCOMPARE(player->bitsPerSample(), 16);
    QCOMPARE(player->sampleRate(), 48000);

    const QByteArray silence(480 * 4, '\0');
    for (int i = 0; i < 3; ++i)
        player->writePcm(silence.constData(), 480);
    QCOMPARE(player->framesWritten(), 1440);
    // Played at its pace, every frame once.
    QTRY_COMPARE_WITH_TIMEOUT(player->framesPlayed(), qint64(1440), kGiveUpMs);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot play"));
    player->setPcmFormat(2, 24, 48000);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot play"));
    player->setPcmFormat(0, 16, 48000);
    QCOMPARE(player->bitsPerSample(), 16);
    QCOMPARE(player->channels(), 2);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropped"));
    player->writePcm(nullptr, 100);
    QCOMPARE(player->framesWritten(), 1440);

    player->closeOutput();
    player->writePcm(silence.constData(), 480);
    QCOMPARE(player->framesWritten(), 1920);
    player->setPcmFormat(1, 8, 8000);
    QCOMPARE(player->sampleRate(), 8000);
    DeleleAudioPlayer(player);
}

void TestVyoCamera::audioVolumeHistory()
{
    AudioPlayer player;
    QCOMPARE(player.volume(), 1.0f);
    player.setVolume(0.5f);
    player.setVolume(2.0f);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not usable"));
    player.setVolume(-1.0f);
    QCOMPARE(player.volumeHistory(), (QList<float>{0.5f, 2.0f, 0.0f}));
    QCOMPARE(player.volume(), 0.0f);
}

void TestVyoCamera::softwareGainClips_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<qint64>("sample");
    QTest::addColumn<float>("gain");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("16 doubled") << 16 << qint64(1000) << 2.0f << qint64(2000);
    QTest::newRow("16 clipped high") << 16 << qint64(30000) << 2.0f << qint64(32767);
    QTest::newRow("16 clipped low") << 16 << qint64(-30000) << 3.5f << qint64(-32768);
    QTest::newRow("16 halved") << 16 << qint64(-1000) << 0.5f << qint64(-500);
    QTest::newRow("8 around centre") << 8 << qint64(138) << 2.0f << qint64(148);
    QTest::newRow("8 clipped") << 8 << qint64(20) << 2.0f << qint64(0);
    QTest::newRow("32 clipped") << 32 << qint64(2000000000) << 1.5f << qint64(2147483647);
}

void TestVyoCamera::softwareGainClips()
{
    QFETCH(int, bits);
    QFETCH(qint64, sample);
    QFETCH(float, gain);
    QFETCH(qint64, expected);

    QByteArray samples(bits / 8 * 2, '\0'); // the same sample twice
    for (int i = 0; i < 2; ++i) {
        char *at = samples.data() + i * bits / 8;
        if (bits == 8)
            *at = char(quint8(sample));
        else if (bits == 16)
            qToLittleEndian<qint16>(qint16(sample), at);
        else
            qToLittleEndian<qint32>(qint32(sample), at);
    }
    PcmScaler::apply(&samples, bits, gain);
    for (int i = 0; i < 2; ++i) {
        const char *at = samples.constData() + i * bits / 8;
        const qint64 scaled = bits == 8    ? qint64(quint8(*at))
                              : bits == 16 ? qint64(qFromLittleEndian<qint16>(at))
                                           : qint64(qFromLittleEndian<qint32>(at));
        QCOMPARE(scaled, expected);
    }
}

void TestVyoCamera::audioHoldResetRelease()
{
    AudioPlayer player;
    QueuedSignalSpy dry(&player, &AudioPlayer::pcmQueueEmpty);
    player.openOutput();
    player.setPcmFormat(1, 16, 8000);
    player.hold();
    QVERIFY(player.isHeld());
    const QByteArray tenth(800 * 2, '\0');
    player.writePcm(tenth.constData(), 800);
    QTest::qWait(400);
    QCOMPARE(dry.count(), 0); // held: nothing plays, nothing runs dry

    const QByteArray tooLong(8000 * 2 * (PcmQueue::kMaxQueuedSeconds + 1), '\0');
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropping the oldest sound"));
    player.writePcm(tooLong.constData(), tooLong.size() / 2);
    QCOMPARE(player.framesWritten(), 800 + tooLong.size() / 2);

    player.reset();
    player.reset();
    QCOMPARE(player.resetCount(), 2);
    player.release();
    QVERIFY(!player.isHeld());
    QTest::qWait(200);
    QCOMPARE(dry.count(), 0); // reset dropped the sound: no underrun to report

    player.writePcm(tenth.constData(), 800);
    QTRY_COMPARE_WITH_TIMEOUT(dry.count(), 1, kGiveUpMs);
}

void TestVyoCamera::audioRunsDry()
{
    AudioPlayer *player = CreateAudioPlayer(6, QString(), 1.0, nullptr, 0, false, false);
    QVERIFY(player);
    std::atomic<QThread *> emitter{nullptr};
    connect(player, &AudioPlayer::pcmQueueEmpty, player, [&emitter] { emitter = QThread::currentThread(); },
            Qt::DirectConnection);
    QueuedSignalSpy dry(player, &AudioPlayer::pcmQueueEmpty);
    player->openOutput();
    player->setPcmFormat(2, 16, 16000);
    const QByteArray sound(1600 * 4, '\x10');
    player->writePcm(sound.constData(), 1600);
    QTRY_COMPARE_WITH_TIMEOUT(dry.count(), 1, kGiveUpMs);
    QVERIFY(emitter.load() != qApp->thread());
    QTest::qWait(200);
    QCOMPARE(dry.count(), 1); // once per underrun, not once per tick

    // Reopened after closing, it plays the format it had.
    player->closeOutput();
    QCOMPARE(player->openOutput(), 0);
    player->writePcm(sound.constData(), 1600);
    QTRY_COMPARE_WITH_TIMEOUT(dry.count(), 2, kGiveUpMs);
    DeleleAudioPlayer(player);
}

void TestVyoCamera::audioWritesRaceResets()
{
    AudioPlayer player;
    player.openOutput();
    player.setPcmFormat(2, 16, 48000);
    constexpr int writes = 3000;
    constexpr int framesPerWrite = 64;
    std::unique_ptr<QThread> decoder(QThread::create([&player] {
        const QByteArray chunk(framesPerWrite * 4, '\x7f');
        for (int i = 0; i < writes; ++i)
            player.writePcm(chunk.constData(), framesPerWrite);
    }));
    decoder->start();
    int resets = 0;
    while (!decoder->isFinished()) {
        player.reset();
        player.setVolume(resets % 2 ? 0.5f : 1.5f);
        ++resets;
        QThread::yieldCurrentThread();
    }
    QVERIFY(decoder->wait(kGiveUpMs));
    QCOMPARE(player.framesWritten(), qint64(writes) * framesPerWrite);
    QCOMPARE(player.resetCount(), resets);
    QCOMPARE(player.volumeHistory().size(), resets);
}

void TestVyoCamera::audioPlayerTypes()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no audio player of type 7"));
    QCOMPARE(CreateAudioPlayer(7, QString(), 1.0, nullptr, 0, false, false), nullptr);
    DeleleAudioPlayer(nullptr);
    for (int type : {4, 6}) {
        AudioPlayer *player = CreateAudioPlayer(type, QString(), 1.0, nullptr, 0, false, false);
        QVERIFY(player);
        DeleleAudioPlayer(player);
    }
}

void TestVyoCamera::stopPlayerAudioSilencesAll()
{
    AudioPlayer first;
    AudioPlayer second;
    QueuedSignalSpy firstDry(&first, &AudioPlayer::pcmQueueEmpty);
    QueuedSignalSpy secondDry(&second, &AudioPlayer::pcmQueueEmpty);
    const QByteArray halfSecond(4000 * 2, '\0');
    for (AudioPlayer *player : {&first, &second}) {
        player->openOutput();
        player->setPcmFormat(1, 16, 8000);
        player->writePcm(halfSecond.constData(), 4000);
    }
    QCOMPARE(VyoExternalMediaManager::instance()->stopPlayerAudio(), 0);
    // The queued sound went with the outputs: nothing is left to run dry.
    QTest::qWait(800);
    QCOMPARE(firstDry.count(), 0);
    QCOMPARE(secondDry.count(), 0);
}

void TestVyoCamera::airPlayerServesAPlainSender()
{
    namespace P = VyoAirPlayerProtocol;
    std::unique_ptr<AudioPlayer> player(CreateAudioPlayer(6, QString(), 1.0, nullptr, 0, false, false));
    QCOMPARE(mirroringAudioPlayer(), player.get());
    VyoAirPlayer receiver(loopbackReceiver());
    QueuedSignalSpy ports(&receiver, &VyoAirPlayer::serverStarted);
    QueuedSignalSpy adapter(&receiver, &VyoAirPlayer::netAdaperInfoNotify);
    QueuedSignalSpy added(&receiver, &VyoAirPlayer::connectionAddedNotify);
    QueuedSignalSpy started(&receiver, &VyoAirPlayer::started);
    QueuedSignalSpy pictures(&receiver, &VyoAirPlayer::imageReady);
    QueuedSignalSpy removed(&receiver, &VyoAirPlayer::connectionRemovedNotify);
    receiver.changeOutput({80, 60, 1});
    emit receiver.sigSetCodeNum(QLatin1String(kCode));
    receiver.initialize();
    QTRY_COMPARE_WITH_TIMEOUT(adapter.count(), 1, kGiveUpMs);
    QCOMPARE(QHostAddress(adapter.at(0).at(0).toString()).protocol(), QAbstractSocket::IPv4Protocol);

    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, ports.at(0).at(0).value<ushort>());
    QVERIFY(phone.waitForConnected(kGiveUpMs));
    phone.write(plainMessage(P::Hello, helloWith("Pixel", QLatin1String(kCode))));
    const auto welcome = readPlain(phone);
    QCOMPARE(welcome.first, P::Welcome);
    const QString session = QJsonDocument::fromJson(welcome.second).object().value(QStringLiteral("session")).toString();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kGiveUpMs);
    const auto info = added.at(0).at(0).value<VyoAirPlayerSenderConnectionInfo>();
    QCOMPARE(info.name, QStringLiteral("Pixel"));
    QCOMPARE(info.sessionId, session);
    receiver.requestScreenProjection(session);
    QCOMPARE(readPlain(phone).first, P::Project);

    QImage frame(320, 120, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    frame.save(&buffer, "PNG");
    phone.write(plainMessage(P::Picture, png));
    QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), 1, kGiveUpMs);
    QCOMPARE(pictures.at(0).at(0).value<QImage>().size(), QSize(80, 30));

    QByteArray sound(P::SoundPrefixLength, '\0');
    sound[0] = 2;
    sound[1] = 16;
    qToBigEndian<quint32>(48000, sound.data() + 4);
    sound += QByteArray(480 * 4, '\0');
    phone.write(plainMessage(P::Sound, sound));
    QTRY_COMPARE_WITH_TIMEOUT(player->framesWritten(), qint64(480), kGiveUpMs);
    QCOMPARE(player->sampleRate(), 48000);

    phone.write(plainMessage(P::Bye, QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, kGiveUpMs);
    QCOMPARE(removed.at(0).at(0).toString(), session);
}

void TestVyoCamera::airPlayerPortTaken()
{
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    VyoAirPlayerInitParams params = loopbackReceiver();
    params.randomPorts = 0;
    params.basePort = taken.serverPort();
    VyoAirPlayer receiver(params);
    QueuedSignalSpy ports(&receiver, &VyoAirPlayer::serverStarted);
    QueuedSignalSpy errors(&receiver, &VyoAirPlayer::error);
    receiver.initialize();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kGiveUpMs);
    QCOMPARE(errors.at(0).at(0).value<_VyoCameraError>(), VyoCameraErrorListen);
    QCOMPARE(ports.count(), 0);
}

void TestVyoCamera::airPlayerSenderLimitAndLoss()
{
    namespace P = VyoAirPlayerProtocol;
    VyoAirPlayerInitParams params = loopbackReceiver();
    params.maxSenders = 1;
    VyoAirPlayer receiver(params);
    QueuedSignalSpy errors(&receiver, &VyoAirPlayer::error);
    const quint16 port = startReceiver(receiver);
    QVERIFY(port != 0);

    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(first.waitForConnected(kGiveUpMs));
    first.write(plainMessage(P::Hello, helloWith("One", QLatin1String(kCode))));
    QCOMPARE(readPlain(first).first, P::Welcome);

    // The second says hello too: one sender is served at a time.
    MessageCapture log;
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(second.waitForConnected(kGiveUpMs));
    second.write(plainMessage(P::Hello, helloWith("Two", QLatin1String(kCode))));
    QVERIFY(closedByReceiver(second));
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("already serving 1")), 1, kGiveUpMs);

    first.abort();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kGiveUpMs);
    QCOMPARE(errors.at(0).at(0).value<_VyoCameraError>(), VyoCameraErrorSenderLost);
}

// A hello is served only with the code the owner set; without a code nobody is.
void TestVyoCamera::airPlayerHellos_data()
{
    QTest::addColumn<QString>("code");      // the receiver's; empty: none set
    QTest::addColumn<QByteArray>("hello");
    QTest::addColumn<QString>("refusal");   // empty: welcomed
    QTest::newRow("the right code") << kCode << helloWith("Pixel", kCode) << "";
    QTest::newRow("no code set, any hello") << "" << helloWith("Pixel", "") << "no mirror code yet";
    QTest::newRow("no code set, a guess") << "" << helloWith("Pixel", "000000") << "no mirror code yet";
    QTest::newRow("a wrong code") << kCode << helloWith("Pixel", "000000") << "wrong mirror code";
    QTest::newRow("no code in the hello") << kCode << QByteArray(R"({"name":"Pixel"})") << "wrong mirror code";
    QTest::newRow("a number for the code") << kCode << QByteArray(R"({"name":"Pixel","code":314159})")
                                           << "wrong mirror code";
    QTest::newRow("no name") << kCode << QByteArray(R"({"code":"314159"})") << "hello without a name";
    QTest::newRow("not JSON") << kCode << QByteArray("hello") << "hello without a name";
}

void TestVyoCamera::airPlayerHellos()
{
    namespace P = VyoAirPlayerProtocol;
    QFETCH(QString, code);
    QFETCH(QByteArray, hello);
    QFETCH(QString, refusal);
    VyoAirPlayer receiver(loopbackReceiver());
    QueuedSignalSpy added(&receiver, &VyoAirPlayer::connectionAddedNotify);
    const quint16 port = startReceiver(receiver, code);
    QVERIFY(port != 0);
    MessageCapture log;
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(phone.waitForConnected(kGiveUpMs));
    phone.write(plainMessage(P::Hello, hello));
    if (refusal.isEmpty()) {
        QCOMPARE(readPlain(phone).first, P::Welcome);
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kGiveUpMs);
        return;
    }
    QVERIFY(closedByReceiver(phone));
    QTRY_COMPARE_WITH_TIMEOUT(log.count(refusal), 1, kGiveUpMs);
    QCOMPARE(added.count(), 0);
}

// Three connections that never say hello once kept every phone out for
// good: now they do not count as senders, wait at most a few seconds, and
// one address holds only a few waiting places.
void TestVyoCamera::airPlayerIdleConnectionsLockNobodyOut()
{
    namespace P = VyoAirPlayerProtocol;
    VyoAirPlayerInitParams params = loopbackReceiver();
    params.maxSenders = 3;
    VyoAirPlayer receiver(params);
    const quint16 port = startReceiver(receiver);
    QVERIFY(port != 0);

    const int places = AirPlayerWorker::MaxWaitingPerPeer;
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < places + 1; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        QVERIFY(connectFrom(*idle.back(), "127.0.0.2", port));
    }
    // The one beyond the address's places goes at once, the others stay.
    QVERIFY(closedByReceiver(*idle.back()));
    for (int i = 0; i < places; ++i)
        QCOMPARE(idle.at(size_t(i))->state(), QAbstractSocket::ConnectedState);

    QTcpSocket phone;
    QVERIFY(connectFrom(phone, "127.0.0.1", port));
    phone.write(plainMessage(P::Hello, helloWith("Pixel", QLatin1String(kCode))));
    QCOMPARE(readPlain(phone).first, P::Welcome);

    MessageCapture log;
    for (int i = 0; i < places; ++i)
        QVERIFY(closedByReceiver(*idle.at(size_t(i))));
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("no hello within")), places,
                              TestSuite::guardMs(AirPlayerConnection::HelloTimeoutMs * 4));
    QCOMPARE(phone.state(), QAbstractSocket::ConnectedState);
}

// Closed ports take no new sender; the one casting goes on.
void TestVyoCamera::airPlayerStopsListening()
{
    namespace P = VyoAirPlayerProtocol;
    VyoAirPlayer receiver(loopbackReceiver());
    QueuedSignalSpy pictures(&receiver, &VyoAirPlayer::imageReady);
    const quint16 port = startReceiver(receiver);
    QVERIFY(port != 0);
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(phone.waitForConnected(kGiveUpMs));
    phone.write(plainMessage(P::Hello, helloWith("Pixel", QLatin1String(kCode))));
    QCOMPARE(readPlain(phone).first, P::Welcome);

    receiver.stopListening();
    const auto refused = [port] {
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, port);
        return !late.waitForConnected(kGiveUpMs) && late.error() == QAbstractSocket::ConnectionRefusedError;
    };
    QTRY_VERIFY_WITH_TIMEOUT(refused(), kGiveUpMs);
    QImage frame(16, 16, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    frame.save(&buffer, "PNG");
    phone.write(plainMessage(P::Picture, png));
    QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), 1, kGiveUpMs);
}

// Guessing the mirror code as fast as the receiver lets anyone: one
// attempt a millisecond from one address, or round the addresses of a
// whole network. The numbers are the attempts checked in that minute; at
// one a minute the 900,000 codes take about a year on average.
void TestVyoCamera::mirrorCodeGuessesPerMinute_data()
{
    QTest::addColumn<int>("addresses");
    QTest::addColumn<int>("minute");   // from 1
    QTest::addColumn<int>("most");
    QTest::newRow("one address, first minute") << 1 << 1 << 9;
    QTest::newRow("one address, tenth minute") << 1 << 10 << 1;
    QTest::newRow("1000 addresses, first minute") << 1000 << 1 << 16;
    QTest::newRow("1000 addresses, tenth minute") << 1000 << 10 << 1;
}

void TestVyoCamera::mirrorCodeGuessesPerMinute()
{
    QFETCH(int, addresses);
    QFETCH(int, minute);
    QFETCH(int, most);
    qint64 now = 0;
    MirrorCodeGate gate([&now] { return now; });
    int checked = 0;
    int next = 0;
    for (; now < qint64(minute) * 60000; ++now) {
        const QString peer = QStringLiteral("10.0.%1.%2").arg(next / 250).arg(next % 250);
        next = (next + 1) % addresses;
        if (!gate.mayTry(peer))
            continue;
        gate.failed(peer);
        if (now >= qint64(minute - 1) * 60000)
            ++checked;
    }
    QVERIFY2(checked <= most, qPrintable(QString::number(checked)));
    QVERIFY(checked > 0 || minute > 1);

    // A phone whose owner mistyped the code a few times is let in as soon
    // as the pauses allow, and a right code clears its address.
    MirrorCodeGate typos([&now] { return now; });
    now = 0;
    for (int i = 0; i < MirrorCodeGate::PerPeer.freeFailures; ++i)
        typos.failed(QStringLiteral("10.1.0.1"));
    QVERIFY(typos.mayTry(QStringLiteral("10.1.0.1")));
    typos.succeeded(QStringLiteral("10.1.0.1"));
    QCOMPARE(typos.failed(QStringLiteral("10.1.0.1")), qint64(0));
}

void TestVyoCamera::configHooksLogTheKeyOnly()
{
    MessageCapture log;
    VyoMediaProtocol::setGetConfigCallback(nullptr);
    VyoMediaProtocol::setSetConfigCallback(nullptr);
    QCOMPARE(VyoMediaProtocol::configValue("mirror/code", QStringLiteral("none")).toString(), QStringLiteral("none"));
    VyoMediaProtocol::storeConfigValue("mirror/code", "lost-secret");

    VyoMediaProtocol::setGetConfigCallback(readStoredConfig);
    VyoMediaProtocol::setSetConfigCallback(writeStoredConfig);
    QVERIFY(VyoMediaProtocol::getConfigCallback() == &readStoredConfig);
    QVERIFY(VyoMediaProtocol::setConfigCallback() == &writeStoredConfig);
    VyoMediaProtocol::storeConfigValue("mirror/code", "kept-secret");
    QCOMPARE(configStore().value(QStringLiteral("mirror/code")), QStringLiteral("kept-secret"));
    QCOMPARE(VyoMediaProtocol::configValue("mirror/code", QString()).toString(), QStringLiteral("kept-secret"));
    QCOMPARE(VyoMediaProtocol::configValue("mirror/other", QStringLiteral("fallback")).toString(),
             QStringLiteral("fallback"));

    VyoMediaProtocol::setGetConfigCallback(nullptr);
    VyoMediaProtocol::setSetConfigCallback(nullptr);
    configStore().clear();
    QCOMPARE(log.count(QStringLiteral("mirror/code")), 4);
    QVERIFY(!log.joined().contains(QStringLiteral("secret")));
}

OCUVI_TEST_CLASS(TestVyoCamera)

#include "tst_vyocamera.moc"
