// The draggable channel lists: the drag payload, the row and indicator
// rules, the auto-scroll wait, the second list's own drag with its preview,
// the top and bottom commands, clicks, the drop indicator's painting, the
// older list's drop decisions over the older store; and the rotated resize
// cursors and the icon button.
#include "OlderStoreTestAccess.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "studiodesk/channelmanager/dragging/ChannelDragPayload.h"
#include "studiodesk/channelmanager/ChannelItemWidget.h"
#include "studiodesk/channelmanager/ChannelItemWidget2.h"
#include "studiodesk/channelmanager/CustomCursorManager.h"
#include "studiodesk/channelmanager/CustomIconButton.h"
#include "studiodesk/channelmanager/dragging/DragListState.h"
#include "studiodesk/channelmanager/DraggableListItemDelegate.h"
#include "DraggableListItemDelegateTestAccess.h"
#include "studiodesk/channelmanager/DraggableListWidget.h"
#include "studiodesk/channelmanager/DraggableListWidget2.h"
#include "studiodesk/channelmanager/ScrollBarTimer.h"

#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The picture a drag shows, and the list's auto-scroll thread.
class DraggableListTestAccess
{
public:
    // Null when no drag is going on, so tests use it both to find the preview and to see it
    // disappear.
    static DragWindow *dragWindow(const DraggableListWidget2 &list) { return list.m_pDragWindow; }
};

// Works on the base class, so the same access serves the older list and the newer one.
class DraggableChannelListTestAccess
{
public:
    static ListAutoScrollThread &autoScroll(DraggableChannelList &list) { return list.m_autoScroll; }
};

namespace {

// Delivers a left-button event straight to the widget and returns once it is handled, without
// moving the real pointer. The position is in the target's own coordinates. The last argument is
// the button state after the event: the left button for a press or a move, none for a release.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A blank scene of the scenario store with four plain channels before its
// background, listed as the newer channel manager lists them.
class SecondListFixture
{
public:
    // Builds the scene in the store first and then one row widget per channel, in the same order.
    // If the scene cannot be added, the index stays -1 and the list empty, so each test checks
    // isValid() before it goes on.
    SecondListFixture()
    {
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        QString sceneId;
        if (!store->addBlankScene(sceneId))
            return;
        m_sceneIndex = store->scenarioData()->scenes.size() - 1;
        // The count of five includes the background, which stays last, so the plain channels have
        // the indices 0 to 3.
        while (channelIds().size() < 5)
            store->addDefaultChannel(m_sceneIndex);
        list.resize(420, 600);
        list.setSpacing(5);
        // Has to agree with the spacing of 5 set above and the row height of 48 set below, because
        // the drag state works out rows from these numbers and not from the items: the pitch is 48
        // + 2 * 5 = 58.
        list.setLayoutParams(5, 48, 2);
        // Scrolling per pixel makes the scroll bar's value a pixel distance, as the drag
        // arithmetic expects.
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int channels = channelIds().size();
        for (int c = 0; c < channels; ++c) {
            auto *item = new QListWidgetItem(&list);
            item->setSizeHint(QSize(260, 48));
            auto *row = new ChannelItemWidget2(m_sceneIndex, c, &list);
            // The last channel is the background, which must stay at the bottom.
            row->setDragEnabled(c != channels - 1);
            list.setItemWidget(item, row);
        }
        list.show();
    }
    // The store is shared by the whole process, so the scene is taken out again and later tests do
    // not find it.
    ~SecondListFixture()
    {
        if (m_sceneIndex >= 0)
            EpisodeInfoManager::getInstance()->deleteScene(m_sceneIndex);
    }

    bool isValid() const { return m_sceneIndex >= 0 && channelIds().size() == 5; }
    // Reads the scene afresh from the store on each call, so it shows the stored order. rowIds()
    // shows the order on screen, and tests compare the two to see that a move reached both.
    QStringList channelIds() const
    {
        QStringList ids;
        SceneData scene;
        // A scene that cannot be read gives an empty list, which makes isValid() false.
        if (EpisodeInfoManager::getInstance()->getSceneDataByIndex(m_sceneIndex, scene)) {
            for (const ChannelData &channel : scene.channels)
                ids << channel.channelId;
        }
        return ids;
    }
    QStringList rowIds()
    {
        QStringList ids;
        for (int r = 0; r < list.count(); ++r)
            ids << row(r)->getChannelId();
        return ids;
    }
    ChannelItemWidget2 *row(int r) { return qobject_cast<ChannelItemWidget2 *>(list.itemWidget(list.item(r))); }
    // In viewport coordinates, which is why the tests send their mouse events to the viewport and
    // not to the list.
    QPoint centreOf(int r) { return list.visualItemRect(list.item(r)).center(); }

