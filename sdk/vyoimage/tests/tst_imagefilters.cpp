// The channel filter thread, live: a real thread with a stand-in filter chain
// and a clock whose sleeps are short, parked on demand.
#include "EngineStopWait.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "channel/EngineClock.h"
#include "vyoimage/VyoFilterTypes.h"
#include "vyoimage/VyoImageTypes.h"
#include "channel/ImageFilters.h"
#include "gl/TextureBuffer.h"

#include <QMutex>
#include <QOpenGLContext>
#include <QPointer>
#include <QSemaphore>
#include <QSet>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// The rig's channel is built for this scene, so a context must be set and offered on the buffer
// under the same number.
constexpr int kScene = 7;
// A ceiling for waits that go wrong; a wait whose condition comes true returns at once.
const int kGuardMs = TestSuite::guardMs(30000);

// System time plus an offset the chain can push forward; every sleep takes
// 1 ms and counts as one pacing step. hold() parks the loop in its next sleep.
class ChannelClock : public EngineClock
{
public:
    // Reads the offset without the mutex: both the chain, on the channel thread, and a test can
    // push it forward, hence the atomic.
    qint64 nowMs() const override { return EngineClock::system()->nowMs() + m_offsetMs; }

    // The length asked for is ignored, so the rate the channel runs at does not slow the tests
    // down.
    void sleepMs(qint64) override
    {
        {
            QMutexLocker lock(&m_mutex);
            // Counted before parking, so the sleep a parked loop sits in is already included. A
            // waitTicks(5) after release() therefore needs five further sleeps.
            ++m_sleeps;
            // A loop rather than a single test, since a wait may wake without cause or find the
            // hold set again.
            while (m_held) {
                m_parked = true;
                m_wake.wait(&m_mutex);
            }
            // Cleared by the sleeping thread under the mutex, not by release(). If hold() comes
            // back before that thread wakes, it is still parked and the flag is still right.
            m_parked = false;
        }
        // Outside the lock, so that a test calling hold() or sleeps() need not wait for the sleep
        // to end.
        QThread::msleep(1);
    }

    void hold()
    {
        QMutexLocker lock(&m_mutex);
        // Only a request: the loop runs on until its next sleep, so a test must see parked()
        // before relying on the loop standing still.
        m_held = true;
    }
    void release()
    {
        QMutexLocker lock(&m_mutex);
        m_held = false;
        m_wake.wakeAll();
    }
    bool parked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_parked;
    }
    int sleeps() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sleeps;
    }
    void advance(qint64 ms) { m_offsetMs += ms; }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_held = false;
    bool m_parked = false;
    int m_sleeps = 0;
    std::atomic<qint64> m_offsetMs{0};
};

// What the stand-in chain saw and how it behaves; outlives the channel.
struct Probe
{
    // The channel keeps a pointer to this clock, which is why the probe may be deleted only after
    // the channel has gone.
    ChannelClock clock;
    std::atomic<int> calls{0};
    std::atomic<bool> blocking{false};
    std::atomic<int> chainMs{0};
    std::atomic<bool> keepChanging{false};
    QSemaphore gate;
    QMutex mutex;
    // Copies of a QImage share a key while neither is changed, so a key tells which very picture
    // came in, not merely which colour it had.
    QSet<qint64> sources;   // cache keys of the pictures filtered
    std::atomic<int> transitionCalls{0};
    QSet<qint64> transitionSources;   // under mutex, as sources

    void openGate()
    {
        // Cleared before the release: otherwise the freed chain could come round again, still find
        // blocking set and wait for a permit nobody gives.
        blocking = false;
        gate.release();
    }
};

