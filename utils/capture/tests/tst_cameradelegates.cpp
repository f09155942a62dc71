#include "AddressText.h"
#include "CCameraDelegate.h"
#include "CCameraType.h"
#include "CLocalCamera.h"
#include "CVideoFrameFilter.h"
#include "CWebCamera.h"
#include "ClipServer.h"
#include "EngineTrace.h"
#include "MessageCapture.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoSyntheticCamera.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kDelegateFrameTimeoutMs = 15000;
constexpr int kErrorTimeoutMs = 20000;
const QSize kCameraPlaceholder(1920, 1080);
const QSize kNetworkPlaceholder(960, 540);

QImage released(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(QColor(53, 53, 53));
    return picture;
}

// Traced in a child process; scene 3, channel 4, 320 by 240.
bool runDelegateScenario(const QString &name)
{
    if (name == QLatin1String("local-placeholder")) {
        CCameraType source(3, 4, QStringLiteral("synthetic:idle"), 30, 320, 240);
        return source.sendSingleImage();
    }
    if (name == QLatin1String("network-placeholder")) {
        CCameraType source(3, 4, QStringLiteral("http://127.0.0.1:1/none"), 30, 320, 240);
        return source.sendSingleImage();
    }
    const QByteArray device("synthetic:release");
    {
        CLocalCamera camera(3, 4, QString::fromLatin1(device), 30, 320, 240);
        camera.startCapture();
        camera.open();
        QImage frame;
        if (!QTest::qWaitFor([&] { return camera.getImg(frame); }, kDelegateFrameTimeoutMs))
            return false;
        camera.sendFrame();
    }
    return VyoSyntheticCamera::liveDevices(device) == 0;
}

int delegateChild(int argc, char **argv)
{
    return EngineTrace::runChild(argc, argv, runDelegateScenario);
}

OCUVI_TEST_CHILD_MODE("camera-delegates-trace", delegateChild)

// A clip server that has had a port and closed it: its stream refuses every
// connection until it listens there again. No server when no clip could be
// made.
struct ClosedStream
{
    std::unique_ptr<ClipServer> server;
    quint16 port = 0;
};

ClosedStream closedClipServer(const QTemporaryDir &folder)
{
    ClosedStream stream;
    const QByteArray clip = ClipServer::makeClip(folder.path());
    if (clip.isEmpty())
        return stream;
    stream.server = std::make_unique<ClipServer>(clip);
    if (!stream.server->listen(0))
        return {};
    stream.port = stream.server->port();
    stream.server->close();
    return stream;
}

} // namespace

class CWebCameraTestAccess
{
public:
    static QImage tick(CWebCamera &camera) { return camera.takeFrame(); }
};

class TestCameraDelegates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loggableAddress_data();
    void loggableAddress();
    void loggableWholeAddress_data();
    void loggableWholeAddress();
    void delegateByPrefix_data();
    void delegateByPrefix();
    void handsOffToTheEngine_data();
    void handsOffToTheEngine();
    void relaysStreamSignalsOnly_data();
    void relaysStreamSignalsOnly();
    void networkErrorThenRestart();
    void networkRetriesByItself();
    void networkTickTakesEachFrameOnceInOrder();
    void startCaptureTwice();
    void announcesEachNewPictureSize_data();
    void announcesEachNewPictureSize();

private:
    std::unique_ptr<TempHome> m_home;
};

void TestCameraDelegates::initTestCase()
{
    m_home.reset(new TempHome);
    QVERIFY(m_home->isValid());
}

void TestCameraDelegates::init()
{
    VyoSyntheticCamera::reset();
}

