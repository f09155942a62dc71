/*
 * Checks how item views live beside their item data and what they paint. Many painting tests pair
 * a plain data object with a view whose paths are set by hand; others feed points to a real item
 * and let it prepare its own view. Pictures come from the fixture's render over one fixed area and
 * are judged by counting pixels that differ from the background, by reading single pixels, or by
 * comparing two pictures. A view that merely points at its data outlives it, while a view the data
 * holds is deleted with it.
 */
#include "BoardSceneFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/itemData/ItemDataCircle.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataExtremePage.h"
#include "VyoPainterBase/model/itemData/ItemDataMarkpen.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmapHomeworkRight.h"
#include "VyoPainterBase/model/itemData/ItemDataPolyline.h"
#include "VyoPainterBase/model/itemData/ItemDataPressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataSimpleLine.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/model/itemData/ItemDataTaskGood.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/itemData/ItemDataTriangle.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/itemData/ItemViewBaseObj.h"
#include "VyoPainterBase/view/itemView/ItemViewAudio.h"
#include "VyoPainterBase/view/itemView/ItemViewChalk.h"
#include "VyoPainterBase/view/itemView/ItemViewCircleArc.h"
#include "VyoPainterBase/view/itemView/ItemViewDistancePressureLine.h"
#include "VyoPainterBase/view/itemView/ItemViewEllipse.h"
#include "VyoPainterBase/view/itemView/ItemViewExtremePage.h"
#include "VyoPainterBase/view/itemView/ItemViewMarkpen.h"
#include "VyoPainterBase/view/itemView/ItemViewPixmap.h"
#include "VyoPainterBase/view/itemView/ItemViewPixmapCode.h"
#include "VyoPainterBase/view/itemView/ItemViewPolyline.h"
#include "VyoPainterBase/view/itemView/ItemViewPressureLine.h"
#include "VyoPainterBase/view/itemView/ItemViewRectangle.h"
#include "VyoPainterBase/view/itemView/ItemViewSimpleLine.h"
#include "VyoPainterBase/view/itemView/ItemViewSkin.h"
#include "VyoPainterBase/view/itemView/ItemViewTaskGood.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"
#include "VyoPainterBase/view/itemView/ItemViewTraceline.h"
#include "VyoPainterBase/view/itemView/ItemViewTriangle.h"
#include "VyoPainterBase/view/itemView/ItemViewVideo.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace VyoPainterBase;