class TestChannel : public ImageFilters
{
public:
    // The clock comes from the parameter because m_probe is not yet set while the base class is
    // being constructed.
    TestChannel(bool inScene, Probe *probe)
        : ImageFilters(kScene, nextChannelId(), inScene, nullptr, &probe->clock)
        , m_probe(probe)
    {
    }

protected:
    // Stands in for the real chain by handing the source on unchanged, so a test can compare what
    // is published with what it sent. Pictures of a transition are recorded apart and skip the
    // blocking, the delay and the repeated change.
    void runFilters(QImage &source, QImage &result, bool transition, bool, bool) override
    {
        if (transition) {
            QMutexLocker lock(&m_probe->mutex);
            m_probe->transitionSources.insert(source.cacheKey());
            ++m_probe->transitionCalls;
            result = source;
            return;
        }
        {
            QMutexLocker lock(&m_probe->mutex);
            m_probe->sources.insert(source.cacheKey());
        }
        // Raised after the key is stored, so a test that has seen the count can expect the key in
        // the set, and before the gate, so a count of 1 shows the chain was entered even if it
        // hangs.
        ++m_probe->calls;
        if (m_probe->blocking)
            m_probe->gate.acquire();
        // Pretends the chain took this long without spending real time.
        m_probe->clock.advance(m_probe->chainMs);
        // Asks for a change from inside each frame, so the channel never runs out of frames to
        // draw. Without it the chain would stop after 20 calls.
        if (m_probe->keepChanging)
            setNextPage(QImage(), false, true);
        result = source;
    }

private:
    // The static counter gives each channel of the run its own number, starting at 100.
    static int nextChannelId()
    {
        static std::atomic<int> id{100};
        return id++;
    }

    Probe *m_probe;
};

// Runs the event loop of the test thread until the condition holds.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = kGuardMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so a result that arrives during the last pass
    // still counts.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents() can leave deleteLater() requests waiting when called outside an event
        // loop. Sending them here lets objects of the test thread go and their QPointers turn
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// One live channel with its probe and texture buffer. Ends the channel when
// it goes, whatever the test left behind.
struct Rig
{
    // The initialisers depend on the order of the members below: the channel needs the probe, and
    // thread and buffer are read from the channel.
    explicit Rig(bool inScene = true, bool texShare = false)
        : probe(new Probe)
        , channel(new TestChannel(inScene, probe))
        , thread(channel->thread())
        , buffer(channel->textureBuffer())
    {
        channel->setChannelTexShare(texShare);
    }

    // Also runs when a QVERIFY left the test early, with the clock held or the gate shut. Stop is
    // requested first, so the loop meets it once it is let go; then both places where it may be
    // waiting are opened.
    ~Rig()
    {
        if (channel) {
            channel->stop();
            probe->clock.release();
            probe->openGate();
        }
        // A channel that never ended may still use its probe.
        if (waitGone())
            delete probe;
    }

    bool waitGone() const
    {
        // Both pointers turn null only when the objects are destroyed, so this waits for more than
        // the end of the loop.
        return waitUntil([this] { return channel.isNull() && thread.isNull(); });
    }

    bool finish()
    {
        channel->stop();
        const bool stopped = waitStopped(channel.data());
        // waitGone() comes first in the expression so that it runs even if the stop timed out.
        return waitGone() && stopped;
    }

    bool waitTicks(int count) const
    {
        // Relative to the count now: at 12 sleeps, waitTicks(10) waits for 22. On a held clock the
        // count stands still and the wait fails at the guard time.
        const int target = probe->clock.sleeps() + count;
        return waitUntil([this, target] { return probe->clock.sleeps() >= target; });
    }

    bool park() const
    {
        // The hold stays on after the return, so the caller can make several requests between two
        // ticks and must then release the clock.
        probe->clock.hold();
        return waitUntil([this] { return probe->clock.parked(); });
    }

    QImage published() const
    {
        // Stays null when the buffer has no picture, which tests use to check that nothing was
        // published.
        QImage picture;
        buffer->getPicture(picture);
        return picture;
    }

    Probe *probe;
    QPointer<TestChannel> channel;
    QPointer<QThread> thread;
    std::shared_ptr<TextureBuffer> buffer;
};

// Each call makes a new image with its own cache key, even for the same colour. Tests that check
// keys must keep the image they sent.
QImage picture(Qt::GlobalColor color)
{
    QImage image(64, 48, QImage::Format_RGBA8888);
    image.fill(color);
    return image;
}

_merge_img_param transition(const QImage &first, const QImage &second, MergeType kind)
{
    _merge_img_param param;
    param.first = first;
    param.second = second;
    param.type = kind;
    // Covers the same 64 by 48 pixels as picture(), so those images fill the area without scaling.
    param.rect = QRect(0, 0, 64, 48);
    return param;
}

} // namespace

