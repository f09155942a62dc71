#include "ClipServer.h"
#include "AutoRecordSessionTestAccess.h"
#include "SceneAreaTestAccess.h"
#include "MainHandleUITestAccess.h"
#include "MediaClips.h"
#include "QueuedSignalSpy.h"
#include "RecordPageFixture.h"
#include "SceneShowFixture.h"
#include "TwoSegmentStoryboard.h"
#include "studiodesk/medialibrary/MediaLibFileSelectWid.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/studiopage/AutoRecordSession.h"
#include "studiodesk/studiopage/MediaLibPickerHost.h"
#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "VyoSettings.h"
#include "vyoimage/OpenglImageManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <sys/mman.h>

// A road a presenter takes gives back the threads it took once it ends: a
// scene shown and then deleted leaves none of its canvas, scene thread or
// players behind; a source removed from the area showing it, none of its
// player's or its network camera's; a live push to a loopback receiver and a
// storyboard run none of their recorder's; the media library opened and
// closed, the view turned to portrait and back, and the prompter's windows
// opened and closed none of their own. Each road is taken once first, so what the studio
// makes once and keeps (its pools, its first players) is counted before.
namespace {

enum class Road {
    PictureScene,
    VideoScene,
    VideoRemoved,
    NetworkCameraRemoved,
    LivePush,
    StoryboardRun,
    MediaLibrary,
    PortraitAndBack,
    Prompter
};

const int kWaitMs = TestSuite::guardMs(60000);
// The network camera's picture, solid so the composed picture tells it.
const QColor kCameraColour(200, 30, 120);

// The names of the process's threads, to say which ones a road kept; without
// the areas' own picture-filter threads where the road leaves its area.
QStringList threadNames(bool areasKept)
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
        if (!areasKept || !name.startsWith(QLatin1String("ImageFilters-")))
            names << name;
    }
    names.sort();
    return names;
}

