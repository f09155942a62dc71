// Static stickers on a canvas: the limit of ten with its notice, selection
// when added or restored, the pointer (icons, handles, move, resize, turn),
// removal, and the layer picture the merge lays over the channels.
#include "studiodesk/sceneshow/graphicspart/CanvasStickers.h"
#include "studiodesk/sceneshow/graphicspart/graphicsStickersShowItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerLayerItem.h"

#include "CanvasPointerFixture.h"
#include "StickerTestAccess.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "VyoConfirmDialog.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Closes the next notice, keeping its message.
void answerNextNotice(QString *message)
{
    // The notice holds up the call that raises it, so nothing after that call could close it. A
    // zero timer set beforehand fires inside the notice's own event loop. It runs once, and the
    // string must live until then.
    QTimer::singleShot(0, [message] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<VyoConfirmDialog *>(widget);
            // Dialogs that exist but are not visible are passed over, so only the notice now on
            // screen is answered.
            if (!dialog || !dialog->isVisible())
                continue;
            // A dialog may hold several labels, so the message is recognised by its first words.
            // If none matches, the caller's string stays empty and its comparison fails.
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (label->text().startsWith(QLatin1String("The loading of stickers")))
                    *message = label->text();
            dialog->accept();
            return;
        }
    });
}

QString writePicture(const QTemporaryDir &dir, const QString &name, const QSize &size, const QColor &colour)
{
    QImage picture(size, QImage::Format_RGBA8888);
    picture.fill(colour);
    // QImage::save takes the file format from the name's suffix, so callers pass names ending in
    // .png. The same name in the shared folder would overwrite an earlier picture.
    const QString path = dir.filePath(name);
    picture.save(path);
    return path;
}

// Stickers are listed in the order they were added, so the last one is the newest. The canvas
// keeps the ownership, and the result is null when there are none.
vyoGraphicsStickerItem *lastSticker(const OcuviGraphics::VyoGraphicsScene &canvas)
{
    const QList<vyoGraphicsStickerItem *> stickers = canvas.stickers().stickers();
    return stickers.isEmpty() ? nullptr : stickers.last();
}

} // namespace

// Each test that uses the pointer builds its own view and canvas, so the folder of pictures is all
// they share. The view is declared before the canvas that uses it and is therefore destroyed after
// it.
class TestStaticStickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tenThenTheNotice();
    void storedValues();
    void iconsNeedSelectionHandlesDoNot();
    void moveKeepsTheCentreVisible();
    void turnsInWholeDegrees();
    void rotatedCornerResizeKeepsTheOppositeCorner();
    void sizeLimits();
    void deleteIconRemovesTheSticker();
    void deleteIconOnAnAreasFrameIsTheStickers();
    void layerPicture();
    void mergeOrder();
    void showItemMoveAndClose();
    void showItemResize();
    void showItemRotationAndStacking();

private:
    QTemporaryDir m_pictures;
};

void TestStaticStickers::initTestCase()
{
    // The tests work on real canvas code, so the run stops here unless the settings store is
    // separate from the user's own.
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(m_pictures.isValid());
}

void TestStaticStickers::tenThenTheNotice()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    const QString picture = writePicture(m_pictures, "a.png", QSize(64, 64), Qt::red);
    // The true marks a sticker as restored, and nine of those leave the selection empty. The tenth
    // passes false, counts as newly added and becomes the only selected item.
    for (int i = 0; i < 9; ++i)
        shown.canvas.addStaticSticker("scene", QString::number(i), picture, true, QRect(10 * i, 10, 100, 100), "0");
    QVERIFY(shown.canvas.selectedItems().isEmpty());
    shown.canvas.addStaticSticker("scene", "new", picture, false, QRect(400, 300, 100, 100), "0");
    QCOMPARE(shown.canvas.selectedItems(), (QList<QGraphicsItem *>{lastSticker(shown.canvas)}));
    QCOMPARE(shown.canvas.stickers().count(), 10);

    QString message;
    // The answer has to be arranged before the eleventh sticker is added, because that call
    // returns only after the notice is closed.
    answerNextNotice(&message);
    // The limit holds for restored stickers too: this one is refused, and the count stays at ten.
    shown.canvas.addStaticSticker("scene", "eleventh", picture, true, QRect(0, 0, 100, 100), "0");
    QCOMPARE(message, QStringLiteral("The loading of stickers has reached the maximum limit. Please delete some "
                                     "stickers before loading."));
    QCOMPARE(shown.canvas.stickers().count(), 10);
    // A restored sticker clears the selection.
    QVERIFY(!shown.canvas.selectedItems().isEmpty());
}

