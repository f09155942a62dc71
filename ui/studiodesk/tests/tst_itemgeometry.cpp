/*
 * Tests how one graphics item places its frame and tool bar, and how its display properties and
 * camera look end up as filters in the OpenGL image engine. Each test builds an item, usually on a
 * canvas shown in a view, ties it to a fresh engine channel where filters matter, drives it
 * through its public calls, then compares the item's own parameter record with what the engine
 * reports for that channel. Signals and captured log lines show the steps that leave no other
 * trace. Settings, avatar bindings and the bridge are singletons shared by all tests, so settings
 * are reset around each data row. An item has to be given its source and channel ids before a
 * property is set, or the engine checks would look at the wrong channel.
 */
#include "ChannelImageParamsTestAccess.h"
#include "ChannelItemTestAccess.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "vyoimage/OpenglImageManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"
#include "studiodesk/cameraset/V3DInfoManager.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>
#include <string>

namespace {

using Parameters = std::map<std::string, double>;

// A scene with a frameless view of the same size, so view and scene
// coordinates agree.
struct ViewedCanvas
{
    // The scene rectangle is given explicitly, so it doesn't grow when an item reaches past it, as
    // the one from x 600 to 720 does on a 640 wide canvas. The scene owns the items added to it
    // and deletes them when the canvas goes out of scope, which is why the tests never delete
    // theirs.
    explicit ViewedCanvas(const QSize &size)
        : scene(QRectF(QPointF(0, 0), size))
        , view(&scene)
    {
        // A frame or scroll bars would take space from the viewport, which would then be smaller
        // than the scene and shift the expected bar positions.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(size);
        view.show();
    }

    // Declared before the view because the view is constructed with its address. Members are
    // destroyed in reverse, so the view goes first.
    QGraphicsScene scene;
    QGraphicsView view;
};

// One engine channel per test, fed by a channel item of the given source.
struct EngineChannel
{
    EngineChannel()
    {
        // The scene has to exist first, since the channel is generated inside it and both ids are
        // needed for every later query.
        OpenglImageManager *engine = OpenglImageManager::instance();
        sceneId = engine->genSceneFilters();
        engine->initImageParam(sceneId, false, 0, 15, false, false);
        channelId = engine->genChannelFilters(sceneId, true);
    }

    // The channel is released before its scene, while the scene id it is looked up by is still
    // valid. This runs too when a failed check returns early from a test.
    ~EngineChannel()
    {
        OpenglImageManager::instance()->releaseAllChannelFilters(sceneId, channelId);
        OpenglImageManager::instance()->releaseScene(sceneId);
    }

    // Asks the engine itself rather than the item, so a filter counts only once it has really
    // arrived. The caller's map is replaced on each call, even when the filter is absent, so one
    // map can be reused without keeping values from an earlier query.
    bool has(ImageFilterType kind, Parameters *parameters = nullptr) const
    {
        Parameters found;
        const bool present = OpenglImageManager::instance()->getChannelFilterParas(sceneId, channelId, kind, found);
        if (parameters)
            *parameters = found;
        return present;
    }

    // Gives the item both sets of ids: the strings used in signals and avatar bindings, and the
    // numeric ones the engine knows. The source is set last, when the channel is already in place.
    // missingBackgroundAndAvatar relies on the literal "scene-a" and "channel-a".
    void attach(vyoGraphicsRectItem &item, int sourceKind, const QString &sourceId)
    {
        item.setSceneID(QStringLiteral("scene-a"));
        item.setChannelID(QStringLiteral("channel-a"));
        item.setSceneFilterID(sceneId);
        item.setChannelFilterID(channelId);
        item.sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(), sourceKind, sourceId);
    }

    int sceneId = -1;
    int channelId = -1;
};