namespace {

// The middle line runs from x 10 to 190 and so crosses x 100, where pictures are cut into halves;
// an undisturbed item therefore inks both.
const QRectF kViewArea(0, 0, 200, 100);
const QLineF kMiddleLine(10, 50, 190, 50);

QPainterPath lineThrough(const QLineF &line)
{
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    return path;
}

QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath ellipsePath(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

// An item of the type with the view the factory makes, painting a stroke or
// shape across the middle of the view area.
struct ViewedItem
{
    std::unique_ptr<BaseItemData> data;
    // Not deleted by this struct: the view goes away with the data that holds it, so the pointer
    // is valid only as long as data is.
    ItemViewObject *view = nullptr;
};

using ViewMaker = std::function<ItemViewObject *(BaseItemData *)>;

// A kind of item as the commands and board files build it, and whether a
// view is of the class that kind paints with.
struct ItemKind
{
    const char *name;
    std::function<BaseItemData *()> make;
    // Called with null for an item that has no view, so the check must cope with that.
    std::function<bool(BoardItemView *)> isItsView;
};

// Covers the data classes that share one constructor signature. The type is captured by value
// because the functions run after this one has returned. dynamic_cast gives null for a missing
// view, so an item without one fails the check, while a view of a class derived from View passes.
template <class Data, class View>
ItemKind itemKind(const char *name, int type)
{
    return {name,
            [type] { return new Data(type, VyoXUuid(1, 0, 0, quint64(type)), 1, 4, Qt::black, QVector<qreal>{}); },
            [](BoardItemView *view) { return dynamic_cast<View *>(view) != nullptr; }};
}

// The data is a bare BaseItemData and gets no points, so the maker has to supply the path and the
// bounding rectangle. Moving the returned struct leaves the data object at the same address, so
// the view's pointer to it holds.
ViewedItem viewedItem(int type, const ViewMaker &makeView, const QVector<qreal> &dashes = {})
{
    ViewedItem item;
    item.data = std::make_unique<BaseItemData>(type, VyoXUuid(1, 0, 0, quint64(type)), 1, 4, Qt::black, dashes);
    item.view = makeView(item.data.get());
    item.data->setItemView(item.view);
    return item;
}

ItemViewObject *makeChalkView(BaseItemData *data)
{
    auto *view = new ItemViewChalk(data);
    view->setPath(lineThrough(kMiddleLine));
    view->setBoundingRect(kViewArea);
    return view;
}

ItemViewObject *makeMarkpenView(BaseItemData *data)
{
    auto *view = new ItemViewMarkpen(data);
    view->setLivePath(lineThrough(kMiddleLine));
    view->setBoundingRect(kViewArea);
    return view;
}

ItemViewObject *makePressureView(BaseItemData *data)
{
    auto *view = new ItemViewPressureLine(data);
    // The stroke is given as an outline polygon rather than a line: 180 by 8, centred on y 50,
    // over the same stretch as kMiddleLine.
    view->setPolygons({QPolygonF(QRectF(10, 46, 180, 8))});
    view->setBoundingRect(kViewArea);
    return view;
}

ItemViewObject *makeDistancePressureView(BaseItemData *data)
{
    auto *view = new ItemViewDistancePressureLine(data);
    view->setPolygons({QPolygonF(QRectF(10, 46, 180, 8))});
    view->setCentrePath(lineThrough(kMiddleLine));
    view->setBoundingRect(kViewArea);
    return view;
}

// Serves view classes that offer setPath and setShapeOutline; the straight line takes two end
// points instead and has its own maker. One path serves both as the painted shape and as the
// outline.
template <typename ShapeView>
ItemViewObject *makeShapeView(BaseItemData *data, const QPainterPath &path)
{
    auto *view = new ShapeView(data);
    view->setPath(path);
    view->setShapeOutline(path, 16);
    view->setBoundingRect(kViewArea);
    return view;
}

ItemViewObject *makeLineView(BaseItemData *data)
{
    auto *view = new ItemViewSimpleLine(data);
    view->setPoints(kMiddleLine.p1(), kMiddleLine.p2());
    view->setBoundingRect(kViewArea);
    return view;
}

QImage whiteRender(BoardSceneFixture &fixture, QGraphicsItem *item)
{
    return fixture.render(item, kViewArea, Qt::white);
}

QImage leftHalf(const QImage &picture)
{
    return picture.copy(0, 0, picture.width() / 2, picture.height());
}

// With an odd width the last column belongs to neither half.
QImage rightHalf(const QImage &picture)
{
    return picture.copy(picture.width() / 2, 0, picture.width() / 2, picture.height());
}

} // namespace

// Test data columns pass through QVariant, which needs the function type declared as a metatype.
// The macro has to stand at global scope, after the namespace is closed.
Q_DECLARE_METATYPE(ViewMaker)

// Item views: their lifetime tie to the item data, the erased state, and
// what each view class paints.
class TestItemViews : public QObject
{
    Q_OBJECT

private slots:
    void sceneDeletesTheViewFirst();
    void itemDataDeletesItsView();
    void secondBindingKeepsTheFirst();
    void viewWithoutItemData();
    void erasedState_data();
    void erasedState();
    void ellipseCentreMark_data();
    void ellipseCentreMark();
    void smallDashedEllipseIsSolid_data();
    void smallDashedEllipseIsSolid();
    void filledRectangleHitArea();
    void hiddenPolylineKeepsItsShape();
    void chalkShowsItsTexture();
    void markerIsTranslucent();
    void everyKindOfItemIsBuiltWithItsView();

private:
    // One scene serves the tests in turn. itemDataDeletesItsView expects it to be empty at its
    // end, so a test running earlier must not leave an item behind.
    BoardSceneFixture m_fixture;
};

// The scene owns an item once it is added, and clear() deletes it. The item data must notice: both
// getters turn null, later calls do not reach for the view, and the scene path comes back empty.
// The final reset would delete the view a second time if the data still held it.
void TestItemViews::sceneDeletesTheViewFirst()
{
    auto chalk = std::make_unique<ItemDataChalk>(ItemTypeChalk, VyoXUuid(1, 0, 0, 1), 1, 4, Qt::black,
                                                 QVector<qreal>{});
    QGraphicsItem *item = chalk->getGraphicsItem();
    QVERIFY(item);
    m_fixture.scene().addItem(item);
    m_fixture.scene().clear();
    QCOMPARE(chalk->getGraphicsItem(), nullptr);
    QCOMPARE(chalk->getItemView(), nullptr);
    chalk->setZValue(4);
    chalk->setPos(QPointF(1, 1));
    QCOMPARE(chalk->getScenePath(), QPainterPath());
    chalk.reset();
}

// The opposite order: the item goes first while its view is still in a scene. QPointer turns null
// when its object is destroyed, so the two pointers show that the view and its companion object
// are both deleted. Destroying a graphics item also takes it out of its scene, hence the empty
// list.
void TestItemViews::itemDataDeletesItsView()
{
    auto chalk = std::make_unique<ItemDataChalk>(ItemTypeChalk, VyoXUuid(1, 0, 0, 2), 1, 4, Qt::black,
                                                 QVector<qreal>{});
    auto *view = dynamic_cast<ItemViewChalk *>(chalk->getItemView());
    QVERIFY(view);
    const QPointer<QGraphicsObject> graphics(view);
    const QPointer<ItemViewBaseObj> companion = view->getBaseObj();
    m_fixture.scene().addItem(view);
    chalk.reset();
    QVERIFY(!companion);
    QVERIFY(!graphics);
    QVERIFY(m_fixture.scene().items().isEmpty());
}

void TestItemViews::secondBindingKeepsTheFirst()
{
    ViewedItem item = viewedItem(ItemTypeEllipse, [](BaseItemData *data) { return new ItemViewEllipse(data); });
    const QPointer<ItemViewBaseObj> first = item.view->getBaseObj();
    // This view lives on the stack and ends before item does, so if the second binding replaced
    // the first, item's view would be left pointing at a destroyed object.
    ItemViewEllipse other(nullptr);
    item.view->bindGraphicsObject(&other);
    QCOMPARE(item.view->getBaseObj(), first);
    QCOMPARE(item.view->getGraphicsItem(), static_cast<QGraphicsItem *>(item.view));
    QCOMPARE(item.data->getItemView(), static_cast<ItemViewBase *>(item.view));
}

void TestItemViews::viewWithoutItemData()
{
    auto data = std::make_unique<BaseItemData>(ItemTypeEllipse, VyoXUuid(1, 0, 0, 3), 7, 4, Qt::black,
                                               QVector<qreal>{});
    // Values that differ from the defaults, so an answer remembered from the data could not pass
    // for the fallback.
    data->setElementStatus(BaseItemData::LockAll);
    data->setOrigin(QPointF(5, 5));
    ItemViewEllipse *view = new ItemViewEllipse(data.get());
    QCOMPARE(view->getItemZValue(), 7);
    data.reset();

    // The view was never attached with setItemView, so deleting the data leaves it alive and it
    // needs an owner here.
    std::unique_ptr<ItemViewEllipse> orphan(view);
    QVERIFY(orphan->getItemId().isNull());
    QCOMPARE(orphan->getItemPos(), QPointF());
    QCOMPARE(orphan->getItemZValue(), 0);
    QVERIFY(!orphan->isItemLocked());
    // Without data the answer is true, unlike the other fallbacks, which are null, zero, false or
    // empty.
    QVERIFY(orphan->isItemModified());
    QCOMPARE(orphan->getItemFillColorValue(), quint32(0));
    QVERIFY(orphan->getItemErasedPath().isEmpty());
    orphan->setPath(ellipsePath(QRectF(20, 20, 100, 50)));
    orphan->setBoundingRect(kViewArea);
    QVERIFY(BoardSceneFixture::inkedPixels(whiteRender(m_fixture, orphan.get()), Qt::white) > 0);
}

void TestItemViews::erasedState_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<ViewMaker>("makeView");
    QTest::addColumn<bool>("leftInked");
    QTest::addColumn<bool>("rightInked");

