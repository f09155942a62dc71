#include "EngineStopWait.h"
#include "GlTestContext.h"
#include "MessageCapture.h"
#include "SceneManagerTestAccess.h"
#include "TestSuite.h"
#include "gl/GlShareLock.h"
#include "gl/TextureBuffer.h"
#include "scene/RecordFrameFeed.h"
#include "scene/SceneManager.h"
#include "scene/SceneMergeNotice.h"
#include "scene/SceneNv12Frames.h"
#include "vyoimage/SharedNv12Frame.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QReadWriteLock>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr int kChannel = 7;
const int kMergeGuardMs = TestSuite::guardMs(30000);

// A scene driven straight, with one channel that publishes a picture, and
// released whatever the test does.
struct SceneFixture
{
    SceneManager *scene = new SceneManager(0);
    std::shared_ptr<TextureBuffer> channel = std::make_shared<TextureBuffer>();

    explicit SceneFixture(int fps = 30)
    {
        scene->setFps(fps);
        scene->setChannelTexShare(false);
        scene->registerChannelBuffer(kChannel, channel);
    }
    ~SceneFixture()
    {
        if (!stopped)
            stop();
    }
    // The scene deletes itself on this thread's next event processing.
    bool stop()
    {
        scene->stop();
        stopped = waitStopped(scene);
        return stopped;
    }
    bool stopped = false;
    void show(const QColor &colour, int width = 64, int height = 36)
    {
        QImage picture(width, height, QImage::Format_RGBA8888);
        picture.fill(colour);
        channel->setPicture(picture);
    }
    void request(const QSize &size, bool withLayer = true, const QImage &drawing = QImage())
    {
        QList<_channel_merge_param> layers;
        if (withLayer)
            layers.append({kChannel, QRect(QPoint(0, 0), size), 0.0});
        scene->setMergeParams(layers, size.width(), size.height(), Qt::black, drawing);
    }
    // The studio asks for a merge on every tick; outputs come from merges. A
    // request that finds the scene as it was is handled without a merge, so
    // each tick waits for its request to be handled, not for a new picture.
    QImage mergeTicks(int ticks, const QSize &size, const QImage &drawing = QImage())
    {
        for (int tick = 0; tick < ticks; ++tick) {
            if (!requestHandled(size, drawing))
                return QImage();
        }
        QImage picture;
        scene->getMergeImg(picture);
        return picture;
    }
    // Asks for a merge and waits until the scene has handled it.
    bool requestHandled(const QSize &size, const QImage &drawing = QImage())
    {
        request(size, true, drawing);
        return scene->mergeNotice()->waitHandled(scene->newestRequest(), kMergeGuardMs);
    }
    // Waits for a published picture that is not the one given. The limit is
    // only a guard: a first merge at a large size takes seconds on a loaded
    // machine under the software renderer.
    QImage nextMerge(const QImage &previous = QImage(), int timeoutMs = kMergeGuardMs)
    {
        QElapsedTimer timer;
        timer.start();
        QImage picture;
        while (timer.elapsed() < timeoutMs) {
            if (scene->getMergeImg(picture) && picture.cacheKey() != previous.cacheKey())
                return picture;
            QThread::msleep(5);
        }
        return QImage();
    }
};

QRgb centre(const QImage &picture)
{
    return picture.pixel(picture.width() / 2, picture.height() / 2);
}

} // namespace

class TestSceneManager : public QObject
{
    Q_OBJECT

private slots:
    void nothingBeforeTheFirstMerge();
    void bounds_data();
    void bounds();
    void onlyTheNewestRequestIsDrawn();
    void greyOnceTheLayersGo();
    void pauseDropsRequestsKeepsPicture();
    void pauseWithSnapshot();
    void stopReleasesOnce();
    void recordingOutputAfterWarmUp();
    void drawingLayerOnlyInOutputs();
    void greyNv12FrameBeforeAnyMerge();
    void nv12FramesCarryConsecutivePts();
    void eachMergeReachesEveryOutputInOrder();
    void nv12FromPictureOrSharedTexture_data();
    void nv12FromPictureOrSharedTexture();
    void nv12SizesRefused_data();
    void nv12SizesRefused();
    void bgrCopyDuringSizeChanges();
    void readersNeverSeeATornOrChangingFrame();
    void heldFrameOutlivesTheScene();
    void lentNv12FramesComeBack_data();
    void lentNv12FramesComeBack();
    void stillSceneIsNotMergedAgain();
    void eachHandledRequestShowsItsPictures();
    void pausedSceneHandlesItsRequests();
    void clearSceneFrameNeedsItsContextCurrent();
};