// A look that touches many effects at once. Beauty 40 and grinding 25 differ on purpose for the
// checks: the value found in smooth_strength tells which of the two was used. Zoom and alpha are
// strings here but arrive as numbers, "20" as scale_strength 20 and "30" as alpha 0.7.
CameraSettings fullLook()
{
    CameraSettings look;
    look.zoom = QStringLiteral("20");
    look.alpha = QStringLiteral("30");
    look.isMirror = true;
    look.backgroundPic = QStringLiteral("blur");
    look.dynamicStickerSel = QStringLiteral("/stickers/cat.png");
    look.beauty = 40;
    look.grinding = 25;
    look.lipstick = 10;
    return look;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a test once for each row of the
// slot with the same name plus _data. The init and cleanup slots are recognised by name and aren't
// tests themselves.
class TestItemGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void toolBarPlacement_data();
    void toolBarPlacement();
    void snappedRectangle_data();
    void snappedRectangle();
    void portraitSizesTheClip_data();
    void portraitSizesTheClip();

    void displayPropertyReachesEngine_data();
    void displayPropertyReachesEngine();
    void displayFilterStaysOnceSent();
    void secondCircleSendsNothing();
    void cameraLookAppliedAndTakenAway_data();
    void cameraLookAppliedAndTakenAway();
    void cameraLookKeptAcrossSourceChange();
    void lookLeftToSwitchSentAtItsEnd_data();
    void lookLeftToSwitchSentAtItsEnd();
    void missingBackgroundAndAvatar_data();
    void missingBackgroundAndAvatar();
    void avatarHeldBackWhilePausedInSettingsView_data();
    void avatarHeldBackWhilePausedInSettingsView();

private:
    // The language found at the start, put back by cleanup().
    QString m_language;
};

void TestItemGeometry::initTestCase()
{
    // Later slots write to the settings store. A failure here stops Qt Test from running any test
    // function, so nothing is written unless the store is isolated.
    QVERIFY(settingsStoreIsIsolated());
    m_language = SettingsDataManager::Instance()->getLanguage();
}

// The beauty levels an item uses follow the language at its construction.
void TestItemGeometry::init()
{
    QVERIFY(SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")));
}

// Runs after each row, also when a check failed and returned early. By then the test's local
// canvas, and the items in it, are gone. The values set here are the starting point the rows count
// on, so a test that switches another setting needs its reset added here.
void TestItemGeometry::cleanup()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setLanguage(m_language);
    settings->setNewSurface(true);
    settings->setEnableAirSettings(false);
    settings->setV3DSupportState(false);
    settings->setViewPortrait(false);
}

void TestItemGeometry::cleanupTestCase()
{
    cleanup();
}

void TestItemGeometry::toolBarPlacement_data()
{
    // The bar's width follows the source kind: 64 for a picture, 160 for a local camera, 262 for
    // video and audio. Its position follows the room left in the view.
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<QRectF>("bar");
    QTest::addColumn<bool>("below");
    QTest::addColumn<QRectF>("bounds");

    // View and scene 640x360; the margin around the item is 6, the bar 34 high.
    QTest::newRow("room below: centred bar, 64 wide")
        << QRectF(100, 50, 200, 100) << int(SourceType::Picture) << QRectF(168, 156, 64, 34) << true
        << QRectF(94, 44, 212, 146);
    // Below, the bar would end at 340 + 6 + 34 = 380, past the view's 360, so it moves above: 200
    // - 6 - 34 = 160.
    QTest::newRow("near the bottom: above")
        << QRectF(100, 200, 200, 140) << int(SourceType::LocalCamera) << QRectF(120, 160, 160, 34) << false
        << QRectF(94, 160, 212, 186);
    // There is no room on either side, so the bar lies inside the rectangle, ending at 312 + 34 =
    // 346, which is 14 above the lower edge. This still counts as below.
    QTest::newRow("fills the view: inside at the lower edge")
        << QRectF(0, 0, 640, 360) << int(SourceType::Video) << QRectF(189, 312, 262, 34) << true
        << QRectF(-6, -6, 652, 372);
    // Centring 262 on a 40 wide item would start it at 189. Instead it starts at the margin, 300 -
    // 6 = 294, and the bounds widen to the bar's 262.
    QTest::newRow("narrower than its bar: from its left edge")
        << QRectF(300, 100, 40, 40) << int(SourceType::Audio) << QRectF(294, 146, 262, 34) << true
        << QRectF(294, 94, 262, 86);
    // The bar is pushed back into the view and starts at 640 - 262 = 378. The bounds then run from
    // there to the item's right margin, 726, which gives 348.
    QTest::newRow("cut by the view's right edge")
        << QRectF(600, 100, 120, 60) << int(SourceType::Video) << QRectF(378, 166, 262, 34) << true
        << QRectF(378, 94, 348, 106);
    // The bar is held at x 0 while the item's margin starts at -56, so the bounds are 262 + 56 =
    // 318 wide.
    QTest::newRow("cut by the view's left edge")
        << QRectF(-50, 100, 80, 60) << int(SourceType::Video) << QRectF(0, 166, 262, 34) << true
        << QRectF(-56, 94, 318, 106);
}