void TestCameraDelegates::loggableAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");

    QTest::newRow("user and password") << "rtsp://user:secret@10.0.0.5:554/live?ch=1" << "rtsp://10.0.0.5:554";
    QTest::newRow("a token in the query") << "url: https://cdn.example/a.m3u8?token=s3cr3t&exp=1 opened"
                                          << "url: https://cdn.example opened";
    QTest::newRow("an '@' in the query") << "rtsp://h/p?mail=a@b.com&token=x" << "rtsp://h";
    QTest::newRow("a fragment") << "http://h/x#key=abc" << "http://h";
    QTest::newRow("user info and query") << "rtmp://u:p@h/app/key?auth=z, failed" << "rtmp://h failed";
    QTest::newRow("a stream key in the path") << "rtmp://live.example/app/s3cr3t" << "rtmp://live.example";
    QTest::newRow("in quotes") << "\"rtsp://u:p@h/p?t=1\" error" << "\"rtsp://h\" error";
    QTest::newRow("user only") << "http://user@cam.local/x" << "http://cam.local";
    QTest::newRow("password with / and @") << "rtmp://u:se/c@ret@host/app" << "rtmp://host";
    QTest::newRow("an '@' in the path") << "rtsp://h/p@s3cr3t/x" << "rtsp://h";
    QTest::newRow("two addresses in a text") << "from rtsp://a:b@h1/x to http://c:d@h2/y"
                                             << "from rtsp://h1 to http://h2";
    QTest::newRow("no credentials") << "rtsps://host:322/x" << "rtsps://host:322";
    QTest::newRow("IPv6 host") << "rtsp://[fe80::1]:554/live" << "rtsp://[fe80::1]:554";
    QTest::newRow("no host") << "file:///home/u/s3cr3t.mp4" << "file://";
    QTest::newRow("a token for a host") << "ocuvi://token=s3cr3t/" << "ocuvi://[hidden]";
    QTest::newRow("escaped host") << "ocuvi://lo%67in?token=s3cr3t" << "ocuvi://[hidden]";
    QTest::newRow("device node") << "/dev/video0" << "/dev/video0";
    QTest::newRow("synthetic device") << "synthetic:cam@1" << "synthetic:cam@1";
}

void TestCameraDelegates::loggableAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(::loggableAddress(text), logged);
}

// A start or scheme address, whole: whatever form it takes, no part of it
// after its host is logged.
void TestCameraDelegates::loggableWholeAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("logged");

    QTest::newRow("token in the path") << "ocuvi://login/token=s3cr3t" << "ocuvi://login";
    QTest::newRow("token in the query") << "ocuvi://login?t=log&token=s3cr3t" << "ocuvi://login";
    QTest::newRow("token in the fragment") << "ocuvi://login#token=s3cr3t" << "ocuvi://login";
    QTest::newRow("token as the user") << "ocuvi://s3cr3t@login/x" << "ocuvi://login";
    QTest::newRow("token as user and password") << "ocuvi://t:s3cr3t@login" << "ocuvi://login";
    QTest::newRow("token as the host") << "ocuvi://token=s3cr3t" << "ocuvi://[hidden]";
    QTest::newRow("space before the token") << "ocuvi://login token=s3cr3t" << "ocuvi://[hidden]";
    QTest::newRow("space in the query") << "ocuvi://login?a= token=s3cr3t" << "ocuvi://login";
    QTest::newRow("backslash") << "ocuvi://login\\token=s3cr3t" << "ocuvi://[hidden]";
    QTest::newRow("empty host") << "ocuvi:///token=s3cr3t" << "ocuvi://";
    QTest::newRow("scheme in capitals") << "OCUVI://login/token=s3cr3t" << "OCUVI://login";
    QTest::newRow("other scheme") << "x-app+v1.2://h:80/s3cr3t" << "x-app+v1.2://h:80";
    QTest::newRow("no slashes after the scheme") << "ocuvi:login/token=s3cr3t" << "[hidden]";
    QTest::newRow("no scheme") << "login/token=s3cr3t" << "[hidden]";
    QTest::newRow("leading space") << " ocuvi://login/token=s3cr3t" << "[hidden]";
    QTest::newRow("empty") << "" << "[hidden]";
}

void TestCameraDelegates::loggableWholeAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, logged);
    const QString shown = ::loggableWholeAddress(address);
    QCOMPARE(shown, logged);
    QVERIFY(!shown.contains(QLatin1String("s3cr3t")));
}

void TestCameraDelegates::delegateByPrefix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("placeholder");

    QTest::newRow("rtsp") << "rtsp://127.0.0.1:1/x" << kCameraPlaceholder;
    QTest::newRow("rtsps") << "rtsps://127.0.0.1:1/x" << kCameraPlaceholder;
    QTest::newRow("rtmp") << "rtmp://127.0.0.1:1/x" << kNetworkPlaceholder;
    QTest::newRow("rtmps") << "rtmps://127.0.0.1:1/x" << kNetworkPlaceholder;
    QTest::newRow("http") << "http://127.0.0.1:1/x" << kNetworkPlaceholder;
    QTest::newRow("https") << "https://127.0.0.1:1/x" << kNetworkPlaceholder;
    QTest::newRow("RTMP in capitals") << "RTMP://127.0.0.1:1/x" << kCameraPlaceholder;
    QTest::newRow("HTTPS in capitals") << "HTTPS://127.0.0.1:1/x" << kCameraPlaceholder;
    QTest::newRow("device node") << "/dev/video63" << kCameraPlaceholder;
}

