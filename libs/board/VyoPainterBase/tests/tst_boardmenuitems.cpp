/*
 * Checks the board's item menu from the outside: who makes and owns the menu manager, which
 * entries it hands out, what they draw in each state, and how the pickers and the layer pop-up
 * behave. The helpers share one fixed order of six states: stateImages() drives an entry through
 * them and collects the image names, while images6() builds the expected names in the same order.
 * painted() and blank() turn a real paint call into a yes or no about pixels. Tests with a
 * matching _data slot get their rows from it, since Qt Test runs that slot first.
 */
#include "TestSuite.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMenuItemSpacer.h"
#include "VyoPainterBase/interfacedefault/VyoMenuMngr.h"
#include "VyoPainterBase/interface/VyoModifyLayerInterface.h"
#include "VyoPainterBase/interfacedefault/VyoFontColorItem.h"
#include "VyoPainterBase/interfacedefault/VyoFontSizeItem.h"
#include "VyoPainterBase/interfacedefault/VyoMenuItemDefault.h"
#include "VyoPainterBase/interfacedefault/VyoMenuMngrDefault.h"
#include "VyoPainterBase/model/utils/PaletteUtils.h"
#include "VyoPainterBase/model/utils/VyoRunnable.h"
#include "VyoPainterBase/interfacedefault/ItemModifyLayer.h"

#include "VyoBasicWidgets/FontBoxInRoom.h"
#include "VyoBasicWidgets/tests/FontBoxInRoomTestAccess.h"

#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QThreadPool>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <functional>
#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

using EntryFactory = std::function<QPointer<Vpb::VyoMenuItem>(Vpb::VyoMenuMngr &)>;

// Replaces a single factory method and inherits the rest, which shows that a host can drop one
// entry by returning null without writing a whole manager.
class HostMenus : public Vpb::VyoMenuMngr
{
public:
    QPointer<Vpb::VyoMenuItem> createMenuItemCopy() override { return nullptr; }
};

// createMenuMngr() is the hook through which getMenuMngr() obtains its manager, so overriding it
// is enough to have the host's own type come back.
class HostServices : public Vpb::VyoInterfaceMngr
{
protected:
    Vpb::VyoMenuMngr *createMenuMngr() override { return new HostMenus; }
};

// Counts the repaints its base's setters ask for.
class CountingEntry : public Vpb::VyoMenuItem
{
public:
    void updateUI() override { ++repaints; }
    int repaints = 0;
};

// The entry painted alone into a transparent picture of its size.
QImage painted(Vpb::VyoMenuItem *entry)
{
    // The picture takes the entry's current size, so an entry that needs a given size must be
    // resized before it is painted. No scene or view takes part: position and scale have no
    // effect, and pixel (0, 0) is the entry's own origin.
    QImage image(entry->size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this fill the alpha test in blank() would read
    // leftovers instead of what the entry drew.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    entry->paint(&painter, &option, nullptr);
    return image;
}

// True when no pixel of the area has any alpha. The negated form therefore proves at least one
// drawn pixel, not a filled area, and even a very faint colour counts as drawn. The area must lie
// inside the image.
bool blank(const QImage &image, const QRect &area)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the <=.
    // QRect(0, 22, 1, 6) covers rows 22 to 27.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The image each state draws: checked, normal, checked-hover, hover,
// checked-unusable, unusable.
QStringList stateImages(Vpb::VyoMenuItemDefault *entry)
{
    // The setters work on the entry itself and nothing is restored, so the entry is left in the
    // last state: disabled, unchecked and not hovered. A caller that paints afterwards has to set
    // the state again.
    QStringList images;
    const struct { bool enable, checked, hover; } states[] = {
        {true, true, false}, {true, false, false}, {true, true, true},
        {true, false, true}, {false, true, false}, {false, false, false}};
    for (const auto &state : states) {
        entry->setIsEnable(state.enable);
        entry->setIsChecked(state.checked);
        entry->setIsHover(state.hover);
        images << entry->currentImage();
    }
    return images;
}

// Builds an expected list in the order of stateImages(). A bare name gets the blackboard folder in
// front, so "menubutton.svg" becomes ":/images/blackboard/menubutton.svg". A path already starting
// with a colon is kept, and an empty name stays empty because it means that the state has no
// image.
QStringList images6(const QString &c, const QString &n, const QString &ch, const QString &h, const QString &cu,
                    const QString &u)
{
    const QString root = QStringLiteral(":/images/blackboard/");
    QStringList list{c, n, ch, h, cu, u};
    for (QString &path : list)
        if (!path.isEmpty() && !path.startsWith(QLatin1Char(':')))
            path.prepend(root);
    return list;
}

} // namespace

