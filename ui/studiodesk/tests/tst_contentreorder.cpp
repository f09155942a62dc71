// Areas dragged by their headers and source tiles dragged within their area
// to a new order: where a drop lands, the background area that never moves,
// the scenario's refusal, the start-drag distance, the drag picture held in
// the list and the slow scroll near the list's edges.
#include "studiodesk/BridgeConnector.h"
#include "QCustomToolTip.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/DragWindow.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"
#include "studiodesk/contentmanager/ContentTagWidget.h"

#include "ContentManagerTestAccess.h"
#include "ContentPanelFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace ContentPanelFixture;

namespace {

// Mouse events as the window system delivers them during a press: to the
// widget pressed first, from where unaccepted ones go up to its parents.
class Pointer
{
public:
    // Building a Pointer is already the press. The widget pressed keeps getting the moves and the
    // release wherever the pointer goes, as with a real mouse grab, so it has to live as long as
    // the gesture.
    Pointer(QWidget *pressed, const QPoint &global)
        : m_target(pressed)
        , m_at(global)
    {
        send(QEvent::MouseButtonPress, Qt::LeftButton);
    }
    // Counts from the last point sent, not from the press, so steps add up.
    void moveBy(int dx, int dy) { moveTo(m_at + QPoint(dx, dy)); }
    void moveTo(const QPoint &global)
    {
        m_at = global;
        send(QEvent::MouseMove, Qt::LeftButton);
    }
    // Happens at the last point moved to. The buttons still held are none, since a release event
    // no longer lists the button that went up.
    void release() { send(QEvent::MouseButtonRelease, Qt::NoButton); }
    QPoint at() const { return m_at; }

private:
    void send(QEvent::Type type, Qt::MouseButtons buttons)
    {
        // In Qt a move has no button of its own; the held one is found in buttons() alone.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // The local position is worked out anew for each event, so it stays right when the list
        // scrolls or the widget moves under the pointer.
        QMouseEvent event(type, m_target->mapFromGlobal(m_at), m_at, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_target, &event);
    }

    QWidget *m_target;
    QPoint m_at;
};

QPoint globalCentre(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

QStringList areaOrder(const ContentManagerWidget *panel)
{
    QStringList ids;
    for (const ContentContainerWidget *area : panel->containers())
        ids << area->channelId();
    return ids;
}

// The order shown on screen, to be compared with storedSourceIds(), which gives the order in the
// store.
QStringList tileIds(const ContentContainerWidget *area)
{
    QStringList ids;
    for (const ContentItemWidget *tile : area->contentItems())
        ids << tile->sourceId();
    return ids;
}

QStringList storedSourceIds(EpisodeInfoManager &store, const QString &channelId)
{
    ChannelData channel;
    store.getChannelData(kScene, channelId, channel);
    QStringList ids;
    for (const SourceData &source : channel.sources)
        ids << source.sourceId;
    return ids;
}

// The operation types of one usage event as the panel and the areas send them.
QStringList operations(const QSignalSpy &tracked, const QString &event)
{
    QStringList list;
    // Each recorded call has the event's name first and its parameters second. Since every match
    // adds an entry, comparing with a list of one also proves that the event was sent once.
    for (const QList<QVariant> &call : tracked) {
        if (call.at(0).toString() == event)
            list << call.at(1).value<EVENTPARAMS>().value(QStringLiteral("operation_type")).toString();
    }
    return list;
}

// A hidden tip gives an empty string even if its label still holds the old text, so one comparison
// covers both text and visibility.
QString shownTip()
{
    QCustomToolTip *tip = QCustomToolTip::instance();
    QLabel *label = tip->isVisible() ? tip->findChild<QLabel *>() : nullptr;
    return label ? label->text() : QString();
}

} // namespace

class TestContentReorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void areaDrops_data();
    void areaDrops();
    void backgroundAreaNeverMoves();
    void sourceDrops_data();
    void sourceDrops();
    void startDragDistance_data();
    void startDragDistance();
    void pictureStaysInTheList();
    void autoScrollNearTheEdges_data();
    void autoScrollNearTheEdges();
    void autoScrollTimerRuns();

private:
    ContentManagerWidget *openPanel(const QJsonArray &channels, int height = 700);
    ContentContainerWidget *area(const QString &id) const;

    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<ContentManagerWidget> m_panel;
};

void TestContentReorder::initTestCase()
{
    // A failure in initTestCase() keeps all the tests of this class from running, so none of them
    // works on a settings store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestContentReorder::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
}

