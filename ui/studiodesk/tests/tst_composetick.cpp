/*
 * Steps the scene's tick by hand and compares what it asks of the engine, what it emits and what
 * it leaves waiting. TickProbe joins a scene to a ProbeEngine and a tick worker: a case sets the
 * clock and the scripted merge results, calls the steps, then reads the recorded requests and its
 * signal spies. Calls that a step queues run only when the case lets the event loop turn, and some
 * cases check that very gap. One case leaves the scene out and drives a worker through an exchange
 * it fills itself. The settings are shared by the whole process, so they are put back after each
 * case.
 */
#include "ChannelItemTestAccess.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/CanvasEngine.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickExchange.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickWorker.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CFileBase.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QGraphicsView>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

// The tick steps are driven straight from the test on the GUI thread, with the
// clock and the engine's merge request in the probe's hands.
namespace {

// Keeps the arguments of one requestMerge call by value, so a case can read them after the tick is
// over. The leading id is not kept.
struct MergeRequest
{
    QList<_channel_merge_param> layers;
    QSize size;
    QColor background;
    QImage drawingLayer;
};

// The timer's ticks call it on the refresh thread, the probe's steps here.
class ProbeEngine : public CanvasEngine
{
public:
    // Time stands still until a case moves clockMs, so the gaps between ticks are exact.
    qint64 wallClockMs() const override { return clockMs; }

    // Records the request, then takes the next picture and the next late flag from the front of
    // their lists. With empty lists the merge is a null picture that comes in time, so cases that
    // only look at requests need no script. The method is const, which is why the members it
    // changes are mutable.
    void requestMerge(int, const QList<_channel_merge_param> &layers, int width, int height,
                      const QColor &background, const QImage &drawingLayer) const override
    {
        QMutexLocker lock(&m_lock);
        merges.append({layers, QSize(width, height), background, drawingLayer});
        // Only held back here; fetchMerged decides when it can be seen.
        m_pending = mergedPictures.isEmpty() ? QImage() : mergedPictures.takeFirst();
        m_pendingLate = !lateMerges.isEmpty() && lateMerges.takeFirst();
    }

    // A late merge is published only once its tick has stopped waiting.
    bool fetchMerged(int, QImage &picture, int waitMs) const override
    {
        QMutexLocker lock(&m_lock);
        // Only a call that waits moves a merge on; with waitMs at 0 the call just reads what is
        // already published.
        if (waitMs > 0 && !m_pendingLate)
            m_published = m_pending;
        // Copied out between the two publishing steps, so a merge in time is in this answer and a
        // late one only in the next. With A published and B late, the waiting call gives A and the
        // call after it gives B.
        picture = m_published;
        if (waitMs > 0 && m_pendingLate)
            m_published = m_pending;
        // False until a first picture that is not null has been published.
        return !picture.isNull();
    }

    qint64 clockMs = 1000;
    mutable QList<MergeRequest> merges;
    // What the next requests merge into, and whether each comes late.
    mutable QList<QImage> mergedPictures;
    mutable QList<bool> lateMerges;

private:
    mutable QMutex m_lock;
    mutable QImage m_pending;
    mutable bool m_pendingLate = false;
    mutable QImage m_published;
};

// A scene whose tick steps a case can call one by one, with the engine replaced and the calls for
// parameters and pauses recorded.
class TickProbe : public OcuviGraphics::VyoGraphicsScene
{
public:
    using VyoGraphicsScene::appendChannelItem;

    TickProbe()
        : TickProbe(std::make_shared<ProbeEngine>())
    {
    }
    // The timer may run in some cases; its ticks must not reach a half-gone probe.
    ~TickProbe() override { stopRefreshTimer(); }

    // The tick steps, on a tick worker of the probe's own that lives here and
    // is wired to the canvas as the refresh thread's is.
    void slot_getImageFromVideoSource() { m_ticks->slot_getImageFromVideoSource(); }
    void slot_toGenerateNewMergeImg() { m_ticks->slot_toGenerateNewMergeImg(); }