void TestItemGeometry::toolBarPlacement()
{
    QFETCH(QRectF, rect);
    QFETCH(int, sourceKind);
    QFETCH(QRectF, bar);
    QFETCH(bool, below);
    QFETCH(QRectF, bounds);

    ViewedCanvas canvas(QSize(640, 360));
    // The expected places depend on the size of the view, so it has to be on screen before the
    // item is laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    auto *item = new vyoGraphicsRectItem(rect);
    canvas.scene.addItem(item);
    // Only the kind is needed, as the layout involves no engine channel.
    item->sourceSwitch().setSourceKind(sourceKind);

    QCOMPARE(item->frame().geometry().toolBarRect(), bar);
    QCOMPARE(item->frame().geometry().isToolBarBelow(), below);
    QCOMPARE(item->boundingRect(), bounds);
    // The scene uses shape() for hit tests, so it has to cover the bar as well, or clicks on a bar
    // outside the rectangle would miss the item.
    QCOMPARE(item->shape().boundingRect(), bounds);
    // The handles reach 6 beyond the rectangle; the bar repaints whole.
    QVERIFY(bounds.contains(rect.adjusted(-6, -6, 6, 6)));
    QVERIFY(bounds.contains(bar));
    const QRectF maximise = item->frame().controlRect(vyoGraphicsRectItem::MaximizeButton);
    // Buttons start 7 in from the bar's left and 6 down. With the picture bar at 168, 156 this
    // gives 175, 162.
    QCOMPARE(maximise, QRectF(bar.left() + 7, bar.top() + 6, 25, 22));
    const QRectF toTop = item->frame().controlRect(vyoGraphicsRectItem::BringToTopButton);
    // QRectF::right() is left plus width, without the minus one of QRect, so the gap is exactly 2.
    // For the picture bar the second button starts at 175 + 25 + 2 = 202.
    QCOMPARE(toTop, QRectF(maximise.right() + 2, maximise.top(), bar.width() == 64 ? 25 : 22, 22));
}

void TestItemGeometry::snappedRectangle_data()
{
    QTest::addColumn<QRectF>("snapped");
    QTest::addColumn<bool>("applied");

    QTest::newRow("aligned rectangle") << QRectF(320, 180, 400, 225) << true;
    QTest::newRow("touching the canvas edge") << QRectF(0, 0, 640, 360) << true;
    // A null rectangle has to leave the item where it was and send no signals.
    QTest::newRow("null rectangle") << QRectF() << false;
}

void TestItemGeometry::snappedRectangle()
{
    QFETCH(QRectF, snapped);
    QFETCH(bool, applied);

    ViewedCanvas canvas(QSize(1280, 720));
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    EngineChannel engine;
    const QRectF original(100, 100, 200, 150);
    auto *item = new vyoGraphicsRectItem(original);
    canvas.scene.addItem(item);
    engine.attach(*item, SourceType::Picture, QStringLiteral("pic-1"));
    QSignalSpy rectChanged(item, &vyoGraphicsRectItem::sig_notifyItemRectChanged);
    QSignalSpy tickChanged(item, &vyoGraphicsRectItem::sig_tickStateChanged);
    // Capturing starts after the set-up, so only lines logged by the call under test are counted.
    MessageCapture log;

    item->updateRectForBenchmark(snapped);

    // The line is logged once in both cases, so it shows that the call was made, not that the
    // rectangle was taken.
    QCOMPARE(log.count(QStringLiteral("AAAAA--updateRectForBenchmark--")), 1);
    QCOMPARE(item->itemRect(), applied ? snapped : original);
    QCOMPARE(rectChanged.count(), applied ? 1 : 0);
    QCOMPARE(tickChanged.isEmpty(), !applied);
    if (!applied)
        return;
    QCOMPARE(rectChanged.first().first().toBool(), true);
    QVERIFY(item->boundingRect().contains(snapped));
    // The clip is re-applied for the new rectangle: the channel size follows it.
    QCOMPARE(item->look().params().record().channelWidth, snapped.width());
    // The canvas is 1280x720, the same as the landscape output, so scene sizes carry over
    // unchanged: 400x225 stays 400x225.
    QCOMPARE(item->look().params().record().channelHeight, snapped.height());
}

