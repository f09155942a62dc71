// Live sources of an area: the keys by kind, a camera or screen at most once
// an area, the mirror names, the replacement of an Apple device for the
// area's own ids only, an existing window share in a never-built area, and
// an IP camera whose address reaches the scenario without its credentials.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/CaptureSourceRecords.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"
#include "vyocommonlib/totalcommon.h"

#include "ContentContainerTestAccess.h"
#include "ContentPanelFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

namespace {

QList<SourceData> storedCaptureSources(EpisodeInfoManager &store)
{
    ChannelData channel;
    store.getChannelData(kScene, "a", channel);
    return channel.sources;
}

shareScreenInfo windowShare(quint64 handle, const QString &title)
{
    shareScreenInfo info;
    info.type = SourceType::SharedWindow;
    info.name = title;
    info.target.hwnd = handle;
    info.target.title = title;
    return info;
}

shareScreenInfo screenShare(const QString &name)
{
    shareScreenInfo info;
    info.type = SourceType::SharedScreen;
    info.name = name;
    info.target.title = name;
    return info;
}

} // namespace

class TestCaptureSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysByKind_data();
    void keysByKind();
    void sameCameraTwiceIsOneSource();
    void screensOnceEachWindowRegistered();
    void shareWindowPickClosesIt();
    void mirrorNamesByTheOtherKind();
    void replacementForOtherIdsIsIgnored();
    void existingWindowShareInANeverBuiltArea();
    void ipCameraStoredWithoutCredentials();

private:
    ContentContainerWidget *openArea();

    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<QWidget> m_host;
};

void TestCaptureSources::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestCaptureSources::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
}

void TestCaptureSources::cleanup()
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    while (mirrors->hasAirPlayMirrorChannel(kScene, "a"))
        mirrors->removeAirPlayMirrorChannel(kScene, "a");
    while (mirrors->hasAndroidMirrorChannel(kScene, "a"))
        mirrors->removeAndroidMirrorChannel(kScene, "a");
    for (quint64 handle : shareAppHWndManager::getInstance()->getSharedWindows())
        shareAppHWndManager::getInstance()->removeSharedWindow(handle);
    WebCamSourceManager::getInstance()->removeWebCam("cam-1");
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

ContentContainerWidget *TestCaptureSources::openArea()
{
    m_fixture->writeScenario(scenario({channel("a"), channel("b"), channel("bg", {}, {}, 0)}, 0));
    EpisodeInfoManager &store = m_fixture->open();
    m_host = std::make_unique<QWidget>();
    return new ContentContainerWidget(kScene, "a", &store, m_host.get());
}

void TestCaptureSources::keysByKind_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("camera: device name") << CaptureSourceRecords::localCameraKey("/dev/video0")
                                         << totalcommon::generateMd5("/dev/video0");
    QTest::newRow("ip camera: its id") << CaptureSourceRecords::ipCamera("cam-9", "Door", "rtsp://h/").md5
                                       << "cam-9";
    QTest::newRow("desktop: share name") << CaptureSourceRecords::desktopShareKey("Screen 1")
                                         << totalcommon::generateMd5("Screen 1");
    QTest::newRow("window below 2^31") << CaptureSourceRecords::windowShareKey(0x3a00007)
                                       << totalcommon::generateMd5("60817415");
    QTest::newRow("window above 2^31") << CaptureSourceRecords::windowShareKey(0x80000001ULL)
                                       << totalcommon::generateMd5("-2147483647");
    QTest::newRow("companion-app mirror") << CaptureSourceRecords::mirrorKey(0)
                                          << totalcommon::generateMd5("LumetraMirror");
    QTest::newRow("AirPlay mirror") << CaptureSourceRecords::mirrorKey(1) << totalcommon::generateMd5("AirplayMirror");
    QTest::newRow("other mirror type") << CaptureSourceRecords::mirrorKey(2) << QString();
}

void TestCaptureSources::keysByKind()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(key, expected);
}

