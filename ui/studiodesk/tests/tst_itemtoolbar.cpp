/*
 * Follows an area's tool bar from drawing to effect. The first test class renders the bar to an
 * image, asks ChannelToolBarClick which action belongs to a point, and clicks real buttons on a
 * canvas to see the signals go out. The second plays generated clips in a MediaArea, which ties a
 * canvas item to a scene in the scenario store, and compares the player, the controls and the
 * stored values after each input. Settings, the hub and the store are singletons shared by the
 * tests, so what a test changes there is set again, undone or removed. The player works
 * asynchronously, so its results are awaited and not read at once.
 */
#include "ChannelItemTestAccess.h"
#include "CanvasPointerFixture.h"
#include "MediaClips.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelToolBarClick.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "TestSuite.h"
#include "capture/CMediaType.h"
#include "capture/QtAVAudioFilter.h"
#include "capture/QtAVBackPlayer.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMetaMethod>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// An area's tool bar: what it draws in which state, what a click on each
// control does, and the media controls reaching the player and the scenario.
namespace {

using BarItem = vyoGraphicsRectItem;
using Action = ChannelToolBarClick::Action;
// Passed to setChannelInfo as the file type of the paged document; the usage signal expected below
// reports it as "PDF".
const int kToolBarPdf = 4;
// Upper limit for waits on the player. A wait ends as soon as its condition holds, so a generous
// limit costs time only when a test fails.
const int kMediaWaitMs = TestSuite::guardMs(15000);

// A spy on the signal of that name of the object.
std::unique_ptr<QSignalSpy> spyByName(QObject *object, const QString &name)
{
    // Looking the signal up at run time lets a data row name it as plain text. The search starts
    // at method 0 and so covers inherited signals; of several overloads it takes the first. An
    // unknown name gives a null pointer, which the caller must check.
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && QLatin1String(method.name()) == name)
            return std::make_unique<QSignalSpy>(object, method);
    }
    return nullptr;
}

// A point of the bar's background off every button.
QPointF barBackground(const BarItem *item)
{
    // The offset must fit the narrowest bar as well: that one is 64 wide, so 61 is still inside
    // it. The place is computed from the item's current layout, so call this after the item has
    // been set up.
    const QRectF bar = item->frame().geometry().toolBarRect();
    return QPointF(bar.left() + 61, bar.top() + 17);
}

} // namespace

// Covers what needs no playing media: the look of the bar, the choice of an action and the signals
// of a click. The rows that click share one view, which is a widget and is therefore created in
// initTestCase, when the application object exists.
class TestItemToolBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void decorationFollowsTheState_data();
    void decorationFollowsTheState();
    void clickActions_data();
    void clickActions();
    void barButtonsReachTheirTargets_data();
    void barButtonsReachTheirTargets();

private:
    std::unique_ptr<QGraphicsView> m_view;
};

void TestItemToolBar::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_view = std::make_unique<QGraphicsView>();
}

void TestItemToolBar::cleanup()
{
    // Runs after each row. The mirror setting is global, and a row that turned it on would
    // otherwise change the mirror bar for whatever runs next.
    SettingsDataManager::Instance()->setEnableAirSettings(false);
}

void TestItemToolBar::decorationFollowsTheState_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<bool>("mirrorSettings");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<int>("barWidth");   // 0: no bar drawn
    QTest::addColumn<bool>("slider");

    const int picture = SourceType::Picture;
    const int video = SourceType::Video;
    const int content = ChannelType::Content;
    const int background = ChannelType::Background;
    // The frame needs hovering, and the bar needs hovering and an active item: active alone shows
    // nothing, hovered alone shows just the frame.
    QTest::newRow("not hovered") << picture << content << false << true << false << false << false << 0 << false;
    QTest::newRow("hovered, not active") << picture << content << true << false << false << false << true << 0 << false;
    QTest::newRow("picture") << picture << content << true << true << false << false << true << 64 << false;
    QTest::newRow("video") << video << content << true << true << false << false << true << 262 << true;
    // While the item is being moved the frame stays, but the bar goes, and the progress slider
    // with it.
    QTest::newRow("video being dragged") << video << content << true << true << true << false << true << 0 << false;
    // A background area gets no frame even when hovered and active. Its picture has no bar either,
    // while its video keeps the full bar of 262 with the slider.
    QTest::newRow("background picture") << picture << background << true << true << false << false << false << 0
                                        << false;
    QTest::newRow("background video") << video << background << true << true << false << false << false << 262
                                      << true;
    QTest::newRow("shared window") << int(SourceType::SharedWindow) << content << true << true << false << false
                                   << true << 176 << false;
    QTest::newRow("mirror with its settings") << int(SourceType::AndroidMirror) << content << true << true << false
                                              << true << true << 136 << false;
    // Without them the bar is the default one at the default width, not
    // the default content stretched over the mirror's width.
    QTest::newRow("mirror without its settings") << int(SourceType::AndroidMirror) << content << true << true
                                                 << false << false << true << 64 << false;
}

