/*
 * Tests the scene and channel registry through its calls by id: how ids are handed out, what
 * unknown ids do, which channels take new options, how pausing and releasing spread, and how a
 * picture travels from a channel into the merged scene and the recording output. Each test builds
 * its own Registry, so ids, rates and threads do not carry over to the next one. Channels work on
 * threads of their own and a pause takes effect later, so such results are polled with a time
 * limit, while ids, rates and buffer lists are compared straight after the call.
 */
#include "CVyoFilaAni.h"
#include "ImgManager.h"
#include "MessageCapture.h"
#include "SceneManagerTestAccess.h"
#include "TestSuite.h"
#include "channel/ImageFilters.h"
#include "gl/TextureBuffer.h"
#include "scene/SceneManager.h"

#include <QPointer>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// A registry that releases what a test left behind.
struct Registry
{
    std::unique_ptr<ImgManager> manager = std::make_unique<ImgManager>();
    // The body runs before the members are destroyed, so the scenes are released while the manager
    // is still whole. A test that has already released them itself gets a second, empty pass here.
    ~Registry() { manager->releaseAllScenes(); }
    ImgManager *operator->() const { return manager.get(); }
};

} // namespace

class TestImgRegistry : public QObject
{
    Q_OBJECT

private slots:
    void ids_data();
    void ids();
    void unknownIdsDoNothing();
    void optionsReachLaterChannels();
    void channelBufferGoesToItsScene();
    void channelReleasedWithoutWaitIsWaitedForAtTheEnd();
    void pauseReachesSceneAndChannels();
    void releaseAllInIdOrder();
    void previewChannelHandsBackItsPicture();
    void rateChangeComesFromTheChannelThread();
    void channelPicturesReachTheMerge_data();
    void channelPicturesReachTheMerge();
    void recordingOutputComesFromFirstRunningScene();
};

// Script steps: "S" creates a scene, "C<n>" a channel in scene n, "R<n>"
// releases scene n; the expected column lists what each creation returns.
void TestImgRegistry::ids_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("scenes count up") << QStringList{"S", "S", "S"} << QList<int>{0, 1, 2};
    // Scene ids and channel ids come from separate counters, and there is one channel counter for
    // the whole registry: C1 after C0 gives 1, although it is the first channel of scene 1.
    QTest::newRow("channels count across scenes")
        << QStringList{"S", "S", "C0", "C1", "C0"} << QList<int>{0, 1, 0, 1, 2};
    // A refused creation returns -1 and leaves the counter alone, so the channel made after the
    // failed C5 and C0 gets no gap: the successes are 0 and 1.
    QTest::newRow("unknown scene uses no id")
        << QStringList{"S", "C5", "C0", "C-1", "C0"} << QList<int>{0, -1, 0, -1, 1};
    // R0 adds no result, so six steps give five numbers. The second scene becomes 1, C0 then fails
    // because scene 0 is gone, and C1 gets channel id 1 since 0 was used up by the released
    // channel.
    QTest::newRow("released ids are not reused")
        << QStringList{"S", "C0", "R0", "S", "C0", "C1"} << QList<int>{0, 0, 1, -1, 1};
}

void TestImgRegistry::ids()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, expected);
    // Each data row starts with a new registry and expects its first id to be 0, so the counters
    // must belong to the instance and not to the process.
    Registry registry;
    QList<int> results;
    for (const QString &step : steps) {
        // The number after the letter; "C-1" gives -1. For "S" the rest is empty and converts to
        // 0, which that branch does not use.
        const int argument = step.mid(1).toInt();
        if (step == QLatin1String("S"))
            results.append(registry->genSceneFilters());
        else if (step.startsWith(QLatin1Char('C')))
            results.append(registry->genChannelFilters(argument, true));
        else
            registry->releaseScene(argument);
    }
    QCOMPARE(results, expected);
}

