// A channel's source strip: the guide of an empty channel and the view that
// replaces it, where tiles, cards and the add tile stand, the limit of 100
// sources and its tip, selection and what the studio hears of it, deletion
// and the next selection, renaming, reordering, automatic scrolling during a
// drag and the strip's end while a drag runs.
#include "ChannelSourceWidgetTestAccess.h"
#include "DocContentTestAccess.h"
#include "PageItemTestAccess.h"
#include "SourceItemTestAccess.h"
#include "studiodesk/BridgeConnector.h"
#include "QCustomToolTip.h"
#include "studiodesk/SourceType.h"
#include "SourceTileFixture.h"
#include "TestSuite.h"
#include "studiodesk/channelmanager/ChannelContentWidget2.h"
#include "studiodesk/channelmanager/ChannelSourceWidget.h"
#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/DocContentWidget.h"
#include "studiodesk/channelmanager/PageItem.h"
#include "studiodesk/channelmanager/SourceItem.h"
#include "studiodesk/channelmanager/SourceUsherWidget.h"
#include "studiodesk/channelmanager/strip/StripPopupPlacement.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/contentmanager/AddContentItem.h"

#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QThread>
#include <QtTest>

// The page list an area shows in its strip's place while a document is open.
class ChannelContentTestAccess
{
public:
    // Null as long as the strip is shown; the tests use that to tell whether a page list was
    // opened at all.
    static DocContentWidget *docContentWidget(const ChannelContentWidget2 &panel) { return panel.m_pDocContentWidget; }
};

namespace {

SourceUsherWidget *usherOf(const ChannelSourceWidget &strip)
{
    // Looks the guide up by object name and gives null once the strip has none. Callers therefore
    // test the pointer before they ask for visibility, and a null result is what proves the guide
    // is gone and not merely hidden.
    return strip.findChild<SourceUsherWidget *>(QStringLiteral("SourceUsherWidget"));
}

// What the hub heard of a strip's selection, in order.
class StripHubLog : public QObject
{
public:
    // Listens from construction on, so a test creates the log after its setup or clears `lines`
    // before the step it checks. Nothing is filtered by channel: whatever the hub sends while the
    // log lives is written down. With `this` as context the connections end with the log.
    StripHubLog()
    {
        // Scene and channel ids are left out of the lines. A "changed" line holds source id,
        // direction and page, so "changed x 0 -1" is a move to x with direction 0 and page -1.
        BridgeConnector *hub = BridgeConnector::getInstance();
        connect(hub, &BridgeConnector::signalSourceChanged, this,
                [this](const QString &, const QString &, const QString &id, int direction, int page) {
                    lines << QStringLiteral("changed %1 %2 %3").arg(id).arg(direction).arg(page);
                });
        // Only the first argument, the source id, is kept; a change in the other four would go
        // unnoticed here.
        connect(hub, &BridgeConnector::signalTargetSourceChanged, this,
                [this](const QString &id, const QString &, int, int, bool) { lines << QStringLiteral("target ") + id; });
        connect(hub, &BridgeConnector::signalClearTargetSource, this,
                [this]() { lines << QStringLiteral("clear target"); });
        connect(hub, &BridgeConnector::signalClearChannelSource, this,
                [this](const QString &, const QString &) { lines << QStringLiteral("clear channel"); });
    }
    // Whole lists are compared with this, so a missing, extra or swapped signal fails a test just
    // as a wrong id does.
    QStringList lines;
};

// A channel of its own with `count` pictures named "s0", "s1", ... as their ids.
class StripFixture : public SourceTileFixture
{
public:
    explicit StripFixture(int count = 0)
    {
        for (int i = 0; i < count; ++i)
            addNamed(i);
    }
    // Adds to the store only. A strip that is already open learns of the source through
    // addSourceItem or a hub signal, which is what several tests rely on.
    QString addNamed(int i, int type = 0)
    {
        SourceData source = makeSource(type, 5, QStringLiteral("pic%1").arg(i));
        // The id is built from the channel id and the index instead of being left to makeSource,
        // so that id(i) can work it out again without keeping a list. Both formulas must stay the
        // same.
        source.sourceId = QStringLiteral("%1-s%2").arg(channelId()).arg(i);
        return addSource(source);
    }
    QString id(int i) const { return QStringLiteral("%1-s%2").arg(channelId()).arg(i); }
    // Reads the channel afresh from the store on each call, so it shows what was really written
    // and not what the strip believes to be selected.
    QString storedSelection() const
    {
        ChannelData channel;
        store()->getChannelData(sceneId(), channelId(), channel);
        return channel.sourceSel;
    }
    // The strip builds its tiles from what the store holds at this moment, so sources have to be
    // added before the call to be there from the start. It has no parent and is not shown; a test
    // that checks visibility, focus or scrolling must show it first.
    std::unique_ptr<ChannelSourceWidget> open(int width = 1200)
    {
        auto strip = std::make_unique<ChannelSourceWidget>(sceneId(), channelId(), nullptr);
        strip->resize(width, ChannelSourceWidget::kStripHeight);
        return strip;
    }
};

// Gives the ids in the order of the strip's tiles, ready to be compared with the store's
// sourceOrder(): equality proves that both the set of sources and their order agree.
QStringList stripTileIds(const ChannelSourceWidget &strip)
{
    QStringList ids;
    for (SourceItem *item : strip.sourceItems())
        ids << item->sourceId();
    return ids;
}

// A card that stays in transfer: its file is missing, so the state is set by hand.
TransitionNodeItem *addPendingCard(ChannelSourceWidget &strip, const QString &md5)
{
    // Each caller in a strip with several cards passes an md5 of its own, so the cards stay apart.
    strip.addTransitionNode(4, QStringLiteral("/nonexistent/ocuvi/doc.pdf"), md5, QStringLiteral("doc"),
                            QStringLiteral("pdf"));
    // The new card is appended, so the last entry is the one just made.
    TransitionNodeItem *card = strip.transitionNodes().last();
    // Converting is a state that counts as still running, which is what makes the card take up a
    // place in the limit and in the check for pending transfers.
    card->slotSynStateUI(TransitionState::Converting);
    return card;
}

} // namespace