void TestContentReorder::cleanup()
{
    // Same order as the panel needs everywhere: the shared tip is hidden, the panel and its
    // pending deletions go, and the store they use goes last.
    QCustomToolTip::hideText();
    m_panel.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

ContentManagerWidget *TestContentReorder::openPanel(const QJsonArray &channels, int height)
{
    m_fixture->writeScenario(scenario(channels, 0));
    m_panel = std::make_unique<ContentManagerWidget>(&m_fixture->open(), nullptr);
    // The default height leaves room for the short lists; the scroll tests pass 220 so that six
    // areas do not fit.
    m_panel->setGeometry(200, 150, 240, height);
    m_panel->show();
    // Lets the pending layout run, because the tests read positions and sizes right after this and
    // aim the pointer by them.
    QCoreApplication::processEvents();
    return m_panel.get();
}

// Looks in the panel's present order, so an area is found by its id after a move too. An unknown
// id gives null, and the callers use the result unchecked.
ContentContainerWidget *TestContentReorder::area(const QString &id) const
{
    for (ContentContainerWidget *container : m_panel->containers()) {
        if (container->channelId() == id)
            return container;
    }
    return nullptr;
}

// steps: the areas a header is dragged by, in rows of areas (negative up);
// the picture's first move beyond the start distance comes first.
void TestContentReorder::areaDrops_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<double>("rows");
    QTest::addColumn<bool>("modelRefuses");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("announced");
    const QStringList plain{"a", "b", "c", "bg"};
    // "a" starts at 0, and 2.2 rows down is past "c" at 2. It lands at 2, and the background keeps
    // 3.
    QTest::newRow("below the lowest area lands above the background") << "a" << 2.2 << false
                                                                       << QStringList({"b", "c", "a", "bg"}) << "0>2";
    // "b" starts at 1, and 3.5 rows take it to 4.5, beyond the background at 3. The result is
    // still 2, the last place a movable area can have.
    QTest::newRow("past the background lands above it") << "b" << 3.5 << false << QStringList({"a", "c", "b", "bg"})
                                                          << "1>2";
    QTest::newRow("to the top") << "c" << -2.0 << false << QStringList({"c", "a", "b", "bg"}) << "2>0";
    QTest::newRow("on its own place") << "b" << -0.1 << false << plain << "";
    // The same drag as in the first row, so the different outcome comes from the store alone.
    QTest::newRow("the scenario refuses") << "a" << 2.2 << true << plain << "";
}

void TestContentReorder::areaDrops()
{
    QFETCH(QString, dragged);
    QFETCH(double, rows);
    QFETCH(bool, modelRefuses);
    QFETCH(QStringList, after);
    QFETCH(QString, announced);
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "c", "bg"}));
    // Two areas are taken out of the store and not from the panel. The drop asks for a move from 0
    // to 2, and with two areas left the store has just 0 and 1. With one taken out, 2 would still
    // be a valid place.
    if (modelRefuses) {
        m_fixture->store().deleteChannel(0, 0, false);
        m_fixture->store().deleteChannel(0, 0, false);
    }
    QStringList moves;
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalAdjustChannelOrder2, panel,
            [&moves](QString, int from, int &to) { moves << QStringLiteral("%1>%2").arg(from).arg(to); });
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    MessageCapture log;

    ContentTagWidget *header = area(dragged)->tagWidget();
    // The distance between two tops holds the gap between areas as well as the height, so whole
    // rows land exactly.
    const int rowHeight = area("b")->geometry().top() - area("a")->geometry().top();
    Pointer pointer(header, globalCentre(header));
    // One pixel beyond the start distance, as exactly that distance does not start a drag.
    const int start = QApplication::startDragDistance() + 1;
    pointer.moveBy(0, rows < 0 ? -start : start);
    QVERIFY(ContentManagerTestAccess::areaDrag(*panel).window());
    // The drag type is 2 for an area, 1 for a source tile and 0 when nothing is dragged.
    QCOMPARE(ContentManagerTestAccess::dragType(*panel), 2);
    // Measured from the header's centre and not from the pointer, so the first small move is not
    // added to the rows.
    pointer.moveTo(globalCentre(header) + QPoint(0, int(rows * rowHeight)));
    QVERIFY(ContentManagerTestAccess::areaDrag(*panel).line());
    pointer.release();

    QCOMPARE(areaOrder(panel), after);
    QCOMPARE(moves.join(' '), announced);
    QCOMPARE(ContentManagerTestAccess::dragType(*panel), 0);
    QVERIFY(!ContentManagerTestAccess::areaDrag(*panel).window());
    // One usage event for every finished drag, also when the area lands on its own place or the
    // store refuses.
    QCOMPARE(operations(tracked, "ChannelOperate"), QStringList({"Adjust Rank"}));
    // After a refusal the store holds two areas and the panel four, so the orders cannot be
    // compared. The log line shows that the store was asked and said no.
    if (modelRefuses)
        QCOMPARE(log.count("save adjust order info failed"), 1);
    else
        QCOMPARE(channelIds(m_fixture->store()), after);
}

