// Scene-switch transitions: a scene driven straight draws the queued steps in
// place of its merge and feeds its outputs with them; the transition worker
// flies the outgoing scene's snapshot layers out.
#include "EngineStopWait.h"
#include "MessageCapture.h"
#include "vyoimage/OpenglImageManager.h"
#include "TestSuite.h"
#include "TransitionStep.h"
#include "gl/OpenglAnimationWorker.h"
#include "gl/TextureBuffer.h"
#include "scene/SceneManager.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The fixture registers its one channel under this id. The snapshot tests use other ids, so a
// snapshot entry cannot be mistaken for the registered channel.
constexpr int kTransitionChannel = 3;
const QSize kArea(160, 120);
const QPoint kCentre(80, 60);
// Allowed difference per 8-bit component. Blends rarely land on whole numbers: a quarter of 255 is
// 63.75, which the tables write as 64.
constexpr int kTransitionTolerance = 3;
const int kTimeoutMs = TestSuite::guardMs(30000);

QImage solidPicture(const QColor &colour, const QSize &size = kArea)
{
    QImage picture(size, QImage::Format_RGBA8888);
    picture.fill(colour);
    return picture;
}

// With the default pictures, red in the result measures the outgoing share and blue the incoming
// one. The kind is a plain int so that a row can pass a value outside the enum, and the area is
// separate from the picture sizes so that the two can disagree.
_merge_img_param step(int kind, int percent, const QImage &first = solidPicture(Qt::red),
                      const QImage &second = solidPicture(Qt::blue), const QSize &area = kArea)
{
    _merge_img_param param;
    param.first = first;
    param.second = second;
    param.type = MergeType(kind);
    param.step = percent;
    param.rect = QRect(QPoint(0, 0), area);
    return param;
}

// Alpha is compared too, so a result with the right colour but partial transparency fails. An
// expected red of 64 accepts 61 to 67.
bool nearColour(const QColor &actual, const QColor &expected)
{
    return qAbs(actual.red() - expected.red()) <= kTransitionTolerance && qAbs(actual.green() - expected.green()) <= kTransitionTolerance
        && qAbs(actual.blue() - expected.blue()) <= kTransitionTolerance
        && qAbs(actual.alpha() - expected.alpha()) <= kTransitionTolerance;
}

// A scene with one channel showing green, released whatever the test does.
struct Scene
{
    SceneManager *scene = new SceneManager(0);
    // Members are destroyed only after the destructor body has run, so this reference keeps the
    // buffer alive until waitStopped() has returned.
    std::shared_ptr<TextureBuffer> channel = std::make_shared<TextureBuffer>();

    Scene()
    {
        scene->setFps(30);
        scene->setChannelTexShare(false);
        scene->registerChannelBuffer(kTransitionChannel, channel);
        // Green appears in neither default step picture: a green result comes from the merge,
        // while red, blue or a mix of them comes from the transition.
        channel->setPicture(solidPicture(Qt::green));
    }
    ~Scene()
    {
        scene->stop();
        waitStopped(scene);
    }
    // Asks for the channel over the whole area on black, so a finished merge is green everywhere.
    // Calling it during a transition is allowed; the request is then served after the transition
    // ends.
    void requestMerge()
    {
        scene->setMergeParams({{kTransitionChannel, QRect(QPoint(0, 0), kArea), 0.0}}, kArea.width(), kArea.height(),
                              Qt::black, QImage());
    }
    // Queues the step and waits for the tick that draws it.
    QImage draw(const _merge_img_param &param) { return drawTransitionStep(scene, param, kTimeoutMs); }
};

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot once per row of the
// matching _data slot. Tests share no members; each builds its own scene, worker or engine.
class TestSceneTransition : public QObject
{
    Q_OBJECT

private slots:
    void fade_data();
    void fade();
    void firstSwitchIsReady();
    void stepAbove100EndsTheTransition();
    void outputsCarryTheTransition();
    void snapshotTravelsWithTheRequest();
    void snapshotLayersFlyOut_data();
    void snapshotLayersFlyOut();
    void refusedRequests_data();
    void refusedRequests();
    void refusedSnapshotPictures();
    void facadeReachesTheScene();
};