// Each test works on a channel and a strip of its own, but the hub and the mirror manager are
// single instances shared by all of them. What a test changes there, such as a mirror count, has
// to be put back.
class TestSourceStrip : public QObject
{
    Q_OBJECT

private slots:
    void guideStandsForAnEmptyChannel();
    void tilesCardsAndAddTileStandSideBySide();
    void limitOfOneHundredSources();
    // QtTest pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row. Renaming one without the other breaks the pair.
    void selection_data();
    void selection();
    void deletionSelectsTheNext_data();
    void deletionSelectsTheNext();
    void pressesCloseTheAddPopups_data();
    void pressesCloseTheAddPopups();
    void renaming_data();
    void renaming();
    void reorderFollowsTheTile_data();
    void reorderFollowsTheTile();
    void followsTheLeftPane();
    void autoScrollOnlyNearTheEdges();
    void destroyedDuringADrag();
};

// The strip has to follow changes it did not make itself. The store is changed first and the hub
// signal sent after it, because the strip answers the signal by comparing itself with the store.
void TestSourceStrip::followsTheLeftPane()
{
    StripFixture channel(2);
    auto strip = channel.open();
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Another view added a source and selected it, then removed the first.
    const QString added = channel.addNamed(2);
    // The selection is stored before the signal goes out, as the studio would have it when another
    // view made the choice.
    channel.store()->setChannelSourceSel(channel.sceneId(), channel.channelId(), added);
    emit hub->signalSourceChanged(channel.sceneId(), channel.channelId(), added, 0, -1);
    QCOMPARE(stripTileIds(*strip), channel.sourceOrder());
    QCOMPARE(strip->selectedItem()->sourceId(), added);
    // Three tiles of 196 pixels each put the add tile at 588.
    QCOMPARE(strip->addItem()->pos().x(), 3 * 196.0);
    // The store is down to two sources now, while the strip has not been told yet.
    channel.store()->deleteSource(channel.sceneId(), channel.channelId(), channel.id(0));
    // Channel ids are compared with regard to case: the signal for the upper-case id is for some
    // other channel, so the strip keeps its three tiles although the store has two. Only the exact
    // id below makes it catch up.
    emit hub->signalClearChannelSource(channel.sceneId(), channel.channelId().toUpper());
    QCOMPARE(strip->sourceItems().size(), 3);
    emit hub->signalClearChannelSource(channel.sceneId(), channel.channelId());
    QCOMPARE(stripTileIds(*strip), channel.sourceOrder());
    // The tiles behind the removed one close the gap: the second of the two that remain stands at
    // 196, and the selection made from outside survives.
    QCOMPARE(strip->sourceItems().at(1)->pos().x(), 196.0);
    QCOMPARE(strip->selectedItem()->sourceId(), added);
}