void TestSceneManager::nothingBeforeTheFirstMerge()
{
    SceneFixture fixture;
    QImage picture;
    QVERIFY(!fixture.scene->getMergeImg(picture));
    QVERIFY(picture.isNull());
}

void TestSceneManager::bounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << true;
    QTest::newRow("1921x1080") << QSize(1921, 1080) << false;
    QTest::newRow("1080x1920") << QSize(1080, 1920) << true;
    QTest::newRow("1081x1920") << QSize(1081, 1920) << false;
    QTest::newRow("width 0") << QSize(0, 720) << false;
    QTest::newRow("2000x2000") << QSize(2000, 2000) << true;
    QTest::newRow("beyond the GPU") << QSize(100000, 100000) << false;
}

// A refused request is consumed without drawing; a later good one still is.
void TestSceneManager::bounds()
{
    QFETCH(QSize, size);
    QFETCH(bool, drawn);
    SceneFixture fixture;
    fixture.show(Qt::red);
    fixture.request(size);
    if (drawn) {
        const QImage picture = fixture.nextMerge();
        QCOMPARE(picture.size(), size);
        QCOMPARE(centre(picture), qRgb(255, 0, 0));
        return;
    }
    QVERIFY(fixture.nextMerge(QImage(), 300).isNull());
    fixture.request(QSize(320, 180));
    QCOMPARE(fixture.nextMerge().size(), QSize(320, 180));
}

// Requests that come while the scene merges wait in a queue of one, so only
// the newest of them is drawn. (That a request wakes the scene's sleep is the
// pacer's own test.)
void TestSceneManager::onlyTheNewestRequestIsDrawn()
{
    SceneFixture fixture(1);
    fixture.show(Qt::blue);
    fixture.request(QSize(160, 90));
    const QImage first = fixture.nextMerge();
    QCOMPARE(first.size(), QSize(160, 90));

    glShareLock().lockForWrite();   // the next merge blocks on the GL lock
    fixture.request(QSize(320, 180));
    QThread::msleep(200);
    fixture.request(QSize(480, 270));
    fixture.request(QSize(640, 360));
    glShareLock().unlock();
    QSet<int> widths;
    QElapsedTimer timer;
    timer.start();
    QImage picture;
    while (!widths.contains(640) && timer.elapsed() < kMergeGuardMs) {
        if (fixture.scene->getMergeImg(picture))
            widths.insert(picture.width());
        QThread::msleep(1);
    }
    QVERIFY(widths.contains(640));
    QVERIFY(!widths.contains(480));
}

void TestSceneManager::greyOnceTheLayersGo()
{
    SceneFixture fixture;
    fixture.show(Qt::green);
    fixture.request(QSize(320, 180));
    const QImage layered = fixture.nextMerge();
    QCOMPARE(centre(layered), qRgb(0, 255, 0));
    fixture.request(QSize(320, 180), false);
    QImage picture = fixture.nextMerge(layered);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.scene->getMergeImg(picture) && centre(picture) == qRgb(53, 53, 53), kMergeGuardMs);
    QCOMPARE(centre(layered), qRgb(0, 255, 0));   // a handed-out picture never changes
}

