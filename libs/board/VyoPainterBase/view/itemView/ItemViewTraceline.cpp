#include "ItemViewTraceline.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace VyoPainterBase {

namespace {

// The pieces of the path that come within reach of the area: a stroke with
// round caps and joins is the path grown by a disc, so within the area these
// pieces paint exactly what the whole path paints, and a long stroke being
// drawn restrokes only what lies near the pen.
QPainterPath piecesNear(const QPainterPath &path, const QRectF &area)
{
    QPainterPath pieces;
    QPointF current;
    bool open = false;
    for (int index = 0; index < path.elementCount();) {
        const QPainterPath::Element element = path.elementAt(index);
        if (element.isMoveTo()) {
            current = element;
            open = false;
            ++index;
            continue;
        }
        const bool curve = element.isCurveTo() && index + 2 < path.elementCount();
        const QPointF end = curve ? QPointF(path.elementAt(index + 2)) : QPointF(element);
        QRectF reach = QRectF(current, end).normalized().united(QRectF(element, element));
        if (curve)
            reach = reach.united(QRectF(path.elementAt(index + 1), path.elementAt(index + 1)));
        if (reach.intersects(area) || area.contains(reach.topLeft())) {
            if (!open)
                pieces.moveTo(current);
            open = true;
            if (curve)
                pieces.cubicTo(element, path.elementAt(index + 1), end);
            else
                pieces.lineTo(end);
        } else {
            open = false;
        }
        current = end;
        index += curve ? 3 : 1;
    }
    return pieces;
}

} // namespace

ItemViewTraceline::ItemViewTraceline(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewTraceline::setShapeSource(const QPainterPath &path, double width)
{
    m_shapeSource = path;
    m_shapeWidth = width;
    m_shapeMade = false;
}

QPainterPath ItemViewTraceline::shape() const
{
    if (!m_shapeMade) {
        m_shape = BaseItemData::strokePath(m_shapeSource, m_shapeWidth);
        m_shapeMade = true;
    }
    return m_shape;
}

void ItemViewTraceline::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    const QPointer<BaseItemData> data = getItemData();
    if (!data)
        return;
    if (m_dashedMode == 0) {
        const QPen pen = data->createPen(0);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const double reach = pen.widthF();
        QRectF exposed;
        if (option) {
            // A render into a picture exposes whole items but clips to the
            // area it repaints.
            exposed = painter->hasClipping() ? option->exposedRect & painter->clipBoundingRect() : option->exposedRect;
            exposed.adjust(-reach, -reach, reach, reach);
        }
        const bool part = !exposed.isEmpty() && !exposed.contains(boundingRect());
        painter->drawPath(part ? piecesNear(m_livePath, exposed) : m_livePath);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
        painter->drawPath(m_bodyPath);
        return;
    }
    painter->setPen(data->createPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(data->isModified() ? m_finalPath : m_livePath);
}

} // namespace VyoPainterBase
