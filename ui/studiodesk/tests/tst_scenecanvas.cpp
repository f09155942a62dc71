/*
 * Drives scene canvases, their refresh and virtual camera threads and two kinds of helper worker,
 * and checks which work runs on which thread and when it stops. The canvas tests build a
 * CanvasProbe, attach counters or signal spies, start the refresh timer and poll with a timeout
 * for what the threads report. What a tick writes goes into atomics or behind a mutex, because the
 * test body reads it while ticks still run. The output settings belong to the whole process, so
 * cleanup() puts them back between tests.
 */
#include "ChannelItemTestAccess.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/ItemAssistWorker.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/grabImageWorker.h"
#include "studiodesk/sceneshow/graphicspart/manageAnimateThread.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CFileBase.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QGraphicsView>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Upper bound for the polling waits. They return as soon as their condition holds, so a large
// value costs time only when a test fails.
const int kTimeoutMs = TestSuite::guardMs(30000);
// Long enough for several 33 ms ticks to show up if any were still coming.
const int kQuietMs = 250;

// Opens the protected parts the ticks and the teardown work with.
class CanvasProbe : public OcuviGraphics::VyoGraphicsScene
{
public:
    using VyoGraphicsScene::appendChannelItem;
    using VyoGraphicsScene::currentOutput;
    using VyoGraphicsScene::refreshThread;
    using VyoGraphicsScene::removeChannelItem;
    using VyoGraphicsScene::virtualCamThread;
};

// Counts the refresh ticks that reach the source refresh (only after
// initScene) and the ends of the refresh thread; holdMs makes each tick last.
// The connections share the counts, so the thread's end during the canvas's
// teardown still has them to write into.
struct TickCounter
{
    // Call it before startRefreshTimer(), or the first ticks go uncounted. Both connections are
    // direct, so the handlers run on the thread that emits and need no event loop in the test.
    static std::shared_ptr<TickCounter> watch(CanvasProbe &canvas, int holdMs = 0)
    {
        auto counter = std::make_shared<TickCounter>();
        QObject::connect(
            &canvas, &OcuviGraphics::VyoGraphicsScene::sig_sendPainterImage, &canvas,
            [counter, holdMs] {
                // Raised first and cleared last, so a reader that sees false knows that no handler
                // is between these two points.
                counter->inTick = true;
                // Stored before the count goes up, so a test that has seen ticks rise can read the
                // thread id without finding it still null.
                counter->tickThread = QThread::currentThreadId();
                ++counter->ticks;
                // The direct connection makes this sleep hold up the emitting thread, which
                // stretches the tick itself and not just the counter.
                if (holdMs > 0)
                    QThread::msleep(holdMs);
                counter->inTick = false;
            },
            Qt::DirectConnection);
        // Tied to the QThread object that exists at this moment. Restarting that same object keeps
        // the connection, so one counter adds up the ends over several start and stop rounds.
        QObject::connect(
            canvas.refreshThread(), &QThread::finished, &canvas, [counter] { ++counter->threadEnds; },
            Qt::DirectConnection);
        return counter;
    }

    std::atomic<int> ticks{0};
    std::atomic<int> threadEnds{0};
    // True only while the handler in watch() runs, which is the part of a tick that holdMs
    // stretches.
    std::atomic<bool> inTick{false};
    std::atomic<Qt::HANDLE> tickThread{nullptr};
};

// Which threads each named place was reached on.
class ThreadLog
{
public:
    // Records the calling thread, so it has to be called directly from the place under test. The
    // set folds repeats: ten calls from one thread leave one entry.
    void add(const QString &place)
    {
        QMutexLocker lock(&m_mutex);
        m_threads[place].insert(QThread::currentThread());
    }

    // Returns a copy taken under the lock, so the caller can compare it while other threads go on
    // adding. A place not reached yet gives an empty set, which lets a test poll for the first
    // entry.
    QSet<QThread *> threads(const QString &place) const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads.value(place);
    }