    // These four refer to the ProbeEngine's own members, so setting clockMs on the canvas moves
    // the clock that the tick reads.
    qint64 &clockMs;
    QList<MergeRequest> &merges;
    QList<QImage> &mergedPictures;
    QList<bool> &lateMerges;
    QList<bool> engineParams;
    QList<QPair<bool, int>> pauses;

protected:
    // Records the call and does not pass it to the base class. One entry a call lets a case check
    // the number of calls as well as the values.
    void applyEngineParams(bool digitalHuman) override { engineParams << digitalHuman; }

    // The kind is stored as an int so that the test rows can give plain numbers.
    void applyEnginePause(bool pause, MergeType kind) override { pauses.append({pause, int(kind)}); }

private:
    // Takes the engine as an argument so that one and the same object goes to the scene and is
    // bound to the references; the public constructor only creates it.
    explicit TickProbe(const std::shared_ptr<ProbeEngine> &engine)
        : VyoGraphicsScene(engine)
        , clockMs(engine->clockMs)
        , merges(engine->merges)
        , mergedPictures(engine->mergedPictures)
        , lateMerges(engine->lateMerges)
        , m_ticks(makeTickWorker())
    {
    }

    // Declared last, so it is built after the scene base and the recording lists and destroyed
    // before them.
    std::unique_ptr<CanvasTickWorker> m_ticks;
};

// Has a picture at each ask. Its 16 x 9 size differs from the 32 x 18 of tickPicture, so the
// thumbnail case can tell where an image came from.
class StillSource : public CFileBase
{
public:
    bool sendSingleImage() override { return true; }
    bool getImg(QImage &out) override
    {
        out = QImage(16, 9, QImage::Format_RGB32);
        out.fill(Qt::cyan);
        return true;
    }
};

// Answers each hand-over from a script, one letter a tick: N a new picture.
class ScriptedSource : public CFileBase
{
public:
    explicit ScriptedSource(const QString &script)
        : m_script(script)
    {
    }
    // Each call uses up one letter, and there is no check for the end: a source may not be asked
    // more often than its script is long. Any letter but N answers that there is nothing new.
    bool sendSingleImage() override { return m_script.at(m_next++) == QLatin1Char('N'); }

private:
    const QString m_script;
    int m_next = 0;
};

// Makes a channel with a source and adds it to the scene, which then owns it. The loaded and
// visible flags are what the layer cases vary. The x position is 20 times the id, 620 for channel
// 31 and 660 for 33, so swapped layers also show up in their areas.
vyoGraphicsRectItem *addChannel(TickProbe &canvas, int channelId, qreal z, bool loaded, bool visible)
{
    auto *item = new vyoGraphicsRectItem(QRectF(20 * channelId, 10, 200, 120));
    item->setChannelFilterID(channelId);
    item->setZValue(z);
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new StillSource), 0,
                                          QStringLiteral("src-%1").arg(channelId));
    item->setSourceLoaded(loaded);
    item->setItemVisible(visible);
    canvas.addItem(item);
    canvas.appendChannelItem(item);
    return item;
}

// Writes to the settings shared by the process, so the cases call it before they build a scene. In
// the rows below, fps type 1 goes with 30 fps and 0 with 15; resolution type 0 gives 1280 x 720.
void setOutput(int fpsType, int resolutionType, bool portrait)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setUserFpsType(fpsType);
    settings->setUserResolutionType(resolutionType);
    settings->setViewPortrait(portrait);
}

