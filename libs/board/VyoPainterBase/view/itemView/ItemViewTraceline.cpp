#include "ItemViewTraceline.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <initializer_list>

namespace VyoPainterBase {

namespace {

// Whether the points' hull can reach into the area: their bounds, which
// may have no width or height (a straight piece), meet it.
bool boundsMeet(std::initializer_list<QPointF> points, const QRectF &area)
{
    const QPointF first = *points.begin();
    qreal left = first.x();
    qreal right = left;
    qreal top = first.y();
    qreal bottom = top;
    for (const QPointF &point : points) {
        left = qMin(left, point.x());
        right = qMax(right, point.x());
        top = qMin(top, point.y());
        bottom = qMax(bottom, point.y());
    }
    return left <= area.right() && right >= area.left() && top <= area.bottom() && bottom >= area.top();
}

// One drawing element of a path: a line or a curve from start, or a move.
struct PathSpan
{
    int index;
    QPointF start;
    bool move;
    bool curve;
};

QVector<PathSpan> spansOf(const QPainterPath &path)
{
    QVector<PathSpan> spans;
    spans.reserve(path.elementCount());
    QPointF current;
    for (int index = 0; index < path.elementCount();) {
        const QPainterPath::Element element = path.elementAt(index);
        const bool curve = element.isCurveTo() && index + 2 < path.elementCount();
        spans.append({index, current, element.isMoveTo(), curve});
        current = curve ? QPointF(path.elementAt(index + 2)) : QPointF(element);
        index += curve ? 3 : 1;
    }
    return spans;
}

bool spanNear(const QPainterPath &path, const PathSpan &span, const QRectF &area)
{
    if (span.move)
        return false;
    const QPointF first = path.elementAt(span.index);
    if (!span.curve)
        return boundsMeet({span.start, first}, area);
    return boundsMeet({span.start, first, path.elementAt(span.index + 1), path.elementAt(span.index + 2)}, area);
}

// The pieces of the path that come within reach of the area: a stroke with
// round caps and joins is the path grown by a disc, so within the area these
// pieces paint what the whole path paints, and a long stroke being drawn
// restrokes only what lies near the pen. A curve lies within the hull of its
// control points. Each run of pieces takes one more element at either end:
// a thin pen's stroker draws the first and last element of a subpath a
// little apart from the same element inside a longer one.
QPainterPath piecesNear(const QPainterPath &path, const QRectF &area)
{
    const QVector<PathSpan> spans = spansOf(path);
    const int count = spans.size();
    QVector<bool> taken(count, false);
    for (int at = 0; at < count; ++at) {
        if (!spanNear(path, spans.at(at), area))
            continue;
        for (int next = qMax(0, at - 1); next <= qMin(count - 1, at + 1); ++next)
            taken[next] = true;
    }
    QPainterPath pieces;
    bool open = false;
    for (int at = 0; at < count; ++at) {
        const PathSpan &span = spans.at(at);
        if (span.move || !taken.at(at)) {
            open = false;
            continue;
        }
        if (!open)
            pieces.moveTo(span.start);
        open = true;
        if (span.curve)
            pieces.cubicTo(path.elementAt(span.index), path.elementAt(span.index + 1), path.elementAt(span.index + 2));
        else
            pieces.lineTo(path.elementAt(span.index));
    }
    return pieces;
}

} // namespace

ItemViewTraceline::ItemViewTraceline(BaseItemData *itemData)
    : ItemViewObject(itemData)
{
}

void ItemViewTraceline::setShapeSource(const QPainterPath &path, double width)
{
    m_shapeSource = path;
    m_shapeWidth = width;
    m_shapeMade = false;
}

QPainterPath ItemViewTraceline::shape() const
{
    if (!m_shapeMade) {
        m_shape = BaseItemData::strokePath(m_shapeSource, m_shapeWidth);
        m_shapeMade = true;
    }
    return m_shape;
}

void ItemViewTraceline::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(widget)
    beginStrokePainting(painter);
    const QPointer<BaseItemData> data = getItemData();
    if (!data)
        return;
    if (m_dashedMode == 0) {
        const QPen pen = data->createPen(0);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const double reach = pen.widthF();
        QRectF exposed;
        if (option) {
            // A render into a picture exposes whole items but clips to the
            // area it repaints.
            exposed = painter->hasClipping() ? option->exposedRect & painter->clipBoundingRect() : option->exposedRect;
            exposed.adjust(-reach, -reach, reach, reach);
        }
        const bool part = !exposed.isEmpty() && !exposed.contains(boundingRect());
        painter->drawPath(part ? piecesNear(m_livePath, exposed) : m_livePath);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
        painter->drawPath(m_bodyPath);
        return;
    }
    painter->setPen(data->createPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(data->isModified() ? m_finalPath : m_livePath);
}

} // namespace VyoPainterBase
