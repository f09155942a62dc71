/*
 * Drives the scene switch page against a fake engine that hands out fixed pictures and records
 * each transition request, so that steps, end requests and signals can be checked without OpenGL.
 * init() makes a new engine for each test, makePage() binds a page to it, and cleanup() destroys
 * the page first because its switch thread calls the engine. The tests of the virtual camera check
 * the usage reports, the consumer's name record and the frame queue. Those that use shared memory
 * run again in a child process under a name prefix of their own. The last test uses the real
 * engine and is skipped where OpenGL is missing.
 */
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/SceneSwitchEngine.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamUsageTracker.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"

#include "MessageCapture.h"
#include "vyoimage/OpenglImageManager.h"
#include "ProgramRunner.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Handed to the child process together with a function name to pick the test to run, so it has to
// stay equal to the class name.
const char kSwitchClass[] = "TestSceneSwitch";
const char kRestartLine[] = "AnimationWorker slot_startAnimation--  m_pAnimateHandle->stop()";
// Marks the request that ends a transition. It lies outside the steps 0 to 100, so the two cannot
// be confused.
constexpr int kEndStep = 1000;
const int kWait = TestSuite::guardMs(30000);
// 0x5a is 90, the value the queue reader has to report as its first byte.
constexpr unsigned char kNv12Byte = 0x5a;

struct Request
{
    // The scene being switched to: a switch from 1 to 2 records 2.
    int sceneId;
    _merge_img_param param;
    // Counted from the engine's construction or the last restartClock().
    qint64 elapsedMs;
};

// Animation time that moves only when the test steps it, on the thread it
// is installed in: a switch takes as many steps as its duration holds,
// however busy the machine.
class SteppedAnimationDriver : public QAnimationDriver
{
public:
    // Animations on this thread read their time here, so they stand still between two steps.
    qint64 elapsed() const override { return m_ms; }
    // Running from its install, so no time of the real clock before its
    // first step counts.
    void installRunning()
    {
        // The real clock starts before the driver is installed, so realMs() is valid by the time
        // another thread can see the driver. install() applies to the calling thread only, which
        // has to be the one running the animations.
        m_real.start();
        install();
        start();
    }
    // Any thread: the real time since the install, which the stepped time
    // never passes.
    qint64 realMs() const { return m_real.elapsed(); }
    // How many steps the animations have been run through.
    int steps() const { return m_steps; }
    // On the driver's thread.
    void step(qint64 ms)
    {
        // The time moves first, because advance() makes the animations read elapsed(). The count
        // goes up last, so whoever sees the new count knows that the animations have already run.
        m_ms += ms;
        advance();
        ++m_steps;
    }

private:
    QElapsedTimer m_real;
    // Written on the driver's thread and read by the main thread while it waits, hence atomic.
    std::atomic<qint64> m_ms{0};
    std::atomic<int> m_steps{0};
};

// Stands in for the image-effects engine: fixed last pictures, a settable
// transition picture, and a record of every request with its time.
class FakeEngine : public SceneSwitchEngine
{
public:
    FakeEngine() { m_clock.start(); }

    // The switch thread's animations run on stepped time from the first
    // picture it asks for.
    void useSteppedTime()
    {
        // Only sets a flag. The driver itself is made in lastPicture(), since it has to be
        // installed on the switch thread.
        QMutexLocker lock(&m_mutex);
        m_stepped = true;
    }

    // Main thread: moves the stepped time on and waits until the switch
    // thread has run its animations to it.
    bool stepAnimations(qint64 ms)
    {
        SteppedAnimationDriver *driver = nullptr;
        // The driver appears only once the switch thread has asked for a picture, so a call made
        // right after the start waits here. The condition also stores the pointer that the rest
        // uses.
        if (!QTest::qWaitFor([&] { return (driver = steppedDriver()) != nullptr; }, kWait))
            return false;
        // Never ahead of the real clock, so requests keep its times.
        const qint64 to = driver->elapsed() + ms;
        // With 40 ms stepped so far and a step of 10, this waits until the real clock shows at
        // least 50. A step of 0 asks for no more than what has already passed.
        if (!QTest::qWaitFor([&] { return driver->realMs() >= to; }, kWait))
            return false;
        // Read before the step is posted; read afterwards, the count might already include it.
        const int target = driver->steps() + 1;
        // The driver lives on the switch thread, so the queued call runs there and not on the
        // caller's thread.
        QMetaObject::invokeMethod(driver, [driver, ms] { driver->step(ms); }, Qt::QueuedConnection);
        return QTest::qWaitFor([&] { return driver->steps() >= target; }, kWait);
    }

