#include "ItemDataDistancePressureLine.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/view/itemView/ItemViewDistancePressureLine.h"

#include <QDataStream>
#include <QDateTime>
#include <QGraphicsItem>

namespace VyoPainterBase {

namespace {

// How far the hit outline and the preview's repaint area reach beyond the
// pen.
const double kPressureShapeMargin = 12.0;

} // namespace

ItemDataDistancePressureLine::ItemDataDistancePressureLine(int itemType, const VyoXUuid &id, int zValue,
                                                           int lineWidth, const QColor &color,
                                                           const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    setItemView(new ItemViewDistancePressureLine(this));
}

void ItemDataDistancePressureLine::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth,
                                             double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    const bool pressure = getItemType() == ItemTypePressureLine;
    out << quint8(getLineWidth()) << getLineColorValue();
    if (!pressure)
        writeDashPattern(out);
    const QPointF offset = pos() - getOrigin();
    const PointRange range = recordPointRange(m_points.size());
    out << qint16(range.count);
    for (int index = range.first; index < range.first + range.count; ++index) {
        const VyoXTabletPoint &sample = m_points.at(index);
        out << float(normalizeX(sample.x() + offset.x(), pageWidth))
            << float(normalizeY(sample.y() + offset.y(), boardHeight));
        if (pressure)
            out << float(sample.pressure());
    }
    out << m_strokeParam;
}

void ItemDataDistancePressureLine::updateGeometry()
{
    if (isModified())
        return;
    rebuildCentrePath();
    if (ItemViewDistancePressureLine *view = pressureView()) {
        view->setShapePath(strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin));
        setOrigin(view->boundingRect().topLeft());
        view->setCacheMode(QGraphicsItem::DeviceCoordinateCache, view->sceneBoundingRect().size().toSize());
    }
    BaseItemData::updateGeometry();
}

void ItemDataDistancePressureLine::addPoint(const VyoXTabletPoint &sample)
{
    m_previewed = true;
    if (m_points.isEmpty())
        return;
    QPainterPath pending(m_points.last().pos());
    pending.lineTo(sample.pos());
    updateView(false, pending);
}

QVector<VyoXTabletPoint> ItemDataDistancePressureLine::filterPoint(const VyoXTabletPoint &sample, int modifiers)
{
    if (modifiers & Qt::ShiftModifier)
        return {};
    return {sample};
}

void ItemDataDistancePressureLine::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    rebuildCentrePath();
    setBoundingRect(getBoundingRect().united(strokePath(m_centrePath, getLineWidth()).controlPointRect()));
    updateView(true, QPainterPath());
}

void ItemDataDistancePressureLine::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    m_points.append(sample);
    m_centrePath = QPainterPath(sample.pos());
    setBoundingRect(
        getBoundingRect().united(strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin).controlPointRect()));
    updateView(false, QPainterPath());
}

void ItemDataDistancePressureLine::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty())
        return;
    if (m_points.isEmpty()) {
        m_centrePath = QPainterPath(samples.first().pos());
    }
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    for (const VyoXTabletPoint &sample : samples) {
        m_centrePath.lineTo(sample.pos());
        // A dashed stroke keeps its samples' places only.
        m_points.append(isDashed() ? VyoXTabletPoint(sample.pos(), now, QPointF()) : sample);
    }
    setBoundingRect(
        getBoundingRect().united(strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin).controlPointRect()));
    updateView(false, QPainterPath());
}

ItemViewDistancePressureLine *ItemDataDistancePressureLine::pressureView() const
{
    return dynamic_cast<ItemViewDistancePressureLine *>(getItemView());
}

void ItemDataDistancePressureLine::rebuildCentrePath()
{
    m_centrePath = QPainterPath();
    if (m_points.isEmpty())
        return;
    m_centrePath.moveTo(m_points.first().pos());
    for (const VyoXTabletPoint &sample : qAsConst(m_points))
        m_centrePath.lineTo(sample.pos());
}

void ItemDataDistancePressureLine::updateView(bool keepPosition, const QPainterPath &pendingPath)
{
    ItemViewDistancePressureLine *view = pressureView();
    if (!view)
        return;
    if (!keepPosition)
        view->setPos(0, 0);
    QRectF dirty = pendingPath.controlPointRect();
    if (pendingPath.isEmpty())
        dirty = dirty.united(getBoundingRect());
    view->setBoundingRect(isDashed() ? strokePath(m_centrePath, getLineWidth()).controlPointRect().united(dirty)
                                     : m_outlineRect.united(dirty));
    const QPainterPath held = view->getPendingPath();
    if (!held.isEmpty())
        dirty = dirty.united(held.controlPointRect().adjusted(-kPressureShapeMargin, -kPressureShapeMargin, kPressureShapeMargin,
                                                              kPressureShapeMargin));
    view->setPendingPath(pendingPath);
    view->setCentrePath(m_centrePath);
    view->setShapePath(strokePath(m_centrePath, getLineWidth() + kPressureShapeMargin));
    setBoundingRect(dirty);
}

} // namespace VyoPainterBase