void TestStaticStickers::storedValues()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    // An empty path still gives a sticker, just with a null picture. The angle comes as text and
    // keeps its fraction, unlike angles made with the pointer, which are whole degrees.
    shown.canvas.addStaticSticker("scene", "s", QString(), true, QRect(100, 50, 200, 120), "30.25");
    vyoGraphicsStickerItem *sticker = lastSticker(shown.canvas);
    QVERIFY(sticker);
    QCOMPARE(sticker->stickerRect(), QRectF(100, 50, 200, 120));   // a 1280 wide view maps 1:1
    QCOMPARE(StickerTestAccess::rotateAngle(*sticker), 30.25);
    QVERIFY(StickerTestAccess::picture(*sticker).isNull());
    QCOMPARE(sticker->type(), int(QGraphicsItem::UserType + 2));
    QCOMPARE(sticker->zValue(), 101.0);

    // No area and no number: the centred 144 x 144 default, upright.
    shown.canvas.addStaticSticker("scene", "d", QString(), true, QRect(5, 5, 0, 40), "ninety");
    sticker = lastSticker(shown.canvas);
    // A width of 0 makes the stored area empty, so position and height are dropped as well. On the
    // 1280 x 720 canvas the default sits at (1280 - 144) / 2 = 568 and (720 - 144) / 2 = 288. The
    // text "ninety" is no number and gives angle 0.
    QCOMPARE(sticker->stickerRect(), QRectF(568, 288, 144, 144));
    QCOMPARE(StickerTestAccess::rotateAngle(*sticker), 0.0);
}

void TestStaticStickers::iconsNeedSelectionHandlesDoNot()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    shown.canvas.addStaticSticker("scene", "s", QString(), true, QRect(400, 250, 200, 200), "0");
    vyoGraphicsStickerItem *sticker = lastSticker(shown.canvas);
    QSignalSpy removed(&shown.canvas, &OcuviGraphics::VyoGraphicsScene::sig_removeOneStaticStickerItem);

    // The sticker was added as restored and is not selected, so a click where its delete icon
    // would be must remove nothing.
    shown.click(StickerTestAccess::deleteIconPolygon(*sticker).boundingRect().center());
    QCOMPARE(removed.count(), 0);
    QCOMPARE(shown.canvas.stickers().count(), 1);
    shown.canvas.clearSelection();   // the press above selected it
    // The same holds for the rotate icon: without a selection the drag may not turn the sticker.
    shown.drag(StickerTestAccess::rotateIconPolygon(*sticker).boundingRect().center(), QPointF(700, 350));
    QCOMPARE(StickerTestAccess::rotateAngle(*sticker), 0.0);

    // A resize handle works unselected and does not select.
    shown.canvas.clearSelection();
    // The rectangle is read again here because the drag before it may have moved the sticker.
    const QRectF before = sticker->stickerRect();
    // The grip lies 11 outside the right edge, and the pointer travels from 11 to 51. The width
    // grows by those 40 and the height stays, as a side handle does not keep the aspect.
    shown.drag(QPointF(before.right() + 11, before.center().y()), QPointF(before.right() + 51, before.center().y()));
    QCOMPARE(sticker->stickerRect().width(), before.width() + 40);
    QCOMPARE(sticker->stickerRect().height(), before.height());
    QVERIFY(!sticker->isSelected());

    // The right button changes nothing.
    shown.press(sticker->stickerRect().center(), Qt::RightButton);
    QCOMPARE(sticker->dragState(), int(vyoGraphicsStickerItem::Idle));
    QVERIFY(!sticker->isSelected());
    // The held button is released so that the canvas is not left in the middle of a press.
    shown.release(sticker->stickerRect().center());
}

