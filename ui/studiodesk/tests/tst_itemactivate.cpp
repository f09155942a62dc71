#include "ChannelItemTestAccess.h"
#include "VyoGraphicsSceneTestAccess.h"
#include "AnnouncedCameras.h"
#include "PictureChecks.h"
#include "StudioTestHome.h"
#include "WebEngineTestSetup.h"
#include "studiodesk/sceneshow/graphicspart/ChannelSourceFactory.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CFileBase.h"
#include "capture/CMediaType.h"
#include "capture/CMirrorApple.h"
#include "vyoimage/OpenglImageManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"
#include "VyoSyntheticCamera.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "msgTransManager.h"

#include <QGraphicsView>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <sys/mman.h>

namespace {

// Slide-show sources run a web view.
const bool kWebEngineReady = prepareWebEngineForTests();

const int kActivateTimeoutMs = 20000;
const int kMainCameraChannel = 4;

QByteArray classOf(const QSharedPointer<CFileBase> &source)
{
    return source ? QByteArray(source->metaObject()->className()) : QByteArray("none");
}

// A canvas with a view, so that an item has a visible area to fill.
struct ActivationCanvas
{
    ActivationCanvas()
    {
        scene.setSceneRect(0, 0, 640, 360);
        view.setFixedSize(660, 380);
    }

    vyoGraphicsRectItem *addItem(int channelType, const QString &channelId = QStringLiteral("ch-1"))
    {
        auto *item = new vyoGraphicsRectItem(QRectF(40, 30, 200, 120));
        item->sourceSwitch().setChannelType(channelType);
        item->setSceneID(QStringLiteral("scene-act"));
        item->setChannelID(channelId);
        scene.addItem(item);
        return item;
    }

    QGraphicsScene scene;
    QGraphicsView view{&scene};
};

} // namespace

class TestItemActivate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void restoreActivatesEachKind_data();
    void restoreActivatesEachKind();
    void otherChannelIndexDoesNothing();
    void emptyCameraDeviceKeepsOldSource();
    void firstPictureFillsOnlyTheBackground_data();
    void firstPictureFillsOnlyTheBackground();
    void firstSlideShowSize_data();
    void firstSlideShowSize();
    void durationSignalsOnlyAboveZero_data();
    void durationSignalsOnlyAboveZero();
    void shareExclusions_data();
    void shareExclusions();
    void mirrorsCountPerScene();
    void switchAwayPausesMediaAndLeavesMirrors();
    void mainCameraFollowsItsDevice();
    void unlistedCameraIsMissing();
    void transitionTakesOnlyItsOwnFindings();
    void restoredPictureReachesEngine();
    void cleanupTestCase();

