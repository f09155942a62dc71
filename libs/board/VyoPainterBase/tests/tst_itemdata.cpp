/*
 * Exercises the data objects behind board items directly, without a board: position, pens, view
 * cache, contour points, lock bits and the check of incoming samples, and then a group that
 * derives its state from its members. Most cases build a bare item with one helper, change it
 * through its setters and read the result back. The group case works on one set of objects from
 * start to end, so each of its steps builds on the changes made before.
 */
#include "TestSuite.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/view/itemView/ItemViewPressureLine.h"

#include <QGraphicsItem>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace VyoPainterBase;

namespace {

// NaN compares false with everything, itself included, so a plain range check written as two
// comparisons can let it through. That is why it is tested apart from the infinite value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Items made here all carry the same id, which is fine while a test looks at one item at a time.
// The default of no dashes means a solid line.
std::unique_ptr<BaseItemData> plainItem(int type, int width = 4, const QVector<qreal> &dashes = {})
{
    return std::make_unique<BaseItemData>(type, VyoXUuid(1, 0, 0, 1), 3, width, Qt::red, dashes);
}

} // namespace

// What every item shares: geometry, pens, cache, lock word and sample checks.
class TestBaseItemData : public QObject
{
    Q_OBJECT

private slots:
    void nanPositionsChangeNothing();
    void pensMeasureDashesInWidths();
    void dashedFollowsThePattern();
    void cacheModeByType_data();
    void cacheModeByType();
    void contourPoints();
    void lockWord_data();
    void lockWord();
    void validPoints_data();
    void validPoints();
    void shapeGroupFollowsItsMembers();
};

void TestBaseItemData::nanPositionsChangeNothing()
{
    auto item = plainItem(ItemTypeChalk);
    // Setting the origin moves the position along with it, while setPos further down moves the
    // position alone and leaves the origin at (10, 20).
    item->setOrigin(QPointF(10, 20));
    // One NaN coordinate rejects the whole point; the valid 5 is not taken over either.
    item->setOrigin(QPointF(kNaN, 5));
    QCOMPARE(item->getOrigin(), QPointF(10, 20));
    QCOMPARE(item->pos(), QPointF(10, 20));
    item->setPos(QPointF(30, 40));
    item->setPos(QPointF(5, kNaN));
    QCOMPARE(item->pos(), QPointF(30, 40));
    QCOMPARE(item->getOrigin(), QPointF(10, 20));
}

// The painted dash lengths are the pattern's, whatever the width.
void TestBaseItemData::pensMeasureDashesInWidths()
{
    auto item = plainItem(ItemTypeChalk, 4, {8, 4});
    const QPen dashed = item->createPen(1);
    QCOMPARE(dashed.style(), Qt::CustomDashLine);
    // Qt measures dash patterns in pen widths, so the stored lengths are divided by the width: 8 /
    // 4 = 2 and 4 / 4 = 1.
    QCOMPARE(dashed.dashPattern(), (QVector<qreal>{2, 1}));
    QCOMPARE(dashed.capStyle(), Qt::SquareCap);
    QCOMPARE(dashed.width(), 4);
    const QPen solid = item->createPen(0);
    QCOMPARE(solid.style(), Qt::SolidLine);
    QCOMPARE(solid.capStyle(), Qt::RoundCap);
    QCOMPARE(solid.joinStyle(), Qt::RoundJoin);
    // Without an argument the pen follows the item's own pattern; 1 and 0 above force dashed and
    // solid.
    QCOMPARE(item->createPen().style(), Qt::CustomDashLine);

    auto hairline = plainItem(ItemTypeChalk, 0, {8, 4});
    // A width of 0 cannot be divided by, so the lengths go into the pen unchanged.
    QCOMPARE(hairline->createPen(1).dashPattern(), (QVector<qreal>{8, 4}));
}