    void setLastPicture(int sceneId, const QImage &picture)
    {
        QMutexLocker lock(&m_mutex);
        m_last.insert(sceneId, picture);
    }

    void setTransitionPicture(const QImage &picture)
    {
        QMutexLocker lock(&m_mutex);
        m_transition = picture;
    }

    void restartClock()
    {
        QMutexLocker lock(&m_mutex);
        m_clock.restart();
    }

    // Returns a copy made under the lock, so a test can go through it while the switch thread
    // appends more.
    QList<Request> requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

    QList<Request> endRequests() const
    {
        // Takes no lock of its own: requests() locks, and the mutex is not recursive.
        QList<Request> ends;
        for (const Request &request : requests()) {
            if (request.param.step == kEndStep)
                ends << request;
        }
        return ends;
    }

    int nv12Frames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_nv12Frames;
    }

    bool lastPicture(int sceneId, QImage &picture) override
    {
        QMutexLocker lock(&m_mutex);
        // Made on the first call after useSteppedTime(), as this is called on the switch thread.
        // The lock is held until the driver is running, so steppedDriver() cannot hand out one
        // that is half set up.
        if (m_stepped && !m_driver) {
            m_driver = std::make_unique<SteppedAnimationDriver>();
            m_driver->installRunning();
        }
        picture = m_last.value(sceneId);
        // A scene without a stored picture, or with a null one, reports failure;
        // missingPictureSendsNoStep() uses this.
        return !picture.isNull();
    }

    bool channelPictures(int, QList<_channel_ani_param> &pictures) override
    {
        // One default entry is enough: the number of channels in a recorded request then tells
        // whether the page asked for channel pictures.
        pictures = {_channel_ani_param()};
        return true;
    }

    void queueTransition(int sceneId, const _merge_img_param &param) override
    {
        QMutexLocker lock(&m_mutex);
        m_requests << Request{sceneId, param, m_clock.elapsed()};
    }

    bool transitionPicture(int, QImage &picture) override
    {
        QMutexLocker lock(&m_mutex);
        picture = m_transition;
        // No transition picture is set at first, so this fails until a test provides one.
        return !picture.isNull();
    }

    std::shared_ptr<const SharedNv12Frame> nv12Frame(int, int width, int height) override
    {
        QMutexLocker lock(&m_mutex);
        // Counts conversions, which shows whether a refused picture was turned away before or
        // after this call.
        ++m_nv12Frames;
        return SharedNv12Frame::filled(width, height, kNv12Byte);
    }

private:
    SteppedAnimationDriver *steppedDriver() const
    {
        QMutexLocker lock(&m_mutex);
        return m_driver.get();
    }

    // Guards the members below, which the main thread and the switch thread share. It is mutable
    // so that the const getters can lock it.
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    bool m_stepped = false;
    // Made on the switch thread, deleted after it ended.
    std::unique_ptr<SteppedAnimationDriver> m_driver;
    QHash<int, QImage> m_last;
    QImage m_transition;
    QList<Request> m_requests;
    int m_nv12Frames = 0;
};

// The default format is the one the queue accepts; another one is passed on purpose to see it
// refused.
QImage picture(int width, int height, QImage::Format format = QImage::Format_RGBA8888)
{
    QImage image(width, height, format);
    image.fill(Qt::darkCyan);
    return image;
}

quint32 newestFrame()
{
    video_queue *reader = openVirtualCamQueue();
    // If the queue cannot be opened, the result is a number no test expects, so the comparison
    // fails instead of passing by chance.
    const quint32 newest = reader ? reader->header->newest : 0xdeadbeef;
    closeVirtualCamQueue(reader);
    return newest;
}

