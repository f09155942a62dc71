/*
 * Draws and stores a straight segment between the two points its base keeps. updateView hands the
 * end points to the view and derives both the hit shape and the bounding rectangle by stroking the
 * segment, the hit shape with 12 more width.
 */
#include "ItemDataSimpleLine.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"

#include <QDataStream>
#include <QGraphicsItem>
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
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<View>();
    if (!graphics || !outline || !view)
        return;
    // The old area must be read before the position and points change, or the place the line
    // leaves would not be reported for repainting.
    const QRectF oldArea = graphics->sceneBoundingRect();
    if (!keepPosition)
        graphics->setPos(0, 0);
    view->setPoints(startPosition(), endPosition());
    QPainterPath segment(startPosition());
    segment.lineTo(endPosition());
    outline->setShapePath(strokePath(segment, getLineWidth() + 12.0));
    outline->setBoundingRect(strokePath(segment, getLineWidth()).controlPointRect());
    noteShapeRepaint(oldArea);
}

} // namespace VyoPainterBase