// Lets the factory travel through QVariant, which addColumn() and QFETCH rely on. The macro
// specialises a Qt template, so it has to stand at global scope, after the namespace that holds
// the alias.
Q_DECLARE_METATYPE(EntryFactory)

// The board's item-menu manager, its default entries and pickers, the
// palette snap of colour entries and the layer-order pop-up.
class TestBoardMenuItems : public QObject
{
    Q_OBJECT

private slots:
    void managerMadeOnFirstUseAndByTheHost();
    void geometryAndBackground();
    void entries_data();
    void entries();
    void statesRepaintOnlyOnChange();
    void sizeAndHitTest();
    void nearestPaletteColor_data();
    void nearestPaletteColor();
    void paletteIconTables();
    void runnableRunsOnceAndIsDeleted();
    void colorEntryImages_data();
    void colorEntryImages();
    void painting();
    void pickersAreFontBoxesOfTheView();
    void layerPopupReportsAndHides();
    void layerPopupKeepsPressesAndPointerState();
};

void TestBoardMenuItems::managerMadeOnFirstUseAndByTheHost()
{
    Vpb::VyoInterfaceMngr services;
    Vpb::VyoMenuMngr *menus = services.getMenuMngr();
    QVERIFY(dynamic_cast<Vpb::VyoMenuMngrDefault *>(menus));
    QCOMPARE(services.getMenuMngr(), menus);
    // Deleting the manager behind the back of its services must not leave a dangling pointer
    // there: the next getMenuMngr() has to return a usable manager again.
    delete menus;
    QVERIFY(services.getMenuMngr());

    HostServices host;
    QVERIFY(dynamic_cast<HostMenus *>(host.getMenuMngr()));
    QVERIFY(!host.getMenuMngr()->createMenuItemCopy());
    // The pointer first watches the host's manager and is then moved to that of a second,
    // short-lived services object. The final check is about the second one: deleting the services
    // deletes the manager they made, and QPointer turns null with it.
    QPointer<Vpb::VyoMenuMngr> held = host.getMenuMngr();
    {
        auto *gone = new Vpb::VyoInterfaceMngr;
        held = gone->getMenuMngr();
        delete gone;
    }
    QVERIFY(!held);
}

void TestBoardMenuItems::geometryAndBackground()
{
    Vpb::VyoMenuMngrDefault menus;
    QCOMPARE(menus.getItemMarginLeft(), 10.0);
    QCOMPARE(menus.getItemMarginTop(), 6.0);
    QCOMPARE(menus.getItemMarginRight(), 10.0);
    QCOMPARE(menus.getItemMarginBottom(), 6.0);
    QCOMPARE(menus.getMenuHeight(), 42.0);
    QCOMPARE(menus.getItemSpacing(), 10.0);
    QCOMPARE(menus.getXOffset(), 0.0);
    QCOMPARE(menus.getYOffset(), 0.0);
    QVERIFY(!menus.getBackgroundImage().isNull());
}