void sendFrame(CSceneSwitchAnimationPage &page)
{
    // The page lives in the test's thread, so the slot has run by the time this returns and its
    // effects can be checked at once.
    QMetaObject::invokeMethod(&page, "slot_AnimateValueChanged", Q_ARG(int, 50));
}

} // namespace

class TestSceneSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void requestSequence_data();
    void requestSequence();
    void missingPictureSendsNoStep();
    void startWhileRunningRestartsSilently();
    void forceStop_data();
    void forceStop();
    void resolutionReachesWorkerOnlyWhileIdle();
    void badResolutionRefused_data();
    void badResolutionRefused();
    void viewLayout_data();
    void viewLayout();
    void usageFollowsTheConsumer();
    void unterminatedConsumerName();
    void framesInTheQueue();
    void switchWithTheEngine();

private:
    void makePage();
    bool waitForEnd(int ends);

    // Declared before the page, so that the page is destroyed first even if cleanup() has not run.
    std::unique_ptr<FakeEngine> m_engine;
    std::unique_ptr<CSceneSwitchAnimationPage> m_page;
};

void TestSceneSwitch::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestSceneSwitch::init()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // These choices give a new page 1280 by 720 at 30 frames a second, the values several tests
    // expect. They must be stored before makePage(), and each test starts from them whatever the
    // one before has set.
    settings->setUserResolutionType(0);
    settings->setUserFpsType(1);
    settings->setViewPortrait(false);
    settings->setSceneAni(0);
    m_engine = std::make_unique<FakeEngine>();
    m_engine->setLastPicture(1, picture(32, 18));
    m_engine->setLastPicture(2, picture(32, 18));
}

void TestSceneSwitch::cleanup()
{
    // The page goes first, since its switch thread may still call the engine.
    m_page.reset();
    m_engine.reset();
    SettingsDataManager::Instance()->setViewPortrait(false);
    SettingsDataManager::Instance()->setSceneAni(0);
}

// A child that failed half-way leaves no shared objects behind.
void TestSceneSwitch::cleanupTestCase()
{
    // Only a child runs under a prefix of its own. In the parent these names would not belong to
    // the test.
    if (!TestSuite::inChild())
        return;
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

void TestSceneSwitch::makePage()
{
    m_page = std::make_unique<CSceneSwitchAnimationPage>(nullptr, m_engine.get());
    // Defaults for the tests, many of which shorten the time afterwards. Type 1 shows up in the
    // requests as the fade.
    m_page->setAnimationTime(1000);
    m_page->setAnimationType(1);
}

// Waits until at least this many end requests exist and the page is idle, then insists on exactly
// this many, so one too many fails as well. The engine counts over its whole life: a test with
// three switches passes 1, 2 and 3.
bool TestSceneSwitch::waitForEnd(int ends)
{
    const bool ended = QTest::qWaitFor(
        [&] { return m_engine->endRequests().size() >= ends && !m_page->isRunningAnimation(); }, kWait);
    return ended && m_engine->endRequests().size() == ends;
}

void TestSceneSwitch::requestSequence_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("sceneAni");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("duration");
    QTest::newRow("landscape") << false << 0 << QRect(0, 0, 1280, 720) << 0 << 1000;
    // Portrait swaps the sides of the area, and the other scene animation setting adds the one
    // channel picture the fake engine hands out.
    QTest::newRow("portrait, channel pictures") << true << 1 << QRect(0, 0, 720, 1280) << 1 << 300;
}