// Puts an item into the state of the row, renders the scene to an image and judges by pixels what
// was drawn. Reading geometry alone would not do, since a rectangle can be computed without
// anything being painted in it.
void TestItemToolBar::decorationFollowsTheState()
{
    QFETCH(int, kind);
    QFETCH(int, channelType);
    QFETCH(bool, hovered);
    QFETCH(bool, active);
    QFETCH(bool, dragged);
    QFETCH(bool, mirrorSettings);
    QFETCH(bool, frame);
    QFETCH(int, barWidth);
    QFETCH(bool, slider);

    // Set before the item exists, so that its layout and painting see the setting from the start.
    SettingsDataManager::Instance()->setEnableAirSettings(mirrorSettings);
    QGraphicsScene scene(0, 0, 640, 360);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(640, 360);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *item = new BarItem(QRectF(100, 60, 300, 160));
    scene.addItem(item);
    item->sourceSwitch().setChannelType(channelType);
    // The source pointer is null: the look depends on the kind and on the loaded mark set in the
    // next step, so no real video or window is needed.
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(), kind, QStringLiteral("src"));
    item->setSourceLoaded(true);
    item->setItemHovered(hovered);
    item->setItemActive(active);
    item->drag().setDragMode(dragged ? BarItem::Moving : BarItem::Idle);

    QImage picture(640, 360, QImage::Format_ARGB32);
    // Black makes unpainted places dark, which the brightness test for the bar below relies on.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Source and target rectangles are equal, so one scene unit is one pixel and item coordinates
    // can be used directly to read the image.
    scene.render(&painter, QRectF(0, 0, 640, 360), QRectF(0, 0, 640, 360));
    painter.end();

    const QRectF strip = item->frame().geometry().edgeRect(BarItem::Left);
    // Samples the left edge strip at half its height. The comparison with the frame's colour is
    // exact, and its result must equal the expected flag, so a frame drawn where none belongs
    // fails too.
    const QColor edge = picture.pixelColor(int(strip.left()), int(strip.center().y()));
    QCOMPARE(edge == QColor(239, 243, 255), frame);
    if (barWidth > 0)
        QCOMPARE(item->frame().geometry().toolBarRect().width(), qreal(barWidth));
    const QColor bar = picture.pixelColor(barBackground(item).toPoint());
    // The bar is light on the black image: all three colour parts above 200 count as a drawn bar.
    // For the rows with width 0 this is the check that nothing was painted there.
    QCOMPARE(bar.red() > 200 && bar.green() > 200 && bar.blue() > 200, barWidth > 0);
    QCOMPARE(ChannelItemTestAccess::inItemControls(*item).progressSlider()->isVisible(), slider);
    if (kind != SourceType::SharedWindow)
        return;
    // The show-source icon keeps its size: nothing of it is drawn across its label.
    const QRectF show = item->frame().geometry().controlRect(BarItem::ShowSourceButton, {});
    const QImage icon(QStringLiteral(":/surface/resources/surface/scenepreview/showshare.png"));
    QVERIFY(!icon.isNull());
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // Soft edges blend with the bar behind them and have no definite brightness, so
            // nothing is expected of pixels with an alpha below 200.
            if (qAlpha(icon.pixel(x, y)) < 200)
                continue;
            const QColor drawn = picture.pixelColor(int(show.left()) + x, int(show.top()) + y);
            // The icon's opaque pixels must appear dark at the same distance from the button's
            // corner as in the image file. An icon drawn at another size would leave light bar
            // pixels, above 200, at some of these places.
            QVERIFY2(drawn.lightness() < 160, qPrintable(QStringLiteral("icon pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestItemToolBar::clickActions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("slideShow");
    QTest::addColumn<bool>("switching");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("byCanvas");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("action");

    const int doc = SourceType::MultiPageDocument;
    const int video = SourceType::Video;
    // Pages count from 0: with three pages, "previous" does nothing on page 0 and "next" does
    // nothing on page 2.
    QTest::newRow("previous on the first page") << doc << 3 << 0 << false << false << true << true
                                                << int(BarItem::PreviousPage) << int(Action::None);
    QTest::newRow("previous on the second") << doc << 3 << 1 << false << false << true << true
                                            << int(BarItem::PreviousPage) << int(Action::PreviousPage);
    QTest::newRow("next on the last page") << doc << 3 << 2 << false << false << true << true
                                           << int(BarItem::NextPage) << int(Action::None);
    QTest::newRow("next of a one-page document") << doc << 1 << 0 << false << false << true << true
                                                 << int(BarItem::NextPage) << int(Action::None);
    // A slide show does not look at the page limits: "previous" is passed on even though the page
    // is 0 of 1.
    QTest::newRow("slide show: previous at its start") << int(SourceType::SinglePageDocument) << 1 << 0 << true
                                                       << false << true << true << int(BarItem::PreviousPage)
                                                       << int(Action::SlidePrevious);
    // For a slide show even the part of the bar without buttons counts, as a click on the slide.
    QTest::newRow("slide show: the bar's background") << int(SourceType::SinglePageDocument) << 1 << 0 << true
                                                      << false << true << true << int(BarItem::ControlBar)
                                                      << int(Action::SlideClick);
    // While one source is being replaced by another, playing and pausing is blocked, but turning a
    // page and maximising still work, as the next two rows show.
    QTest::newRow("play during a switch") << video << 0 << 0 << false << true << true << true
                                          << int(BarItem::PlayPause) << int(Action::None);
    QTest::newRow("next page during a switch") << doc << 3 << 0 << false << true << true << true
                                               << int(BarItem::NextPage) << int(Action::NextPage);
    QTest::newRow("maximise during a switch") << video << 0 << 0 << false << true << true << true
                                              << int(BarItem::MaximizeButton) << int(Action::Maximize);
    // Bringing to top needs both an active item and a click that comes through the canvas; this
    // row lacks the first and the next row the second.
    QTest::newRow("bring to top, inactive") << video << 0 << 0 << false << false << false << true
                                            << int(BarItem::BringToTopButton) << int(Action::None);
    QTest::newRow("bring to top, the item's release") << video << 0 << 0 << false << false << true << false
                                                      << int(BarItem::BringToTopButton) << int(Action::None);
    // The same button on the same inactive item gives different results depending on who reports
    // the click: nothing for the item's own release, Maximize when the canvas reports it.
    QTest::newRow("maximise, inactive, the item's release") << video << 0 << 0 << false << false << false << false
                                                            << int(BarItem::MaximizeButton) << int(Action::None);
    QTest::newRow("maximise, inactive, by the canvas") << video << 0 << 0 << false << false << false << true
                                                       << int(BarItem::MaximizeButton) << int(Action::Maximize);
    QTest::newRow("volume") << video << 0 << 0 << false << false << true << true << int(BarItem::VolumeButton)
                            << int(Action::Volume);
    QTest::newRow("loop") << video << 0 << 0 << false << false << true << true << int(BarItem::LoopButton)
                          << int(Action::Loop);
    QTest::newRow("speed") << video << 0 << 0 << false << false << true << true << int(BarItem::SpeedButton)
                           << int(Action::Speed);
    QTest::newRow("camera circle") << int(SourceType::LocalCamera) << 0 << 0 << false << false << true << true
                                   << int(BarItem::CircleShapeButton) << int(Action::CircleShape);
    QTest::newRow("shown window") << int(SourceType::SharedWindow) << 0 << 0 << false << false << true << true
                                  << int(BarItem::ShowSourceButton) << int(Action::ShowSource);
    QTest::newRow("mirror settings") << int(SourceType::AirPlayMirror) << 0 << 0 << false << false << true << true
                                     << int(BarItem::AirPlaySettingsButton) << int(Action::MirrorSettings);
}

// Needs no scene or item: the layout and the click decision work on plain values, so a row can
// describe states that would be awkward to reach with a real item, such as a click during a
// switch.
void TestItemToolBar::clickActions()
{
    QFETCH(int, kind);
    QFETCH(int, pageCount);
    QFETCH(int, page);
    QFETCH(bool, slideShow);
    QFETCH(bool, switching);
    QFETCH(bool, active);
    QFETCH(bool, byCanvas);
    QFETCH(int, area);
    QFETCH(int, action);

    ChannelItemGeometry::Content content;
    content.sourceKind = kind;
    content.pageCount = pageCount;
    content.slideShow = slideShow;
    content.sourceLoaded = true;
    // On for all rows; without it a mirror gets the default bar, which has no settings button to
    // aim at.
    content.mirrorSettings = true;
    ChannelItemGeometry geometry;
    geometry.layOut(QRectF(100, 100, 400, 200), QRectF(0, 0, 1280, 720), content);
    ChannelToolBarClick::State state;
    state.active = active;
    // Derived from the row: pages or a slide show make it a document, so the video, camera, window
    // and mirror rows, with 0 pages, are none.
    state.document = pageCount > 0 || slideShow;
    state.slideShow = slideShow;
    state.currentPage = page;
    state.pageCount = pageCount;
    state.switching = switching;
    state.sourceKind = kind;
    state.byCanvas = byCanvas;
    // The same hit state must be used to find the button and to judge the click; with different
    // ones, the point could miss the button it was computed for.
    const ChannelItemGeometry::HitState hit;
    const QRectF bar = geometry.toolBarRect();
    // The bar itself has no single button to aim for, so its rows use the button-free point, at
    // the same offsets as in barBackground.
    const QPointF point = area == BarItem::ControlBar ? QPointF(bar.left() + 61, bar.top() + 17)
                                                   : geometry.controlRect(area, hit).center();

    QCOMPARE(int(ChannelToolBarClick::actionAt(point, state, geometry, hit)), action);
}

void TestItemToolBar::barButtonsReachTheirTargets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("hub");      // the signal is the hub's, else the canvas's
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("arguments");

    // The page goes from 0 to 1, the third argument. The same click also sends the usage signal,
    // which the next row checks on its own.
    QTest::newRow("next page") << int(SourceType::MultiPageDocument) << int(BarItem::NextPage) << false
                               << "sig_notifyPageChangedByHandle" << QVariantList{"ch-0", "src-0", 1, 0};
    QTest::newRow("next page's usage") << int(SourceType::MultiPageDocument) << int(BarItem::NextPage) << false
                                       << "sig_trackChannelSourceOperate"
                                       << QVariantList{"ch-0", "PDF", "preview_nextpage"};
    QTest::newRow("bring to top") << int(SourceType::Picture) << int(BarItem::BringToTopButton) << true
                                  << "signalMakeChannelTop" << QVariantList{"scene-pointer", "ch-0"};
    // The last argument tells the shapes apart: true for the round button, false for the square
    // one.
    QTest::newRow("round camera") << int(SourceType::LocalCamera) << int(BarItem::CircleShapeButton) << true
                                  << "signalUpdateCameraShapeConfigSet" << QVariantList{"ch-0", "src-0", true};
    QTest::newRow("square camera") << int(SourceType::LocalCamera) << int(BarItem::RectShapeButton) << true
                                   << "signalUpdateCameraShapeConfigSet" << QVariantList{"ch-0", "src-0", false};
    QTest::newRow("camera settings") << int(SourceType::LocalCamera) << int(BarItem::CameraSettingsButton) << true
                                     << "signalShowCameraSourceSetWindow"
                                     << QVariantList{"scene-pointer", "ch-0", "src-0"};
}

// Real presses on the canvas: the pointer rests on the area, then on its button.
void TestItemToolBar::barButtonsReachTheirTargets()
{
    QFETCH(int, kind);
    QFETCH(int, area);
    QFETCH(bool, hub);
    QFETCH(QString, signal);
    QFETCH(QVariantList, arguments);

    PointerCanvas shown(*m_view);
    BarItem *item = shown.add(0, QRectF(100, 100, 400, 200), kind);
    QVERIFY(item);
    // A document needs its pages before the click: on page 0 of 3 there is a next page to go to,
    // otherwise the button would do nothing.
    if (kind == SourceType::MultiPageDocument)
        item->setChannelInfo(true, 0, 3, kToolBarPdf, false);
    shown.hover(QPointF(300, 200));
    // The button's place is read after the pointer has entered the area, when the bar is shown.
    // The hit check below then makes a wrong place fail there and not as a missing signal.
    const QPointF button = item->frame().controlRect(area).center();
    shown.hover(button);
    QCOMPARE(item->frame().hitArea(button), area);
    // The spy is created after the hovering, so that it counts signals of the click alone. The
    // cast gives both branches of the choice the common type QObject.
    const std::unique_ptr<QSignalSpy> spy =
        spyByName(hub ? static_cast<QObject *>(BridgeConnector::getInstance()) : &shown.canvas, signal);
    QVERIFY(spy);

    shown.click(button);

    QCOMPARE(spy->count(), 1);
    const QVariantList fired = spy->first();
    // Compares the arguments that the row lists, by position. A signal may carry more of them
    // without the test noticing.
    for (int i = 0; i < arguments.size(); ++i)
        QCOMPARE(fired.at(i), arguments.at(i));
    // The shape buttons must also change the item itself and not merely send the signal. The
    // camera settings button opens a window and leaves the shape alone, so it is left out.
    if (kind == SourceType::LocalCamera && area != BarItem::CameraSettingsButton)
        QCOMPARE(ChannelItemTestAccess::cameraSettings(item->look()).isCircle, area == BarItem::CircleShapeButton);
}

// A video area on the canvas whose scene, channel and source the scenario
// knows, so the controls' changes are stored.
class MediaArea
{
public:
    // Builds the stored scene first and the canvas second. The same scene, channel and source ids
    // go into both, and this is what lets a change made on the item find its entry in the store.
    MediaArea(QGraphicsView &view, const QString &clip)
    {
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        QString blank;
        store->addBlankScene(blank);
        int index = -1;
        store->verifySceneId(blank, index);
        // The blank scene is edited in place through this reference and gets a new id, so that
        // areas made one after another do not meet. The reference points into the store's list, so
        // no scene may be added or removed while it is in use.
        SceneData &scene = store->scenarioData()->scenes[index];
        scene.sceneId = m_sceneId = ScenarioIds::create();
        scene.channels.clear();
        ChannelData channel;
        channel.channelId = QStringLiteral("ch-0");
        channel.type = ChannelType::Content;
        SourceData source;
        source.sourceId = QStringLiteral("src-0");
        source.type = SourceType::Video;
        source.fileType = SupportedFileType::Video;
        source.description = clip;
        // Source and channel are filled completely before being appended, because the lists take
        // copies; later changes to the locals would not reach the store.
        channel.sources << source;
        scene.channels << channel;
        shown = std::make_unique<PointerCanvas>(view, m_sceneId);
        shown->canvas.restoreOneChannelItem_new(0, QRectF(100, 100, 400, 200), 0, 0, ChannelType::Content,
                                                QStringLiteral("ch-0"));
        item = shown->canvas.findChannelItemById(QStringLiteral("ch-0"));
        // Gives the item its video under the stored source id. Opening goes on after this call
        // returns, so a test has to call waitForPlaying before it touches the player.
        shown->canvas.changeChannelCamera(0, clip, SourceType::Video, QStringLiteral("src-0"), QString(), QString());
    }
    ~MediaArea()
    {
        // The canvas goes first, while its scene is still stored, so that nothing the item does on
        // its way out meets a deleted scene.
        shown.reset();
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        int index = -1;
        // The index is looked up again by id, since the position from the constructor may no
        // longer hold. If the scene is gone already, nothing is deleted.
        if (store->verifySceneId(m_sceneId, index))
            store->deleteScene(index);
    }

    CMediaType *media() const { return item->currentMedia(); }
    // Reads the store afresh on each call, so a test sees the value after its last input. If the
    // source is not found, the result holds default values, as the lookup's outcome is not
    // reported.
    SourceData stored() const
    {
        SourceData source;
        EpisodeInfoManager::getInstance()->getSourceData(m_sceneId, QStringLiteral("ch-0"), QStringLiteral("src-0"),
                                                         source);
        return source;
    }
    // Until the player reports positions: opening happens on its own thread.
    bool waitForPlaying() const
    {
        // Returns false when the time runs out. The wait keeps the event loop running, which is
        // needed for the player's reports from its own thread to arrive. A position above 0 shows
        // that the video really advances and is not just marked as playing.
        return QTest::qWaitFor([this] { return item->mediaFace().isPlaying() && ChannelItemTestAccess::playback(*item).position() > 0; },
                               kMediaWaitMs);
    }

    // Owns the canvas and, through it, the item; the plain pointer below is valid only as long as
    // this one is set.
    std::unique_ptr<PointerCanvas> shown;
    BarItem *item = nullptr;

private:
    QString m_sceneId;
};

// Covers the controls that need a playing video. Both clips are written once into a temporary
// folder that vanishes with the test object; each row opens its own MediaArea on the shared view
// and so starts with default stored settings.
class TestItemMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void barControls_data();
    void barControls();
    void sliderSeeks_data();
    void sliderSeeks();
    void volumeDragHoldsTheProgressSlider();
    void stopKeepsOrForgetsThePlace_data();
    void stopKeepsOrForgetsThePlace();
    void playButtonOnTheCanvas();

private:
    std::unique_ptr<QGraphicsView> m_view;
    QTemporaryDir m_folder;
    QString m_long;
    QString m_short;
};