// Before anything starts, the delegate shows its own placeholder: the camera
// one for a local delegate, the network one for a network delegate.
void TestCameraDelegates::delegateByPrefix()
{
    QFETCH(QString, name);
    QFETCH(QSize, placeholder);

    CCameraType source(1, 2, name, 15, 640, 480);
    QCOMPARE(source.getImgRect(), QRect(QPoint(0, 0), placeholder));
    QImage picture;
    QVERIFY2(!source.getImg(picture), "a placeholder is no picture");
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(picture.size(), placeholder);
}

void TestCameraDelegates::handsOffToTheEngine_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<bool>>("placeholders");
    QTest::addColumn<QList<quint32>>("hashes");   // 0: a camera frame, not compared

    const quint32 grey = EngineTrace::hashOf(released(320, 240));
    QTest::newRow("local before any frame, then released")
        << "local-placeholder" << QList<QSize>{kCameraPlaceholder, QSize(320, 240)} << QList<bool>{true, false}
        << QList<quint32>{EngineTrace::hashOf(CCameraDelegate::cameraPlaceholder()), grey};
    // The loading card is the canvas's alone: the outputs get the camera placeholder.
    QTest::newRow("network before it starts")
        << "network-placeholder" << QList<QSize>{kCameraPlaceholder} << QList<bool>{false}
        << QList<quint32>{EngineTrace::hashOf(CCameraDelegate::cameraPlaceholder())};
    QTest::newRow("local frame, then released")
        << "local-release" << QList<QSize>{QSize(320, 240), QSize(320, 240)} << QList<bool>{false, false}
        << QList<quint32>{0, grey};
}

void TestCameraDelegates::handsOffToTheEngine()
{
    QFETCH(QString, scenario);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<bool>, placeholders);
    QFETCH(QList<quint32>, hashes);

    QList<EngineTrace::Submission> seen;
    QString failure;
    QVERIFY2(EngineTrace::run("camera-delegates-trace", scenario, seen, failure), qPrintable(failure));
    QCOMPARE(seen.size(), sizes.size());
    for (int i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].scene, 3);
        QCOMPARE(seen[i].channel, 4);
        QCOMPARE(seen[i].size, sizes[i]);
        QCOMPARE(seen[i].isDefault, placeholders[i]);
        QVERIFY(seen[i].changed);
        QVERIFY(!seen[i].sourceError);
        if (hashes[i] == 0)
            continue;
        QCOMPARE(seen[i].format, int(QImage::Format_RGB888));
        QCOMPARE(seen[i].sampleHash, hashes[i]);
    }
}

void TestCameraDelegates::relaysStreamSignalsOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");   // empty: nothing relayed

    QTest::newRow("rtsp") << "rtsp://user:secret@127.0.0.1:1/x" << "onFailed";
    QTest::newRow("RTSP in capitals") << "RTSP://user:secret@127.0.0.1:1/x" << QString();
    QTest::newRow("local device") << "synthetic:failing" << QString();
    QTest::newRow("http") << "http://user:secret@127.0.0.1:1/x" << "*";
    QTest::newRow("rtmp") << "rtmp://user:secret@127.0.0.1:1/x" << "*";
}