// Steps 0-100 only, each with both last pictures, then one end request with
// none once the full duration has passed.
void TestSceneSwitch::requestSequence()
{
    QFETCH(bool, portrait);
    QFETCH(int, sceneAni);
    QFETCH(QRect, area);
    QFETCH(int, channels);
    QFETCH(int, duration);
    // The settings go in before the page is made, as the page takes its size from them.
    SettingsDataManager::Instance()->setViewPortrait(portrait);
    SettingsDataManager::Instance()->setSceneAni(sceneAni);
    makePage();
    m_page->setAnimationTime(duration);
    QSignalSpy finished(m_page.get(), &CSceneSwitchAnimationPage::sig_SceneAnimationFinished);
    QSignalSpy forced(m_page.get(), &CSceneSwitchAnimationPage::sig_forceAnimationFinished);

    // Has to come before the start, because the driver is made when the switch asks for its first
    // picture.
    m_engine->useSteppedTime();
    m_engine->restartClock();
    m_page->startSwitchAnimation(1, 2, QStringLiteral("{incoming}"));
    QVERIFY(m_page->isRunningAnimation());
    // A first tick at the start, then ten milliseconds a step until the end
    // request.
    QVERIFY(m_engine->stepAnimations(0));
    // A duration of 1000 takes about a hundred steps. Twice the duration is the limit, so a switch
    // that does not end fails with a message instead of looping on.
    for (qint64 ms = 0; m_engine->endRequests().isEmpty(); ms += 10) {
        QVERIFY2(ms <= 2 * duration, qPrintable(QStringLiteral("no end after %1 ms").arg(ms)));
        QVERIFY(m_engine->stepAnimations(10));
    }
    QVERIFY(waitForEnd(1));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWait);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("{incoming}"));
    QCOMPARE(forced.size(), 0);

    const QList<Request> requests = m_engine->requests();
    // At least four steps and the end request, so the loop below has something to check.
    QVERIFY2(requests.size() >= 5, qPrintable(QString::number(requests.size())));
    int previous = -1;
    for (int i = 0; i < requests.size() - 1; ++i) {
        const Request &step = requests.at(i);
        // Steps may repeat but must not go back; starting from -1 lets the first one be 0.
        QVERIFY2(step.param.step >= previous && step.param.step <= 100, qPrintable(QString::number(step.param.step)));
        previous = step.param.step;
        QCOMPARE(step.sceneId, 2);
        QCOMPARE(step.param.type, FADE_IN_FADE_OUT);
        QCOMPARE(step.param.rect, area);
        QVERIFY(!step.param.first.isNull() && !step.param.second.isNull());
        QCOMPARE(step.param.channels.size(), channels);
    }
    const Request end = requests.last();
    QCOMPARE(end.param.step, kEndStep);
    QCOMPARE(end.sceneId, 2);
    QCOMPARE(end.param.rect, area);
    QVERIFY(end.param.first.isNull() && end.param.second.isNull() && end.param.channels.isEmpty());
    // The request times come from a real clock restarted before the switch began. Stepped time
    // does not run ahead of the real time, so the full duration must have passed here too.
    QVERIFY2(end.elapsedMs >= duration, qPrintable(QString::number(end.elapsedMs)));
}

void TestSceneSwitch::missingPictureSendsNoStep()
{
    // The outgoing scene has no picture. The switch still runs its time and reports its end, but
    // the end request is the only one sent.
    m_engine->setLastPicture(1, QImage());
    makePage();
    m_page->setAnimationTime(200);
    QSignalSpy shown(m_page.get(), &CSceneSwitchAnimationPage::sig_currentSceneShowImage);
    QSignalSpy finished(m_page.get(), &CSceneSwitchAnimationPage::sig_SceneAnimationFinished);
    m_page->startSwitchAnimation(1, 2, QStringLiteral("{b}"));
    QVERIFY(waitForEnd(1));
    QCOMPARE(m_engine->requests().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWait);
    QCOMPARE(shown.size(), 0);
}

// The first switch ends unreported and without its end request.
void TestSceneSwitch::startWhileRunningRestartsSilently()
{
    m_engine->setLastPicture(3, picture(32, 18));
    m_engine->setLastPicture(4, picture(32, 18));
    makePage();
    MessageCapture messages;
    QSignalSpy finished(m_page.get(), &CSceneSwitchAnimationPage::sig_SceneAnimationFinished);
    QSignalSpy forced(m_page.get(), &CSceneSwitchAnimationPage::sig_forceAnimationFinished);
    m_page->startSwitchAnimation(1, 2, QStringLiteral("{b}"));
    // The first switch must have sent a step before the second begins, or nothing would be
    // interrupted.
    QTRY_VERIFY_WITH_TIMEOUT(!m_engine->requests().isEmpty(), kWait);
    m_page->setAnimationTime(300);
    m_page->startSwitchAnimation(3, 4, QStringLiteral("{d}"));
    // Exactly one end request is allowed, so one from the interrupted switch would fail here. The
    // single one belongs to scene 4, and only the second name is reported.
    QVERIFY(waitForEnd(1));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWait);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("{d}"));
    QCOMPARE(forced.size(), 0);
    QCOMPARE(m_engine->endRequests().at(0).sceneId, 4);
    QCOMPARE(messages.count(QString::fromLatin1(kRestartLine)), 1);
}