// Dragging the background's header shows the tip once and starts nothing;
// the other headers still drag.
void TestContentReorder::backgroundAreaNeverMoves()
{
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "bg"}));
    ContentTagWidget *header = area("bg")->tagWidget();
    Pointer pointer(header, globalCentre(header));
    pointer.moveBy(0, -QApplication::startDragDistance() - 1);
    QCOMPARE(shownTip(), QStringLiteral("Cannot be moved"));
    // The tip is hidden by hand in the middle of the press. If the next move showed it again, the
    // text would not be empty after the release.
    QCustomToolTip::hideText();
    pointer.moveBy(0, -80);
    pointer.release();
    QCOMPARE(shownTip(), QString());
    QCOMPARE(ContentManagerTestAccess::dragType(*panel), 0);
    QVERIFY(!ContentManagerTestAccess::areaDrag(*panel).window());
    QCOMPARE(areaOrder(panel), QStringList({"a", "b", "bg"}));

    // A new press on another header must work right after the refused one, so nothing of that
    // gesture may be left behind.
    Pointer again(area("a")->tagWidget(), globalCentre(area("a")->tagWidget()));
    again.moveBy(0, QApplication::startDragDistance() + 1);
    QCOMPARE(ContentManagerTestAccess::dragType(*panel), 2);
    again.release();
}

// tiles: the rows of tiles the dragged one moves by; "out" releases outside
// the area after the move.
void TestContentReorder::sourceDrops_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<double>("tiles");
    QTest::addColumn<bool>("releaseOutside");
    QTest::addColumn<bool>("modelRefuses");
    QTest::addColumn<QStringList>("after");
    const QStringList three{"s1", "s2", "s3"};
    // "s1" starts at 0, and 2.1 tiles down is just below "s3" at 2, so it becomes the last.
    QTest::newRow("first below the third") << three << "s1" << 2.1 << false << false
                                           << QStringList({"s2", "s3", "s1"});
    QTest::newRow("last above the first") << three << "s3" << -2.0 << false << false
                                          << QStringList({"s3", "s1", "s2"});
    QTest::newRow("own place") << three << "s2" << -0.15 << false << false << three;
    // 0.3 of a tile does not carry "s1" or "s2" over a neighbour, so the order stays although a
    // drag took place.
    QTest::newRow("just below itself") << three << "s2" << 0.3 << false << false << three;
    QTest::newRow("single tile") << QStringList({"s1"}) << "s1" << 0.5 << false << false << QStringList({"s1"});
    // 1.1 tiles down puts "s1" behind "s2". Leaving the area sideways afterwards must keep that
    // place and not cancel the drop.
    QTest::newRow("released outside the area") << three << "s1" << 1.1 << true << false
                                               << QStringList({"s2", "s1", "s3"});
    QTest::newRow("the scenario refuses") << three << "s1" << 2.1 << false << true << three;
}