void TestImgRegistry::unknownIdsDoNothing()
{
    Registry registry;
    const int scene = registry->genSceneFilters();
    const int channel = registry->genChannelFilters(scene, false);
    QImage picture(8, 8, QImage::Format_RGBA8888);
    // Ids count up from 0, so one past the newest id is sure to be unknown. Each call below gets
    // either a wrong channel in a real scene or a wrong scene with a real channel id.
    registry->sendChannelFrame(scene, channel + 1, picture, false, true, false);
    registry->sendChannelFrame(scene + 1, channel, picture, false, true, false);
    registry->setChannelHide(scene + 1, channel, true);
    registry->pauseScene(scene + 1, true, -1);
    registry->releaseAllChannelFilters(scene, channel + 1);
    registry->initImageParam(scene + 1, true, 0, 30, false, false);
    QImage out;
    QVERIFY(!registry->getChannelFrame(scene, channel + 1, out));
    QVERIFY(!registry->getChannelFrame(scene + 1, channel, out));
    QVERIFY(!registry->findChannelFilters(scene + 1, channel));
    // The real channel must have survived the release call for its neighbour's id.
    QVERIFY(registry->findChannelFilters(scene, channel));
}

void TestImgRegistry::optionsReachLaterChannels()
{
    Registry registry;
    const int first = registry->genSceneFilters();
    const int second = registry->genSceneFilters();
    const int early = registry->genChannelFilters(second, true);
    registry->initImageParam(first, false, 2, 30, true, true);
    QCOMPARE(registry->findScene(first)->fps(), 30);
    QCOMPARE(registry->findScene(second)->fps(), 15);   // only the named scene changes at once
    // An existing channel of the other scene keeps its old rate as well, just as its scene does.
    QCOMPARE(registry->findChannelFilters(second, early)->currentRate(), 15);

    // The options were given for the first scene, yet a channel made afterwards in the second one
    // starts with 30: the rate is kept for all later channels of the registry.
    const int late = registry->genChannelFilters(second, true);
    QCOMPARE(registry->findChannelFilters(second, late)->currentRate(), 30);

    registry->initImageParam(first, true, 0, 0, false, false);   // a rate of 0 is refused
    // The refused 0 must not replace the remembered 30, which a third channel shows.
    QCOMPARE(registry->findChannelFilters(second, registry->genChannelFilters(second, true))->currentRate(), 30);
}

void TestImgRegistry::channelBufferGoesToItsScene()
{
    Registry registry;
    const int scene = registry->genSceneFilters();
    const int inScene = registry->genChannelFilters(scene, true);
    const int preview = registry->genChannelFilters(scene, false);
    SceneManager *sceneObject = registry->findScene(scene);
    const SceneManager::ChannelBuffers buffers = sceneObject->channelBuffers();
    // Channels made with either value of the flag hand their buffer to the scene, and it is the
    // very same object that the channel uses.
    QCOMPARE(int(buffers.size()), 2);
    QCOMPARE(buffers.at(inScene), registry->findChannelFilters(scene, inScene)->textureBuffer());
    QCOMPARE(buffers.at(preview), registry->findChannelFilters(scene, preview)->textureBuffer());

    // Shared ownership keeps the buffer usable after its channel is gone. The scene is asked for
    // its list again below because the local one was copied before the release.
    std::shared_ptr<TextureBuffer> kept = buffers.at(inScene);
    registry->releaseAllChannelFilters(scene, inScene);
    QVERIFY(!registry->findChannelFilters(scene, inScene));
    QCOMPARE(int(sceneObject->channelBuffers().size()), 1);
    kept->setPicture(QImage(2, 2, QImage::Format_RGBA8888));   // still alive for whoever holds it
}

// A closed preview's channel stops without a wait and tears down on its own
// thread, whose last GL calls use the display connection: the end of the
// registry (and of the process) waits for it as for a late one.
void TestImgRegistry::channelReleasedWithoutWaitIsWaitedForAtTheEnd()
{
    Registry registry;
    const int scene = registry->genSceneFilters();
    const int preview = registry->genChannelFilters(scene, false);
    // The thread object may be deleted once it has finished, so it is watched through a QPointer,
    // which then turns null. The last check accepts both outcomes: deleted, or present and
    // finished.
    const QPointer<QThread> thread = registry->findChannelFilters(scene, preview)->workerThread();
    QVERIFY(thread && thread->isRunning());
    registry->releaseAllChannelFilters(scene, preview);
    QVERIFY(registry->waitForLateThreads(TestSuite::guardMs(10000)));
    QVERIFY(!thread || thread->isFinished());
}