private:
    QString fixture(const QString &name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

void TestItemActivate::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(m_folder.isValid());
    QImage red(160, 120, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(fixture(QStringLiteral("red.png"))));
    const QStringList clips[] = {
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc=size=160x120:rate=10"), QStringLiteral("-t"), QStringLiteral("1"),
         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), fixture(QStringLiteral("clip.mp4"))},
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=1"),
         fixture(QStringLiteral("tone.wav"))},
    };
    for (const QStringList &clip : clips) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-loglevel"), QStringLiteral("error"),
                                                           QStringLiteral("-y")} + clip);
        QVERIFY(ffmpeg.waitForFinished(kActivateTimeoutMs));
        QCOMPARE(ffmpeg.exitCode(), 0);
    }
    QFile broken(fixture(QStringLiteral("broken.mp4")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a video");
}

// Which object a restored channel holds and whether it counts as loaded;
// records naming no kind leave the channel empty.
void TestItemActivate::restoreActivatesEachKind_data()
{
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("mirrorType");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QSize>("naturalSize");

    const QSize any;
    QTest::newRow("picture") << 0 << "red.png" << 0 << QByteArray("CPicType") << true << QSize(160, 120);
    QTest::newRow("local camera") << 1 << "synthetic:act-restore" << 0 << QByteArray("CCameraType") << true << any;
    QTest::newRow("network camera") << 2 << "rtsp://user:secret@127.0.0.1:9/none" << 0 << QByteArray("CCameraType")
                                    << true << any;
    QTest::newRow("video") << 3 << "clip.mp4" << 0 << QByteArray("CMediaType") << true << any;
    QTest::newRow("audio") << 4 << "tone.wav" << 0 << QByteArray("CMediaType") << true << any;
    QTest::newRow("document") << 6 << "red.png" << 0 << QByteArray("CPicType") << true << QSize(160, 120);
    QTest::newRow("desktop share") << 7 << "screen" << 0 << QByteArray("CSSCaptureType") << true << any;
    QTest::newRow("window share") << 8 << "window" << 0 << QByteArray("CSSCaptureType") << true << any;
    QTest::newRow("airplay") << 9 << "mirror" << 9 << QByteArray("CMirrorApple") << true << any;
    QTest::newRow("companion app") << 10 << "mirror" << 10 << QByteArray("CMirrorAndroid") << true << any;
    QTest::newRow("animated picture") << 11 << "red.png" << 0 << QByteArray("CAnimationPic") << true << any;
    QTest::newRow("empty picture text") << 0 << "" << 0 << QByteArray("CPicType") << false << any;
    QTest::newRow("empty media text") << 3 << "" << 0 << QByteArray("CMediaType") << false << any;
    QTest::newRow("empty animation text") << 11 << "" << 0 << QByteArray("CAnimationPic") << false << any;
    QTest::newRow("mirror naming no class") << 10 << "mirror" << 0 << QByteArray("none") << false << any;
    QTest::newRow("mirror kind mismatch") << 9 << "mirror" << 10 << QByteArray("CMirrorAndroid") << true << any;
    QTest::newRow("source type above 11") << 12 << "red.png" << 0 << QByteArray("none") << false << any;
}

void TestItemActivate::restoreActivatesEachKind()
{
    QFETCH(int, sourceType);
    QFETCH(QString, source);
    QFETCH(int, mirrorType);
    QFETCH(QByteArray, className);
    QFETCH(bool, loaded);
    QFETCH(QSize, naturalSize);

    AnnouncedCameras cameras({QStringLiteral("synthetic:act-restore")});
    ActivationCanvas canvas;
    vyoGraphicsRectItem *item = canvas.addItem(3);
    SourceKind kind;
    kind.started = mirrorType != 0 ? 1 : 0;
    kind.mirrorType = mirrorType;
    item->setMirrorState(kind);
    shareScreenInfo share;
    share.type = sourceType == SourceType::SharedWindow ? 8 : 7;
    item->setShareScreenInfo(share);
    const QString text = source.contains(QLatin1Char('.')) && !source.contains(QLatin1Char(':'))
        ? fixture(source)
        : source;

    item->setItemSource(0, text, sourceType, QStringLiteral("src-1"), QString(), QString());

    QCOMPARE(classOf(item->currentSource()), className);
    QCOMPARE(item->isSourceLoaded(), loaded);
    QVERIFY(!ChannelItemTestAccess::cameraDevice(*item).isMissing());
    QCOMPARE(item->getSourceID(), QStringLiteral("src-1"));
    QCOMPARE(ChannelItemTestAccess::sourceText(*item), text);
    if (naturalSize.isValid())
        QCOMPARE(ChannelItemTestAccess::getSourceRealSize(*item), naturalSize);
    item->clearChannelSources();
}

void TestItemActivate::otherChannelIndexDoesNothing()
{
    ActivationCanvas canvas;
    vyoGraphicsRectItem *item = canvas.addItem(3);
    item->setChannelOrder(2);
    QSignalSpy republished(item, &vyoGraphicsRectItem::sig_tickStateChanged);
    item->setItemSource(1, fixture(QStringLiteral("red.png")), 0, QStringLiteral("src-1"), QString(),
                                 QString());
    QVERIFY(!item->currentSource());
    QVERIFY(item->getSourceID().isEmpty());
    QCOMPARE(republished.count(), 0);
}

// The ids and the kind follow the request; the picture stays on show.
void TestItemActivate::emptyCameraDeviceKeepsOldSource()
{
    ActivationCanvas canvas;
    vyoGraphicsRectItem *item = canvas.addItem(3);
    item->setItemSource(0, fixture(QStringLiteral("red.png")), 0, QStringLiteral("pic"), QString(), QString());
    const QSharedPointer<CFileBase> picture = item->currentSource();
    QVERIFY(picture);
    item->setItemSource(0, QString(), SourceType::LocalCamera, QStringLiteral("cam"), QString(), QString());
    QCOMPARE(item->currentSource(), picture);
    QCOMPARE(item->getSourceID(), QStringLiteral("cam"));
    QCOMPARE(item->getSourceKind(), int(SourceType::LocalCamera));
    item->clearChannelSources();
}

void TestItemActivate::firstPictureFillsOnlyTheBackground_data()
{
    QTest::addColumn<int>("channelType");
    QTest::addColumn<bool>("fillsCanvas");
    QTest::newRow("background item") << 0 << true;
    QTest::newRow("content item") << 3 << false;
}

void TestItemActivate::firstPictureFillsOnlyTheBackground()
{
    QFETCH(int, channelType);
    QFETCH(bool, fillsCanvas);
    ActivationCanvas canvas;
    canvas.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    vyoGraphicsRectItem *item = canvas.addItem(channelType);
    const QRectF before = item->itemRect();
    const QRectF visible = canvas.view.mapToScene(canvas.view.viewport()->contentsRect()).boundingRect();

    item->switchItemSourceWithAnimation(fixture(QStringLiteral("red.png")), SourceType::Picture, QStringLiteral("pic"), 0,
                                  QString(), QString());

    QCOMPARE(classOf(item->currentSource()), QByteArray("CPicType"));
    QVERIFY(item->isSourceLoaded());
    QCOMPARE(ChannelItemTestAccess::getSourceRealSize(*item), QSize(160, 120));
    QCOMPARE(item->itemRect(), fillsCanvas ? QRectF(visible.toRect()) : before);
    item->clearChannelSources();
}

void TestItemActivate::firstSlideShowSize_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("without HTML5") << R"({"path":"/nonexistent/deck","vyoFileType":"ppt","output":{}})" << true
                                   << QSize(160, 90) << 0;
    QTest::newRow("with HTML5")
        << R"({"path":"/nonexistent/deck","vyoFileType":"ppt","output":{"HTML5":{"width":800,"height":450,"pageNumber":7}}})"
        << true << QSize(800, 450) << 7;
    QTest::newRow("empty text") << "" << false << QSize(160, 90) << 0;
    QTest::newRow("not JSON") << "{broken" << false << QSize(160, 90) << 0;
}