void TestSourceStrip::guideStandsForAnEmptyChannel()
{
    StripFixture channel;
    auto strip = channel.open();
    // Visibility of a child is true only when its window is shown, so the checks on guide and view
    // would mean nothing before this.
    strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
    QVERIFY(usherOf(*strip) && usherOf(*strip)->isVisible());
    QVERIFY(!strip->view()->isVisible());
    QCOMPARE(strip->addItem()->pos().x(), 0.0);

    // The source goes into the store first and is then handed to the strip, the way a finished add
    // arrives. The first one removes the guide and moves the add tile from 0 to 196.
    SourceData source;
    QVERIFY(channel.store()->getSourceData(channel.sceneId(), channel.channelId(), channel.addNamed(0), source));
    strip->addSourceItem(source);
    QVERIFY(!usherOf(*strip));
    QVERIFY(strip->view()->isVisible());
    QCOMPARE(strip->addItem()->pos(), QPointF(196, 20));

    StripHubLog hub;
    strip->setSourceSelected(channel.id(0));
    // Selecting sends signals of its own; they are dropped so that the list below holds the
    // deletion alone.
    hub.lines.clear();
    strip->deleteSelectedSource();
    // With no tile left to select there is no "changed" line: the channel is cleared and then the
    // target, in this order.
    QCOMPARE(hub.lines, QStringList({"clear channel", "clear target"}));
    QVERIFY(strip->sourceItems().isEmpty());
    QVERIFY(channel.sourceOrder().isEmpty());
    QVERIFY(usherOf(*strip) && usherOf(*strip)->isVisible());
    QVERIFY(!strip->view()->isVisible());
    QVERIFY(!strip->addButton()->isVisible());

    // A card alone is content too.
    addPendingCard(*strip, QStringLiteral("md5-a"));
    QVERIFY(!usherOf(*strip));
    QVERIFY(strip->view()->isVisible());
}

void TestSourceStrip::tilesCardsAndAddTileStandSideBySide()
{
    // Three tiles, a card and the add tile make five places of 196 pixels, 980 in all, in a strip
    // only 600 wide. That is wide enough to need scrolling, which the second half of the test
    // uses.
    StripFixture channel(3);
    auto strip = channel.open(600);
    addPendingCard(*strip, QStringLiteral("md5-b"));
    strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
    const QList<SourceItem *> &tiles = strip->sourceItems();
    QCOMPARE(tiles.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tiles.at(i)->pos(), QPointF(196 * i, 20));
    // Cards come after all the tiles and before the add tile: 3 * 196 = 588 for the card, 4 * 196
    // = 784 for the add tile.
    QCOMPARE(strip->transitionNodes().at(0)->pos(), QPointF(588, 20));
    QCOMPARE(strip->addItem()->pos(), QPointF(784, 20));
    QCOMPARE(strip->contentWidth(), 980);
    QCOMPARE(strip->view()->height(), 192);
    QCOMPARE(strip->view()->scene()->sceneRect().bottom(), 136.0);

    // The add tile is out of view: the floating button stands in for it.
    QTRY_VERIFY(strip->addButton()->isVisible());
    // The button is placed from the right edge: its left side is at 600 - 80 = 520, and with a
    // width of 50 it leaves 30 pixels free.
    QCOMPARE(strip->addButton()->geometry(), QRect(600 - 80, 54, 50, 50));
    QScrollBar *bar = ChannelSourceWidgetTestAccess::scrollBar(*strip);
    // The end of the scroll range is 980 - 600 = 380. The add tile then shows at 784 - 380 = 404,
    // inside the view, and the button has to go. The third tile, at 392, is just inside as well,
    // which is why asking for it below moves nothing.
    bar->setValue(bar->maximum());
    QVERIFY(!strip->addButton()->isVisible());

    // A tile in view keeps the position; one cut off on the left comes in with
    // a tile's width before it, here 196 - 380 - 196, which stops at the start.
    strip->ensureItemVisible(tiles.at(2));
    QCOMPARE(bar->value(), bar->maximum());
    strip->ensureItemVisible(tiles.at(1));
    QCOMPARE(bar->value(), 0);
}

// Cards count towards the limit too, since each may still turn into a source. 98 sources and one
// card leave one place; the source added here takes it, and 99 tiles plus the card make 100.
void TestSourceStrip::limitOfOneHundredSources()
{
    StripFixture channel(98);
    auto strip = channel.open(800);
    TransitionNodeItem *card = addPendingCard(*strip, QStringLiteral("md5-c"));
    SourceData source;
    QVERIFY(channel.store()->getSourceData(channel.sceneId(), channel.channelId(), channel.addNamed(98), source));
    strip->addSourceItem(source);
    QCOMPARE(strip->sourceItems().size(), 99);
    // The add tile and the floating button are two ways to the same action, so both must be
    // switched off and on together.
    QVERIFY(!strip->addItem()->isAddEnabled());
    QVERIFY(!strip->addButton()->isEnabled());

    strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
    QTRY_VERIFY(strip->addButton()->isVisible());
    // The enter event is sent by hand, so the tip does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(strip->addButton(), &enter);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QVERIFY(tip && tip->isVisible());
    const QRect button(strip->addButton()->mapToGlobal(QPoint(0, 0)), strip->addButton()->size());
    // QRect::right() is the last pixel inside, hence the + 1 on both sides. The tip ends 6 pixels
    // left of the button's right edge and starts 45 pixels above its top.
    QCOMPARE(tip->geometry().right() + 1, button.right() + 1 - 6);
    QCOMPARE(tip->geometry().top(), button.top() - 45);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(strip->addButton(), &leave);
    QVERIFY(!tip->isVisible());

    // One card less makes 99, under the limit again, so adding is possible at once without any
    // source being deleted.
    strip->removeTransitionNode(card);
    QVERIFY(strip->addItem()->isAddEnabled());
    QVERIFY(strip->addButton()->isEnabled());
    QVERIFY(!strip->hasPendingTransition());
}