    int m_sceneIndex = -1;
    DraggableListWidget2 list;
};

// Works on a copy, so the caller keeps the original order. The target is the index after the move:
// a, b, c, d, e moved from 1 to 3 gives a, c, d, b, e.
QStringList moved(QStringList ids, int from, int to)
{
    ids.move(from, to);
    return ids;
}

} // namespace

class TestDraggableLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void payloadBytes();
    void rowRule_data();
    void rowRule();
    void indicatorRule();
    void autoScrollWaitsThenSteps();
    void timerTicksReachTheList();
    void topAndBottomCommands();
    void dragMovesTheChannelOnce();
    void clickVersusDrag();
    void previewWaitsAtTheEdge();
    void backgroundRowNeverDrags();
    void hasScroll();
    void indicatorPainting();
    void olderListDropDecisions_data();
    void olderListDropDecisions();
    void cursors();
    void iconButton();
};

void TestDraggableLists::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the remaining tests, so none of them runs on a
    // store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestDraggableLists::payloadBytes()
{
    const ChannelDragPayload payload{1, 2, true};
    // Nine bytes: the scene and channel indices as 32-bit big-endian numbers, then one byte for
    // the flag.
    QCOMPARE(payload.toBytes(), QByteArray::fromHex("000000010000000201"));
    ChannelDragPayload read;
    // The indices are signed, so ffffffff reads back as -1.
    QVERIFY(ChannelDragPayload::fromBytes(QByteArray::fromHex("ffffffff0000000500"), read));
    QCOMPARE(read.sceneIndex, -1);
    QCOMPARE(read.channelIndex, 5);
    QVERIFY(!read.selected);
    // These are eight, ten and no bytes. The length must be exactly nine; a longer text is refused
    // and not cut.
    for (const QByteArray &bad : {QByteArray::fromHex("0000000100000002"), QByteArray::fromHex("00000001000000020100"),
                                  QByteArray()})
        QVERIFY(!ChannelDragPayload::fromBytes(bad, read));
    QVERIFY(!ChannelDragPayload::fromMimeData(nullptr, read));
    QMimeData other;
    // The bytes are valid but stand under another format name, and that alone makes the payload
    // unreadable.
    other.setData(QStringLiteral("text/plain"), payload.toBytes());
    QVERIFY(!ChannelDragPayload::fromMimeData(&other, read));
    // The caller owns the returned object, so it is held in a unique_ptr.
    const std::unique_ptr<QMimeData> data(payload.toMimeData());
    QCOMPARE(data->formats(), QStringList{"scene_channel_selected"});
}

void TestDraggableLists::rowRule_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("y");
    // The row above the gap under the pointer; -1 is the gap before the first row.
    QTest::addColumn<int>("row");

    // Defaults: pitch 82, row middles at 41, 123, 205 ...; last row 5 (7 items).
    QTest::newRow("top") << 8 << 66 << 0 << 0 << -1;
    // A row's middle still belongs to the gap above it. One pixel further, at 42, the gap below
    // row 0 is chosen.
    QTest::newRow("first middle") << 8 << 66 << 0 << 41 << -1;
    QTest::newRow("past first middle") << 8 << 66 << 0 << 42 << 0;
    QTest::newRow("second middle") << 8 << 66 << 0 << 123 << 0;
    QTest::newRow("past second middle") << 8 << 66 << 0 << 124 << 1;
    // The scroll is added to the position: 82 + 42 = 124, the same place as in the row before.
    QTest::newRow("scrolled") << 8 << 66 << 82 << 42 << 1;
    // With 5 passed as the last row the result is capped at 4, however far down the pointer is.
    QTest::newRow("never past the separator") << 8 << 66 << 0 << 5000 << 4;
    // There is no such cap at the top: the result goes below -1, so users of the rule must treat
    // any negative row as the top.
    QTest::newRow("above the list") << 8 << 66 << 0 << -200 << -2;
    // The newer list: pitch 58, middles at 29, 87 ...
    QTest::newRow("second list top") << 5 << 48 << 0 << 29 << -1;
    // The first middle is 48 / 2 + 5 = 29, so 30 is the first position past it. The next row
    // follows at 29 + 58 = 87.
    QTest::newRow("second list row 0") << 5 << 48 << 0 << 30 << 0;
    QTest::newRow("second list row 1") << 5 << 48 << 0 << 88 << 1;
}

void TestDraggableLists::rowRule()
{
    QFETCH(int, spacing);
    QFETCH(int, rowHeight);
    QFETCH(int, scroll);
    QFETCH(int, y);
    QFETCH(int, row);
    DragListState state;
    // The layout is set before the question is asked, since pitch and middles are derived from it.
    state.setLayoutParams(spacing, rowHeight, 2);
    state.scrollValue = scroll;
    QCOMPARE(state.influenceRow(y, 5), row);
}

