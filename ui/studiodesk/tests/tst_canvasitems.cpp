/*
 * Checks a VyoGraphicsScene through the calls and signals by which channels are added, restored,
 * reordered, hidden, cleared and deleted. Most tests build a CanvasItemsShownCanvas on one shared
 * view, restore a few channels with restoreChannels(), make one request, then read back orders,
 * rectangles, selection and the current item. Data-driven tests take their rows from the matching
 * _data slot. Results that leave no readable state are observed through signal spies, captured log
 * messages, or an engine trace recorded by a run of runTraceScenario(). The portrait setting is
 * global state, so it is set before a canvas is built and put back after each test.
 */
#include "ChannelItemTestAccess.h"
#include "VyoGraphicsSceneTestAccess.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "EngineTrace.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

using OcuviGraphics::VyoGraphicsScene;

namespace {

// Upper limit for a polling wait, not an expected duration: the one wait that uses it should end
// after about 200 ms.
const int kItemsTimeoutMs = 10000;
// restoreChannels() gives an entry of this type the id "main", and the reorder and add tests
// expect such a channel to keep its order while the others are renumbered.
const int kMainCameraType = 4;
const int kContentType = 3;
// EngineTrace::run() and the child mode registration at the end of the file must use this same
// name, or the trace test does not reach traceChild().
const char kTraceMode[] = "canvasitems-engine-trace";
// Handed to initScene(), then expected back as the scene id of an added item and as the first
// argument of the selection signal.
const QString kCanvasItemsSceneId = QStringLiteral("scene-items");

// A canvas shown top-left aligned in a frameless view whose viewport is
// exactly the visible area asked for. The view is shared, so a window is
// exposed once per run.
struct CanvasItemsShownCanvas
{
    // Pass init as false to get a canvas that is shown but has no engine scene. The view must
    // outlive this object, because the destructor still uses it.
    explicit CanvasItemsShownCanvas(QGraphicsView &shownIn, const QSize &area = QSize(1280, 720), bool init = true)
        : view(shownIn)
    {
        // Without frame and scroll bars the viewport is as large as the view itself, so
        // resize(area) gives exactly the requested visible area.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Together with a scene rectangle that starts at (0, 0), this puts the scene origin at the
        // viewport's top-left corner, so expected rectangles can be written in plain view pixels.
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        canvas.setSceneRect(QRectF(QPointF(0, 0), QSizeF(area)));
        view.setScene(&canvas);
        view.resize(area);
        view.show();
        // False as well when the window system gave the view another size. Tests whose expected
        // rectangles depend on the area verify this flag first, so a wrong window size does not
        // look like a wrong rectangle.
        exposed = QTest::qWaitForWindowExposed(&view) && view.viewport()->size() == area;
        if (init)
            canvas.initScene(kCanvasItemsSceneId);
    }
    // Runs before the canvas member is destroyed, so the shared view is left without a scene for
    // the next test.
    ~CanvasItemsShownCanvas() { view.setScene(nullptr); }

    // Channels at orders 0, 1, ... with the ids "ch-0", "ch-1", ...; a
    // type 4 entry makes the main camera, with the id "main".
    void restoreChannels(const QList<int> &types)
    {
        // The order counts the main camera too: types {3, 4, 3} give "ch-0", "main" and "ch-2",
        // with no "ch-1". A list should hold at most one type 4 entry, since a second would repeat
        // the id "main".
        for (int order = 0; order < types.size(); ++order) {
            const bool main = types.at(order) == kMainCameraType;
            const QString id = main ? QStringLiteral("main") : QStringLiteral("ch-%1").arg(order);
            // The null rectangle makes the canvas choose the default one. The other values are a
            // transition of 0.5 seconds and transition type 1.
            canvas.restoreOneChannelItem_new(order, QRectF(), 0.5, 1, types.at(order), id);
        }
    }

    // Null when no channel has the id; tests use that to confirm a deletion.
    vyoGraphicsRectItem *item(const QString &channelId) const { return canvas.findChannelItemById(channelId); }

    // A missing channel gives -100, a value that no test expects as an order, so the comparison
    // fails with a readable number instead of dereferencing null.
    int order(const QString &channelId) const
    {
        const vyoGraphicsRectItem *found = item(channelId);
        return found ? found->getChannelOrder() : -100;
    }

    // Counts channel items only, since channelItemsOf() picks them out of everything that lies on
    // the canvas.
    int itemCount() const { return VyoGraphicsScene::channelItemsOf(canvas.items()).size(); }

