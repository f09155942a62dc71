/*
 * Turns a drag into an ellipse by keeping two points and the box derived from them. startPoint
 * sets the first point and must come before addPoints, which measures from it; both then pass the
 * new box to updateView, which redraws the path. The live drawing uses that box, while the scene
 * rectangle, the contour and the record are built from the scene points instead.
 */
#include "ItemDataEllipse.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/itemData/BoardPathView.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QPolygonF>

#include <cmath>

namespace VyoPainterBase {

namespace {

// Where a single sample lands when it is too close to the first point.
const QPointF kMinimumDrag(2.0, 2.0);

} // namespace

ItemDataEllipse::ItemDataEllipse(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                 const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Ellipse);
}

QRectF ItemDataEllipse::boundingRect() const
{
    return rotatedScenePath(getLineWidth()).boundingRect();
}

void ItemDataEllipse::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    // The width takes one byte in the record, so only 0 to 255 reads back unchanged.
    out << quint8(getLineWidth()) << getLineColorValue() << getFillColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataEllipse::updateGeometry()
{
    finishGeometry(m_ellipseRect.topLeft());
}

// The path is not compared with the ellipse here: a non-empty path counts as a hit, and the empty
// list means no pieces take the item's place.
QList<QPointer<BaseItemData>> ItemDataEllipse::eraseByPath(QPointer<BoardControl> controller,
                                                           const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    erased = !eraserPath.isEmpty();
    return {};
}

QVector<ContourPointPair> ItemDataEllipse::getContourPoints() const
{
    return cornerPairs(QPolygonF(rotatedScenePath(0.0).boundingRect()));
}

QVector<VyoXTabletPoint> ItemDataEllipse::getPoints() const
{
    return samplesAt(outlinePoints(m_firstPoint, m_lastPoint));
}

void ItemDataEllipse::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    updateView(true);
}

void ItemDataEllipse::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    // With the first point at (10, 10) the box runs to (12, 12); in from-centre mode the same
    // offset gives a 4 x 4 box.
    m_firstPoint = sample.pos();
    m_lastPoint = m_firstPoint + kMinimumDrag;
    m_ellipseRect = rectFromPoints(m_firstPoint, m_lastPoint);
    updateView(false);
}

void ItemDataEllipse::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    // Only the last sample of a batch shapes the ellipse, so an invalid last one drops the whole
    // batch.
    if (samples.isEmpty() || !isValidSample(samples.last()))
        return;
    QPointF point = samples.last().pos();
    // One short side is enough: from (10, 10), a lone sample at (11, 30) moves to (13, 32).
    if (samples.size() == 1
        && (std::abs(m_firstPoint.x() - point.x()) < m_minExtent
            || std::abs(m_firstPoint.y() - point.y()) < m_minExtent))
        point += kMinimumDrag;
    m_lastPoint = point;
    m_ellipseRect = rectFromPoints(m_firstPoint, point);
    updateView(false);
}

QRectF ItemDataEllipse::rectFromPoints(const QPointF &a, const QPointF &b) const
{
    const double dx = std::abs(b.x() - a.x());
    const double dy = std::abs(b.y() - a.y());
    // Here a is the centre and b a corner: (10, 10) and (13, 14) give the box from (7, 6) to (13,
    // 14).
    if (m_fromCenter)
        return QRectF(a.x() - dx, a.y() - dy, 2 * dx, 2 * dy);
    return QRectF(qMin(a.x(), b.x()), qMin(a.y(), b.y()), dx, dy);
}

QVector<QPointF> ItemDataEllipse::outlinePoints(const QPointF &a, const QPointF &b) const
{
    const QRectF rect = rectFromPoints(a, b);
    return {rect.topLeft(), rect.bottomRight()};
}

void ItemDataEllipse::updateView(bool keepPosition)
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<BoardPathView>();
    if (!graphics || !outline || !view)
        return;
    // Taken before the position and outline change, because noteShapeRepaint needs the area the
    // old shape covered.
    const QRectF oldArea = graphics->sceneBoundingRect().adjusted(-1, -1, 1, 1);
    QPainterPath path;
    path.addEllipse(m_ellipseRect);
    if (!keepPosition)
        graphics->setPos(0, 0);
    // The rectangle holds the whole pen, which reaches half its width out.
    outline->setBoundingRect(strokePath(path, getLineWidth()).controlPointRect());
    view->setPath(path);
    outline->setShapeOutline(path, getLineWidth() + 12.0);
    noteShapeRepaint(oldArea);
}

QPainterPath ItemDataEllipse::rotatedScenePath(double strokeWidth) const
{
    QPainterPath path;
    path.addEllipse(QPolygonF(getScenePoints()).boundingRect());
    if (strokeWidth > 0.0)
        path = strokePath(path, strokeWidth);
    return rotationAbout(path.boundingRect().center(), getRotation()).map(path);
}

} // namespace VyoPainterBase