void TestItemActivate::firstSlideShowSize()
{
    QFETCH(QString, description);
    QFETCH(bool, loaded);
    QFETCH(QSize, size);
    QFETCH(int, pageCount);
    ActivationCanvas canvas;
    vyoGraphicsRectItem *item = canvas.addItem(3);
    item->switchItemSource(description, 2, QStringLiteral("deck"), 0);
    QCOMPARE(classOf(item->currentSource()), QByteArray("CPptType"));
    QCOMPARE(item->isSourceLoaded(), loaded);
    QCOMPARE(ChannelItemTestAccess::getSourceRealSize(*item), size);
    QCOMPARE(ChannelItemTestAccess::slidePageCount(*item), pageCount);
    QCOMPARE(item->getSourceKind(), int(SourceType::SinglePageDocument));
    item->clearChannelSources();
}

void TestItemActivate::durationSignalsOnlyAboveZero_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("reported");
    QTest::newRow("video") << "clip.mp4" << true;
    QTest::newRow("broken file") << "broken.mp4" << false;
}

void TestItemActivate::durationSignalsOnlyAboveZero()
{
    QFETCH(QString, file);
    QFETCH(bool, reported);
    ActivationCanvas canvas;
    vyoGraphicsRectItem *item = canvas.addItem(3);
    QSignalSpy itemDurations(item, &vyoGraphicsRectItem::sig_updateMediaSourceDuration);
    QSignalSpy hubDurations(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateMediaDuration);
    item->setItemSource(0, fixture(file), SourceType::Video, QStringLiteral("media"), QString(), QString());
    if (reported) {
        QTRY_VERIFY_WITH_TIMEOUT(!itemDurations.isEmpty(), kActivateTimeoutMs);
        QVERIFY(!hubDurations.isEmpty());
    } else {
        QTest::qWait(500);
    }
    for (const QList<QVariant> &signal : qAsConst(itemDurations))
        QVERIFY(signal.at(2).toInt() > 0);
    QCOMPARE(itemDurations.isEmpty(), !reported);
    item->clearChannelSources();
}

