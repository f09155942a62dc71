#include "ItemDataSimpleLine.h"

#include "VyoPainterBase/view/itemView/ItemViewSimpleLine.h"

#include <QDataStream>
#include <QPolygonF>

namespace VyoPainterBase {

namespace {

// A line never collapses to its start point.
const QPointF kLineMinimum(0.1, 0.0);

} // namespace

ItemDataSimpleLine::ItemDataSimpleLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                       const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    setItemView(new ItemViewSimpleLine(this));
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

void ItemDataSimpleLine::updateGeometry()
{
    finishGeometry(QPointF(qMin(m_startPoint.x(), m_endPoint.x()), qMin(m_startPoint.y(), m_endPoint.y())));
}

QList<QPointer<BaseItemData>> ItemDataSimpleLine::eraseByPath(QPointer<VyoController> controller,
                                                              const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    erased = !eraserPath.isEmpty();
    return {};
}

QVector<ContourPointPair> ItemDataSimpleLine::getContourPoints() const
{
    return rotatedBoxContour(QPolygonF(getScenePoints()).boundingRect());
}

QVector<VyoXTabletPoint> ItemDataSimpleLine::getPoints() const
{
    return samplesAt({m_startPoint, m_endPoint});
}

void ItemDataSimpleLine::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    updateView(true);
}

void ItemDataSimpleLine::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    m_startPoint = sample.pos();
    m_endPoint = m_startPoint + kLineMinimum;
    updateView(false);
}

void ItemDataSimpleLine::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty() || !isValidSample(samples.last()))
        return;
    m_endPoint = samples.last().pos();
    if (isSamePoint(m_startPoint, m_endPoint))
        m_endPoint += kLineMinimum;
    updateView(false);
}

void ItemDataSimpleLine::updateView(bool keepPosition)
{
    ItemViewSimpleLine *view = lineView();
    if (!view)
        return;
    const QRectF oldArea = view->sceneBoundingRect();
    if (!keepPosition)
        view->setPos(0, 0);
    view->setPoints(m_startPoint, m_endPoint);
    QPainterPath segment(m_startPoint);
    segment.lineTo(m_endPoint);
    const QPainterPath outline = strokePath(segment, getLineWidth());
    view->setShapePath(strokePath(segment, getLineWidth() + 12.0));
    view->setBoundingRect(outline.controlPointRect());
    noteShapeRepaint(oldArea);
}

ItemViewSimpleLine *ItemDataSimpleLine::lineView() const
{
    return dynamic_cast<ItemViewSimpleLine *>(getItemView());
}

} // namespace VyoPainterBase