    auto arc = [](BaseItemData *data) { return makeShapeView<ItemViewCircleArc>(data, lineThrough(kMiddleLine)); };
    auto polyline = [](BaseItemData *data) {
        return makeShapeView<ItemViewPolyline>(data, lineThrough(kMiddleLine));
    };
    auto ellipse = [](BaseItemData *data) {
        return makeShapeView<ItemViewEllipse>(data, ellipsePath(QRectF(10, 30, 180, 40)));
    };
    auto rectangle = [](BaseItemData *data) {
        return makeShapeView<ItemViewRectangle>(data, rectPath(QRectF(10, 30, 180, 40)));
    };
    // Strokes clip the erased area away, shapes hide whole, arcs and
    // polylines paint as usual.
    QTest::newRow("chalk") << int(ItemTypeChalk) << ViewMaker(makeChalkView) << false << true;
    QTest::newRow("marker") << int(ItemTypeMarkpen) << ViewMaker(makeMarkpenView) << false << true;
    QTest::newRow("pressure") << int(ItemTypePressureLine) << ViewMaker(makePressureView) << false << true;
    QTest::newRow("distance pressure") << int(ItemTypeTraceLine) << ViewMaker(makeDistancePressureView) << false
                                       << true;
    QTest::newRow("ellipse") << int(ItemTypeEllipse) << ViewMaker(ellipse) << false << false;
    QTest::newRow("rectangle") << int(ItemTypeRectangle) << ViewMaker(rectangle) << false << false;
    QTest::newRow("straight line") << int(ItemTypeSimpleLine) << ViewMaker(makeLineView) << false << false;
    QTest::newRow("arc") << int(ItemTypeCircleArc) << ViewMaker(arc) << true << true;
    QTest::newRow("polyline") << int(ItemTypePolyline) << ViewMaker(polyline) << true << true;
}