void TestImgRegistry::pauseReachesSceneAndChannels()
{
    Registry registry;
    const int scene = registry->genSceneFilters();
    const int other = registry->genSceneFilters();
    registry->genChannelFilters(scene, true);
    registry->pauseScene(scene, true, 6);
    SceneManager *sceneObject = registry->findScene(scene);
    // The merge type passed along with the pause can be read at once, whereas the paused state is
    // reached later and has to be polled.
    QCOMPARE(SceneManagerTestAccess::mergeType(*sceneObject), 6);
    QTRY_VERIFY_WITH_TIMEOUT(sceneObject->isPaused(), TestSuite::guardMs(30000));
    QVERIFY(!registry->findScene(other)->isPaused());
    registry->pauseScene(scene, false, -1);
    QTRY_VERIFY_WITH_TIMEOUT(!sceneObject->isPaused(), TestSuite::guardMs(30000));
}

void TestImgRegistry::releaseAllInIdOrder()
{
    MessageCapture messages;
    // The count belongs to the whole process and other tests may have raised it, so the checks
    // compare with the value found here.
    const int exitsBefore = CVyoFilaAni::exitCount();
    {
        Registry registry;
        for (int i = 0; i < 5; ++i)
            registry->genChannelFilters(registry->genSceneFilters(), true);
        // Releasing a single scene must not trigger the exit that releasing all of them does. Its
        // messages are cleared below, which is why scene 2 is absent from the expected lists.
        registry->releaseScene(2);
        QCOMPARE(CVyoFilaAni::exitCount(), exitsBefore);
        messages.clear();
        registry->releaseAllScenes();
        QCOMPARE(CVyoFilaAni::exitCount(), exitsBefore + 1);
        registry->releaseScene(3);   // already gone: no second exit
    }
    // Checked again after the block, so the destructor's own releaseAllScenes is covered too: with
    // no scene left it must not count another exit.
    QCOMPARE(CVyoFilaAni::exitCount(), exitsBefore + 1);
    // The closing 3 comes from the call for the scene already gone: it is announced again, but the
    // list of stopped scenes has no second 3.
    QCOMPARE(messages.startingWith(QStringLiteral("begin release scene:")),
             (QStringList{"begin release scene: 0", "begin release scene: 1", "begin release scene: 3",
                          "begin release scene: 4", "begin release scene: 3"}));
    QCOMPARE(messages.count(QStringLiteral("[ImageFilters] closeAll")), 4);
    QCOMPARE(messages.startingWith(QStringLiteral("[SceneManager] Stopping scene:")),
             (QStringList{"[SceneManager] Stopping scene: 0", "[SceneManager] Stopping scene: 1",
                          "[SceneManager] Stopping scene: 3", "[SceneManager] Stopping scene: 4"}));
}

// The preview keeps the newest result for the studio; handing it over copies
// no pixels.
void TestImgRegistry::previewChannelHandsBackItsPicture()
{
    Registry registry;
    const int scene = registry->genSceneFilters();
    const int channel = registry->genChannelFilters(scene, false);
    QImage frame(64, 36, QImage::Format_RGBA8888);
    frame.fill(Qt::red);
    registry->sendChannelFrame(scene, channel, frame, false, true, false);
    QImage out;
    QTRY_VERIFY_WITH_TIMEOUT(registry->getChannelFrame(scene, channel, out), TestSuite::guardMs(30000));
    // Equal addresses prove that both images share one pixel buffer. constBits matters here, since
    // bits would detach a shared image and give it a new address.
    QCOMPARE(out.constBits(), frame.constBits());
}

