/*
 * Holds the strokes that make up one shape and answers for them as a unit: its rectangle, locks
 * and position come from its members. setItems binds the members and marks the offset stale;
 * updateOffset works it out again at the next call to pos() or getContourPoints(). Key points are
 * kept relative to that offset. The group does not own its members: it holds guarded pointers, so
 * a deleted member reads as null.
 */
#include "ItemDataShapeGroup.h"

#include "VyoPainterBase/interface/BoardEnums.h"

#include <QDataStream>
#include <QDebug>
#include <QPolygonF>

namespace VyoPainterBase {

ItemDataShapeGroup::ItemDataShapeGroup(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                       const QColor &color)
    : BaseItemData(itemType, id, zValue, lineWidth, color, {})
{
    // The group counts as a member of itself, which is why the loops over members compare each one
    // with this.
    setShapeGroup(this);
    setShapeMember(true);
}

QRectF ItemDataShapeGroup::boundingRect() const
{
    QRectF rect;
    for (const QPointer<BaseItemData> &member : m_members) {
        // Without the comparison, a group found in its own list would call itself without end.
        if (member && member != this)
            rect = rect.united(member->boundingRect());
    }
    return rect;
}

void ItemDataShapeGroup::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << m_shapeType << float(normalizeX(m_offsetX, pageWidth)) << float(normalizeY(m_offsetY, boardHeight))
        << float(normalizeX(m_shapeWidth, pageWidth)) << float(normalizeY(m_shapeHeight, boardHeight))
        << float(getRotation()) << quint8(getLineWidth()) << m_shapeFlag << getLineColorValue()
        << getFillColorValue();
    // The key point count is one byte: no more points follow than it says.
    const int keyCount = qMin(m_keyPoints.size(), 255);
    out << quint8(keyCount);
    for (int index = 0; index < keyCount; ++index) {
        const ContourPoint &point = m_keyPoints.at(index);
        out << quint8(point.isVertex() ? 1 : 0) << float(normalizeX(point.x(), pageWidth))
            << float(normalizeY(point.y(), boardHeight));
    }
    // The indexes are those last given to setMemberIndexes, not derived from m_members, so they
    // have to be set before the record is written.
    out << quint16(m_memberIndexes.size());
    for (quint16 memberIndex : m_memberIndexes)
        out << memberIndex;
}

QVector<ContourPointPair> ItemDataShapeGroup::getContourPoints() const
{
    // Key points are relative, so the offset must be current first: an offset of (100, 50) and a
    // key point of (20, 5) give (120, 55). Box and scene point are the same.
    updateOffset();
    if (m_members.isEmpty())
        return {};
    QVector<ContourPointPair> pairs;
    for (const ContourPoint &key : m_keyPoints) {
        ContourPointPair pair;
        const float x = float(m_offsetX + key.x());
        const float y = float(m_offsetY + key.y());
        pair.boxPoint = ContourPoint(key.kind(), x, y, key.index());
        pair.scenePoint = pair.boxPoint;
        pairs.append(pair);
    }
    return pairs;
}

bool ItemDataShapeGroup::isLocked() const
{
    // One locked member locks the whole group.
    for (const QPointer<BaseItemData> &member : m_members) {
        if (member && member != this && member->isLocked())
            return true;
    }
    return false;
}

bool ItemDataShapeGroup::isSizeLocked() const
{
    for (const QPointer<BaseItemData> &member : m_members) {
        if (member && member != this && member->isSizeLocked())
            return true;
    }
    return false;
}

QPointF ItemDataShapeGroup::pos() const
{
    updateOffset();
    return QPointF(m_offsetX, m_offsetY);
}

void ItemDataShapeGroup::setShapeInfo(quint16 shapeType, double offsetX, double offsetY, double shapeWidth,
                                      double shapeHeight, quint8 shapeFlag, const QVector<ContourPoint> &keyPoints)
{
    // This does not touch the dirty flag. While the flag is set, the offset stored here can still
    // be replaced by the one computed from the members.
    m_shapeType = shapeType;
    m_offsetX = float(offsetX);
    m_offsetY = float(offsetY);
    m_shapeWidth = shapeWidth;
    m_shapeHeight = shapeHeight;
    m_shapeFlag = shapeFlag;
    m_keyPoints = keyPoints;
}

void ItemDataShapeGroup::setItems(const QList<QPointer<BaseItemData>> &items)
{
    m_offsetDirty = true;
    m_members.clear();
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        if (item == this) {
            item->setShapeGroup(this);
            continue;
        }
        // A group binds strokes: another group, or a member of another
        // group, would be written by neither and lost at the next save.
        const ItemDataShapeGroup *other = item->getShapeGroup();
        // An item already bound to this group passes the test, so the same members can be set
        // again.
        if (item->getItemType() == ItemTypeShapeGroup || (item->isInShapeGroup() && other && other != this)) {
            qInfo() << "shape group" << getId().toString() << "leaves out" << item->getId().toString();
            continue;
        }
        // Both marks are needed: the test above looks at the flag and the group pointer together
        // when another group tries to take the item.
        item->setShapeGroup(this);
        item->setInShapeGroup(true);
        m_members.append(item);
    }
}

void ItemDataShapeGroup::setRotationAngle(float angle)
{
    m_rotationAngle = angle;
    setRotation(angle);
}

float ItemDataShapeGroup::getRotationAngle() const
{
    if (m_shapeType != kShapeEllipse)
        return m_rotationAngle;
    // An ellipse without members, or whose first member has been deleted, reports an angle of 0.
    const BaseItemData *first = m_members.isEmpty() ? nullptr : m_members.first().data();
    return first ? float(first->getRotation()) : 0.0f;
}

void ItemDataShapeGroup::updateOffset() const
{
    // The result is cached in mutable fields so that const readers can refresh it; whoever moves a
    // member must call setDirty(true) or the old offset stays.
    if (!m_offsetDirty)
        return;
    for (int position = 0; position < m_members.size(); ++position) {
        const BaseItemData *member = m_members.at(position);
        // An arc member never places the group: its points are not the shape's.
        if (!member || member->getItemType() == ItemTypeCircleArc)
            continue;
        const QVector<QPointF> points = member->getScenePoints();
        if (m_shapeType == kShapeArrow) {
            // In an arrow only members with exactly two points place the group, and a later one
            // replaces the result of an earlier one.
            if (points.size() == 2) {
                const QPointF topLeft = QPolygonF(points).boundingRect().topLeft();
                m_offsetX = float(topLeft.x());
                m_offsetY = float(topLeft.y());
            }
            continue;
        }
        const QPointF topLeft = QPolygonF(points).boundingRect().topLeft();
        // The first member overwrites the stale offset and later ones can only lower it: corners
        // (30, 40) and (10, 60) give (10, 40).
        if (position == 0) {
            m_offsetX = float(topLeft.x());
            m_offsetY = float(topLeft.y());
        } else {
            m_offsetX = qMin(m_offsetX, float(topLeft.x()));
            m_offsetY = qMin(m_offsetY, float(topLeft.y()));
        }
    }
    m_offsetDirty = false;
}

} // namespace VyoPainterBase