void TestItemMedia::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_view = std::make_unique<QGraphicsView>();
    m_long = m_folder.filePath(QStringLiteral("long.mp4"));
    m_short = m_folder.filePath(QStringLiteral("short.mp4"));
    // The long clip leaves room for seeking to 16000 and playing on; the short one is there to be
    // played to its end. If a clip cannot be written, the check fails and Qt Test skips the tests
    // that need it.
    QVERIFY(MediaClips::writeColourVideo(m_long, QStringLiteral("blue"), 30));
    QVERIFY(MediaClips::writeColourVideo(m_short, QStringLiteral("blue"), 2));
}

void TestItemMedia::cleanupTestCase()
{
    m_view.reset();
    // Writes out saves that are still pending after the last scene was removed, so that none is
    // left over when the tests end.
    EpisodeInfoManager::getInstance()->flushSaves();
}

void TestItemMedia::barControls_data()
{
    // A small command in words: which control is used, the value for the volume bar, and an ending
    // "twice" for a second use.
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("startVolume");
    QTest::addColumn<int>("storedAV");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("speedLabel");
    QTest::addColumn<QString>("storedSpeed");
    QTest::addColumn<bool>("loop");

    // The scenario's defaults: "1.0", 50, no loop.
    QTest::newRow("volume bar click") << "volume 30" << 70 << 0 << 30 << false << "1.0x" << "1.0" << false;
    // Values beyond the range are cut: 150 becomes 100 in the player as well as in the store.
    QTest::newRow("volume outside 0-100") << "volume 150" << 70 << 0 << 100 << false << "1.0x" << "1.0" << false;
    // Muting sets the volume to 0 and stores that. The earlier 70 is remembered, so the second
    // press in the next row brings it back.
    QTest::newRow("mute") << "volume button" << 70 << 0 << 0 << true << "1.0x" << "1.0" << false;
    QTest::newRow("mute and back") << "volume button twice" << 70 << 0 << 70 << false << "1.0x" << "1.0" << false;
    // Starting at 0 there is no earlier volume to return to, neither in the item nor in the
    // settings, so the button picks 50.
    QTest::newRow("silent, nothing remembered: half") << "volume button" << 0 << 0 << 50 << false << "1.0x" << "1.0"
                                                      << false;
    QTest::newRow("speed") << "speed 15" << 70 << 0 << 70 << false << "1.5x" << "1.5" << false;
    QTest::newRow("speed chosen twice") << "speed 15 twice" << 70 << 0 << 70 << false << "1.5x" << "1.5" << false;
    QTest::newRow("loop") << "loop" << 70 << 0 << 70 << false << "1.0x" << "1.0" << true;
    QTest::newRow("loop twice") << "loop twice" << 70 << 0 << 70 << false << "1.0x" << "1.0" << false;
}