void TestStaticStickers::moveKeepsTheCentreVisible()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    shown.canvas.addStaticSticker("scene", "s", QString(), false, QRect(600, 300, 100, 100), "0");
    vyoGraphicsStickerItem *sticker = lastSticker(shown.canvas);
    QSignalSpy changed(sticker, &vyoGraphicsStickerItem::signalStickerStateChanged);
    // The pointer goes 50 right and 30 down from the sticker's centre, so the corner moves from
    // (600, 300) to (650, 330). The change signal comes once for the whole drag.
    shown.drag(QPointF(650, 350), QPointF(700, 380));
    QCOMPARE(sticker->stickerRect(), QRectF(650, 330, 100, 100));
    QCOMPARE(changed.count(), 1);
    // Far past the left edge: the centre stops on it, half the sticker outside.
    shown.drag(QPointF(700, 380), QPointF(-300, 380));
    // The limit applies to the centre and not to the edges: with the centre at x = 0, a sticker
    // 100 wide has its left edge at -50.
    QCOMPARE(StickerTestAccess::rotateCentre(*sticker).x(), 0.0);
    QCOMPARE(sticker->stickerRect().left(), -50.0);
}

void TestStaticStickers::turnsInWholeDegrees()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    shown.canvas.addStaticSticker("scene", "s", QString(), false, QRect(540, 260, 200, 200), "0");
    vyoGraphicsStickerItem *sticker = lastSticker(shown.canvas);
    const QPointF centre = StickerTestAccess::rotateCentre(*sticker);
    const QPointF grip = StickerTestAccess::rotateIconPolygon(*sticker).boundingRect().center();
    // The sticker was added with false and is therefore selected, which the rotate icon needs
    // before it reacts.
    shown.press(grip);
    QCOMPARE(sticker->dragState(), int(vyoGraphicsStickerItem::Rotating));
    // Angles count clockwise from straight up, so right is 90, below 180 and left 270. The last
    // point is atan(37 / 100), about 20.3 degrees from upright, and the expected result is 21:
    // here the fraction goes up to the next whole degree.
    const QList<QPair<QPointF, double>> turns{{centre + QPointF(100, 0), 90},
                                              {centre + QPointF(0, 100), 180},
                                              {centre + QPointF(-100, 0), 270},
                                              {centre + QPointF(37, -100), 21}};
    for (const auto &turn : turns) {
        shown.moveHeld(turn.first);
        QCOMPARE(StickerTestAccess::rotateAngle(*sticker), turn.second);
    }
    shown.release(turns.last().first);
    // Releasing the button must not bring a fraction back, so the angle is compared with its own
    // whole part.
    QCOMPARE(StickerTestAccess::rotateAngle(*sticker), std::trunc(StickerTestAccess::rotateAngle(*sticker)));
}

