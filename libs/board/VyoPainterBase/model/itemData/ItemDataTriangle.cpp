/*
 * Builds a triangle from at most three pen positions and keeps its view in step. Starting a shape
 * or adding points changes the vertex list, then rebuild turns the list into a closed path, gives
 * it to the view and notes the area to repaint. A width change takes the same route but leaves the
 * item where it stands.
 */
#include "ItemDataTriangle.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardPathView.h"

#include <QDataStream>
#include <QGraphicsItem>

namespace VyoPainterBase {

namespace {

const int kTriangleCorners = 3;
// The hit outline reaches this far beyond the pen.
const double kHitMargin = 12.0;

} // namespace

ItemDataTriangle::ItemDataTriangle(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                   const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Triangle);
}

void ItemDataTriangle::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    // The order of these writes is the record's layout, so a reader must take the fields in the
    // same order. The width is stored in one byte and has to lie within 0 to 255.
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << quint8(getLineWidth()) << getLineColorValue() << getFillColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataTriangle::updateGeometry()
{
    finishGeometry(QPolygonF(m_vertices).boundingRect().topLeft());
}

// No overlap is tested here: a path that is not empty counts as a hit, and the empty list means no
// pieces remain.
QList<QPointer<BaseItemData>> ItemDataTriangle::eraseByPath(QPointer<BoardControl> controller,
                                                            const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    erased = !eraserPath.isEmpty();
    return {};
}

QVector<ContourPointPair> ItemDataTriangle::getContourPoints() const
{
    return rotatedBoxContour(QPolygonF(getScenePoints()).boundingRect());
}

QVector<VyoXTabletPoint> ItemDataTriangle::getPoints() const
{
    return samplesAt(m_vertices);
}

void ItemDataTriangle::setLineWidth(int width)
{
    // Bounds and hit outline both depend on the width, so they are rebuilt. The position is kept,
    // since resetting it would make a placed triangle jump.
    BaseItemData::setLineWidth(width);
    rebuild(true);
}

void ItemDataTriangle::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    setOrigin(QPointF());
    m_vertices = {sample.pos()};
    setModified(false);
    rebuild(false);
}

void ItemDataTriangle::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty())
        return;
    setModified(false);
    m_vertices += validPositions(samples);
    rebuild(false);
}

QPolygonF ItemDataTriangle::trianglePolygon() const
{
    if (m_vertices.isEmpty())
        return {};
    if (m_vertices.size() >= kTriangleCorners)
        return QPolygonF(m_vertices.mid(0, kTriangleCorners));
    const QPointF first = m_vertices.first();
    const QPointF second = m_vertices.size() > 1 ? m_vertices.at(1) : first + QPointF(1.0, 1.0);
    return QPolygonF({first, second, first});
}

void ItemDataTriangle::rebuild(bool keepPosition)
{
    // The first three vertices win: a start and five valid samples make six entries, and the last
    // three are cut. This happens even without a view.
    if (m_vertices.size() > kTriangleCorners)
        m_vertices.resize(kTriangleCorners);
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<BoardPathView>();
    if (!graphics || !outline || !view)
        return;
    QPainterPath path;
    path.addPolygon(trianglePolygon());
    path.closeSubpath();
    if (!keepPosition)
        graphics->setPos(0, 0);
    // Read before the path and bounds change, because afterwards the item would report its new
    // extent.
    const QRectF oldArea = graphics->sceneBoundingRect();
    view->setPath(path);
    outline->setShapeOutline(path, getLineWidth() + kHitMargin);
    // The box covers the pen stroke without the hit margin; controlPointRect is quicker than the
    // exact bounds and never smaller.
    outline->setBoundingRect(strokePath(path, getLineWidth()).controlPointRect());
    noteShapeRepaint(oldArea);
}

} // namespace VyoPainterBase