// Whether the channel keeps the worker that draws its transitions.
class ImageFiltersTestAccess
{
public:
    static bool holdsTransitionWorker(const ImageFilters &channel) { return channel.m_transitions.holdsWorker(); }
};

// Most tests build a rig, make their requests, wait for chain calls or ticks, and end with
// finish(). Ticks are waited for where something must not happen, since the loop goes on sleeping
// while it has nothing to filter.
class TestImageFilters : public QObject
{
    Q_OBJECT

private slots:
    void newestInputWins();
    void newestBackgroundPictureIsRead();
    void idlesTwentyFramesAfterTheLastChange();
    void hiddenPublishesNothing();
    void sourceErrorPublishedUnfiltered();
    void pause_data();
    void pause();
    void waitsForTheSceneContext();
    void stopTakesEffectAtTheNextTick();
    void stopEndsAStuckLoop_data();
    void stopEndsAStuckLoop();
    void waitThreadStopGivesUpOnAHungChain();
    void outOfSceneKeepsTheResult();
    void slowChainLowersTheRate();
    void transitionDrawsTheNewestRequest();
    void transitionWithoutTheChain_data();
    void transitionWithoutTheChain();
    void transitionQueueEmptiedBy_data();
    void transitionQueueEmptiedBy();
    void transitionWorkerGoesWhenIdle();
};

void TestImageFilters::newestInputWins()
{
    Rig rig;
    const QImage first = picture(Qt::red);
    const QImage second = picture(Qt::green);
    QVERIFY(rig.park());

    // With the loop parked, both inputs arrive before it can look at either, so the second
    // replaces the first.
    rig.channel->setInputFrame(first, false, true, false);
    rig.channel->setInputFrame(second, false, true, false);
    rig.probe->clock.release();

    QTRY_COMPARE_WITH_TIMEOUT(rig.published(), second, kGuardMs);
    // One change is worth 20 filtered frames. All of them used the second picture, as the set
    // holds its key alone.
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 20, kGuardMs);
    QCOMPARE(rig.probe->sources, QSet<qint64>{second.cacheKey()});
    QVERIFY(rig.buffer->publishesPicture());
    QVERIFY(rig.finish());
}

// Pictures chosen faster than the loop takes them (a slider's pace on a slow
// machine): only the newest file is read, or the reads queue without end and
// the channel puts out no frame while they last.
void TestImageFilters::newestBackgroundPictureIsRead()
{
    // Declared before the rig, so it is still there to take messages while the channel ends.
    MessageCapture capture;
    Rig rig;
    QVERIFY(rig.park());
    _virtual_background_param record;
    record.bgImgPath = "/nonexistent/room-0.png";
    rig.channel->addFilterWithParams(VIRTUAL_BACKGROUND_FILTER, &record);
    // With room-0 above, nine pictures are asked for while the loop cannot take one.
    for (int number = 1; number <= 8; ++number) {
        record.bgImgPath = QStringLiteral("/nonexistent/room-%1.png").arg(number).toStdString();
        rig.channel->setFilterParas(VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &record);
    }
    // A blur after them reads no file and leaves the newest picture's read.
    record.isBgBlured = true;
    rig.channel->setFilterParas(VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &record);
    rig.probe->clock.release();

    QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("room-8.png cannot be read")), 1, kGuardMs);
    QVERIFY(rig.waitTicks(5));
    // The shorter text fits room-0 to room-8 alike, so a count of 1 means that no other file was
    // tried. The ticks before it give a late read time to show up.
    QCOMPARE(capture.count(QStringLiteral("/nonexistent/room-")), 1);
    QVERIFY(rig.finish());
}

