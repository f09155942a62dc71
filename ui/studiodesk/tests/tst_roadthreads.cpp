#include "ClipServer.h"
#include "MediaClips.h"
#include "QueuedSignalSpy.h"
#include "RecordPageFixture.h"
#include "SceneShowFixture.h"
#include "TwoSegmentStoryboard.h"
#include "medialibrary/MediaLibFileSelectWid.h"
#include "sceneshow/CSceneShowItemWidget.h"
#include "sceneshow/CSceneShowWidget.h"
#include "sceneshow/graphicspart/VyoGraphicsScene.h"
#include "sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "sceneshow/virtualcam/VirtualCamFormat.h"
#include "sceneshow/virtualcam/VirtualCamQueue.h"
#include "storyboard/CurrentSceneStoryboardCoordinator.h"
#include "storyboard/CurrentSceneStoryboardWindow.h"
#include "studiopage/AutoRecordSession.h"
#include "studiopage/MediaLibPickerHost.h"
#include "BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <sys/mman.h>

// A road a presenter takes gives back the threads it took once it ends: a
// scene shown and then deleted leaves none of its canvas, scene thread or
// players behind; a source removed from the area showing it, none of its
// player's or its network camera's; a live push to a loopback receiver and a
// storyboard run none of their recorder's; the media library opened and
// closed none of its own. Each road is taken once first, so what the studio
// makes once and keeps (its pools, its first players) is counted before.
namespace {

enum class Road { PictureScene, VideoScene, VideoRemoved, NetworkCameraRemoved, LivePush, StoryboardRun, MediaLibrary };

const int kWaitMs = TestSuite::guardMs(60000);
// The network camera's picture, solid so the composed picture tells it.
const QColor kCameraColour(200, 30, 120);

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

bool near(const QColor &seen, const QColor &colour)
{
    return qAbs(seen.red() - colour.red()) < 32 && qAbs(seen.green() - colour.green()) < 32
        && qAbs(seen.blue() - colour.blue()) < 32;
}

// The middle of the area in the picture the canvas last composed; black
// while the area or the picture is not there.
QColor areaMiddle(const CSceneShowWidget &area, const QString &channelId)
{
    CSceneShowItemWidget *view = area.currentShowItem();
    vyoGraphicsRectItem *item = view ? view->canvas()->findChannelItemById(channelId) : nullptr;
    if (!item)
        return Qt::black;
    QImage picture;
    view->canvas()->getCurrentImage(picture);
    const QPoint middle = item->getViewRect().center();
    return picture.rect().contains(middle) ? QColor(picture.pixel(middle)) : QColor(Qt::black);
}

QByteArray solidClip(const QString &folder, const QColor &colour)
{
    const QString path = folder + QStringLiteral("/camera.ts");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i",
                  QStringLiteral("color=c=0x%1:s=320x180:r=15:d=3").arg(colour.name().mid(1)), "-c:v",
                  "mpeg2video", "-q:v", "1", "-f", "mpegts", "-y", path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SourceData networkCamera(const QString &address)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::NetworkCamera;
    source.description = address;
    return source;
}

} // namespace

Q_DECLARE_METATYPE(Road)

class TestRoadThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endedRoadGivesBackItsThreads_data();
    void endedRoadGivesBackItsThreads();

private:
    void take(Road road, RecordPageFixture &host, const QString &kept);
    // Shows a new scene beside the kept one, then deletes it as the scene
    // strip's delete does.
    void showAndDeleteAScene(CSceneShowWidget &area, const ChannelData &channel, const QString &kept);
    // Adds the source to the kept scene's area and selects it as the area's
    // list does, waits for its picture, then removes it as the list's delete
    // does.
    void showAndRemoveASource(CSceneShowWidget &area, const QString &kept, const SourceData &source,
                              const QColor &colour);
    void showAndRemoveANetworkCamera(CSceneShowWidget &area, const QString &kept);
    // Pushes to a receiver on 127.0.0.1 as the live page starts and ends it.
    void pushLive();
    // Runs the kept scene's storyboard as an automatic recording, counted
    // down, to its end, then discards the piece it made.
    void runTheStoryboard(RecordPageFixture &host);
    // Opens the media library as the area's menu does and closes it.
    void openAndCloseTheMediaLibrary(MainHandleUI &page);

    std::unique_ptr<SceneShowFixture> m_fixture;
    QString m_video;
    QByteArray m_cameraClip;
};