void TestSceneSwitch::forceStop_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("running") << true;
    QTest::newRow("idle") << false;
}

// A stop yields one report and no end request; a short switch afterwards
// proves the stopped one sent nothing late.
void TestSceneSwitch::forceStop()
{
    QFETCH(bool, running);
    makePage();
    QSignalSpy forced(m_page.get(), &CSceneSwitchAnimationPage::sig_forceAnimationFinished);
    QSignalSpy finished(m_page.get(), &CSceneSwitchAnimationPage::sig_SceneAnimationFinished);
    QSignalSpy stopAsked(m_page.get(), &CSceneSwitchAnimationPage::sig_needToForceStopAnimation);
    if (running) {
        m_page->startSwitchAnimation(1, 2, QStringLiteral("{b}"));
        // Makes sure the switch thread is at work, so that the stop hits a running animation.
        QTRY_VERIFY_WITH_TIMEOUT(!m_engine->requests().isEmpty(), kWait);
    }
    m_page->forceStopAnimation();
    QTRY_COMPARE_WITH_TIMEOUT(forced.size(), running ? 1 : 0, kWait);
    QCOMPARE(stopAsked.size(), running ? 1 : 0);
    QVERIFY(!m_page->isRunningAnimation());
    // A second stop finds nothing running. The count of forced reports after the short switch must
    // not have grown because of it.
    m_page->forceStopAnimation();

    m_page->setAnimationTime(100);
    m_page->startSwitchAnimation(1, 2, QStringLiteral("{c}"));
    QVERIFY(waitForEnd(1));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWait);
    QCOMPARE(forced.size(), running ? 1 : 0);
    // Without a running switch there is no report to read from.
    if (running)
        QCOMPARE(forced.at(0).at(0).toString(), QStringLiteral("{b}"));
}

void TestSceneSwitch::resolutionReachesWorkerOnlyWhileIdle()
{
    makePage();
    QCOMPARE(m_page->outputSize(), QSize(1280, 720));
    // Set while idle, so the next switch already uses the new area.
    m_page->setResolution(1920, 1080, 30);
    m_page->setAnimationTime(100);
    m_page->startSwitchAnimation(1, 2, QStringLiteral("{b}"));
    QVERIFY(waitForEnd(1));
    QCOMPARE(m_engine->endRequests().at(0).param.rect, QRect(0, 0, 1920, 1080));

    m_page->setAnimationTime(400);
    m_page->startSwitchAnimation(1, 2, QStringLiteral("{b}"));
    // Set while a switch runs: the page itself takes the new size and rate at once, but the worker
    // is not told.
    m_page->setResolution(640, 360, 15);
    QCOMPARE(m_page->outputSize(), QSize(640, 360));
    QCOMPARE(m_page->frameRate(), 15);
    QVERIFY(waitForEnd(2));
    m_page->setAnimationTime(100);
    m_page->startSwitchAnimation(1, 2, QStringLiteral("{b}"));
    QVERIFY(waitForEnd(3));
    // The third switch starts after that one and still uses 1920 by 1080, so a size refused to the
    // worker during a switch is not handed on later.
    QCOMPARE(m_engine->endRequests().at(2).param.rect, QRect(0, 0, 1920, 1080));
}

void TestSceneSwitch::badResolutionRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fps");
    // One value is bad in each row while the other two are usable, so each check has to refuse on
    // its own.
    QTest::newRow("fps 0") << 1920 << 1080 << 0;
    QTest::newRow("fps negative") << 1920 << 1080 << -30;
    QTest::newRow("width 0") << 0 << 1080 << 30;
}