void TestSceneTransition::fade_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("fade 0") << int(FADE_IN_FADE_OUT) << 0 << QColor(255, 0, 0);
    // The outgoing picture is whole until half-way, the incoming at 3/4.
    QTest::newRow("fade 50") << int(FADE_IN_FADE_OUT) << 50 << QColor(64, 0, 191);
    QTest::newRow("fade 100") << int(FADE_IN_FADE_OUT) << 100 << QColor(0, 0, 255);
    // 42 goes through MergeType() unchanged, and the expected colour equals that of the fade 50
    // row: blue at 0.75 over red gives 0.25 * 255 = 64 red and 0.75 * 255 = 191 blue.
    QTest::newRow("unknown kind draws as fade") << 42 << 50 << QColor(64, 0, 191);
    // Pure blue as early as 10 percent shows that the percentage has no effect for this kind.
    QTest::newRow("no kind shows the incoming") << int(NO_MERGE) << 10 << QColor(0, 0, 255);
}

// The transition drawing is set up when the scene starts, before any switch
// asks for it, and the first switch's first step is a fade step.
void TestSceneTransition::firstSwitchIsReady()
{
    // Must exist before the scene, otherwise the start-up message could be logged before anything
    // captures it.
    MessageCapture capture;
    Scene scene;
    // No step has been queued yet, so the message can only stem from the scene's own start.
    QTRY_COMPARE_WITH_TIMEOUT(capture.count("[SceneManager]transition drawing ready"), 1, kTimeoutMs);
    const QImage picture = scene.draw(step(FADE_IN_FADE_OUT, 50));
    QVERIFY(nearColour(picture.pixelColor(kCentre), QColor(64, 0, 191)));
}

void TestSceneTransition::fade()
{
    QFETCH(int, kind);
    QFETCH(int, percent);
    QFETCH(QColor, expected);
    Scene fixture;
    // Each row gets a fresh scene, so no picture from an earlier row can satisfy the check.
    const QImage picture = fixture.draw(step(kind, percent));
    QCOMPARE(picture.size(), kArea);
    // name() prints only red, green and blue; if the printed colour looks right, the mismatch is
    // in alpha.
    QVERIFY2(nearColour(picture.pixelColor(kCentre), expected), qPrintable(picture.pixelColor(kCentre).name()));
    // The corner catches a picture that covers only part of the area.
    QVERIFY(nearColour(picture.pixelColor(0, 0), expected));
}

void TestSceneTransition::stepAbove100EndsTheTransition()
{
    Scene fixture;
    fixture.requestMerge();
    QImage merged;
    // A finished merge is needed first: its cache key is the baseline that later tells a new merge
    // from this one.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.scene->getMergeImg(merged), kTimeoutMs);
    QVERIFY(!fixture.draw(step(FADE_IN_FADE_OUT, 100)).isNull());
    QImage picture;
    // Step 100 draws the final picture but does not end the transition, so the result stays
    // readable.
    QVERIFY(fixture.scene->getMerged2Images(picture));

    // The merge asked for meanwhile runs once the transition is over.
    fixture.requestMerge();
    fixture.scene->merge2Images(step(FADE_IN_FADE_OUT, 101));
    // Checked without waiting: the step above 100 has to drop the picture inside the
    // merge2Images() call, not on a later tick.
    QVERIFY(!fixture.scene->getMerged2Images(picture));
    QImage after;
    // Both merges are green, so colour cannot tell them apart. A different cache key proves that
    // the image is a new one and not the merge from before the transition.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.scene->getMergeImg(after) && after.cacheKey() != merged.cacheKey(),
                             kTimeoutMs);
    QVERIFY(nearColour(after.pixelColor(kCentre), Qt::green));
    QVERIFY(!fixture.scene->getMerged2Images(picture));
}

// Blue is Y 32, U 240, V 118 in NV12; the recording takes the BGR frame.
void TestSceneTransition::outputsCarryTheTransition()
{
    Scene fixture;
    fixture.scene->transBgr2Yuv(kArea.width(), kArea.height(), OUT_NV12);
    fixture.scene->startGenBgr(true, false);
    // Step 100 is pure blue, which gives both outputs one known colour to check.
    for (int tick = 0; tick < 3; ++tick)
        QVERIFY(!fixture.draw(step(FADE_IN_FADE_OUT, 100)).isNull());
    // NV12 takes one luma byte per pixel plus half as many chroma bytes: 160 * 120 * 3 / 2 =
    // 28800, of which the first 19200 are luma.
    std::vector<uchar> frame(size_t(kArea.width() * kArea.height() * 3 / 2), 0);
    // The macro evaluates the lambda again on every poll, so each round fetches the frame anew
    // until the centre is no longer the grey filler.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            fixture.scene->getYuvFrame(frame.data(), kArea.width(), kArea.height());
            return frame[size_t(kCentre.y() * kArea.width() + kCentre.x())] != SceneManager::kGrey;
        }(),
        kTimeoutMs);
    const size_t luma = size_t(kCentre.y() * kArea.width() + kCentre.x());
    // Chroma has one row per two luma rows, with U and V interleaved at the same stride: 19200 +
    // 30 * 160 + 80 = 24080. The centre's x must be even for this to hit U, with V in the next
    // byte.
    const size_t chroma = size_t(kArea.width() * kArea.height() + kCentre.y() / 2 * kArea.width() + kCentre.x());
    QVERIFY(qAbs(int(frame[luma]) - 32) <= 2);
    QVERIFY(qAbs(int(frame[chroma]) - 240) <= 2);
    QVERIFY(qAbs(int(frame[chroma + 1]) - 118) <= 2);

    QImage output;
    QVERIFY(fixture.scene->getOutputBgr(output));
    QCOMPARE(output.format(), QImage::Format_BGR888);
    QVERIFY(nearColour(output.pixelColor(kCentre), Qt::blue));
}

