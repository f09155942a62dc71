#include "CCameraCapture.h"
#include "MessageCapture.h"
#include "vyoimage/OpenglImageManager.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoExternalMediaManager.h"
#include "VyoSettings.h"
#include "VyoSyntheticCamera.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

constexpr int kFrameTimeoutMs = 15000;
// Ticks a 30 fps capture waits for a frame: ten seconds' worth.
constexpr int kStallTicks = 300;

// Whether the capture hands out a picture now; counts as one tick.
bool hasPicture(CCameraCapture &capture)
{
    QImage picture;
    capture.getImage(picture);
    return !picture.isNull();
}

qint64 pictureKey(CCameraCapture &capture)
{
    QImage picture;
    capture.getImage(picture);
    return picture.cacheKey();
}

// Ticks on a thread of their own, as the scene's refresh thread does; the
// main thread handles no events meanwhile, so no frame can land.
void tickOnAnotherThread(CCameraCapture &capture, int ticks)
{
    std::unique_ptr<QThread> refresh(QThread::create([&capture, ticks] {
        for (int i = 0; i < ticks; ++i) {
            QImage picture;
            capture.getImage(picture);
        }
    }));
    refresh->start();
    refresh->wait();
}

// Frames already on their way from a device that was just stalled.
void letFramesInFlightLand()
{
    QTest::qWait(300);
}

} // namespace

class TestCameraCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sharedDeviceServesBothChannels();
    void stallRebuildsOnceThenShowsOccupied_data();
    void stallRebuildsOnceThenShowsOccupied();
    void rebuildMarksOnlySharingCapturesOpened();
    void performanceRateRebuildsOnce();
    void nameWithoutEntry();
    void tickTakesEachFrameOnceInOrder();

private:
    std::unique_ptr<TempHome> m_home;
    QVariant m_tempLanguage;
};

void TestCameraCapture::initTestCase()
{
    m_home.reset(new TempHome);
    QVERIFY(m_home->isValid());
}

void TestCameraCapture::init()
{
    VyoSyntheticCamera::reset();
    m_tempLanguage = VyoSettings::instance()->getSettings(QStringLiteral("tempLanguage"));
}

void TestCameraCapture::cleanup()
{
    if (m_tempLanguage.isValid())
        VyoSettings::instance()->setSettings(QStringLiteral("tempLanguage"), m_tempLanguage);
    else
        VyoSettings::instance()->removeSettings(QStringLiteral("tempLanguage"));
}

void TestCameraCapture::sharedDeviceServesBothChannels()
{
    const QByteArray name("synthetic:shared");
    CCameraCapture first(QString::fromLatin1(name), 30, 160, 120);
    CCameraCapture second(QString::fromLatin1(name), 30, 160, 120);
    first.init();
    QVERIFY(first.startCapture());
    second.init();
    QVERIFY(second.startCapture());
    QVERIFY2(!second.startCapture(), "a capture joins its device once");
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 1);
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(first) && hasPicture(second), kFrameTimeoutMs);

    QVERIFY(first.stopCapture());
    QImage left;
    QVERIFY(first.getImage(left));
    QVERIFY2(left.isNull(), "a capture that left keeps no frame");
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 1);
    const qint64 before = pictureKey(second);
    QTRY_VERIFY_WITH_TIMEOUT(pictureKey(second) != before, kFrameTimeoutMs);

    QVERIFY(second.stopCapture());
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 0);
    QVERIFY2(!second.stopCapture(), "the entry went with the last capture");
}

void TestCameraCapture::stallRebuildsOnceThenShowsOccupied_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh") << "zh" << true;
    QTest::newRow("en") << "en" << false;
}

// A device that stops: one rebuild, built on the main thread after the tick
// that noticed returned; still nothing: the occupied picture; a frame takes it
// down again.
void TestCameraCapture::stallRebuildsOnceThenShowsOccupied()
{
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    VyoSettings::instance()->setSettings(QStringLiteral("tempLanguage"), language);
    const QByteArray name("synthetic:stall-" + language.toLatin1());
    CCameraCapture capture(QString::fromLatin1(name), 30, 160, 120);
    QList<QThread *> stateThreads;
    connect(&capture, &CCameraCapture::cameraStateChanged, this,
            [&stateThreads] { stateThreads << QThread::currentThread(); }, Qt::DirectConnection);
    capture.init();
    QVERIFY(capture.startCapture());
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(capture), kFrameTimeoutMs);
    QCOMPARE(stateThreads.size(), 1);

    VyoSyntheticCamera::setDelivering(name, false);
    letFramesInFlightLand();
    stateThreads.clear();
    MessageCapture messages;
    tickOnAnotherThread(capture, kStallTicks - 10);
    QCOMPARE(messages.count(QStringLiteral("reopen...")), 0);
    tickOnAnotherThread(capture, 20);
    QCOMPARE(messages.count(QStringLiteral("reopen...")), 1);
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 1);
    QVERIFY2(stateThreads.isEmpty(), "the rebuild waits for the main thread");
    QImage last;
    QVERIFY2(capture.getImage(last) && !last.isNull(), "the last frame stays up while the rebuild is pending");

    QTRY_COMPARE(VyoSyntheticCamera::createdDevices(name), 2);
    QTRY_COMPARE(stateThreads.size(), 1);
    QCOMPARE(stateThreads.first(), thread());
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 1);

    stateThreads.clear();
    tickOnAnotherThread(capture, kStallTicks + 10);
    QImage occupied;
    QVERIFY2(!capture.getImage(occupied), "the occupied picture is no frame");
    QCOMPARE(occupied.cacheKey(), CCameraCapture::occupiedPicture(chinese).cacheKey());
    QCOMPARE(occupied.size(), QSize(1920, 1080));
    QCOMPARE(stateThreads.size(), 1);
    QCOMPARE(messages.count(QStringLiteral("reopen...")), 1);
    QCoreApplication::processEvents();
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 2);

    VyoSyntheticCamera::setDelivering(name, true);
    QTRY_VERIFY_WITH_TIMEOUT(capture.getImage(occupied), kFrameTimeoutMs);
    QVERIFY(occupied.cacheKey() != CCameraCapture::occupiedPicture(chinese).cacheKey());
    QCOMPARE(stateThreads.size(), 2);
    QVERIFY(capture.stopCapture());
}