void TestItemGeometry::portraitSizesTheClip_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("resolution");

    QTest::newRow("landscape") << false << QSize(1280, 720);
    QTest::newRow("portrait") << true << QSize(720, 1280);
}

void TestItemGeometry::portraitSizesTheClip()
{
    QFETCH(bool, portrait);
    QFETCH(QSize, resolution);

    ViewedCanvas canvas(QSize(640, 360));
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    QSignalSpy tickChanged(item, &vyoGraphicsRectItem::sig_tickStateChanged);
    MessageCapture log;

    item->updatePortraitValue(portrait);
    item->markViewRectStale();
    // Code 11 with value 1 turns the clip on. It comes after the orientation is set, so the sizes
    // read below belong to the new output.
    item->setItemFilterProperty(11, 1);

    QCOMPARE(item->isPortrait(), portrait);
    QVERIFY(!tickChanged.isEmpty());
    // The logged old value is false in both rows, because a new item starts in landscape. The
    // landscape row thus sets a value that was already there, and the call is logged all the same.
    QCOMPARE(log.count(QStringLiteral("AAAAA---updatePortraitValue: %1 --m_bPortrait: false")
                           .arg(portrait ? QStringLiteral("true") : QStringLiteral("false"))),
             1);
    const _filter6_param &params = item->look().params().record();
    QCOMPARE(QSize(int(params.resWidth), int(params.resHeight)), resolution);
    // A quarter of the canvas stays a quarter of the output.
    QCOMPARE(item->look().params().record().channelWidth, resolution.width() / 2.0);
    // The item covers half the canvas each way. Landscape gives 1280 / 2 by 720 / 2 = 640x360,
    // portrait 360x640.
    QCOMPARE(item->look().params().record().channelHeight, resolution.height() / 2.0);
}

void TestItemGeometry::displayPropertyReachesEngine_data()
{
    // Each row sends the values one after another under one property code, then looks up one
    // engine parameter. The name and expected value are compared only in rows where the filter is
    // sent.
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("newSurface");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("sent");

    QTest::newRow("zoom") << 0 << QList<int>{20} << true << "scale_strength" << 20.0 << true;
    // Transparency is a percentage and the engine takes opacity: 1 - 30 / 100 = 0.7.
    QTest::newRow("transparency 30") << 4 << QList<int>{30} << true << "alpha_strength" << 0.7 << true;
    QTest::newRow("transparency 0 is neutral") << 4 << QList<int>{0} << true << "alpha_strength" << 1.0 << false;
    QTest::newRow("lateral perspective") << 5 << QList<int>{15} << true << "rotation_y" << 15.0 << true;
    // Full turns are dropped, 450 - 360 = 90, while the next row shows that a negative angle keeps
    // its sign.
    QTest::newRow("rotate 450") << 7 << QList<int>{450} << true << "rotation_z" << 90.0 << true;
    QTest::newRow("rotate -90") << 7 << QList<int>{-90} << true << "rotation_z" << -90.0 << true;
    // With the new surface off, rotations add up: 300, then 300 + 90 = 390, which wraps to 30.
    QTest::newRow("rotate by steps from 300") << 7 << QList<int>{300, 90} << false << "rotation_z" << 30.0 << true;
    QTest::newRow("mirror") << 8 << QList<int>{1} << true << "is_mirrored" << 1.0 << true;
    QTest::newRow("circle") << 10 << QList<int>{1} << true << "is_round_camera" << 1.0 << true;
    QTest::newRow("rectangle shape clips") << 10 << QList<int>{0} << true << "is_clip" << 1.0 << true;
    // The item is half as wide as the canvas, so its channel is half of the 1280 wide output: 640.
    QTest::newRow("clip") << 11 << QList<int>{1} << true << "channel_width" << 640.0 << true;
    QTest::newRow("unknown code") << 12 << QList<int>{5} << true << "scale_strength" << 0.0 << false;
}

