// The composed-output recorder: the scene's merged pictures go to the camera
// library's recorder every 50 ms, its reports come back unchanged, and the
// feed tick never processes events itself.
#include "ImgManager.h"
#include "PlayerAVRecorder.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"
#include "recorder/CamRecorder.h"

#include "MessageCapture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

extern "C" {
#include <libavutil/frame.h>
}

// The encoder a camera recorder drives and the scene it feeds, -1 for none.
class CamRecorderTestAccess
{
public:
    // Lets a test emit the inner recorder's signals by hand, or watch the picture its first-frame
    // signal carries.
    static PlayerAVRecorder *recorder(const CamRecorder &recorder) { return recorder.m_recorder; }
    static int feedScene(const CamRecorder &recorder) { return recorder.m_feedScene; }
};

namespace {

// An upper limit only: the waits return as soon as their condition holds.
const int kRecorderTimeoutMs = TestSuite::guardMs(30000);
const QString kEngine = QStringLiteral("LumetraCam");
// A profile that start() accepts, whose first frame comes out at 1280 x 720. The tests that want a
// refusal pass "no-such" instead.
const QString kProfile = QStringLiteral("hd720_30");

// A scene whose merge has published its grey picture; -1 when none came.
int sceneWithPicture(ImgManager &registry)
{
    const int scene = registry.genSceneFilters();
    // Merged from no channels at all, so no camera or frame source is needed for a picture.
    registry.mergeImages(scene, {}, 1280, 720, Qt::black, QImage(), QImage());
    QImage picture;
    // The picture need not be there when mergeImages() returns, so it is polled for. The wait runs
    // the event loop, which matters to callers that post events of their own.
    return QTest::qWaitFor([&] { return registry.getMergeImg(scene, picture); }, kRecorderTimeoutMs) ? scene : -1;
}

} // namespace

class TestCamRecorder : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutFeeding_data();
    void startsWithoutFeeding();
    void secondStartReplacesTheFeed();
    void stopWithoutStart();
    void tickFeedsOnlyKnownScenes();
    void tickProcessesNoEvents();
    void recorderSignalsComeBack();
    void recordsTheScenesPictures();
    void decodedFramesAreRecordedAsPictures();
};

// Either lack is enough to leave the feed off: no scene although there is a registry, or a scene
// number with no registry to look it up in.
void TestCamRecorder::startsWithoutFeeding_data()
{
    QTest::addColumn<bool>("withRegistry");
    QTest::addColumn<int>("scene");
    QTest::newRow("scene -1") << true << -1;
    QTest::newRow("no registry") << false << 0;
}

// A refused profile keeps the recorder idle: only the feed is looked at.
void TestCamRecorder::startsWithoutFeeding()
{
    QFETCH(bool, withRegistry);
    QFETCH(int, scene);
    ImgManager registry;
    CamRecorder recorder(withRegistry ? &registry : nullptr);
    QCOMPARE(recorder.start(scene, QStringLiteral("/nonexistent/a.mp4"), kEngine, QStringLiteral("no-such"), true,
                            false),
             int(VyoCameraErrorBadProfile));
    QCOMPARE(CamRecorderTestAccess::feedScene(recorder), -1);
    // The feed's timer is a child of the recorder, so having no QTimer child means that no feed
    // was set up.
    QVERIFY(recorder.findChildren<QTimer *>().isEmpty());
    QVERIFY(!recorder.feedMergedPicture(scene));
}

void TestCamRecorder::secondStartReplacesTheFeed()
{
    ImgManager registry;
    CamRecorder recorder(&registry);
    // The unknown profile is refused here too and the results are ignored: the feed is taken up
    // even when the encoder does not start.
    recorder.start(3, QString(), kEngine, QStringLiteral("no-such"), true, false);
    recorder.start(5, QString(), kEngine, QStringLiteral("no-such"), true, false);
    QCOMPARE(CamRecorderTestAccess::feedScene(recorder), 5);
    // The second start must not leave the first one's timer behind, or the scene would be fed
    // twice in each interval.
    QCOMPARE(recorder.findChildren<QTimer *>().size(), 1);
    // A start without a scene leaves the running feed alone: it stays on scene 5 with its one
    // timer active.
    recorder.start(-1, QString(), kEngine, QStringLiteral("no-such"), true, false);
    QCOMPARE(CamRecorderTestAccess::feedScene(recorder), 5);
    QCOMPARE(recorder.findChildren<QTimer *>().size(), 1);
    QVERIFY(recorder.findChildren<QTimer *>().first()->isActive());
}