// Each call allocates pixels of its own, which the deep copy and detach checks rely on; different
// colours make the pictures compare unequal.
QImage tickPicture(const QColor &colour)
{
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// A slot ending in _data supplies the rows for the case of the same name, and Qt Test calls
// cleanup after each row.
class TestComposeTick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void initSceneHandsSettingsAndId();
    void refreshThrottle_data();
    void refreshThrottle();
    void layersBottomToTop_data();
    void layersBottomToTop();
    void portraitAsksTheEngineTurned();
    void lateMergeGoesOutOnTheNextTick_data();
    void lateMergeGoesOutOnTheNextTick();
    void ticksMoveOffASourcesFrameTimes_data();
    void ticksMoveOffASourcesFrameTimes();
    void thumbnailFetchedOnTheItemsCadence();
    void outputChange_data();
    void outputChange();
    void pauseKinds_data();
    void pauseKinds();
    void currentImageIsADeepCopy();
    void mergedPicturesWaitOneAtATime();
    void sceneThumbnail_data();
    void sceneThumbnail();
    void mapReferenceRectToView_data();
    void mapReferenceRectToView();
    void partitionSkipsBackgroundUnlessCurrent_data();
    void partitionSkipsBackgroundUnlessCurrent();
};

void TestComposeTick::initTestCase()
{
    // A failure here skips the cases, so they cannot write to a store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestComposeTick::cleanup()
{
    // Qt Test runs cleanup after a failed case too, so a check may end a case early without
    // passing its settings on to the next.
    setOutput(1, 0, false);
    SettingsDataManager::Instance()->setSceneAni(0);
    SettingsDataManager::Instance()->setDigitalHumanApply(false);
}

void TestComposeTick::initSceneHandsSettingsAndId()
{
    // The opposite of the value cleanup leaves, so the true found below must have been read from
    // the settings.
    SettingsDataManager::Instance()->setDigitalHumanApply(true);
    TickProbe canvas;
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalSetCurSDKSceneID);
    canvas.initScene(QStringLiteral("scene-init"));
    // The second call must do nothing: the checks below expect one announcement and one hand-over
    // of parameters for both calls.
    canvas.initScene(QStringLiteral("scene-again"));

    QVERIFY(canvas.getSceneFilterID() != -1);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().at(0).toInt(), canvas.getSceneFilterID());
    QCOMPARE(canvas.engineParams, QList<bool>{true});
    QVERIFY(canvas.showPixmapItem());
    QCOMPARE(canvas.showPixmapItem()->scene(), &canvas);
}

void TestComposeTick::refreshThrottle_data()
{
    QTest::addColumn<int>("fpsType");
    QTest::addColumn<QList<int>>("times");
    // One letter a tick: R the sources were refreshed, - not.
    QTest::addColumn<QString>("refreshes");
    QTest::addColumn<QString>("clockLine");

    // The first four rows close in on the shortest gap that still refreshes: between 5 and 10 ms
    // at 30 fps, between 15 and 20 ms at 15 fps.
    QTest::newRow("30 fps, 5 ms apart") << 1 << QList<int>{1000, 1005} << "R-" << QString();
    QTest::newRow("30 fps, 10 ms apart") << 1 << QList<int>{1000, 1010} << "RR" << QString();
    QTest::newRow("15 fps, 15 ms apart") << 0 << QList<int>{1000, 1015} << "R-" << QString();
    QTest::newRow("15 fps, 20 ms apart") << 0 << QList<int>{1000, 1020} << "RR" << QString();
    // The jump back to 5000 does not refresh but restarts the measuring there: 5005 is 5 ms on and
    // too early, 5010 is 10 ms on and refreshes. The jump, 5000 minus 10000, is logged once.
    QTest::newRow("clock set back") << 1 << QList<int>{10000, 5000, 5005, 5010} << "R--R" << "-5000 ms";
}

// Every tick merges and emits a picture, refreshed or not.
void TestComposeTick::refreshThrottle()
{
    QFETCH(int, fpsType);
    QFETCH(QList<int>, times);
    QFETCH(QString, refreshes);
    QFETCH(QString, clockLine);
    setOutput(fpsType, 0, false);
    TickProbe canvas;
    QGraphicsView view(&canvas);
    canvas.initScene(QStringLiteral("scene-ticks"));
    QSignalSpy refreshed(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_sendPainterImage);
    QSignalSpy emitted(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_toShowMergeImage);

    MessageCapture messages;
    QString seen;
    for (int time : times) {
        canvas.clockMs = time;
        // sig_sendPainterImage marks a refresh, so a count that grew during this tick gives R.
        const int before = refreshed.count();
        canvas.slot_getImageFromVideoSource();
        canvas.slot_toGenerateNewMergeImg();
        seen += refreshed.count() > before ? QLatin1Char('R') : QLatin1Char('-');
    }
    QCOMPARE(seen, refreshes);
    QCOMPARE(emitted.count(), times.size());
    QCOMPARE(canvas.merges.size(), times.size());
    // Keeps only info lines that are nothing but a number of milliseconds, so other messages do
    // not disturb the comparison.
    const QStringList clockLines =
        messages.lines(QtInfoMsg).filter(QRegularExpression(QStringLiteral("^-?\\d+ ms$")));
    QCOMPARE(clockLines, clockLine.isEmpty() ? QStringList() : QStringList{clockLine});
}