void TestBoardMenuItems::entries_data()
{
    QTest::addColumn<EntryFactory>("factory");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QStringList>("images");
    const QSizeF square(28, 28);
    const QString open = QStringLiteral("menubutton.svg");
    const QString more = QStringLiteral("fontbox/changeColor_more.png");
    const QStringList none{{}, {}, {}, {}, {}, {}};
    // The factories are pointers to member functions. std::function calls them with the manager as
    // the first argument, so factory(menus) for the first row means menus.createMenuItemOpen().
    const auto row = [&](const char *name, EntryFactory factory, QSizeF size, QStringList images) {
        QTest::newRow(name) << factory << size << images;
    };
    row("open", &Vpb::VyoMenuMngr::createMenuItemOpen, square, images6(open, open, open, open, {}, {}));
    row("close", &Vpb::VyoMenuMngr::createMenuItemClose, square,
        images6("menuitemclose.svg", "menuitemclose.svg", "menuitemclosehover.svg", "menuitemclosehover.svg", {},
                {}));
    row("more draw colours", &Vpb::VyoMenuMngr::createMenuItemChangeDrawColor, square,
        images6(more, more, more, more, {}, {}));
    row("more fill colours", &Vpb::VyoMenuMngr::creatMenuItemChangeMoreFillColor, square,
        images6(more, more, more, more, {}, {}));
    // These entries report no image name in any of the six states as long as nothing has given
    // them a colour. The colour entries get their names only after setItemColor(), which
    // colorEntryImages() covers.
    row("one colour", &Vpb::VyoMenuMngr::createMenuItemChangeMoreOnlyOneColor, square, none);
    row("border colour", &Vpb::VyoMenuMngr::createMenuItemBorderColor, square, none);
    row("fill colour", &Vpb::VyoMenuMngr::createMenuItemFillColor, square, none);
    row("text", &Vpb::VyoMenuMngr::createMenuItemText, square, none);
    row("font colour", &Vpb::VyoMenuMngr::createMenuItemFontColor, square, none);
    row("font size", &Vpb::VyoMenuMngr::createMenuItemFontSize, QSizeF(40, 28), none);
    row("lock all", &Vpb::VyoMenuMngr::createMenuItemLockAll, square,
        images6("menuitemlockallselected.svg", "menuitemlockall.svg", "menuitemlockallselectedhover.svg",
                "menuitemlockallhover.svg", "menuitemlockallselectedunusable.svg", "menuitemlockallunusable.svg"));
    row("lock size", &Vpb::VyoMenuMngr::createMenuItemLockSize, square,
        images6("menuitemlocksizeselected.svg", "menuitemlocksize.svg", "menuitemlocksizeselectedhover.svg",
                "menuitemlocksizehover.svg", "menuitemlocksizeselectedunusable.svg",
                "menuitemlocksizeunusable.svg"));
    // Layer, copy, delete and matting use one disabled image whether checked or not, so their last
    // two names are equal. The two lock entries have a separate image for checked and disabled.
    row("layer", &Vpb::VyoMenuMngr::createMenuItemLayer, square,
        images6("menuitemlayerselected.svg", "menuitemlayer.svg", "menuitemlayerselectedhover.svg",
                "menuitemlayerhover.svg", "menuitemlayerunusable.svg", "menuitemlayerunusable.svg"));
    row("copy", &Vpb::VyoMenuMngr::createMenuItemCopy, square,
        images6("menuitemcopy.svg", "menuitemcopy.svg", "menuitemcopyhover.svg", "menuitemcopyhover.svg",
                "menuitemcopyunusable.svg", "menuitemcopyunusable.svg"));
    row("delete", &Vpb::VyoMenuMngr::createMenuItemDelete, square,
        images6("menuitemdelete.svg", "menuitemdelete.svg", "menuitemdeletehover.svg", "menuitemdeletehover.svg",
                "menuitemdeleteunusable.svg", "menuitemdeleteunusable.svg"));
    row("matting", &Vpb::VyoMenuMngr::createMenuItemMatting, square,
        {":/images/vyographicscontextmenu/mattingItemChecked.svg", ":/images/vyographicscontextmenu/mattingItem.svg",
         ":/images/vyographicscontextmenu/mattingItemHover.svg", ":/images/vyographicscontextmenu/mattingItemHover.svg",
         ":/images/vyographicscontextmenu/mattingItemDisable.svg",
         ":/images/vyographicscontextmenu/mattingItemDisable.svg"});
}

// Every entry is new, without parent, of a size no layout stretches, and
// each state draws the image named for it; each named image is there.
void TestBoardMenuItems::entries()
{
    QFETCH(EntryFactory, factory);
    QFETCH(QSizeF, size);
    QFETCH(QStringList, images);
    Vpb::VyoMenuMngrDefault menus;
    // The entry has neither parent nor scene, so nothing else would delete it. The unique_ptr
    // takes the raw pointer out of the temporary QPointer, which never owned it.
    std::unique_ptr<Vpb::VyoMenuItem> entry(factory(menus).data());
    QVERIFY(entry);
    // Made while the first entry is still alive, so that different addresses really mean different
    // objects. After a delete the allocator could hand out the same address again.
    std::unique_ptr<Vpb::VyoMenuItem> second(factory(menus).data());
    QVERIFY(second && second != entry);
    QVERIFY(!entry->parentItem());
    QCOMPARE(entry->preferredSize(), size);
    QCOMPARE(entry->minimumSize(), size);
    QCOMPARE(entry->maximumSize(), size);
    auto *image = dynamic_cast<Vpb::VyoMenuItemDefault *>(entry.get());
    QVERIFY(image);
    QCOMPARE(stateImages(image), images);
    for (const QString &path : images)
        QVERIFY2(path.isEmpty() || QFile::exists(path), qPrintable(path));
}

