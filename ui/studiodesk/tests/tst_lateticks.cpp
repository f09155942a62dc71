// A canvas tick that runs late still takes each of a camera's frames once, in
// order: the refresh clock's next frame time and the source's hand-over, on
// a clock of the test's own.
#include "capture/CVideoFrameFilter.h"
#include "capture/FrameHandOver.h"
#include "studiodesk/sceneshow/graphicspart/RefreshPixmapWorker.h"

#include "TestSuite.h"

#include <QtTest>

#include <algorithm>

namespace {

constexpr qint64 kMs = 1000000;
constexpr qint64 kPeriod = 1000000000 / 30;
constexpr int kTicks = 300;

QImage numbered(int number)
{
    QImage frame(2, 2, QImage::Format_RGB32);
    frame.fill(QColor::fromRgb(QRgb(number)));
    return frame;
}

int numberOf(const QImage &frame)
{
    return int(frame.pixel(0, 0) & 0xffffff);
}

// Cycles through a table of milliseconds.
qint64 at(const QVector<int> &ms, int i)
{
    return ms.isEmpty() ? 0 : ms.at(i % ms.size()) * kMs;
}

} // namespace

class TestLateTicks : public QObject
{
    Q_OBJECT

private slots:
    void everyFrameTakenOnceInOrder_data();
    void everyFrameTakenOnceInOrder();
    void everyVideoFrameTakenOnceInOrder_data();
    void everyVideoFrameTakenOnceInOrder();
    void followingTick_data();
    void followingTick();
};

void TestLateTicks::everyFrameTakenOnceInOrder_data()
{
    // Milliseconds, each table taken in turn: how late each tick's timer
    // fires, how long each tick works, how late the camera makes each frame;
    // and where the camera's frame times fall between the ticks' frame times.
    QTest::addColumn<QVector<int>>("tickLate");
    QTest::addColumn<QVector<int>>("tickWork");
    QTest::addColumn<QVector<int>>("cameraLate");
    QTest::addColumn<int>("cameraPhaseMs");
    QTest::newRow("on time") << QVector<int>{0} << QVector<int>{5} << QVector<int>{0} << 16;
    QTest::newRow("ticks on the camera's frame times") << QVector<int>{0, 3, 0, 2} << QVector<int>{4}
                                                       << QVector<int>{2, 0, 1} << 0;
    QTest::newRow("a tick's merge runs past the next frame time")
        << QVector<int>{1} << QVector<int>{40, 6, 8, 5} << QVector<int>{0} << 10;
    QTest::newRow("loaded cores") << QVector<int>{3, 9, 0, 12, 4, 1} << QVector<int>{10, 28, 5, 20}
                                  << QVector<int>{0, 6, 2, 11} << 1;
    QTest::newRow("a neighbour takes the core by turns")
        << QVector<int>{0, 0, 24, 0, 18} << QVector<int>{25, 5, 25} << QVector<int>{8, 0} << 30;
}

// The camera keeps its own clock; each tick hands the frames made by its
// start over and takes one. The ticks' frame times follow the refresh clock.
void TestLateTicks::everyFrameTakenOnceInOrder()
{
    QFETCH(QVector<int>, tickLate);
    QFETCH(QVector<int>, tickWork);
    QFETCH(QVector<int>, cameraLate);
    QFETCH(int, cameraPhaseMs);
    FrameHandOver handOver;
    int made = 0;
    const auto madeAt = [&](int frame) { return cameraPhaseMs * kMs + frame * kPeriod + at(cameraLate, frame); };
    QVector<int> taken;
    qint64 frameTime = 0;
    qint64 end = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        const qint64 start = std::max(frameTime, end) + at(tickLate, tick);
        for (; madeAt(made) <= start; ++made)
            handOver.put(numbered(made));
        QImage frame;
        if (handOver.take(frame))
            taken.append(numberOf(frame));
        end = start + at(tickWork, tick);
        frameTime = RefreshPixmapWorker::followingTick(frameTime, end, kPeriod);
    }
    QVERIFY(!taken.isEmpty());
    for (int i = 1; i < taken.size(); ++i)
        QVERIFY2(taken.at(i) == taken.at(i - 1) + 1,
                 qPrintable(QStringLiteral("frame %1 followed by %2").arg(taken.at(i - 1)).arg(taken.at(i))));
    QCOMPARE(taken.first(), 0);
    QVERIFY2(made - taken.size() <= FrameHandOver::kKept, qPrintable(QString::number(made - taken.size())));
}