void TestSceneSwitch::badResolutionRefused()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fps);
    makePage();
    QSignalSpy changed(m_page.get(), &CSceneSwitchAnimationPage::sig_resolutionChanged);
    MessageCapture messages;
    m_page->setResolution(width, height, fps);
    QCOMPARE(changed.size(), 0);
    // A refused call changes nothing: size and rate are still those from init(), no signal goes
    // out, and one line is logged.
    QCOMPARE(m_page->outputSize(), QSize(1280, 720));
    QCOMPARE(m_page->frameRate(), 30);
    QCOMPARE(messages.count(QStringLiteral("[CSceneSwitchAnimationPage::setResolution] refused")), 1);
}

void TestSceneSwitch::viewLayout_data()
{
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QRect>("view");
    // 992 by 558 is 62 times 16 by 9, the most that fits a width of 1000. In the next row the
    // height of 450 sets the limit: 50 times gives 800 by 450.
    QTest::newRow("landscape, too wide for the height") << QSize(1000, 700) << false << QRect(0, 0, 992, 558);
    QTest::newRow("landscape, wide page") << QSize(1600, 450) << false << QRect(0, 0, 800, 450);
    // The width of 387 is 43 times 9, where 43 is 700 / 16 rounded down, while the view keeps the
    // full height. The 613 left over are halved to 306, which centres it.
    QTest::newRow("portrait") << QSize(1000, 700) << true << QRect(306, 0, 387, 700);
    QTest::newRow("empty page") << QSize(0, 0) << false << QRect(0, 0, 0, 0);
}

void TestSceneSwitch::viewLayout()
{
    QFETCH(QSize, pageSize);
    QFETCH(bool, portrait);
    QFETCH(QRect, view);
    makePage();
    m_page->resize(pageSize);
    m_page->resizeViewByPortrait(portrait);
    auto *graphicsView = m_page->findChild<QGraphicsView *>();
    QVERIFY(graphicsView);
    QCOMPARE(graphicsView->geometry(), view);
    // An empty view has no scene area worth comparing.
    if (!view.isEmpty())
        QCOMPARE(graphicsView->scene()->sceneRect(), QRectF(QPointF(0, 0), view.size()));
}

// fps 2 gives a report every 512 frames.
void TestSceneSwitch::usageFollowsTheConsumer()
{
    QStringList reports;
    VirtualCamUsageTracker tracker([&reports](const QString &consumer, const QString &duration) {
        reports << consumer + QLatin1Char(':') + duration;
    });
    MessageCapture messages;
    VirtualCamConsumer consumer;
    // The control character reaches the report as it is, while the log has to show it escaped.
    consumer.name = QStringLiteral("C:/apps/meeting\x01.exe");

    // The first frame for a consumer reports at once with a duration of 0.
    tracker.countFrame(2, &consumer);
    QCOMPARE(reports, QStringList{"C:/apps/meeting\x01.exe:0"});
    QCOMPARE(messages.count(QStringLiteral("start use com component  (C:/apps/meeting\\x01.exe)")), 1);
    // Together with the first that makes 511 frames, one short of a report. The next one is number
    // 512, and 512 frames at 2 a second are 256 seconds.
    for (int i = 0; i < 510; ++i)
        tracker.countFrame(2, &consumer);
    QCOMPARE(reports.size(), 1);
    tracker.countFrame(2, &consumer);
    QCOMPARE(reports.last(), QStringLiteral("C:/apps/meeting\x01.exe:256"));
    QCOMPARE(messages.count(QStringLiteral("elapsed second 256 seconds (C:/apps/meeting\\x01.exe)")), 1);

    for (int i = 0; i < 3; ++i)
        tracker.countFrame(2, &consumer);
    // A frame without a consumer ends the use and reports the total: 515 frames / 2 gives 257 with
    // the half dropped. The frame count starts again from 0.
    tracker.countFrame(2, nullptr);
    QCOMPARE(reports.last(), QStringLiteral("C:/apps/meeting\x01.exe:257"));
    QCOMPARE(tracker.frameCount(), quint64(0));
    // Neither a further frame without a consumer nor a rate of 0 adds a report, so it stays at
    // three.
    tracker.countFrame(2, nullptr);
    tracker.countFrame(0, &consumer);
    QCOMPARE(reports.size(), 3);
}