void TestBoardMenuItems::statesRepaintOnlyOnChange()
{
    CountingEntry entry;
    QVERIFY(!entry.isChecked() && !entry.isHover() && entry.isEnable());
    QVERIFY(!entry.getItemColor().isValid());
    // The three calls repeat the starting values, checked off, hover off and enabled on, so they
    // must not ask for a repaint.
    entry.setIsChecked(false);
    entry.setIsHover(false);
    entry.setIsEnable(true);
    QCOMPARE(entry.repaints, 0);
    entry.setIsChecked(true);
    entry.setIsChecked(true);
    entry.setIsHover(true);
    entry.setIsEnable(false);
    entry.setItemColor(Qt::red);
    entry.setItemColor(Qt::red);
    // Seven setter calls precede this since the zero count, including the repeats: checked, hover,
    // enable and colour each changed once, which makes four repaints. The second
    // setIsChecked(true) and the second red add none.
    QCOMPARE(entry.repaints, 4);
    // In the base class a font size does not lead to a repaint, so the count stays at four.
    entry.setFontSize(20);
    QCOMPARE(entry.repaints, 4);
    QVERIFY(!entry.flags().testFlag(QGraphicsItem::ItemIsMovable));
    QVERIFY(!entry.flags().testFlag(QGraphicsItem::ItemIsFocusable));
    // Without this flag Qt does not fill in the exact exposed rectangle of the style option passed
    // to paint().
    QVERIFY(entry.flags().testFlag(QGraphicsItem::ItemUsesExtendedStyleOption));
}

void TestBoardMenuItems::sizeAndHitTest()
{
    Vpb::VyoMenuMngrDefault menus;
    QGraphicsScene scene;
    QPointer<Vpb::VyoMenuItem> entry = menus.createMenuItemFontSize();
    // The scene becomes the owner here, which is why this entry is held in a QPointer and not in a
    // unique_ptr as elsewhere.
    scene.addItem(entry);
    QCOMPARE(entry->getFontSize(), 18);
    // A requested size is not necessarily stored as given: 36 reads back as 48, while 24 reads
    // back unchanged. Code that needs the effective size has to ask getFontSize() afterwards.
    entry->setFontSize(36);
    QCOMPARE(entry->getFontSize(), 48);
    entry->setFontSize(24);
    QCOMPARE(entry->getFontSize(), 24);
    entry->resize(40, 28);
    // containsPt() takes scene coordinates. At this position the 40 by 28 entry spans x 100 to 140
    // and y 50 to 78, so (139.5, 77.5) is inside while x 141 and x 99 are outside.
    entry->setPos(100, 50);
    QVERIFY(entry->containsPt(QPointF(100, 50)));
    QVERIFY(entry->containsPt(QPointF(139.5, 77.5)));
    QVERIFY(!entry->containsPt(QPointF(141, 60)));
    QVERIFY(!entry->containsPt(QPointF(99, 60)));
    // Doubled, the entry spans x 100 to 180 and y 50 to 106. The point (170, 100) maps back to
    // (35, 25) in the entry, so it hits only if the scale is taken into account.
    entry->setScale(2);
    QVERIFY(entry->containsPt(QPointF(170, 100)));
}

// Qt's transparent colour is black with alpha 0, so only alpha separates it from black. Alpha 128
// must snap to opaque black and alpha 0 must stay transparent. A palette colour maps to itself,
// and 0x0599EE, which is off by 5, 2 and 2, falls back to 0x0097F0.
void TestBoardMenuItems::nearestPaletteColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("snapped");
    QTest::newRow("white") << QColor(0xFFFFFF) << QColor(0xCDD1D3);
    QTest::newRow("pure red") << QColor(0xFF0000) << QColor(0xF33B1F);
    QTest::newRow("pure yellow") << QColor(0xFFD400) << QColor(0xF9BD10);
    QTest::newRow("half-transparent black") << QColor(0, 0, 0, 128) << QColor(Qt::black);
    QTest::newRow("transparent") << QColor(Qt::transparent) << QColor(Qt::transparent);
    QTest::newRow("palette blue") << QColor(0x0097F0) << QColor(0x0097F0);
    QTest::newRow("near blue") << QColor(0x0599EE) << QColor(0x0097F0);
}