private:
    // Mutable so that the const reader can lock it too.
    mutable QMutex m_mutex;
    // The thread pointers serve only as identities to compare; nothing here follows them.
    QHash<QString, QSet<QThread *>> m_threads;
};

// A picture source that notes the thread of each refresh call. It keeps a reference to the log, so
// the log must stay alive until the last refresh is over.
class ThreadLogSource : public CFileBase
{
public:
    explicit ThreadLogSource(ThreadLog &log)
        : m_log(log)
    {
    }

    bool sendSingleImage() override
    {
        m_log.add(QStringLiteral("source refresh"));
        return true;
    }

    // Gives a filled picture, since the pixels of a newly made QImage are uninitialised.
    bool getImg(QImage &out) override
    {
        out = QImage(16, 9, QImage::Format_RGB32);
        out.fill(Qt::cyan);
        return true;
    }

private:
    ThreadLog &m_log;
};

// Writes to the one settings object of the process, so the values also reach every canvas made
// later, until they are set again.
void setOutputTypes(int fpsType, int resolutionType)
{
    SettingsDataManager::Instance()->setUserFpsType(fpsType);
    SettingsDataManager::Instance()->setUserResolutionType(resolutionType);
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The two names must therefore be changed together.
class TestSceneCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void outputFromSettings_data();
    void outputFromSettings();
    void switchAwayAndBackKeepsTheThread();
    void stopAllEndsTheThreadAndStartRevivesIt();
    void noTickAfterStopReturns_data();
    void noTickAfterStopReturns();
    void tickHandsItsResultsToTheCanvasThread();
    void nothingTouchedBeforeInitScene();
    void lookupsTakeTheTopmost();
    void destructionWaitsForThreads_data();
    void destructionWaitsForThreads();
    void stopVirtualCamThreadEndsOutputForGood();
    void relayReturnsOnOwnerThreadAfterQueuedEvents_data();
    void relayReturnsOnOwnerThreadAfterQueuedEvents();
    void transitionStepsEveryChannelKind_data();
    void transitionStepsEveryChannelKind();
};

// A failed check here makes Qt Test skip all the test functions, so none of them runs against a
// settings store that is not isolated. The prefix is set here because it must be in place before
// the first canvas exists.
void TestSceneCanvas::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    // The virtual camera the canvases feed gets objects of this run only.
    qputenv("OCUVI_VCAM_SHM_PREFIX", TestSuite::sharedMemoryPrefix("tstcanvas"));
}

// Runs after every data row as well as after every plain test. The pair 1 and 0 means 30 fps at
// 1280 by 720, as the last row of outputFromSettings_data() shows.
void TestSceneCanvas::cleanup()
{
    setOutputTypes(1, 0);
}

// POSIX shared memory outlives the process that made it, so the names have to be removed
// explicitly. The results are ignored, so an object that was never created does not fail the run.
void TestSceneCanvas::cleanupTestCase()
{
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

void TestSceneCanvas::outputFromSettings_data()
{
    QTest::addColumn<int>("fpsType");
    QTest::addColumn<int>("resolutionType");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QSize>("size");

    QTest::newRow("30 fps, 1080p") << 1 << 1 << 30 << QSize(1920, 1080);
    QTest::newRow("15 fps, 720p") << 0 << 0 << 15 << QSize(1280, 720);
    // A value that is neither 0 nor 1 must give the lower choice for both settings: 2 and 2 lead
    // to 15 fps and 1280 by 720.
    QTest::newRow("other values") << 2 << 2 << 15 << QSize(1280, 720);
    // Mixes a high rate with the small size, which shows that the two settings are read
    // independently of each other.
    QTest::newRow("30 fps, 720p") << 1 << 0 << 30 << QSize(1280, 720);
}

void TestSceneCanvas::outputFromSettings()
{
    QFETCH(int, fpsType);
    QFETCH(int, resolutionType);
    QFETCH(int, fps);
    QFETCH(QSize, size);
    // Set before the canvas is built, so the outcome does not depend on whether the canvas reads
    // the settings at construction or later.
    setOutputTypes(fpsType, resolutionType);

    CanvasProbe canvas;
    QSignalSpy started(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_startRefreshTimer);
    QSignalSpy output(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_virtualCamOutput);
    // No event loop runs between these calls and the checks, so both signals have to be emitted
    // before the calls return. The null picture must not hold back the output signal.
    canvas.startRefreshTimer();
    canvas.sendToVirtualCam(QImage(), canvas.currentOutput());

    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().at(0).toInt(), fps);   // the ticks follow the rate itself
    QCOMPARE(output.count(), 1);
    const QList<QVariant> frame = output.first();
    // Width, height and rate are read by position, as arguments 1, 2 and 3, so a change in the
    // signal's parameter order has to be followed here.
    QCOMPARE(QSize(frame.at(1).toInt(), frame.at(2).toInt()), size);
    QCOMPARE(frame.at(3).toInt(), fps);
    QCOMPARE(frame.at(4).toInt(), -1);
}