void TestDraggableLists::indicatorRule()
{
    DragListState state;
    // The defaults are a spacing of 8 and a row height of 66: 66 + 2 * 8 = 82. The edge zone is
    // half a pitch.
    QCOMPARE(state.pitch(), 82);
    QCOMPARE(state.edgeZone(), 41);
    // The gap before the first row is drawn at the very top, without the one-pixel shift of the
    // others.
    QCOMPARE(state.indicatorRect(-1, 7, 252), QRect(0, 0, 252, 2));
    QCOMPARE(state.indicatorRect(0, 7, 252), QRect(0, 81, 252, 2));   // one pixel above the gap line
    // Row 1 ends at 2 * 82 = 164, less the one pixel.
    QCOMPARE(state.indicatorRect(1, 7, 252), QRect(0, 163, 252, 2));
    // Row 8 is past the 7 items, so the strip sits just under the last one: six gaps of 16, the
    // top gap of 8, seven rows of 66 and half a spacing, less one, make 569. The plain pitch rule
    // would give 573 even for the last row.
    QCOMPARE(state.indicatorRect(8, 7, 252).top(), 2 * 8 * 6 + 8 + 7 * 66 + 4 - 1);
    state.scrollValue = 10;
    // The strip moves with the content: 81 - 10 = 71.
    QCOMPARE(state.indicatorRect(0, 7, 252).top(), 71);
    state.setLayoutParams(5, 48, 2);
    QCOMPARE(state.pitch(), 58);
    QCOMPARE(state.edgeZone(), 29);
}

// autoScrollStep returns the pixels to scroll for one tick: 1 down, -1 up or 0. It counts the
// ticks spent in an edge zone and does not change the scroll value itself, so the test sets that
// by hand.
void TestDraggableLists::autoScrollWaitsThenSteps()
{
    DragListState state;
    state.scrollRange = 100;
    // With the default edge zone of 41, positions beyond 400 - 41 = 359 are in the bottom zone,
    // and 370 is one of them.
    const int height = 400;
    // 30 pixels from the bottom: 20 ticks of waiting, then one pixel a tick.
    for (int tick = 0; tick < 20; ++tick)
        QCOMPARE(state.autoScrollStep(height - 30, height), 0);
    QCOMPARE(state.autoScrollStep(height - 30, height), 1);
    QCOMPARE(state.autoScrollStep(height - 30, height), 1);
    // The middle resets the wait.
    QCOMPARE(state.autoScrollStep(200, height), 0);
    QCOMPARE(state.scrollTicks, 0);
    // After the reset the wait starts again, so the first tick back in the zone scrolls nothing.
    QCOMPARE(state.autoScrollStep(height - 30, height), 0);
    // The top zone scrolls only from a scrolled list; the end stops it.
    state.scrollTicks = 20;
    // The wait is already over, so the 0 comes from the list being at its top.
    QCOMPARE(state.autoScrollStep(10, height), 0);
    state.scrollValue = 50;
    // The wait is set as finished again, so the next call tests the scroll value alone.
    state.scrollTicks = 20;
    QCOMPARE(state.autoScrollStep(10, height), -1);
    state.scrollValue = 100;
    // The value 100 equals the range, so there is nothing left to scroll even at the last pixel.
    QCOMPARE(state.autoScrollStep(height - 1, height), 0);
}

void TestDraggableLists::timerTicksReachTheList()
{
    // The second round shows that a new list starts its own thread after an earlier one has been
    // torn down.
    for (int run = 0; run < 2; ++run) {
        auto list = std::make_unique<DraggableListWidget2>();
        QThread *thread = DraggableChannelListTestAccess::autoScroll(*list).thread();
        QVERIFY(thread->isRunning());
        // The timer has to live on the worker thread, so that its ticks do not depend on the
        // thread that runs the drag.
        QVERIFY(DraggableChannelListTestAccess::autoScroll(*list).timer()->thread() == thread);
        QObject receiver;
        int ticks = 0;
        // The queued connection moves the count to the receiver's thread, which is this one. The
        // counter is then not touched from two threads, and ticks arrive when the wait below runs
        // the event loop.
        connect(DraggableChannelListTestAccess::autoScroll(*list).timer(), &QTimer::timeout, &receiver, [&ticks] { ++ticks; }, Qt::QueuedConnection);
        // The signals are emitted by hand to start and stop the scroll timer without a real drag.
        emit list->signalBeginDrag();
        QTRY_VERIFY_WITH_TIMEOUT(ticks > 0, TestSuite::guardMs(10000));
        emit list->signalEndDrag();
        // Destroyed while the timer may still run: the thread is quit and waited for.
        list.reset();
    }
    // The older list has the same thread from the same base class.
    auto older = std::make_unique<DraggableListWidget>();
    QVERIFY(DraggableChannelListTestAccess::autoScroll(*older).thread()->isRunning());
}