void TestSceneTransition::snapshotTravelsWithTheRequest()
{
    Scene fixture;
    _merge_img_param param = step(FADE_IN_FADE_OUT, 0);
    // Neither id is the fixture's registered channel, so the list read back must come from the
    // request.
    param.channels = {{5, QRect(10, 20, 40, 30), 0.0, solidPicture(Qt::yellow, QSize(40, 30))},
                      {6, QRect(0, 0, 160, 120), 0.0, solidPicture(Qt::cyan)}};
    QList<_channel_ani_param> snapshot;
    QVERIFY(!fixture.scene->getSrcChannelImgs(snapshot));
    fixture.scene->merge2Images(param);
    // Read straight after the call, with no tick awaited: the request itself stores the layers.
    QVERIFY(fixture.scene->getSrcChannelImgs(snapshot));
    QCOMPARE(snapshot.size(), 2);
    QCOMPARE(snapshot.at(0).channelId, 5);
    QCOMPARE(snapshot.at(0).area, QRect(10, 20, 40, 30));
    QCOMPARE(snapshot.at(1).picture, solidPicture(Qt::cyan));
    fixture.scene->merge2Images(step(FADE_IN_FADE_OUT, 101));
    // Ending the transition discards the layers together with the picture.
    QVERIFY(!fixture.scene->getSrcChannelImgs(snapshot));
}

void TestSceneTransition::snapshotLayersFlyOut_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("atFormerPlace");
    QTest::addColumn<QColor>("nearTheBorder");
    // The red layer, centred 30 px from the left border, moves 37.5 px left at 100.
    QTest::newRow("0") << 0 << QColor(Qt::red) << QColor(Qt::green);
    // The square covers x 10 to 49 at rest. The probes at x 45 and x 3 swap colours for any shift
    // from 7 to 46 px, so this row and the next expect the same pair. At 37.5 px the square ends
    // at 12.5 and still covers x 3.
    QTest::newRow("50") << 50 << QColor(Qt::green) << QColor(Qt::red);
    QTest::newRow("100") << 100 << QColor(Qt::green) << QColor(Qt::red);
}

// A full-frame green backdrop stays; a red square at (10, 40) flies left.
void TestSceneTransition::snapshotLayersFlyOut()
{
    QFETCH(int, percent);
    QFETCH(QColor, atFormerPlace);
    QFETCH(QColor, nearTheBorder);
    OpenglAnimationWorker worker;
    const QList<_channel_ani_param> layers = {{1, QRect(QPoint(0, 0), kArea), 0.0, solidPicture(Qt::green)},
                                              {2, QRect(10, 40, 40, 40), 0.0, solidPicture(Qt::red, QSize(40, 40))}};
    // White is in neither layer, so white at a probe would mean the old content was not painted
    // over. RGB888 also checks that the caller's format survives the drawing.
    QImage outgoing = solidPicture(Qt::white).convertToFormat(QImage::Format_RGB888);
    QVERIFY(worker.renderSourceSnapshot(outgoing, layers, percent));
    QCOMPARE(outgoing.format(), QImage::Format_RGB888);
    QCOMPARE(outgoing.size(), kArea);
    QVERIFY(nearColour(outgoing.pixelColor(45, 60), atFormerPlace));
    QVERIFY(nearColour(outgoing.pixelColor(3, 60), nearTheBorder));
    QVERIFY(nearColour(outgoing.pixelColor(150, 60), Qt::green));
    // This point lies above the square but within its resting x range, so it stays green only if
    // the square keeps its height and row.
    QVERIFY(nearColour(outgoing.pixelColor(25, 20), Qt::green));
}