    VyoGraphicsScene canvas;
    QGraphicsView &view;
    bool exposed = false;
};

// The expected picture of an emptied channel. RGBA8888 is not premultiplied, so the grey value 53
// stays in the pixel bytes although alpha is 0; a frame filled with zeros would be a different
// image.
QImage emptiedFrame(const QSize &size)
{
    QImage frame(size, QImage::Format_RGBA8888);
    frame.fill(QColor(53, 53, 53, 0));
    return frame;
}

// Child side of the engine trace: one emptied channel on a 1280 x 720 canvas.
bool runTraceScenario(const QString &name)
{
    // An unknown scenario name reports failure instead of producing an empty trace.
    if (name != QLatin1String("clear"))
        return false;
    // Declared before the canvas so that it is destroyed after it. The child builds its own view
    // because the test class and its shared one are not used here.
    QGraphicsView view;
    CanvasItemsShownCanvas shown(view);
    // Type 1 at order 0 gets the default rectangle, 400 x 460 on this area, which is the frame
    // size the parent side expects.
    shown.canvas.addChannelItem(0, 1);
    return shown.exposed && shown.canvas.clearChannelItemSource(0) != nullptr;
}

// Only passes the scenario function on; the arguments are taken apart by EngineTrace::runChild().
int traceChild(int argc, char **argv)
{
    return EngineTrace::runChild(argc, argv, &runTraceScenario);
}

} // namespace

// QtTest runs the private slots in the order of their declaration and pairs a slot with the one of
// the same name ending in _data. Each row is a separate run with its own canvas, so rows do not
// depend on each other.
class TestCanvasItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void addRenumbersAndSelects();
    void addByIdLeavesMainCameraAlone();
    void defaultRectFollowsVisibleArea_data();
    void defaultRectFollowsVisibleArea();
    void restoredRect_data();
    void restoredRect();
    void unusableRectComesFromTheTurnedOne_data();
    void unusableRectComesFromTheTurnedOne();
    void restoredTransition_data();
    void restoredTransition();
    void adjustChannelOrder_data();
    void adjustChannelOrder();
    void deleteCurrentItem();
    void hideMainCamera_data();
    void hideMainCamera();
    void clearHandsTransparentFrame();
    void clickOnCurrentItemStillAnnounced();
    void equalOrdersTopmostWins();
    void sourceKindAndShareInfoReachTheirItem();
    void nothingBeforeInitScene();
    void badRequestsChangeNothing();
    void itemSignalsRelayed_data();
    void itemSignalsRelayed();
    void releaseSceneOnce();

private:
    // Created in initTestCase() and borrowed by each canvas in turn. The tests dereference it
    // unchecked: if initTestCase() fails, QtTest does not run them.
    std::unique_ptr<QGraphicsView> m_view;
};

void TestCanvasItems::initTestCase()
{
    // Has to come before the first write to the settings, so that a run without an isolated store
    // stops before it changes anything.
    QVERIFY(settingsStoreIsIsolated());
    SettingsDataManager::Instance()->setViewPortrait(false);
    m_view = std::make_unique<QGraphicsView>();
}

// QtTest calls this after each row, also after a failed check has returned early, so a portrait
// row cannot change the frame that the next test maps to.
void TestCanvasItems::cleanup()
{
    SettingsDataManager::Instance()->setViewPortrait(false);
}

// Destroys the window while the application object still exists, rather than leaving it to the
// destruction of the test object.
void TestCanvasItems::cleanupTestCase()
{
    m_view.reset();
}

void TestCanvasItems::addRenumbersAndSelects()
{
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType, kContentType, kContentType, kContentType});
    // Collected before the add, so that the new channel's filter id can be shown to differ from
    // those already in use.
    QList<int> oldFilterIds;
    for (const vyoGraphicsRectItem *item : VyoGraphicsScene::channelItemsOf(shown.canvas.items()))
        oldFilterIds << item->getChannelFilterID();

    shown.canvas.addChannelItem(2, 1);

    QCOMPARE(shown.order("ch-0"), 0);
    QCOMPARE(shown.order("ch-1"), 1);
    // Inserting at 2 moves the channels from order 2 upwards by one, so 2 becomes 3 and 3 becomes
    // 4, while orders 0 and 1 stay.
    QCOMPARE(shown.order("ch-2"), 3);
    QCOMPARE(shown.order("ch-3"), 4);
    vyoGraphicsRectItem *added = shown.canvas.findChannelItemByIndex(2);
    QVERIFY(added);
    // Adding by index carries no channel id, so the new item can be found only by its order.
    QVERIFY(added->getChannelID().isEmpty());
    // The z value is 10 minus the order: 10 - 2 = 8 here and 10 - 4 = 6 for "ch-3". A lower order
    // therefore lies further up.
    QCOMPARE(added->zValue(), 8.0);
    QCOMPARE(shown.item("ch-3")->zValue(), 6.0);
    QCOMPARE(added->getChannelType(), 1);
    QVERIFY(added->isSelected());
    // Comparing the whole list also shows that the earlier channels are no longer selected.
    QCOMPARE(shown.canvas.selectedItems(), QList<QGraphicsItem *>{added});
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), added);
    QCOMPARE(shown.canvas.getCurChannelIndex(), 2);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurChannelFilterID(shown.canvas), added->getChannelFilterID());
    QVERIFY(added->getChannelFilterID() >= 0);
    QVERIFY(!oldFilterIds.contains(added->getChannelFilterID()));
    QCOMPARE(shown.itemCount(), 5);
}