void TestCamRecorder::stopWithoutStart()
{
    CamRecorder recorder(nullptr);
    QueuedSignalSpy closed(&recorder, &CamRecorder::closed);
    // Stopping an idle recorder counts as success and reports no closing.
    QCOMPARE(recorder.stop(), 0);
    QCOMPARE(CamRecorderTestAccess::feedScene(recorder), -1);
    QCOMPARE(closed.count(), 0);
}

void TestCamRecorder::tickFeedsOnlyKnownScenes()
{
    ImgManager registry;
    const int scene = sceneWithPicture(registry);
    CamRecorder recorder(&registry);
    QVERIFY(recorder.feedMergedPicture(scene));
    // Asked before the next scene is generated below, in case that one is given this very number.
    QVERIFY(!recorder.feedMergedPicture(scene + 1));
    // A scene that has merged nothing yet has no picture.
    QVERIFY(!recorder.feedMergedPicture(registry.genSceneFilters()));
}

// An event posted before the tick waits for the thread's own loop.
void TestCamRecorder::tickProcessesNoEvents()
{
    ImgManager registry;
    // Has to come before the event is posted, because its wait runs the event loop and would
    // deliver the event early.
    const int scene = sceneWithPicture(registry);
    CamRecorder recorder(&registry);
    bool delivered = false;
    // A queued call runs only when the recorder's thread gets back to its event loop, so the flag
    // turns true early if the tick processes events itself.
    QMetaObject::invokeMethod(&recorder, [&] { delivered = true; }, Qt::QueuedConnection);
    QVERIFY(recorder.feedMergedPicture(scene));
    // The tick that finds no picture is covered as well as the one that feeds.
    QVERIFY(!recorder.feedMergedPicture(scene + 1));
    QVERIFY(!delivered);
    // This wait does run the loop, and proves that the event had been pending and was not lost.
    QTRY_VERIFY(delivered);
}

void TestCamRecorder::recorderSignalsComeBack()
{
    CamRecorder recorder(nullptr);
    // No recording is started: the inner recorder's signals are emitted directly, and the outer
    // ones must follow.
    PlayerAVRecorder *inner = CamRecorderTestAccess::recorder(recorder);
    QSignalSpy failed(&recorder, &CamRecorder::failed);
    QSignalSpy pushing(&recorder, &CamRecorder::pushing);
    QSignalSpy firstFrame(&recorder, &CamRecorder::firstVideoFrameWritten);
    QSignalSpy closed(&recorder, &CamRecorder::closed);
    QSignalSpy capture(&recorder, &CamRecorder::aCaptureExcept);
    QSignalSpy open(&recorder, &CamRecorder::aOpenExcept);
    QSignalSpy micData(&recorder, &CamRecorder::aMicDataExcept);
    QSignalSpy output(&recorder, &CamRecorder::aCheckOutput);
    emit inner->failed(VyoCameraErrorFileWrite, 1);
    emit inner->pushing(2, 345);
    emit inner->firstVideoFrameFinished(QImage(4, 4, QImage::Format_BGR888));
    emit inner->closed(1);
    emit inner->aCaptureExcept();
    emit inner->aOpenExcept();
    emit inner->aMicDataExcept();
    emit inner->aCheckOutput();
    // The counts are read with no event loop run since the emits, so the signals have to be passed
    // on directly, not queued.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<_VyoCameraError>(), VyoCameraErrorFileWrite);
    QCOMPARE(pushing.count(), 1);
    // Both arguments must arrive unchanged and in their order.
    QCOMPARE(pushing.first(), (QList<QVariant>{2, 345}));
    for (QSignalSpy *spy : {&firstFrame, &closed, &capture, &open, &micData, &output})
        QCOMPARE(spy->count(), 1);
}

