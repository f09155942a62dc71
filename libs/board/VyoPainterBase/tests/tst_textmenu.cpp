/*
 * Drives the text menu of a shown board by calling its press, move and release handlers with scene
 * points, then reads back entries, signals, pop-up widgets and board settings. MenuBoard supplies
 * the board and a menu already in its scene, and most tests find an entry by its position in the
 * menu's list. A test that clicks entries calls showAt() first, because the click points come from
 * the entries' scene rectangles. Two small interface managers withhold services, to show that the
 * menu still builds and takes calls without them.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoViewMenuTextTestAccess.h"

#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMenuItem.h"
#include "VyoPainterBase/interfacedefault/VyoMenuMngr.h"
#include "VyoPainterBase/view/VyoFontSizeSelector.h"
#include "VyoPainterBase/view/VyoViewMenuText.h"

#include "VyoBasicWidgets/VyoFontWidget.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Gives a menu built on it no manager to ask for entries, so the list stays empty and neither
// pop-up exists.
class NoMenus : public VyoInterfaceMngr
{
protected:
    VyoMenuMngr *createMenuMngr() override { return nullptr; }
};

// A manager whose copy entry and text picker are missing.
class SparseMenus : public VyoMenuMngr
{
public:
    // One null entry shortens the menu from eight to seven. The entries before it keep their
    // positions, so FontColor can still be used as an index.
    QPointer<VyoMenuItem> createMenuItemCopy() override { return nullptr; }
    QPointer<VyoFontWidget> createFmModfiyText(VyoPainter *) override { return nullptr; }
};

// Here the menu manager itself exists and only some of what it makes is null, which takes the menu
// down a different path from NoMenus.
class SparseServices : public VyoInterfaceMngr
{
protected:
    VyoMenuMngr *createMenuMngr() override { return new SparseMenus; }
};

// A text menu in the board's scene, placed under a point of a shown board.
struct MenuBoard
{
    // The view is shown because the pop-ups are its child widgets, and Qt reports a child as
    // visible only while its parents are.
    MenuBoard()
    {
        board.view().resize(1280, 720);
        board.view().show();
        menu = new VyoViewMenuText(&board.view());
        board.view().scene()->addItem(menu);
    }
    // Runs while the board member still exists, so the menu goes before the scene it sits in. If
    // something else has deleted the menu already, the QPointer is null and the delete does
    // nothing.
    ~MenuBoard() { delete menu.data(); }

    // The cast removes the const that this const method puts on the board member, so that view()
    // can be called on it.
    QRectF visible() const { return const_cast<TestBoard &>(board).view().getVisibleSceneRect(); }
    QPointF centreOf(VyoMenuItem *entry) const { return entry->sceneBoundingRect().center(); }
    VyoMenuItem *entry(int index) const { return menu->getEntries().at(index); }
    // The centre is worked out again for the release, so an entry that the press had moved would
    // still be hit.
    void click(VyoMenuItem *entry)
    {
        menu->mousePressAt(centreOf(entry));
        menu->mouseReleaseAt(centreOf(entry));
    }

    TestBoard board;
    QPointer<VyoViewMenuText> menu;
};

// Positions in the list from getEntries(), Close being 0 and Delete 7. They hold for the full menu
// only: with Copy missing, Delete moves to 6 and nothing is at 7.
enum Entry { Close, FontSize, FontColor, Divider, Lock, Layer, Copy, Delete };

} // namespace

// The bar under a text being typed: its entries, placement, pop-ups and
// the font picks it reports and keeps in the board's settings.
class TestTextMenu : public QObject
{
    Q_OBJECT

private slots:
    void builtFromTheMenuManager();
    void missingServicesLeaveAnEmptyMenu();
    void entriesReport();
    void popupsOpenAtTheirEntries();
    void sizeListFollowsTheBoard();
    void picksAreReportedAndKept_data();
    void picksAreReportedAndKept();
    void placementStaysOnTheBoard_data();
    void placementStaysOnTheBoard();
    void hoverFollowsThePointer();
};

void TestTextMenu::builtFromTheMenuManager()
{
    MenuBoard board;
    VyoViewMenuText &menu = *board.menu;
    QCOMPARE(menu.getEntries().size(), 8);
    QCOMPARE(menu.size(), QSizeF(299, 40));
    QCOMPARE(menu.zValue(), 999999999999999.0);
    // The entries split into three disabled ones and four enabled ones. The divider is left out of
    // both lists, and entriesReport() relies on Lock being disabled.
    for (int index : {int(Lock), int(Layer), int(Copy)})
        QVERIFY(!board.entry(index)->isEnable());
    for (int index : {int(Close), int(FontSize), int(FontColor), int(Delete)})
        QVERIFY(board.entry(index)->isEnable());
    QCOMPARE(board.entry(FontSize)->size(), QSizeF(40, 28));
    QCOMPARE(board.entry(Divider)->size(), QSizeF(1, 28));
    // The defaults of a new text: red, size 10.
    QCOMPARE(menu.getTextColor(), QColor(Qt::red));
    QCOMPARE(board.entry(FontColor)->getItemColor(), QColor(Qt::red));
    QCOMPARE(board.entry(FontSize)->getFontSize(), 10);
    QVERIFY(VyoViewMenuTextTestAccess::getColorPicker(menu)
        && VyoViewMenuTextTestAccess::getColorPicker(menu)->isHidden());
    QVERIFY(VyoViewMenuTextTestAccess::getSizeSelector(menu)
        && VyoViewMenuTextTestAccess::getSizeSelector(menu)->isHidden());
    // As a child of the view, the picker has its geometry in the view's coordinates. The placement
    // checks in popupsOpenAtTheirEntries() depend on that.
    QCOMPARE(VyoViewMenuTextTestAccess::getColorPicker(menu)->parentWidget(),
        static_cast<QWidget *>(&board.board.view()));
    QImage picture(300, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    menu.paint(&painter, nullptr, nullptr);
    painter.end();
    // The picture started out transparent, so any alpha near its middle can only come from
    // paint().
    QVERIFY(qAlpha(picture.pixel(150, 20)) > 0);
}

void TestTextMenu::missingServicesLeaveAnEmptyMenu()
{
    TestBoard board;
    // The manager has to be set before the menu is constructed, since the menu's entries are
    // checked straight after construction.
    board.view().setInterfaceMngr(new NoMenus);
    VyoViewMenuText empty(&board.view());
    QVERIFY(empty.getEntries().isEmpty());
    QVERIFY(!VyoViewMenuTextTestAccess::getColorPicker(empty) && !VyoViewMenuTextTestAccess::getSizeSelector(empty));
    QSignalSpy closed(&empty, &VyoViewMenuText::clickClose);
    // From here each call meets a menu with no entries and no pop-ups. The calls must simply
    // return, and the count of 0 below shows that the clicks reported nothing.
    empty.mousePressAt(QPointF(5, 5));
    empty.mouseMoveAt(QPointF(5, 5));
    empty.mouseReleaseAt(QPointF(5, 5));
    empty.showAt(QPointF(100, 100), board.view().getVisibleSceneRect());
    empty.setTextFont(Qt::black, 24);
    empty.showColorPopup();
    QVERIFY(!empty.isPointOnPopup(QPointF(5, 5)));
    QCOMPARE(closed.count(), 0);

    board.view().setInterfaceMngr(new SparseServices);
    VyoViewMenuText sparse(&board.view());
    // Eight entries less the missing copy entry. The missing picker costs no entry, because the
    // colour entry is separate from the pop-up it opens.
    QCOMPARE(sparse.getEntries().size(), 7);
    QVERIFY(!VyoViewMenuTextTestAccess::getColorPicker(sparse));
    QVERIFY(VyoViewMenuTextTestAccess::getSizeSelector(sparse));
    sparse.showColorPopup();
    // The colour entry is marked even though there is no picker to show, so the mark does not
    // depend on the widget.
    QVERIFY(sparse.getEntries().at(FontColor)->isChecked());
}

void TestTextMenu::entriesReport()
{
    MenuBoard board;
    // Gives the entries their place on the board. Unless an edge pushes it, the bar is centred on
    // x 400 and starts 8 below y 200, which leaves the point (5, 5) used below well off it.
    board.menu->showAt(QPointF(400, 200), board.visible());
    QSignalSpy closed(board.menu, &VyoViewMenuText::clickClose);
    QSignalSpy deleted(board.menu, &VyoViewMenuText::clickDelete);
    board.click(board.entry(Close));
    board.click(board.entry(Delete));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(deleted.count(), 1);
    // A disabled entry and the divider do nothing; neither does a release
    // off the bar.
    board.click(board.entry(Lock));
    board.click(board.entry(Divider));
    board.menu->mouseReleaseAt(QPointF(5, 5));
    // The sum is still the 2 from the first two clicks, so none of the three actions above emitted
    // either signal.
    QCOMPARE(closed.count() + deleted.count(), 2);
    // The release decides, not the press.
    board.menu->mousePressAt(board.centreOf(board.entry(Close)));
    board.menu->mouseReleaseAt(board.centreOf(board.entry(Delete)));
    // Pressing on Close and releasing on Delete takes the delete count from 1 to 2 and leaves the
    // close count at 1.
    QCOMPARE(deleted.count(), 2);
    QCOMPARE(closed.count(), 1);
}

void TestTextMenu::popupsOpenAtTheirEntries()
{
    MenuBoard board;
    VyoViewMenuText &menu = *board.menu;
    menu.showAt(QPointF(400, 200), board.visible());
    QVERIFY(!board.entry(Lock)->isEnable());
    board.click(board.entry(FontColor));
    QPointer<VyoFontWidget> picker = VyoViewMenuTextTestAccess::getColorPicker(menu);
    QVERIFY(picker->isVisible());
    // Takes x from the entry but y from the bar, because the pop-up lines up with its entry
    // sideways and keeps its distance from the bar as a whole.
    const QPoint entryCorner = board.board.view().mapFromScene(
        QPointF(board.entry(FontColor)->sceneBoundingRect().left(), menu.sceneBoundingRect().top()));
    // The bar is 40 high and a gap of 4 follows, so with the bar's top at 208 the picker starts at
    // 252.
    QCOMPARE(picker->geometry().top(), entryCorner.y() + 40 + 4);
    QCOMPARE(picker->geometry().center().x(), entryCorner.x() + 14);
    // isPointOnPopup() is given scene points, so the widget's centre is mapped back from view
    // coordinates first.
    QVERIFY(menu.isPointOnPopup(board.board.view().mapToScene(picker->geometry().center())));
    // Again on the same entry: opened again, not toggled.
    board.click(board.entry(FontColor));
    QVERIFY(picker->isVisible());
    board.click(board.entry(FontSize));
    // Only one pop-up is open at a time: opening the size list hides the picker.
    QVERIFY(picker->isHidden());
    QPointer<VyoFontSizeSelector> sizes = VyoViewMenuTextTestAccess::getSizeSelector(menu);
    QVERIFY(sizes->isVisible());
    QCOMPARE(sizes->height(), 200);
    // A press off every entry closes it.
    menu.mousePressAt(QPointF(5, 5));
    QVERIFY(sizes->isHidden());
    QVERIFY(!menu.isPointOnPopup(QPointF(5, 5)));

    // Near the bottom the pop-up opens above the bar.
    const QRectF visible = board.visible();
    // An anchor 30 above the lower edge leaves no room under the bar for a list 200 high, which
    // forces the other side.
    menu.showAt(QPointF(400, visible.bottom() - 30), visible);
    board.click(board.entry(FontSize));
    const int barTop = board.board.view().mapFromScene(menu.sceneBoundingRect().topLeft()).y();
    // QRect::bottom() is the last row inside the rectangle, so with the bar's top at 600 the list
    // ends on row 596.
    QCOMPARE(sizes->geometry().bottom(), barTop - 4);
    // Opened directly, the entry is marked; closing clears the mark.
    menu.showColorPopup();
    QVERIFY(board.entry(FontColor)->isChecked() && picker->isVisible() && sizes->isHidden());
    menu.closePopups();
    QVERIFY(!board.entry(FontColor)->isChecked() && picker->isHidden());
    // Taken out of the scene, the pop-ups close.
    menu.showSizePopup();
    // removeItem() hands the menu back to the caller without deleting it, so MenuBoard's
    // destructor still has to.
    board.board.view().scene()->removeItem(&menu);
    QVERIFY(sizes->isHidden());
}

void TestTextMenu::sizeListFollowsTheBoard()
{
    TestBoard board;
    // Set before the menu is made, so that its size list is built from the shorter set.
    board.view().setAddFontSize(false);
    VyoViewMenuText menu(&board.view());
    QStringList sizes;
    // findChildren() searches all descendants, so the comparison also fails if the list gains a
    // child widget that is not a size row.
    for (QWidget *row : VyoViewMenuTextTestAccess::getSizeSelector(menu)->findChildren<QWidget *>())
        sizes << row->accessibleName();
    QCOMPARE(sizes, QStringList({"10", "14", "18", "24", "48"}));
    // This menu is never shown, so the list has to be sized by hand before its height means
    // anything. Five rows give 168, against 200 for the list of an ordinary board.
    VyoViewMenuTextTestAccess::getSizeSelector(menu)->adjustSize();
    QCOMPARE(VyoViewMenuTextTestAccess::getSizeSelector(menu)->height(), 168);
}

void TestTextMenu::picksAreReportedAndKept_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sizeIndex");
    // The index is the position in the full list: 10, 14, 18, 24, 48 and 64 are 0 to 5, so 24
    // gives 3 and 64 gives 5.
    QTest::newRow("24") << 24 << 3;
    QTest::newRow("64") << 64 << 5;
    // A size outside the list is still reported as picked, but is stored as index 0.
    QTest::newRow("36 is not listed") << 36 << 0;
}

void TestTextMenu::picksAreReportedAndKept()
{
    QFETCH(int, size);
    QFETCH(int, sizeIndex);
    MenuBoard board;
    VyoViewMenuText &menu = *board.menu;
    QSignalSpy changed(&menu, &VyoViewMenuText::clickFontChange);
    menu.setTextFont(QColor(0x0097F0), 18);
    // Setting the font from code is silent. Only a pick emits the signal, so loading a text's font
    // does not look like a user's change.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(board.entry(FontColor)->getItemColor(), QColor(0x0097F0));
    QCOMPARE(VyoViewMenuTextTestAccess::getColorPicker(menu)->getSelectedColor(), QColor(0x0097F0));

    menu.onClickFontSizeValue(size);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(1).toInt(), size);
    // The signal carries colour and size together, so a size pick repeats the current colour.
    QCOMPARE(changed.last().at(0).value<QColor>(), QColor(0x0097F0));
    QCOMPARE(board.board.view().getSetting("textSize", -1).toInt(), sizeIndex);
    // The entry can show listed sizes only. For 36, between 24 and 48, it shows 48, while the
    // signal carried 36.
    QCOMPARE(board.entry(FontSize)->getFontSize(), size == 36 ? 48 : size);

    // A colour picked in the picker.
    QAbstractButton *orange = VyoViewMenuTextTestAccess::getColorPicker(menu)->getColorGroup()->button(5);
    // click() goes through the button's own signals, as a user's click would. The button's id, 5,
    // is also the index stored under textColor.
    orange->click();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).value<QColor>(), QColor(0xFF6E00));
    QCOMPARE(board.board.view().getSetting("textColor", -1).toInt(), 5);
    QCOMPARE(board.entry(FontColor)->getItemColor(), QColor(0xFF6E00));
}

void TestTextMenu::placementStaysOnTheBoard_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<double>("zoom");
    QTest::newRow("middle") << "middle" << 1.0;
    QTest::newRow("right edge") << "right" << 1.0;
    QTest::newRow("left edge") << "left" << 1.0;
    QTest::newRow("bottom edge") << "bottom" << 1.0;
    QTest::newRow("middle at zoom 2") << "middle" << 2.0;
}

void TestTextMenu::placementStaysOnTheBoard()
{
    QFETCH(QString, where);
    QFETCH(double, zoom);
    MenuBoard board;
    // The board's own scale and Qt's transform are set together, and before the visible area is
    // read, so that all three agree on the zoom.
    board.board.view().scale = zoom;
    board.board.view().setTransform(QTransform::fromScale(zoom, zoom));
    const QRectF visible = board.visible();
    QPointF anchor = visible.center();
    if (where == "right")
        anchor.setX(visible.right() - 5);
    else if (where == "left")
        anchor.setX(visible.left() + 5);
    else if (where == "bottom")
        anchor.setY(visible.bottom() - 5);
    board.menu->showAt(anchor, visible);
    // The menu is scaled against the zoom to keep its size on screen: at zoom 2 its scale is 0.5.
    QCOMPARE(board.menu->scale(), 1.0 / zoom);
    HostBoardView &view = board.board.view();
    const QRect onScreen = view.mapFromScene(board.menu->sceneBoundingRect()).boundingRect();
    // A QRect built from corner points counts both end columns, so a bar 299 wide measures 300
    // here.
    QCOMPARE(onScreen.width(), 300);
    // The offset of 8 is in scene units, so at zoom 2 the bar starts 16 pixels below the anchor.
    const QPoint anchorOnScreen = view.mapFromScene(anchor + QPointF(0, 8));
    if (where == "middle") {
        QCOMPARE(onScreen.top(), anchorOnScreen.y());
        // Halving whole pixels can move the centre by one, hence the tolerance.
        QVERIFY(qAbs(onScreen.center().x() - anchorOnScreen.x()) <= 1);
    } else if (where == "right") {
        // Centred on an anchor 5 short of the edge, the bar would stick out by about 145. It is
        // pushed back until 10 remain free.
        QCOMPARE(onScreen.left() + 299 + 10, int(visible.right() * zoom));
    } else if (where == "left") {
        // The left edge keeps the same margin of 10.
        QCOMPARE(onScreen.left(), view.mapFromScene(visible.topLeft()).x() + 10);
    } else {
        // The lower edge has no margin. From an anchor 5 above it the bar would start 3 below the
        // edge, so it moves up until its 40 rows end there.
        QCOMPARE(onScreen.top() + 40, view.mapFromScene(visible.bottomLeft()).y());
    }
}

void TestTextMenu::hoverFollowsThePointer()
{
    MenuBoard board;
    board.menu->showAt(QPointF(400, 200), board.visible());
    VyoMenuItem *close = board.entry(Close);
    VyoMenuItem *remove = board.entry(Delete);
    board.menu->mouseMoveAt(board.centreOf(close));
    QVERIFY(close->isHover());
    board.menu->mouseMoveAt(board.centreOf(remove));
    // Moving on to another entry has to clear the old hover as well as set the new one.
    QVERIFY(!close->isHover() && remove->isHover());
    board.menu->mouseMoveAt(QPointF(5, 5));
    QVERIFY(!remove->isHover());
    // A press changes no mark.
    board.menu->mouseMoveAt(board.centreOf(close));
    board.menu->mousePressAt(board.centreOf(remove));
    // The hover stays where the last move left it, even though the press landed on another entry.
    QVERIFY(close->isHover() && !remove->isHover());
}

OCUVI_TEST_CLASS(TestTextMenu)
#include "tst_textmenu.moc"