// Opening what cannot be opened: only the rtsp and network delegates tell the
// source, and no credentials reach the log on the way.
void TestCameraDelegates::relaysStreamSignalsOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    VyoSyntheticCamera::setFailOnOpen("synthetic:failing", true);
    MessageCapture messages;
    {
        CCameraType source(1, 2, name, 15, 640, 480);
        QSignalSpy errors(&source, &CCameraType::signalWebCamError);
        QSignalSpy started(&source, &CCameraType::signalWebCamStarted);
        QSignalSpy states(&source, &CFileBase::cameraStateChanged);
        QVERIFY(source.open());
        QVERIFY(source.startCapture());
        if (error.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(messages.count(QStringLiteral("onFailed")) > 0, kErrorTimeoutMs);
            QTest::qWait(200);
            QCOMPARE(errors.count(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0, kErrorTimeoutMs);
            if (error != QLatin1String("*"))
                QCOMPARE(errors.first().first().toString(), error);
        }
        QCOMPARE(started.count(), 0);
        QCOMPARE(states.count(), 0);
    }
    const QString log = messages.joined();
    QVERIFY2(!log.contains(QLatin1String("secret")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("127.0.0.1:1/x")) || !name.contains(QLatin1String("://")),
             "the address is logged without its credentials");
}

// A stream that cannot be reached shows the placeholder; once the player
// starts, its frames replace it.
void TestCameraDelegates::networkErrorThenRestart()
{
    QTemporaryDir folder;
    const ClosedStream refusing = closedClipServer(folder);
    QVERIFY2(refusing.server, "the ffmpeg tool makes the clip");
    ClipServer &server = *refusing.server;
    const quint16 port = refusing.port;

    CCameraType source(1, 2, QStringLiteral("http://127.0.0.1:%1/clip.ts").arg(port), 15, 640, 480);
    QSignalSpy errors(&source, &CCameraType::signalWebCamError);
    QSignalSpy started(&source, &CCameraType::signalWebCamStarted);
    QVERIFY(source.open());
    QVERIFY(source.startCapture());
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0, kErrorTimeoutMs);
    QImage picture;
    QVERIFY(!source.getImg(picture));
    QCOMPARE(picture.size(), kNetworkPlaceholder);

    QVERIFY(server.listen(port));
    QVERIFY(source.startCapture());
    QTRY_VERIFY_WITH_TIMEOUT(started.count() > 0, kErrorTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(source.getImg(picture), kDelegateFrameTimeoutMs);
    QCOMPARE(picture.size(), QSize(160, 120));
    QCOMPARE(picture.format(), CVideoFrameFilter::kPictureFormat);
}

// A stream that refuses its connections is tried again by the camera itself
// after pauses that grow, each said on the placeholder and in the log, until
// it answers; then the pause starts over.
void TestCameraDelegates::networkRetriesByItself()
{
    QTemporaryDir folder;
    const ClosedStream refusing = closedClipServer(folder);
    QVERIFY2(refusing.server, "the ffmpeg tool makes the clip");
    ClipServer &server = *refusing.server;
    const quint16 port = refusing.port;

    MessageCapture messages;
    CWebCamera camera(1, 2, QStringLiteral("http://127.0.0.1:%1/clip.ts").arg(port), 15);
    QSignalSpy started(&camera, &CCameraDelegate::signalWebCameraStarted);
    camera.open();
    QVERIFY(camera.startCapture());
    QTRY_COMPARE_WITH_TIMEOUT(camera.retrySeconds(), int(CWebCamera::kFirstRetrySeconds), kErrorTimeoutMs);
    QImage picture;
    QVERIFY(!camera.getImg(picture));
    QCOMPARE(picture.size(), kNetworkPlaceholder);
    QVERIFY2(picture != CCameraDelegate::networkPlaceholder(false), "the placeholder says when it tries again");
    QTRY_COMPARE_WITH_TIMEOUT(camera.retrySeconds(), 2 * CWebCamera::kFirstRetrySeconds, kErrorTimeoutMs);
    QCOMPARE(messages.count(QStringLiteral("trying again in")), 2);
    QCOMPARE(started.count(), 0);

    QVERIFY(server.listen(port));
    QTRY_VERIFY_WITH_TIMEOUT(started.count() > 0, kErrorTimeoutMs);
    QCOMPARE(camera.retrySeconds(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(camera.getImg(picture), kDelegateFrameTimeoutMs);
    QCOMPARE(picture.size(), QSize(160, 120));
    camera.close();
}

// The network camera's tick takes each frame of its stream once, in order:
// a loopback server's clip whose frames show their numbers, ticked more
// often than it has frames, as the canvas does. Once the tick stops until
// two frames wait: both are taken, the older first.
void TestCameraDelegates::networkTickTakesEachFrameOnceInOrder()
{
    QTemporaryDir folder;
    constexpr int kFrames = 20;
    constexpr int kFps = 5;
    constexpr int kStallAfter = 5;
    ClipServer server(ClipServer::makeNumberedClip(folder.path(), kFrames, kFps));
    QVERIFY(server.listen(0));
    CWebCamera camera(1, 2, QStringLiteral("http://127.0.0.1:%1/numbered.ts").arg(server.port()), kFps);
    camera.open();
    QVERIFY(camera.startCapture());
    QList<int> taken;   // each number once while the tick takes it again
    bool stalling = false;
    const auto newest = [&camera] {
        QImage picture;
        camera.getImg(picture);
        return ClipServer::numberOf(picture);
    };
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (stalling && newest() < taken.last() + 2)
            return;
        stalling = false;
        const int number = ClipServer::numberOf(CWebCameraTestAccess::tick(camera));
        if (number < 0 || (!taken.isEmpty() && taken.last() == number))
            return;
        taken.append(number);
        stalling = number == kStallAfter;
    });
    ticker.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(taken.contains(kFrames - 1), kErrorTimeoutMs);
    ticker.stop();
    camera.close();
    QVERIFY2(taken.size() > kFrames / 2 && taken.first() < kStallAfter,
             qPrintable(QStringLiteral("%1 taken").arg(taken.size())));
    for (int i = 1; i < taken.size(); ++i)
        QCOMPARE(taken.at(i), taken.at(i - 1) + 1);
}