void TestSceneCanvas::switchAwayAndBackKeepsTheThread()
{
    CanvasProbe canvas;
    canvas.initScene(QStringLiteral("scene-away"));
    const auto counter = TickCounter::watch(canvas);
    canvas.startAllSourceCaptures();
    canvas.startRefreshTimer();
    QTRY_VERIFY_WITH_TIMEOUT(counter->ticks >= 2, kTimeoutMs);
    const Qt::HANDLE firstThread = counter->tickThread;

    // Has to come before the stop. Without it the same stop ends the refresh thread, as
    // stopAllEndsTheThreadAndStartRevivesIt() expects.
    canvas.keepRefreshThreadOnStop(true);
    canvas.stopMediaWhenSwitchScene(true);
    canvas.stopAllSourceCaptures();
    canvas.pauseScene(true);
    // Read straight after the stop and compared after the quiet time, so a single late tick is
    // enough to make the two values differ.
    const int ticksAway = counter->ticks;
    QTest::qWait(kQuietMs);
    QCOMPARE(counter->ticks.load(), ticksAway);
    QVERIFY(canvas.refreshThread()->isRunning());

    canvas.keepRefreshThreadOnStop(false);
    canvas.startAllSourceCaptures();
    canvas.startRefreshTimer();
    canvas.pauseScene(false);
    // Counts on from the value at the pause: if 5 ticks had come by then, the wait ends at 7.
    // Waiting for 2 alone would pass at once on the old ticks.
    QTRY_VERIFY_WITH_TIMEOUT(counter->ticks >= ticksAway + 2, kTimeoutMs);
    QCOMPARE(counter->tickThread.load(), firstThread);
    // Needed beside the id comparison, because the system may give a new thread the id of one that
    // has ended. Equal ids and no end together prove that the thread was kept.
    QCOMPARE(counter->threadEnds.load(), 0);
}

void TestSceneCanvas::stopAllEndsTheThreadAndStartRevivesIt()
{
    CanvasProbe canvas;
    canvas.initScene(QStringLiteral("scene-stop"));
    const auto counter = TickCounter::watch(canvas);
    canvas.startRefreshTimer();
    QTRY_VERIFY_WITH_TIMEOUT(counter->ticks >= 2, kTimeoutMs);

    canvas.stopAllSourceCaptures();
    const int ticksStopped = counter->ticks;
    // Polled because the thread may end a little after the stop has returned. The tick count was
    // taken before this wait, so ticks during the wind-down would be noticed as well.
    QTRY_COMPARE_WITH_TIMEOUT(counter->threadEnds.load(), 1, kTimeoutMs);
    QTest::qWait(kQuietMs);
    QCOMPARE(counter->ticks.load(), ticksStopped);

    // The same canvas has to start its ended thread again without another initScene().
    canvas.startRefreshTimer();
    QTRY_VERIFY_WITH_TIMEOUT(counter->ticks >= ticksStopped + 2, kTimeoutMs);
    QVERIFY(canvas.refreshThread()->isRunning());
}