void TestSceneManager::pauseDropsRequestsKeepsPicture()
{
    SceneFixture fixture;
    fixture.show(Qt::red);
    fixture.request(QSize(320, 180));
    const QImage before = fixture.nextMerge();
    fixture.scene->pauseScene(true, NO_MERGE);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.scene->isPaused(), kMergeGuardMs);
    fixture.request(QSize(640, 360));
    QVERIFY(fixture.nextMerge(before, 300).isNull());
    QImage kept;
    QVERIFY(fixture.scene->getMergeImg(kept));
    QCOMPARE(kept.cacheKey(), before.cacheKey());

    fixture.scene->pauseScene(false, NO_MERGE);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.scene->isPaused(), kMergeGuardMs);
    fixture.request(QSize(640, 360));
    QCOMPARE(fixture.nextMerge(before).size(), QSize(640, 360));
}

// A pause of kind 6 merges on until the merger hands over the channels'
// pictures for the scene-switch transition, then idles.
void TestSceneManager::pauseWithSnapshot()
{
    SceneFixture fixture;
    fixture.show(Qt::red, 32, 18);
    fixture.request(QSize(320, 180));
    fixture.nextMerge();
    QList<_channel_ani_param> snapshot;
    QVERIFY(!fixture.scene->getSrcChannelImgs(snapshot));
    fixture.scene->pauseScene(true, PAUSE_WITH_LAST_FRAME);
    QTRY_COMPARE_WITH_TIMEOUT(SceneManagerTestAccess::mergeType(*fixture.scene), int(NO_MERGE), kMergeGuardMs);
    QVERIFY(fixture.scene->isPaused());
    QVERIFY(fixture.scene->getSrcChannelImgs(snapshot));
    QCOMPARE(snapshot.size(), 1);
    QCOMPARE(snapshot.first().channelId, kChannel);
    QCOMPARE(snapshot.first().area, QRect(0, 0, 320, 180));
    QCOMPARE(snapshot.first().picture.pixel(0, 0), qRgb(255, 0, 0));
}

void TestSceneManager::stopReleasesOnce()
{
    QPointer<SceneManager> scene = new SceneManager(4);
    scene->stop();
    scene->stop();
    QVERIFY(waitStopped(scene.data()));
    QVERIFY(!scene->waitThreadStop());   // released once only
    QTRY_VERIFY_WITH_TIMEOUT(scene.isNull(), kMergeGuardMs);
}

void TestSceneManager::recordingOutputAfterWarmUp()
{
    SceneFixture fixture;
    fixture.show(Qt::red);
    fixture.request(QSize(320, 180));
    fixture.nextMerge();
    QImage output;
    fixture.scene->startGenBgr(true, false);
    QVERIFY(!fixture.scene->getOutputBgr(output));   // the first two pictures are never delivered
    fixture.mergeTicks(4, QSize(320, 180));
    // The scene thread stores the recording picture just after it publishes the merge.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.scene->getOutputBgr(output), kMergeGuardMs);
    QCOMPARE(output.size(), QSize(320, 180));
    QCOMPARE(output.format(), QImage::Format_BGR888);
    QCOMPARE(centre(output), qRgb(255, 0, 0));
    fixture.scene->stopGenBgr();
    QVERIFY(!fixture.scene->getOutputBgr(output));
    fixture.scene->startGenBgr(false, false);
    QVERIFY(!fixture.scene->getOutputBgr(output));
}

// The studio draws the board over its preview itself; recordings and the
// virtual camera get it drawn in.
void TestSceneManager::drawingLayerOnlyInOutputs()
{
    SceneFixture fixture;
    fixture.show(Qt::red);
    QImage drawing(320, 180, QImage::Format_RGBA8888);
    drawing.fill(Qt::transparent);
    for (int x = 150; x < 170; ++x)
        for (int y = 80; y < 100; ++y)
            drawing.setPixelColor(x, y, Qt::blue);
    fixture.scene->startGenBgr(true, false);
    fixture.scene->transBgr2Yuv(320, 180, OUT_BGR);
    fixture.mergeTicks(4, QSize(320, 180), drawing);
    QImage output;
    QVERIFY(fixture.scene->getOutputBgr(output));
    QCOMPARE(centre(output), qRgb(0, 0, 255));
    QCOMPARE(output.pixel(10, 10), qRgb(255, 0, 0));
    QImage preview;
    QVERIFY(fixture.scene->getMergeImg(preview));
    QCOMPARE(centre(preview), qRgb(255, 0, 0));

    std::vector<uchar> bgr(320 * 180 * 3, 0);
    fixture.scene->getYuvFrame(bgr.data(), 320, 180);
    const size_t middle = (size_t(90) * 320 + 160) * 3;
    QCOMPARE(int(bgr[middle]), 255);   // blue first in BGR order
    QCOMPARE(int(bgr[middle + 2]), 0);
}