void TestComposeTick::layersBottomToTop_data()
{
    QTest::addColumn<bool>("withChannels");
    QTest::newRow("channels") << true;
    QTest::newRow("hidden or empty channels only") << false;
}

// Stacking decides the order, not creation; hidden and empty channels are
// left out, and the drawing layer and background always go along.
void TestComposeTick::layersBottomToTop()
{
    QFETCH(bool, withChannels);
    setOutput(1, 0, false);
    TickProbe canvas;
    QGraphicsView view(&canvas);
    canvas.initScene(QStringLiteral("scene-layers"));
    QList<vyoGraphicsRectItem *> expected;
    if (withChannels) {
        // Made first but with the highest z, so going by creation would give 31 before 33 and
        // fail. Channel 32 lies between them and is hidden.
        vyoGraphicsRectItem *top = addChannel(canvas, 31, 3, true, true);
        addChannel(canvas, 32, 2, true, false);
        vyoGraphicsRectItem *bottom = addChannel(canvas, 33, 1, true, true);
        expected = {bottom, top};
    }
    // Added in both rows: 34 has the highest z but nothing loaded, 35 the lowest and is hidden. In
    // the second row the merge must still be asked for, with no layers.
    addChannel(canvas, 34, 4, false, true);
    addChannel(canvas, 35, 0, true, false);
    QImage drawing = tickPicture(Qt::green);
    // The slot fills the image through a reference, so the connection has to be direct: the
    // emitter needs the result as soon as emit returns.
    connect(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_getPainterImage, &canvas,
            [drawing](QImage &image) { image = drawing; }, Qt::DirectConnection);
    // Runs whatever the set-up has queued before the tick is taken.
    QCoreApplication::processEvents();

    canvas.slot_toGenerateNewMergeImg();
    QCOMPARE(canvas.merges.size(), 1);
    const MergeRequest &merge = canvas.merges.first();
    // Compared before the loop because a failed QCOMPARE returns, which keeps at(i) inside the
    // list.
    QCOMPARE(merge.layers.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(merge.layers.at(i).channelId, expected.at(i)->getChannelFilterID());
        QCOMPARE(merge.layers.at(i).area, expected.at(i)->getViewRect());
        QCOMPARE(merge.layers.at(i).rotation, 0.0);
    }
    QCOMPARE(merge.size, QSize(1280, 720));
    QCOMPARE(merge.background, QColor(53, 53, 53, 255));
    QCOMPARE(merge.drawingLayer, drawing);
}

void TestComposeTick::portraitAsksTheEngineTurned()
{
    setOutput(1, 0, true);
    TickProbe canvas;
    QGraphicsView view(&canvas);
    canvas.initScene(QStringLiteral("scene-portrait"));
    QSignalSpy output(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_virtualCamOutput);

    canvas.slot_toGenerateNewMergeImg();
    QCOMPARE(canvas.merges.size(), 1);
    QCOMPARE(canvas.merges.first().size, QSize(720, 1280));
    // The engine is asked for 720 x 1280, yet the camera signal still carries 1280 and then 720.
    QCOMPARE(output.count(), 1);
    QCOMPARE(output.first().at(1).toInt(), 1280);
    QCOMPARE(output.first().at(2).toInt(), 720);
}

