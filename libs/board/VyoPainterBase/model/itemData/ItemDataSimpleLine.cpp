#include "ItemDataSimpleLine.h"

#include "VyoPainterBase/view/itemView/ItemViewSimpleLine.h"

#include <QDataStream>
#include <QPolygonF>

namespace VyoPainterBase {

ItemDataSimpleLine::ItemDataSimpleLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                       const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataTwoPointShape(itemType, id, zValue, lineWidth, color, dashPattern, QPointF(0.1, 0.0))
{
    makeView(ViewKind::SimpleLine);
}

QRectF ItemDataSimpleLine::boundingRect() const
{
    QPainterPath path;
    path.addPolygon(QPolygonF(getScenePoints()));
    const QPainterPath outline = strokePath(path, getLineWidth());
    return rotationAbout(outline.boundingRect().center(), getRotation()).map(outline).boundingRect();
}

void ItemDataSimpleLine::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << quint8(getLineWidth()) << getLineColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataSimpleLine::updateView(bool keepPosition)
{
    ItemViewSimpleLine *view = lineView();
    if (!view)
        return;
    const QRectF oldArea = view->sceneBoundingRect();
    if (!keepPosition)
        view->setPos(0, 0);
    view->setPoints(startPosition(), endPosition());
    QPainterPath segment(startPosition());
    segment.lineTo(endPosition());
    view->setShapePath(strokePath(segment, getLineWidth() + 12.0));
    view->setBoundingRect(strokePath(segment, getLineWidth()).controlPointRect());
    noteShapeRepaint(oldArea);
}

ItemViewSimpleLine *ItemDataSimpleLine::lineView() const
{
    return dynamic_cast<ItemViewSimpleLine *>(getItemView());
}

} // namespace VyoPainterBase