void TestCaptureSources::sameCameraTwiceIsOneSource()
{
    ContentContainerWidget *area = openArea();
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    MessageCapture log;
    emit cameras->signalSelectLocalCamera(kScene, "a", "Front", QString());
    QCOMPARE(log.count("the camera full name is empty"), 1);
    emit cameras->signalSelectLocalCamera(kScene, "a", "Front", "/dev/video7");
    emit cameras->signalSelectLocalCamera(kScene, "a", "Front", "/dev/video7");
    emit cameras->signalSelectLocalCamera("{scene-2}", "a", "Front", "/dev/video8");
    const QList<SourceData> sources = storedCaptureSources(m_fixture->store());
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources.first().type, int(SourceType::LocalCamera));
    QCOMPARE(sources.first().name, QString("Front"));
    QCOMPARE(sources.first().description, QString("/dev/video7"));
    QCOMPARE(sources.first().md5, totalcommon::generateMd5("/dev/video7"));
    const CameraSettings &look = sources.first().camerasettings;
    QCOMPARE(QList<int>({look.whiten, look.thinface, look.grinding, look.beauty}), QList<int>({30, 30, 30, 0}));
    QCOMPARE(area->selectedItem()->sourceId(), sources.first().sourceId);
    int cameraPicks = 0;
    for (const QList<QVariant> &event : qAsConst(tracked)) {
        const EVENTPARAMS params = event.at(1).value<EVENTPARAMS>();
        if (params.value("source_type") == "Camera" && params.value("operation_type") == "Add Content")
            ++cameraPicks;
    }
    QCOMPARE(cameraPicks, 2);
}

void TestCaptureSources::screensOnceEachWindowRegistered()
{
    ContentContainerWidget *area = openArea();
    MessageCapture log;
    area->slot_AddShareSource(kScene, "a", screenShare("Screen 1"));
    area->slot_AddShareSource(kScene, "a", screenShare("Screen 1"));
    area->slot_AddShareSource(kScene, "a", screenShare("Screen 2"));
    area->slot_AddShareSource(kScene, "a", windowShare(0x80000001ULL, "Editor"));
    area->slot_AddShareSource(kScene, "b", windowShare(0x4400001, "Other"));
    const QList<SourceData> sources = storedCaptureSources(m_fixture->store());
    QCOMPARE(sources.size(), 3);
    QCOMPARE(sources.at(2).type, int(SourceType::SharedWindow));
    QCOMPARE(sources.at(2).name, QString("Editor"));
    QCOMPARE(shareAppHWndManager::getInstance()->getSharedWindows(), QList<quint64>({0x80000001ULL}));
    QCOMPARE(log.count("The number of desktops added to the current channel is  1"), 1);
}