void TestItemGeometry::displayPropertyReachesEngine()
{
    QFETCH(int, code);
    QFETCH(QList<int>, values);
    QFETCH(bool, newSurface);
    QFETCH(QString, name);
    QFETCH(double, expected);
    QFETCH(bool, sent);

    SettingsDataManager::Instance()->setNewSurface(newSurface);
    ViewedCanvas canvas(QSize(640, 360));
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    EngineChannel engine;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    // A camera channel is clipped from the start, so only a picture starts neutral.
    engine.attach(*item, SourceType::Picture, QStringLiteral("pic-1"));

    for (int value : values)
        item->setItemFilterProperty(code, value);

    // The item's idea of whether its filter is installed has to agree with the engine, asked
    // separately below.
    QCOMPARE(item->look().params().isInstalled(), sent);
    Parameters parameters;
    QCOMPARE(engine.has(BASIC_IMAGE_FILTER, &parameters), sent);
    if (!sent)
        return;
    // The whole parameter set is sent, whichever property changed.
    QCOMPARE(parameters.size(), size_t(21));
    // Fails with a clear message before at() could throw on a missing name.
    QVERIFY(parameters.count(name.toStdString()));
    QCOMPARE(parameters.at(name.toStdString()), expected);
}

void TestItemGeometry::displayFilterStaysOnceSent()
{
    ViewedCanvas canvas(QSize(640, 360));
    EngineChannel engine;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    engine.attach(*item, SourceType::Picture, QStringLiteral("pic-1"));

    item->setItemFilterProperty(0, 20);
    // Back at zoom 0 the values are neutral again, but a filter already sent is updated rather
    // than removed. On a channel that never had one, neutral values send nothing.
    item->setItemFilterProperty(0, 0);
    Parameters parameters;
    QVERIFY(engine.has(BASIC_IMAGE_FILTER, &parameters));
    QCOMPARE(parameters.at("scale_strength"), 0.0);

    // A phone mirror with its own settings is never neutral.
    SettingsDataManager::Instance()->setEnableAirSettings(true);
    // A second channel, so the filter left on the first one can't satisfy the check.
    EngineChannel mirrorEngine;
    auto *mirror = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(mirror);
    mirrorEngine.attach(*mirror, SourceType::AirPlayMirror, QStringLiteral("phone-1"));
    QVERIFY(!mirror->isDefaultImageParams(mirror->look().params().record()));
    // The same neutral call sends nothing for a picture in displayPropertyReachesEngine. Here it
    // has to reach the engine.
    mirror->setItemFilterProperty(4, 0);
    QVERIFY(mirrorEngine.has(BASIC_IMAGE_FILTER));
}

void TestItemGeometry::secondCircleSendsNothing()
{
    ViewedCanvas canvas(QSize(640, 360));
    EngineChannel engine;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    engine.attach(*item, SourceType::LocalCamera, QStringLiteral("cam-1"));
    // Starts after attach(), so whatever the camera source sends by itself isn't counted.
    MessageCapture log;

    item->setItemFilterProperty(10, 1);
    // Repeating the value already set is dropped before it reaches the engine, so the count stays
    // at 1.
    item->setItemFilterProperty(10, 1);
    QCOMPARE(log.count(QStringLiteral("FILTERS--set-sceneId:")), 1);
    item->setItemFilterProperty(10, 0);
    QCOMPARE(log.count(QStringLiteral("FILTERS--set-sceneId:")), 2);
    QCOMPARE(item->look().params().record().isRoundCamera, 0);
    // Leaving the circle keeps the clip on: the plain rectangle is a clipped shape too.
    QCOMPARE(item->look().params().record().isClip, 1);
}