// The two commands move a channel in the store and its row on screen, select the row and report
// the move once.
void TestDraggableLists::topAndBottomCommands()
{
    SecondListFixture fixture;
    QVERIFY(fixture.isValid());
    const QStringList start = fixture.channelIds();
    QCOMPARE(fixture.rowIds(), start);
    QSignalSpy adjusted(&fixture.list, &DraggableListWidget2::signalAdjustChannelOrder);

    // The bottom for a plain channel is index 3, just above the background at 4.
    fixture.list.moveChannelToBottom(fixture.row(1));
    QCOMPARE(adjusted.count(), 1);
    // takeFirst also removes the entry, so the count is back at zero before the next command.
    QCOMPARE(adjusted.takeFirst(), (QList<QVariant>{1, 3, true}));
    QCOMPARE(fixture.channelIds(), moved(start, 1, 3));
    QCOMPARE(fixture.rowIds(), moved(start, 1, 3));
    QVERIFY(fixture.row(3)->isSelected());

    // The manager renumbers its rows after each move.
    for (int r = 0; r < fixture.list.count(); ++r)
        fixture.row(r)->setIndex(fixture.m_sceneIndex, r);
    const QStringList afterBottom = fixture.channelIds();
    // The command takes its index from the row itself, so it needs the renumbering above; a stale
    // number would move a different channel.
    fixture.list.moveChannelToTop(fixture.row(2));
    QCOMPARE(adjusted.takeFirst(), (QList<QVariant>{2, 0, true}));
    QCOMPARE(fixture.channelIds(), moved(afterBottom, 2, 0));
    for (int r = 0; r < fixture.list.count(); ++r)
        fixture.row(r)->setIndex(fixture.m_sceneIndex, r);

    // Nothing for the first row to the top, the last plain row or the
    // background to the bottom, or no row.
    const QStringList settled = fixture.channelIds();
    fixture.list.moveChannelToTop(fixture.row(0));
    fixture.list.moveChannelToBottom(fixture.row(3));
    fixture.list.moveChannelToBottom(fixture.row(4));
    fixture.list.moveChannelToTop(nullptr);
    // Both earlier signals have been taken out, so zero means that none of the four refused calls
    // reported anything.
    QCOMPARE(adjusted.count(), 0);
    QCOMPARE(fixture.channelIds(), settled);
    QCOMPARE(fixture.rowIds(), settled);
}

// Follows a whole drag through press, start, move and release. The store and the rows are compared
// after the release, because one drop must give one change however many moves came before it.
void TestDraggableLists::dragMovesTheChannelOnce()
{
    SecondListFixture fixture;
    QVERIFY(fixture.isValid());
    const QStringList start = fixture.channelIds();
    QSignalSpy adjusted(&fixture.list, &DraggableListWidget2::signalAdjustChannelOrder);
    QSignalSpy began(&fixture.list, &DraggableListWidget2::signalBeginDrag);
    QWidget *viewport = fixture.list.viewport();

    // Row 2 dragged into the gap after row 3.
    const QPoint press = fixture.centreOf(2);
    sendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
    // One pitch of 58 brings the pointer to the middle of row 3, and 10 pixels more carry it past,
    // so the gap after row 3 is chosen.
    const QPoint dropAt = press + QPoint(0, 58 + 10);
    // Moving by exactly the start distance is enough to begin the drag. The drop position is
    // approached in a second move, because the first one only starts it.
    sendMouse(viewport, QEvent::MouseMove, press + QPoint(0, QApplication::startDragDistance()), Qt::LeftButton);
    QCOMPARE(began.count(), 1);
    QVERIFY(DraggableListTestAccess::dragWindow(fixture.list) && DraggableListTestAccess::dragWindow(fixture.list)->isVisible());
    // The dragged row takes the list's drag cursor, so the pointer does not change its look over
    // the row.
    QCOMPARE(fixture.row(2)->cursor().shape(), fixture.list.cursor().shape());
    sendMouse(viewport, QEvent::MouseMove, dropAt, Qt::LeftButton);
    QCOMPARE(fixture.list.dragState().maxInfluenceRow, 3);
    sendMouse(viewport, QEvent::MouseButtonRelease, dropAt, Qt::NoButton);

    QCOMPARE(adjusted.count(), 1);
    QCOMPARE(adjusted.first().at(0).toInt(), 2);
    QCOMPARE(adjusted.first().at(1).toInt(), 3);
    // The channel leaves index 2 before it is put back, so the gap after row 3 becomes index 3 and
    // not 4.
    QCOMPARE(fixture.channelIds(), moved(start, 2, 3));
    QCOMPARE(fixture.rowIds(), moved(start, 2, 3));
    // The preview may only be gone after another turn of the event loop, so its end is waited for.
    QTRY_VERIFY(!DraggableListTestAccess::dragWindow(fixture.list));
    QCOMPARE(fixture.list.cursor().shape(), Qt::ArrowCursor);

    // Dropped at its own place: nothing moves.
    sendMouse(viewport, QEvent::MouseButtonPress, fixture.centreOf(1), Qt::LeftButton);
    // 20 pixels start a drag but pick the gap right below row 1, which is where the row already
    // stands.
    sendMouse(viewport, QEvent::MouseMove, fixture.centreOf(1) + QPoint(0, 20), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, fixture.centreOf(1) + QPoint(0, 20), Qt::NoButton);
    // Still the one signal from the first drag.
    QCOMPARE(adjusted.count(), 1);
    QCOMPARE(fixture.channelIds(), moved(start, 2, 3));
}