// A real recording of the scene's grey picture: the first frame written is
// the scene's, and the file holds it.
void TestCamRecorder::recordsTheScenesPictures()
{
    // Declared first, so the folder is removed last, after the recorder that writes into it is
    // gone.
    QTemporaryDir dir;
    ImgManager registry;
    const int scene = sceneWithPicture(registry);
    CamRecorder recorder(&registry);
    // The spies are connected before start(), so that not even an early signal is missed. The
    // inner signal is watched for the picture it carries.
    QueuedSignalSpy firstFrame(CamRecorderTestAccess::recorder(recorder), &PlayerAVRecorder::firstVideoFrameFinished);
    QueuedSignalSpy written(&recorder, &CamRecorder::firstVideoFrameWritten);
    QueuedSignalSpy closed(&recorder, &CamRecorder::closed);
    const QString path = dir.filePath(QStringLiteral("scene.mp4"));
    QCOMPARE(recorder.start(scene, path, kEngine, kProfile, true, false), 0);
    QCOMPARE(CamRecorderTestAccess::feedScene(recorder), scene);
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, kRecorderTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(firstFrame.count(), 1, kRecorderTimeoutMs);
    const QImage frame = firstFrame.first().first().value<QImage>();
    QCOMPARE(frame.size(), QSize(1280, 720));
    const QColor centre = frame.pixelColor(640, 360);
    // The scene's grey is 53, and the margin of 2 lets red and green lie between 51 and 55.
    QVERIFY2(qAbs(centre.red() - 53) <= 2 && qAbs(centre.green() - 53) <= 2, qPrintable(centre.name()));
    QCOMPARE(recorder.stop(), 0);
    // The file is measured only after closed has come, not as soon as stop() returns.
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kRecorderTimeoutMs);
    QVERIFY(QFileInfo(path).size() > 0);
}

// A decoded frame reaches the recorder as its BGR picture; no frame, or one
// of no size, is dropped with a line.
void TestCamRecorder::decodedFramesAreRecordedAsPictures()
{
    QTemporaryDir dir;
    CamRecorder recorder(nullptr);
    QueuedSignalSpy firstFrame(CamRecorderTestAccess::recorder(recorder), &PlayerAVRecorder::firstVideoFrameFinished);
    QueuedSignalSpy closed(&recorder, &CamRecorder::closed);
    // With scene -1 and no registry there is no feed, so the pictures recorded can only come from
    // updateSrcFrame().
    QCOMPARE(recorder.start(-1, dir.filePath(QStringLiteral("frames.mp4")), kEngine, kProfile, true, false), 0);

    MessageCapture messages;
    recorder.updateSrcFrame(nullptr);
    // A newly allocated frame has width and height 0 and no buffers, which makes it the second of
    // the two frames dropped.
    AVFrame *frame = av_frame_alloc();
    recorder.updateSrcFrame(frame);
    QCOMPARE(messages.count(QStringLiteral("no frame to record")), 2);

    // Red in YUV 4:2:0 (BT.601, as swscale reads an untagged frame).
    frame->format = AV_PIX_FMT_YUV420P;
    // 64 x 36 has the same 16:9 shape as 1280 x 720. The format and both sizes must be set before
    // av_frame_get_buffer(), which works out the planes from them.
    frame->width = 64;
    frame->height = 36;
    QVERIFY(av_frame_get_buffer(frame, 0) == 0);
    // Y, U and V in limited range: Y 81 gives about 76, V 240 adds about 179 to red, and green and
    // blue come out near 0, so the colour is about (254, 0, 0).
    const int values[3] = {81, 90, 240};
    for (int plane = 0; plane < 3; ++plane) {
        // 4:2:0 halves the chroma planes' height: 36 rows for Y, 18 each for U and V.
        const int rows = plane ? frame->height / 2 : frame->height;
        for (int row = 0; row < rows; ++row)
            memset(frame->data[plane] + row * frame->linesize[plane], values[plane], size_t(frame->linesize[plane]));
    }
    recorder.updateSrcFrame(frame);
    // Freed as soon as the call returns, so the recorder must not count on the caller's frame
    // afterwards. The call also sets the pointer to null.
    av_frame_free(&frame);
    QTRY_COMPARE_WITH_TIMEOUT(firstFrame.count(), 1, kRecorderTimeoutMs);
    const QImage picture = firstFrame.first().first().value<QImage>();
    // The middle is taken from the picture's own size, since the recorded picture need not be 64 x
    // 36.
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // Wide limits, as scaling and colour conversion may shift the values; they still tell red from
    // a picture with red and blue swapped.
    QVERIFY2(centre.red() > 220 && centre.green() < 40 && centre.blue() < 40, qPrintable(centre.name()));
    QCOMPARE(recorder.stop(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kRecorderTimeoutMs);
}

OCUVI_TEST_CLASS(TestCamRecorder)
#include "tst_camrecorder.moc"