void TestItemGeometry::cameraLookAppliedAndTakenAway_data()
{
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("smoothing");
    QTest::addColumn<bool>("whitening");

    // In "en" the single level, beauty 40, drives smoothing and brings whitening with it. In
    // "zh-tw" smoothing comes from grinding, 25, and no whitening filter appears. A picture gets
    // neither, and its 0.0 is never compared.
    QTest::newRow("camera, one beauty level") << int(SourceType::LocalCamera) << "en" << 40.0 << true;
    QTest::newRow("camera, zh-tw levels") << int(SourceType::LocalCamera) << "zh-tw" << 25.0 << false;
    QTest::newRow("picture: no beauty") << int(SourceType::Picture) << "en" << 0.0 << false;
}

void TestItemGeometry::cameraLookAppliedAndTakenAway()
{
    QFETCH(int, sourceKind);
    QFETCH(QString, language);
    QFETCH(double, smoothing);
    QFETCH(bool, whitening);

    // Has to come before the item is constructed, because the item picks its beauty levels then.
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    ViewedCanvas canvas(QSize(640, 360));
    EngineChannel engine;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    engine.attach(*item, sourceKind, QStringLiteral("src-1"));
    const bool camera = sourceKind == SourceType::LocalCamera;

    item->applyCameraSettings(fullLook(), true);

    Parameters parameters;
    QCOMPARE(engine.has(SKIN_SMOOTHING_FILTER, &parameters), camera);
    if (camera)
        QCOMPARE(parameters.at("smooth_strength"), smoothing);
    QCOMPARE(engine.has(WHITENING_FILTER), whitening);
    QCOMPARE(engine.has(RED_LIPS_FILTER), camera);
    // Sticker and background are checked without the camera condition: a picture gets them too,
    // unlike smoothing and lipstick.
    QVERIFY(engine.has(STICKER_FILTER));
    QVERIFY(engine.has(VIRTUAL_BACKGROUND_FILTER, &parameters));
    QCOMPARE(parameters.at("smoothness"), 80.0);
    // The item's record holds the look's alpha and clip for a picture as well, although the engine
    // has no basic filter for it.
    QCOMPARE(item->look().params().record().alpha, 0.7);
    QCOMPARE(item->look().params().record().isClip, 1);
    // A picture drops its basic filter again when it has no rotation.
    QCOMPARE(engine.has(BASIC_IMAGE_FILTER, &parameters), camera);
    if (camera)
        QCOMPARE(parameters.at("scale_strength"), 20.0);

    // False takes the look away. The effect filters have to go whatever was installed before, so
    // the loop also covers kinds that were not checked above.
    item->applyCameraSettings(CameraSettings(), false);

    for (ImageFilterType kind : {SKIN_SMOOTHING_FILTER, WHITENING_FILTER, SLIM_FACE_FILTER, RED_LIPS_FILTER,
                                 STICKER_FILTER, VIRTUAL_BACKGROUND_FILTER, AVATAR_3D_FILTER})
        QVERIFY2(!engine.has(kind), qPrintable(QString::number(kind)));
    QCOMPARE(item->look().params().record().isClip, 0);
    // For a picture the image parameters wait for the next source switch, which
    // lookLeftToSwitchSentAtItsEnd follows to its end. A camera has nothing waiting.
    QCOMPARE(ChannelImageParamsTestAccess::isRefreshPending(item->look().params()), !camera);
}

void TestItemGeometry::lookLeftToSwitchSentAtItsEnd_data()
{
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("sentAgain");

    QTest::newRow("look taken away: sent again") << false << true;
    QTest::newRow("look applied: not sent again") << true << false;
}

