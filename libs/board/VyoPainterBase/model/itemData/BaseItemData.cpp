/*
 * Keeps an item's geometry, pen and stacking, and passes changes on to its view's graphics item
 * when there is one. Samples stay where they were drawn; a move changes only the position, and
 * position minus origin is the displacement that the view and the scene-point methods apply.
 * Saving runs from writeCommon through writeRecords, which puts the members of a group ahead of
 * it, to writeOwnRecords, which calls the virtual writeData once for each piece of a long item.
 * The piece number travels in a field, so a body must take its points through recordPointRange.
 */
#include "BaseItemData.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/BoardItemView.h"
#include "VyoPainterBase/model/itemData/ItemViewBaseObj.h"

#include <QDataStream>
#include <QDateTime>
#include <QGraphicsItem>
#include <QPainterPathStroker>

#include <cmath>

namespace VyoPainterBase {

namespace {

// Both record scale factors are 1: coordinates are stored as fractions.
const float kRecordScale = 1.0f;

// Cuts the fraction and clamps: 3.9 gives 3, -2 gives 0, 300 gives 255. NaN and infinities are
// sorted out first, as bounding or converting NaN gives no usable byte.
quint8 dashByte(qreal value)
{
    if (!std::isfinite(value))
        return 0;
    return quint8(qBound(0.0, std::trunc(value), 255.0));
}

} // namespace

BaseItemData::BaseItemData(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                           const QVector<qreal> &dashPattern)
    : m_lineColor(color)
    , m_lineWidth(lineWidth)
    , m_id(id)
    , m_itemType(itemType)
    , m_dashed(dashPattern.isEmpty() ? 0 : 1)
    , m_dashPattern(dashPattern)
    , m_zValue(zValue)
{
}

BaseItemData::~BaseItemData()
{
    // The QPointer reads null if the view's companion was destroyed earlier, and deleting null
    // does nothing.
    delete m_view.data();
}

QRectF BaseItemData::boundingRect() const
{
    const QGraphicsItem *item = getGraphicsItem();
    return item ? item->sceneBoundingRect() : QRectF();
}

void BaseItemData::setPos(const QPointF &position)
{
    if (std::isnan(position.x()) || std::isnan(position.y()))
        return;
    if (m_isInShapeGroup) {
        if (ItemDataShapeGroup *group = getShapeGroup())
            group->setDirty(true);
    }
    // Stored before the view is looked up, so an item without a view still knows its position.
    m_position = position;
    QGraphicsItem *item = getGraphicsItem();
    if (!item)
        return;
    // The area before the move is taken first and then united with the area after it, so a repaint
    // of the cached rectangle also covers the place the item left.
    m_cachedRect = boundingRect();
    // The graphics item is placed by displacement, not by position: with origin (100, 50) and
    // position (130, 50) it stands at (30, 0).
    item->setPos(position - m_origin);
    m_cachedRect = m_cachedRect.united(boundingRect());
}

void BaseItemData::setZValue(int zValue)
{
    m_zValue = zValue;
    if (BoardItemView *view = getItemView())
        view->setViewZValue(zValue);
}

void BaseItemData::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    Q_UNUSED(shapeSaveFlag)
    Q_UNUSED(pageWidth)
    Q_UNUSED(boardHeight)
    out.setByteOrder(QDataStream::BigEndian);
    // Each body gets a new stream, whose default is double precision; without this line every
    // float would take 8 bytes. The base adds no bytes itself, and an item whose body stays empty
    // gets no record.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

void BaseItemData::setUseCache(bool on)
{
    if (on == bool(m_useCache))
        return;
    if (QGraphicsItem *item = getGraphicsItem()) {
        if (on) {
            item->setCacheMode(QGraphicsItem::NoCache);
        } else if (m_itemType == ItemTypeTraceLine || m_itemType == ItemTypePressureLine) {
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache, item->sceneBoundingRect().size().toSize());
        }
    }
    m_useCache = on;
}