void TestCameraDelegates::startCaptureTwice()
{
    const QByteArray device("synthetic:twice");
    {
        CLocalCamera camera(1, 2, QString::fromLatin1(device), 30, 160, 120);
        QVERIFY(camera.startCapture());
        QVERIFY(camera.startCapture());
        QVERIFY(camera.open());
        QImage frame;
        QTRY_VERIFY_WITH_TIMEOUT(camera.getImg(frame), kDelegateFrameTimeoutMs);
        QCOMPARE(frame.size(), QSize(160, 120));
        QCOMPARE(VyoSyntheticCamera::liveDevices(device), 1);
    }
    QCOMPARE(VyoSyntheticCamera::liveDevices(device), 0);
}

void TestCameraDelegates::announcesEachNewPictureSize_data()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("network card, then the stream's frames") << true;
    QTest::newRow("local camera in a new format") << false;
}

// A camera source ticked as the canvas does announces its picture's size
// once on the first tick and once for each change after: a network card
// giving way to the stream's 4:3 frames, a device asked for a new format.
void TestCameraDelegates::announcesEachNewPictureSize()
{
    QFETCH(bool, network);
    QTemporaryDir folder;
    const ClosedStream refusing = closedClipServer(folder);
    QVERIFY2(refusing.server, "the ffmpeg tool makes the clip");
    const QString name = network ? QStringLiteral("http://127.0.0.1:%1/clip.ts").arg(refusing.port)
                                 : QStringLiteral("synthetic:format");
    CCameraType source(1, 2, name, 30, 320, 240);
    QSignalSpy announced(&source, &CCameraType::changeFinished);
    QVERIFY(source.open());
    QVERIFY(source.startCapture());
    // A tick, then the size the canvas would take.
    const auto tick = [&source] {
        source.sendSingleImage();
        return source.getImgRect().size();
    };
    const auto steady = [&tick, &announced] {
        tick();
        const int count = announced.count();
        for (int i = 0; i < 10; ++i)
            tick();
        return announced.count() == count;
    };
    const QSize first = network ? kNetworkPlaceholder : QSize(320, 240);
    const QSize second = network ? QSize(160, 120) : QSize(640, 360);
    QTRY_COMPARE_WITH_TIMEOUT(tick(), first, kDelegateFrameTimeoutMs);
    QVERIFY(steady());
    QVERIFY(!announced.isEmpty());
    QCOMPARE(announced.first().at(0).toInt(), 1);
    QCOMPARE(announced.first().at(1).toInt(), 2);
    const int before = announced.count();

    if (network)
        QVERIFY(refusing.server->listen(refusing.port));
    else
        QVERIFY(source.changeResolutionFps(30, second.width(), second.height()));
    QTRY_COMPARE_WITH_TIMEOUT(tick(), second, kErrorTimeoutMs);
    QVERIFY(steady());
    QVERIFY(announced.count() > before);
}

OCUVI_TEST_CLASS(TestCameraDelegates)
#include "tst_cameradelegates.moc"