// The eraser has taken the left half; until it commits, the view shows what
// is left. A locked item is never in that state.
void TestItemViews::erasedState()
{
    QFETCH(int, type);
    QFETCH(ViewMaker, makeView);
    ViewedItem item = viewedItem(type, makeView);
    item.data->updateGeometry();
    item.data->setUseCache(true);
    // The erased area runs from x -10 to 100 and reaches past the top and bottom, so it covers
    // exactly the left half of the view area.
    item.data->unitePath(rectPath(QRectF(-10, -10, 110, 120)));

    const QImage erased = whiteRender(m_fixture, item.view);
    QFETCH(bool, leftInked);
    QCOMPARE(BoardSceneFixture::inkedPixels(leftHalf(erased), Qt::white) > 0, leftInked);
    QFETCH(bool, rightInked);
    QCOMPARE(BoardSceneFixture::inkedPixels(rightHalf(erased), Qt::white) > 0, rightInked);

    // The erased path has not been cleared, yet locking alone brings the whole item back in both
    // halves, hidden shapes included.
    item.data->setElementStatus(BaseItemData::LockAll);
    const QImage locked = whiteRender(m_fixture, item.view);
    QVERIFY(BoardSceneFixture::inkedPixels(leftHalf(locked), Qt::white) > 0);
    QVERIFY(BoardSceneFixture::inkedPixels(rightHalf(locked), Qt::white) > 0);
}