void TestBaseItemData::dashedFollowsThePattern()
{
    auto item = plainItem(ItemTypeChalk, 4, {8, 4});
    QCOMPARE(item->isDashed(), 1);
    // An empty pattern is what makes an item solid; there is no separate flag to keep in step.
    item->setDashPattern({});
    QCOMPARE(item->isDashed(), 0);
    QCOMPARE(item->createPen().style(), Qt::SolidLine);
    item->setDashPattern({3, 3});
    QCOMPARE(item->isDashed(), 1);
}

void TestBaseItemData::cacheModeByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("deviceCacheWhenOff");

    QTest::newRow("pen stroke") << int(ItemTypeTraceLine) << true;
    QTest::newRow("pressure stroke") << int(ItemTypePressureLine) << true;
    QTest::newRow("marker") << int(ItemTypeMarkpen) << false;
    QTest::newRow("chalk") << int(ItemTypeChalk) << false;
}

// Erasing switches caching off; only pen and pressure strokes get their
// device cache back afterwards.
void TestBaseItemData::cacheModeByType()
{
    QFETCH(int, type);
    auto item = plainItem(type);
    auto *view = new ItemViewPressureLine(item.get());
    item->setItemView(view);
    view->setBoundingRect(QRectF(0, 0, 40, 30));
    // Starts from a device cache so that the switch to no caching can be seen. It also shows that
    // the mode from before is not simply restored, since marker and chalk stay uncached at the
    // end.
    view->setCacheMode(QGraphicsItem::DeviceCoordinateCache);

    item->setUseCache(true);
    QVERIFY(item->isUseCache());
    QCOMPARE(view->cacheMode(), QGraphicsItem::NoCache);
    item->setUseCache(false);
    QVERIFY(!item->isUseCache());
    QFETCH(bool, deviceCacheWhenOff);
    QCOMPARE(view->cacheMode(), deviceCacheWhenOff ? QGraphicsItem::DeviceCoordinateCache
                                                                  : QGraphicsItem::NoCache);
}

void TestBaseItemData::contourPoints()
{
    // A text has no contour points at all, so callers have to cope with an empty list.
    QVERIFY(plainItem(ItemTypeText)->getContourPoints().isEmpty());

    auto item = plainItem(ItemTypePixmap);
    item->setOrigin(QPointF(10, 20));
    item->setBoundSize(30, 40);
    const QVector<ContourPointPair> pairs = item->getContourPoints();
    // The corners run clockwise from the top left: origin (10, 20) plus size 30 x 40 gives (40,
    // 60) as the opposite corner. Each index is the place in this order and is the same in the box
    // point and the scene point.
    const QVector<QPointF> clockwise = {{10, 20}, {40, 20}, {40, 60}, {10, 60}};
    QCOMPARE(pairs.size(), 4);
    for (int index = 0; index < 4; ++index) {
        QCOMPARE(pairs.at(index).boxPoint.index(), index);
        QCOMPARE(pairs.at(index).scenePoint.index(), index);
        QCOMPARE(QPointF(pairs.at(index).boxPoint.x(), pairs.at(index).boxPoint.y()), clockwise.at(index));
    }
    QCOMPARE(item->center(), QPointF(25, 40));
}

// The status is a set of bits: 1 locks the item and 2 locks its size, independently of each other.
// Bit 4 affects neither answer.
void TestBaseItemData::lockWord_data()
{
    QTest::addColumn<uint>("status");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("sizeLocked");

    QTest::newRow("none") << 0u << false << false;
    QTest::newRow("locked") << 1u << true << false;
    QTest::newRow("size locked") << 2u << false << true;
    QTest::newRow("both") << 3u << true << true;
    QTest::newRow("plain stroke only") << 4u << false << false;
}

void TestBaseItemData::lockWord()
{
    auto item = plainItem(ItemTypeChalk);
    QFETCH(uint, status);
    item->setElementStatus(status);
    QFETCH(bool, locked);
    QCOMPARE(item->isLocked(), locked);
    QFETCH(bool, sizeLocked);
    QCOMPARE(item->isSizeLocked(), sizeLocked);
}