void TestCanvasItems::addByIdLeavesMainCameraAlone()
{
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType, kMainCameraType, kContentType});
    vyoGraphicsRectItem *main = shown.item("main");
    QCOMPARE(VyoGraphicsSceneTestAccess::getMainCameraItem(shown.canvas), main);
    QSignalSpy tracked(&shown.canvas, &VyoGraphicsScene::sig_trackChannelOperation);

    shown.canvas.addChannelItemById(QStringLiteral("ch-new"), 1);

    vyoGraphicsRectItem *added = shown.item("ch-new");
    QVERIFY(added);
    // Adding by id takes no position; the new channel goes to order 0, on top of the others.
    QCOMPARE(added->getChannelOrder(), 0);
    QCOMPARE(added->zValue(), 10.0);
    QVERIFY(added->isSelected());
    QVERIFY(added->isItemActive());
    QVERIFY(ChannelItemTestAccess::isItemHovered(*added));
    QCOMPARE(ChannelItemTestAccess::getSceneID(*added), kCanvasItemsSceneId);
    QCOMPARE(shown.order("ch-0"), 1);
    // The main camera is skipped by the renumbering: "ch-0" moves from 0 to 1 and "ch-2" from 2 to
    // 3, while "main" stays at 1 and now shares that order with "ch-0".
    QCOMPARE(shown.order("main"), 1);
    QCOMPARE(shown.order("ch-2"), 3);
    QCOMPARE(VyoGraphicsSceneTestAccess::getMainCameraItem(shown.canvas), main);
    QCOMPARE(shown.canvas.getCurChannelIndex(), 0);

    // A count of exactly one shows that the new item's signal is connected to the canvas, and not
    // connected twice.
    emit added->sig_trackChannelOperation(0, 1, QStringLiteral("move"));
    QCOMPARE(tracked.count(), 1);
}

void TestCanvasItems::defaultRectFollowsVisibleArea_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRectF>("expected");
    // The default rectangle starts at (20, 20) and measures at most 400 x 460, cut where it would
    // pass the right or bottom edge: 300 - 20 = 280 and 400 - 20 = 380. The larger area leaves the
    // full size.
    QTest::newRow("300 x 400") << QSize(300, 400) << QRectF(20, 20, 280, 380);
    QTest::newRow("1280 x 720") << QSize(1280, 720) << QRectF(20, 20, 400, 460);
}

void TestCanvasItems::defaultRectFollowsVisibleArea()
{
    QFETCH(QSize, area);
    QFETCH(QRectF, expected);
    CanvasItemsShownCanvas shown(*m_view, area);
    QVERIFY(shown.exposed);
    QCOMPARE(shown.canvas.visibleArea(), QRectF(QPointF(0, 0), QSizeF(area)));

    shown.canvas.addChannelItem(0, 1);
    // Inserting at 0 pushes the channel added before to order 1, which is why that one is looked
    // up at index 1 below.
    shown.canvas.insertChannelItem(0, 2, QStringLiteral("ch-inserted"));

    QCOMPARE(shown.canvas.findChannelItemByIndex(1)->itemRect(), expected);
    QCOMPARE(shown.item("ch-inserted")->itemRect(), expected);
}

void TestCanvasItems::restoredRect_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QRectF>("stored");
    QTest::addColumn<QRectF>("expected");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QSize wide(640, 360);
    // The default rectangle on the 640 x 360 area: the width of 400 fits, and the height is cut to
    // 360 - 20 = 340. Rows that expect it are those whose stored rectangle is not used.
    const QRectF limited(20, 20, 400, 340);
    const QRectF stored(100, 100, 200, 100);
    // "current" stands for restoreOneChannelItem_new() and "earlier" for restoreOneChannelItem().
    // The rows in this loop run against both and differ only in how a rectangle outside the frame
    // is treated.
    for (const bool current : {true, false}) {
        const QString store = current ? QStringLiteral("current: ") : QStringLiteral("earlier: ");
        // The prefix keeps row names distinct between the two passes. newRow() copies the name, so
        // the temporary string may end with the statement.
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(store + QLatin1String(name)));
        };
        // Stored rectangles refer to a 1280 x 720 frame. An area of 640 x 360 is half of that, so
        // (100, 100, 200, 100) becomes (50, 50, 100, 50).
        row("mapped") << current << false << wide << 1 << stored << QRectF(50, 50, 100, 50);
        // Type 0 fills the visible area whatever rectangle was stored for it.
        row("background covers the area") << current << false << QSize(300, 400) << 0 << stored
                                          << QRectF(0, 0, 300, 400);
        row("null, small area") << current << false << wide << 2 << QRectF() << limited;
        row("negative size") << current << false << wide << 1 << QRectF(100, 100, -200, 100) << limited;
        // The current store's rectangles are brought onto the frame whole.
        row("beyond the frame") << current << false << wide << 1 << QRectF(2000, 900, 100, 100)
                                << (current ? QRectF(590, 310, 50, 50) : limited);
        // Halved, this is (2500, -1500, 100, 50). Pulling it inside gives x = 640 - 100 = 540 and
        // y = 0 with the size kept; the earlier store falls back to the default rectangle instead.
        row("far above and right") << current << false << wide << 1 << QRectF(5000, -3000, 200, 100)
                                   << (current ? QRectF(540, 0, 100, 50) : limited);
        // Halving gives 2000 x 150. Only the width exceeds the area, so it is cut to 640 and the
        // height of 150 remains.
        row("larger than twice the frame") << current << false << wide << 1 << QRectF(0, 0, 4000, 300)
                                           << (current ? QRectF(0, 0, 640, 150) : limited);
    }
    QTest::newRow("current: background without a rect") << true << false << wide << 0 << QRectF()
                                                        << QRectF(0, 0, 640, 360);
    // Only for the current store, because the other call takes an integer rectangle and NaN has no
    // integer value.
    QTest::newRow("current: NaN") << true << false << wide << 1 << QRectF(nan, 10, 100, 100) << limited;
    // On the current store the portrait default is narrower than the landscape one, 259 x 460. The
    // last row shows the earlier store keeping the limit of 400, which the area cuts to 360 - 20 =
    // 340.
    QTest::newRow("current: portrait default") << true << true << QSize(360, 640) << 1 << QRectF()
                                               << QRectF(20, 20, 259, 460);
    QTest::newRow("current: portrait, small area") << true << true << QSize(200, 300) << 1 << QRectF()
                                                   << QRectF(20, 20, 180, 280);
    // In portrait the frame is 720 x 1280, so a 360 x 640 area again halves each value.
    QTest::newRow("current: portrait mapped") << true << true << QSize(360, 640) << 1 << QRectF(72, 128, 360, 640)
                                              << QRectF(36, 64, 180, 320);
    QTest::newRow("earlier: portrait keeps 400") << false << true << QSize(360, 640) << 1 << QRectF()
                                                 << QRectF(20, 20, 340, 460);
}