// Direction is 1 when the new tile stands before the old one and 0 otherwise, also when nothing
// was selected before; -1 in the first column means no selection.
void TestSourceStrip::selection_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("direction");
    QTest::newRow("from none") << -1 << 3 << 0;
    QTest::newRow("3 to 1, backwards") << 3 << 1 << 1;
    QTest::newRow("1 to 3") << 1 << 3 << 0;
}

void TestSourceStrip::selection()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, direction);
    StripFixture channel(4);
    auto strip = channel.open();
    if (before >= 0)
        strip->setSourceSelected(channel.id(before));
    // Created after the first selection, so the log does not hold its signals.
    StripHubLog hub;
    // Repeats the present target to the hub without changing the selection: the selected id, or a
    // clear when there is none.
    strip->notifyTargetSource();
    QCOMPARE(hub.lines, QStringList({before < 0 ? QStringLiteral("clear target")
                                                : QStringLiteral("target ") + channel.id(before)}));
    hub.lines.clear();

    // The tile's own signal is emitted in place of a mouse click, so the strip's handling is
    // tested without depending on pointer positions.
    emit strip->sourceItems().at(after)->signalSourceSelected(channel.id(after));
    // The change is announced before the new target. From 3 to 1, for instance, the lines are
    // "changed", the id of s1, 1 and -1, then "target" with the same id.
    QCOMPARE(hub.lines, QStringList({QStringLiteral("changed %1 %2 -1").arg(channel.id(after)).arg(direction),
                                     QStringLiteral("target ") + channel.id(after)}));
    QCOMPARE(channel.storedSelection(), channel.id(after));
    QCOMPARE(strip->selectedItem(), strip->sourceItems().at(after));
    // Counts over every tile, since a tile that kept its old mark would not show up in
    // selectedItem().
    int selected = 0;
    for (SourceItem *item : strip->sourceItems())
        selected += item->isSelectedState() ? 1 : 0;
    QCOMPARE(selected, 1);

    // The selected tile again, or an id no tile has: nothing is written.
    hub.lines.clear();
    // The stored selection is emptied behind the strip's back, so that a write would show. If it
    // is still empty after both calls, neither of them touched the store.
    channel.store()->setChannelSourceSel(channel.sceneId(), channel.channelId(), QString());
    strip->setSourceSelected(channel.id(after));
    strip->setSourceSelected(channel.id(after).toUpper());
    QCOMPARE(hub.lines, QStringList());
    QCOMPARE(channel.storedSelection(), QString());
}

// The numbers are the indices the sources had before the deletion. When the selected tile goes,
// the one behind it takes over, and the one before it only if it was the last: deleting 2 of 0, 1,
// 2 selects 1, deleting 0 selects 1.
void TestSourceStrip::deletionSelectsTheNext_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("nowSelected");
    QTest::addColumn<int>("deletedType");
    QTest::newRow("selected last of three") << 2 << 2 << 1 << 0;
    QTest::newRow("selected first") << 0 << 0 << 1 << 0;
    QTest::newRow("unselected one") << 0 << 1 << 0 << 0;
    // Only a selected mirror was counted as shown.
    QTest::newRow("selected AirPlay mirror") << 1 << 1 << 2 << int(SourceType::AirPlayMirror);
    QTest::newRow("unselected AirPlay mirror") << 0 << 1 << 0 << int(SourceType::AirPlayMirror);
    QTest::newRow("selected companion mirror") << 1 << 1 << 2 << int(SourceType::AndroidMirror);
}

