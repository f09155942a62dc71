/*
 * Draws and stores a line through straight segments. startPoint() and addPoints() extend m_points,
 * the vertices, and m_path, the drawn form, together; updateView() then passes the path to the
 * view. restartPoints() empties both and must come before a new line, as startPoint() only
 * appends.
 */
#include "ItemDataPolyline.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardPathView.h"

#include <QDataStream>
#include <QGraphicsItem>

namespace VyoPainterBase {

namespace {

// A single vertex is drawn as a line this long.
const QPointF kDotSpan(1.0, 1.0);

} // namespace

ItemDataPolyline::ItemDataPolyline(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                   const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Polyline);
}

void ItemDataPolyline::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << quint8(getLineWidth()) << getLineColorValue() << getFillColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
    // Comes after the points, so a reader has to go through them before it finds this flag.
    out << m_showLine;
}

void ItemDataPolyline::updateGeometry()
{
    finishGeometry(m_path.controlPointRect().topLeft());
}

QVector<VyoXTabletPoint> ItemDataPolyline::getPoints() const
{
    return samplesAt(m_points);
}

void ItemDataPolyline::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    // Keeps the item where it is: a new width changes the outline, not the place.
    updateView(true);
}

void ItemDataPolyline::restartPoints()
{
    // The view is not refreshed here; it shows the old path until the next updateView().
    m_points.clear();
    m_path = QPainterPath();
}

void ItemDataPolyline::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    const QPointF point = sample.pos();
    m_points.append(point);
    m_path.moveTo(point);
    m_path.lineTo(point + kDotSpan);
    setBoundingRect(getBoundingRect().united(strokePath(m_path, getLineWidth()).controlPointRect()));
    updateView(false);
}

void ItemDataPolyline::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    const QVector<QPointF> positions = validPositions(samples);
    if (positions.isEmpty())
        return;
    // The repaint area reaches back to the last vertex; the dot of a lone
    // vertex gives way to the first segment.
    const QPointF from = m_points.isEmpty() ? positions.first() : m_points.last();
    // Holds just the new part, so the repaint area does not have to be worked out from the whole
    // line.
    QPainterPath segment(from);
    // After a start at (10,10) the path holds a stub to (11,11). Starting it afresh at the vertex
    // removes the stub before the first real segment is added.
    if (m_points.size() <= 1)
        m_path = QPainterPath(from);
    for (const QPointF &position : qAsConst(positions)) {
        segment.lineTo(position);
        m_path.lineTo(position);
        m_points.append(position);
    }
    setBoundingRect(getBoundingRect().united(strokePath(segment, getLineWidth()).controlPointRect()));
    updateView(false);
}

void ItemDataPolyline::updateView(bool keepPosition)
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *path = viewAs<BoardPathView>();
    auto *view = viewAs<View>();
    if (!graphics || !outline || !path || !view)
        return;
    // The path is in board coordinates, so while points are being added the item must sit at the
    // origin.
    if (!keepPosition)
        graphics->setPos(0, 0);
    outline->setBoundingRect(strokePath(m_path, getLineWidth()).controlPointRect());
    path->setPath(m_path);
    // The line can be hit in a band 12 wider than it is drawn; the bounding rectangle keeps to the
    // drawn width.
    outline->setShapeOutline(m_path, getLineWidth() + 12.0);
    view->setShown(m_showLine);
}

} // namespace VyoPainterBase