void TestComposeTick::lateMergeGoesOutOnTheNextTick_data()
{
    // One letter a tick: L its merge comes after the tick stopped waiting.
    QTest::addColumn<QString>("late");
    // The pictures the preview gets, in order; the ticks merge A, B, C and D.
    QTest::addColumn<QString>("carried");
    // The pictures the virtual camera is told of, one a tick: it takes the
    // frames themselves from the engine, in order.
    QTest::addColumn<QString>("camera");
    QTest::newRow("every merge in time") << "----" << "ABCD" << "ABCD";
    // Tick 2 has only A to show, so A goes out twice. Tick 3 first sends the late B and then its
    // own C, which gives AABCD. The camera hears only the last picture of each tick, A, A, C and
    // D, and is not told of B.
    QTest::newRow("one late") << "-L--" << "AABCD" << "AACD";
    // Tick 3 sends the late B, then stops waiting for C and shows B again; tick 4 sends C and D.
    // The camera is told A, A, B and D.
    QTest::newRow("two late in a row") << "-LL-" << "AABBCD" << "AABD";
}

// A tick that stopped waiting shows the picture before; its own merge goes
// out first on the next tick, so every composed frame reaches the preview.
// The camera hears once a tick, never twice in one.
void TestComposeTick::lateMergeGoesOutOnTheNextTick()
{
    QFETCH(QString, late);
    QFETCH(QString, carried);
    QFETCH(QString, camera);
    TickProbe canvas;
    QGraphicsView view(&canvas);
    canvas.initScene(QStringLiteral("scene-late"));
    const QString letters = QStringLiteral("ABCD");
    // The red values 40, 80, 120 and 160 make the four pictures differ, so each can be traced back
    // to its letter.
    for (int i = 0; i < letters.size(); ++i)
        canvas.mergedPictures.append(tickPicture(QColor(40 * (i + 1), 0, 0)));
    // Copied before the ticks, because each merge request takes a picture off the canvas's list.
    const QList<QImage> pictures = canvas.mergedPictures;
    for (const QChar tick : late)
        canvas.lateMerges.append(tick == QLatin1Char('L'));
    QSignalSpy shown(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_toShowMergeImage);
    QSignalSpy cameraSpy(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_virtualCamOutput);

    for (int tick = 0; tick < late.size(); ++tick)
        canvas.slot_toGenerateNewMergeImg();
    // Spells out what a spy caught by finding each picture among the four by content, so a whole
    // run compares as one string.
    const auto named = [&](const QSignalSpy &spy) {
        QString names;
        for (const QList<QVariant> &arguments : spy)
            names += letters.at(pictures.indexOf(arguments.at(0).value<QImage>()));
        return names;
    };
    QCOMPARE(named(shown), carried);
    QCOMPARE(named(cameraSpy), camera);
}

void TestComposeTick::ticksMoveOffASourcesFrameTimes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("moves");
    QTest::newRow("a new picture every tick") << "NNNNNN" << 0;
    // One tick without a new picture, between ticks that had one, asks for a single move; the new
    // pictures after it must not ask again.
    QTest::newRow("none once after new ones") << "NN-NNN" << 1;
}

// What the sources answer on the ticks decides whether the ticks move.
void TestComposeTick::ticksMoveOffASourcesFrameTimes()
{
    QFETCH(QString, script);
    QFETCH(int, moves);
    auto engine = std::make_shared<ProbeEngine>();
    CanvasTickExchange exchange;
    CanvasTickState state;
    state.output.sceneFilterId = 3;
    ChannelTickEntry entry;
    entry.channelFilterId = 5;
    // The same in both rows, so that only the source's answers can make a difference.
    entry.created = entry.loaded = entry.visible = true;
    entry.source = QSharedPointer<CFileBase>(new ScriptedSource(script));
    state.channels.append(entry);
    // The state is published before the gate opens, so the first tick already finds the channel.
    exchange.publish(state);
    exchange.openGate();
    CanvasTickWorker ticks(&exchange, engine);
    QSignalSpy moved(&ticks, &CanvasTickWorker::sig_ticksOnSourceTimes);
    for (int tick = 0; tick < script.size(); ++tick) {
        // Moves the clock on by a whole frame before each tick, about 33 ms at 30 fps, so no tick
        // comes too early to refresh and each uses one letter of the script.
        engine->clockMs += 1000 / state.output.fps;
        ticks.slot_tick();
    }
    exchange.closeGate();
    QCOMPARE(moved.count(), moves);
}