void TestImageFilters::idlesTwentyFramesAfterTheLastChange()
{
    Rig rig;
    const QImage still = picture(Qt::red);
    rig.channel->setInputFrame(still, false, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 20, kGuardMs);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->calls.load(), 20);

    // The source keeps sending the same picture without a change.
    rig.channel->setInputFrame(still, false, false, false);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->calls.load(), 20);

    // A page change alone, with no new input, starts another 20 frames: 20 + 20 = 40. The moved
    // picture below brings it to 60.
    rig.channel->setNextPage(picture(Qt::white), false, true);
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 40, kGuardMs);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->calls.load(), 40);

    const QImage moved = picture(Qt::blue);
    rig.channel->setInputFrame(moved, false, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 60, kGuardMs);
    QCOMPARE(rig.published(), moved);
    QVERIFY(rig.finish());
}

void TestImageFilters::hiddenPublishesNothing()
{
    Rig rig;
    rig.channel->setInputFrame(picture(Qt::red), false, true, false);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.published().isNull(), kGuardMs);
    // Cleared by hand so that seeing it set again proves hiding itself published the empty
    // picture.
    rig.buffer->setPublishesPicture(false);

    rig.channel->setHidden(true);
    QTRY_VERIFY_WITH_TIMEOUT(rig.buffer->publishesPicture() && rig.published().isNull(), kGuardMs);
    // Taken once the blank is out: hiding may cut the 20 frames short, so the number is not fixed.
    const int calls = rig.probe->calls;
    rig.channel->setInputFrame(picture(Qt::green), false, true, false);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->calls.load(), calls);
    QVERIFY(rig.published().isNull());

    rig.channel->setHidden(false);
    const QImage shown = picture(Qt::blue);
    rig.channel->setInputFrame(shown, false, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.published(), shown, kGuardMs);
    QVERIFY(rig.finish());
}

void TestImageFilters::sourceErrorPublishedUnfiltered()
{
    Rig rig;
    const QImage broken = picture(Qt::magenta);

    // Nothing pending: the error picture waits for a change.
    rig.channel->setInputFrame(broken, false, false, true);
    QVERIFY(rig.waitTicks(10));
    QVERIFY(rig.published().isNull());

    // The third argument reports a change and the fourth an error. With both set the picture goes
    // out without a chain call.
    rig.channel->setInputFrame(broken, false, true, true);
    QTRY_COMPARE_WITH_TIMEOUT(rig.published(), broken, kGuardMs);
    // Wiping the buffer shows that the error picture is published again and again, not once per
    // change.
    rig.buffer->setPicture(QImage());
    QTRY_COMPARE_WITH_TIMEOUT(rig.published(), broken, kGuardMs);   // again on the next tick
    QVERIFY(rig.waitTicks(30));
    QCOMPARE(rig.probe->calls.load(), 0);

    // The error ticks did not run the counter down: a good picture without a
    // change still gets all of its frames.
    const QImage good = picture(Qt::green);
    // The 20 frames come from the change reported along with the error, still unspent.
    rig.channel->setInputFrame(good, false, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 20, kGuardMs);
    QCOMPARE(rig.published(), good);
    QVERIFY(rig.finish());
}

void TestImageFilters::pause_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lastFrame");

    QTest::newRow("plain pause") << -1 << false;
    // This kind lets exactly one more frame through before the pause holds.
    QTest::newRow("pause with a last frame") << 6 << true;
}

void TestImageFilters::pause()
{
    QFETCH(int, kind);
    QFETCH(bool, lastFrame);

    Rig rig;
    const QImage before = picture(Qt::red);
    const QImage during = picture(Qt::green);
    const QImage after = picture(Qt::blue);
    rig.channel->setInputFrame(before, false, true, false);
    // The first picture must use up its 20 frames, or calls left over from it would blur the count
    // after the pause.
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 20, kGuardMs);
    rig.buffer->setPublishesPicture(false);

    // Both requests land between the same two ticks.
    QVERIFY(rig.park());
    rig.channel->requestPause(true, kind);
    rig.channel->setInputFrame(during, false, true, false);
    rig.probe->clock.release();

    // With a last frame, the picture sent during the pause request is filtered once, 20 + 1 = 21;
    // a plain pause drops it and the red one stays.
    const int expectedCalls = lastFrame ? 21 : 20;
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), expectedCalls, kGuardMs);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.published(), lastFrame ? during : before);
    QCOMPARE(rig.buffer->publishesPicture(), lastFrame);

    // Input sent while paused must not reach the chain, even with a change reported.
    rig.channel->setInputFrame(after, false, true, false);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->calls.load(), expectedCalls);

    rig.channel->requestPause(false, -1);
    rig.channel->setInputFrame(after, false, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.published(), after, kGuardMs);
    QVERIFY(rig.finish());
}