void TestSceneTransition::refusedRequests_data()
{
    QTest::addColumn<QImage>("first");
    QTest::addColumn<QImage>("second");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QString>("logLine");
    // Null pictures are refused in merge2Images() itself, while bad areas and unequal widths are
    // reported by the scene's tick, hence the two log prefixes.
    QTest::newRow("null incoming") << solidPicture(Qt::red) << QImage() << kArea
                                   << QStringLiteral("[SceneManager::merge2Images]null picture");
    QTest::newRow("null outgoing") << QImage() << solidPicture(Qt::blue) << kArea
                                   << QStringLiteral("[SceneManager::merge2Images]null picture");
    QTest::newRow("zero area") << solidPicture(Qt::red) << solidPicture(Qt::blue) << QSize(0, 0)
                               << QStringLiteral("[SceneManager::transitionTick]refused area");
    QTest::newRow("negative area") << solidPicture(Qt::red) << solidPicture(Qt::blue) << QSize(-4, 120)
                                   << QStringLiteral("[SceneManager::transitionTick]refused area");
    QTest::newRow("different widths") << solidPicture(Qt::red) << solidPicture(Qt::blue, QSize(80, 120)) << kArea
                                      << QStringLiteral("[SceneManager::transitionTick]pictures of different widths");
}

// Nothing is drawn, the log says why, and the next good step still draws.
void TestSceneTransition::refusedRequests()
{
    QFETCH(QImage, first);
    QFETCH(QImage, second);
    QFETCH(QSize, area);
    QFETCH(QString, logLine);
    MessageCapture messages;
    Scene fixture;
    fixture.scene->merge2Images(step(FADE_IN_FADE_OUT, 30, first, second, area));
    // The wait is needed for the rows refused on a tick, whose message arrives after
    // merge2Images() has returned.
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(logLine), 1, kTimeoutMs);
    QImage picture;
    QVERIFY(!fixture.scene->getMerged2Images(picture));
    picture = fixture.draw(step(FADE_IN_FADE_OUT, 100));
    QVERIFY(nearColour(picture.pixelColor(kCentre), Qt::blue));
}

void TestSceneTransition::refusedSnapshotPictures()
{
    OpenglAnimationWorker worker;
    const QList<_channel_ani_param> layers = {{1, QRect(0, 0, 20, 20), 0.0, QImage()}};
    QImage none;
    QVERIFY(!worker.renderSourceSnapshot(none, layers, 50));
    QImage opaque = solidPicture(Qt::white).convertToFormat(QImage::Format_RGB32);
    // The copy shares its data with the original, and writing to a shared QImage detaches it under
    // a new cache key. Equal keys afterwards prove that the refused call left the picture
    // untouched.
    const QImage before = opaque;
    QVERIFY(!worker.renderSourceSnapshot(opaque, layers, 50));
    QCOMPARE(opaque.cacheKey(), before.cacheKey());
    // Layers without pictures leave transparent black.
    QImage rgba = solidPicture(Qt::white);
    QVERIFY(worker.renderSourceSnapshot(rgba, layers, 50));
    // The point is inside the layer's rectangle. The call succeeds although the layer has nothing
    // to draw, and the white that was there is cleared.
    QCOMPARE(rgba.pixelColor(10, 10), QColor(0, 0, 0, 0));
}

// The facade's registry is process-wide, so this runs in a child process.
void TestSceneTransition::facadeReachesTheScene()
{
    // The parent process only launches the child and returns, so it never creates the engine
    // instance itself.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestSceneTransition", "facadeReachesTheScene"));
        return;
    }
    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    QImage picture;
    // No scene was generated under this id. The request must leave no picture behind and must not
    // disturb the real scene used next.
    engine->merge2Images(scene + 1, step(FADE_IN_FADE_OUT, 100));
    QVERIFY(!engine->getMerged2Images(scene + 1, picture));
    engine->merge2Images(scene, step(FADE_IN_FADE_OUT, 100));
    QTRY_VERIFY_WITH_TIMEOUT(engine->getMerged2Images(scene, picture), kTimeoutMs);
    QVERIFY(nearColour(picture.pixelColor(kCentre), Qt::blue));
    engine->merge2Images(scene, step(FADE_IN_FADE_OUT, 101));
    QVERIFY(!engine->getMerged2Images(scene, picture));
    OpenglImageManager::releaseInstance();
    QVERIFY(!engine->getMerged2Images(scene, picture));
}

OCUVI_TEST_CLASS(TestSceneTransition)
#include "tst_scenetransition.moc"