// A driver that fills the whole name field leaves no terminator: the name
// ends at the field's bound.
void TestSceneSwitch::unterminatedConsumerName()
{
    // The parent starts this same function in a child process with its own prefix for shared
    // memory names and returns. The code below runs in the child only.
    if (!TestSuite::inChild()) {
        const QString prefix = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstsw")) + QStringLiteral("name_");
        QVERIFY_CHILD(TestSuite::runInChild(kSwitchClass, "unterminatedConsumerName",
                                            {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix}));
        return;
    }
    VirtualCamFormatHandle *record = createVirtualCamFormat();
    QVERIFY(record);
    // Longer than the name field, which holds 256 bytes, so the field is filled to its end and the
    // reported name must be cut there.
    const QByteArray longName(300, 'n');
    writeVirtualCamFormat(record, 1, longName.constData());
    QStringList names;
    VirtualCamUsageTracker tracker([&names](const QString &consumer, const QString &) { names << consumer; });
    // With no consumer passed in, the tracker reads the name from the shared record.
    tracker.countFrame(30);
    closeVirtualCamFormat(record);
    // With the record closed and its name removed, the next frame finds no consumer, which ends
    // the use and gives the second report.
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
    QCOMPARE(names, QStringList{QString(256, QLatin1Char('n'))});
    tracker.countFrame(30);
    QCOMPARE(names.size(), 2);
}

// The queue is the process's, so this runs in a child of its own.
void TestSceneSwitch::framesInTheQueue()
{
    if (!TestSuite::inChild()) {
        const QString prefix = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstsw")) + QStringLiteral("queue_");
        QVERIFY_CHILD(TestSuite::runInChild(kSwitchClass, "framesInTheQueue",
                                            {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix}));
        return;
    }
    makePage();
    // The page fills in only while nothing else writes: each frame here
    // comes a second after the last, on a clock of the test's.
    qint64 nowNs = 0;
    // Waiting moves the test's clock forward instead of sleeping. Both functions hold a reference
    // to the local time, so the page has to be gone before this function returns.
    VirtualCamWorker::usePacingClock([&nowNs] { return nowNs; }, [&nowNs](qint64 ns) { nowNs += ns; });
    const auto sendLater = [&] {
        nowNs += 1000000000;
        sendFrame(*m_page);
    };
    MessageCapture messages;
    QSignalSpy shown(m_page.get(), &CSceneSwitchAnimationPage::sig_currentSceneShowImage);
    m_engine->setTransitionPicture(picture(64, 32));
    sendLater();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(m_engine->nv12Frames(), 1);

    // A separate program reads the queue, so the layout is checked from another process and not
    // just through the code that wrote it.
    ProgramRunner reader(ProgramRunner::testProgram(QStringLiteral("vcamqueue_reader")));
    reader.setArguments({virtualCamQueueName()});
    QVERIFY(reader.start());
    QVERIFY(reader.waitForFinished(20000));
    const QStringList fields = reader.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The fake engine's luma first, its neutral chroma last.
    for (const char *field : {"mode=600", "counter=1", "newest=1", "state=2", "width=64", "height=32",
                              "interval=333333", "first=90", "last=128"})
        QVERIFY2(fields.contains(QLatin1String(field)), qPrintable(field + QStringLiteral(" in ") + fields.join(' ')));

    // Three pictures that must not enter the queue follow: one too large, one in another pixel
    // format and one whose width does not suit. Each logs its own reason.
    m_engine->setTransitionPicture(picture(3840, 2160));
    sendLater();
    QCOMPARE(messages.count(QStringLiteral("[VirtualCamQueue::publish] frame 3840x2160 refused")), 1);
    m_engine->setTransitionPicture(picture(64, 32, QImage::Format_RGB32));
    sendLater();
    QCOMPARE(messages.count(QStringLiteral("is not RGBA8888, frame not converted")), 1);
    m_engine->setTransitionPicture(picture(66, 32));
    sendLater();
    QCOMPARE(messages.count(QStringLiteral("picture 66x32 skipped")), 1);

    // Of four pictures only the first was converted and published, yet all four were shown: a
    // refusal by the queue does not keep a picture from the screen.
    QCOMPARE(newestFrame(), 1u);
    QCOMPARE(m_engine->nv12Frames(), 1);
    QCOMPARE(shown.size(), 4);
    // Destroyed here, while the clock's local variable still exists.
    m_page.reset();
}