// A capture that rebuilds the device before it joins still joins afterwards.
void TestCameraCapture::rebuildMarksOnlySharingCapturesOpened()
{
    const QByteArray name("synthetic:rebuild");
    CCameraCapture first(QString::fromLatin1(name), 30, 160, 120);
    CCameraCapture second(QString::fromLatin1(name), 30, 160, 120);
    first.init();
    QVERIFY(first.startCapture());
    second.init();
    second.changeResolutionFps(15, 320, 240);
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 2);
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 1);
    QCOMPARE(CCameraCapture::captureFps(), 15);
    QCOMPARE(QSize(CCameraCapture::captureWidth(), CCameraCapture::captureHeight()), QSize(320, 240));
    QVERIFY(second.startCapture());
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(first) && hasPicture(second), kFrameTimeoutMs);
    QVERIFY(first.stopCapture());
    QVERIFY(second.stopCapture());
    QCOMPARE(VyoSyntheticCamera::liveDevices(name), 0);
}

// The engine's rate change rebuilds one device, whichever handler runs
// first; the rate already in force rebuilds none.
void TestCameraCapture::performanceRateRebuildsOnce()
{
    const QByteArray nameA("synthetic:rate-a");
    const QByteArray nameB("synthetic:rate-b");
    CCameraCapture first(QString::fromLatin1(nameA), 30, 160, 120);
    CCameraCapture second(QString::fromLatin1(nameB), 30, 160, 120);
    first.init();
    QVERIFY(first.startCapture());
    second.init();
    QVERIFY(second.startCapture());

    emit OpenglImageManager::instance()->fpsChangedForPerformance(30);
    QCOMPARE(VyoSyntheticCamera::createdDevices(nameA) + VyoSyntheticCamera::createdDevices(nameB), 2);
    emit OpenglImageManager::instance()->fpsChangedForPerformance(15);
    QCOMPARE(VyoSyntheticCamera::createdDevices(nameA) + VyoSyntheticCamera::createdDevices(nameB), 3);
    QCOMPARE(CCameraCapture::captureFps(), 15);
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(first) && hasPicture(second), kFrameTimeoutMs);
    QVERIFY(first.stopCapture());
    QVERIFY(second.stopCapture());
}

void TestCameraCapture::nameWithoutEntry()
{
    const QByteArray name("synthetic:absent");
    CCameraCapture capture(QString::fromLatin1(name), 30, 160, 120);
    const int listed = VyoExternalMediaManager::instance()->listCount();
    capture.changeResolutionFps(30, 160, 120);
    QCOMPARE(VyoExternalMediaManager::instance()->listCount(), listed + 1);
    QCOMPARE(VyoSyntheticCamera::createdDevices(name), 0);
    QVERIFY(!capture.startCapture());
    QVERIFY(!capture.close());
    QVERIFY(!capture.stopCapture());
    QImage untouched(4, 4, QImage::Format_RGB888);
    QVERIFY(capture.getImage(untouched));
    QCOMPARE(untouched.size(), QSize(4, 4));
}

// Two frames that land between two ticks both reach the tick, the older
// first; a thumbnail's read takes none of them; past two waiting, the oldest
// goes.
void TestCameraCapture::tickTakesEachFrameOnceInOrder()
{
    CCameraCapture capture(QStringLiteral("synthetic:handover"), 30, 160, 120);
    capture.init();
    QVERIFY(capture.startCapture());
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(capture), kFrameTimeoutMs);
    // No event is handled from here on, so only these frames land; those
    // that landed before are taken first.
    QImage drained;
    for (int i = 0; i < FrameHandOver::kKept; ++i)
        capture.takeImage(drained);
    QList<QImage> frames;
    for (int i = 0; i < 5; ++i) {
        frames.append(QImage(160, 120, QImage::Format_RGB888));
        frames.last().fill(QColor(40 * i, 0, 0));
    }
    const auto taken = [&capture] {
        QImage picture;
        capture.takeImage(picture);
        return picture.cacheKey();
    };
    capture.capture(frames.at(0));
    capture.capture(frames.at(1));
    QCOMPARE(pictureKey(capture), frames.at(1).cacheKey());
    QCOMPARE(taken(), frames.at(0).cacheKey());
    QCOMPARE(taken(), frames.at(1).cacheKey());
    QCOMPARE(taken(), frames.at(1).cacheKey());
    for (int i = 2; i < 5; ++i)
        capture.capture(frames.at(i));
    QCOMPARE(taken(), frames.at(3).cacheKey());
    QCOMPARE(taken(), frames.at(4).cacheKey());
    QVERIFY(capture.stopCapture());
}

OCUVI_TEST_CLASS(TestCameraCapture)
#include "tst_cameracapture.moc"
