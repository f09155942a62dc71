#include "EngineStopWait.h"
#include "TestSuite.h"
#include "channel/ImageFilters.h"

#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// A filter chain slower than a 30 fps frame: every frame it filters is slow.
class SlowChannel : public ImageFilters
{
public:
    using ImageFilters::ImageFilters;
    std::atomic<int> calls{0};

protected:
    void runFilters(QImage &source, QImage &result, bool, bool, bool) override
    {
        QThread::msleep(70);
        result = source;
        ++calls;
    }
};

} // namespace

// The frame-rate governor on the real clock and a real channel thread: about
// fifteen seconds of slow frames.
class TestGovernorLive : public QObject
{
    Q_OBJECT

private slots:
    void slowChainDropsToFifteenOnce();
};

void TestGovernorLive::slowChainDropsToFifteenOnce()
{
    auto *channel = new SlowChannel(0, 1, false);
    QPointer<ImageFilters> guard(channel);
    channel->setFps(30);
    // Written on the channel thread, where the call count at the change is exact.
    QMutex mutex;
    QList<int> rates;
    int callsAtChange = 0;
    connect(channel, &ImageFilters::fpsChangedForPerformance, this, [&, channel](int fps) {
        QMutexLocker lock(&mutex);
        rates.append(fps);
        callsAtChange = channel->calls;
    }, Qt::DirectConnection);
    const auto changed = [&] {
        QMutexLocker lock(&mutex);
        return !rates.isEmpty();
    };
    QImage frame(32, 18, QImage::Format_RGBA8888);
    frame.fill(Qt::gray);
    QElapsedTimer timer;
    timer.start();
    while (!changed() && timer.elapsed() < 60000) {
        channel->setInputFrame(frame, false, true, false);
        QTest::qWait(20);
    }
    QTest::qWait(500);   // no second change follows
    channel->stop();
    QVERIFY(waitStopped(channel));
    // The channel thread has ended: nothing writes the rates any more.
    QCOMPARE(rates, QList<int>{15});
    QCOMPARE(callsAtChange, 202);
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), TestSuite::guardMs(30000));
}

OCUVI_TEST_CLASS(TestGovernorLive)
#include "tst_governorlive.moc"