// The start distance separates the two: a press released before reaching it is a click, and once
// it is reached the release ends a drag and must not select the row as well.
void TestDraggableLists::clickVersusDrag()
{
    SecondListFixture fixture;
    QVERIFY(fixture.isValid());
    QSignalSpy clicked(fixture.row(1), &ChannelItemWidget2::signalItemClicked);
    QSignalSpy began(&fixture.list, &DraggableListWidget2::signalBeginDrag);
    QWidget *viewport = fixture.list.viewport();
    // Asked from the application because the distance is a setting and can differ between systems.
    const int distance = QApplication::startDragDistance();
    const QPoint press = fixture.centreOf(1);

    sendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, press + QPoint(distance - 1, 0), Qt::LeftButton);
    QCOMPARE(began.count(), 0);
    sendMouse(viewport, QEvent::MouseButtonRelease, press + QPoint(distance - 1, 0), Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
    // The signal carries the channel's index.
    QCOMPARE(clicked.first().first().toInt(), 1);

    // Exactly the distance starts a drag; the release is no click.
    sendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, press + QPoint(0, distance), Qt::LeftButton);
    QCOMPARE(began.count(), 1);
    sendMouse(viewport, QEvent::MouseButtonRelease, press + QPoint(0, distance), Qt::NoButton);
    // The count stays at the one click from before.
    QCOMPARE(clicked.count(), 1);

    // A press on empty space drags nothing.
    const QPoint empty(10, fixture.list.height() - 5);
    sendMouse(viewport, QEvent::MouseButtonPress, empty, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, empty - QPoint(0, 100), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, empty - QPoint(0, 100), Qt::NoButton);
    // The only drag counted is the one made on row 1.
    QCOMPARE(began.count(), 1);
}