void TestItemViews::ellipseCentreMark_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("marked");

    // The sides may differ by 1 but not by 2, and one side must be longer than 2: 2 by 2 gets no
    // mark, 2.5 by 2 does. The item type decides as well, since the last row uses the same view
    // class with a rectangle type.
    QTest::newRow("round ellipse") << int(ItemTypeEllipse) << QSizeF(40, 40) << true;
    QTest::newRow("circle within 1") << int(ItemTypeCircle) << QSizeF(40, 41) << true;
    QTest::newRow("ellipse off by 2") << int(ItemTypeEllipse) << QSizeF(40, 42) << false;
    QTest::newRow("2 by 2") << int(ItemTypeEllipse) << QSizeF(2, 2) << false;
    QTest::newRow("just over 2") << int(ItemTypeEllipse) << QSizeF(2.5, 2) << true;
    QTest::newRow("not an ellipse item") << int(ItemTypeRectangle) << QSizeF(40, 40) << false;
}

// Only the cross can ink: the ellipse path is left empty.
void TestItemViews::ellipseCentreMark()
{
    QFETCH(int, type);
    QFETCH(QSizeF, size);
    ViewedItem item = viewedItem(type, [size](BaseItemData *data) {
        auto *view = new ItemViewEllipse(data);
        view->setBoundingRect(QRectF(QPointF(50, 30), size));
        return view;
    });
    const int inked = BoardSceneFixture::inkedPixels(whiteRender(m_fixture, item.view), Qt::white);
    QFETCH(bool, marked);
    QCOMPARE(inked > 0, marked);
}

void TestItemViews::smallDashedEllipseIsSolid_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("drawnSolid");

    // One narrow side is enough, even with the other at 60. The items are 4 wide, so twice the
    // width is 8, and 8 by 7 stays within that; 160 by 60 keeps its dashes.
    QTest::newRow("3 wide") << QRectF(50, 20, 3, 60) << true;
    QTest::newRow("within twice the width") << QRectF(50, 40, 8, 7) << true;
    QTest::newRow("large") << QRectF(20, 20, 160, 60) << false;
}

void TestItemViews::smallDashedEllipseIsSolid()
{
    QFETCH(QRectF, rect);
    auto withPath = [rect](BaseItemData *data) -> ItemViewObject * {
        auto *view = new ItemViewEllipse(data);
        view->setPath(ellipsePath(rect));
        view->setBoundingRect(rect);
        return view;
    };
    ViewedItem dashed = viewedItem(ItemTypeEllipse, withPath, {6, 7});
    ViewedItem solid = viewedItem(ItemTypeEllipse, withPath);
    // The two items differ in nothing but the dash pattern, so equal pictures mean that it had no
    // effect.
    const bool same = whiteRender(m_fixture, dashed.view) == whiteRender(m_fixture, solid.view);
    QFETCH(bool, drawnSolid);
    QCOMPARE(same, drawnSolid);
}

