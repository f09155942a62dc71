#include "MediaClips.h"
#include "SceneShowFixture.h"
#include "sceneshow/CSceneShowWidget.h"
#include "sceneshow/virtualcam/VirtualCamFormat.h"
#include "sceneshow/virtualcam/VirtualCamQueue.h"
#include "BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDir>
#include <QtTest>

#include <memory>
#include <sys/mman.h>

// A road a presenter takes gives back the threads it took once it ends: a
// scene shown and then deleted leaves none of its canvas, scene thread or
// players behind. Each road is taken once first, so what the studio makes
// once and keeps (its pools, its first players) is counted before.
namespace {

const int kWaitMs = TestSuite::guardMs(60000);

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

class TestRoadThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endedRoadGivesBackItsThreads_data();
    void endedRoadGivesBackItsThreads();

private:
    // Shows a new scene of that kind beside the kept one, then deletes it as
    // the scene strip's delete does.
    void showAndDeleteAScene(CSceneShowWidget &area, const QString &kind, const QString &kept);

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

void TestRoadThreads::showAndDeleteAScene(CSceneShowWidget &area, const QString &kind, const QString &kept)
{
    const ChannelData channel =
        kind == QLatin1String("video")
            ? SceneShowFixture::videoChannel(m_video, 0)
            : SceneShowFixture::pictureChannel(m_fixture->picture(QStringLiteral("road.png"), Qt::red), 0);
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
    QTest::addColumn<QString>("kind");
    QTest::newRow("a scene of a picture, deleted") << QStringLiteral("picture");
    QTest::newRow("a scene of a playing video, deleted") << QStringLiteral("video");
}

void TestRoadThreads::endedRoadGivesBackItsThreads()
{
    QFETCH(QString, kind);
    CSceneShowWidget area;
    const QString kept = m_fixture->addPictureScene(1, Qt::darkBlue);
    area.switchToShowItemByID(kept);
    QTRY_COMPARE_WITH_TIMEOUT(area.getCurrentSceneId(), kept, kWaitMs);
    showAndDeleteAScene(area, kind, kept);
    if (QTest::currentTestFailed())
        return;
    const int before = threadCount();
    showAndDeleteAScene(area, kind, kept);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(threadCount() <= before,
                              qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(before)),
                              kWaitMs);
}

OCUVI_TEST_CLASS(TestRoadThreads)
#include "tst_roadthreads.moc"