void TestItemMedia::barControls()
{
    QFETCH(QString, input);
    QFETCH(int, startVolume);
    QFETCH(int, storedAV);
    QFETCH(int, volume);
    QFETCH(bool, muted);
    QFETCH(QString, speedLabel);
    QFETCH(QString, storedSpeed);
    QFETCH(bool, loop);

    MediaArea area(*m_view, m_long);
    QVERIFY(area.waitForPlaying());
    // Sets the player's side without touching the store. That is why the speed and loop rows
    // expect 70 from the player but still 50, the scenario's default, from the store.
    area.item->setMediaPlayParams(QStringLiteral("1.0"), startVolume, false, false);
    SettingsDataManager::Instance()->setCurVolumeForAV(storedAV);

    const bool twice = input.endsWith(QLatin1String("twice"));
    // This test has to come before the one for "volume ", because "volume button" begins with that
    // as well and would be read as a volume of 0.
    if (input.startsWith(QLatin1String("volume button"))) {
        ChannelItemTestAccess::mediaControls(*area.item).volumeButton();
        if (twice)
            ChannelItemTestAccess::mediaControls(*area.item).volumeButton();
    } else if (input.startsWith(QLatin1String("volume "))) {
        // Skips the seven characters of "volume ", so "volume 30" sends 30, just as a click on the
        // bar would.
        emit ChannelItemTestAccess::inItemControls(*area.item).volumeBar()->signalClickValue(input.mid(7).toInt());
    }
    if (input.startsWith(QLatin1String("speed"))) {
        // The menu works in tenths: 15 is shown as "1.5x" and stored as "1.5".
        emit ChannelItemTestAccess::inItemControls(*area.item).speedMenu()->valueChanged(15);
        if (twice) {
            // Changes the player's speed behind the menu's back. If the second choice of 15 were
            // applied again, the audio filter would show 1.5; it must keep 1.2.
            area.item->setMediaPlayParams(QStringLiteral("1.2"), startVolume, false, false);
            emit ChannelItemTestAccess::inItemControls(*area.item).speedMenu()->valueChanged(15);
        }
    }
    if (input.startsWith(QLatin1String("loop"))) {
        ChannelItemTestAccess::mediaControls(*area.item).setLoop(true);
        if (twice)
            ChannelItemTestAccess::mediaControls(*area.item).setLoop(false);
    }

    const SourceData stored = area.stored();
    const bool volumeChanged = input.startsWith(QLatin1String("volume"));
    QCOMPARE(stored.avsettings.volumn, volumeChanged ? volume : 50);
    QCOMPARE(stored.avsettings.speed, storedSpeed);
    QCOMPARE(stored.avsettings.loopPlay, loop);
    QCOMPARE(ChannelItemTestAccess::playback(*area.item).volume(), volume);
    QCOMPARE(ChannelItemTestAccess::playback(*area.item).isMuted(), muted);
    QCOMPARE(ChannelItemTestAccess::playback(*area.item).speedLabel(), speedLabel);
    // The player repeats without end at -1 and plays once at 0.
    QCOMPARE(area.media()->getPlayer()->repeat(), loop ? -1 : 0);
    if (input.startsWith(QLatin1String("speed"))) {
        // A second choice of the same speed is not applied again: the
        // scene's own speed since then stays with the player.
        const QString tempo = twice ? QStringLiteral("atempo=1.2") : QStringLiteral("atempo=1.5");
        // The tempo in the audio filter's options shows the speed that really reached the player,
        // independent of the label.
        QCOMPARE(area.media()->getPlayer()->getAudioFilter()->options(), tempo);
        QVERIFY(!ChannelItemTestAccess::inItemControls(*area.item).speedMenu()->isVisible());
    }
}