// The preview follows the pointer sideways but must stay inside the list. Once it is held at an
// edge it has to wait until the pointer is over it again, or it would run ahead of the pointer on
// the way back.
void TestDraggableLists::previewWaitsAtTheEdge()
{
    SecondListFixture fixture;
    QVERIFY(fixture.isValid());
    QWidget *viewport = fixture.list.viewport();
    QPoint pointer = fixture.centreOf(1);
    sendMouse(viewport, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
    pointer += QPoint(0, 10);
    sendMouse(viewport, QEvent::MouseMove, pointer, Qt::LeftButton);
    DragWindow *window = DraggableListTestAccess::dragWindow(fixture.list);
    QVERIFY(window);
    // Kept to check at the end that the preview did not already start outside the list.
    const int startLeft = window->x();

    // Far to the left: the window stops at x = 0 and waits there.
    for (int step = 0; step < 12; ++step) {
        // Twelve steps of 5 take the pointer 60 pixels left, in small moves as a real pointer
        // makes them.
        pointer -= QPoint(5, 0);
        sendMouse(viewport, QEvent::MouseMove, pointer, Qt::LeftButton);
    }
    QCOMPARE(window->x(), 0);
    QCOMPARE(fixture.list.clampSide(), int(DraggableListWidget2::ClampLeft));
    // The preview is held as a whole, with its right side within the list too.
    QVERIFY(window->geometry().right() < fixture.list.width());
    // Back right, still left of the window's left edge: it stays.
    pointer.setX(-3);
    sendMouse(viewport, QEvent::MouseMove, pointer, Qt::LeftButton);
    QCOMPARE(window->x(), 0);
    // The window moved by this step would not be under the pointer: it stays.
    pointer.setX(20);
    sendMouse(viewport, QEvent::MouseMove, pointer, Qt::LeftButton);
    // From -3 to 20 is a travel of 23. A window moved by that would begin at 23, to the right of
    // the pointer, so it waits.
    QCOMPARE(window->x(), 0);
    // Over the window again: it follows the pointer's travel.
    pointer.setX(30);
    sendMouse(viewport, QEvent::MouseMove, pointer, Qt::LeftButton);
    // From 20 to 30 is a travel of 10. A window beginning at 10 lies under the pointer, so it is
    // released and moves.
    QCOMPARE(window->x(), 10);
    pointer.setX(45);
    sendMouse(viewport, QEvent::MouseMove, pointer, Qt::LeftButton);
    // Free again, it takes the full travel of 15: 10 + 15 = 25.
    QCOMPARE(window->x(), 25);
    QVERIFY(startLeft >= 0);
    // Ends the drag before the fixture and its list are destroyed.
    sendMouse(viewport, QEvent::MouseButtonRelease, pointer, Qt::NoButton);
}

void TestDraggableLists::backgroundRowNeverDrags()
{
    SecondListFixture fixture;
    QVERIFY(fixture.isValid());
    QSignalSpy began(&fixture.list, &DraggableListWidget2::signalBeginDrag);
    const QPoint press = fixture.centreOf(4);
    sendMouse(fixture.list.viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton);
    // 150 pixels are far more than the start distance, so the refusal comes from the row and not
    // from too short a move.
    sendMouse(fixture.list.viewport(), QEvent::MouseMove, press - QPoint(0, 150), Qt::LeftButton);
    sendMouse(fixture.list.viewport(), QEvent::MouseButtonRelease, press - QPoint(0, 150), Qt::NoButton);
    QCOMPARE(began.count(), 0);
    QVERIFY(!DraggableListTestAccess::dragWindow(fixture.list));
    // Type 0 confirms that row 4 really is the background, so the test did not press on some other
    // row.
    QCOMPARE(fixture.row(4)->getChannelType(), 0);
}

void TestDraggableLists::hasScroll()
{
    DraggableListWidget2 list;
    QSignalSpy spy(&list, &DraggableListWidget2::signalHasScroll);
    // The slot is called directly, so no layout or visible scroll bar is needed.
    list.slotScrollRangeChanged(0, 0);
    list.slotScrollRangeChanged(0, 120);
    // The range from -20 to 0 is 20 long and is stored as such, yet it is reported as no scroll:
    // the signal goes by the maximum, not by the length.
    list.slotScrollRangeChanged(-20, 0);
    QCOMPARE(spy.count(), 3);
    QCOMPARE((QList<bool>{spy.at(0).first().toBool(), spy.at(1).first().toBool(), spy.at(2).first().toBool()}),
             (QList<bool>{false, true, false}));
    QCOMPARE(list.dragState().scrollRange, 20);
}

// The strip must show the same colour at its top middle whether a picture is set or the delegate
// paints without one.
void TestDraggableLists::indicatorPainting()
{
    for (const bool withPicture : {false, true}) {
        SecondListFixture fixture;
        QVERIFY(fixture.isValid());
        // A view does not take ownership of its delegate, so the list is made its parent and frees
        // it.
        auto *delegate = new DraggableListItemDelegate(&fixture.list);
        if (withPicture)
            delegate->setItemPixmap(QStringLiteral(":/surface/resources/surface/channel/indicator.png"));
        delegate->setItemPixmap(QString());   // an empty path keeps the picture
        QCOMPARE(DraggableListItemDelegateTestAccess::itemPixmap(*delegate).isNull(), !withPicture);
        fixture.list.setItemDelegate(delegate);

        const QPoint press = fixture.centreOf(0);
        sendMouse(fixture.list.viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton);
        // 40 pixels below the middle of row 0 is still before the middle of row 1, so the strip
        // stands in the gap between them.
        sendMouse(fixture.list.viewport(), QEvent::MouseMove, press + QPoint(0, 40), Qt::LeftButton);
        // Copied while the drag is running, since the strip belongs to the drag.
        const QRect strip = fixture.list.dragState().indicator;
        QVERIFY(strip.isValid());
        // The preview lies near the pointer and could cover the strip in the grabbed image.
        DraggableListTestAccess::dragWindow(fixture.list)->hide();
        const QImage frame = fixture.list.viewport()->grab().toImage();
        QCOMPARE(frame.pixelColor(strip.center().x(), strip.top()), QColor(0x42, 0x57, 0xFF));
        sendMouse(fixture.list.viewport(), QEvent::MouseButtonRelease, press + QPoint(0, 40), Qt::NoButton);
    }
}

void TestDraggableLists::olderListDropDecisions_data()
{
    QTest::addColumn<int>("dragRow");
    // The row above the gap the pointer is in; -1 is the gap at the top.
    QTest::addColumn<int>("gapAfter");
    QTest::addColumn<int>("newIndex");   // -1: nothing moves

    // Moving down, the row leaves a place above the gap, so the new index equals gapAfter. Moving
    // up, as in the next row, it is gapAfter + 1.
    QTest::newRow("row 2 after row 3") << 2 << 3 << 3;
    QTest::newRow("row 3 after row 0") << 3 << 0 << 1;
    QTest::newRow("row 1 to the top") << 1 << -1 << 0;
    // The gaps right below and right above row 2 both lead back to its own place, so neither
    // counts as a move.
    QTest::newRow("just below itself") << 2 << 2 << -1;
    QTest::newRow("just above itself") << 2 << 1 << -1;
    // With six channels the plain rows are 0 to 4, so a gap far below is brought back to 4, above
    // the separator.
    QTest::newRow("past the separator") << 1 << 10 << 4;
}

// The older list's drag starts a real Qt drag, cancelled at once; the
// channel manager then reports the drop on its area, as it does for a drop
// beside the list.
void TestDraggableLists::olderListDropDecisions()
{
    QFETCH(int, dragRow);
    QFETCH(int, gapAfter);
    QFETCH(int, newIndex);

    ScenarioInfoManager *store = ScenarioInfoManager::getInstance();
    QVERIFY(!OlderStoreTestAccess::sceneInfoList(*store).isEmpty());
    // A reference into the live store, so the changes made by the drop show up here without
    // reading again.
    QList<ChannelInfo> &channels = OlderStoreTestAccess::sceneInfoList(*store)[0].channels;
    while (channels.size() < 6)
        store->addDefaultChannel(0);
    // A copy for the comparison and for putting the store back, because the next data row uses the
    // same store.
    const QList<ChannelInfo> before = channels;
    QStringList ids;
    for (const ChannelInfo &channel : channels)
        ids << channel.channelId;

    DraggableListWidget list;
    list.setSpacing(8);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.resize(268, 700);
    const auto addRow = [&list](int channel, bool draggable) {
        auto *item = new QListWidgetItem(&list);
        item->setSizeHint(QSize(252, 66));
        auto *row = new ChannelItemWidget(0, channel, &list);
        row->setDragEnabled(draggable);
        list.setItemWidget(item, row);
    };
    for (int c = 0; c < channels.size() - 1; ++c)
        addRow(c, true);
    // The separator takes a list row of its own without a channel widget, so the background's list
    // row is one higher than its channel index.
    auto *separator = new QListWidgetItem(&list);
    separator->setSizeHint(QSize(252, 1));
    addRow(channels.size() - 1, false);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QSignalSpy adjusted(&list, &DraggableListWidget::signalAdjustChannelOrder);
    QWidget *viewport = list.viewport();
    const QPoint press = list.visualItemRect(list.item(dragRow)).center();
    // The move below enters the blocking loop of a real Qt drag. The Escape key has to be queued
    // before it, or nothing would end that loop and the test would hang.
    QTimer::singleShot(0, &list, [&list] { QTest::keyClick(&list, Qt::Key_Escape); });
    sendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, press + QPoint(0, QApplication::startDragDistance()), Qt::LeftButton);
    QCOMPARE(list.dragState().dragRow, dragRow);

    // The middle of row n is at 41 + 82 * n, and 10 pixels more pass it: for gapAfter 3 that is
    // 297. For the top gap the position 0 is used.
    list.updateDropIndicator(gapAfter < 0 ? 0 : 41 + 82 * gapAfter + 10);
    // Reporting a position on the list puts it back into the dragging state after the cancelled
    // drag, and the drop needs that state.
    QVERIFY(list.dragState().dragging);
    const ChannelDragPayload payload{0, dragRow, true};
    const std::unique_ptr<QMimeData> data(payload.toMimeData());
    // The list only reads the data, which stays owned by this test.
    list.dropItem(data.get());
    QVERIFY(!list.dragState().dragging);

    // For a drop that moves nothing, the order must be untouched. The store then needs no
    // restoring, so the test can end here.
    if (newIndex < 0) {
        QCOMPARE(adjusted.count(), 0);
        QCOMPARE(channels.size(), before.size());
        for (int c = 0; c < channels.size(); ++c)
            QCOMPARE(channels.at(c).channelId, before.at(c).channelId);
        return;
    }
    QCOMPARE(adjusted.count(), 1);
    QCOMPARE(adjusted.first(), (QList<QVariant>{dragRow, newIndex, true}));
    QStringList now;
    for (const ChannelInfo &channel : channels)
        now << channel.channelId;
    QCOMPARE(now, moved(ids, dragRow, newIndex));
    // One row more than there are channels, because of the separator.
    QCOMPARE(list.count(), channels.size() + 1);
    // From here this variable hides the helper function of the same name.
    auto *moved = qobject_cast<ChannelItemWidget *>(list.itemWidget(list.item(newIndex)));
    QVERIFY(moved && moved->isSelected());
    OlderStoreTestAccess::sceneInfoList(*store)[0].channels = before;
}