void TestStaticStickers::rotatedCornerResizeKeepsTheOppositeCorner()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    shown.canvas.addStaticSticker("scene", "s", QString(), true, QRect(500, 250, 200, 100), "90");
    vyoGraphicsStickerItem *sticker = lastSticker(shown.canvas);
    // The outline's corners go round the sticker, so index 2 lies opposite index 0, the corner
    // being dragged. It has to stay where it is.
    const QPointF fixedCorner = StickerTestAccess::outlinePolygon(*sticker).at(2);
    const QPointF grip = StickerTestAccess::outlinePolygon(*sticker).at(0);
    // The top-left handle lies just outside the turned top-left corner.
    const QPointF centre = StickerTestAccess::rotateCentre(*sticker);
    // The handle is reached by going 5 further out from the corner, along the line from the centre
    // through it. At 90 degrees the top-left corner of this 200 x 100 sticker is at (650, 200) on
    // the canvas.
    const QPointF handle = grip + (grip - centre) / QLineF(grip, centre).length() * 5;
    QCOMPARE(sticker->handleAt(handle), int(vyoGraphicsStickerItem::TopLeft));
    // Seen along the axes of the turned sticker, this drag goes 60 outwards in width and 30 in
    // height, which fits the 2:1 shape. The sticker must therefore grow.
    shown.drag(handle, handle + QPointF(30, -60));
    const QPointF after = StickerTestAccess::outlinePolygon(*sticker).at(2);
    // The corner positions come from rotation arithmetic, so they are compared by distance with a
    // small tolerance and not for equality.
    QVERIFY2(QLineF(after, fixedCorner).length() < 0.01, qPrintable(QStringLiteral("%1,%2").arg(after.x()).arg(after.y())));
    // The aspect is checked as width in percent of height, rounded: 200 means the 2:1 shape was
    // kept.
    QCOMPARE(qRound(sticker->stickerRect().width() * 100 / sticker->stickerRect().height()), 200);
    QVERIFY(sticker->stickerRect().width() > 200);
}

void TestStaticStickers::sizeLimits()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    shown.canvas.addStaticSticker("scene", "s", QString(), true, QRect(500, 200, 200, 200), "0");
    vyoGraphicsStickerItem *sticker = lastSticker(shown.canvas);
    const QRectF start = sticker->stickerRect();
    // The corner handle is gripped 6 outside the corner and pulled far beyond the canvas. The size
    // stops at 648, which is nine tenths of the canvas height of 720.
    shown.drag(start.bottomRight() + QPointF(6, 6), start.bottomRight() + QPointF(900, 900));
    QCOMPARE(sticker->stickerRect().size(), QSizeF(648, 648));
    // The corner has moved with the resize, so the next grip is worked out from the new rectangle.
    const QRectF large = sticker->stickerRect();
    // The pointer is taken past the opposite corner. The sticker neither turns inside out nor
    // vanishes but stops at 72, a tenth of 720.
    shown.drag(large.bottomRight() + QPointF(6, 6), large.topLeft() + QPointF(-50, -50));
    QCOMPARE(sticker->stickerRect().size(), QSizeF(72, 72));
}

void TestStaticStickers::deleteIconRemovesTheSticker()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    const QString picture = writePicture(m_pictures, "b.png", QSize(40, 40), Qt::blue);
    shown.canvas.addStaticSticker("scene", "first", picture, true, QRect(100, 100, 100, 100), "0");
    // Adding with false selects this sticker, which its delete icon needs before it reacts to the
    // click.
    shown.canvas.addStaticSticker("scene", "second", picture, false, QRect(600, 300, 100, 100), "0");
    vyoGraphicsStickerItem *second = lastSticker(shown.canvas);
    QSignalSpy removed(&shown.canvas, &OcuviGraphics::VyoGraphicsScene::sig_removeOneStaticStickerItem);
    const QPointF icon = StickerTestAccess::deleteIconPolygon(*second).boundingRect().center();
    shown.click(icon);
    QCOMPARE(removed.count(), 1);
    // The signal carries the sticker's position in the list, counted from 0, so the second sticker
    // reports 1.
    QCOMPARE(removed.first().first().toInt(), 1);
    QCOMPARE(shown.canvas.stickers().count(), 1);
    // The item may leave the scene a little after the click, so this is retried. The variable
    // second is only compared as a pointer here and must not be read through once the click has
    // removed the sticker.
    QTRY_VERIFY(!shown.canvas.items().contains(second));
    // The layer keeps only the first sticker's picture.
    const QImage layer = StickerTestAccess::layer(shown.canvas.stickers())->layerImage();
    // The layer picture matches the canvas pixel for pixel, so (150, 150) is the middle of the
    // remaining sticker and (650, 350) the middle of the removed one, which must be transparent
    // now.
    QCOMPARE(layer.pixelColor(150, 150), QColor(Qt::blue));
    QCOMPARE(layer.pixelColor(650, 350).alpha(), 0);
    // Room for a new one again.
    shown.canvas.addStaticSticker("scene", "third", picture, true, QRect(0, 0, 100, 100), "0");
    QCOMPARE(shown.canvas.stickers().count(), 2);
}