void TestBaseItemData::validPoints_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("valid");

    // The limit itself is still valid, on both axes and with either sign; half a unit more is not.
    QTest::newRow("at the limit") << QPointF(20000000.0, -20000000.0) << true;
    QTest::newRow("past the limit") << QPointF(20000000.5, 0) << false;
    QTest::newRow("past the negative limit") << QPointF(0, -20000000.5) << false;
    QTest::newRow("NaN") << QPointF(kNaN, 0) << false;
    QTest::newRow("infinite") << QPointF(0, kInfinity) << false;
}

void TestBaseItemData::validPoints()
{
    QFETCH(QPointF, point);
    QFETCH(bool, valid);
    auto item = plainItem(ItemTypeChalk);
    QCOMPARE(item->isValidPoint(point), valid);
    // A tablet sample is judged by its position in the same way as a bare point.
    QCOMPARE(item->isValidSample(VyoXTabletPoint(point, 0, QPointF())), valid);
}

// A group takes its place, lock and (for an ellipse) turn from its members;
// an arc member never places it.
void TestBaseItemData::shapeGroupFollowsItsMembers()
{
    // The group is given plain pointers to these local objects. They are declared before the
    // groups and so are destroyed after them.
    BaseItemData arc(ItemTypeCircleArc, VyoXUuid(1, 0, 0, 2), 1, 2, Qt::black, {});
    ItemDataChalk stroke(ItemTypeChalk, VyoXUuid(1, 0, 0, 3), 2, 2, Qt::black, {});
    stroke.startPoint(VyoXTabletPoint(QPointF(50, 40), 0, QPointF()));
    stroke.addPoints(
        {VyoXTabletPoint(QPointF(80, 90), 0, QPointF()), VyoXTabletPoint(QPointF(60, 95), 0, QPointF())});
    // The group reads the stroke's place, so the geometry has to be brought up to date once the
    // points are in.
    stroke.updateGeometry();

    ItemDataShapeGroup group(ItemTypeShapeGroup, VyoXUuid(1, 0, 0, 4), 3, 2, Qt::black);
    group.setShapeInfo(ItemDataShapeGroup::kShapeEllipse, 10, 100, 30, 55, 0, {ContourPoint(1, 5, 5, 0)});
    group.setItems({&arc, &stroke});
    QVERIFY(stroke.isInShapeGroup() && stroke.getShapeGroup() == &group);
    // Each coordinate is the smaller of the shape info (10, 100) and the stroke's top left (50,
    // 40), which gives (10, 40). The arc lies at the origin and would have pulled the group to (0,
    // 0) if it counted.
    QCOMPARE(group.pos(), QPointF(10, 40));
    const QVector<ContourPointPair> keys = group.getContourPoints();
    QCOMPARE(keys.size(), 1);
    // Key points are stored relative to the group: (5, 5) added to the position (10, 40) gives
    // (15, 45).
    QCOMPARE(QPointF(keys.first().boxPoint.x(), keys.first().boxPoint.y()), QPointF(15, 45));

    // Moving a member moves the group with no further call, as its position follows the members.
    stroke.setPos(QPointF(0, 20));
    QCOMPARE(group.pos(), QPointF(0, 20));

    QVERIFY(!group.isLocked());
    // One locked member is enough to lock the group.
    stroke.setElementStatus(BaseItemData::LockAll);
    QVERIFY(group.isLocked());

    arc.setRotation(30);
    group.setRotationAngle(12);
    // For an ellipse the turn of the arc member wins over the 12 set on the group itself.
    QCOMPARE(group.getRotationAngle(), 30.0f);

    // An arrow is placed by its two-point members only.
    ItemDataShapeGroup arrow(ItemTypeShapeGroup, VyoXUuid(1, 0, 0, 5), 3, 2, Qt::black);
    arrow.setShapeInfo(ItemDataShapeGroup::kShapeArrow, 7, 8, 1, 1, 0, {});
    // The stroke has three points, so it does not place the arrow, which stays at the (7, 8) of
    // its shape info. If it counted, its x of 0 would pull the arrow to the left.
    arrow.setItems({&stroke});
    QCOMPARE(arrow.pos(), QPointF(7, 8));
}

OCUVI_TEST_CLASS(TestBaseItemData)

#include "tst_itemdata.moc"