// A picture's camera look taken away leaves its image parameters to the next
// switch; a video switched in without a transition sends nothing of its own,
// so only the left parameters bring the filter back.
void TestItemGeometry::lookLeftToSwitchSentAtItsEnd()
{
    QFETCH(bool, apply);
    QFETCH(bool, sentAgain);

    ViewedCanvas canvas(QSize(640, 360));
    EngineChannel engine;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    engine.attach(*item, SourceType::Picture, QStringLiteral("pic-1"));
    item->switchItemSourceWithAnimation(QString(), SourceType::Picture, QStringLiteral("pic-2"), 0, QString(), QString());
    // The rotation keeps the basic filter installed, since a picture without one drops it, and
    // gives the value 90 to recognise later.
    item->setItemFilterProperty(ChannelImageParams::Rotate, 90);
    item->applyCameraSettings(CameraSettings(), apply);
    QVERIFY(engine.has(BASIC_IMAGE_FILTER));
    // Removed directly in the engine, so finding the filter after the switch proves that it was
    // sent again.
    OpenglImageManager::instance()->removeChannelImageFilter(engine.sceneId, engine.channelId, BASIC_IMAGE_FILTER);
    QVERIFY(!engine.has(BASIC_IMAGE_FILTER));

    item->switchItemSourceWithAnimation(QString(), SourceType::Video, QStringLiteral("vid-1"), 0, QString(), QString());

    Parameters parameters;
    QCOMPARE(engine.has(BASIC_IMAGE_FILTER, &parameters), sentAgain);
    if (sentAgain)
        QCOMPARE(parameters.at("rotation_z"), 90.0);

    // The switch took what was left: the one after sends nothing.
    OpenglImageManager::instance()->removeChannelImageFilter(engine.sceneId, engine.channelId, BASIC_IMAGE_FILTER);
    item->switchItemSourceWithAnimation(QString(), SourceType::Video, QStringLiteral("vid-2"), 0, QString(), QString());
    QVERIFY(!engine.has(BASIC_IMAGE_FILTER));
}

void TestItemGeometry::cameraLookKeptAcrossSourceChange()
{
    ViewedCanvas canvas(QSize(640, 360));
    EngineChannel engine;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    engine.attach(*item, SourceType::LocalCamera, QStringLiteral("cam-1"));
    const CameraSettings look = fullLook();

    // The camera id is compared with case, so "CAM-1" doesn't match the source "cam-1" and the
    // look is neither stored nor applied.
    item->setCameraSettings(QStringLiteral("CAM-1"), look);
    QCOMPARE(ChannelItemTestAccess::cameraSettings(item->look()).beauty, 0);
    QVERIFY(!engine.has(SKIN_SMOOTHING_FILTER));

    item->setCameraSettings(QStringLiteral("cam-1"), look);
    QCOMPARE(ChannelItemTestAccess::cameraSettings(item->look()).beauty, 40);
    QVERIFY(engine.has(SKIN_SMOOTHING_FILTER));

    // Switching to a picture keeps the look but takes its effects away.
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(), SourceType::Picture, QStringLiteral("pic-1"));
    item->updateCameraSettings(look, 0);
    QCOMPARE(ChannelItemTestAccess::cameraSettings(item->look()).beauty, 40);
    QVERIFY(!engine.has(SKIN_SMOOTHING_FILTER));
    // The sticker goes as well, although applyCameraSettings() does put one on a picture.
    QVERIFY(!engine.has(STICKER_FILTER));

    // Back on a camera, the kept look comes back.
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(), SourceType::LocalCamera,
                                          QStringLiteral("cam-2"));
    // The look is kept by the item and not tied to the camera id: it was stored for "cam-1" and
    // comes back on "cam-2".
    item->reapplyCameraSettings();
    Parameters parameters;
    QVERIFY(engine.has(SKIN_SMOOTHING_FILTER, &parameters));
    QCOMPARE(parameters.at("smooth_strength"), 40.0);
    QVERIFY(engine.has(STICKER_FILTER));

    item->clearStoredAvatarId();
    // Clearing the avatar id leaves the rest of the look alone.
    QCOMPARE(ChannelItemTestAccess::cameraSettings(item->look()).beauty, 40);
}

void TestItemGeometry::missingBackgroundAndAvatar_data()
{
    QTest::addColumn<bool>("boundHere");

    QTest::newRow("binding of this channel") << true;
    QTest::newRow("binding of another channel") << false;
}