void TestContentReorder::sourceDrops()
{
    QFETCH(QStringList, sources);
    QFETCH(QString, dragged);
    QFETCH(double, tiles);
    QFETCH(bool, releaseOutside);
    QFETCH(bool, modelRefuses);
    QFETCH(QStringList, after);
    QJsonArray channels = areas({"a", "bg"});
    // The helper is written with its namespace because the fetched list "sources" hides its name
    // here.
    channels[0] = channel("a", ContentPanelFixture::sources(sources), sources.first());
    openPanel(channels);
    ContentContainerWidget *strip = area("a");
    // The tiles have to be unfolded and laid out before the pointer can aim at one of them.
    strip->setSourcesFolded(false);
    QCoreApplication::processEvents();
    // The whole channel is gone from the store while the panel still shows its tiles, so the new
    // order has nowhere to be saved.
    if (modelRefuses)
        m_fixture->store().deleteChannelById(kScene, QStringLiteral("a"), false);
    MessageCapture log;
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QSignalSpy began(strip, &ContentContainerWidget::signalBeginDrag);
    QSignalSpy ended(m_panel.get(), &ContentManagerWidget::signalEndDrag);
    // Writes out what is still waiting, so a late save from opening or unfolding cannot change the
    // file after it has been read for comparison.
    m_fixture->store().flushSaves();
    const QByteArray fileBefore = ScenarioFixture::readFile(m_fixture->scenarioPath());

    // The place in the list is the place of the tile, which holds only until the drop.
    ContentItemWidget *tile = strip->contentItems().at(sources.indexOf(dragged));
    auto *node = tile->findChild<CustomImageNodeWidget *>(QStringLiteral("thumbNode"));
    // The tile's height and the one pixel between tiles.
    const int step = tile->height() + 1;
    Pointer pointer(node, globalCentre(node));
    pointer.moveBy(0, tiles < 0 ? -(QApplication::startDragDistance() + 1) : QApplication::startDragDistance() + 1);
    QCOMPARE(began.count(), 1);
    QCOMPARE(began.first().first().toInt(), 1);
    QCOMPARE(ContentManagerTestAccess::dragType(*m_panel), 1);
    pointer.moveTo(globalCentre(node) + QPoint(0, int(tiles * step)));
    // 400 pixels to the right is well outside a panel 240 wide. The height stays the same, so the
    // drop place does too.
    if (releaseOutside)
        pointer.moveTo(pointer.at() + QPoint(400, 0));
    pointer.release();

    // The end of the drag is announced once in every row, also when the store refuses or nothing
    // has moved.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(tileIds(strip), after);
    QCOMPARE(operations(tracked, "SourceOperate"), QStringList({"Adjust Source Order"}));
    if (modelRefuses) {
        QCOMPARE(log.count("save adjust order info failed"), 1);
    } else {
        QCOMPARE(storedSourceIds(m_fixture->store(), "a"), after);
        m_fixture->store().flushSaves();
        // A drop that leaves the order alone must leave the file the same byte for byte. The flush
        // before this brings out a save that would otherwise still be waiting.
        if (after == sources)
            QCOMPARE(ScenarioFixture::readFile(m_fixture->scenarioPath()), fileBefore);
    }
    int top = 0;
    int bottom = 0;
    // With the drag over, the area must no longer report a picture or a dragged tile, or the list
    // could go on scrolling for it.
    QVERIFY(!strip->dragWindowVerticalRange(top, bottom));
    QCOMPARE(strip->dragItemHeight(), 0);
}

// A press and release exactly the start distance apart neither drags nor
// selects the area; one pixel less selects, one more drags.
void TestContentReorder::startDragDistance_data()
{
    // Pixels added to the platform's start distance, so the rows hold for whatever distance is
    // set.
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<bool>("selected");
    QTest::newRow("one short") << -1 << false << true;
    QTest::newRow("exactly the distance") << 0 << false << false;
    QTest::newRow("one beyond") << 1 << true << false;
}

void TestContentReorder::startDragDistance()
{
    QFETCH(int, extra);
    QFETCH(bool, dragged);
    QFETCH(bool, selected);
    QJsonArray channels = areas({"a", "b", "bg"});
    // The tested area is "b" because the panel opens with the first area current. Finding "b"
    // current at the end then proves that the click selected it.
    channels[1] = channel("b", ContentPanelFixture::sources({"s1", "s2"}), "s1");
    openPanel(channels);
    ContentContainerWidget *strip = area("b");
    strip->setSourcesFolded(false);
    QCoreApplication::processEvents();
    QSignalSpy began(strip, &ContentContainerWidget::signalBeginDrag);
    QSignalSpy chosen(strip, &ContentContainerWidget::signalContainerSelected);
    auto *node = strip->contentItems().first()->findChild<CustomImageNodeWidget *>(QStringLiteral("thumbNode"));
    Pointer pointer(node, globalCentre(node));
    const int distance = QApplication::startDragDistance() + extra;
    // The way is split over both axes, so it is their sum that counts. For a start distance of 10
    // and one beyond, 11 becomes 5 across and 6 down; neither would start a drag alone.
    pointer.moveBy(distance / 2, distance - distance / 2);
    pointer.release();
    QCOMPARE(began.count(), dragged ? 1 : 0);
    QCOMPARE(chosen.count(), selected ? 1 : 0);
    // Exactly at the distance both counts are 0 and "a" stays current: too far for a click, not
    // far enough for a drag.
    QCOMPARE(ContentManagerTestAccess::currentContainer(*m_panel) == strip, selected);
}