// Deleting a tile has to keep strip, store, hub and mirror counts in agreement, whether or not
// that tile was the selected one.
void TestSourceStrip::deletionSelectsTheNext()
{
    QFETCH(int, selected);
    QFETCH(int, deleted);
    QFETCH(int, nowSelected);
    QFETCH(int, deletedType);
    StripFixture channel;
    for (int i = 0; i < 3; ++i)
        channel.addNamed(i, i == deleted ? deletedType : 0);
    auto strip = channel.open();
    strip->setSourceSelected(channel.id(selected));
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // Both counts are read after the selection was made, so the differences below come from the
    // deletion alone and do not depend on what earlier tests left.
    const int airPlay = mirrors->selectedAirPlayMirrorCount();
    const int android = mirrors->selectedAndroidMirrorCount();
    StripHubLog hub;
    // The request comes from the tile that is to be deleted, while it is still alive and emitting.
    emit strip->sourceItems().at(deleted)->signalDeleteSource(channel.id(deleted));
    // An unselected mirror must not lower the count, and each kind of mirror may lower only its
    // own.
    const int dropped = selected == deleted ? 1 : 0;
    QCOMPARE(airPlay - mirrors->selectedAirPlayMirrorCount(),
             deletedType == int(SourceType::AirPlayMirror) ? dropped : 0);
    QCOMPARE(android - mirrors->selectedAndroidMirrorCount(),
             deletedType == int(SourceType::AndroidMirror) ? dropped : 0);
    // The counts belong to the shared manager, so they are set back before the next row runs.
    mirrors->setSelectedAirPlayMirrorCount(airPlay);
    mirrors->setSelectedAndroidMirrorCount(android);
    // Deleting the selected tile clears the channel, announces the successor and then names the
    // target. Deleting another tile leaves the selection alone and just names the same target
    // again. Direction is 0 in every row, even when the successor stands before the deleted tile.
    QStringList expected;
    if (selected == deleted)
        expected << "clear channel" << QStringLiteral("changed %1 %2 -1").arg(channel.id(nowSelected)).arg(0);
    expected << QStringLiteral("target ") + channel.id(nowSelected);
    QCOMPARE(hub.lines, expected);
    QCOMPARE(strip->selectedItem()->sourceId(), channel.id(nowSelected));
    QCOMPARE(stripTileIds(*strip), channel.sourceOrder());
    QCOMPARE(strip->sourceItems().at(1)->pos().x(), 196.0);
    // Two tiles are left, so the add tile stands at 2 * 196 = 392.
    QCOMPARE(strip->addItem()->pos().x(), 392.0);

    // A refused deletion in the store leaves everything.
    hub.lines.clear();
    const QString survivor = channel.id(nowSelected);
    // The source is taken out of the store first, so the strip's own deletion finds nothing there
    // and is refused.
    channel.store()->deleteSource(channel.sceneId(), channel.channelId(), survivor);
    // QtTest fails the test if this message does not come, so the line also proves that the
    // refusal was noticed. The strip keeps both tiles and the hub hears nothing.
    QTest::ignoreMessage(QtInfoMsg, "delete source failed");
    strip->deleteSelectedSource();
    QCOMPARE(strip->sourceItems().size(), 2);
    QCOMPARE(hub.lines, QStringList());
}

// A press outside closes when the window is shown, or when the list is shown together with the
// guide. The list alone, or the guide with nothing open, gives no reason to close.
void TestSourceStrip::pressesCloseTheAddPopups_data()
{
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("guideShown");
    QTest::addColumn<QString>("pressed");   // "window", "list" or "outside"
    QTest::addColumn<bool>("closes");
    QTest::newRow("window, press outside") << true << false << false << "outside" << true;
    QTest::newRow("window, press on it") << true << false << false << "window" << false;
    QTest::newRow("window and list, press on the list") << true << true << false << "list" << false;
    QTest::newRow("window and list, press outside") << true << true << false << "outside" << true;
    QTest::newRow("guide's list, press outside") << false << true << true << "outside" << true;
    QTest::newRow("guide's list, press on it") << false << true << true << "list" << false;
    QTest::newRow("list without guide or window") << false << true << false << "outside" << false;
    QTest::newRow("nothing shown") << false << false << true << "outside" << false;
}

// Only the placement rule is tested: plain widgets stand in for the popups, and no strip or
// channel is needed.
void TestSourceStrip::pressesCloseTheAddPopups()
{
    QFETCH(bool, windowShown);
    QFETCH(bool, listShown);
    QFETCH(bool, guideShown);
    QFETCH(QString, pressed);
    QFETCH(bool, closes);
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.setVisible(windowShown);
    QWidget list;
    list.setGeometry(320, 100, 230, 120);
    list.setVisible(listShown);
    // The window covers x 100 to 299 and the list x 320 to 549, so (150, 150) hits only the
    // window, (400, 150) only the list and (50, 400) neither.
    const QPoint at = pressed == "window" ? QPoint(150, 150) : pressed == "list" ? QPoint(400, 150) : QPoint(50, 400);
    QCOMPARE(StripPopupPlacement::pressClosesAddPopups(at, &window, &list, guideShown), closes);
}