void TestSceneManager::greyNv12FrameBeforeAnyMerge()
{
    MessageCapture messages;
    SceneFixture fixture;
    fixture.scene->transBgr2Yuv(1920, 1080, OUT_NV12);
    std::vector<uchar> frame(3110400, 0);
    fixture.scene->getYuvFrame(frame.data(), 1920, 1080);
    QCOMPARE(int(frame.front()), 53);
    QCOMPARE(int(frame[1920 * 1080 - 1]), 53);
    QCOMPARE(int(frame[1920 * 1080]), 128);
    QCOMPARE(int(frame.back()), 128);

    std::vector<uchar> small(1280 * 720 * 3 / 2, 7);
    fixture.scene->getYuvFrame(small.data(), 1280, 720);
    QCOMPARE(messages.count(QStringLiteral("!!!requset width not equal to frame width")), 1);
    QVERIFY(std::all_of(small.begin(), small.end(), [](uchar byte) { return byte == 7; }));
}

namespace {
bool nextNv12Frame(SceneManager *scene, AVFrame **copy, const std::vector<qint64> &stamps)
{
    scene->getYuvAvFrame(copy);
    return *copy && (stamps.empty() || (*copy)->pts != stamps.back());
}
}

void TestSceneManager::nv12FramesCarryConsecutivePts()
{
    SceneFixture fixture;
    fixture.scene->transBgr2Yuv(320, 180, OUT_NV12);
    AVFrame *copy = nullptr;
    std::vector<qint64> stamps;
    QImage previous;
    for (int tick = 0; tick < 3; ++tick) {
        // A new picture each tick, ending on white: a still scene makes no new frame.
        fixture.show(QColor(255, 255, 253 + tick));
        fixture.request(QSize(320, 180));
        previous = fixture.nextMerge(previous);
        QVERIFY(!previous.isNull());
        // The NV12 copy is converted aside and swapped in a little after the merged picture.
        QTRY_VERIFY_WITH_TIMEOUT(nextNv12Frame(fixture.scene, &copy, stamps), TestSuite::guardMs(30000));
        QCOMPARE(copy->pkt_dts, copy->pts);
        stamps.push_back(copy->pts);
    }
    QCOMPARE(int(copy->data[0][0]), 235);   // white
    av_freep(&copy->data[0]);
    av_frame_free(&copy);
    for (size_t i = 1; i < stamps.size(); ++i)
        QVERIFY(stamps[i] > stamps[i - 1]);
    uchar buffer[320 * 180 * 3 / 2];
    int width = 0;
    int height = 0;
    QVERIFY(fixture.scene->getOutputYuv(buffer, width, height));
    QCOMPARE(QSize(width, height), QSize(320, 180));
    fixture.request(QSize(640, 360));
    fixture.nextMerge(previous);
    QVERIFY(!fixture.scene->getOutputYuv(buffer, width, height));   // the last request's width differs
}