// The merge asks the item on the GUI thread, queued; the item skips 20 asks.
void TestComposeTick::thumbnailFetchedOnTheItemsCadence()
{
    TickProbe canvas;
    QGraphicsView view(&canvas);
    canvas.initScene(QStringLiteral("scene-thumbs"));
    vyoGraphicsRectItem *item = addChannel(canvas, 61, 1, true, true);
    addChannel(canvas, 62, 2, true, false);
    // Clears what the set-up has queued before the counting starts.
    QCoreApplication::processEvents();
    QSignalSpy fetched(item, &vyoGraphicsRectItem::sig_toSendThumbImg);

    for (int tick = 1; tick <= 21; ++tick) {
        canvas.slot_toGenerateNewMergeImg();
        // Still 0 right after the merge, even on tick 21: the ask is waiting in the event queue
        // and has not run inside the tick.
        QCOMPARE(fetched.count(), 0);
        QCoreApplication::processEvents();
        // Asks 1 to 20 are skipped and the 21st fetches.
        QCOMPARE(fetched.count(), tick == 21 ? 1 : 0);
    }
    QCOMPARE(fetched.first().at(0).value<QImage>().size(), QSize(16, 9));
}

void TestComposeTick::outputChange_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fps");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<int>("timerStarts");

    // The settings start at 1280 x 720 and 30 fps, so this row asks for what is already there and
    // nothing may be sent.
    QTest::newRow("unchanged") << false << QSize(1280, 720) << 30 << false << 0;
    // The change is still announced and handed on while paused, but the timer must not be started.
    QTest::newRow("changed while paused") << true << QSize(1920, 1080) << 15 << true << 0;
    QTest::newRow("changed while running") << false << QSize(1920, 1080) << 15 << true << 1;
}

void TestComposeTick::outputChange()
{
    QFETCH(bool, paused);
    QFETCH(QSize, size);
    QFETCH(int, fps);
    QFETCH(bool, changes);
    QFETCH(int, timerStarts);
    setOutput(1, 0, false);
    TickProbe canvas;
    canvas.initScene(QStringLiteral("scene-output"));
    vyoGraphicsRectItem *item = addChannel(canvas, 41, 1, true, true);
    // Comes before the spies are made, so signals sent by the pause itself are not counted.
    canvas.pauseScene(paused);
    QSignalSpy changed(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_currentFPSorResolutionChanged);
    QSignalSpy started(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_startRefreshTimer);

    canvas.updateFpsAndResolution(size.width(), size.height(), fps);
    QCOMPARE(changed.count(), changes ? 1 : 0);
    QCOMPARE(started.count(), timerStarts);
    // The first entry comes from initScene; only a real change adds a second.
    QCOMPARE(canvas.engineParams, (changes ? QList<bool>{false, false} : QList<bool>{false}));
    if (changes) {
        QCOMPARE(item->getOutputSize(), size);
        QCOMPARE(ChannelItemTestAccess::getFrameRate(*item), fps);
    }
}

void TestComposeTick::pauseKinds_data()
{
    QTest::addColumn<int>("sceneAni");
    QTest::addColumn<bool>("pause");
    QTest::addColumn<int>("kind");
    // Only a pause with the animation setting on passes 6; a resume passes -1 even with the
    // setting on.
    QTest::newRow("pause, animated") << 1 << true << 6;
    QTest::newRow("pause, not animated") << 0 << true << -1;
    QTest::newRow("resume, animated") << 1 << false << -1;
}