// Type 1 limits what can be typed, type 0 does not. 49 letters are cut to 48, and "Desk, cam!"
// loses its comma and exclamation mark but keeps the space.
void TestSourceStrip::renaming_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("camera takes 48 characters") << 1 << QString(49, QLatin1Char('a')) << QString(48, QLatin1Char('a'));
    QTest::newRow("camera refuses punctuation") << 1 << QStringLiteral("Desk, cam!") << QStringLiteral("Desk cam");
    QTest::newRow("picture takes any text") << 0 << QStringLiteral("Slide, one!") << QStringLiteral("Slide, one!");
    QTest::newRow("empty keeps the name") << 0 << QString() << QStringLiteral("pic0");
}

void TestSourceStrip::renaming()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    StripFixture channel;
    channel.addNamed(0, type);
    auto strip = channel.open();
    strip->show();
    // A line edit gets the keyboard focus only in an active window, so the test waits for
    // activation before it opens the editor.
    strip->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(strip.get()));
    QSignalSpy renamed(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateTargetSourceName);
    SourceItem *tile = strip->sourceItems().at(0);
    // The tile asks for the editor and gives the rectangle of its name; the strip owns the editor
    // and makes it exactly that size, 176 by 17.
    emit tile->signalBeginEditingName(QRectF(9, 119, 176, 17), tile->sourceName());
    QLineEdit *editor = ChannelSourceWidgetTestAccess::nameEditor(*strip);
    QVERIFY(editor);
    QCOMPARE(editor->size(), QSize(176, 17));
    QTRY_VERIFY(editor->hasFocus());
    // The keys would otherwise be added to whatever text the editor opened with. For the empty row
    // nothing follows, so Return confirms an empty text.
    editor->clear();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return removes the editor at once, and the new name must already be in the store by then.
    QVERIFY(!ChannelSourceWidgetTestAccess::nameEditor(*strip));
    SourceData source;
    QVERIFY(channel.store()->getSourceData(channel.sceneId(), channel.channelId(), channel.id(0), source));
    QCOMPARE(source.name, stored);
    // An empty text is no rename: the old name stays and the hub is not told.
    QCOMPARE(renamed.count(), typed.isEmpty() ? 0 : 1);
}

// The expected order lists the original indices. Moving 0 to 2 takes the tile out and puts it
// last, giving 1, 2, 0; an index below 0 or past the last tile changes nothing.
void TestSourceStrip::reorderFollowsTheTile_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("0 to 0") << 0 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("0 to 2") << 0 << 2 << QList<int>{1, 2, 0};
    QTest::newRow("negative") << -1 << 2 << QList<int>{0, 1, 2};
    QTest::newRow("past the end") << 0 << 3 << QList<int>{0, 1, 2};
}

void TestSourceStrip::reorderFollowsTheTile()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);
    StripFixture channel(3);
    auto strip = channel.open();
    // An index out of range is answered with this message, and QtTest fails the row if it does not
    // appear.
    if (from < 0 || to >= 3)
        QTest::ignoreMessage(QtInfoMsg, "index invalid");
    // The first tile sends the signal in every row; the indices in the signal decide what moves,
    // not the sender.
    emit strip->sourceItems().at(0)->signalAdjustSourceOrder(from, to);
    QStringList expected;
    for (int i : order)
        expected << channel.id(i);
    QCOMPARE(stripTileIds(*strip), expected);
}

// Scrolling depends on a running drag and on the pointer's place in the view: x = 300 of 600
// leaves the position alone, 320 scrolls towards the end and 100 towards the start.
void TestSourceStrip::autoScrollOnlyNearTheEdges()
{
    StripFixture channel(6);
    auto strip = channel.open(600);
    strip->move(0, 0);
    strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
    QScrollBar *bar = ChannelSourceWidgetTestAccess::scrollBar(*strip);
    QTRY_VERIFY(bar->maximum() > 20);
    // Ten pixels before the end leave room for movement, so an unwanted scroll in either direction
    // would change the value.
    bar->setValue(bar->maximum() - 10);
    const int start = bar->value();
    QGraphicsView *view = strip->view();

    QCursor::setPos(view->mapToGlobal(QPoint(300, 60)));
    // The pointer may take a moment to arrive, and a drag begun earlier could scroll from its old
    // place.
    QTRY_COMPARE(view->mapFromGlobal(QCursor::pos()).x(), 300);
    emit strip->signalBeginDrag();
    QTest::qWait(200);
    QCOMPARE(bar->value(), start);

    QCursor::setPos(view->mapToGlobal(QPoint(320, 60)));
    // Automatic scrolling stops one short of the end. The wait after it makes sure that the
    // position stays there and does not creep on to the maximum.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), bar->maximum() - 1, TestSuite::guardMs(5000));
    QTest::qWait(100);
    QCOMPARE(bar->value(), bar->maximum() - 1);
    emit strip->signalEndDrag();

    QCursor::setPos(view->mapToGlobal(QPoint(100, 60)));
    // Set between two drags, when nothing else moves the bar. From 5 it runs down and stops at 1,
    // the counterpart of the stop one short of the end.
    bar->setValue(5);
    emit strip->signalBeginDrag();
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 1, TestSuite::guardMs(5000));
    emit strip->signalEndDrag();
}