void TestCanvasItems::restoredRect()
{
    QFETCH(bool, current);
    QFETCH(bool, portrait);
    QFETCH(QSize, area);
    QFETCH(int, channelType);
    QFETCH(QRectF, stored);
    QFETCH(QRectF, expected);
    // Set before the canvas is built and the channel restored, since the frame that the stored
    // rectangle refers to depends on it.
    SettingsDataManager::Instance()->setViewPortrait(portrait);
    CanvasItemsShownCanvas shown(*m_view, area);
    QVERIFY(shown.exposed);

    if (current)
        shown.canvas.restoreOneChannelItem_new(0, stored, 0.5, 1, channelType, QStringLiteral("ch"));
    else
        shown.canvas.restoreOneChannelItem(0, stored.toRect(), 0.5, 1, channelType, false);

    vyoGraphicsRectItem *item = shown.canvas.findChannelItemByIndex(0);
    QVERIFY(item);
    QCOMPARE(item->itemRect(), expected);
    QCOMPARE(item->getChannelType(), channelType);
    // Restoring makes the channel the current item but does not select it, unlike adding one.
    QCOMPARE(item->isSelected(), false);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), item);
}

void TestCanvasItems::unusableRectComesFromTheTurnedOne_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QRectF>("stored");
    QTest::addColumn<QRectF>("turned");
    QTest::addColumn<QRectF>("expected");

    // A landscape rectangle 180 pixels right of the portrait column's left
    // edge turns into (320, 320, 240, 640) of the portrait frame; the view
    // shows the frame at half size.
    const QRectF centred(617, 180, 135, 360);
    QTest::newRow("off the canvas, turned usable") << true << QRectF(3000, 3000, 100, 100) << centred
                                                  << QRectF(160, 160, 120, 320);
    QTest::newRow("no size, turned usable") << true << QRectF(0, 0, -5, 0) << centred << QRectF(160, 160, 120, 320);
    // The turned rectangle is a fallback only: while the stored one is usable, it alone decides
    // the result.
    QTest::newRow("usable rect wins") << true << QRectF(72, 128, 360, 640) << centred << QRectF(36, 64, 180, 320);
    // With neither rectangle usable, the stored one is pulled into the view: halved to 50 x 50, it
    // ends at x = 360 - 50 = 310 and y = 640 - 50 = 590.
    QTest::newRow("turned unusable too: clamped") << true << QRectF(3000, 3000, 100, 100)
                                                 << QRectF(-9000, 0, 10, 10) << QRectF(310, 590, 50, 50);
    // The same conversion backwards: 320 * 9/16 + 437 = 617, then 180, 135 and 360, each halved
    // for the 640 x 360 view. The halves 308.5 and 67.5 show that the result is not rounded to
    // whole pixels.
    QTest::newRow("landscape from a portrait one") << false << QRectF(-4000, 0, 100, 100)
                                                  << QRectF(320, 320, 240, 640) << QRectF(308.5, 90, 67.5, 180);
}

// Rectangles scrambled by earlier portrait round trips come back from the
// rectangle the file keeps for the other orientation.
void TestCanvasItems::unusableRectComesFromTheTurnedOne()
{
    QFETCH(bool, portrait);
    QFETCH(QRectF, stored);
    QFETCH(QRectF, turned);
    QFETCH(QRectF, expected);
    SettingsDataManager::Instance()->setViewPortrait(portrait);
    CanvasItemsShownCanvas shown(*m_view, portrait ? QSize(360, 640) : QSize(640, 360));
    QVERIFY(shown.exposed);

    shown.canvas.restoreOneChannelItem_new(0, stored, 0.5, 1, 1, QStringLiteral("ch"), turned);

    vyoGraphicsRectItem *item = shown.canvas.findChannelItemByIndex(0);
    QVERIFY(item);
    QCOMPARE(item->itemRect(), expected);
}