// Covers the shared manager's pictures and their rotation first, then the plain arrow as the
// answer to an unknown kind or a missing picture.
void TestDraggableLists::cursors()
{
    CustomCursorManager *manager = CustomCursorManager::instance();
    QCOMPARE(CustomCursorManager::instance(), manager);
    const QCursor plain = manager->resizeCursor(0, 0);
    QCOMPARE(plain.shape(), Qt::BitmapCursor);
    // The hot spot is the middle of the picture, so turning the arrow does not shift the point it
    // acts on.
    QCOMPARE(plain.hotSpot(), QPoint(plain.pixmap().width() / 2, plain.pixmap().height() / 2));
    // The horizontal arrow turned a quarter is the vertical one.
    const QImage horizontal = manager->resizeCursor(3, 0).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage turned = manager->resizeCursor(3, 90).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // A quarter turn swaps width and height.
    QCOMPARE(turned.size(), horizontal.size().transposed());
    QCOMPARE(turned, horizontal.transformed(QTransform().rotate(90)));
    // The arrow reaches the left side at mid-height but leaves the top middle clear, which shows
    // that kind 3 really is the horizontal one.
    QVERIFY(qAlpha(horizontal.pixel(2, horizontal.height() / 2)) > 0);
    QCOMPARE(qAlpha(horizontal.pixel(horizontal.width() / 2, 1)), 0);
    // The valid kinds are 0 to 7, so these are the first values outside on both sides.
    for (int kind : {8, -1})
        QCOMPARE(manager->resizeCursor(kind, 30).shape(), Qt::ArrowCursor);

    // A folder without the vertical picture: only kinds 1 and 5 fall back.
    QTemporaryDir folder;
    for (const char *name : {"win_sizehor", "win_fdiag", "win_bdiag"})
        QVERIFY(QFile::copy(QStringLiteral(":/cursor/resources/common_icons/%1.png").arg(name),
                            folder.filePath(QStringLiteral("%1.png").arg(name))));
    // Built directly on the folder instead of through instance(), so the shared manager keeps its
    // complete set.
    const CustomCursorManager partial(folder.path());
    for (int kind = 0; kind < 8; ++kind) {
        const bool vertical = kind == 1 || kind == 5;
        QCOMPARE(partial.resizeCursor(kind, 45).shape(), vertical ? Qt::ArrowCursor : Qt::BitmapCursor);
    }
}

