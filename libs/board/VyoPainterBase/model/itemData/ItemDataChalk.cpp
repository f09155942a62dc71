/*
 * Builds a chalk stroke as a polyline from pen samples and keeps two forms of it in step: the list
 * of points and the path through them. startPoint begins both afresh, addPoints extends both, and
 * each then widens the item's bounding rectangle and calls updateView to hand the path and its
 * outlines to the view. Erasing goes through the shared line cutter, which gets its empty chalk
 * strokes from newPiece.
 */
#include "ItemDataChalk.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardPathView.h"

#include <QDataStream>
#include <QGraphicsItem>

namespace VyoPainterBase {

ItemDataChalk::ItemDataChalk(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                             const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Chalk);
}

void ItemDataChalk::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    // The width is written as one byte, so it must stay within 0 to 255. A reader has to take
    // width, colour, dashes and points in this order.
    out << quint8(getLineWidth()) << getLineColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataChalk::updateGeometry()
{
    finishGeometry(m_chalkPath.controlPointRect().topLeft());
}

QList<QPointer<BaseItemData>> ItemDataChalk::eraseByPath(QPointer<BoardControl> controller,
                                                         const QPainterPath &eraserPath, bool &erased)
{
    return cutByEraser(controller, eraserPath, kEraseStep, false, erased);
}

QVector<VyoXTabletPoint> ItemDataChalk::getPoints() const
{
    return samplesAt(m_chalkPoints);
}

void ItemDataChalk::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    updateView(true);
}

void ItemDataChalk::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    m_chalkPoints = {sample.pos()};
    m_chalkPath = QPainterPath();
    m_chalkPath.moveTo(sample.pos());
    // The margin is wider than the painted stroke: a line width of 4 gives a band of 20.
    setBoundingRect(getBoundingRect().united(strokePath(m_chalkPath, 2.0 * getLineWidth() + 12).controlPointRect()));
    updateView(false);
}

void ItemDataChalk::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    const QVector<QPointF> positions = validPositions(samples);
    if (positions.isEmpty())
        return;
    QPainterPath segment;
    // Samples may come without a startPoint; the first valid one then opens the path.
    if (m_chalkPoints.isEmpty()) {
        m_chalkPath = QPainterPath();
        m_chalkPath.moveTo(positions.first());
        for (int index = 1; index < positions.size(); ++index)
            m_chalkPath.lineTo(positions.at(index));
        segment = m_chalkPath;
    } else {
        // The segment starts at the last held point so that the rectangle also covers the join.
        // Only this new part is widened, not the whole stroke.
        segment.moveTo(m_chalkPoints.last());
        for (const QPointF &position : qAsConst(positions)) {
            segment.lineTo(position);
            m_chalkPath.lineTo(position);
        }
    }
    m_chalkPoints += positions;
    setBoundingRect(getBoundingRect().united(strokePath(segment, 2.0 * getLineWidth() + 12).controlPointRect()));
    updateView(false);
}

void ItemDataChalk::updateView(bool keepPosition)
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<BoardPathView>();
    if (!graphics || !outline || !view)
        return;
    // New samples put the item back at the origin; a change of width passes true, so a stroke that
    // was moved stays where it is.
    if (!keepPosition)
        graphics->setPos(0, 0);
    // The painted area and the hit outline differ: a line width of 4 gives 8 for the area and 16
    // for the outline, which makes thin strokes easier to pick.
    outline->setBoundingRect(strokePath(m_chalkPath, 2.0 * getLineWidth()).controlPointRect());
    view->setPath(m_chalkPath);
    outline->setShapePath(strokePath(m_chalkPath, getLineWidth() + 12.0));
}

ItemDataLine *ItemDataChalk::newPiece(const VyoXUuid &id, int zValue) const
{
    return new ItemDataChalk(getItemType(), id, zValue, getLineWidth(), getLineColor(), getDashPattern());
}

} // namespace VyoPainterBase
