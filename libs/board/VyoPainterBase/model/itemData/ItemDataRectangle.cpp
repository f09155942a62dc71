/*
 * Draws and stores a rectangle held as two corners, with the drag handling left to the two-point
 * base. Each drag step clears the modified flag before the base takes the samples. updateView then
 * rebuilds the path from the two corners and hands the view the path, a widened hit outline and
 * the painted area, and reports the old area for repainting.
 */
#include "ItemDataRectangle.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardPathView.h"

#include <QDataStream>
#include <QGraphicsItem>

namespace VyoPainterBase {

namespace {

// The area of the rectangle's round-joined stroke, as its control points
// span, without stroking it: half the pen beyond each side. A rectangle of
// no size strokes to nothing, and a pen of no width is one wide.
QRectF strokedArea(const QRectF &rect, double width)
{
    if (rect.topLeft() == rect.bottomRight())
        return QRectF();
    const double half = (width > 0.0 ? width : 1.0) / 2.0;
    // The corners come in the order drawn, so the rectangle may have negative sides and must be
    // normalized before it is grown. Drawn from (10, 10) to (4, 2) with a pen of 4, it covers (2,
    // 0) to (12, 12).
    return rect.normalized().adjusted(-half, -half, half, half);
}

} // namespace

ItemDataRectangle::ItemDataRectangle(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                     const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataTwoPointShape(itemType, id, zValue, lineWidth, color, dashPattern, QPointF(1.0, 1.0))
{
    makeView(ViewKind::Rectangle);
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
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<BoardPathView>();
    if (!graphics || !outline || !view)
        return;
    const QRectF rect(startPosition(), endPosition());
    QPainterPath path;
    path.addRect(rect);
    if (!keepPosition)
        graphics->setPos(0, 0);
    const QRectF oldArea = graphics->sceneBoundingRect();
    view->setPath(path);
    // The hit outline is 12 wider than the pen, while the bounding rectangle below uses the pen
    // alone.
    outline->setShapeOutline(path, getLineWidth() + 12.0);
    outline->setBoundingRect(strokedArea(rect, getLineWidth()));
    noteShapeRepaint(oldArea);
}

} // namespace VyoPainterBase