// The main window always stays out of a share; a desktop share also leaves
// out every window the studio created.
void TestItemActivate::shareExclusions_data()
{
    QTest::addColumn<int>("shareKind");
    QTest::addColumn<int>("captureMode");
    QTest::addColumn<bool>("createdExcluded");
    QTest::newRow("desktop") << 7 << 0 << true;
    QTest::newRow("window") << 8 << 1 << false;
}

void TestItemActivate::shareExclusions()
{
    QFETCH(int, shareKind);
    QFETCH(int, captureMode);
    QFETCH(bool, createdExcluded);
    QWidget mainWindow;
    QWidget popup;
    popup.winId();
    SettingsDataManager::Instance()->setMainWndPtr(reinterpret_cast<quintptr>(&mainWindow));
    msgTransManager::getInstance()->addWinIdBeforeExec(quint64(popup.winId()));

    const QList<QWidget *> excluded = ChannelSourceFactory::shareExclusions(shareKind);
    SettingsDataManager::Instance()->setMainWndPtr(0);
    QCOMPARE(ChannelSourceFactory::shareCaptureMode(shareKind), captureMode);
    QVERIFY(excluded.contains(&mainWindow));
    QCOMPARE(excluded.contains(&popup), createdExcluded);
}

// Each mirroring activation of a scene counts once more for its kind; each
// channel leaving its mirror counts down again.
void TestItemActivate::mirrorsCountPerScene()
{
    ActivationCanvas canvas;
    const QString sceneId = QStringLiteral("scene-mirrors");
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    mirrors->setSelectedAndroidCountOf(sceneId, 0);
    SourceKind kind;
    kind.started = 1;
    kind.mirrorType = SourceType::AndroidMirror;
    QList<vyoGraphicsRectItem *> items;
    for (int channel = 0; channel < 2; ++channel) {
        vyoGraphicsRectItem *item = canvas.addItem(3, QStringLiteral("mirror-%1").arg(channel));
        item->setSceneID(sceneId);
        item->setChannelOrder(channel);
        item->setMirrorState(kind);
        item->setItemSource(channel, QStringLiteral("mirror"), SourceType::AndroidMirror,
                                     QStringLiteral("m%1").arg(channel), QString(), QString());
        QCOMPARE(classOf(item->currentSource()), QByteArray("CMirrorAndroid"));
        items.append(item);
    }
    QCOMPARE(mirrors->selectedAndroidCountOf(sceneId), 2);
    QVERIFY(mirrors->hasAndroidMirrorChannel(sceneId, QStringLiteral("mirror-1")));

    for (int left = 1; left >= 0; --left) {
        items.at(left)->switchItemSourceWithAnimation(fixture(QStringLiteral("red.png")), SourceType::Picture,
                                                QStringLiteral("pic"), 0, QString(), QString());
        QCOMPARE(classOf(items.at(left)->currentSource()), QByteArray("CPicType"));
        QCOMPARE(mirrors->selectedAndroidCountOf(sceneId), left);
    }
}

// A scene switched away pauses its playing media, reported as a stop; its
// phone mirrors give up their audio share only when the switch closes them.
void TestItemActivate::switchAwayPausesMediaAndLeavesMirrors()
{
    ActivationCanvas canvas;
    vyoGraphicsRectItem *video = canvas.addItem(3, QStringLiteral("video"));
    QSignalSpy stopped(video, &vyoGraphicsRectItem::sig_notifyMedieSourceStopped);
    video->setItemSource(0, fixture(QStringLiteral("clip.mp4")), SourceType::Video, QStringLiteral("media"),
                                  QString(), QString());
    video->setMediaPlayParams(QString(), 0, true, false);
    auto *media = qobject_cast<CMediaType *>(video->currentSource().data());
    QVERIFY(media);
    QTRY_VERIFY_WITH_TIMEOUT(media->isPlaying(), kActivateTimeoutMs);
    video->mediaFace().leaveScene(false);
    QVERIFY(media->isPaused());
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(stopped.first().at(1).toString(), QStringLiteral("media"));
    video->clearChannelSources();

    const QString sceneId = QStringLiteral("scene-leave");
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    mirrors->setSelectedAndroidCountOf(sceneId, 0);
    SourceKind kind;
    kind.started = 1;
    kind.mirrorType = SourceType::AndroidMirror;
    vyoGraphicsRectItem *mirror = canvas.addItem(3, QStringLiteral("mirror"));
    mirror->setSceneID(sceneId);
    mirror->setMirrorState(kind);
    mirror->setItemSource(0, QStringLiteral("mirror"), SourceType::AndroidMirror, QStringLiteral("m"),
                                   QString(), QString());
    QCOMPARE(mirrors->selectedAndroidCountOf(sceneId), 1);
    mirror->mediaFace().leaveScene(false);
    QCOMPARE(mirrors->selectedAndroidCountOf(sceneId), 1);
    mirror->mediaFace().leaveScene(true);
    QCOMPARE(mirrors->selectedAndroidCountOf(sceneId), 0);
    mirror->mediaFace().leaveScene(true);
    QCOMPARE(mirrors->selectedAndroidCountOf(sceneId), 0);
}

