#include "ItemDataRectangle.h"

#include "VyoPainterBase/view/itemView/ItemViewRectangle.h"

#include <QDataStream>

namespace VyoPainterBase {

ItemDataRectangle::ItemDataRectangle(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                     const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataTwoPointShape(itemType, id, zValue, lineWidth, color, dashPattern, QPointF(1.0, 1.0))
{
    setItemView(new ItemViewRectangle(this));
}

void ItemDataRectangle::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << quint8(getLineWidth()) << getLineColorValue() << getFillColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataRectangle::startPoint(const VyoXTabletPoint &sample)
{
    setModified(false);
    ItemDataTwoPointShape::startPoint(sample);
}

void ItemDataRectangle::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    setModified(false);
    ItemDataTwoPointShape::addPoints(samples);
}

void ItemDataRectangle::updateView(bool keepPosition)
{
    ItemViewRectangle *view = rectangleView();
    if (!view)
        return;
    QPainterPath path;
    path.addRect(QRectF(startPosition(), endPosition()));
    if (!keepPosition)
        view->setPos(0, 0);
    const QRectF oldArea = view->sceneBoundingRect();
    view->setPath(path);
    view->setOutlinePath(strokePath(path, getLineWidth() + 12.0));
    view->setBoundingRect(strokePath(path, getLineWidth()).controlPointRect());
    noteShapeRepaint(oldArea);
}

ItemViewRectangle *ItemDataRectangle::rectangleView() const
{
    return dynamic_cast<ItemViewRectangle *>(getItemView());
}

} // namespace VyoPainterBase