void TestBoardMenuItems::nearestPaletteColor()
{
    QFETCH(QColor, color);
    QFETCH(QColor, snapped);
    QCOMPARE(Vpb::nearestPaletteColor(color), snapped);
}

// A row's position in these tables is also the number in its icon's file name: red is row 4 and
// transparent is row 12, the same numbers colorEntryImages_data() expects. Inserting or reordering
// rows therefore changes which icon a colour gets.
void TestBoardMenuItems::paletteIconTables()
{
    const QVector<Vpb::PaletteIcon> icons = Vpb::paletteIconTable();
    const QVector<Vpb::PaletteIcon> withFill = Vpb::paletteIconTableWithTransparent();
    QCOMPARE(icons.size(), 12);
    QCOMPARE(withFill.size(), 13);
    QCOMPARE(icons.at(4).first, QColor(0xFF0000));
    QCOMPARE(withFill.last().first, QColor(Qt::transparent));
    for (const Vpb::PaletteIcon &row : withFill)
        QVERIFY2(QFile::exists(row.second), qPrintable(row.second));
    // White is a row of the icon table, unlike the menu palette's.
    QCOMPARE(Vpb::nearestColorInTable(icons, QColor(0xFFFFFF)), QColor(0xFFFFFF));
    // The menu palette turns 0xFFD400 into 0xF9BD10, and the icon table has to lead that snapped
    // yellow back to its own 0xFFD400 row.
    QCOMPARE(Vpb::nearestColorInTable(icons, QColor(0xF9BD10)), QColor(0xFFD400));
    QCOMPARE(Vpb::nearestColorInTable(withFill, QColor(0, 0, 0, 128)), QColor(Qt::black));
}

// The pool deletes a task with autoDelete() once it has run, so the test must not delete it or
// touch it after start(). The lambda refers to a local counter. The pool is declared after the
// counter and is destroyed first, waiting for its threads, so the counter outlives the task.
void TestBoardMenuItems::runnableRunsOnceAndIsDeleted()
{
    QAtomicInt runs = 0;
    QThreadPool pool;
    Vpb::VyoRunnable *task = Vpb::createRunnable([&runs]() { runs.fetchAndAddOrdered(1); });
    QVERIFY(task->autoDelete());
    pool.start(task);
    QVERIFY(pool.waitForDone(30000));
    QCOMPARE(int(runs), 1);
}

void TestBoardMenuItems::colorEntryImages_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("number");
    QTest::newRow("white fill") << false << QColor(0xFFFFFF) << 0;
    QTest::newRow("red border") << true << QColor(0xFF0000) << 4;
    QTest::newRow("yellow fill") << false << QColor(0xFFD400) << 6;
    QTest::newRow("blue border") << true << QColor(0x0097F0) << 9;
    QTest::newRow("transparent fill") << false << QColor(Qt::transparent) << 12;
}

// A colour entry draws nothing until its colour is set, then the palette
// icon of the snapped colour: on when checked, off otherwise.
void TestBoardMenuItems::colorEntryImages()
{
    QFETCH(bool, border);
    QFETCH(QColor, color);
    QFETCH(int, number);
    Vpb::VyoMenuMngrDefault menus;
    std::unique_ptr<Vpb::VyoMenuItem> made(border ? menus.createMenuItemBorderColor().data()
                                                  : menus.createMenuItemFillColor().data());
    auto *entry = static_cast<Vpb::VyoMenuItemDefault *>(made.get());
    entry->resize(28, 28);
    QVERIFY(entry->currentImage().isEmpty());
    QVERIFY(blank(painted(entry), QRect(0, 0, 28, 28)));
    entry->setItemColor(color);
    const QString stem = QStringLiteral(":/images/blackboard/fontbox/color_%1_").arg(border ? "border" : "fill");
    const QString tail = QStringLiteral("_%1.svg").arg(number);
    // Same order as stateImages(). For a red border the first name is
    // ":/images/blackboard/fontbox/color_border_on_4.svg". The two disabled states have no image,
    // so the file check below stops after four.
    const QStringList expected{stem + "on" + tail, stem + "off" + tail, stem + "on_hover" + tail,
                               stem + "off_hover" + tail, QString(), QString()};
    QCOMPARE(stateImages(entry), expected);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(QFile::exists(expected.at(i)), qPrintable(expected.at(i)));
    // stateImages() left the entry disabled, a state without an image, so painting it now would
    // give an empty picture. It is set back to enabled and checked first.
    entry->setIsEnable(true);
    entry->setIsChecked(true);
    entry->setIsHover(false);
    QVERIFY(!blank(painted(entry), QRect(0, 0, 28, 28)));
}