void TestItemMedia::sliderSeeks_data()
{
    QTest::addColumn<bool>("drag");
    QTest::addColumn<int>("seeks");

    // Dragging seeks at each move, so that the picture follows the slider, and letting go adds no
    // further seek. A click on the slider seeks once.
    QTest::newRow("drag: every move") << true << 2;
    QTest::newRow("click: once") << false << 1;
}

void TestItemMedia::sliderSeeks()
{
    QFETCH(bool, drag);
    QFETCH(int, seeks);

    MediaArea area(*m_view, m_long);
    QVERIFY(area.waitForPlaying());
    // Attached after playing has begun, so that a seek made while opening the clip is not counted.
    QSignalSpy sought(area.media(), &CMediaType::SeekFinished);
    CustomSliderItem *slider = ChannelItemTestAccess::inItemControls(*area.item).progressSlider();

    if (drag) {
        emit slider->sliderPressed();
        emit slider->sliderMoved(8000);
        // The second move waits for the first seek to finish. Sent back to back, the two could
        // overlap, and the count of 2 would no longer be certain.
        QTRY_COMPARE_WITH_TIMEOUT(sought.count(), 1, kMediaWaitMs);
        emit slider->sliderMoved(16000);
        QTRY_COMPARE_WITH_TIMEOUT(sought.count(), 2, kMediaWaitMs);
        emit slider->sliderReleased();
    } else {
        emit slider->signalClickValue(12000);
        QTRY_COMPARE_WITH_TIMEOUT(sought.count(), 1, kMediaWaitMs);
    }
    // Leaves time for an unwanted extra seek, for example one caused by the release, to show up
    // before the count is compared.
    QTest::qWait(300);

    QCOMPARE(sought.count(), seeks);
    const int target = drag ? 16000 : 12000;
    // The video plays on after the seek, so position and slider may be past the target but not
    // before it.
    QVERIFY(ChannelItemTestAccess::playback(*area.item).position() >= target);
    QVERIFY(slider->value() >= target);
}