void TestRoadThreads::initTestCase()
{
    if (!TestSuite::inChild())
        qputenv("OCUVI_VCAM_SHM_PREFIX", TestSuite::sharedMemoryPrefix("tstroads"));
    SettingsDataManager::Instance()->setViewPortrait(false);
    BridgeConnector::getInstance()->setAppPopWindowShown(false);
    m_fixture = std::make_unique<SceneShowFixture>();
    m_video = m_fixture->folder() + QStringLiteral("/road.mp4");
    QVERIFY(MediaClips::writeColourVideo(m_video, QStringLiteral("green"), 4));
    m_cameraClip = solidClip(m_fixture->folder(), kCameraColour);
    QVERIFY2(!m_cameraClip.isEmpty(), "the ffmpeg tool makes the camera's clip");
}

void TestRoadThreads::cleanupTestCase()
{
    m_fixture.reset();
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

void TestRoadThreads::take(Road road, RecordPageFixture &host, const QString &kept)
{
    CSceneShowWidget &area = *host.page().findChild<CSceneShowWidget *>();
    switch (road) {
    case Road::PictureScene:
        showAndDeleteAScene(
            area, SceneShowFixture::pictureChannel(m_fixture->picture(QStringLiteral("road.png"), Qt::red), 0), kept);
        return;
    case Road::VideoScene:
        showAndDeleteAScene(area, SceneShowFixture::videoChannel(m_video, 0), kept);
        return;
    case Road::VideoRemoved:
        showAndRemoveASource(area, kept, SceneShowFixture::videoChannel(m_video, 0).sources.first(),
                             QColor(0, 128, 0));
        return;
    case Road::NetworkCameraRemoved:
        showAndRemoveANetworkCamera(area, kept);
        return;
    case Road::LivePush:
        pushLive();
        return;
    case Road::StoryboardRun:
        runTheStoryboard(host);
        return;
    case Road::MediaLibrary:
        openAndCloseTheMediaLibrary(host.page());
        return;
    }
}

void TestRoadThreads::pushLive()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString received = m_fixture->folder() + QStringLiteral("/pushed.flv");
    RecorderTestKit::RtmpReceiver receiver(received);
    QCOMPARE(receiver.start(), QString());
    QueuedSignalSpy started(manager, &recordVideoManager::signalLiveStarted);
    QVERIFY(manager->checkAudioEnvironmentForLiveStream());
    const QString channels = QStringLiteral("[{\"url\":\"%1\",\"channelid\":\"road\"}]").arg(receiver.address());
    QCOMPARE(manager->startMultiLineStream(QStringLiteral("hd720"), channels), 0);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
    QCOMPARE(manager->stopMultiLineStream(), 0);
    QVERIFY(receiver.waitEnded());
    QVERIFY(QFile::remove(received));
}

void TestRoadThreads::showAndDeleteAScene(CSceneShowWidget &area, const ChannelData &channel, const QString &kept)
{
    const QString scene = m_fixture->addScene({channel});
    area.switchToShowItemByID(scene);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), scene, kWaitMs);
    area.switchToShowItemByID(kept);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), kept, kWaitMs);
    emit BridgeConnector::getInstance()->signalDeleteScene(scene);
    int index = -1;
    if (EpisodeInfoManager::getInstance()->verifySceneId(scene, index))
        EpisodeInfoManager::getInstance()->deleteScene(index);
}