void TestItemActivate::mainCameraFollowsItsDevice()
{
    VyoSyntheticCamera::reset();
    AnnouncedCameras cameras({QStringLiteral("synthetic:main-a"), QStringLiteral("synthetic:main-b")});
    ActivationCanvas canvas;
    vyoGraphicsRectItem *item = canvas.addItem(kMainCameraChannel);
    QSignalSpy shown(BridgeConnector::getInstance(), &BridgeConnector::signalMainCameraRestoreVisibleState);
    item->setItemSource(0, QStringLiteral("synthetic:main-a"), SourceType::LocalCamera, QStringLiteral("cam"),
                                 QString(), QString());
    const QSharedPointer<CFileBase> first = item->currentSource();
    QCOMPARE(classOf(first), QByteArray("CCameraType"));
    QVERIFY(!ChannelItemTestAccess::cameraDevice(*item).isMissing());

    item->switchMainCameraState(QStringLiteral("cam"), QStringLiteral("synthetic:main-a"));
    QCOMPARE(item->currentSource(), first);
    item->switchMainCameraState(QStringLiteral("other"), QString());
    QCOMPARE(item->currentSource(), first);
    QVERIFY(ChannelItemTestAccess::isItemVisible(*item));
    QVERIFY(shown.isEmpty());

    item->switchMainCameraState(QStringLiteral("cam"), QString());
    QVERIFY(!item->currentSource());
    QVERIFY(!ChannelItemTestAccess::isItemVisible(*item));
    QVERIFY(ChannelItemTestAccess::sourceText(*item).isEmpty());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.last().at(0).toBool(), false);

    item->switchMainCameraState(QStringLiteral("cam"), QStringLiteral("synthetic:main-b"));
    QCOMPARE(classOf(item->currentSource()), QByteArray("CCameraType"));
    QVERIFY(item->currentSource() != first);
    QVERIFY(ChannelItemTestAccess::isItemVisible(*item));
    QCOMPARE(ChannelItemTestAccess::sourceText(*item), QStringLiteral("synthetic:main-b"));
    QCOMPARE(shown.last().at(0).toBool(), true);
    QCOMPARE(item->getChannelType(), kMainCameraChannel);
    item->clearChannelSources();
}

// A camera whose device is not listed is missing until its device is
// announced: then the main camera and an area's camera are both taken up.
void TestItemActivate::unlistedCameraIsMissing()
{
    const QString device = QStringLiteral("synthetic:late-cam");
    AnnouncedCameras cameras;
    ActivationCanvas canvas;
    vyoGraphicsRectItem *area = canvas.addItem(3, QStringLiteral("ch-area"));
    vyoGraphicsRectItem *main = canvas.addItem(kMainCameraChannel, QStringLiteral("ch-main"));
    area->setItemSource(0, device, SourceType::LocalCamera, QStringLiteral("area-cam"), QString(), QString());
    main->setItemSource(0, device, SourceType::LocalCamera, QStringLiteral("main-cam"), QString(), QString());
    QVERIFY(ChannelItemTestAccess::cameraDevice(*area).isMissing());
    QVERIFY(ChannelItemTestAccess::cameraDevice(*main).isMissing());
    QCOMPARE(classOf(main->currentSource()), QByteArray("CCameraType"));

    cameras.announce(device);
    QTRY_VERIFY_WITH_TIMEOUT(!ChannelItemTestAccess::cameraDevice(*main).isMissing(), kActivateTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ChannelItemTestAccess::cameraDevice(*area).isMissing(), kActivateTimeoutMs);
    QCOMPARE(classOf(area->currentSource()), QByteArray("CCameraType"));
    area->clearChannelSources();
    main->clearChannelSources();
}