void TestSceneCanvas::noTickAfterStopReturns_data()
{
    QTest::addColumn<bool>("keepThread");
    QTest::newRow("thread kept") << true;
    QTest::newRow("thread ended each time") << false;
}

// Ticks of 60 ms against a 33 ms timer run back to back, so each stop lands
// inside one; the stop has to wait for it, and none may follow.
void TestSceneCanvas::noTickAfterStopReturns()
{
    QFETCH(bool, keepThread);
    CanvasProbe canvas;
    canvas.initScene(QStringLiteral("scene-race"));
    canvas.keepRefreshThreadOnStop(keepThread);
    const auto counter = TickCounter::watch(canvas, 60);
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        canvas.startRefreshTimer();
        // Waits until a handler is asleep in its 60 ms hold, so that the stop below is called
        // while a tick is under way.
        QTRY_VERIFY_WITH_TIMEOUT(counter->inTick, kTimeoutMs);
        canvas.stopRefreshTimer();
        // If the stop returned without waiting for the tick, the handler would usually still be
        // asleep and the flag still true.
        QVERIFY2(!counter->inTick, qPrintable(QStringLiteral("round %1").arg(round)));
        const int stopped = counter->ticks;
        // Covers about three periods of the 33 ms timer, enough for a stray tick to be counted.
        QTest::qWait(100);
        QCOMPARE(counter->ticks.load(), stopped);
    }
    // With the thread ended each time, five rounds must give five ends; with the thread kept,
    // none. The wait is for the last end, which may lag behind the last stop.
    QTRY_COMPARE_WITH_TIMEOUT(counter->threadEnds.load(), keepThread ? 0 : rounds, kTimeoutMs);
}

// The tick works on the refresh thread and reaches the canvas only through
// what it hands back: the picture and the thumbnail requests arrive on the
// canvas's own thread.
void TestSceneCanvas::tickHandsItsResultsToTheCanvasThread()
{
    CanvasProbe canvas;
    QGraphicsView view(&canvas);
    canvas.initScene(QStringLiteral("scene-threads"));
    ThreadLog log;
    // Created with plain new because addItem() passes ownership to the scene, which deletes the
    // item.
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 160, 90));
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new ThreadLogSource(log)), 0,
                                          QStringLiteral("src-threads"));
    item->setSourceLoaded(true);
    item->setItemVisible(true);
    canvas.addItem(item);
    canvas.appendChannelItem(item);
    // Direct connections make the lambdas run on the emitting thread, so the log shows where each
    // signal was emitted. A queued connection would log the canvas thread in either case.
    connect(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_virtualCamOutput, &canvas,
            [&log] { log.add(QStringLiteral("picture")); }, Qt::DirectConnection);
    connect(item, &vyoGraphicsRectItem::sig_toSendThumbImg, &canvas, [&log] { log.add(QStringLiteral("thumbnail")); },
            Qt::DirectConnection);

    canvas.startRefreshTimer();
    // The polling macro runs this thread's event loop between checks, which work handed over to
    // the canvas thread needs in order to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!log.threads(QStringLiteral("thumbnail")).isEmpty(), kTimeoutMs);
    // Stopping first keeps the sets from changing while they are compared.
    canvas.stopRefreshTimer();
    const QSet<QThread *> canvasThread{QThread::currentThread()};
    // Comparing with a set of one demands that no call came from another thread, which a mere
    // lookup of the expected thread would not show.
    const QSet<QThread *> refreshThread{canvas.refreshThread()};
    QCOMPARE(log.threads(QStringLiteral("source refresh")), refreshThread);
    // The virtual camera gets each merged picture from the tick itself.
    QCOMPARE(log.threads(QStringLiteral("picture")), refreshThread);
    QCOMPARE(log.threads(QStringLiteral("thumbnail")), canvasThread);
}