// A new sticker lands where its delete icon may lie on the frame of the
// area under it: the press there is still the sticker's.
void TestStaticStickers::deleteIconOnAnAreasFrameIsTheStickers()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    shown.canvas.addStaticSticker("scene", "s", QString(), false, QRect(500, 200, 150, 150), "0");
    vyoGraphicsStickerItem *sticker = lastSticker(shown.canvas);
    QVERIFY(sticker->isSelected());
    const QPointF icon = StickerTestAccess::deleteIconPolygon(*sticker).boundingRect().center();
    // The area reaches from 300 above the icon's centre down to that centre, so its bottom edge
    // runs straight through the icon. Both the area's frame and the icon could then take the
    // press.
    vyoGraphicsRectItem *area = shown.add(0, QRectF(icon.x() - 400, icon.y() - 300, 800, 300), 1);
    QVERIFY(area);
    sticker->setSelected(true);   // the area's coming cleared it
    QSignalSpy removed(&shown.canvas, &OcuviGraphics::VyoGraphicsScene::sig_removeOneStaticStickerItem);
    const QRectF areaBefore = area->itemRect();

    shown.click(icon);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(shown.canvas.stickers().count(), 0);
    // An unchanged rectangle shows that the area did not take the press as the start of a move or
    // resize.
    QCOMPARE(area->itemRect(), areaBefore);
}

void TestStaticStickers::layerPicture()
{
    QGraphicsView view;
    PointerCanvas shown(view);
    QVERIFY(shown.exposed);
    // A picture file that does not exist still adds a sticker and creates the layer. The layer has
    // the full canvas size and is wholly transparent.
    shown.canvas.addStaticSticker("scene", "missing", m_pictures.filePath("none.png"), true, QRect(0, 0, 300, 300), "0");
    vyoGraphicsStickerLayerItem *layer = StickerTestAccess::layer(shown.canvas.stickers());
    QVERIFY(layer);
    QCOMPARE(layer->type(), int(QGraphicsItem::UserType + 3));
    QCOMPARE(layer->layerImage().size(), QSize(1280, 720));
    // QImage comparison looks at the format as well as the pixels, so the expected picture is made
    // in the same RGBA8888 format.
    QImage transparent(layer->layerImage().size(), QImage::Format_RGBA8888);
    transparent.fill(Qt::transparent);
    QCOMPARE(layer->layerImage(), transparent);
    QVERIFY(shown.canvas.stickers().overlay(QSize(1280, 720)).shown());

    // A show item reports the sticker type too, but is never drawn into the layer.
    shown.canvas.addItem(new graphicsStickersShowItem(QRect(560, 600, 100, 100)));
    // A 16:9 picture in a square: letterboxed, transparent above and below.
    const QString wide = writePicture(m_pictures, "wide.png", QSize(160, 90), Qt::green);
    // The 160 x 90 picture fits the 320 square at 320 x 180, leaving 70 free above and below. It
    // covers y from 170 to 350, so 190 and 260 fall inside it while 110 and 410 fall in the empty
    // bands.
    shown.canvas.addStaticSticker("scene", "wide", wide, true, QRect(400, 100, 320, 320), "0");
    const QImage picture = layer->layerImage();
    QCOMPARE(picture.pixelColor(560, 260), QColor(Qt::green));
    QCOMPARE(picture.pixelColor(560, 110).alpha(), 0);
    QCOMPARE(picture.pixelColor(560, 410).alpha(), 0);
    QCOMPARE(picture.pixelColor(560, 190).alpha(), 255);
    // The two are the sticker without a picture and the wide one. The show item is not counted
    // although its type() is the same.
    QCOMPARE(layer->stickerCount(), 2);
}