// A transition's end hands the channel what its incoming source's opening
// found, and nothing an earlier transition found: a picture after a missing
// camera is no missing camera, so stopping the scene stops it.
void TestItemActivate::transitionTakesOnlyItsOwnFindings()
{
    AnnouncedCameras cameras;
    ActivationCanvas canvas;
    vyoGraphicsRectItem *item = canvas.addItem(3);
    item->setAnimationSpan(0.05);
    item->setAnimationType(2);
    const QString red = fixture(QStringLiteral("red.png"));
    item->setItemSource(0, red, SourceType::Picture, QStringLiteral("pic-1"), QString(), QString());

    item->switchItemSourceWithAnimation(QStringLiteral("synthetic:absent"), SourceType::LocalCamera, QStringLiteral("cam"), 0,
                                  QString(), QString());
    QVERIFY(item->isSwitchAnimationRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!item->isSwitchAnimationRunning(), kActivateTimeoutMs);
    QCOMPARE(classOf(item->currentSource()), QByteArray("CCameraType"));
    QVERIFY(ChannelItemTestAccess::cameraDevice(*item).isMissing());

    item->switchItemSourceWithAnimation(red, SourceType::Picture, QStringLiteral("pic-2"), 0, QString(), QString());
    QVERIFY(item->isSwitchAnimationRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!item->isSwitchAnimationRunning(), kActivateTimeoutMs);
    QCOMPARE(item->getSourceID(), QStringLiteral("pic-2"));
    QCOMPARE(classOf(item->currentSource()), QByteArray("CPicType"));
    QVERIFY(!ChannelItemTestAccess::cameraDevice(*item).isMissing());
    item->clearChannelSources();
}

// A picture channel restored through the canvas shows in its rectangle of the
// composed picture.
void TestItemActivate::restoredPictureReachesEngine()
{
    if (!TestSuite::inChild()) {
        const QString prefix = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstact"));
        const QString output = TestSuite::runInChild("TestItemActivate", "restoredPictureReachesEngine",
                                                     {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix});
        // The child's canvas keeps the camera queue for readers after it ends.
        for (const char *object : {"OcuviVirtualCamVideo", "OcuviFormat"})
            shm_unlink(QString(QLatin1Char('/') + prefix + QLatin1String(object)).toLocal8Bit().constData());
        QVERIFY_CHILD(output);
        return;
    }
    SettingsDataManager::Instance()->setUserFpsType(1);
    SettingsDataManager::Instance()->setUserResolutionType(0);
    SettingsDataManager::Instance()->setViewPortrait(false);
    OcuviGraphics::VyoGraphicsScene canvas;
    canvas.setSceneRect(0, 0, 640, 360);
    QGraphicsView view(&canvas);
    view.setFixedSize(660, 380);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    canvas.initScene(QStringLiteral("scene-restore"));
    QVERIFY(canvas.showPixmapItem());
    canvas.addChannelItem(0, 3);
    vyoGraphicsRectItem *item = VyoGraphicsSceneTestAccess::getCurRectItem(canvas);
    QVERIFY(item);
    canvas.changeChannelCamera(0, fixture(QStringLiteral("red.png")), SourceType::Picture, QStringLiteral("pic"),
                               QString(), QString());
    QCOMPARE(classOf(item->currentSource()), QByteArray("CPicType"));
    canvas.startAllSourceCaptures();
    canvas.startRefreshTimer();

    const QRect area = item->getViewRect();
    QVERIFY(!area.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(isRedAt(canvas.showPixmapItem()->currentImage(), area.center()), kActivateTimeoutMs);
    canvas.stopRefreshTimer();
    OpenglImageManager::releaseInstance();
}

// The mirror rows start the shared AirPlay server and its audio thread; they
// must not run on into the process's exit.
void TestItemActivate::cleanupTestCase()
{
    CMirrorApple::releaseServer();
}

OCUVI_TEST_CLASS(TestItemActivate)
#include "tst_itemactivate.moc"