QPen BaseItemData::createPen(int dashed) const
{
    const QColor color = getLineColor();
    if (!dashed)
        return QPen(color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen pen(color, m_lineWidth, Qt::CustomDashLine, Qt::SquareCap, Qt::RoundJoin);
    // A pen measures its dashes in pen widths; a zero width paints one pixel.
    const qreal unit = qMax(1, m_lineWidth);
    // The stored pattern is in absolute lengths: 8 and 4 at width 4 become 2 and 1, which the pen
    // multiplies back to 8 and 4.
    QVector<qreal> pattern;
    pattern.reserve(m_dashPattern.size());
    for (qreal value : m_dashPattern)
        pattern.append(value / unit);
    pen.setDashPattern(pattern);
    return pen;
}

QList<QPointer<BaseItemData>> BaseItemData::eraseByPath(QPointer<BoardControl> controller,
                                                        const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    Q_UNUSED(eraserPath)
    erased = false;
    return {};
}

QVector<ContourPointPair> BaseItemData::getContourPoints() const
{
    if (m_itemType == ItemTypeText)
        return {};
    // Pairs each corner of the unrotated box, made of position and bound size, with the same
    // corner of the view's upright scene rectangle. Without a view the scene corners are all (0,
    // 0).
    const QRectF box(m_position, QSizeF(m_boundWidth, m_boundHeight));
    const QRectF scene = boundingRect();
    const QPointF boxCorners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    const QPointF sceneCorners[] = {scene.topLeft(), scene.topRight(), scene.bottomRight(), scene.bottomLeft()};
    QVector<ContourPointPair> pairs;
    for (int index = 0; index < 4; ++index) {
        ContourPointPair pair;
        pair.boxPoint = ContourPoint(0, float(boxCorners[index].x()), float(boxCorners[index].y()), index);
        pair.scenePoint = ContourPoint(0, float(sceneCorners[index].x()), float(sceneCorners[index].y()), index);
        pairs.append(pair);
    }
    return pairs;
}

QVector<VyoXTabletPoint> BaseItemData::filterPoint(const VyoXTabletPoint &sample, int modifiers)
{
    Q_UNUSED(modifiers)
    return {sample};
}

void BaseItemData::setRotation(double degrees)
{
    m_rotation = degrees;
    QGraphicsItem *item = getGraphicsItem();
    if (!item)
        return;
    const QRectF before = item->sceneBoundingRect();
    // The turning point is the centre of the view's local rectangle and must be set before the
    // angle, or the item would swing around its former point. The angle is kept even without a
    // view; finishGeometry applies it later.
    item->setTransformOriginPoint(item->boundingRect().center());
    item->setRotation(degrees);
    m_cachedRect = before.united(item->sceneBoundingRect());
}

QPointF BaseItemData::center() const
{
    return pos() + QPointF(m_boundWidth / 2.0, m_boundHeight / 2.0);
}

void BaseItemData::setId(const VyoXUuid &id)
{
    // Stored before the signal, so that a connected slot already reads the new id. The signal is
    // sent even when the id is the same.
    m_id = id;
    emit signalChangeId();
}

void BaseItemData::setDashPattern(const QVector<qreal> &pattern)
{
    m_dashPattern = pattern;
    m_dashed = pattern.isEmpty() ? 0 : 1;
}

void BaseItemData::setItemView(BoardItemView *view)
{
    if (view)
        m_view = view->getBaseObj();
}

void BaseItemData::makeView(ViewKind kind)
{
    setItemView(BoardItemViewMaker::make(kind, *this));
}

BoardItemView *BaseItemData::getItemView() const
{
    return m_view ? m_view->getItemView() : nullptr;
}

QGraphicsItem *BaseItemData::getGraphicsItem() const
{
    return m_view ? m_view->getGraphicsItem() : nullptr;
}

// Position and origin become equal, so the displacement drops to zero and the samples count as
// lying where they are. The graphics item itself is not moved here.
void BaseItemData::setOrigin(const QPointF &origin)
{
    if (std::isnan(origin.x()) || std::isnan(origin.y()))
        return;
    m_position = origin;
    m_origin = origin;
}

void BaseItemData::setBoundSize(double width, double height)
{
    m_boundWidth = width;
    m_boundHeight = height;
}

void BaseItemData::updateBoundingRect()
{
    // Replaces the cached area instead of uniting with it, so the former place of the item is
    // forgotten.
    m_cachedRect = boundingRect();
    updateCacheMode();
}

void BaseItemData::updateCacheMode()
{
    if (m_itemType != ItemTypeTraceLine && m_itemType != ItemTypePressureLine && m_itemType != ItemTypeMarkpen)
        return;
    QGraphicsItem *item = getGraphicsItem();
    if (!item)
        return;
    // Going through NoCache drops the old cached picture before a cache is set up again.
    item->setCacheMode(QGraphicsItem::NoCache);
    item->setCacheMode(QGraphicsItem::DeviceCoordinateCache, item->sceneBoundingRect().size().toSize());
}

QVector<QPointF> BaseItemData::getScenePoints() const
{
    // With origin (100, 50) and position (130, 60), a sample at (105, 55) is returned as (135,
    // 65).
    const QPointF offset = m_position - m_origin;
    const QVector<VyoXTabletPoint> samples = getPoints();
    QVector<QPointF> points;
    points.reserve(samples.size());
    for (const VyoXTabletPoint &sample : samples)
        points.append(sample.pos() + offset);
    return points;
}

QVector<VyoXTabletPoint> BaseItemData::makeMovedPoints(const QPointF &delta) const
{
    // The displacement is worked into the copies, so they suit a new item whose origin equals its
    // position. Pressure is carried over, and all copies share one time value.
    const QPointF offset = m_position - m_origin + delta;
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    const QVector<VyoXTabletPoint> samples = getPoints();
    QVector<VyoXTabletPoint> moved;
    moved.reserve(samples.size());
    for (const VyoXTabletPoint &sample : samples) {
        VyoXTabletPoint point(sample.pos() + offset, now, QPointF());
        point.setPressure(sample.pressure());
        moved.append(point);
    }
    return moved;
}

QPainterPath BaseItemData::getScenePath() const
{
    const BoardItemView *view = getItemView();
    return view ? view->viewShape().translated(m_position - m_origin) : QPainterPath();
}

void BaseItemData::rebuildPath()
{
    m_outlinePath = QPainterPath();
    m_outlinePath.setFillRule(Qt::WindingFill);
    m_cachedRect = boundingRect();
}

void BaseItemData::unitePath(const QPainterPath &path)
{
    m_outlinePath = m_outlinePath.united(path);
    // The control-point rectangle is quick to get and never smaller than the path's true bounds,
    // so the repaint area may be too large but misses nothing.
    m_cachedRect = m_cachedRect.united(path.controlPointRect());
}

QPainterPath BaseItemData::strokePath(const QPainterPath &path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

bool BaseItemData::isValidPoint(const QPointF &point) const
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && std::abs(point.x()) <= kCoordinateLimit
        && std::abs(point.y()) <= kCoordinateLimit;
}

bool BaseItemData::isValidSample(const VyoXTabletPoint &sample) const
{
    return isValidPoint(sample.pos()) && std::isfinite(sample.pressure());
}

bool BaseItemData::isSamePoint(const QPointF &a, const QPointF &b)
{
    return std::abs(b.x() - a.x()) <= 1e-6 && std::abs(b.y() - a.y()) <= 1e-6;
}

double BaseItemData::normalizeX(double x, double pageWidth) const
{
    // 480 on a page 1920 wide gives 0.25. A size of zero or less gives 0 instead of a division by
    // zero; results outside 0 to 1 are not clamped.
    return pageWidth > 0.0 ? x / pageWidth : 0.0;
}

double BaseItemData::normalizeY(double y, double boardHeight) const
{
    return boardHeight > 0.0 ? y / boardHeight : 0.0;
}

void BaseItemData::writeDashPattern(QDataStream &out)
{
    if (m_dashPattern.size() % 2 != 0) {
        out << quint8(0);
        setDashPattern({});
        return;
    }
    // The limit is even, so a cut pattern still ends on a whole pair: of 300 values the first 254
    // are written. The pattern 3.9, 300 is stored as the bytes 2, 3, 255.
    const int count = qMin(m_dashPattern.size(), kMaxRecordDashes);
    out << quint8(count);
    for (int index = 0; index < count; ++index)
        out << dashByte(m_dashPattern.at(index));
}

void BaseItemData::writeCommon(QDataStream &out, quint16 &index, int &order, int shapeSaveFlag, double pageWidth,
                               double boardHeight, bool force)
{
    // The returned indexes are needed only when a group collects those of its members, so they are
    // dropped here.
    writeRecords(out, index, order, shapeSaveFlag, pageWidth, boardHeight, force);
}

QVector<quint16> BaseItemData::writeRecords(QDataStream &out, quint16 &index, int &order, int shapeSaveFlag,
                                            double pageWidth, double boardHeight, bool force)
{
    // A grouped item is skipped when the document writer reaches it directly; its group writes it
    // with force, so it is stored once.
    if (m_isInShapeGroup && !force)
        return {};
    if (m_isShapeMember) {
        ItemDataShapeGroup *group = getShapeGroup();
        if (!group || group->getItems().isEmpty())
            return {};
        QVector<quint16> memberIndexes;
        const QList<QPointer<BaseItemData>> members = group->getItems();
        for (const QPointer<BaseItemData> &member : members) {
            // Skipping the item itself keeps the recursion from running without end when the group
            // lists it.
            if (!member || member == this)
                continue;
            memberIndexes += member->writeRecords(out, index, order, shapeSaveFlag, pageWidth, boardHeight, true);
            // A member's call leaves index at its last record, so this moves on to the next free
            // number. From index 5, two short members take 5 and 6 and the group's own record
            // takes 7. A member that writes nothing still uses up a number; a null one does not.
            ++index;
            ++order;
        }
        // Must come before the group's own records are written below, so that the indexes are
        // known when its body is made.
        group->setMemberIndexes(memberIndexes);
    }
    return writeOwnRecords(out, index, order, shapeSaveFlag, pageWidth, boardHeight);
}

QVector<quint16> BaseItemData::writeOwnRecords(QDataStream &out, quint16 &index, int &order, int shapeSaveFlag,
                                               double pageWidth, double boardHeight)
{
    // Consecutive pieces share one point, so the strokes they read back as
    // join without a gap.
    const int pointCount = getPoints().size();
    const int limit = recordPointLimit();
    // Each further piece adds limit - 1 new points. With a limit of 5, 9 points make 1 + 7 / 4 = 2
    // pieces (0 to 4, 4 to 8), and 10 points make 3, the last holding points 8 and 9. No piece of
    // a split item has fewer than two points. An overriding limit must be at least 2.
    const int pieces = pointCount <= limit ? 1 : 1 + (pointCount - 2) / (limit - 1);
    QVector<quint16> written;
    for (int piece = 0; piece < pieces; ++piece) {
        if (piece > 0) {
            ++index;
            ++order;
        }
        m_recordPiece = piece;
        // The body is built apart because the header in front of it carries its length.
        QByteArray body;
        {
            QDataStream bodyStream(&body, QIODevice::WriteOnly);
            writeData(bodyStream, shapeSaveFlag, pageWidth, boardHeight);
        }
        m_recordPiece = -1;
        if (body.isEmpty())
            continue;
        writeRecordHeader(out, index, order, body.size());
        // Written raw, since streaming the byte array would put a length of its own in front.
        out.writeRawData(body.constData(), body.size());
        written.append(index);
    }
    return written;
}

void BaseItemData::writeRecordHeader(QDataStream &out, quint16 index, int order, int bodyLength) const
{
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // These fields take 1 + 4 + 1 + 2 + 4 + 4 + 3 x 4 = 28 bytes, which must match
    // kRecordHeaderSize; the stored length includes them, so a body of 12 bytes stores 40.
    out << quint8(m_itemType) << quint32(bodyLength + kRecordHeaderSize) << kRecordVersion << index << qint32(order)
        << m_elementStatus << float(m_rotation) << kRecordScale << kRecordScale;
}

void BaseItemData::finishGeometry(const QPointF &origin)
{
    setOrigin(origin);
    if (QGraphicsItem *item = getGraphicsItem()) {
        // Reads the view's local rectangle, so the view must already have its final shape when
        // this is called.
        item->setTransformOriginPoint(item->boundingRect().center());
        item->setRotation(getRotation());
    }
    m_modified = 1;
}

BaseItemData::PointRange BaseItemData::recordPointRange(int pointCount) const
{
    const int limit = recordPointLimit();
    PointRange range;
    if (m_recordPiece > 0)
        range.first = qMin(pointCount, m_recordPiece * (limit - 1));
    range.count = qMin(pointCount - range.first, limit);
    return range;
}

void BaseItemData::setShapeGroup(ItemDataShapeGroup *group)
{
    m_shapeGroup = group;
}

ItemDataShapeGroup *BaseItemData::getShapeGroup() const
{
    // The group is held as a base pointer and cast back here; once it is destroyed this gives
    // null, so callers must test the result.
    return qobject_cast<ItemDataShapeGroup *>(m_shapeGroup.data());
}

} // namespace VyoPainterBase