void TestImageFilters::waitsForTheSceneContext()
{
    // Declared before the rig because the buffer is given its address, so it has to outlive the
    // channel.
    QOpenGLContext sceneContext;
    Rig rig(true, true);
    const QImage shown = picture(Qt::red);
    rig.channel->setInputFrame(shown, false, true, false);
    QVERIFY(rig.waitTicks(5));

    rig.buffer->setContext(kScene, &sceneContext);
    QVERIFY(rig.waitTicks(5));
    // Setting the context is not enough: the chain stays idle until the context is also offered.
    QCOMPARE(rig.probe->calls.load(), 0);
    QVERIFY(!rig.buffer->isShareReady(kScene));

    rig.buffer->setContextOffered(kScene, true);
    QTRY_COMPARE_WITH_TIMEOUT(rig.published(), shown, kGuardMs);
    QVERIFY(rig.buffer->isShareReady(kScene));
    QVERIFY(rig.finish());
}

void TestImageFilters::stopTakesEffectAtTheNextTick()
{
    MessageCapture capture;
    Rig rig;
    QVERIFY(rig.park());
    rig.channel->stop();
    // Sent after the stop but before the loop wakes. No chain call may follow, so the stop has to
    // be seen before the input.
    rig.channel->setInputFrame(picture(Qt::red), false, true, false);
    rig.probe->clock.release();

    QVERIFY(waitStopped(rig.channel.data()));
    QVERIFY(rig.waitGone());
    QCOMPARE(rig.probe->calls.load(), 0);
    // Each message is expected exactly once, so a shutdown step that ran twice would show here.
    QCOMPARE(capture.count(QStringLiteral("[ImageFilters::stop] Stopping...")), 1);
    QCOMPARE(capture.count(QStringLiteral("[ImageFilters] closeAll")), 1);
    QCOMPARE(capture.count(QStringLiteral("[ImageFilters::~ImageFilters()]release image filters.")), 1);
    // The scene's share of the buffer outlives the channel.
    QVERIFY(rig.buffer);
}

void TestImageFilters::stopEndsAStuckLoop_data()
{
    QTest::addColumn<bool>("texShare");
    QTest::addColumn<bool>("sourceError");

    // Both rows keep the loop ticking without reaching the chain, and the stop has to be noticed
    // there too.
    QTest::newRow("source in error") << false << true;
    QTest::newRow("scene context never offered") << true << false;
}

void TestImageFilters::stopEndsAStuckLoop()
{
    QFETCH(bool, texShare);
    QFETCH(bool, sourceError);

    Rig rig(true, texShare);
    rig.channel->setInputFrame(picture(Qt::red), false, true, sourceError);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->calls.load(), 0);

    rig.channel->stop();
    QVERIFY(waitStopped(rig.channel.data()));
    QVERIFY(rig.waitGone());
}

void TestImageFilters::waitThreadStopGivesUpOnAHungChain()
{
    Rig rig;
    rig.probe->blocking = true;
    rig.channel->setInputFrame(picture(Qt::red), false, true, false);
    // The count goes up just before the gate, so from here on the channel thread is in the chain
    // and cannot see a stop.
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 1, kGuardMs);

    rig.channel->stop();
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!rig.channel->waitThreadStop());
    // Shows that the call really waited before it gave up.
    QVERIFY(waited.elapsed() >= 900);

    // Once the chain returns, the loop ends at the top of its next tick.
    rig.probe->openGate();
    QVERIFY(waitStopped(rig.channel.data()));
    QVERIFY(rig.waitGone());
    // The input was good for 20 frames, yet the stop leaves it at the one already begun.
    QCOMPARE(rig.probe->calls.load(), 1);
}