// The picture never leaves the list: held at an edge, and left where it
// is when the pointer jumps out of the list.
void TestContentReorder::pictureStaysInTheList()
{
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "c", "bg"}));
    ContentTagWidget *header = area("b")->tagWidget();
    Pointer pointer(header, globalCentre(header));
    pointer.moveBy(0, -(QApplication::startDragDistance() + 1));
    DragWindow *picture = ContentManagerTestAccess::areaDrag(*panel).window();
    QVERIFY(picture);
    QCOMPARE(picture->size(), area("b")->size());
    // 80 % of the header's opacity at most, the rounded corners clear.
    const QImage look = picture->pixmap().toImage();
    int alpha = 0;
    for (int y = 0; y < look.height(); ++y) {
        for (int x = 0; x < look.width(); ++x)
            alpha = qMax(alpha, qAlpha(look.pixel(x, y)));
    }
    // 80 % of 255 is 204. The largest value of all pixels is taken, because the picture is more
    // transparent in places such as its corners.
    QCOMPARE(alpha, 204);
    QCOMPARE(qAlpha(look.pixel(0, 0)), 0);

    MessageCapture log;
    // Asks for the clamped place directly, without moving the picture: far to the left gives 0,
    // far up gives 0. Each of the two calls leaves one log line.
    QCOMPARE(panel->calculateRectAfterMove(QPoint(-500, 0)).left(), 0);
    QCOMPARE(panel->calculateRectAfterMove(QPoint(0, -5000)).top(), 0);
    QCOMPARE(log.count("drag rect is :"), 2);

    const QPoint before = picture->pos();
    // 600 pixels to the left is outside a panel 240 wide, so the picture must stay where it was.
    pointer.moveBy(-600, 0);
    QCOMPARE(picture->pos(), before);
    // Brings the pointer back to the same point, so the next step starts with picture and pointer
    // together again.
    pointer.moveBy(600, 0);
    // Would put the picture's top at -5; it is held at 0 and the side is noted.
    pointer.moveBy(0, -picture->y() - 5);
    QCOMPARE(picture->y(), 0);
    QCOMPARE(ContentManagerTestAccess::areaDrag(*panel).clampSide(), ContentReorderDrag::Top);
    pointer.moveBy(0, 5);
    // The picture follows the pointer's step from where it is held. The 5 pixels it was pushed too
    // far are not paid back, so it goes from 0 to 5 and not from -5 to 0.
    QCOMPARE(picture->y(), 5);
    QCOMPARE(ContentManagerTestAccess::areaDrag(*panel).clampSide(), ContentReorderDrag::NoSide);
    pointer.release();
}

namespace {

// Starts dragging the first movable area whose header lies in the view.
std::unique_ptr<Pointer> dragVisibleArea(ContentManagerWidget *panel, bool fromBottom)
{
    QList<ContentContainerWidget *> list = panel->containers();
    if (fromBottom)
        std::reverse(list.begin(), list.end());
    auto *scroll = panel->findChild<QScrollArea *>(QStringLiteral("contentAreaScroll"));
    const QRect view(scroll->mapToGlobal(QPoint(0, 0)), scroll->size());
    for (ContentContainerWidget *area : list) {
        ContentTagWidget *header = area->tagWidget();
        const QRect shown(header->mapToGlobal(QPoint(0, 0)), header->size());
        // The background cannot be dragged, and a header partly outside the view could have its
        // centre hidden, so both are passed over.
        if (area->isBackgroundArea() || !view.contains(shown))
            continue;
        auto pointer = std::make_unique<Pointer>(header, globalCentre(header));
        const int start = QApplication::startDragDistance() + 1;
        pointer->moveBy(0, fromBottom ? -start : start);
        return pointer;
    }
    return nullptr;
}

// Moves the picture to lie 3 pixels inside the view's lower or upper edge.
void holdNearEdge(ContentManagerWidget *panel, Pointer &pointer, bool lowerEdge)
{
    int top = 0;
    int bottom = 0;
    // Top and bottom of the picture in global coordinates, the same as the view's, so they can be
    // subtracted directly.
    QVERIFY(ContentManagerTestAccess::areaDrag(*panel).verticalRange(top, bottom));
    auto *scroll = panel->findChild<QScrollArea *>(QStringLiteral("contentAreaScroll"));
    const QRect view(scroll->mapToGlobal(QPoint(0, 0)), scroll->size());
    // For a view from 150 to 350 and a picture ending at 300, the lower case moves by 150 + 200 -
    // 3 - 300 = 47, so the picture ends at 347.
    pointer.moveBy(0, lowerEdge ? view.top() + view.height() - 3 - bottom : view.top() + 3 - top);
}

} // namespace