void TestComposeTick::pauseKinds()
{
    QFETCH(int, sceneAni);
    QFETCH(bool, pause);
    QFETCH(int, kind);
    SettingsDataManager::Instance()->setSceneAni(sceneAni);
    TickProbe canvas;
    canvas.initScene(QStringLiteral("scene-pause"));
    vyoGraphicsRectItem *item = addChannel(canvas, 51, 1, true, true);
    // Starts the item in the opposite state, so the last check can pass only if pauseScene reached
    // the item.
    item->setScenePaused(!pause);

    canvas.pauseScene(pause);
    QCOMPARE(canvas.pauses, (QList<QPair<bool, int>>{{pause, kind}}));
    QCOMPARE(item->isScenePaused(), pause);
}

void TestComposeTick::currentImageIsADeepCopy()
{
    TickProbe canvas;
    // Starts as a real picture, so the null result shows that the call overwrites its argument
    // when there is nothing to show yet.
    QImage current(8, 8, QImage::Format_RGB32);
    canvas.getCurrentImage(current);
    QVERIFY(current.isNull());

    const QImage shown = tickPicture(Qt::blue);
    canvas.slot_toShowMergeImg(shown);
    canvas.getCurrentImage(current);
    QCOMPARE(current, shown);
    // Equal pixels at different addresses: painting on the returned picture cannot change the one
    // that was shown. constBits is used because it does not detach by itself.
    QVERIFY(current.constBits() != shown.constBits());
}

// Pictures the tick thread hands on while the interface thread is busy: only
// the newest waits for it, the others are let go at once.
void TestComposeTick::mergedPicturesWaitOneAtATime()
{
    TickProbe canvas;
    const QList<QImage> sent{tickPicture(Qt::red), tickPicture(Qt::green), tickPicture(Qt::blue)};
    // Emitting from another thread makes delivery to the canvas wait for the GUI thread, which is
    // busy in join and runs no events until the checks below are done.
    std::thread ticks([&canvas, &sent] {
        for (const QImage &picture : sent)
            emit canvas.sig_toShowMergeImage(picture);
    });
    ticks.join();
    // isDetached is true when nobody else shares the pixels, so red and green have been let go
    // while blue is still held for delivery.
    QVERIFY(sent.at(0).isDetached());
    QVERIFY(sent.at(1).isDetached());
    QVERIFY(!sent.at(2).isDetached());

    QImage current;
    // The comma expression fetches the picture again on every poll, while QTRY_VERIFY runs the
    // events that deliver it.
    QTRY_VERIFY((canvas.getCurrentImage(current), current == sent.at(2)));
}

void TestComposeTick::sceneThumbnail_data()
{
    // One letter a shown picture: P a picture, 0 a null one.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("thumbnailAt");
    // Indexes count from 0, so 30 is the 31st picture. The two after it show that one request
    // gives one thumbnail.
    QTest::newRow("the 31st picture") << QString(31, QLatin1Char('P')) + "PP" << 30;
    QTest::newRow("30 are not enough") << QString(30, QLatin1Char('P')) << -1;
    QTest::newRow("null pictures count down") << QString(30, QLatin1Char('0')) + "P" << 30;
    // The count has run out at index 30, but 30 and 31 are null, so the thumbnail waits for the
    // picture at 32.
    QTest::newRow("a null one when due is skipped") << QString(30, QLatin1Char('P')) + "00P" << 32;
}

void TestComposeTick::sceneThumbnail()
{
    QFETCH(QString, shown);
    QFETCH(int, thumbnailAt);
    TickProbe canvas;
    QList<QImage> thumbnails;
    connect(&canvas, &OcuviGraphics::VyoGraphicsScene::sig_updateSceneThumbnail, &canvas,
            [&thumbnails](QImage &image) { thumbnails << image; });
    // Shown before the request, so it must not count towards the 30; otherwise the thumbnail would
    // come one picture early.
    canvas.slot_toShowMergeImg(tickPicture(Qt::black));
    canvas.slot_updateSceneThumbnailFlagChanged();

    QImage expected;
    for (int i = 0; i < shown.size(); ++i) {
        // The index goes into the red value, so a thumbnail taken from a neighbouring picture
        // compares unequal.
        const QImage image = shown.at(i) == QLatin1Char('P') ? tickPicture(QColor(i, 0, 0)) : QImage();
        if (i == thumbnailAt)
            expected = image;
        canvas.slot_toShowMergeImg(image);
    }
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(thumbnails.size(), thumbnailAt < 0 ? 0 : 1);
    if (thumbnailAt >= 0)
        QCOMPARE(thumbnails.first(), expected);
}