// Two live engine scenes: the switch draws real transition pictures and the
// queue carries them at the transition area's size.
void TestSceneSwitch::switchWithTheEngine()
{
    if (!TestSuite::inChild()) {
        const QString prefix = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstsw")) + QStringLiteral("engine_");
        QVERIFY_CHILD(TestSuite::runInChild(kSwitchClass, "switchWithTheEngine",
                                            {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix}));
        return;
    }
    OpenglImageManager *engine = OpenglImageManager::instance();
    // The scenes need a working OpenGL, so the test is skipped without it.
    if (!engine->checkIsOpenGLSupport())
        QSKIP("no OpenGL");
    QList<int> scenes;
    const QRect area(0, 0, 160, 120);
    // Each scene gets one channel filled with a single colour, merged once so that the engine has
    // a last picture for the switch to fetch.
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        const int scene = engine->genSceneFilters();
        const int channel = engine->genChannelFilters(scene, true);
        QImage frame(area.size(), QImage::Format_RGB32);
        frame.fill(colour);
        engine->sendChannelFrame(scene, channel, frame, false, true, false);
        engine->mergeImages(scene, {{channel, area, 0.0}}, area.width(), area.height(), Qt::black, QImage(),
                            QImage());
        scenes << scene;
    }
    QImage merged;
    // The merged pictures become available some time after the request, so both scenes are polled.
    // Afterwards the image holds the second scene's picture.
    QTRY_VERIFY_WITH_TIMEOUT(engine->getMergeImg(scenes[0], merged) && engine->getMergeImg(scenes[1], merged),
                             kWait);

    // The first transition compiles the engine's shaders; done before the
    // switch so that its steps find their pictures.
    _merge_img_param warmUp;
    warmUp.first = warmUp.second = merged;
    warmUp.type = FADE_IN_FADE_OUT;
    warmUp.step = 50;
    warmUp.rect = area;
    engine->merge2Images(scenes[1], warmUp);
    QImage transition;
    QTRY_VERIFY_WITH_TIMEOUT(engine->getMerged2Images(scenes[1], transition), kWait);
    // Ends the warm-up the way a switch ends its own, so the scene is not left in the middle of a
    // transition.
    warmUp.step = 1000;
    engine->merge2Images(scenes[1], warmUp);

    // No engine is passed in, so this page works with the real one.
    CSceneSwitchAnimationPage page;
    page.setAnimationTime(1000);
    page.setAnimationType(1);
    QSignalSpy shown(&page, &CSceneSwitchAnimationPage::sig_currentSceneShowImage);
    QSignalSpy finished(&page, &CSceneSwitchAnimationPage::sig_SceneAnimationFinished);
    page.startSwitchAnimation(scenes[0], scenes[1], QStringLiteral("{real}"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWait);
    QVERIFY(!shown.isEmpty());
    // Pictures are shown under the engine id of the scene being switched to.
    QCOMPARE(shown.last().at(0).toInt(), scenes[1]);

    video_queue *reader = openVirtualCamQueue();
    QVERIFY(reader);
    QCOMPARE(reader->header->state, quint32(VirtualCamQueueLayout::Ready));
    // The queue carries the page's size from the stored settings, not the 160 by 120 of the
    // scenes.
    QCOMPARE(reader->header->width, 1280);
    QCOMPARE(reader->header->height, 720);
    // How many frames get through depends on the machine, so one is enough.
    QVERIFY(reader->header->newest >= 1);
    closeVirtualCamQueue(reader);
    // The scenes were made directly in the engine, so the test releases them itself, before the
    // engine instance goes.
    for (int scene : scenes)
        engine->releaseScene(scene);
    OpenglImageManager::releaseInstance();
}

OCUVI_TEST_CLASS(TestSceneSwitch)
#include "tst_sceneswitch.moc"
