/*
 * Keeps the two points of a dragged shape and leaves the drawing to the subclass. Each accepted
 * sample or width change ends in updateView, which reads the points back through the protected
 * getters.
 */
#include "ItemDataTwoPointShape.h"

namespace VyoPainterBase {

ItemDataTwoPointShape::ItemDataTwoPointShape(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                             const QColor &color, const QVector<qreal> &dashPattern,
                                             const QPointF &minimumStep)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
    , m_minimumStep(minimumStep)
{
}

void ItemDataTwoPointShape::updateGeometry()
{
    // The corner may be neither of the points: a drag from (30, 10) to (10, 40) gives (10, 10).
    finishGeometry(QPointF(qMin(m_startPoint.x(), m_endPoint.x()), qMin(m_startPoint.y(), m_endPoint.y())));
}

QList<QPointer<BaseItemData>> ItemDataTwoPointShape::eraseByPath(QPointer<BoardControl> controller,
                                                                 const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    erased = !eraserPath.isEmpty();
    return {};
}

QVector<ContourPointPair> ItemDataTwoPointShape::getContourPoints() const
{
    return rotatedBoxContour(QPolygonF(getScenePoints()).boundingRect());
}

QVector<VyoXTabletPoint> ItemDataTwoPointShape::getPoints() const
{
    return samplesAt({m_startPoint, m_endPoint});
}

void ItemDataTwoPointShape::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    updateView(true);
}

void ItemDataTwoPointShape::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    m_startPoint = sample.pos();
    // The step gives the shape an extent from its first sample, before the pen moves.
    m_endPoint = m_startPoint + m_minimumStep;
    updateView(false);
}

void ItemDataTwoPointShape::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    // Only the newest sample counts; if it is invalid, the whole batch is ignored, even when
    // earlier samples are valid.
    if (samples.isEmpty() || !isValidSample(samples.last()))
        return;
    m_endPoint = samples.last().pos();
    // With a step of (1, 1), a drag that returns to its start (5, 5) ends at (6, 6).
    if (isSamePoint(m_startPoint, m_endPoint))
        m_endPoint += m_minimumStep;
    updateView(false);
}

} // namespace VyoPainterBase