void TestComposeTick::mapReferenceRectToView_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QRectF>("mapped");
    // The reference is 1280 x 720 and the view 640 x 360, so each value is halved: 128 becomes 64
    // and 72 becomes 36.
    QTest::newRow("landscape") << QRectF(128, 72, 256, 144) << false << QRectF(64, 36, 128, 72);
    // Here the reference is 720 x 1280 and each axis has its own scale: 72 of 720 gives 64 of 640,
    // and 128 of 1280 gives 36 of 360.
    QTest::newRow("portrait") << QRectF(72, 128, 144, 256) << true << QRectF(64, 36, 128, 72);
    QTest::newRow("fractions stay") << QRectF(1, 1, 3, 3) << false << QRectF(0.5, 0.5, 1.5, 1.5);
    QTest::newRow("null") << QRectF() << false << QRectF();
}

// A view showing 640 x 360 of the scene.
void TestComposeTick::mapReferenceRectToView()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, portrait);
    QFETCH(QRectF, mapped);
    TickProbe canvas;
    canvas.setSceneRect(0, 0, 640, 360);
    QGraphicsView view(&canvas);
    // A frame or scroll bars would take room from the 640 x 360 viewport and shift the expected
    // numbers.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(640, 360);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QRectF result = canvas.mapReferenceRectToView(rect, portrait);
    QCOMPARE(result.isNull(), mapped.isNull());
    QCOMPARE(result, mapped);
}

void TestComposeTick::partitionSkipsBackgroundUnlessCurrent_data()
{
    QTest::addColumn<bool>("backgroundCurrent");
    QTest::newRow("background not current") << false;
    QTest::newRow("background current") << true;
}

void TestComposeTick::partitionSkipsBackgroundUnlessCurrent()
{
    QFETCH(bool, backgroundCurrent);
    TickProbe canvas;
    // Adds a bare item to the scene. In this case type 0 marks the background and type 1 an
    // ordinary channel.
    const auto channel = [&canvas](const QRectF &rect, int type, int order, bool visible) {
        auto *item = new vyoGraphicsRectItem(rect);
        item->sourceSwitch().setChannelType(type);
        item->setChannelOrder(order);
        item->setItemVisible(visible);
        canvas.addItem(item);
        return item;
    };
    vyoGraphicsRectItem *camera = channel(QRectF(20, 20, 200, 120), 1, 0, true);
    vyoGraphicsRectItem *far = channel(QRectF(400, 200, 100, 100), 1, 1, true);
    vyoGraphicsRectItem *background = channel(QRectF(0, 0, 640, 360), 0, 2, true);
    // Lies exactly where the camera item is but is hidden, so it must turn up in neither list.
    channel(QRectF(20, 20, 200, 120), 1, 3, false);
    // The 2 is the order given to the background item above.
    if (backgroundCurrent)
        canvas.selectChannelItem(2);

    QList<vyoGraphicsRectItem *> hits;
    QList<vyoGraphicsRectItem *> misses;
    // The point 50, 50 lies in the camera item, which spans 20 to 220 by 20 to 140, and in the
    // background, but not in the item that starts at 400, 200.
    canvas.partitionItemsAtPoint(canvas.items(Qt::DescendingOrder), QPointF(50, 50), hits, misses);
    QCOMPARE(hits, backgroundCurrent ? (QList<vyoGraphicsRectItem *>{camera, background})
                                     : QList<vyoGraphicsRectItem *>{camera});
    // A background that is not current is left out of the misses as well, so this list is the same
    // in both rows.
    QCOMPARE(misses, QList<vyoGraphicsRectItem *>{far});
}

OCUVI_TEST_CLASS(TestComposeTick)
#include "tst_composetick.moc"