// The registry relays the channel's rate change on the channel's own thread;
// the facade then queues it to its thread.
void TestImgRegistry::rateChangeComesFromTheChannelThread()
{
    Registry registry;
    const int scene = registry->genSceneFilters();
    ImageFilters *channel = registry->findChannelFilters(scene, registry->genChannelFilters(scene, true));
    QThread *emittedOn = nullptr;
    QThread *deliveredOn = nullptr;
    // The direct connection runs in the thread that emits; the default one below is queued to this
    // object's thread when the two differ. Together they record both ends of the relay.
    connect(registry.manager.get(), &ImgManager::fpsChangedForPerformance, this,
            [&emittedOn](int) { emittedOn = QThread::currentThread(); }, Qt::DirectConnection);
    connect(registry.manager.get(), &ImgManager::fpsChangedForPerformance, this,
            [&deliveredOn](int) { deliveredOn = QThread::currentThread(); });
    // The channel lives on another thread, so the lambda is queued there and the signal is emitted
    // from that thread.
    QMetaObject::invokeMethod(channel, [channel] { emit channel->fpsChangedForPerformance(15); });
    // Waiting for the queued delivery is enough: the direct slot was connected first and has
    // stored its thread before the delivery is posted.
    QTRY_VERIFY_WITH_TIMEOUT(deliveredOn, TestSuite::guardMs(30000));
    QCOMPARE(deliveredOn, thread());
    QCOMPARE(emittedOn, channel->thread());
}

void TestImgRegistry::channelPicturesReachTheMerge_data()
{
    QTest::addColumn<bool>("textureSharing");
    QTest::newRow("pictures") << false;
    QTest::newRow("texture sharing on") << true;
}

// The whole road: a channel's input is filtered on its thread, published to
// its scene, merged there and fetched by the studio.
void TestImgRegistry::channelPicturesReachTheMerge()
{
    QFETCH(bool, textureSharing);
    Registry registry;
    const int scene = registry->genSceneFilters();
    registry->initImageParam(scene, textureSharing, 0, 30, false, false);
    const int channel = registry->genChannelFilters(scene, true);
    QImage frame(64, 36, QImage::Format_RGBA8888);
    frame.fill(Qt::red);
    // The layer covers the whole 320x180 output, so the 64x36 frame is enlarged five times and
    // hides the black background.
    const QList<_channel_merge_param> layers{{channel, QRect(0, 0, 320, 180), 0.0}};
    QImage merged;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The expression is evaluated anew at each poll, so a frame is sent and a merge
            // requested every time. An early merge may run before the channel has published its
            // picture; asking for red at the centre pixel rejects such a black result.
            registry->sendChannelFrame(scene, channel, frame, false, true, false);
            registry->mergeImages(scene, layers, 320, 180, Qt::black, QImage(), QImage());
            return registry->getMergeImg(scene, merged) && merged.pixel(160, 90) == qRgb(255, 0, 0);
        }(),
        TestSuite::guardMs(30000));
    QCOMPARE(merged.size(), QSize(320, 180));
}

void TestImgRegistry::recordingOutputComesFromFirstRunningScene()
{
    Registry registry;
    const int paused = registry->genSceneFilters();
    // Recording starts between the two creations, so one scene learns of it while it exists and
    // the other as it is made. The first is then paused, which leaves the second as the source.
    registry->startGenRecordFrame(true, false);
    const int running = registry->genSceneFilters();   // created while recording: generates at once
    registry->pauseScene(paused, true, -1);
    QTRY_VERIFY_WITH_TIMEOUT(registry->findScene(paused)->isPaused(), TestSuite::guardMs(30000));
    QImage output;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            registry->mergeImages(running, {}, 320, 180, Qt::black, QImage(), QImage());
            return registry->getOutputBgr(output);
        }(),
        TestSuite::guardMs(30000));
    QCOMPARE(output.size(), QSize(320, 180));
    registry->stopGenRecordFrame();
    // After the stop no output is handed out, although one was fetched just before.
    QVERIFY(!registry->getOutputBgr(output));
    registry->pauseScene(running, true, -1);
    QTRY_VERIFY_WITH_TIMEOUT(registry->findScene(running)->isPaused(), TestSuite::guardMs(30000));
    registry->startGenRecordFrame(true, false);
    QVERIFY(!registry->getOutputBgr(output));   // every scene paused
}

OCUVI_TEST_CLASS(TestImgRegistry)
#include "tst_registry.moc"