// Tests that a strip can go away while its scroll thread is at work on a drag.
void TestSourceStrip::destroyedDuringADrag()
{
    StripFixture channel(3);
    auto strip = channel.open(600);
    strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
    // A QPointer becomes null when its object is destroyed, so it can still be asked after the
    // strip is gone, when a plain pointer would dangle.
    QPointer<QThread> thread = ChannelSourceWidgetTestAccess::autoScrollThread(*strip);
    QVERIFY(thread && thread->isRunning());
    QList<QPointer<SourceItem>> tiles;
    for (SourceItem *item : strip->sourceItems())
        tiles << item;
    emit strip->signalBeginDrag();
    // No signal ends the drag first. The checks follow without a return to the event loop, so
    // thread and tiles must be destroyed within the strip's destructor; a deletion put off until
    // later would fail here.
    strip.reset();
    QVERIFY(!thread);
    for (const QPointer<SourceItem> &tile : tiles)
        QVERIFY(!tile);
}

// The channel's content panel: the strip, a document's pages in its place and
// the keys going to whichever is shown.
class TestChannelPanel : public QObject
{
    Q_OBJECT

private slots:
    void pageNumbersOpenTheList_data();
    void pageNumbersOpenTheList();
    void keysGoToWhatIsShown();
    void pagesAndTileStayInStep();
    void wayBackTwice();
    void transfersOnlyWhileCardsRun();

private:
    // A channel with a picture and an 8-page document, the document selected.
    struct DocumentChannel
    {
        // Declared before `document` and therefore ready when the constructor body fills it.
        StripFixture channel;
        QString document;
        DocumentChannel()
        {
            channel.addNamed(0);
            SourceData source = makeSource(6, 4, QStringLiteral("deck"));
            source.pageCount = 8;
            document = channel.addSource(source);
            // The selection is stored before a panel exists, so the panel opens with the document
            // already selected.
            channel.store()->setChannelSourceSel(channel.sceneId(), channel.channelId(), document);
        }
    };
};

// Page numbers in the hub's signals start at 1, the list's indices at 0: page 3 is index 2. Zero
// and negative numbers open the first page.
void TestChannelPanel::pageNumbersOpenTheList_data()
{
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("index");
    QTest::newRow("page 0") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("page 3") << 3 << 2;
}

void TestChannelPanel::pageNumbersOpenTheList()
{
    QFETCH(int, pageNo);
    QFETCH(int, index);
    DocumentChannel doc;
    ChannelContentWidget2 panel(doc.channel.sceneId(), doc.channel.channelId(), nullptr);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Channel and scene must both match exactly. An upper-case channel id and a longer scene id
    // are each ignored, so no list exists until the third signal.
    emit hub->signalShowPages(doc.channel.sceneId(), doc.channel.channelId().toUpper(), doc.document, pageNo);
    emit hub->signalShowPages(doc.channel.sceneId() + QStringLiteral("x"), doc.channel.channelId(), doc.document, pageNo);
    QVERIFY(!ChannelContentTestAccess::docContentWidget(panel));
    emit hub->signalShowPages(doc.channel.sceneId(), doc.channel.channelId(), doc.document, pageNo);
    QVERIFY(panel.showsPages());
    QCOMPARE(ChannelContentTestAccess::docContentWidget(panel)->currentPage(), index);
    QCOMPARE(PageItemTestAccess::selectedState(*DocContentTestAccess::pageItems(*ChannelContentTestAccess::docContentWidget(panel)).at(index)), 1);
}

// Up and down go to the selected source through the hub while the strip is shown, and turn pages
// in the list while that is open.
void TestChannelPanel::keysGoToWhatIsShown()
{
    DocumentChannel doc;
    ChannelContentWidget2 panel(doc.channel.sceneId(), doc.channel.channelId(), nullptr);
    QSignalSpy down(BridgeConnector::getInstance(), &BridgeConnector::signalResponseToDownKey);
    QSignalSpy up(BridgeConnector::getInstance(), &BridgeConnector::signalResponseToUpKey);
    panel.makeCurrentSourceResponseToDownKey();
    panel.makeCurrentSourceResponseToUpKey();
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).toString(), doc.document);
    QCOMPARE(up.count(), 1);

    // Page 2 opens index 1; the down key leads to 2, selectNextContent to 3 and the up key back to
    // 2. The spies still count one signal each, so no key reached the hub as well.
    emit BridgeConnector::getInstance()->signalShowPages(doc.channel.sceneId(), doc.channel.channelId(), doc.document, 2);
    panel.makeCurrentSourceResponseToDownKey();
    panel.selectNextContent();
    QCOMPARE(ChannelContentTestAccess::docContentWidget(panel)->currentPage(), 3);
    panel.makeCurrentSourceResponseToUpKey();
    QCOMPARE(ChannelContentTestAccess::docContentWidget(panel)->currentPage(), 2);
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
    // Delete and Enter belong to the strip only.
    panel.deleteCurrentSource();
    QCOMPARE(doc.channel.sourceOrder().size(), 2);
}