void TestSceneCanvas::nothingTouchedBeforeInitScene()
{
    // Lives outside the inner block so that it also catches what the canvas logs while it is
    // destroyed.
    MessageCapture messages;
    {
        CanvasProbe canvas;
        auto *camera = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
        canvas.addItem(camera);
        canvas.appendChannelItem(camera);
        QSignalSpy painter(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_sendPainterImage);
        QSignalSpy merged(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_toShowMergeImage);

        canvas.startAllSourceCaptures();
        QVERIFY(!ChannelItemTestAccess::isCaptureStopped(*camera));
        canvas.startRefreshTimer();
        // The timer is running during this time, so the zero counts below mean that ticks without
        // a scene emit neither signal.
        QTest::qWait(kQuietMs);
        canvas.stopAllSourceCaptures();
        QVERIFY(ChannelItemTestAccess::isCaptureStopped(*camera));
        QCOMPARE(painter.count(), 0);
        QCOMPARE(merged.count(), 0);

        canvas.removeChannelItem(camera);
    }
    QCOMPARE(messages.count(QStringLiteral("begin release scene")), 0);
    QCOMPARE(messages.count(QStringLiteral("begin init scene")), 0);
}

void TestSceneCanvas::lookupsTakeTheTopmost()
{
    CanvasProbe canvas;
    auto *lower = new vyoGraphicsRectItem(QRectF(0, 0, 100, 100));
    auto *upper = new vyoGraphicsRectItem(QRectF(50, 50, 100, 100));
    auto *other = new vyoGraphicsRectItem(QRectF(0, 0, 10, 10));
    // Lower and upper share the order, id and filter id set below, so only the Z value can decide
    // between them: 2 has to win over 1.
    lower->setZValue(1);
    upper->setZValue(2);
    lower->setChannelOrder(3);
    upper->setChannelOrder(3);
    other->setChannelOrder(4);
    lower->setChannelID(QStringLiteral("ch-a"));
    upper->setChannelID(QStringLiteral("ch-a"));
    other->setChannelID(QStringLiteral("ch-b"));
    lower->setChannelFilterID(7);
    upper->setChannelFilterID(7);
    other->setChannelFilterID(8);
    for (vyoGraphicsRectItem *item : {lower, upper, other})
        canvas.addItem(item);
    // A plain rectangle above all the channel items. A lookup that goes down from the top meets it
    // first and has to pass over it.
    canvas.addRect(QRectF(0, 0, 500, 500))->setZValue(50);

    QCOMPARE(canvas.findChannelItemByIndex(3), upper);
    QCOMPARE(canvas.findChannelItemById(QStringLiteral("ch-a")), upper);
    QCOMPARE(canvas.findChannelItemByFilterId(7), upper);
    QCOMPARE(canvas.findChannelItemByIndex(4), other);
    // No item has order 9, and a search without a match gives null instead of some nearby item.
    QVERIFY(!canvas.findChannelItemByIndex(9));
    QVERIFY(!canvas.findChannelItemById(QString()));
    // The rectangle must be filtered out, which leaves lower, upper and other.
    QCOMPARE(OcuviGraphics::VyoGraphicsScene::channelItemsOf(canvas.items(Qt::DescendingOrder)).size(), 3);
}

void TestSceneCanvas::destructionWaitsForThreads_data()
{
    QTest::addColumn<bool>("withScene");
    QTest::addColumn<bool>("switchedAway");
    QTest::newRow("constructed only") << false << false;
    QTest::newRow("engine scene made") << true << false;
    QTest::newRow("switched away") << true << true;
}