// A filled rectangle is hit inside the ellipse inscribed in it and on its
// outline, not in its corners; an empty one only on its outline.
void TestItemViews::filledRectangleHitArea()
{
    ItemDataRectangle rectangle(ItemTypeRectangle, VyoXUuid(1, 0, 0, 4), 1, 2, Qt::black, {});
    rectangle.startPoint(VyoXTabletPoint(QPointF(0, 0), 0, QPointF()));
    rectangle.addPoints({VyoXTabletPoint(QPointF(200, 100), 0, QPointF())});
    rectangle.updateGeometry();
    // Fetched once: its shape() has to follow the fill colour set later, without another
    // updateGeometry call.
    const QGraphicsItem *view = rectangle.getGraphicsItem();
    QVERIFY(view);
    QVERIFY(view->shape().contains(QPointF(0, 50)));
    QVERIFY(!view->shape().contains(QPointF(100, 50)));

    rectangle.setFillColor(0xff00ff00);
    QVERIFY(view->shape().contains(QPointF(100, 50)));
    QVERIFY(view->shape().contains(QPointF(0, 50)));
    // From the centre (100, 50) this point is 85 and 38 away. 0.85 squared plus 0.76 squared is
    // about 1.30, above 1 and so outside the ellipse. It also lies 15 and 12 from the nearest
    // edges, beyond the reach of the outline. The next point is its mirror image.
    QVERIFY(!view->shape().contains(QPointF(15, 12)));
    QVERIFY(!view->shape().contains(QPointF(185, 88)));
}

void TestItemViews::hiddenPolylineKeepsItsShape()
{
    ViewedItem item = viewedItem(ItemTypePolyline, [](BaseItemData *data) {
        return makeShapeView<ItemViewPolyline>(data, lineThrough(kMiddleLine));
    });
    auto *polyline = static_cast<ItemViewPolyline *>(item.view);
    // setShown stops the painting only. The bounding rectangle and hit shape stay, and showing the
    // item again needs no new path.
    polyline->setShown(false);
    QCOMPARE(BoardSceneFixture::inkedPixels(whiteRender(m_fixture, polyline), Qt::white), 0);
    QCOMPARE(polyline->boundingRect(), kViewArea);
    QVERIFY(polyline->shape().contains(QPointF(100, 50)));
    polyline->setShown(true);
    QVERIFY(BoardSceneFixture::inkedPixels(whiteRender(m_fixture, polyline), Qt::white) > 0);
}

void TestItemViews::chalkShowsItsTexture()
{
    // The item is blue, yet the picture must come out with red and blue at most 12 apart, so the
    // ink cannot be the item's own colour.
    ItemDataChalk chalk(ItemTypeChalk, VyoXUuid(1, 0, 0, 5), 1, 10, Qt::blue, {});
    chalk.startPoint(VyoXTabletPoint(QPointF(20, 50), 0, QPointF()));
    chalk.addPoints({VyoXTabletPoint(QPointF(180, 50), 0, QPointF())});
    chalk.updateGeometry();
    const QImage picture =
        m_fixture.render(chalk.getGraphicsItem(), kViewArea, Qt::black).convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    // The window stays 10 inside both ends of the stroke and takes 17 rows around y 50, 140 * 17 =
    // 2380 pixels in all. Black pixels count as background, so only the rest is checked, and more
    // than 1000 must remain.
    for (int x = 30; x < 170; ++x) {
        for (int y = 42; y <= 58; ++y) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel == qRgb(0, 0, 0))
                continue;
            ++inked;
            QVERIFY2(std::abs(qRed(pixel) - qBlue(pixel)) <= 12, qPrintable(QString::number(pixel, 16)));
        }
    }
    QVERIFY(inked > 1000);
}

// A solid marker shows a translucent centre line over a translucent body.
void TestItemViews::markerIsTranslucent()
{
    auto data = std::make_unique<BaseItemData>(ItemTypeMarkpen, VyoXUuid(1, 0, 0, 6), 1, 10, Qt::red,
                                               QVector<qreal>{});
    auto *view = new ItemViewMarkpen(data.get());
    data->setItemView(view);
    // The two parts are placed apart, the line around y 30 and the body from 60 to 80, so the
    // opacity of each is read without the other beneath it; y 50 between them must stay clear.
    view->setLivePath(lineThrough(QLineF(10, 30, 190, 30)));
    view->setBodyPath(rectPath(QRectF(10, 60, 180, 20)));
    view->setBoundingRect(kViewArea);
    // ARGB32 is not premultiplied, so red reads near 255 even where the alpha is low.
    const QImage picture = m_fixture.render(view, kViewArea, Qt::transparent).convertToFormat(QImage::Format_ARGB32);
    for (const QPoint &at : {QPoint(100, 30), QPoint(100, 70)}) {
        const QRgb pixel = picture.pixel(at);
        // An alpha of 89 out of 255 is about 35 percent opacity.
        QVERIFY2(std::abs(qAlpha(pixel) - 89) <= 2, qPrintable(QString::number(qAlpha(pixel))));
        QVERIFY(qRed(pixel) > 250 && qGreen(pixel) < 5);
    }
    QCOMPARE(qAlpha(picture.pixel(100, 50)), 0);
}