void TestLateTicks::everyVideoFrameTakenOnceInOrder_data()
{
    // Milliseconds, each table taken in turn: how late each tick's timer
    // fires and how long each tick works.
    QTest::addColumn<QVector<int>>("tickLate");
    QTest::addColumn<QVector<int>>("tickWork");
    QTest::newRow("on time") << QVector<int>{0} << QVector<int>{5};
    QTest::newRow("a tick's merge runs past the next frame time") << QVector<int>{1} << QVector<int>{40, 6, 8, 5};
    QTest::newRow("a tick now and then half a frame late") << QVector<int>{0, 0, 17, 0, 0, 9} << QVector<int>{6};
    QTest::newRow("a neighbour on the cores: ticks up to two frames late")
        << QVector<int>{0, 30, 0, 45, 10, 0, 66, 0, 0, 0, 0, 0} << QVector<int>{8, 20};
    QTest::newRow("a stall of four frame times") << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 133}
                                                 << QVector<int>{5};
}

// The player hands each frame over a lead before its time on the video's
// clock; each tick takes the oldest due by its own time, as the media source
// does. The ticks' frame times follow the refresh clock.
void TestLateTicks::everyVideoFrameTakenOnceInOrder()
{
    QFETCH(QVector<int>, tickLate);
    QFETCH(QVector<int>, tickWork);
    constexpr qint64 kLeewayUs = 17000;
    const qint64 lead = QtAV::AVPlayer::kVideoFramesAhead * kPeriod;
    FrameHandOver handOver(CVideoFrameFilter::kWaiting);
    int made = 0;
    QVector<int> taken;
    qint64 frameTime = 0;
    qint64 end = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        const qint64 start = std::max(frameTime, end) + at(tickLate, tick);
        for (; made * kPeriod - lead <= start; ++made)
            handOver.put(numbered(made), made * kPeriod / 1000);
        QImage frame;
        if (handOver.take(frame, start / 1000 + kLeewayUs))
            taken.append(numberOf(frame));
        end = start + at(tickWork, tick);
        frameTime = RefreshPixmapWorker::followingTick(frameTime, end, kPeriod);
    }
    QVERIFY(!taken.isEmpty());
    QCOMPARE(taken.first(), 0);
    for (int i = 1; i < taken.size(); ++i)
        QVERIFY2(taken.at(i) == taken.at(i - 1) + 1,
                 qPrintable(QStringLiteral("frame %1 followed by %2").arg(taken.at(i - 1)).arg(taken.at(i))));
    QVERIFY2(made - taken.size() <= CVideoFrameFilter::kWaiting, qPrintable(QString::number(made - taken.size())));
}

void TestLateTicks::followingTick_data()
{
    QTest::addColumn<qint64>("next");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("following");
    QTest::newRow("on time") << 0LL << 5 * kMs << kPeriod;
    QTest::newRow("just before the next frame time") << 0LL << kPeriod - 1 << kPeriod;
    QTest::newRow("past the next frame time: at once") << 0LL << kPeriod + 7 * kMs << kPeriod;
    QTest::newRow("moved ticks keep their move") << 8 * kMs << 20 * kMs << 8 * kMs + kPeriod;
    QTest::newRow("a stall: each frame time passed made up") << 0LL << 4 * kPeriod + kMs << kPeriod;
    QTest::newRow("a longer stall: its last four made up") << 0LL << 10 * kPeriod + kMs << 7 * kPeriod;
}

void TestLateTicks::followingTick()
{
    QFETCH(qint64, next);
    QFETCH(qint64, now);
    QFETCH(qint64, following);
    QCOMPARE(RefreshPixmapWorker::followingTick(next, now, kPeriod), following);
}

OCUVI_TEST_CLASS(TestLateTicks)
#include "tst_lateticks.moc"