void TestCanvasItems::restoredTransition_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("spanText");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("storedType");

    // Seconds become whole milliseconds, and the item keeps the transition type less one: 0.5
    // gives 500 and type 3 gives 2.
    QTest::newRow("current: 0.5 s, type 3") << true << "0.5" << 3 << 500 << 2;
    QTest::newRow("earlier: 0.5 s, type 3") << false << "0.5" << 3 << 500 << 2;
    // 1.2345 s is 1234.5 ms; the fraction is dropped, not rounded up.
    QTest::newRow("truncated") << true << "1.2345" << 1 << 1234 << 0;
    QTest::newRow("empty text, type 0") << true << "" << 0 << 0 << -1;
    QTest::newRow("negative") << false << "-2" << 2 << 0 << 1;
    QTest::newRow("not a number") << true << "nan" << 2 << 0 << 1;
}

// The scene view turns the stored text into seconds with QString::toDouble.
void TestCanvasItems::restoredTransition()
{
    QFETCH(bool, current);
    QFETCH(QString, spanText);
    QFETCH(int, type);
    QFETCH(int, duration);
    QFETCH(int, storedType);
    // No view is needed here, since neither the duration nor the type depends on the visible area.
    VyoGraphicsScene canvas;
    canvas.initScene(kCanvasItemsSceneId);
    const double seconds = spanText.toDouble();

    if (current)
        canvas.restoreOneChannelItem_new(0, QRectF(), seconds, type, kContentType, QStringLiteral("ch"));
    else
        canvas.restoreOneChannelItem(0, QRect(), seconds, type, 1, false);

    vyoGraphicsRectItem *item = canvas.findChannelItemByIndex(0);
    QVERIFY(item);
    QCOMPARE(ChannelItemTestAccess::getAnimationDuration(*item), duration);
    QCOMPARE(item->getAnimationType(), storedType);
}

void TestCanvasItems::adjustChannelOrder_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<int>("currentIndex");

    const QList<int> three = {kContentType, kContentType, kContentType};
    // The last restored channel, ch-2, is the current one.
    QTest::newRow("0 to 2") << three << 0 << 2 << QList<int>{2, 0, 1} << 1;
    // The moved channel takes the target order and those in between shift by one towards the gap:
    // "ch-0" goes to 1, "ch-1" to 2. The current index follows the current item, not the position,
    // so it becomes 0.
    QTest::newRow("2 to 0") << three << 2 << 0 << QList<int>{1, 2, 0} << 0;
    QTest::newRow("1 to 1") << three << 1 << 1 << QList<int>{0, 1, 2} << 2;
    // With three channels the last order is 2. A target of 3 is refused as a whole rather than cut
    // to 2, so the orders and the current index stay.
    QTest::newRow("past the last") << three << 0 << 3 << QList<int>{0, 1, 2} << 2;
    QTest::newRow("unknown from") << three << 7 << 0 << QList<int>{0, 1, 2} << 2;
    // "ch-0" goes to 2 and "ch-2" moves down to 1, while "main" stays at 1, so two items end with
    // the same order and the same z value.
    QTest::newRow("main camera keeps its order")
        << QList<int>{kContentType, kMainCameraType, kContentType} << 0 << 2 << QList<int>{2, 1, 1} << 1;
}

void TestCanvasItems::adjustChannelOrder()
{
    QFETCH(QList<int>, types);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, orders);
    QFETCH(int, currentIndex);
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels(types);

    shown.canvas.adjustChannelOrder(from, to);

    for (int i = 0; i < types.size(); ++i) {
        const QString id = types.at(i) == kMainCameraType ? QStringLiteral("main") : QStringLiteral("ch-%1").arg(i);
        QCOMPARE(shown.order(id), orders.at(i));
        QCOMPARE(shown.item(id)->zValue(), 10.0 - orders.at(i));
    }
    QCOMPARE(shown.canvas.getCurChannelIndex(), currentIndex);
}

void TestCanvasItems::deleteCurrentItem()
{
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType, kContentType, kContentType});
    shown.canvas.selectChannelItem(1);
    // A guarded pointer, because the item is destroyed later than the call that deletes it; it
    // turns null once the object is gone.
    QPointer<vyoGraphicsRectItem> doomed = shown.item("ch-1");
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), doomed.data());
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurChannelFilterID(shown.canvas), doomed->getChannelFilterID());

    MessageCapture messages;
    shown.canvas.deleteChannelItem(1);

    // The log line stands for the engine filter being stopped, which should happen once for each
    // channel deleted.
    QCOMPARE(messages.count(QStringLiteral("[ImageFilters::stop]")), 1);
    // Deleting the current item leaves no current one; no neighbour takes its place.
    QCOMPARE(shown.canvas.getCurChannelIndex(), -1);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurChannelFilterID(shown.canvas), -1);
    QVERIFY(!VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas));
    QVERIFY(!shown.item("ch-1"));
    QCOMPARE(shown.order("ch-0"), 0);
    // The gap closes: "ch-2" moves from order 2 to 1.
    QCOMPARE(shown.order("ch-2"), 1);
    QCOMPARE(shown.itemCount(), 2);
    // Deferred deletions are handled by the event loop, which does not run inside a test function,
    // so they are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(doomed.isNull());

    shown.canvas.deleteChannelItemById(QStringLiteral("ch-2"));
    QCOMPARE(messages.count(QStringLiteral("[ImageFilters::stop]")), 2);
    QCOMPARE(shown.itemCount(), 1);
    // A repeated deletion finds nothing with this id, so the count of stopped filters stays at 2.
    shown.canvas.deleteChannelItemById(QStringLiteral("ch-2"));
    QCOMPARE(messages.count(QStringLiteral("[ImageFilters::stop]")), 2);
}