// The names in after beyond those in before.
QStringList added(const QStringList &before, QStringList after)
{
    for (const QString &name : before)
        after.removeOne(name);
    return after;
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
    CSceneShowItemWidget *view = SceneAreaTestAccess::currentItem(area);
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
                  QStringLiteral("color=c=0x%1:s=320x180:r=15:d=180").arg(colour.name().mid(1)), "-c:v",
                  "mpeg2video", "-q:v", "1", "-f", "mpegts", "-y", path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the picture the shown scene's canvas last composed stands upright.
bool composedUpright(const CSceneShowWidget &area)
{
    CSceneShowItemWidget *view = SceneAreaTestAccess::currentItem(area);
    QImage picture;
    if (view)
        view->canvas()->getCurrentImage(picture);
    return !picture.isNull() && picture.height() > picture.width();
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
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
    // Adds an area showing the source to the kept scene as the content
    // panel's new area does, waits for its picture, then removes the source
    // as the area's list does: the area stays, empty, so what a removed
    // source left would add up road after road.
    void showAndRemoveASource(CSceneShowWidget &area, const QString &kept, const SourceData &source,
                              const QColor &colour);
    // Pushes to a receiver on 127.0.0.1 as the live page starts and ends it.
    void pushLive();
    // Runs the kept scene's storyboard as an automatic recording, counted
    // down, to its end, then discards the piece it made.
    void runTheStoryboard(RecordPageFixture &host);
    // Opens the media library as the area's menu does and closes it.
    void openAndCloseTheMediaLibrary(MainHandleUI &page);
    // Turns the view to portrait and back with the tool bar's switch.
    void turnToPortraitAndBack(MainHandleUI &page, const CSceneShowWidget &area);
    // Opens the prompter with the tool bar's button, plays a script typed
    // into its editor and closes the play window.
    void playThePrompter(MainHandleUI &page);

    std::unique_ptr<SceneShowFixture> m_fixture;
    int m_poolExpiryMs = 0;
    QString m_video;
    // Serves the network camera all along, a clip longer than any wait: a
    // camera left behind would go on playing, and keep its threads.
    std::unique_ptr<ClipServer> m_cameraServer;
    QString m_cameraAddress;
};

void TestRoadThreads::initTestCase()
{
    // The recordings folder the roads set goes into the program's own home,
    // there before this first user of the settings: never the run's home,
    // which the run's other programs read meanwhile.
    QVERIFY2(VyoSettings::instance()->filePath().startsWith(QDir::tempPath()),
             qPrintable(VyoSettings::instance()->filePath()));
    if (!TestSuite::inChild())
        qputenv("OCUVI_VCAM_SHM_PREFIX", TestSuite::sharedMemoryPrefix("tstroads"));
    SettingsDataManager::Instance()->setViewPortrait(false);
    BridgeConnector::getInstance()->setAppPopWindowShown(false);
    // Idle pool threads go at once: one that idles on past the count would
    // hide a thread a road kept when it expires.
    m_poolExpiryMs = QThreadPool::globalInstance()->expiryTimeout();
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    m_fixture = std::make_unique<SceneShowFixture>();
    m_video = m_fixture->folder() + QStringLiteral("/road.mp4");
    QVERIFY(MediaClips::writeColourVideo(m_video, QStringLiteral("green"), 4));
    const QByteArray clip = solidClip(m_fixture->folder(), kCameraColour);
    QVERIFY2(!clip.isEmpty(), "the ffmpeg tool makes the camera's clip");
    m_cameraServer = std::make_unique<ClipServer>(clip);
    QVERIFY(m_cameraServer->listen(0));
    m_cameraAddress = QStringLiteral("http://127.0.0.1:%1/camera.ts").arg(m_cameraServer->port());
}

void TestRoadThreads::cleanupTestCase()
{
    m_fixture.reset();
    m_cameraServer.reset();
    QThreadPool::globalInstance()->setExpiryTimeout(m_poolExpiryMs);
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
        showAndRemoveASource(area, kept, networkCamera(m_cameraAddress), kCameraColour);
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
    case Road::PortraitAndBack:
        turnToPortraitAndBack(host.page(), area);
        return;
    case Road::Prompter:
        playThePrompter(host.page());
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
    QCOMPARE(manager->startMultiLineStream(RecordControllerFixture::format(), channels), 0);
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
    ChannelData channel = SceneShowFixture::pictureChannel(QString(), 0);
    channel.geometry = QRectF(800, 400, 320, 180);
    channel.sources = {source};
    channel.sourceSel = source.sourceId;
    int sceneIndex = -1;
    QVERIFY(store->addChannel(kept, channel) && store->getSceneIndexById(kept, sceneIndex));
    emit BridgeConnector::getInstance()->signalAddChannel(sceneIndex, 0);
    QTRY_VERIFY2_WITH_TIMEOUT(near(areaMiddle(area, channel.channelId), colour),
                              qPrintable(QStringLiteral("the area shows %1").arg(areaMiddle(area, channel.channelId).name())),
                              kWaitMs);
    store->clearChannelSourceSel(kept, channel.channelId);
    emit BridgeConnector::getInstance()->signalClearChannelSource(kept, channel.channelId);
    QVERIFY(store->deleteSource(kept, channel.channelId, source.sourceId));
}

void TestRoadThreads::runTheStoryboard(RecordPageFixture &host)
{
    CurrentSceneStoryboardCoordinator *coordinator = MainHandleUITestAccess::storyboardCoordinator(host.page());
    emit host.page().signalRequestCurrentSceneStoryboard();
    CurrentSceneStoryboardWindow *editor = coordinator->editorWindow();
    QVERIFY(editor && !editor->document().rows.isEmpty());
    AutoRecordSession *run = MainHandleUITestAccess::autoRecordSession(host.page());
    coordinator->onStartRecordingRequested(twoSegmentStoryboard(editor->document(), 1000));
    QTRY_VERIFY_WITH_TIMEOUT(AutoRecordSessionTestAccess::guard(*run).countdownBegun, kWaitMs);
    const QPointer<maskWidget> mask = host.session()->recordMask();
    QVERIFY(mask);
    emit mask->startRecord();
    QVERIFY(host.countedDown());
    QTRY_VERIFY_WITH_TIMEOUT(!AutoRecordSessionTestAccess::guard(*run).isActive(), kWaitMs);
    host.session()->slot_abandonRecord(QString());
    editor->close();
}

void TestRoadThreads::openAndCloseTheMediaLibrary(MainHandleUI &page)
{
    emit BridgeConnector::getInstance()->signalShowMediaLibWidget(true, QString());
    MediaLibFileSelectWid *picker = MainHandleUITestAccess::mediaLibPicker(page)->picker();
    QVERIFY(picker);
    QTRY_VERIFY_WITH_TIMEOUT(picker->isVisible(), kWaitMs);
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("mlCloseButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isVisible(), kWaitMs);
}

void TestRoadThreads::turnToPortraitAndBack(MainHandleUI &page, const CSceneShowWidget &area)
{
    auto *turn = page.findChild<QPushButton *>(QStringLiteral("viewOrientationButton"));
    QVERIFY(turn && turn->isEnabled());
    turn->click();
    QTRY_VERIFY_WITH_TIMEOUT(composedUpright(area), kWaitMs);
    turn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!composedUpright(area), kWaitMs);
}

void TestRoadThreads::playThePrompter(MainHandleUI &page)
{
    page.findChild<QPushButton *>(QStringLiteral("teleprompterbtn"))->click();
    QWidget *editor = topLevel(QStringLiteral("ContextEditWidget"));
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), kWaitMs);
    QTest::keyClicks(editor->findChild<QWidget *>(QStringLiteral("telepromptercontextedit")),
                     QStringLiteral("A line to read."));
    editor->findChild<QPushButton *>(QStringLiteral("teleprompterstartbtn"))->click();
    const QPointer<QWidget> player = topLevel(QStringLiteral("teleprompterPlayWidget"));
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->isVisible(), kWaitMs);
    player->findChild<QPushButton *>(QStringLiteral("teleprompterCloseButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), kWaitMs);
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
    QTest::newRow("the view, turned to portrait and back") << Road::PortraitAndBack;
    QTest::newRow("the prompter, played and closed") << Road::Prompter;
}

// The roads run on a studio page whose current scene is the kept one.
void TestRoadThreads::endedRoadGivesBackItsThreads()
{
    QFETCH(Road, road);
    const QString kept = m_fixture->addPictureScene(1, Qt::darkBlue);
    EpisodeInfoManager::getInstance()->setCurrentSceneId(kept);
    // The view turns its scene only as the shown window lays it out anew.
    RecordPageFixture host(road == Road::PortraitAndBack ? RecordPageFixture::InMainWindow
                                                         : RecordPageFixture::AlonePage);
    host.session()->setPlateSoundPath(QString());
    CSceneShowWidget &area = *host.page().findChild<CSceneShowWidget *>();
    area.switchToShowItemByID(kept);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), kept, kWaitMs);
    take(road, host, kept);
    if (QTest::currentTestFailed())
        return;
    const bool areasKept = road == Road::VideoRemoved || road == Road::NetworkCameraRemoved;
    const QStringList before = threadNames(areasKept);
    take(road, host, kept);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(threadNames(areasKept).size() <= before.size(),
                              qPrintable(QStringLiteral("%1 threads, %2 before; kept: %3")
                                             .arg(threadNames(areasKept).size())
                                             .arg(before.size())
                                             .arg(added(before, threadNames(areasKept)).join(QStringLiteral(", ")))),
                              kWaitMs);
}

OCUVI_TEST_CLASS(TestRoadThreads)
#include "tst_roadthreads.moc"
