/*
 * Computes the point lists that a resize command carries for each stage of a scale gesture.
 * addBeginEntries must run first, because it stores the scene points by item id in m_begin, and
 * addScaledEntries scales from that store and not from the last result, so rounding and repeated
 * factors do not build up over the gesture. For each item scaledPoints picks a way by item type
 * and by m_rule, and addScaledEntry checks the result before it goes into the command. Nothing
 * clears the stored points or the line anchor, so each gesture needs its own object.
 */
#include "ItemScaleGeometry.h"

#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/utils/ItemPointsResize.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace VyoPainterBase {

namespace {

QVector<VyoXTabletPoint> stampedSamples(const QVector<QPointF> &points)
{
    return ItemPointsResize::tabletPoints(points);
}

QVector<VyoXTabletPoint> pictureBox(const QVector<QPointF> &points)
{
    // The second sample is the size of the box, not its far corner: points spanning (10, 20) to
    // (110, 70) give the samples (10, 20) and (100, 50). Code that reads these two as a diagonal
    // gets a wrong box.
    const QRectF box = QPolygonF(points).boundingRect();
    return stampedSamples({box.topLeft(), QPointF(box.width(), box.height())});
}

bool isShape(int itemType)
{
    return itemType == ItemTypeRectangle || itemType == ItemTypeCircle || itemType == ItemTypeEllipse
        || itemType == ItemTypeTriangle;
}

} // namespace

bool ItemScaleGeometry::isShapeGroup(const BaseItemData &item)
{
    // A group marks itself a shape member; its members are in the group.
    return item.isShapeMember() || item.isInShapeGroup();
}

bool ItemScaleGeometry::takesPart(const BaseItemData &item)
{
    const int type = item.getItemType();
    const bool kind = isShape(type) || type == ItemTypeSimpleLine || type == ItemTypePixmap
        || type == ItemTypeCircleArc;
    return kind && !isShapeGroup(item);
}

QVector<VyoXTabletPoint> ItemScaleGeometry::presentGeometry(const BaseItemData &item)
{
    const QVector<QPointF> points = item.getScenePoints();
    return item.getItemType() == ItemTypePixmap ? pictureBox(points) : stampedSamples(points);
}

void ItemScaleGeometry::addBeginEntries(CommandChangeSize &command, const QList<QPointer<BaseItemData>> &items)
{
    for (const QPointer<BaseItemData> &item : items) {
        if (!item || !takesPart(*item))
            continue;
        // Arcs are stored here too but get no entry, at this stage or at a later one.
        m_begin.insert(item->getId(), item->getScenePoints());
        if (item->getItemType() != ItemTypeCircleArc)
            command.addItem(item->getId(), item->getItemType(), presentGeometry(*item));
    }
}

void ItemScaleGeometry::addScaledEntries(CommandChangeSize &command, const QList<QPointer<BaseItemData>> &items,
                                         double factor, const QPointF &pen, const QRectF &visibleArea, bool commit)
{
    for (const QPointer<BaseItemData> &item : items) {
        if (item && takesPart(*item))
            addScaledEntry(command, *item, factor, pen, visibleArea, commit);
    }
}

void ItemScaleGeometry::addScaledEntry(CommandChangeSize &command, BaseItemData &item, double factor,
                                       const QPointF &pen, const QRectF &visibleArea, bool commit)
{
    if (item.getItemType() == ItemTypeCircleArc)
        return;
    const auto begin = m_begin.constFind(item.getId());
    QVector<VyoXTabletPoint> points;
    if (begin != m_begin.constEnd() && !begin->isEmpty())
        points = scaledPoints(item, *begin, factor, pen, visibleArea, commit);
    // std::all_of is true for an empty list, so the emptiness test has to come first. One bad
    // point rejects the whole result; the item still gets an entry, which then leaves its geometry
    // as it is.
    const bool valid = !points.isEmpty()
        && std::all_of(points.cbegin(), points.cend(),
                       [&item](const VyoXTabletPoint &point) { return item.isValidPoint(point.pos()); });
    command.addItem(item.getId(), item.getItemType(), valid ? points : presentGeometry(item));
}