// Disabled entries without disabled images draw nothing; the size entry
// draws its number left and its mark right; the separator is a 16-unit
// line in its colour.
void TestBoardMenuItems::painting()
{
    Vpb::VyoMenuMngrDefault menus;
    std::unique_ptr<Vpb::VyoMenuItem> open(menus.createMenuItemOpen().data());
    open->resize(28, 28);
    QVERIFY(!blank(painted(open.get()), QRect(0, 0, 28, 28)));
    open->setIsEnable(false);
    QVERIFY(blank(painted(open.get()), QRect(0, 0, 28, 28)));
    // Hover must not bring a disabled entry back: being disabled decides first, and this entry has
    // no image for it.
    open->setIsHover(true);
    QVERIFY(blank(painted(open.get()), QRect(0, 0, 28, 28)));

    std::unique_ptr<Vpb::VyoMenuItem> size(menus.createMenuItemFontSize().data());
    size->resize(40, 28);
    size->setFontSize(36);
    const QImage sizeImage = painted(size.get());
    QVERIFY(!blank(sizeImage, QRect(0, 0, 24, 28)));
    // The 40-unit width splits into 24 for the number and 16 for the mark. The mark's box is 14
    // high and centred, (28 - 14) / 2 = 7, hence the top at 7.
    QVERIFY(!blank(sizeImage, QRect(24, 7, 16, 14)));
    size->setIsChecked(true);
    // Checked, the entry lays a grey ground under its content, sampled near the corner.
    // QColor::rgb() has full alpha, so the pixel must be opaque as well as grey.
    QCOMPARE(painted(size.get()).pixel(2, 2), QColor(88, 88, 88).rgb());

    std::unique_ptr<Vpb::VyoMenuItem> color(menus.createMenuItemFontColor().data());
    color->resize(28, 28);
    // This blue is a palette colour and snaps to itself, so the sampled pixel can be compared with
    // the very value set here.
    color->setItemColor(QColor(0x0097F0));
    QCOMPARE(painted(color.get()).pixel(14, 21), QColor(0x0097F0).rgb());

    std::unique_ptr<Vpb::VyoMenuItem> spacer(menus.createMenuItemSpacer().data());
    QCOMPARE(spacer->preferredSize(), QSizeF(1, 28));
    QCOMPARE(static_cast<Vpb::VyoMenuItemSpacer *>(spacer.get())->getSpacerColor(), QColor(255, 255, 255, 21));
    const QImage line = painted(spacer.get());
    // Sixteen units centred in 28 leave (28 - 16) / 2 = 6 above and below, so the line takes rows
    // 6 to 21. Row 5 is left out of the checks. The line's alpha of 21 is low but not zero, which
    // is enough for blank() to see it.
    QVERIFY(blank(line, QRect(0, 0, 1, 5)));
    QVERIFY(!blank(line, QRect(0, 6, 1, 14)));
    QVERIFY(blank(line, QRect(0, 22, 1, 6)));
}