// One merge a tick feeds the preview, the virtual camera and the recording:
// each output gets every tick's picture, once and in order (the recording
// from its third picture on), and the recording the virtual camera's very
// frame of it, so the recorder need not convert it again; a frame the
// recording still holds is never written again, however many ticks follow.
void TestSceneManager::eachMergeReachesEveryOutputInOrder()
{
    SceneFixture fixture;
    QMutex recordedLock;
    QList<QRgb> recorded;
    QList<int> recordedLumas;
    QList<qint64> recordedNumbers;
    std::vector<std::shared_ptr<const AVFrame>> held;
    const auto feed = std::make_shared<RecordFrameFeed>();
    feed->setSink([&](const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12, qint64) {
        QMutexLocker lock(&recordedLock);
        recorded.append(centre(picture));
        recordedLumas.append(nv12 ? nv12->bytes()[90 * nv12->width() + 160] : -1);
        recordedNumbers.append(nv12 ? nv12->number() : -1);
        held.push_back(SharedNv12Frame::planesOf(nv12));
    });
    fixture.scene->setRecordFeed(feed);
    fixture.scene->startGenBgr(true, false);
    fixture.scene->transBgr2Yuv(320, 180, OUT_NV12);

    const QList<int> greys{20, 40, 60, 80, 100, 120, 140, 160, 180, 200};
    QList<QRgb> expected;
    QList<int> expectedLumas;
    QList<QRgb> previewed;
    QList<int> lumas;
    QImage previous;
    AVFrame *copy = nullptr;
    std::vector<qint64> stamps;
    // The grey frame a camera shows before the first merge is not a tick's.
    fixture.scene->getYuvAvFrame(&copy);
    if (copy)
        stamps.push_back(copy->pts);
    for (const int grey : greys) {
        fixture.show(QColor(grey, grey, grey));
        fixture.request(QSize(320, 180));
        previous = fixture.nextMerge(previous);
        QVERIFY(!previous.isNull());
        previewed.append(centre(previous));
        QTRY_VERIFY_WITH_TIMEOUT(nextNv12Frame(fixture.scene, &copy, stamps), TestSuite::guardMs(30000));
        stamps.push_back(copy->pts);
        lumas.append(copy->data[0][90 * copy->linesize[0] + 160]);
        expected.append(qRgb(grey, grey, grey));
        expectedLumas.append(qRound(16 + 219.0 * grey / 255));
    }
    av_freep(&copy->data[0]);
    av_frame_free(&copy);
    QCOMPARE(previewed, expected);
    QCOMPARE(lumas, expectedLumas);
    const QList<QRgb> expectedRecorded = expected.mid(2);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QMutexLocker lock(&recordedLock);
            return recorded.size() >= expectedRecorded.size();
        }(),
        kMergeGuardMs);
    fixture.scene->setRecordFeed(nullptr);
    QMutexLocker lock(&recordedLock);
    QCOMPARE(recorded, expectedRecorded);
    QCOMPARE(recordedLumas, expectedLumas.mid(2));
    QCOMPARE(recordedNumbers, QList<qint64>(stamps.end() - recordedNumbers.size(), stamps.end()));
    QList<int> heldLumas;
    for (const std::shared_ptr<const AVFrame> &frame : held)
        heldLumas.append(frame ? frame->data[0][90 * frame->linesize[0] + 160] : -1);
    QCOMPARE(heldLumas, expectedLumas.mid(2));
}

void TestSceneManager::nv12FromPictureOrSharedTexture_data()
{
    QTest::addColumn<bool>("sharedTexture");
    QTest::newRow("picture") << false;
    QTest::newRow("shared texture") << true;
}

// Red converts to Y 63, U 102, V 240 (BT.709) on either road to the transcoder.
void TestSceneManager::nv12FromPictureOrSharedTexture()
{
    QFETCH(bool, sharedTexture);
    SceneFixture fixture;
    fixture.scene->setYuvTexShare(sharedTexture);
    fixture.show(Qt::red);
    fixture.scene->transBgr2Yuv(320, 180, OUT_NV12);
    std::vector<uchar> frame(320 * 180 * 3 / 2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            fixture.request(QSize(320, 180));
            QThread::msleep(20);
            fixture.scene->getYuvFrame(frame.data(), 320, 180);
            return frame[90 * 320 + 160] != SceneManager::kGrey;
        }(),
        10000);
    const size_t chroma = 320 * 180 + 45 * 320 + 160;
    QVERIFY(qAbs(int(frame[90 * 320 + 160]) - 63) <= 1);
    QVERIFY(qAbs(int(frame[chroma]) - 102) <= 1);
    QVERIFY(qAbs(int(frame[chroma + 1]) - 240) <= 1);
}

void TestSceneManager::nv12SizesRefused_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("width not a multiple of 4") << QSize(322, 180);
    QTest::newRow("odd height") << QSize(320, 181);
    QTest::newRow("negative") << QSize(-4, 180);
}