void TestCaptureSources::shareWindowPickClosesIt()
{
    ContentContainerWidget *area = openArea();
    area->openShareWindow();
    QPointer<shareDesktopOrAppWidget> window = area->shareWindow();
    QVERIFY(window && window->isVisible());
    window->findChild<QPushButton *>(QStringLiteral("shareButton"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(storedCaptureSources(m_fixture->store()).size(), 1);
    QCOMPARE(storedCaptureSources(m_fixture->store()).first().name, QString("Desktop1"));

    area->openShareWindow();
    window = area->shareWindow();
    emit BridgeConnector::getInstance()->signalAddScreen(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

void TestCaptureSources::mirrorNamesByTheOtherKind()
{
    ContentContainerWidget *area = openArea();
    area->slot_StartMirror(kScene, "a", mirrorDataManager::MirrorTypeAirPlay);
    area->slot_StartMirror(kScene, "a", mirrorDataManager::MirrorTypeLumetra);
    area->slot_StartMirror(kScene, "a", mirrorDataManager::MirrorTypeLumetra);
    area->slot_StartMirror(kScene, "a", mirrorDataManager::mirrorType(2));
    const QList<SourceData> sources = storedCaptureSources(m_fixture->store());
    QCOMPARE(sources.size(), 2);
    QCOMPARE(sources.at(0).type, int(SourceType::AirPlayMirror));
    QCOMPARE(sources.at(0).name, QString("Mirror"));
    QCOMPARE(sources.at(1).type, int(SourceType::AndroidMirror));
    QCOMPARE(sources.at(1).name, QString("Mirror1"));
    QVERIFY(mirrorDataManager::getInstance()->hasAirPlayMirrorChannel(kScene, "a"));
    QVERIFY(mirrorDataManager::getInstance()->hasAndroidMirrorChannel(kScene, "a"));
}

void TestCaptureSources::replacementForOtherIdsIsIgnored()
{
    openArea();
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalConfirmedRepaceAppleMirror(kScene, "b");
    emit hub->signalConfirmedRepaceAppleMirror("{scene-2}", "a");
    QVERIFY(storedCaptureSources(m_fixture->store()).isEmpty());
    emit hub->signalConfirmedRepaceAppleMirror(kScene, "a");
    emit hub->signalConfirmedRepaceAppleMirror(kScene, "a");
    QCOMPARE(storedCaptureSources(m_fixture->store()).size(), 1);
    QCOMPARE(storedCaptureSources(m_fixture->store()).first().type, int(SourceType::AirPlayMirror));
}

void TestCaptureSources::existingWindowShareInANeverBuiltArea()
{
    ContentContainerWidget *area = openArea();
    SourceData existing = CaptureSourceRecords::share(windowShare(0x3a00007, "Editor"));
    QVERIFY(m_fixture->store().addSource(kScene, "a", existing));
    QVERIFY(!area->isSourcesLoaded());
    area->slot_AddShareSource(kScene, "a", windowShare(0x3a00007, "Editor"));
    QCOMPARE(storedCaptureSources(m_fixture->store()).size(), 1);
    QVERIFY(!ContentContainerTestAccess::isSourcesFolded(*area));
    QVERIFY(area->selectedItem());
    QCOMPARE(area->selectedItem()->sourceId(), existing.sourceId);
}

void TestCaptureSources::ipCameraStoredWithoutCredentials()
{
    ContentContainerWidget *area = openArea();
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    webCams->addWebCam({"cam-1", "Door", "rtsp://admin:s3cr3t@10.0.0.5:554/live"});
    MessageCapture log;
    emit webCams->signalSelectWebCam(kScene, "a", "unknown");
    QCOMPARE(log.count("can not find the web cam"), 1);
    emit webCams->signalSelectWebCam(kScene, "a", "cam-1");
    emit webCams->signalSelectWebCam(kScene, "a", "cam-1");
    const QList<SourceData> sources = storedCaptureSources(m_fixture->store());
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources.first().type, int(SourceType::NetworkCamera));
    QCOMPARE(sources.first().md5, QString("cam-1"));
    QCOMPARE(sources.first().description, QString("rtsp://10.0.0.5:554/live"));
    QCOMPARE(area->selectedItem()->sourceId(), sources.first().sourceId);
    QVERIFY(!QString::fromUtf8(ScenarioFixture::readFile(m_fixture->scenarioPath())).contains("s3cr3t"));
    m_fixture->savedScenario();
    QVERIFY(!QString::fromUtf8(ScenarioFixture::readFile(m_fixture->scenarioPath())).contains("s3cr3t"));
    QCOMPARE(log.count("s3cr3t"), 0);
    // The stream opens with the saved address; one stored with credentials
    // by an older version opens as it is.
    QCOMPARE(webCams->openingAddress("cam-1", sources.first().description),
             QString("rtsp://admin:s3cr3t@10.0.0.5:554/live"));
    QCOMPARE(webCams->openingAddress("gone", "rtsp://old:pw@cam/s"), QString("rtsp://old:pw@cam/s"));
    QCOMPARE(CaptureSourceRecords::storableCameraAddress("rtsp://10.0.0.5/live"), QString("rtsp://10.0.0.5/live"));
    QCOMPARE(CaptureSourceRecords::storableCameraAddress("rtsp://u:p/w@rd@cam.local/s"), QString("rtsp://cam.local/s"));
}

OCUVI_TEST_CLASS(TestCaptureSources)
#include "tst_capturesources.moc"