void TestImageFilters::outOfSceneKeepsTheResult()
{
    // Texture sharing is on and no context is offered, which would hold back a channel in a scene;
    // out of one, filtering goes ahead.
    Rig rig(false, true);
    QImage output;
    QVERIFY(!rig.channel->readOutput(output));

    const QImage first = picture(Qt::red);
    rig.channel->setInputFrame(first, false, true, false);
    // The order matters: readOutput() fills the image that is then compared.
    QTRY_VERIFY_WITH_TIMEOUT(rig.channel->readOutput(output) && output == first, kGuardMs);
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->calls.load(), 20, kGuardMs);
    QVERIFY(rig.published().isNull());

    // A last-frame pause ends out of a scene too, once its frame is stored.
    QVERIFY(rig.park());
    rig.channel->requestPause(true, 6);
    const QImage last = picture(Qt::green);
    rig.channel->setInputFrame(last, false, true, false);
    rig.probe->clock.release();
    QTRY_VERIFY_WITH_TIMEOUT(rig.channel->readOutput(output) && output == last, kGuardMs);
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->calls.load(), 21);
    QVERIFY(rig.finish());
}

void TestImageFilters::slowChainLowersTheRate()
{
    MessageCapture capture;
    // Declared before the rig: the channel may still emit while it ends.
    std::atomic<int> changes{0};
    std::atomic<int> signalledRate{0};
    std::atomic<int> callsAtChange{0};
    std::atomic<bool> onChannelThread{false};
    Rig rig;
    // Plain copies for the lambda, which runs on the channel thread and should not reach into the
    // rig while that is being torn down.
    QThread *channelThread = rig.thread;
    Probe *probe = rig.probe;
    connect(
        rig.channel, &ImageFilters::fpsChangedForPerformance, rig.channel,
        [&, channelThread, probe](int fps) {
            signalledRate = fps;
            callsAtChange = probe->calls.load();
            onChannelThread = QThread::currentThread() == channelThread;
            // Raised last, so a test that sees the change finds the other three values already
            // written.
            ++changes;
        },
        Qt::DirectConnection);

    rig.channel->setFps(30);
    // A rate of zero is ignored and 30 stays.
    rig.channel->setFps(0);
    QCOMPARE(rig.channel->currentRate(), 30);

    // Twice the 33 ms a frame has at 30 per second; at 15 per second a frame has about 67 ms.
    rig.probe->chainMs = 67;
    rig.probe->keepChanging = true;
    rig.channel->setInputFrame(picture(Qt::red), false, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(changes.load(), 1, kGuardMs);
    QCOMPARE(callsAtChange.load(), 202);
    QCOMPARE(signalledRate.load(), 15);
    QVERIFY(onChannelThread);
    QCOMPARE(rig.channel->currentRate(), 15);
    QCOMPARE(capture.count(QStringLiteral("@@@change to new Fps: 15")), 1);
    QVERIFY(rig.finish());
    // The lower rate is signalled once and not lowered again before the channel ends.
    QCOMPARE(changes.load(), 1);
}

// Both requests land between the same two ticks; the step at 0 shows the
// outgoing picture whole.
void TestImageFilters::transitionDrawsTheNewestRequest()
{
    Rig rig;
    const QImage replaced = picture(Qt::red);
    const QImage outgoing = picture(Qt::green);
    const QImage incoming = picture(Qt::blue);
    QVERIFY(rig.park());
    rig.channel->queueTransition(transition(replaced, incoming, FADE_IN_FADE_OUT));
    rig.channel->queueTransition(transition(outgoing, incoming, FADE_IN_FADE_OUT));
    rig.probe->clock.release();

    QTRY_VERIFY_WITH_TIMEOUT(!rig.published().isNull(), kGuardMs);
    const QImage shown = rig.published();
    QCOMPARE(shown.size(), QSize(64, 48));
    QCOMPARE(shown.pixelColor(32, 24), QColor(Qt::green));
    QVERIFY(rig.buffer->publishesPicture());
    QVERIFY(rig.waitTicks(10));
    // One call for each of the two pictures of the newer request. The ten ticks before this show
    // that further steps do not filter them again, and the replaced picture never appears.
    QCOMPARE(rig.probe->transitionCalls.load(), 2);
    QCOMPARE(rig.probe->transitionSources, (QSet<qint64>{outgoing.cacheKey(), incoming.cacheKey()}));
    QCOMPARE(rig.probe->calls.load(), 0);
    QVERIFY(rig.finish());
}

void TestImageFilters::transitionWithoutTheChain_data()
{
    QTest::addColumn<QImage>("first");
    QTest::addColumn<QImage>("second");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QImage>("expected");

    // Differs from the area in size and from picture() in format, so it cannot match the expected
    // image unless it is converted.
    QImage small(32, 24, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    QTest::newRow("no transition: the incoming picture, sized to the area")
        << picture(Qt::red) << small << int(NO_MERGE) << picture(Qt::blue);
    QTest::newRow("a null picture: ignored") << picture(Qt::red) << QImage() << int(FADE_IN_FADE_OUT) << QImage();
}

void TestImageFilters::transitionWithoutTheChain()
{
    QFETCH(QImage, first);
    QFETCH(QImage, second);
    QFETCH(int, kind);
    QFETCH(QImage, expected);

    Rig rig;
    rig.channel->queueTransition(transition(first, second, MergeType(kind)));
    // Waits for ticks rather than for a picture, because one of the rows expects none.
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.published(), expected);
    QCOMPARE(rig.probe->transitionCalls.load(), 0);
    QVERIFY(rig.finish());
}

void TestImageFilters::transitionQueueEmptiedBy_data()
{
    QTest::addColumn<bool>("hide");

    QTest::newRow("hidden") << true;
    QTest::newRow("paused") << false;
}

void TestImageFilters::transitionQueueEmptiedBy()
{
    QFETCH(bool, hide);

    Rig rig;
    QVERIFY(rig.park());
    // Queued while the loop is parked, so the hide or pause arrives before the first step can be
    // drawn.
    rig.channel->queueTransition(transition(picture(Qt::red), picture(Qt::blue), FADE_IN_FADE_OUT));
    if (hide)
        rig.channel->setHidden(true);
    else
        rig.channel->requestPause(true, NO_MERGE);
    rig.probe->clock.release();
    QVERIFY(rig.waitTicks(10));

    if (hide)
        rig.channel->setHidden(false);
    else
        rig.channel->requestPause(false, NO_MERGE);
    // A request that had merely been held back would be drawn in these ticks; none is, so it was
    // dropped.
    QVERIFY(rig.waitTicks(10));
    QCOMPARE(rig.probe->transitionCalls.load(), 0);
    QVERIFY(rig.published().isNull());

    rig.channel->queueTransition(transition(picture(Qt::red), picture(Qt::blue), FADE_IN_FADE_OUT));
    // Two calls, one per picture, show that transitions work again after the channel is shown or
    // resumed.
    QTRY_COMPARE_WITH_TIMEOUT(rig.probe->transitionCalls.load(), 2, kGuardMs);
    QVERIFY(rig.finish());
}

// The worker of a transition stays while steps come and goes once none came
// for a while; the next transition is drawn by a new one.
void TestImageFilters::transitionWorkerGoesWhenIdle()
{
    Rig rig;
    const auto holds = [&rig] { return ImageFiltersTestAccess::holdsTransitionWorker(*rig.channel); };
    rig.channel->queueTransition(transition(picture(Qt::red), picture(Qt::blue), FADE_IN_FADE_OUT));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.published().isNull(), kGuardMs);
    QVERIFY(rig.waitTicks(10));
    QVERIFY(holds());

    // Jumps over the idle time on the clock instead of waiting for it.
    rig.probe->clock.advance(ChannelTransitionSteps::kIdleWorkerMs);
    QTRY_VERIFY_WITH_TIMEOUT(!holds(), kGuardMs);

    rig.channel->queueTransition(transition(picture(Qt::green), picture(Qt::blue), FADE_IN_FADE_OUT));
    // The earlier transition left red in the buffer, so green can only come from the new one.
    QTRY_COMPARE_WITH_TIMEOUT(rig.published().pixelColor(32, 24), QColor(Qt::green), kGuardMs);
    QVERIFY(holds());
    QVERIFY(rig.finish());
}

OCUVI_TEST_CLASS(TestImageFilters)
#include "tst_imagefilters.moc"