void TestRoadThreads::showAndRemoveASource(CSceneShowWidget &area, const QString &kept, const SourceData &source,
                                           const QColor &colour)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    SceneData scene;
    QVERIFY(store->getSceneData(kept, scene));
    const QString channel = scene.channels.first().channelId;
    QVERIFY(store->addSource(kept, channel, source));
    store->setChannelSourceSel(kept, channel, source.sourceId);
    emit BridgeConnector::getInstance()->signalSourceChanged(kept, channel, source.sourceId, 0, -1);
    QTRY_VERIFY2_WITH_TIMEOUT(near(areaMiddle(area, channel), colour),
                              qPrintable(QStringLiteral("the area shows %1").arg(areaMiddle(area, channel).name())),
                              kWaitMs);
    store->clearChannelSourceSel(kept, channel);
    emit BridgeConnector::getInstance()->signalClearChannelSource(kept, channel);
    QVERIFY(store->deleteSource(kept, channel, source.sourceId));
}

// The camera's server runs for the road only.
void TestRoadThreads::showAndRemoveANetworkCamera(CSceneShowWidget &area, const QString &kept)
{
    ClipServer server(m_cameraClip);
    QVERIFY(server.listen(0));
    showAndRemoveASource(area, kept, networkCamera(QStringLiteral("http://127.0.0.1:%1/camera.ts").arg(server.port())),
                         kCameraColour);
}

void TestRoadThreads::runTheStoryboard(RecordPageFixture &host)
{
    CurrentSceneStoryboardCoordinator *coordinator = host.page().storyboardCoordinator();
    emit host.page().signalRequestCurrentSceneStoryboard();
    CurrentSceneStoryboardWindow *editor = coordinator->editorWindow();
    QVERIFY(editor && !editor->document().rows.isEmpty());
    AutoRecordSession *run = host.page().autoRecordSession();
    coordinator->onStartRecordingRequested(twoSegmentStoryboard(editor->document(), 1000));
    QTRY_VERIFY_WITH_TIMEOUT(run->guard().countdownBegun, kWaitMs);
    const QPointer<maskWidget> mask = host.session()->recordMask();
    QVERIFY(mask);
    emit mask->startRecord();
    QVERIFY(host.countedDown());
    QTRY_VERIFY_WITH_TIMEOUT(!run->guard().isActive(), kWaitMs);
    host.session()->slot_abandonRecord(QString());
    editor->close();
}

void TestRoadThreads::openAndCloseTheMediaLibrary(MainHandleUI &page)
{
    emit BridgeConnector::getInstance()->signalShowMediaLibWidget(true, QString());
    MediaLibFileSelectWid *picker = page.mediaLibPicker()->picker();
    QVERIFY(picker);
    QTRY_VERIFY_WITH_TIMEOUT(picker->isVisible(), kWaitMs);
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("mlCloseButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isVisible(), kWaitMs);
}

void TestRoadThreads::endedRoadGivesBackItsThreads_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("a scene of a picture, deleted") << Road::PictureScene;
    QTest::newRow("a scene of a playing video, deleted") << Road::VideoScene;
    QTest::newRow("a playing video, removed from its area") << Road::VideoRemoved;
    QTest::newRow("a network camera, removed from its area") << Road::NetworkCameraRemoved;
    QTest::newRow("a live push, ended") << Road::LivePush;
    QTest::newRow("a storyboard run, ended") << Road::StoryboardRun;
    QTest::newRow("the media library, opened and closed") << Road::MediaLibrary;
}

// The roads run on a studio page whose current scene is the kept one.
void TestRoadThreads::endedRoadGivesBackItsThreads()
{
    QFETCH(Road, road);
    const QString kept = m_fixture->addPictureScene(1, Qt::darkBlue);
    EpisodeInfoManager::getInstance()->setCurrentSceneId(kept);
    RecordPageFixture host;
    host.session()->setPlateSoundPath(QString());
    CSceneShowWidget &area = *host.page().findChild<CSceneShowWidget *>();
    area.switchToShowItemByID(kept);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), kept, kWaitMs);
    take(road, host, kept);
    if (QTest::currentTestFailed())
        return;
    const int before = threadCount();
    take(road, host, kept);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(threadCount() <= before,
                              qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(before)),
                              kWaitMs);
}

OCUVI_TEST_CLASS(TestRoadThreads)
#include "tst_roadthreads.moc"
