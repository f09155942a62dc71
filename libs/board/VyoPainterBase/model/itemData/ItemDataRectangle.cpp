#include "ItemDataRectangle.h"

#include "VyoPainterBase/view/itemView/ItemViewRectangle.h"

#include <QDataStream>
#include <QPolygonF>

namespace VyoPainterBase {

namespace {

// A rectangle never collapses to its start point.
const QPointF kRectangleMinimum(1.0, 1.0);

} // namespace

ItemDataRectangle::ItemDataRectangle(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                     const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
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

void ItemDataRectangle::updateGeometry()
{
    finishGeometry(QPointF(qMin(m_startPoint.x(), m_endPoint.x()), qMin(m_startPoint.y(), m_endPoint.y())));
}

QList<QPointer<BaseItemData>> ItemDataRectangle::eraseByPath(QPointer<VyoController> controller,
                                                             const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    erased = !eraserPath.isEmpty();
    return {};
}

QVector<ContourPointPair> ItemDataRectangle::getContourPoints() const
{
    return rotatedBoxContour(QPolygonF(getScenePoints()).boundingRect());
}

QVector<VyoXTabletPoint> ItemDataRectangle::getPoints() const
{
    return samplesAt({m_startPoint, m_endPoint});
}

void ItemDataRectangle::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    updateView(true);
}

void ItemDataRectangle::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    setModified(false);
    m_startPoint = sample.pos();
    m_endPoint = m_startPoint + kRectangleMinimum;
    updateView(false);
}

void ItemDataRectangle::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    setModified(false);
    if (samples.isEmpty() || !isValidSample(samples.last()))
        return;
    m_endPoint = samples.last().pos();
    if (isSamePoint(m_startPoint, m_endPoint))
        m_endPoint += kRectangleMinimum;
    updateView(false);
}

void ItemDataRectangle::updateView(bool keepPosition)
{
    ItemViewRectangle *view = rectangleView();
    if (!view)
        return;
    QPainterPath path;
    path.addRect(QRectF(m_startPoint, m_endPoint));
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