void TestStaticStickers::mergeOrder()
{
    CanvasTickState state;
    ChannelTickEntry channel;
    channel.channelFilterId = 4;
    channel.loaded = true;
    channel.visible = true;
    state.channels << channel;
    QImage picture(8, 8, QImage::Format_RGBA8888);
    // The subtitle is set before the stickers on purpose to tell the order of filling from the
    // order of merging: mergeLayers() must give channel, stickers, subtitle whatever was set
    // first. Only the ids are compared, so the picture's content does not matter.
    state.subtitle = {9, QRect(0, 600, 1280, 100), picture};
    state.stickers = {7, QRect(0, 0, 1280, 720), picture};
    const QList<_channel_merge_param> layers = state.mergeLayers();
    QCOMPARE(layers.size(), 3);
    QCOMPARE(layers.at(0).channelId, 4);
    QCOMPARE(layers.at(1).channelId, 7);
    QCOMPARE(layers.at(2).channelId, 9);
}

namespace {

// A selected show item of 200 x 100 centred at (300, 200) on a shown canvas,
// painted once so its icons can be hit.
struct ShowItemScene
{
    // Members are built in the order they are declared, so the view exists before the canvas that
    // takes it. The item belongs to the scene once addItem() has been called and is not deleted
    // here.
    explicit ShowItemScene(const QString &picture)
        : shown(view)
        , item(new graphicsStickersShowItem(QRect(300, 200, 200, 100)))
    {
        item->setShowImage(picture);
        shown.canvas.addItem(item);
        item->setSelected(true);
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    // Icon areas are in the item's own coordinates, so the result stays right after a move or
    // turn. QRectF is used because the centre of a QRect is rounded to whole numbers.
    QPointF sceneOf(const QRect &area) const { return item->mapToScene(QRectF(area).center()); }

    QGraphicsView view;
    PointerCanvas shown;
    graphicsStickersShowItem *item;
};

} // namespace

void TestStaticStickers::showItemMoveAndClose()
{
    ShowItemScene scene(writePicture(m_pictures, "show.png", QSize(200, 100), Qt::yellow));
    QVERIFY(scene.shown.exposed);
    QCOMPARE(scene.item->type(), int(QGraphicsItem::UserType + 2));
    // The first two numbers given to the item are its centre and not its corner: the content runs
    // from -100 to 100 and from -50 to 50 around its position.
    QCOMPARE(scene.item->contentRect(), QRect(-100, -50, 200, 100));
    QVERIFY(!StickerTestAccess::closeArea(*scene.item).isEmpty());

    QSignalSpy closed(scene.item, &graphicsStickersShowItem::onClickedCloseItem);
    const QPointF close = scene.sceneOf(StickerTestAccess::closeArea(*scene.item));
    scene.shown.click(close);
    QCOMPARE(closed.count(), 1);
    // The close icon only sends the signal. The item is still there at its old place, so removing
    // it is left to whoever listens, and the click must not count as a move either.
    QCOMPARE(scene.item->pos(), QPointF(300, 200));

    scene.shown.drag(QPointF(300, 200), QPointF(350, 260));
    QCOMPARE(scene.item->pos(), QPointF(350, 260));
    // Never past the scene rectangle.
    scene.shown.drag(QPointF(350, 260), QPointF(-400, 260));
    // The position is the item's centre, so at x = 0 its left half lies outside the scene
    // rectangle.
    QCOMPARE(scene.item->pos().x(), 0.0);
}

void TestStaticStickers::showItemResize()
{
    ShowItemScene scene(writePicture(m_pictures, "show2.png", QSize(200, 100), Qt::yellow));
    QVERIFY(scene.shown.exposed);
    graphicsStickersShowItem *item = scene.item;
    // Item coordinates (x, y) give 2x - 24 wide, the aspect kept.
    item->resizeSticker(QPointF(), QPointF(112, 0));
    // 2 x 112 - 24 = 200 wide, and the 2:1 picture makes that 100 high, the size it already had.
    // The next point gives 2 x 162 - 24 = 300 by 150.
    QCOMPARE(StickerTestAccess::displaySize(*item), QSize(200, 100));
    item->resizeSticker(QPointF(), QPointF(162, 0));
    QCOMPARE(StickerTestAccess::displaySize(*item), QSize(300, 150));
    // The rule would give 2 x 500 - 24 = 976 wide and 488 high. The height is cut to 324 and the
    // width follows it to 648, so the aspect holds at the limit too.
    item->resizeSticker(QPointF(), QPointF(500, 0));
    QCOMPARE(StickerTestAccess::displaySize(*item), QSize(648, 324));   // the height stops at 324
    // A size that is too small is dropped altogether instead of being raised to a minimum, so the
    // item keeps the 648 x 324 from the step before.
    item->resizeSticker(QPointF(), QPointF(16, 0));    // 8 wide: refused
    QCOMPARE(StickerTestAccess::displaySize(*item), QSize(648, 324));
}

void TestStaticStickers::showItemRotationAndStacking()
{
    ShowItemScene scene(writePicture(m_pictures, "show3.png", QSize(200, 100), Qt::yellow));
    QVERIFY(scene.shown.exposed);
    graphicsStickersShowItem *item = scene.item;
    const QPointF rotate = scene.sceneOf(StickerTestAccess::rotateArea(*item));
    scene.shown.press(rotate);
    QCOMPARE(StickerTestAccess::interactionMode(*item), int(graphicsStickersShowItem::Rotate));
    // A quarter turn clockwise about the picture's centre (300, 200).
    const QPointF start = rotate - QPointF(300, 200);
    // With y pointing down, turning (x, y) into (-y, x) is a quarter turn clockwise. The pointer
    // keeps its distance from the centre, so only the angle changes.
    scene.shown.moveHeld(QPointF(300, 200) + QPointF(-start.y(), start.x()));
    scene.shown.release(QPointF(300, 200) + QPointF(-start.y(), start.x()));
    const double angle = StickerTestAccess::runningAngle(*item);
    QVERIFY2(qAbs(angle - 90) < 1.0, qPrintable(QString::number(angle)));
    // The middle of the right edge, (100, 0) in the item, has to end up 100 below the centre, at y
    // = 200 + 100 = 300. This checks that the item itself was turned and not just the stored
    // angle.
    QVERIFY(qAbs(item->mapToScene(QPointF(100, 0)).y() - 300) < 1.5);

    // Each press raises the pressed item above the others.
    auto *other = new graphicsStickersShowItem(QRect(800, 400, 100, 100));
    other->setShowImage(writePicture(m_pictures, "show4.png", QSize(100, 100), Qt::cyan));
    scene.shown.canvas.addItem(other);
    // The press falls on the new item's centre. Clicking the first item afterwards must reverse
    // the order, which shows that stacking follows the last press and not the order of adding.
    scene.shown.click(QPointF(800, 400));
    QVERIFY(other->zValue() > item->zValue());
    scene.shown.click(QPointF(300, 200));
    QVERIFY(item->zValue() > other->zValue());
}

OCUVI_TEST_CLASS(TestStaticStickers)
#include "tst_staticstickers.moc"