void TestItemMedia::volumeDragHoldsTheProgressSlider()
{
    MediaArea area(*m_view, m_long);
    QVERIFY(area.waitForPlaying());
    CustomSliderItem *slider = ChannelItemTestAccess::inItemControls(*area.item).progressSlider();
    QTRY_VERIFY(slider->value() > 0 && slider->value() != 30);
    // Pressing the volume bar holds the progress slider still, although the video goes on playing;
    // letting go sets it free again.
    emit ChannelItemTestAccess::inItemControls(*area.item).volumeBar()->sliderPressed();
    const int held = slider->value();
    // The clip keeps playing during this pause, so a slider that was not held would have moved on
    // by the comparison.
    QTest::qWait(700);
    QCOMPARE(slider->value(), held);

    emit ChannelItemTestAccess::inItemControls(*area.item).volumeBar()->sliderReleased();
    QTRY_VERIFY(slider->value() > held);
}

void TestItemMedia::stopKeepsOrForgetsThePlace_data()
{
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("stopped midway") << false;
    QTest::newRow("played to the end") << true;
}

void TestItemMedia::stopKeepsOrForgetsThePlace()
{
    QFETCH(bool, atEnd);

    MediaArea area(*m_view, atEnd ? m_short : m_long);
    QVERIFY(area.waitForPlaying());
    // Must be in place before playing can end: the short clip stops by itself, and an earlier stop
    // signal would be missed.
    QSignalSpy stopped(area.media(), &CMediaType::Stopped);
    if (!atEnd) {
        // Sent through the hub with the source's id, as a slider outside the item would do it. The
        // stop has to wait until the position is reached, or an earlier place would be stored.
        emit BridgeConnector::getInstance()->signalMediaSliderMoved(QStringLiteral("src-0"), 9000);
        QTRY_VERIFY_WITH_TIMEOUT(ChannelItemTestAccess::playback(*area.item).position() >= 9000, kMediaWaitMs);
        area.media()->getPlayer()->stop();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!stopped.isEmpty(), kMediaWaitMs);

    const qint64 stored = area.stored().mediaPosition;
    if (atEnd) {
        // A video played to its end is stored at 0, not at its last position, while the slider
        // stays at its maximum to show that it has finished.
        QCOMPARE(stored, qint64(0));
        const CustomSliderItem *slider = ChannelItemTestAccess::inItemControls(*area.item).progressSlider();
        QCOMPARE(slider->value(), slider->maximum());
    } else {
        // The stored place may lie somewhat after 9000, because the video goes on between the seek
        // and the stop; 12000 leaves room for that.
        QVERIFY2(stored >= 9000 && stored < 12000, qPrintable(QString::number(stored)));
    }
}