// Near an edge the list moves one pixel every 21 ticks and stops one short
// of its end; away from the edges the count starts again.
void TestContentReorder::autoScrollNearTheEdges_data()
{
    QTest::addColumn<bool>("lowerEdge");
    QTest::newRow("lower edge") << true;
    QTest::newRow("upper edge") << false;
}

void TestContentReorder::autoScrollNearTheEdges()
{
    QFETCH(bool, lowerEdge);
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "c", "d", "e", "bg"}), 220);
    QScrollBar *bar = panel->findChild<QScrollArea *>(QStringLiteral("contentAreaScroll"))->verticalScrollBar();
    // Room enough for the five steps counted below and for the end of the list to be a separate
    // case.
    QVERIFY(bar->maximum() > 30);
    const int direction = lowerEdge ? 1 : -1;
    // Starts at the end away from the tested edge, so the list has its full way to go.
    bar->setValue(lowerEdge ? 0 : bar->maximum());
    std::unique_ptr<Pointer> pointer = dragVisibleArea(panel, !lowerEdge);
    QVERIFY(pointer);
    holdNearEdge(panel, *pointer, lowerEdge);

    const int start = bar->value();
    // The ticks are called directly, so their number is exact and the test need not wait for the
    // timer. Twenty do nothing and the next one moves the list.
    for (int tick = 0; tick < 20; ++tick)
        panel->onAutoScrollTimeout();
    QCOMPARE(bar->value(), start);
    panel->onAutoScrollTimeout();
    QCOMPARE(bar->value(), start + direction);
    // Three more rounds of 21 ticks make three more pixels, four in all.
    for (int tick = 0; tick < 21 * 3; ++tick)
        panel->onAutoScrollTimeout();
    QCOMPARE(bar->value(), start + 4 * direction);

    // Away from the edge the count starts again.
    for (int tick = 0; tick < 15; ++tick)
        panel->onAutoScrollTimeout();
    pointer->moveBy(0, -direction * 60);
    // One tick away from the edge is what clears the count. Had the 15 been kept, the 20 ticks
    // that follow would pass 21 and move the list.
    panel->onAutoScrollTimeout();
    holdNearEdge(panel, *pointer, lowerEdge);
    for (int tick = 0; tick < 20; ++tick)
        panel->onAutoScrollTimeout();
    QCOMPARE(bar->value(), start + 4 * direction);
    panel->onAutoScrollTimeout();
    QCOMPARE(bar->value(), start + 5 * direction);
    pointer->release();

    // Two short of the end the list moves once more and stays there.
    const int nearEnd = lowerEdge ? bar->maximum() - 2 : bar->minimum() + 2;
    bar->setValue(nearEnd);
    pointer = dragVisibleArea(panel, !lowerEdge);
    QVERIFY(pointer);
    holdNearEdge(panel, *pointer, lowerEdge);
    for (int tick = 0; tick < 21 * 3; ++tick)
        panel->onAutoScrollTimeout();
    QCOMPARE(bar->value(), nearEnd + direction);
    pointer->release();
    // A tick may still come in after the release. It must not bring back a drag that is over.
    panel->onAutoScrollTimeout();
    QCOMPARE(ContentManagerTestAccess::dragType(*panel), 0);
}

// The timer on its own thread drives the same ticks while a drag runs.
void TestContentReorder::autoScrollTimerRuns()
{
    ContentManagerWidget *panel = openPanel(areas({"a", "b", "c", "d", "e", "bg"}), 220);
    QScrollBar *bar = panel->findChild<QScrollArea *>(QStringLiteral("contentAreaScroll"))->verticalScrollBar();
    std::unique_ptr<Pointer> pointer = dragVisibleArea(panel, false);
    QVERIFY(pointer);
    // The first area in view is held at the lower edge, with the list at its start, so it can
    // scroll down.
    holdNearEdge(panel, *pointer, true);
    // Two pixels take at least 42 ticks. The macro runs the event loop while it waits, which lets
    // the timer's ticks come in, and goes on as soon as the value is reached; the long limit is
    // for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 2, 30000);
    pointer->release();
    QVERIFY(bar->value() < bar->maximum());
}

OCUVI_TEST_CLASS(TestContentReorder)
#include "tst_contentreorder.moc"