void TestSceneManager::nv12SizesRefused()
{
    QFETCH(QSize, size);
    MessageCapture messages;
    SceneFixture fixture;
    fixture.scene->transBgr2Yuv(size.width(), size.height(), OUT_NV12);
    QCOMPARE(messages.count(QStringLiteral("[SceneManager::transBgr2Yuv] refused frame size")), 1);
    AVFrame *copy = nullptr;
    fixture.scene->getYuvAvFrame(&copy);
    QVERIFY(!copy);
}

// The BGR copy of the virtual camera races the loop's read-backs and size
// changes; it must only ever see whole pictures.
void TestSceneManager::bgrCopyDuringSizeChanges()
{
    SceneFixture fixture;
    fixture.show(Qt::red);
    fixture.scene->transBgr2Yuv(320, 180, OUT_BGR);
    std::atomic<bool> running{true};
    std::atomic<int> copies{0};
    std::unique_ptr<QThread> reader(QThread::create([&] {
        std::vector<uchar> buffer(640 * 360 * 3);
        while (running) {
            fixture.scene->getYuvFrame(buffer.data(), 320, 180);
            fixture.scene->getYuvFrame(buffer.data(), 640, 360);
            ++copies;
        }
    }));
    reader->start();
    QImage previous;
    for (int i = 0; i < 20; ++i) {
        fixture.request(i % 2 ? QSize(640, 360) : QSize(320, 180));
        previous = fixture.nextMerge(previous);
        QVERIFY(!previous.isNull());
    }
    running = false;
    QVERIFY(reader->wait(TestSuite::guardMs(30000)));
    QVERIFY(copies > 0);
}

namespace {
constexpr int kReadWidth = 320;
constexpr int kReadHeight = 180;

// The frame's number is its luma level; each tick shows the next one.
int lumaOfTick(int tick)
{
    return 40 + (tick % 8) * 20;
}

// The luma down the middle column, away from the edges; -1 when the rows
// differ, as in a frame written while it was read.
int uniformLuma(const uchar *luma)
{
    const int first = luma[8 * kReadWidth + kReadWidth / 2];
    for (int row = 8; row < kReadHeight - 8; ++row) {
        if (luma[row * kReadWidth + kReadWidth / 2] != first)
            return -1;
    }
    return first;
}

struct FrameReads
{
    int shared = 0;
    int copied = 0;
    int torn = 0;
    int changedWhileHeld = 0;
    QSet<qint64> numbers;
};
}

// The virtual camera holds a published frame while the scene goes on making
// new ones, and copies frames out: neither ever shows two pictures at once,
// and a held frame keeps its bytes.
void TestSceneManager::readersNeverSeeATornOrChangingFrame()
{
    SceneFixture fixture;
    fixture.scene->transBgr2Yuv(kReadWidth, kReadHeight, OUT_NV12);
    std::atomic<bool> running{true};
    FrameReads reads;
    std::unique_ptr<QThread> reader(QThread::create([&] {
        std::vector<uchar> copy(kReadWidth * kReadHeight * 3 / 2);
        std::shared_ptr<const SharedNv12Frame> held;
        int heldLuma = -1;
        while (running) {
            if (held && uniformLuma(held->bytes()) != heldLuma)
                ++reads.changedWhileHeld;
            held = fixture.scene->yuvFrame();
            heldLuma = held ? uniformLuma(held->bytes()) : -1;
            reads.torn += held && heldLuma < 0 ? 1 : 0;
            if (held) {
                ++reads.shared;
                reads.numbers.insert(held->number());
            }
            fixture.scene->getYuvFrame(copy.data(), kReadWidth, kReadHeight);
            reads.torn += uniformLuma(copy.data()) < 0 ? 1 : 0;
            ++reads.copied;
        }
    }));
    reader->start();
    QImage previous;
    for (int tick = 0; tick < 24; ++tick) {
        const int luma = lumaOfTick(tick);
        fixture.show(QColor(luma, luma, luma));
        fixture.request(QSize(kReadWidth, kReadHeight));
        previous = fixture.nextMerge(previous);
        QVERIFY(!previous.isNull());
    }
    running = false;
    QVERIFY(reader->wait(TestSuite::guardMs(30000)));
    QVERIFY(reads.shared > 0);
    QVERIFY(reads.copied > 0);
    QCOMPARE(reads.torn, 0);
    QCOMPARE(reads.changedWhileHeld, 0);
    QVERIFY2(reads.numbers.size() > 2, "the reader saw the frames change");
}