void TestCanvasItems::hideMainCamera_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("hidden") << false;
    QTest::newRow("shown") << true;
}

// The hub hears at once; the camera itself switches off 200 ms later.
void TestCanvasItems::hideMainCamera()
{
    QFETCH(bool, visible);
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType, kMainCameraType});
    // The spy and the message capture must exist before the call, since the announcement is made
    // during it.
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalMainCameraRestoreVisibleState);
    const QString switchedOff = QStringLiteral("slot_switchMainCameraState: false");
    MessageCapture messages;
    QElapsedTimer clock;
    // Started before the request, so the measured time cannot be shorter than the real delay.
    clock.start();

    shown.canvas.setChannelItemVisible(1, visible, false);

    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().at(0).toBool(), visible);
    QCOMPARE(ChannelItemTestAccess::isItemVisible(*shown.item("main")), visible);
    QCOMPARE(messages.count(switchedOff), 0);
    if (visible) {
        // Longer than the 200 ms delay, so a switch-off wrongly scheduled for a camera being shown
        // would have appeared by then.
        QTest::qWait(300);
        QCOMPARE(messages.count(switchedOff), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(switchedOff), 1, kItemsTimeoutMs);
    // Accepts 10 ms less than the delay, as a timer may fire slightly early, but still fails if
    // the camera is switched off at once.
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));

    shown.canvas.setChannelItemVisible(0, false, false);
    // Hiding an ordinary channel changes only that item; the count stays at the one announcement
    // made for the main camera.
    QCOMPARE(announced.count(), 1);
    QVERIFY(!ChannelItemTestAccess::isItemVisible(*shown.item("ch-0")));
}

void TestCanvasItems::clearHandsTransparentFrame()
{
    QList<EngineTrace::Submission> submissions;
    QString failure;
    // The scenario runs through the child entry of this program, and what it handed to the engine
    // comes back as a list of submissions.
    QVERIFY2(EngineTrace::run(kTraceMode, QStringLiteral("clear"), submissions, failure), qPrintable(failure));

    // Clearing must hand over exactly one frame, and adding the channel must hand over none.
    QCOMPARE(submissions.size(), 1);
    const EngineTrace::Submission &frame = submissions.first();
    QCOMPARE(frame.size, QSize(400, 460));
    QCOMPARE(frame.format, int(QImage::Format_RGBA8888));
    QCOMPARE(frame.sampleHash, EngineTrace::hashOf(emptiedFrame(QSize(400, 460))));
    QVERIFY(!frame.isDefault);
    QVERIFY(frame.changed);
    QVERIFY(!frame.sourceError);
    QVERIFY(frame.scene >= 0);
    QVERIFY(frame.channel >= 0);
}

void TestCanvasItems::clickOnCurrentItemStillAnnounced()
{
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType, kContentType});
    vyoGraphicsRectItem *first = shown.item("ch-0");
    vyoGraphicsRectItem *second = shown.item("ch-1");
    shown.canvas.selectChannelItem(0);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), first);
    QSignalSpy selected(BridgeConnector::getInstance(), &BridgeConnector::signalChannelItemSelected2);

    // Emitted directly in place of a mouse click. The item is already current, yet listeners must
    // still be told.
    emit first->selectItemChanged(0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last(), (QList<QVariant>{kCanvasItemsSceneId, QStringLiteral("ch-0")}));
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), first);

    emit second->selectItemChanged(1);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.last(), (QList<QVariant>{kCanvasItemsSceneId, QStringLiteral("ch-1")}));
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), second);
    QCOMPARE(shown.canvas.getCurChannelIndex(), 1);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurChannelFilterID(shown.canvas), second->getChannelFilterID());
    QVERIFY(!first->isSelected());

    // No channel has order 9, so nothing is announced and the current item stays.
    shown.canvas.slot_selectedChannelItemChangedByClickItem(9);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), second);
}

// Two channels restored at the same order: the later one lies on top.
void TestCanvasItems::equalOrdersTopmostWins()
{
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType});
    // Restoring does not renumber, unlike adding, so both channels keep order 0. The later one is
    // also the current item.
    shown.canvas.restoreOneChannelItem_new(0, QRectF(), 0, 1, kContentType, QStringLiteral("ch-upper"));
    vyoGraphicsRectItem *lower = shown.item("ch-0");
    vyoGraphicsRectItem *upper = shown.item("ch-upper");

    QCOMPARE(shown.canvas.clearChannelItemSource(0), upper);
    shown.canvas.deleteChannelItem(0);
    QVERIFY(!shown.item("ch-upper"));
    // The deleted upper channel was the current one; the lower one is not promoted until it is
    // selected below.
    QCOMPARE(shown.canvas.getCurChannelIndex(), -1);

    QCOMPARE(shown.canvas.findChannelItemByIndex(0), lower);
    shown.canvas.selectChannelItem(0);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), lower);
    QVERIFY(lower->isSelected());
}