void TestDraggableLists::iconButton()
{
    CustomIconButton button(QStringLiteral(":/cursor/resources/common_icons/win_fdiag.png"), QSize(16, 16),
                            QStringLiteral("Share"));
    QCOMPARE(button.objectName(), QStringLiteral("CustomIconButton"));
    const QList<QLabel *> labels = button.findChildren<QLabel *>();
    // The children come in the order they were added: the icon first, then the caption.
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(0)->size(), QSize(16, 16));
    QVERIFY(labels.at(0)->styleSheet().contains(QStringLiteral("image:url(:/cursor/resources/common_icons/win_fdiag.png)")));
    QCOMPARE(labels.at(1)->text(), QStringLiteral("Share"));
    QVERIFY(labels.at(1)->styleSheet().contains(QStringLiteral("color:#FFFFFF")));
    // The placeholder is replaced by the button's object name, which keeps the style on this
    // button and off its children.
    button.setButtonStyleSheet(QStringLiteral("QPushButton#%1{background:#4257FF;}"));
    QCOMPARE(button.styleSheet(), QStringLiteral("QPushButton#CustomIconButton{background:#4257FF;}"));

    // Icon and caption sit together in the middle.
    button.resize(200, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const int left = labels.at(0)->geometry().left();
    const int right = labels.at(1)->geometry().right();
    // QRect::right() is the last column inside, so width - 1 - right is the free space on that
    // side. It may differ from the left space by up to 2 pixels through rounding.
    QVERIFY2(qAbs(left - (button.width() - 1 - right)) <= 2, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    // The click goes to the middle of the button, where the labels lie, so they must not keep it
    // from the button.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

OCUVI_TEST_CLASS(TestDraggableLists)
#include "tst_draggablelists.moc"