// A frame taken before the scene stops stays whole and readable; a fetch
// after the stop finds none and leaves the caller's buffer as it was.
void TestSceneManager::heldFrameOutlivesTheScene()
{
    SceneFixture fixture;
    fixture.scene->transBgr2Yuv(kReadWidth, kReadHeight, OUT_NV12);
    fixture.show(Qt::red);
    std::shared_ptr<const SharedNv12Frame> held;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            fixture.request(QSize(kReadWidth, kReadHeight));
            QThread::msleep(20);
            held = fixture.scene->yuvFrame();
            return held && uniformLuma(held->bytes()) != SceneManager::kGrey;
        }(),
        kMergeGuardMs);
    const qint64 number = held->number();
    const QByteArray before(reinterpret_cast<const char *>(held->bytes()), held->byteCount());
    QVERIFY(fixture.stop());

    QVERIFY(!fixture.scene->yuvFrame());
    std::vector<uchar> buffer(kReadWidth * kReadHeight * 3 / 2, 7);
    fixture.scene->getYuvFrame(buffer.data(), kReadWidth, kReadHeight);
    QVERIFY(std::all_of(buffer.begin(), buffer.end(), [](uchar byte) { return byte == 7; }));
    AVFrame *copy = nullptr;
    fixture.scene->getYuvAvFrame(&copy);
    QVERIFY(!copy);

    QCOMPARE(held->number(), number);
    QVERIFY(qAbs(uniformLuma(held->bytes()) - 63) <= 1);   // red
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(held->bytes()), held->byteCount()), before);
}


// Requests that find nothing new leave every output as it was: the same
// picture, no new NV12 frame; a new picture is merged at once.
void TestSceneManager::lentNv12FramesComeBack_data()
{
    QTest::addColumn<int>("behind");   // the ticks a reader holds each frame
    QTest::addColumn<int>("alive");    // frames there at most
    QTest::newRow("no reader") << 0 << 5;
    QTest::newRow("a recorder a quarter second behind") << 8 << 10;
    QTest::newRow("a recorder half a second behind") << 15 << 20;
}

// A recorder that lags holds the frames it has not encoded yet; each one it
// lets go is converted into again, so the scene makes no new frame after
// the first wait and frees none, and once the recorder caught up only the
// recent frames and the spares stay.
void TestSceneManager::lentNv12FramesComeBack()
{
    QFETCH(int, behind);
    QFETCH(int, alive);
    SceneNv12Frames frames;
    QVERIFY(frames.install(SharedNv12Frame::filled(64, 36, 16)));
    std::map<const SharedNv12Frame *, std::weak_ptr<SharedNv12Frame>> made;
    std::deque<std::shared_ptr<const SharedNv12Frame>> held;
    const auto tick = [&](bool holding) {
        std::shared_ptr<SharedNv12Frame> next = frames.takeSpare(64, 36);
        made.emplace(next.get(), next);
        frames.publish(std::move(next));
        if (holding)
            held.push_back(frames.newest());
        while (int(held.size()) > (holding ? behind : 0))
            held.pop_front();
    };
    const auto living = [&made] {
        return int(std::count_if(made.begin(), made.end(), [](const auto &frame) { return !frame.second.expired(); }));
    };
    for (int i = 0; i < 90; ++i)
        tick(true);
    QCOMPARE(living(), int(made.size()));   // none freed while it lags
    QVERIFY2(living() <= alive, qPrintable(QString::number(living())));
    for (int i = 0; i < 10; ++i)
        tick(false);
    QVERIFY(living() <= int(SceneNv12Frames::kSpareFrames) + 4);
}