void TestCanvasItems::sourceKindAndShareInfoReachTheirItem()
{
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType, kContentType});
    const SourceKind mirror{1, 10};
    shareScreenInfo share;
    share.name = QStringLiteral("window-7");
    share.type = 8;
    shown.canvas.setChannelSourceKind(QStringLiteral("ch-1"), mirror);
    shown.canvas.setChannelShareScreenInfo(QStringLiteral("ch-1"), share);
    // An id without a channel is ignored. The checks on "ch-0" also show that the values do not
    // spill over to another channel.
    shown.canvas.setChannelSourceKind(QStringLiteral("no-such-channel"), mirror);

    QCOMPARE(ChannelItemTestAccess::mirrorState(*shown.item("ch-1")).started, 1);
    QCOMPARE(ChannelItemTestAccess::mirrorState(*shown.item("ch-1")).mirrorType, 10);
    QCOMPARE(ChannelItemTestAccess::shareInfo(*shown.item("ch-1")).name, QStringLiteral("window-7"));
    QCOMPARE(ChannelItemTestAccess::shareInfo(*shown.item("ch-1")).type, 8);
    QCOMPARE(ChannelItemTestAccess::mirrorState(*shown.item("ch-0")).started, 0);
    QVERIFY(ChannelItemTestAccess::shareInfo(*shown.item("ch-0")).name.isEmpty());
}

void TestCanvasItems::nothingBeforeInitScene()
{
    // The last argument leaves out initScene(), so each of the creating calls below has to be
    // turned down.
    CanvasItemsShownCanvas shown(*m_view, QSize(1280, 720), false);
    MessageCapture messages;

    shown.canvas.addChannelItem(0, 1);
    shown.canvas.addChannelItemById(QStringLiteral("ch-a"), 1);
    shown.canvas.insertChannelItem(0, 1, QStringLiteral("ch-b"));
    shown.canvas.restoreOneChannelItem(0, QRect(10, 10, 100, 100), 0.5, 1, 1, true);
    shown.canvas.restoreOneChannelItem_new(0, QRectF(10, 10, 100, 100), 0.5, 1, kMainCameraType, "main");

    QCOMPARE(shown.itemCount(), 0);
    QVERIFY(!VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas));
    QVERIFY(!VyoGraphicsSceneTestAccess::getMainCameraItem(shown.canvas));
    QCOMPARE(shown.canvas.getCurChannelIndex(), -1);
    // The engine answers -1 for a scene it does not know; asking would show here.
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurChannelFilterID(shown.canvas), 0);
    // One message for each of the five calls, which shows that each was refused for this reason
    // and not for its arguments.
    QCOMPARE(messages.count(QStringLiteral("no engine scene yet")), 5);
}

void TestCanvasItems::badRequestsChangeNothing()
{
    CanvasItemsShownCanvas shown(*m_view);
    shown.restoreChannels({kContentType, kMainCameraType, kContentType});
    // The last restored channel, "ch-2" at order 2, is current and must remain so throughout.
    vyoGraphicsRectItem *current = VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas);
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalMainCameraRestoreVisibleState);
    QSignalSpy selected(BridgeConnector::getInstance(), &BridgeConnector::signalChannelItemSelected2);
    MessageCapture messages;

    // Types 5, -1 and 7 in this group are the three counted as unknown below. The insertion has a
    // valid type, so only its order of -1 is reported.
    shown.canvas.addChannelItem(0, 5);
    shown.canvas.addChannelItemById(QStringLiteral("ch-x"), -1);
    shown.canvas.insertChannelItem(-1, 1, QStringLiteral("ch-y"));
    shown.canvas.restoreOneChannelItem(0, QRect(), 0, 1, 7, true);
    shown.canvas.deleteChannelItem(9);
    shown.canvas.deleteChannelItemById(QStringLiteral("nope"));
    shown.canvas.deleteChannelItemById(QString());
    shown.canvas.selectChannelItem(9);
    shown.canvas.setChannelItemVisible(9, false, false);
    shown.canvas.setChannelItemVisibleById(QStringLiteral("nope"), false, false);
    shown.canvas.setChannelInfo(QString(), true, 1, 3, 2, false);
    shown.canvas.clearChannelItemSourceById(QString());
    shown.canvas.clearChannelItemSourceById(QStringLiteral("nope"));
    shown.canvas.adjustChannelOrder(9, 0);

    QVERIFY(!shown.canvas.clearChannelItemSource(9));
    QVERIFY(!shown.canvas.channelHasSource(QStringLiteral("nope"), QStringLiteral("src")));
    QVERIFY(!shown.canvas.channelHasSource(QStringLiteral("ch-0"), QString()));
    QCOMPARE(shown.itemCount(), 3);
    QCOMPARE(shown.order("ch-0"), 0);
    QCOMPARE(shown.order("main"), 1);
    QCOMPARE(shown.order("ch-2"), 2);
    QCOMPARE(VyoGraphicsSceneTestAccess::getCurRectItem(shown.canvas), current);
    QCOMPARE(shown.canvas.getCurChannelIndex(), 2);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(messages.count(QStringLiteral("[ImageFilters::stop]")), 0);
    // Exact counts show that each refused creation is logged once and that the other bad requests
    // do not add to these messages.
    QCOMPARE(messages.count(QStringLiteral("unknown channel type")), 3);
    QCOMPARE(messages.count(QStringLiteral("order index -1")), 1);
}

