/*
 * Switches on a floating item menu that boards leave inactive and checks how it follows the
 * selection. FloatingMenuBoard shows a board, has the view control prepare the menu and activates
 * it; a test then places items, selects them, and reads the entries or feeds gesture points and
 * pop-up signals into the menu. What the menu does comes back as records at the controller's
 * observer and as events on the board. Gesture timestamps matter, since releases close together
 * are ignored, and items changed directly are selected again before the entries are read.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLineWidth.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLockOrLockSize.h"
#include "VyoPainterBase/model/operate/OperateDataChangeZValue.h"
#include "VyoPainterBase/view/VyoFontSizeSelector.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/VyoViewMenu.h"

#include <QGraphicsLinearLayout>
#include <QPropertyAnimation>
#include <QtTest>

#include <functional>

using namespace VyoPainterBase;

using Items = QList<QPointer<BaseItemData>>;
using Kinds = std::vector<int>;
// A type used in a test data column has to be known to Qt's metatype system; QTest::addColumn and
// QFETCH rely on it.
Q_DECLARE_METATYPE(Kinds)
using ItemsMaker = std::function<Items(TestBoard &)>;
// Rows are made before their board exists, so a row stores a function that builds its items later,
// on the board of the running test.
Q_DECLARE_METATYPE(ItemsMaker)

// What the board never does: switching its floating menu on.
class ViewMenuTestAccess
{
public:
    static void activate(VyoViewMenu &menu) { menu.m_active = true; }
    // Counts every entry in the layout, hidden ones too, and gives 0 while there is no layout.
    static int laidOut(const VyoViewMenu &menu) { return menu.m_layout ? menu.m_layout->count() : 0; }
};

namespace {

// The same n gives the same id, so n must differ between the items of one board. A group made by
// recognised takes n + 50, so 1 and 51 would clash there.
VyoXUuid menuItem(int n) { return VyoXUuid(7, 0, 0, quint64(300 + n)); }

// Sets the lock before the item is added and hands back the same pointer with its own type, so
// that a test can go on reading and changing the item on the board.
template <typename T>
T *placedOnBoard(TestBoard &board, T *item, quint32 lock = 0)
{
    item->setElementStatus(lock);
    board.controller().addItemData(item);
    return item;
}

// A level line from x 100 to 300 at y = 40 x n, so strokes of different n do not cover each other:
// 1 lies at 40, 2 at 80.
BaseItemData *menuStroke(TestBoard &board, int n, const QColor &color, quint32 lock = 0)
{
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, menuItem(n), 1, 2, color, {});
    item->startPoint(TestBoard::sample({100.0, 40.0 * n}));
    item->addPoints({TestBoard::sample({300.0, 40.0 * n})});
    item->updateGeometry();
    return placedOnBoard(board, item, lock);
}

// Two opposite corners define the shape, so the geometry is updated only after both are in. Blue
// is the border colour a later test reads back from the menu.
BaseItemData *rectangle(TestBoard &board, int n, const QRectF &box = {200, 200, 100, 80})
{
    auto *item = new ItemDataRectangle(ItemTypeRectangle, menuItem(n), 1, 3, Qt::blue, {4, 2});
    item->startPoint(TestBoard::sample(box.topLeft()));
    item->addPoints({TestBoard::sample(box.bottomRight())});
    item->updateGeometry();
    return placedOnBoard(board, item);
}

// Only the geometry is set and no image is given, which is enough for the menu to choose its
// entries.
BaseItemData *menuPicture(TestBoard &board, int n)
{
    auto *item = new ItemDataPixmap(ItemTypePixmap, menuItem(n), 1, 0, Qt::black, {});
    item->setGeometry(QPointF(300, 200), 200, 100);
    item->updateGeometry();
    return placedOnBoard(board, item);
}

// Returns the member and not the group: the tests select the member, and the menu has to find the
// shape's type through the group it belongs to. The rectangle is on the board before the group
// takes it in.
BaseItemData *recognised(TestBoard &board, int n, quint16 shapeType)
{
    BaseItemData *member = rectangle(board, n);
    auto *group = new ItemDataShapeGroup(ItemTypeShapeGroup, menuItem(n + 50), 1, 2, Qt::green);
    group->setShapeInfo(shapeType, 0, 0, 100, 80, 0, {});
    group->setItems({member});
    board.controller().addItemData(group);
    return member;
}

// A shown board whose floating menu is switched on, leader unless told.
struct FloatingMenuBoard
{
    explicit FloatingMenuBoard(bool leader = true)
    {
        board.view().resize(1280, 720);
        board.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
        // The role is set before the menu and its anchors are made, the menu is fetched only after
        // that, and it is activated before any selection, so the first selection already fills it.
        control()->setIsLeader(leader);
        control()->ensureMenuAndAnchors();
        menu = control()->menu();
        ViewMenuTestAccess::activate(*menu);
    }
    VyoViewControl *control() { return board.view().getViewControl(); }
    void select(const Items &items) { control()->setSelectedItems(items, true); }
    bool shown(ViewMenuParts::Entry entry) const { return menu->parts().isShown(entry); }
    VyoMenuItem *entry(ViewMenuParts::Entry which) const { return menu->parts().entry(which); }
    // Aims at the middle of an entry. A gesture point carries screen coordinates, so the scene
    // position goes through the view and its viewport to global ones. The entry has to be laid out
    // first, and the timestamp decides whether a release counts.
    VyoXGesturePoint at(ViewMenuParts::Entry which, quint32 timestamp)
    {
        const QPointF scene = entry(which)->sceneBoundingRect().center();
        const QPointF global = board.view().viewport()->mapToGlobal(board.view().mapFromScene(scene));
        VyoXGesturePoint point(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, VyoXGesturePoint::End,
                               VyoXGesturePoint::Normal);
        point.setTimestamp(timestamp);
        return point;
    }

    TestBoard board;
    // A QPointer turns null by itself when the menu is deleted, so it cannot dangle after the
    // board has taken the menu down.
    QPointer<VyoViewMenu> menu;
};

} // namespace

// The floating item menu: inactive on every board, and behind its switch the
// entries a selection shows, their placement, pop-ups and pointer input.
class TestViewMenu : public QObject
{
    Q_OBJECT

private slots:
    void inactiveMenuDoesNothing();
    void entriesForASelection_data();
    void entriesForASelection();
    void lockedAndSharedColours();
    void placementAndZoom();
    void rebuildKeepsEveryEntry();
    void pointerAndPopups();
    void actionsRunOneRecordEach();
    void textEditingHidesTheMenu_data();
    void textEditingHidesTheMenu();
    void arrowWidthIsDrawnByTheShapeKit();
};

// The menu object exists once something is selected, but without its switch each call has to leave
// it as it was: no entries built, no move, not visible, and nothing reported through the view.
void TestViewMenu::inactiveMenuDoesNothing()
{
    TestBoard board;
    BaseItemData *line = menuStroke(board, 1, Qt::red);
    VyoViewControl *control = board.view().getViewControl();
    control->setSelectedItems({line}, true);
    const QPointer<VyoViewMenu> menu = control->menu();
    QVERIFY(menu);
    QVERIFY(!menu->isActive());
    QVERIFY(menu->getVisibleMenuItems().empty());
    QVERIFY(board.view().getVisibleMenuItems().empty());
    QVERIFY(!board.view().isShowMenu());
    QVERIFY(board.view().getMenuItemsScreenRect().isEmpty());
    const QPointF before = menu->pos();
    // Calls the menu directly, past the view control, to show that the menu itself checks its
    // switch.
    menu->updateMenuItems({line});
    menu->updatePosition(QPointF(600, 600), board.view().getVisibleSceneRect());
    VyoXGesturePoint point;
    menu->onPress(point);
    menu->onMove(point);
    menu->onRelease(point);
    QVERIFY(!menu->isPointOnMenu(QPointF(0, 0)));
    QCOMPARE(menu->pos(), before);
    // No child items means the entries were not even created, which is stronger than being hidden.
    QVERIFY(menu->childItems().isEmpty());
    QVERIFY(!menu->isVisible());
}

// The numbers are the kinds getVisibleMenuItems reports. They are compared as a vector, so their
// order counts as well as their presence.
void TestViewMenu::entriesForASelection_data()
{
    QTest::addColumn<ItemsMaker>("make");
    QTest::addColumn<bool>("leader");
    QTest::addColumn<Kinds>("kinds");

    // Turns a maker of one item into a maker of a list, the form the column holds.
    const auto one = [](std::function<BaseItemData *(TestBoard &)> made) {
        return ItemsMaker([made](TestBoard &board) { return Items{made(board)}; });
    };
    QTest::newRow("one text") << one([](TestBoard &b) {
        return placedOnBoard(b, new ItemDataText(ItemTypeText, menuItem(1), 1, 24, Qt::blue, {}));
    }) << true << Kinds{9, 10, 3, 5, 6, 7, 11, 12};
    QTest::newRow("one free line") << one([](TestBoard &b) { return menuStroke(b, 1, Qt::red); }) << true
                                   << Kinds{9, 0, 3, 5, 6, 7};
    QTest::newRow("one rectangle") << one([](TestBoard &b) { return rectangle(b, 1); }) << true
                                   << Kinds{9, 0, 1, 10, 3, 4, 5, 6, 7};
    // The member is a rectangle in this row and the next; only the group's shape type differs.
    // 1003 gives a list without kinds 1 and 10, and 2310 gives the same list as a plain rectangle.
    QTest::newRow("an arrow") << one([](TestBoard &b) { return recognised(b, 1, 1003); }) << true
                              << Kinds{9, 0, 3, 4, 5, 6, 7};
    QTest::newRow("a filled shape") << one([](TestBoard &b) { return recognised(b, 1, 2310); }) << true
                                    << Kinds{9, 0, 1, 10, 3, 4, 5, 6, 7};
    // Two items are selected, but both belong to one group, so the list is the same as for the
    // single member of an arrow.
    QTest::newRow("two members of one shape") << ItemsMaker([](TestBoard &b) {
        BaseItemData *first = rectangle(b, 1);
        BaseItemData *second = rectangle(b, 2);
        auto *group = new ItemDataShapeGroup(ItemTypeShapeGroup, menuItem(60), 1, 2, Qt::green);
        group->setShapeInfo(1003, 0, 0, 100, 80, 0, {});
        group->setItems({first, second});
        b.controller().addItemData(group);
        return Items{first, second};
    }) << true << Kinds{9, 0, 3, 4, 5, 6, 7};
    QTest::newRow("audio") << one([](TestBoard &b) {
        return placedOnBoard(b, new ItemDataAudio(ItemTypeAudio, menuItem(1), 1, 0, Qt::black, {}));
    }) << true << Kinds{9, 5, 6, 7};
    QTest::newRow("a picture") << one([](TestBoard &b) { return menuPicture(b, 1); }) << true
                               << Kinds{9, 8, 10, 3, 4, 5, 6, 7};
    // Neither the lock nor the role alone is tested here: a locked item in the hands of someone
    // who is not leader shows no entry, and so no menu.
    QTest::newRow("a locked item, not leader") << one([](TestBoard &b) {
        return menuStroke(b, 1, Qt::red, BaseItemData::LockAll);
    }) << false << Kinds{};
    // Compared with a single picture, kinds 8 and 4 are gone.
    QTest::newRow("several pictures") << ItemsMaker([](TestBoard &b) {
        return Items{menuPicture(b, 1), menuPicture(b, 2)};
    }) << true << Kinds{9, 10, 3, 5, 6, 7};
}

void TestViewMenu::entriesForASelection()
{
    QFETCH(ItemsMaker, make);
    QFETCH(bool, leader);
    QFETCH(Kinds, kinds);
    FloatingMenuBoard menuBoard(leader);
    menuBoard.select(make(menuBoard.board));
    // The menu and the view have to agree, and the view reports a menu only if at least one entry
    // is shown.
    QCOMPARE(menuBoard.menu->getVisibleMenuItems(), kinds);
    QCOMPARE(menuBoard.board.view().isShowMenu(), !kinds.empty());
    QCOMPARE(menuBoard.board.view().getVisibleMenuItems(), kinds);
}

void TestViewMenu::lockedAndSharedColours()
{
    FloatingMenuBoard menuBoard;
    TestBoard &board = menuBoard.board;
    BaseItemData *red = menuStroke(board, 1, Qt::red);
    BaseItemData *blue = menuStroke(board, 2, Qt::blue);
    BaseItemData *alsoRed = menuStroke(board, 3, Qt::red);
    // Red and blue have no colour in common, so the general colour entry is shown. Two red strokes
    // below bring up the entry for a shared colour, which then carries that red.
    menuBoard.select({red, blue});
    QVERIFY(menuBoard.shown(ViewMenuParts::ChangeDrawColor));
    QVERIFY(!menuBoard.shown(ViewMenuParts::ChangeMoreOnlyOneColor));
    menuBoard.select({red, alsoRed});
    QVERIFY(menuBoard.shown(ViewMenuParts::ChangeMoreOnlyOneColor));
    QCOMPARE(menuBoard.entry(ViewMenuParts::ChangeMoreOnlyOneColor)->getItemColor(), QColor(Qt::red));
    // A stroke has no inside to fill, so neither fill entry may appear.
    QVERIFY(!menuBoard.shown(ViewMenuParts::FillColor) && !menuBoard.shown(ViewMenuParts::ChangeMoreFillColor));

    // Everything locked: the leader sees the lock checked and nothing to copy.
    red->setElementStatus(BaseItemData::LockAll);
    alsoRed->setElementStatus(BaseItemData::LockAll);
    // The locks were set on the items directly, so the selection is made again to bring the
    // entries up to date.
    menuBoard.select({red, alsoRed});
    QVERIFY(menuBoard.entry(ViewMenuParts::LockAll)->isChecked());
    QVERIFY(menuBoard.entry(ViewMenuParts::LockSize)->isChecked());
    for (ViewMenuParts::Entry entry : {ViewMenuParts::Delete, ViewMenuParts::Copy, ViewMenuParts::Layer})
        QVERIFY(!menuBoard.entry(entry)->isEnable());

    // The border picker shows the rectangle's width and dashes.
    BaseItemData *box = rectangle(board, 4);
    menuBoard.select({box});
    QVERIFY(menuBoard.shown(ViewMenuParts::BorderColor));
    QCOMPARE(menuBoard.entry(ViewMenuParts::BorderColor)->getItemColor(), QColor(Qt::blue));
}

void TestViewMenu::placementAndZoom()
{
    FloatingMenuBoard menuBoard;
    // The rectangle ends at x 1250 in a view 1280 wide, so a bar placed beside it would run over
    // the right edge. It is held 10 inside the visible area instead.
    BaseItemData *box = rectangle(menuBoard.board, 1, {1150, 300, 100, 80});
    menuBoard.select({box});
    const QRectF visible = menuBoard.board.view().getVisibleSceneRect();
    const QRectF placed = menuBoard.menu->sceneBoundingRect();
    QVERIFY(placed.width() > 0);
    // One unit of tolerance leaves room for rounding in the layout and the view's mapping.
    QVERIFY(qAbs(placed.right() - (visible.right() - 10)) <= 1.0);
    // Below the visible bottom: the bar's bottom sits on it.
    menuBoard.menu->updatePosition(QPointF(600, visible.bottom() + 200), visible);
    QVERIFY(qAbs(menuBoard.menu->sceneBoundingRect().bottom() - visible.bottom()) <= 1.0);
    QVERIFY(menuBoard.menu->getMenuRect().contains(placed.center()));

    menuBoard.board.view().setRatio(2.0);
    menuBoard.menu->updatePosition(QPointF(300, 300), menuBoard.board.view().getVisibleSceneRect());
    // The menu's scale is the inverse of the view's, so the bar keeps its size on the screen: at a
    // view scale of 2 its own is 0.5.
    QCOMPARE(menuBoard.menu->scale(), 1.0 / menuBoard.board.view().getXScale());
}

void TestViewMenu::rebuildKeepsEveryEntry()
{
    FloatingMenuBoard menuBoard;
    BaseItemData *box = rectangle(menuBoard.board, 1);
    menuBoard.select({box});
    // The layout holds all entries, although the list for a rectangle has only nine kinds; the
    // others are hidden, not taken out.
    QCOMPARE(ViewMenuTestAccess::laidOut(*menuBoard.menu), int(ViewMenuParts::EntryCount));
    // Deletes one entry behind the menu's back. The next selection has to notice it and build the
    // entry again.
    delete menuBoard.entry(ViewMenuParts::Copy);
    menuBoard.select({box});
    QVERIFY(menuBoard.entry(ViewMenuParts::Copy));
    // The full count again: the rebuild neither leaves a gap nor adds the surviving entries twice.
    // The list after it shows that the order is kept too.
    QCOMPARE(ViewMenuTestAccess::laidOut(*menuBoard.menu), int(ViewMenuParts::EntryCount));
    QCOMPARE(menuBoard.menu->getVisibleMenuItems(), (Kinds{9, 0, 1, 10, 3, 4, 5, 6, 7}));
}

void TestViewMenu::pointerAndPopups()
{
    FloatingMenuBoard menuBoard;
    BaseItemData *box = rectangle(menuBoard.board, 1, {300, 200, 100, 80});
    menuBoard.select({box});
    VyoViewMenu &menu = *menuBoard.menu;

    // Hover belongs to one entry at a time, so moving onto the next one has to clear the first.
    menu.onMove(menuBoard.at(ViewMenuParts::BorderColor, 0));
    QVERIFY(menuBoard.entry(ViewMenuParts::BorderColor)->isHover());
    menu.onMove(menuBoard.at(ViewMenuParts::FillColor, 0));
    QVERIFY(!menuBoard.entry(ViewMenuParts::BorderColor)->isHover());

    // A release opens the entry's pop-up under the bar; one within 500 ms is
    // a bounce.
    menu.onRelease(menuBoard.at(ViewMenuParts::BorderColor, 1000));
    QWidget *border = menu.parts().borderPicker;
    QVERIFY(border && border->isVisible());
    QVERIFY(menuBoard.entry(ViewMenuParts::BorderColor)->isChecked());
    // The bar's lower edge is turned from scene into view coordinates, to be compared with the
    // pop-up's widget geometry.
    const int barBottom = menuBoard.board.view().mapFromScene(menu.sceneBoundingRect().bottomLeft()).y();
    QVERIFY(border->geometry().top() >= barBottom);
    // 200 ms after the first release, so it is ignored. Had it counted, it would have acted on the
    // open pop-up a second time.
    menu.onRelease(menuBoard.at(ViewMenuParts::BorderColor, 1200));
    QVERIFY(border->isVisible());
    // 600 ms after the release that counted but only 400 after the ignored one: an ignored release
    // does not restart the 500 ms. Opening the fill picker closes the border picker, so one pop-up
    // is open at a time.
    menu.onRelease(menuBoard.at(ViewMenuParts::FillColor, 1600));
    QVERIFY(!border->isVisible());
    QVERIFY(menu.parts().fillPicker->isVisible());

    // Close leaves only Open; Open brings the bar back.
    menu.onRelease(menuBoard.at(ViewMenuParts::Close, 2200));
    QVERIFY(!menu.isExpanded());
    QVERIFY(menuBoard.shown(ViewMenuParts::Open));
    // The list is empty while the bar is closed, though Open is shown: that entry is not reported
    // among the kinds.
    QVERIFY(menu.getVisibleMenuItems().empty());
    QVERIFY(!menu.parts().fillPicker->isVisible());
    menu.onRelease(menuBoard.at(ViewMenuParts::Open, 2800));
    QVERIFY(menu.isExpanded());
    QCOMPARE(menu.getVisibleMenuItems(), (Kinds{9, 0, 1, 10, 3, 4, 5, 6, 7}));

    // A locked selection refuses the layer pop-up and shakes LockAll.
    box->setElementStatus(BaseItemData::LockAll);
    menuBoard.select({box});
    menu.onRelease(menuBoard.at(ViewMenuParts::Layer, 3400));
    QVERIFY(!menu.parts().layerWidget->isVisible());
    // The shake is a property animation owned by the entry, so one such child shows that it was
    // started once.
    QCOMPARE(menuBoard.entry(ViewMenuParts::LockAll)->findChildren<QPropertyAnimation *>().size(), 1);
}

// The type, stage and value of a record as it reached the controller.
struct SeenRecord
{
    int type = 0;
    int stage = 0;
    // The width of a width record, or the action of a lock or layer record; 0 for the others.
    int value = 0;
    // Filled for lock records only.
    int items = 0;
};

void TestViewMenu::actionsRunOneRecordEach()
{
    FloatingMenuBoard menuBoard;
    TestBoard &board = menuBoard.board;
    QList<SeenRecord> seen;
    // Sees each record as it reaches the controller. The casts give null for a record of another
    // class, so value and items stay 0 unless a class read here matches.
    board.controller().setRecordObserver([&seen](const OperateDataBase &record) {
        SeenRecord one{record.getOperateType(), record.getOption(), 0, 0};
        if (const auto *width = qobject_cast<const OperateDataChangeLineWidth *>(&record))
            one.value = width->getWidth();
        if (const auto *lock = qobject_cast<const OperateDataChangeLockOrLockSize *>(&record)) {
            one.value = lock->getAction();
            one.items = lock->getItems().size();
        }
        if (const auto *layer = qobject_cast<const OperateDataChangeZValue *>(&record))
            one.value = layer->getAction();
        seen.append(one);
    });
    VyoViewMenu &menu = *menuBoard.menu;

    // A size for one text: a width record, its event, the entry shows it.
    auto *text = placedOnBoard(board, new ItemDataText(ItemTypeText, menuItem(1), 1, 18, Qt::blue, {}));
    menuBoard.select({text});
    // Emits the pop-up's signal directly, as if the size had been clicked, so the pop-up need not
    // be opened.
    emit menu.parts().sizeSelector->clickValue(24);
    QCOMPARE(seen.size(), 1);
    // 57 is the type of a width record; the size of a text travels as its line width.
    QCOMPARE(seen.first().type, 57);
    QCOMPARE(seen.first().stage, 3);
    QCOMPARE(seen.first().value, 24);
    QCOMPARE(text->getLineWidth(), 24);
    QCOMPARE(menuBoard.entry(ViewMenuParts::FontSize)->getFontSize(), 24);
    QCOMPARE(board.events().last().first, 19);
    QCOMPARE(board.events().last().second.value(QStringLiteral("itemType")).toInt(), int(ItemTypeText));

    // A colour for two strokes, one locked: it is unlocked first.
    BaseItemData *free = menuStroke(board, 2, Qt::black);
    BaseItemData *locked = menuStroke(board, 3, Qt::black, BaseItemData::LockAll);
    menuBoard.select({free, locked});
    seen.clear();
    // The colour is set first and the signal sent after it, so that the picker already holds the
    // new colour when the menu reacts. It is read back to make sure the picker took it unchanged.
    menu.parts().textPicker->setSelectedColor(QColor(0x0097F0));
    const QColor picked = menu.parts().textPicker->getSelectedColor();
    QCOMPARE(picked, QColor(0x0097F0));
    emit menu.parts().textPicker->colorChanged();
    // Two records in this order: a lock record for the one locked stroke, then the colour for
    // both. The other way round, the colour would meet a stroke that is still locked.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).type, 5);
    QCOMPARE(seen.at(0).items, 1);
    QCOMPARE(seen.at(1).type, 8);
    QVERIFY(!locked->isLocked());
    QCOMPARE(free->getLineColor(), picked);
    QCOMPARE(locked->getLineColor(), picked);
    QCOMPARE(board.events().last(), (QPair<int, QMap<QString, QVariant>>(4, {{QStringLiteral("itemType"), 255}})));
    // The size and the colour are the undo steps (an unlock is none), the colour last.
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    // The undo ids may arrive after the action has returned, so they are waited for. Three records
    // were sent so far, but only the size and the colour count as steps.
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds().size(), 2, TestSuite::guardMs(5000));
    board.controller().undo();
    QCOMPARE(free->getLineColor(), QColor(Qt::black));
    // Redo is possible only once the undone step is on the redo list, so that is waited for as
    // well.
    QTRY_VERIFY_WITH_TIMEOUT(!history->getRedoIds().isEmpty(), TestSuite::guardMs(5000));
    board.controller().redo();
    QCOMPARE(free->getLineColor(), picked);

    // Layer top, copy and lock through their entries and pop-up.
    seen.clear();
    // Both strokes are still selected and now unlocked, so the layer change is not refused.
    emit menu.parts().layerWidget->clickLayerTop();
    QCOMPARE(seen.last().type, 6);
    QCOMPARE(seen.last().value, 1);
    QCOMPARE(board.events().last().first, 22);
    // The timestamps go up by 1,000 from here, beyond the 500 ms within which a release is
    // ignored.
    menu.onRelease(menuBoard.at(ViewMenuParts::Copy, 10000));
    QCOMPARE(seen.last().type, 60);
    // Selected again, so that the lock acts on these two strokes whatever copying did to the
    // selection.
    menuBoard.select({free, locked});
    menu.onRelease(menuBoard.at(ViewMenuParts::LockAll, 11000));
    QCOMPARE(seen.last().type, 5);
    QCOMPARE(seen.last().value, 1);
    QVERIFY(free->isLocked());
    QVERIFY(menuBoard.entry(ViewMenuParts::LockAll)->isChecked());
    // Everything locked: delete refuses and sends nothing.
    const int before = seen.size();
    menuBoard.select({free, locked});
    menu.onRelease(menuBoard.at(ViewMenuParts::Delete, 12000));
    QCOMPARE(seen.size(), before);

    // Matting an idle picture asks once and disables the entry.
    BaseItemData *photo = menuPicture(board, 4);
    menuBoard.select({photo});
    menu.onRelease(menuBoard.at(ViewMenuParts::Matting, 13000));
    QVERIFY(!menuBoard.entry(ViewMenuParts::Matting)->isEnable());
    QCOMPARE(board.events().last(), (QPair<int, QMap<QString, QVariant>>(8, {{QStringLiteral("itemType"), 4}})));
    const int events = board.events().size();
    // A full second later, so the bounce rule does not apply: it is the disabled entry that keeps
    // a second request from going out.
    menu.onRelease(menuBoard.at(ViewMenuParts::Matting, 14000));
    QCOMPARE(board.events().size(), events);
}

void TestViewMenu::textEditingHidesTheMenu_data()
{
    QTest::addColumn<bool>("electronic");
    QTest::newRow("a board") << false;
    QTest::newRow("an electronic board") << true;
}

// A text being typed takes the menu away, except on an electronic board,
// where the menu stays and its entries answer the pointer.
void TestViewMenu::textEditingHidesTheMenu()
{
    QFETCH(bool, electronic);
    // The mode is static, shared by every view in the process. The destructor puts it back even
    // when a failed check leaves the test early, so later tests do not inherit it. It is declared
    // before the board, so the mode is set while the board is made and lasts until it is gone.
    struct ElectronicMode
    {
        explicit ElectronicMode(bool on) { VyoGraphicsViewBase::setElectronicMode(on); }
        ~ElectronicMode() { VyoGraphicsViewBase::setElectronicMode(false); }
    } mode(electronic);
    QCOMPARE(VyoGraphicsViewBase::isElectronicMode(), electronic);

    FloatingMenuBoard menuBoard;
    BaseItemData *box = rectangle(menuBoard.board, 1, {300, 200, 100, 80});
    menuBoard.select({box});
    VyoViewMenu &menu = *menuBoard.menu;
    QVERIFY(menu.isVisible());
    const QPointF border = menuBoard.entry(ViewMenuParts::BorderColor)->sceneBoundingRect().center();
    // Asked before editing starts, to show that this point really hits the entry; the same point
    // is asked again at the end.
    QCOMPARE(menu.menuItemAt(border).data(), menuBoard.entry(ViewMenuParts::BorderColor));

    menuBoard.board.view().getInputMngr()->getTextEdit()->startEditing(QPointF(800, 500), false);
    QVERIFY(menuBoard.board.view().isEditingText());
    // Selecting again makes the menu decide anew whether to show, now with a text being edited.
    menuBoard.select({box});
    QCOMPARE(menu.isVisible(), electronic);
    // A hidden menu must not answer the pointer either, so the same point gives no entry on a
    // plain board.
    QCOMPARE(menu.menuItemAt(border).data(), electronic ? menuBoard.entry(ViewMenuParts::BorderColor) : nullptr);
}

// A new border width for an arrow is no width record: the shape kit draws
// the arrow again, its line and head at the new width.
void TestViewMenu::arrowWidthIsDrawnByTheShapeKit()
{
    FloatingMenuBoard menuBoard;
    TestBoard &board = menuBoard.board;
    board.view().createShape(ItemDataShapeGroup::kShapeArrow, 400, 300);
    ItemDataShapeGroup *arrow = board.shapeGroup();
    QVERIFY(arrow);
    const VyoXUuid arrowId = arrow->getId();
    const int before = arrow->getLineWidth();
    // Only one member of the arrow is selected; the new width still has to reach the whole group.
    menuBoard.select({arrow->getItems().first()});
    QList<int> types;
    // Set after the arrow is made and selected, so the list holds only what the width change
    // sends.
    board.controller().setRecordObserver(
        [&types](const OperateDataBase &record) { types.append(record.getOperateType()); });

    VyoFontWidget *picker = menuBoard.menu->parts().borderPicker;
    QVERIFY(picker);
    picker->setSelectedSize(8);
    // The size is read back, since the picker may not hold exactly the 8 it was given. The check
    // below makes sure it differs from the old width; otherwise the test would prove nothing.
    const int width = picker->getSelectedSize();
    QVERIFY(width != before);
    emit picker->sizeChanged();

    QVERIFY(!types.contains(57));
    // The group is fetched again, because drawing it anew may have replaced the object behind the
    // old pointer. The id has to stay the same, so the board still knows it as the same arrow.
    arrow = board.shapeGroup();
    QVERIFY(arrow);
    QCOMPARE(arrow->getId(), arrowId);
    QCOMPARE(arrow->getLineWidth(), width);
    // The redrawn arrow has exactly its line and its head; leftovers of the old drawing would
    // raise the count.
    QCOMPARE(arrow->getItems().size(), 2);
    for (const QPointer<BaseItemData> &member : arrow->getItems()) {
        QVERIFY(member);
        QCOMPARE(member->getLineWidth(), width);
    }
}

// As the class with Q_OBJECT is declared in this source file, its moc output is included right
// after this line.
OCUVI_TEST_CLASS(TestViewMenu)
#include "tst_viewmenu.moc"