void TestItemGeometry::missingBackgroundAndAvatar()
{
    QFETCH(bool, boundHere);

    SettingsDataManager::Instance()->setV3DSupportState(true);
    ViewedCanvas canvas(QSize(640, 360));
    EngineChannel engine;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 320, 180));
    canvas.scene.addItem(item);
    engine.attach(*item, SourceType::LocalCamera, QStringLiteral("cam-1"));
    AvatarBindInfo binding;
    binding.sceneFilterId = engine.sceneId;
    // The offset gives an id that differs from this channel's, so the binding belongs to someone
    // else.
    binding.channelFilterId = boundHere ? engine.channelId : engine.channelId + 1000;
    binding.virtual3dID = QStringLiteral("old");
    // The bindings are shared and keyed by the scene's string id, so this has to be the id
    // attach() gives the item. Each row overwrites the entry of the row before.
    V3DInfoManager::getInstance()->setAvatarBindInfo(QStringLiteral("scene-a"), binding);
    QSignalSpy removed(BridgeConnector::getInstance(), &BridgeConnector::signalRemoveCameraV3DConfigSet);

    CameraSettings look;
    look.backgroundPic = QStringLiteral("/elsewhere/defaultimages/virtualbackground/none-such.png");
    look.virtual3dID = QStringLiteral("not-downloaded");
    item->applyCameraSettings(look, true);

    QVERIFY(!engine.has(VIRTUAL_BACKGROUND_FILTER));
    QVERIFY(!engine.has(AVATAR_3D_FILTER));
    // The removal is announced once in both rows, with the channel's string id and the camera id,
    // whoever owns the binding.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(0).toString(), QStringLiteral("channel-a"));
    QCOMPARE(removed.first().at(1).toString(), QStringLiteral("cam-1"));
    AvatarBindInfo after;
    V3DInfoManager::getInstance()->getAvatarBindInfo(QStringLiteral("scene-a"), after);
    // Only a binding that points at this channel is reset to -1. Another channel's binding has to
    // survive.
    QCOMPARE(after.channelFilterId, boundHere ? -1 : binding.channelFilterId);
}

void TestItemGeometry::avatarHeldBackWhilePausedInSettingsView_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("settingsView");
    QTest::addColumn<bool>("passed");

    QTest::newRow("running scene") << false << true << true;
    QTest::newRow("paused scene") << true << false << true;
    // Neither condition is enough by itself. The avatar is held back only when the scene is paused
    // and the settings view is open.
    QTest::newRow("paused in the 3D settings view") << true << true << false;
}

void TestItemGeometry::avatarHeldBackWhilePausedInSettingsView()
{
    QFETCH(bool, paused);
    QFETCH(bool, settingsView);
    QFETCH(bool, passed);

    EngineChannel engine;
    // Lives on the stack and joins no scene, so nothing else deletes it. Declared after the
    // channel, it is destroyed before the channel is released.
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    engine.attach(item, SourceType::LocalCamera, QStringLiteral("cam-1"));
    item.setScenePaused(paused);
    emit BridgeConnector::getInstance()->siganlSetCurrentViewTypeChangedForV3Dset(settingsView);
    MessageCapture log;

    _virtual_avatar_param avatar;
    avatar.modelPath = "model.bin";
    item.setChannelFilterParasByID(engine.sceneId, engine.channelId, AVATAR_3D_FILTER, AVATAR_3D_PARAS, &avatar);

    // The call is logged even when the avatar is held back, so only the engine query below tells
    // the rows apart.
    QCOMPARE(log.count(QStringLiteral("FILTERS--set-sceneId:")), 1);
    QCOMPARE(engine.has(AVATAR_3D_FILTER), passed);
    // cleanup() resets settings only, so the view type is put back here for the items of later
    // tests.
    emit BridgeConnector::getInstance()->siganlSetCurrentViewTypeChangedForV3Dset(false);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included below, after the
// full definition.
OCUVI_TEST_CLASS(TestItemGeometry)
#include "tst_itemgeometry.moc"