void TestSceneManager::stillSceneIsNotMergedAgain()
{
    SceneFixture fixture;
    const QSize size(160, 90);
    fixture.scene->transBgr2Yuv(size.width(), size.height(), OUT_NV12);
    fixture.show(Qt::blue);
    const QImage merged = fixture.mergeTicks(1, size);
    QVERIFY(!merged.isNull());
    // The merge's own frame, not the unnumbered grey one, which is there at
    // once and replaced a little after the merged picture.
    AVFrame *frame = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((fixture.scene->getYuvAvFrame(&frame), frame && frame->pts != AV_NOPTS_VALUE),
                             kMergeGuardMs);
    const qint64 stamp = frame->pts;
    for (int tick = 0; tick < 5; ++tick) {
        QVERIFY(fixture.requestHandled(size));
        QImage picture;
        QVERIFY(fixture.scene->getMergeImg(picture));
        QCOMPARE(picture.cacheKey(), merged.cacheKey());
        fixture.scene->getYuvAvFrame(&frame);
        QCOMPARE(frame->pts, stamp);
    }
    fixture.show(Qt::red);
    QVERIFY(fixture.requestHandled(size));
    QImage picture;
    QVERIFY(fixture.scene->getMergeImg(picture));
    QVERIFY(picture.cacheKey() != merged.cacheKey());
    QCOMPARE(QColor(centre(picture)), QColor(Qt::red));
    av_freep(&frame->data[0]);
    av_frame_free(&frame);
}

// One clock: a picture handed over before a request is in the merge that
// answers it, every time, in order.
void TestSceneManager::eachHandledRequestShowsItsPictures()
{
    SceneFixture fixture;
    const QSize size(64, 36);
    for (int step = 1; step <= 30; ++step) {
        fixture.show(QColor(step * 8, 255 - step * 8, 40));
        QVERIFY(fixture.requestHandled(size));
        QImage picture;
        QVERIFY(fixture.scene->getMergeImg(picture));
        QCOMPARE(QColor(centre(picture)), QColor(step * 8, 255 - step * 8, 40));
    }
}

// A paused scene drops its requests and says so: nobody waits for it.
void TestSceneManager::pausedSceneHandlesItsRequests()
{
    SceneFixture fixture;
    fixture.show(Qt::green);
    QVERIFY(!fixture.mergeTicks(1, QSize(64, 36)).isNull());
    fixture.scene->pauseScene(true, NO_MERGE);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.scene->isPaused(), kMergeGuardMs);
    for (int tick = 0; tick < 3; ++tick)
        QVERIFY(fixture.requestHandled(QSize(64, 36)));
}

// The scene's shared textures go with the context registered for the scene,
// and only where that context is current: elsewhere its GL calls would land
// in another context or none.
void TestSceneManager::clearSceneFrameNeedsItsContextCurrent()
{
    SceneFixture fixture;
    TextureBuffer *buffer = SceneManagerTestAccess::sceneTextureBuffer(*fixture.scene);
    MessageCapture messages;
    fixture.scene->clearSceneFrame();
    QCOMPARE(messages.count(QStringLiteral("clearSceneFrame")), 0);

    GlTestContext gl;
    QVERIFY(gl.isValid());
    QVERIFY(gl.makeCurrent());
    buffer->setContext(fixture.scene->sceneId(), gl.context());
    buffer->createSharedTextures(gl.context(), 16, 8);
    gl.doneCurrent();
    fixture.scene->clearSceneFrame();
    QCOMPARE(messages.count(QStringLiteral("is not current on this thread")), 1);
    int width = 0;
    int height = 0;
    buffer->secondTextureSize(width, height);
    QCOMPARE(QSize(width, height), QSize(16, 8));

    QVERIFY(gl.makeCurrent());
    fixture.scene->clearSceneFrame();
    buffer->secondTextureSize(width, height);
    QCOMPARE(QSize(width, height), QSize(0, 0));
    gl.doneCurrent();
}

OCUVI_TEST_CLASS(TestSceneManager)
#include "tst_scenemanager.moc"