// The bar's play button through the canvas pauses a playing video and
// plays it again; the volume button's popup takes a click of its own.
void TestItemMedia::playButtonOnTheCanvas()
{
    MediaArea area(*m_view, m_long);
    QVERIFY(area.waitForPlaying());
    PointerCanvas &shown = *area.shown;
    shown.hover(QPointF(300, 200));
    const QPointF play = area.item->frame().controlRect(BarItem::PlayPause).center();
    shown.hover(play);
    shown.click(play);
    // The player changes its state with a delay, so each click is followed by a wait. Without it
    // the second click could come while the first still takes effect.
    QTRY_VERIFY(!area.item->mediaFace().isPlaying());
    shown.click(play);
    QTRY_VERIFY(area.item->mediaFace().isPlaying());

    // A known, louder volume beforehand, so that a value below 30 at the end can only come from
    // the click in the popup.
    area.item->setMediaPlayParams(QStringLiteral("1.0"), 70, false, false);
    // Resting on the volume button opens the popup without a click; a click on the button itself
    // would mute.
    shown.hover(area.item->frame().controlRect(BarItem::VolumeButton).center());
    QVERIFY(area.item->frame().hover().isVolumeBarShown());
    // The popup's bar takes its place when the item is drawn.
    QTRY_VERIFY(ChannelItemTestAccess::inItemControls(*area.item).volumeBar()->isVisible());
    const QRectF popup = area.item->frame().controlRect(BarItem::VolumeBar);
    QVERIFY(!popup.isEmpty());
    // Low in the popup's bar: a quiet volume.
    const QPointF low(popup.left() + 20, popup.bottom() - 20);
    // The pointer moves into the popup before the click, as a real one would, and the hit check
    // confirms that the popup and not the area behind it takes the point.
    shown.hover(low);
    QCOMPARE(area.item->frame().hitArea(low), int(BarItem::VolumeBar));
    shown.click(low);
    QVERIFY(ChannelItemTestAccess::inItemControls(*area.item).volumeBar()->value() < 30);
    // Compares the store with the bar and not with a fixed number, since the exact value depends
    // on the popup's height.
    QCOMPARE(area.stored().avsettings.volumn, ChannelItemTestAccess::inItemControls(*area.item).volumeBar()->value());
}

// Both classes are declared in this .cpp file, so the one .moc include below supplies the
// meta-object code for the two of them.
OCUVI_TEST_CLASS(TestItemToolBar)
OCUVI_TEST_CLASS(TestItemMedia)
#include "tst_itemtoolbar.moc"