QVector<VyoXTabletPoint> ItemScaleGeometry::scaledPoints(BaseItemData &item, const QVector<QPointF> &begin,
                                                         double factor, const QPointF &pen,
                                                         const QRectF &visibleArea, bool commit)
{
    const int type = item.getItemType();
    if (type == ItemTypePixmap)
        return ItemPointsResize::scaleTabletPointsAboutCenter(factor, begin, kPictureMinWidth);
    if (type == ItemTypeSimpleLine)
        return m_rule == Rule::Pinch ? scaledLine(factor, begin) : buildLinePoints(pen, begin);
    // Pictures and lines have returned by now, so commit matters to the closed shapes alone: until
    // it is set, their entries repeat the begin geometry whatever the factor is.
    if (!commit)
        return stampedSamples(begin);
    const QVector<VyoXTabletPoint> scaled = ItemPointsResize::scaleTabletPointsUniform(factor, begin, kShapeMinWidth);
    if (m_rule == Rule::Pinch)
        return scaled;
    QPolygonF outline;
    for (const VyoXTabletPoint &point : scaled)
        outline.append(point.pos());
    // A dragged shape stops at the last size the visible area holds.
    return visibleArea.contains(outline.boundingRect()) ? scaled : presentGeometry(item);
}

QVector<VyoXTabletPoint> ItemScaleGeometry::buildLinePoints(const QPointF &pen, const QVector<QPointF> &beginPoints)
{
    if (beginPoints.isEmpty())
        return {};
    // The end is picked on the first call and then kept, since a new choice on each move would
    // make the line flip over once the pen passed its middle. With ends at (0, 0) and (100, 0) and
    // the pen at (90, 0), the distances are 90 and 10, so (0, 0) stays fixed.
    if (!m_anchorChosen) {
        const double first = QLineF(pen, beginPoints.first()).length();
        const double last = QLineF(pen, beginPoints.last()).length();
        m_lineAnchor = first > last ? beginPoints.first() : beginPoints.last();
        m_anchorChosen = true;
    }
    return stampedSamples({m_lineAnchor, pen});
}

QVector<VyoXTabletPoint> ItemScaleGeometry::scaledLine(double factor, const QVector<QPointF> &beginPoints)
{
    // The empty result makes addScaledEntry fall back to the present geometry.
    if (beginPoints.size() < 2 || !std::isfinite(factor))
        return {};
    const QLineF line(beginPoints.first(), beginPoints.last());
    const QPointF middle = line.center();
    double scale = std::fabs(factor);
    // Raises the scale so that the line ends up exactly at the minimum: a length of 10 with factor
    // 0.5 would give 5, so the scale becomes 16 / 10 = 1.6. A line of length zero skips this,
    // which avoids the division by zero, and keeps both ends on its middle.
    if (line.length() > 0 && scale * line.length() < kShapeMinWidth)
        scale = kShapeMinWidth / line.length();
    return stampedSamples({middle + (line.p1() - middle) * scale, middle + (line.p2() - middle) * scale});
}

void ItemScaleGeometry::reportScaleEvent(QPointer<BoardControl> controller, int eventId,
                                         const QList<QPointer<BaseItemData>> &items)
{
    QMap<QString, QVariant> values;
    // The size of the list decides, null entries included. A single null item, or a group member
    // whose group is gone, matches no value, and the event is then sent with an empty map.
    if (items.size() > 1) {
        values.insert(QStringLiteral("itemType"), 255u);
    } else if (items.size() == 1 && items.first() && !isShapeGroup(*items.first())) {
        values.insert(QStringLiteral("itemType"), uint(items.first()->getItemType()));
    } else if (items.size() == 1 && items.first()) {
        BaseItemData *item = items.first();
        const ItemDataShapeGroup *group = qobject_cast<ItemDataShapeGroup *>(item);
        // The item may be a member and not the group itself, so the group is then asked from it.
        if (!group)
            group = item->getShapeGroup();
        if (group)
            values.insert(QStringLiteral("shapeCode"), int(group->getShapeType()));
    }
    const QPointer<VyoInterfaceMngr> services = controller ? controller->getInterfaceMngr() : nullptr;
    if (VyoMix *mix = services ? services->getMixMngr() : nullptr)
        mix->trackEvent(VyoEventTrackType(eventId), values);
}

} // namespace VyoPainterBase