// The tile counts pages from 1 and the list from 0, so every check on the list is one lower than
// that on the tile.
void TestChannelPanel::pagesAndTileStayInStep()
{
    DocumentChannel doc;
    ChannelContentWidget2 panel(doc.channel.sceneId(), doc.channel.channelId(), nullptr);
    // The tile is fetched once and stays the same object throughout, also while the list covers
    // the strip.
    SourceItem *tile = panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget"))->selectedItem();
    QVERIFY(tile && tile->sourceId() == doc.document);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The canvas turned the page while the strip shows: only the tile follows.
    emit hub->signalNotifyPageSelected(doc.channel.sceneId(), doc.channel.channelId(), doc.document, 3);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentPage(), 3);

    emit hub->signalShowPages(doc.channel.sceneId(), doc.channel.channelId(), doc.document, 3);
    // A choice in the list goes to the tile: index 4 is page 5 there.
    ChannelContentTestAccess::docContentWidget(panel)->setPageSelected(4, true);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentPage(), 5);
    // A page turned elsewhere reaches both: page 7 on the tile, index 6 in the list.
    emit hub->signalNotifyPageSelected(doc.channel.sceneId(), doc.channel.channelId(), doc.document, 7);
    QCOMPARE(ChannelContentTestAccess::docContentWidget(panel)->currentPage(), 6);
    QCOMPARE(SourceItemTestAccess::node(*tile)->currentPage(), 7);
}

// The way back can be asked for by the list's button and by the hub. The second request finds the
// strip already shown and must leave it so.
void TestChannelPanel::wayBackTwice()
{
    DocumentChannel doc;
    ChannelContentWidget2 panel(doc.channel.sceneId(), doc.channel.channelId(), nullptr);
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalShowPages(doc.channel.sceneId(), doc.channel.channelId(), doc.document, 1);
    // Held in a QPointer because the list is to disappear during the test.
    QPointer<DocContentWidget> first = ChannelContentTestAccess::docContentWidget(panel);
    first->findChild<QPushButton *>(QStringLiteral("returnSourceButton"))->click();
    QCOMPARE(panel.findChild<QStackedWidget *>(QStringLiteral("channelContentStack"))->currentWidget(), panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget")));
    // The list leaves the stack and the panel forgets it at once, so nothing can reach it through
    // the panel any more.
    QCOMPARE(panel.findChild<QStackedWidget *>(QStringLiteral("channelContentStack"))->count(), 1);
    QVERIFY(!ChannelContentTestAccess::docContentWidget(panel));
    emit hub->signalBackToChannelContent(doc.channel.sceneId(), doc.channel.channelId());
    QCOMPARE(panel.findChild<QStackedWidget *>(QStringLiteral("channelContentStack"))->currentWidget(), panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget")));
    // The list itself may live until the event loop runs again, as its own button is what sent it
    // away; hence a check that waits.
    QTRY_VERIFY(!first);
    // Opening again must work after both ways back, with a new list.
    emit hub->signalShowPages(doc.channel.sceneId(), doc.channel.channelId(), doc.document, 1);
    QVERIFY(panel.showsPages());
}

// Only cards in transfer count. A failed and a finished card stay in the strip without holding the
// panel busy; the third card, left in Converting, does.
void TestChannelPanel::transfersOnlyWhileCardsRun()
{
    StripFixture channel(1);
    ChannelContentWidget2 panel(channel.sceneId(), channel.channelId(), nullptr);
    QVERIFY(!panel.hasSourceTransfering());
    // The helper leaves the card in Converting, and the state set here replaces it.
    addPendingCard(*panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget")), QStringLiteral("md5-p"))->slotSynStateUI(TransitionState::Failed);
    addPendingCard(*panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget")), QStringLiteral("md5-q"))->slotSynStateUI(TransitionState::Finished);
    QVERIFY(!panel.hasSourceTransfering());
    addPendingCard(*panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget")), QStringLiteral("md5-r"));
    QVERIFY(panel.hasSourceTransfering());
}

OCUVI_TEST_CLASS(TestSourceStrip)
OCUVI_TEST_CLASS(TestChannelPanel)
#include "tst_sourcestrip.moc"
