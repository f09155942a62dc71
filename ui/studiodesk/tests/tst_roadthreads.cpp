#include "MediaClips.h"
#include "QueuedSignalSpy.h"
#include "RecordControllerFixture.h"
#include "SceneShowFixture.h"
#include "sceneshow/CSceneShowWidget.h"
#include "sceneshow/virtualcam/VirtualCamFormat.h"
#include "sceneshow/virtualcam/VirtualCamQueue.h"
#include "BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>
#include <sys/mman.h>

// A road a presenter takes gives back the threads it took once it ends: a
// scene shown and then deleted leaves none of its canvas, scene thread or
// players behind, a live push to a loopback receiver none of its recorder's.
// Each road is taken once first, so what the studio makes once and keeps
// (its pools, its first players) is counted before.
namespace {

enum class Road { PictureScene, VideoScene, LivePush };

const int kWaitMs = TestSuite::guardMs(60000);

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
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
    void take(Road road, CSceneShowWidget &area, const QString &kept);
    // Shows a new scene beside the kept one, then deletes it as the scene
    // strip's delete does.
    void showAndDeleteAScene(CSceneShowWidget &area, const ChannelData &channel, const QString &kept);
    // Pushes to a receiver on 127.0.0.1 as the live page starts and ends it.
    void pushLive();

    std::unique_ptr<SceneShowFixture> m_fixture;
    QString m_video;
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
}

void TestRoadThreads::cleanupTestCase()
{
    m_fixture.reset();
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

void TestRoadThreads::take(Road road, CSceneShowWidget &area, const QString &kept)
{
    switch (road) {
    case Road::PictureScene:
        showAndDeleteAScene(
            area, SceneShowFixture::pictureChannel(m_fixture->picture(QStringLiteral("road.png"), Qt::red), 0), kept);
        return;
    case Road::VideoScene:
        showAndDeleteAScene(area, SceneShowFixture::videoChannel(m_video, 0), kept);
        return;
    case Road::LivePush:
        pushLive();
        return;
    }
}

void TestRoadThreads::pushLive()
{
    const RecordControllerFixture recorder;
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

void TestRoadThreads::endedRoadGivesBackItsThreads_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("a scene of a picture, deleted") << Road::PictureScene;
    QTest::newRow("a scene of a playing video, deleted") << Road::VideoScene;
    QTest::newRow("a live push, ended") << Road::LivePush;
}

void TestRoadThreads::endedRoadGivesBackItsThreads()
{
    QFETCH(Road, road);
    CSceneShowWidget area;
    const QString kept = m_fixture->addPictureScene(1, Qt::darkBlue);
    area.switchToShowItemByID(kept);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), kept, kWaitMs);
    take(road, area, kept);
    if (QTest::currentTestFailed())
        return;
    const int before = threadCount();
    take(road, area, kept);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(threadCount() <= before,
                              qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(before)),
                              kWaitMs);
}

OCUVI_TEST_CLASS(TestRoadThreads)
#include "tst_roadthreads.moc"
