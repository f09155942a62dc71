/*
 * Keeps an arc as centre, radius and two angles, and derives one path from them. setArc and
 * setSweep store their values, rebuild the path and then call updateView, which hands it to the
 * view with its area and hit outline. The path must be rebuilt before updateView, which only reads
 * it.
 */
#include "ItemDataCircleArc.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardPathView.h"

#include <QDataStream>
#include <QDateTime>
#include <QGraphicsItem>

#include <cmath>

namespace VyoPainterBase {

namespace {

// Qt's arc angles: degrees, counter-clockwise on the screen.
double qtDegrees(double radians)
{
    // The direction is reversed because Qt counts angles the other way: a quarter turn of pi/2
    // becomes 270, and 0 becomes 360 rather than 0.
    return 360.0 - std::fmod(180.0 * radians / VyoDrawingDefaults::pi(), 360.0);
}

// The end of the radius at the angle (turned in single precision).
QPointF radiusEnd(const QPointF &centre, double radius, double angle)
{
    const float turn = float(angle);
    return QPointF(centre.x() + radius * std::cos(turn), centre.y() + radius * std::sin(turn));
}

} // namespace

ItemDataCircleArc::ItemDataCircleArc(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                     const QColor &color, const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::CircleArc);
}

void ItemDataCircleArc::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    // The stored centre does not follow a move of the item, so the distance moved from the origin
    // is added.
    const QPointF centre = getCenter() + (pos() - getOrigin());
    out << quint8(getLineWidth()) << getLineColorValue() << getFillColorValue()
        << float(normalizeX(centre.x(), pageWidth)) << float(normalizeY(centre.y(), boardHeight))
        << float(normalizeX(m_radius, pageWidth)) << float(m_startAngle) << float(m_endAngle) << m_clockwise
        << m_showArc << m_showRadii;
    writeDashPattern(out);
}

void ItemDataCircleArc::updateGeometry()
{
    finishGeometry(m_arcPath.controlPointRect().topLeft());
}

QVector<VyoXTabletPoint> ItemDataCircleArc::getPoints() const
{
    return {VyoXTabletPoint(getCenter(), int(QDateTime::currentMSecsSinceEpoch()), QPointF())};
}

void ItemDataCircleArc::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    // The path does not depend on the width, so only the area and hit outline need refreshing.
    if (getItemView())
        updateView(true);
}

void ItemDataCircleArc::setArc(const QPointF &centre, double radius, double startAngle, double endAngle,
                               bool clockwise, bool showArc, bool showRadii)
{
    m_centerX = float(centre.x());
    m_centerY = float(centre.y());
    m_radius = radius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_clockwise = clockwise;
    m_showArc = showArc;
    m_showRadii = showRadii;
    buildArcPath();
    updateView(true);
}

void ItemDataCircleArc::setSweep(double endAngle, bool clockwise)
{
    // Centre, radius, start angle and the show flags stay as setArc left them.
    m_endAngle = endAngle;
    m_clockwise = clockwise;
    buildArcPath();
    updateView(true);
}

void ItemDataCircleArc::updateView(bool keepPosition)
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<BoardPathView>();
    if (!graphics || !outline || !view)
        return;
    // Taken before the item can move or change size, so that the area it leaves is still part of
    // the final rectangle.
    const QRectF before = graphics->sceneBoundingRect();
    if (!keepPosition)
        graphics->setPos(0, 0);
    outline->setBoundingRect(strokePath(m_arcPath, getLineWidth()).controlPointRect());
    view->setPath(m_arcPath);
    outline->setShapeOutline(m_arcPath, getLineWidth() + 12.0);
    setBoundingRect(getBoundingRect().united(before).united(graphics->sceneBoundingRect()));
}

// The arc runs from the end radius to the start radius: clockwise on the
// screen through the sweep between them, otherwise the other way round the
// circle.
void ItemDataCircleArc::buildArcPath()
{
    const double start = qtDegrees(m_startAngle);
    const double end = qtDegrees(m_endAngle);
    // Adding 360 keeps the remainder from going negative. With a start of 0 and an end of pi/2,
    // start is 360 and end 270, so between is 90: the sweep is 90 when clockwise and -270
    // otherwise. Equal angles give 0 when clockwise and a full circle otherwise.
    const double between = std::fmod(start - end + 360.0, 360.0);
    const double sweep = m_clockwise ? between : between - 360.0;
    const QPointF centre = getCenter();
    const QRectF square(centre.x() - m_radius, centre.y() - m_radius, 2.0 * m_radius, 2.0 * m_radius);
    m_arcPath = QPainterPath();
    if (m_showRadii) {
        m_arcPath.moveTo(radiusEnd(centre, m_radius, m_startAngle));
        m_arcPath.lineTo(centre);
        m_arcPath.lineTo(radiusEnd(centre, m_radius, m_endAngle));
    }
    if (!m_showArc)
        return;
    // On an empty path arcTo would first draw a line from (0, 0) to the arc. With the radii shown,
    // the path already stands at the end radius, so the arc simply continues from there.
    if (!m_showRadii)
        m_arcPath.arcMoveTo(square, end);
    m_arcPath.arcTo(square, end, sweep);
}

} // namespace VyoPainterBase