// The canvas is made with new so that the test chooses the moment of destruction and can look at
// the threads right after it.
void TestSceneCanvas::destructionWaitsForThreads()
{
    QFETCH(bool, withScene);
    QFETCH(bool, switchedAway);
    auto *canvas = new CanvasProbe;
    if (withScene)
        canvas->initScene(QStringLiteral("scene-gone"));
    canvas->startRefreshTimer();
    // Leaves the refresh thread alive but without ticks, so the destructor has to end a thread
    // that the earlier stop deliberately kept.
    if (switchedAway) {
        canvas->keepRefreshThreadOnStop(true);
        canvas->stopAllSourceCaptures();
    }
    // QPointer turns null when its object is deleted, so the checks after the delete can tell that
    // both thread objects are gone without touching freed memory.
    QPointer<QThread> camThread = canvas->virtualCamThread();
    QPointer<QThread> refreshThread = canvas->refreshThread();
    std::atomic<int> camEnds{0};
    // The context is the thread and not the canvas, so the connection lasts while the canvas is
    // being torn down. It is direct because no event loop runs between the delete and the check.
    connect(camThread, &QThread::finished, camThread, [&camEnds] { ++camEnds; }, Qt::DirectConnection);
    canvas->sendToVirtualCam(QImage(), canvas->currentOutput());

    // Starts only now, so that just the messages of the destruction are counted.
    MessageCapture messages;
    delete canvas;
    // Already 1 when the delete returns, which means that the destructor waited for the thread
    // instead of merely asking it to quit.
    QCOMPARE(camEnds.load(), 1);
    QVERIFY(camThread.isNull());
    QVERIFY(refreshThread.isNull());
    QCOMPARE(messages.count(QStringLiteral("begin release scene")), withScene ? 1 : 0);
}

void TestSceneCanvas::stopVirtualCamThreadEndsOutputForGood()
{
    CanvasProbe first;
    CanvasProbe second;
    QSignalSpy firstOutput(&first, &OcuviGraphics::VyoGraphicsScene::sig_virtualCamOutput);
    QSignalSpy secondOutput(&second, &OcuviGraphics::VyoGraphicsScene::sig_virtualCamOutput);
    first.sendToVirtualCam(QImage(), first.currentOutput());
    second.sendToVirtualCam(QImage(), second.currentOutput());
    QCOMPARE(firstOutput.count(), 1);

    // Sent through the shared connector, so one signal has to silence both canvases that exist at
    // this moment.
    emit BridgeConnector::getInstance()->signalStopVirtualCamThread();
    // Several sends each, so output that is held back once and then resumes would show up in the
    // counts.
    for (int i = 0; i < 3; ++i) {
        first.sendToVirtualCam(QImage(), first.currentOutput());
        second.sendToVirtualCam(QImage(), second.currentOutput());
    }
    QCOMPARE(firstOutput.count(), 1);
    QCOMPARE(secondOutput.count(), 1);
    // Ending the output is separate from ending the thread, which keeps running until the canvas
    // goes.
    QVERIFY(first.virtualCamThread()->isRunning());

    // The stop applies to the canvases that were there to receive it; one built afterwards sends
    // again.
    CanvasProbe later;
    QSignalSpy laterOutput(&later, &OcuviGraphics::VyoGraphicsScene::sig_virtualCamOutput);
    later.sendToVirtualCam(QImage(), later.currentOutput());
    QCOMPARE(laterOutput.count(), 1);
}

// The owner's request signal and the handler, wired as the owners do.
class RelayOwner : public QObject
{
    Q_OBJECT

signals:
    void requestGrab();
    void rectChanged(bool updateThumb);
};

void TestSceneCanvas::relayReturnsOnOwnerThreadAfterQueuedEvents_data()
{
    QTest::addColumn<QString>("worker");
    QTest::addColumn<bool>("value");
    QTest::newRow("grab") << "grab" << false;
    QTest::newRow("item rect, thumb") << "item" << true;
    QTest::newRow("item rect, no thumb") << "item" << false;
}