OCUVI_TEST_CLASS(TestItemViews)

void TestItemViews::everyKindOfItemIsBuiltWithItsView()
{
    // The type number alone does not settle the view: three entries share ItemTypePixmap and two
    // share ItemTypePressureLine, yet each expects its own view class. A circle is painted by the
    // ellipse view. The last two entries are spelled out because their constructors take other
    // arguments, and a shape group has no view at all.
    const ItemKind kinds[] = {
        itemKind<ItemDataAudio, ItemViewAudio>("audio", ItemTypeAudio),
        itemKind<ItemDataChalk, ItemViewChalk>("chalk", ItemTypeChalk),
        itemKind<ItemDataCircle, ItemViewEllipse>("circle", ItemTypeCircle),
        itemKind<ItemDataCircleArc, ItemViewCircleArc>("arc", ItemTypeCircleArc),
        itemKind<ItemDataDistancePressureLine, ItemViewDistancePressureLine>("distance pressure", ItemTypePressureLine),
        itemKind<ItemDataEllipse, ItemViewEllipse>("ellipse", ItemTypeEllipse),
        itemKind<ItemDataMarkpen, ItemViewMarkpen>("marker", ItemTypeMarkpen),
        itemKind<ItemDataPixmap, ItemViewPixmap>("picture", ItemTypePixmap),
        itemKind<ItemDataPixmapHomeworkRight, ItemViewPixmapCode>("mark", ItemTypePixmap),
        itemKind<ItemDataPolyline, ItemViewPolyline>("polyline", ItemTypePolyline),
        itemKind<ItemDataPressureLine, ItemViewPressureLine>("pressure", ItemTypePressureLine),
        itemKind<ItemDataRectangle, ItemViewRectangle>("rectangle", ItemTypeRectangle),
        itemKind<ItemDataSimpleLine, ItemViewSimpleLine>("line", ItemTypeSimpleLine),
        itemKind<ItemDataSkin, ItemViewSkin>("skin", ItemTypePixmap),
        itemKind<ItemDataTaskGood, ItemViewTaskGood>("stamp", ItemTypeTaskGood),
        itemKind<ItemDataText, ItemViewText>("text", ItemTypeText),
        itemKind<ItemDataTraceline, ItemViewTraceline>("pen", ItemTypeTraceLine),
        itemKind<ItemDataTriangle, ItemViewTriangle>("triangle", ItemTypeTriangle),
        itemKind<ItemDataVideo, ItemViewVideo>("video", ItemTypeVideo),
        {"page end", [] { return new ItemDataExtremePage(VyoXUuid(1, 0, 0, ItemTypeExtremePage)); },
         [](BoardItemView *view) { return dynamic_cast<ItemViewExtremePage *>(view) != nullptr; }},
        {"shape group", [] { return new ItemDataShapeGroup(ItemTypeShapeGroup, VyoXUuid(1, 0, 0, 20), 1, 4, Qt::black); },
         [](BoardItemView *view) { return view == nullptr; }},
    };
    // Each item is destroyed before the next is built. The first wrong kind ends the test, and its
    // name is in the message.
    for (const ItemKind &kind : kinds) {
        const std::unique_ptr<BaseItemData> item(kind.make());
        QVERIFY2(kind.isItsView(item->getItemView()), kind.name);
    }
}

#include "tst_itemviews.moc"