// The pickers are children of the view, so the view deletes them and the test keeps only
// QPointers. Of the three font boxes only the border one offers sizes, four of them. A repeated
// call makes a new picker instead of returning the earlier one.
void TestBoardMenuItems::pickersAreFontBoxesOfTheView()
{
    Vpb::VyoGraphicsViewBase view(nullptr, 1280, 720, 1, 0, false, 0);
    Vpb::VyoMenuMngrDefault menus;
    QPointer<VyoFontWidget> border = menus.createFmModfiyColor(&view);
    QPointer<VyoFontWidget> fill = menus.createFmModfiyFillColor(&view);
    QPointer<VyoFontWidget> text = menus.createFmModfiyText(&view);
    QPointer<Vpb::VyoModifyLayerInterface> layer = menus.createFmModfiyLayer(&view);
    for (QWidget *picker : {static_cast<QWidget *>(border.data()), static_cast<QWidget *>(fill.data()),
                            static_cast<QWidget *>(text.data()), static_cast<QWidget *>(layer.data())})
        QCOMPARE(picker->parentWidget(), static_cast<QWidget *>(&view));
    QCOMPARE(FontBoxInRoomTestAccess::sizeCount(*qobject_cast<FontBoxInRoom *>(border)), 4);
    QCOMPARE(FontBoxInRoomTestAccess::sizeCount(*qobject_cast<FontBoxInRoom *>(fill)), 0);
    QCOMPARE(FontBoxInRoomTestAccess::sizeCount(*qobject_cast<FontBoxInRoom *>(text)), 0);
    QVERIFY(qobject_cast<ItemModifyLayer *>(layer));
    QVERIFY(menus.createFmModfiyColor(&view) != border);
}

void TestBoardMenuItems::layerPopupReportsAndHides()
{
    QWidget host;
    host.resize(400, 300);
    // Declared after its parent, so it is destroyed first and removes itself from the host's
    // children. In the reverse order the host would delete an object on the stack.
    ItemModifyLayer layer(&host);
    QCOMPARE(layer.size(), QSize(104, 58));
    QSignalSpy top(&layer, &Vpb::VyoModifyLayerInterface::clickLayerTop);
    QSignalSpy bottom(&layer, &Vpb::VyoModifyLayerInterface::clickLayerBottom);
    QSignalSpy up(&layer, &Vpb::VyoModifyLayerInterface::clickLayerUp);
    QSignalSpy down(&layer, &Vpb::VyoModifyLayerInterface::clickLayerDown);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const struct { const char *button; QSignalSpy *spy; } rows[] = {
        {"picTop", &top}, {"btnTop", &top}, {"picBottom", &bottom}, {"btnBottom", &bottom}};
    int expectedTop = 0;
    int expectedBottom = 0;
    for (const auto &row : rows) {
        // The click of the previous row hid the pop-up, so it has to be shown again before its
        // next button can be clicked.
        layer.show();
        auto *button = layer.findChild<QPushButton *>(QLatin1String(row.button));
        QVERIFY2(button, row.button);
        QTest::mouseClick(button, Qt::LeftButton);
        (row.spy == &top ? expectedTop : expectedBottom) += 1;
        // Both counts are compared after each click, so a button that reports the right signal
        // twice, or the other signal as well, fails too. Picture and text button of a pair raise
        // the same signal: after four rows each count is 2.
        QCOMPARE(top.count(), expectedTop);
        QCOMPARE(bottom.count(), expectedBottom);
        QVERIFY(layer.isHidden());
    }
    QCOMPARE(up.count() + down.count(), 0);
    QCOMPARE(layer.findChild<QPushButton *>("btnTop")->text(), QStringLiteral("ID_BrubgTofront"));
    QCOMPARE(layer.findChild<QPushButton *>("btnBottom")->text(), QStringLiteral("ID_SendToback"));
}

void TestBoardMenuItems::layerPopupKeepsPressesAndPointerState()
{
    QWidget host;
    ItemModifyLayer layer(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(QCoreApplication::sendEvent(&layer, &press));
    // A plain QWidget ignores a mouse press, which would then go on to the parent. Accepting it
    // keeps a click on the pop-up's own surface from reaching the widget beneath.
    QVERIFY(press.isAccepted());

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&layer, &enter);
    QVERIFY(layer.isMouseIn());
    QCOMPARE(layer.cursor().shape(), Qt::ArrowCursor);
    // The test sends no Leave event, so hiding alone has to clear the pointer flag. Otherwise the
    // pop-up would still claim the pointer when shown next.
    layer.hide();
    QVERIFY(!layer.isMouseIn());
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after the
// definition, as the last line does.
OCUVI_TEST_CLASS(TestBoardMenuItems)
#include "tst_boardmenuitems.moc"