void TestSceneCanvas::relayReturnsOnOwnerThreadAfterQueuedEvents()
{
    QFETCH(QString, worker);
    QFETCH(bool, value);
    RelayOwner owner;
    QThread thread;
    QStringList order;
    QThread *handlerThread = nullptr;
    // Changes the list without a lock. That works because the replies are connected with the owner
    // as context, so they are queued to this thread and do not run on the worker's.
    const auto handle = [&](const QString &what) {
        handlerThread = QThread::currentThread();
        order << what;
    };
    if (worker == QLatin1String("grab")) {
        // Made without a parent, because an object with a parent cannot be moved to another
        // thread. The connection to finished deletes it when the thread ends.
        auto *relay = new grabImageWorker;
        relay->moveToThread(&thread);
        connect(&thread, &QThread::finished, relay, &QObject::deleteLater);
        connect(&owner, &RelayOwner::requestGrab, relay, &grabImageWorker::slot_sendBrushImage);
        connect(relay, &grabImageWorker::signal_sendBrushImage, &owner, [&] { handle(QStringLiteral("handled")); });
    } else {
        auto *relay = new ItemAssistWorker;
        relay->moveToThread(&thread);
        connect(&thread, &QThread::finished, relay, &QObject::deleteLater);
        connect(&owner, &RelayOwner::rectChanged, relay, &ItemAssistWorker::slot_notifyItemRectChanged);
        connect(relay, &ItemAssistWorker::sig_notifyItemRectChanged, &owner,
                [&](bool updateThumb) { handle(QStringLiteral("handled %1").arg(updateThumb)); });
    }
    thread.start(QThread::InheritPriority);

    // Posted to the owner before the request goes out, so it is ahead of any reply in the same
    // event queue. That fixes the order expected below.
    QMetaObject::invokeMethod(&owner, [&] { order << QStringLiteral("queued before"); }, Qt::QueuedConnection);
    if (worker == QLatin1String("grab"))
        emit owner.requestGrab();
    else
        emit owner.rectChanged(value);
    // No events have been processed yet. An entry at this point would mean that the handler ran
    // inside the emit.
    QVERIFY(order.isEmpty());

    // A bool is formatted as a number, so true gives "handled 1" and false "handled 0". This also
    // checks that the relay passes the flag on unchanged.
    const QString handled = worker == QLatin1String("grab") ? QStringLiteral("handled")
                                                            : QStringLiteral("handled %1").arg(value);
    QTRY_COMPARE_WITH_TIMEOUT(order, (QStringList{QStringLiteral("queued before"), handled}), kTimeoutMs);
    QCOMPARE(handlerThread, QThread::currentThread());
    // A QThread must not be destroyed while it runs, so the local thread is ended and waited for
    // before it goes out of scope.
    thread.quit();
    thread.wait();
}

void TestSceneCanvas::transitionStepsEveryChannelKind_data()
{
    QTest::addColumn<int>("channelType");
    QTest::newRow("background") << 0;
    QTest::newRow("camera") << 1;
    QTest::newRow("document") << 2;
    QTest::newRow("content") << 3;
}

// An item without a source: every run says so, whatever the channel's kind,
// and the clock still reaches its end.
void TestSceneCanvas::transitionStepsEveryChannelKind()
{
    // The kind is set on the item's source switch while the source stays unset, so each row runs
    // the same path with a different kind.
    QFETCH(int, channelType);
    vyoGraphicsRectItem item(QRectF(0, 0, 160, 120));
    item.sourceSwitch().setChannelType(channelType);
    manageAnimateThread animation;
    QSignalSpy finished(&animation, &manageAnimateThread::threadFinished);
    QSignalSpy cut(&animation, &manageAnimateThread::sig_ForceStopAnimationFinished);

    MessageCapture messages;
    // The start has to report success even without a source, and the animating flag must be set by
    // the time it returns.
    QVERIFY(animation.startAnimate(150, item.currentSource()));
    QVERIFY(animation.isAnimating());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kTimeoutMs);
    QVERIFY(!animation.isAnimating());
    // The finished signal can be handled before the thread itself has returned, so wait for that
    // before the object is destroyed.
    animation.wait();
    // Only a lower bound, as the number of steps in a run depends on timing.
    QVERIFY(messages.count(QStringLiteral("processAnimate()::m_ptrFileBase is nullptr")) > 0);
    // The run must come to its end by itself and not be reported as a forced stop.
    QCOMPARE(cut.count(), 0);
}

OCUVI_TEST_CLASS(TestSceneCanvas)
#include "tst_scenecanvas.moc"