void TestCanvasItems::itemSignalsRelayed_data()
{
    QTest::addColumn<QString>("creation");
    QTest::addColumn<bool>("tracked");
    // The two calls that take no channel id, adding by index and the earlier store, do not relay
    // the operation signals; the three that take one do.
    QTest::newRow("added by index") << "add" << false;
    QTest::newRow("added by id") << "byId" << true;
    QTest::newRow("inserted") << "insert" << true;
    QTest::newRow("current store") << "current" << true;
    QTest::newRow("earlier store") << "earlier" << false;
}

void TestCanvasItems::itemSignalsRelayed()
{
    QFETCH(QString, creation);
    QFETCH(bool, tracked);
    CanvasItemsShownCanvas shown(*m_view);
    VyoGraphicsScene &canvas = shown.canvas;
    if (creation == QLatin1String("add"))
        canvas.addChannelItem(0, 1);
    else if (creation == QLatin1String("byId"))
        canvas.addChannelItemById(QStringLiteral("ch"), 1);
    else if (creation == QLatin1String("insert"))
        canvas.insertChannelItem(0, 1, QStringLiteral("ch"));
    else if (creation == QLatin1String("current"))
        canvas.restoreOneChannelItem_new(0, QRectF(), 0, 1, 1, QStringLiteral("ch"));
    else
        canvas.restoreOneChannelItem(0, QRect(), 0, 1, 1, false);
    vyoGraphicsRectItem *item = canvas.findChannelItemByIndex(0);
    QVERIFY(item);
    // The spies start after the creation, so signals sent while the channel was being made are not
    // counted.
    QSignalSpy rect(&canvas, &VyoGraphicsScene::sig_updateChannelItemRect);
    QSignalSpy stopped(&canvas, &VyoGraphicsScene::sig_notifyMediaSourceStopped);
    QSignalSpy page(&canvas, &VyoGraphicsScene::sig_notifyPageChangedByHandle);
    QSignalSpy operation(&canvas, &VyoGraphicsScene::sig_trackChannelOperation);
    QSignalSpy sourceOperation(&canvas, &VyoGraphicsScene::sig_trackChannelSourceOperate);

    emit item->sig_ItemRectChanged(kCanvasItemsSceneId, 0, QRectF(1, 2, 3, 4));
    emit item->sig_notifyMedieSourceStopped(0, QStringLiteral("src"));
    emit item->sig_notifyPageChangedByHandle(QStringLiteral("ch"), QStringLiteral("src"), 2, 1);
    emit item->sig_trackChannelOperation(0, 1, QStringLiteral("resize"));
    emit item->sig_trackChannelSourceOperate(QStringLiteral("ch"), QStringLiteral("Video"), QStringLiteral("play"));

    // The rectangle, stopped and page signals are relayed whichever way the channel was made; only
    // the two tracking signals depend on it.
    QCOMPARE(rect.count(), 1);
    QCOMPARE(rect.first().at(2).toRectF(), QRectF(1, 2, 3, 4));
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(stopped.first().at(1).toString(), QStringLiteral("src"));
    QCOMPARE(page.count(), 1);
    QCOMPARE(operation.count(), tracked ? 1 : 0);
    QCOMPARE(sourceOperation.count(), tracked ? 1 : 0);
}

void TestCanvasItems::releaseSceneOnce()
{
    // Declared outside the inner block, so it still listens while the canvas is destroyed at the
    // end of that block.
    MessageCapture messages;
    {
        CanvasItemsShownCanvas shown(*m_view);
        shown.restoreChannels({kContentType, kContentType});
        QVERIFY(shown.canvas.getSceneFilterID() >= 0);

        shown.canvas.releaseScene();
        QCOMPARE(shown.canvas.getSceneFilterID(), -1);
        QCOMPARE(messages.count(QStringLiteral("begin release scene")), 1);
        // After the release the canvas refuses new channels, while the two existing items stay on
        // it.
        shown.canvas.addChannelItem(0, 1);
        QCOMPARE(shown.itemCount(), 2);
    }
    // The canvas is gone by now. The count is still one, so its destruction did not release the
    // scene a second time.
    QCOMPARE(messages.count(QStringLiteral("begin release scene")), 1);
}

OCUVI_TEST_CLASS(TestCanvasItems)
OCUVI_TEST_CHILD_MODE(kTraceMode, traceChild)
#include "tst_canvasitems.moc"
