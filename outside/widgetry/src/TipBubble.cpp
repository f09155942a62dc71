/*
 * Works out where a tool tip lies relative to its anchor and paints its rounded background with an
 * optional arrow. setShape() stores the direction, arrow flag and radius that the margin, position
 * and paint methods read, so it has to run before them. withArrow() reserves the arrow's strip in
 * the margins and bodyRect() takes the same strip off the painted body, so both must agree on the
 * edge, which arrowEdge() decides. screenAreaFor() is independent of that state and only gives the
 * area a tip may use.
 */
#include "TipBubble.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kArrowLength = 6;      // how far the arrow stands out of the background
constexpr int kArrowHalfWidth = 6;
constexpr int kArrowInset = 15;      // arrow distance from the anchored corner

enum class Edge { Top, Bottom, Left, Right };

// The edge of the tip that faces the anchor.
Edge arrowEdge(QCustomToolTip::Direction direction)
{
    switch (direction) {
    case QCustomToolTip::TopRight:
    case QCustomToolTip::TopLeft:
    case QCustomToolTip::Top:
        return Edge::Bottom;
    case QCustomToolTip::Left:
        return Edge::Right;
    case QCustomToolTip::Right:
        return Edge::Left;
    default:
        // The three Bottom directions end here: the tip hangs below the anchor, so its top edge
        // faces it.
        return Edge::Top;
    }
}

} // namespace

bool TipBubble::isKnownDirection(int direction)
{
    // Relies on BottomRight being the lowest and Right the highest enumerator; a direction added
    // outside that range would be reported as unknown.
    return direction >= QCustomToolTip::BottomRight && direction <= QCustomToolTip::Right;
}

QCustomToolTip::Direction TipBubble::directionOf(int direction)
{
    if (isKnownDirection(direction))
        return static_cast<QCustomToolTip::Direction>(direction);
    qWarning() << "QCustomToolTip: unknown direction" << direction << "- showing below the anchor";
    return QCustomToolTip::Bottom;
}

void TipBubble::setShape(QCustomToolTip::Direction direction, bool showArrow, int radius)
{
    m_direction = direction;
    m_bShowArrow = showArrow;
    m_iRadius = qMax(0, radius);
}

QMargins TipBubble::withArrow(const QMargins &margins) const
{
    // Negative margins count as zero before the arrow is added. Margins of 8, 4, 8, 4 with
    // direction Top become 8, 4, 8, 10.
    QMargins grown(qMax(0, margins.left()), qMax(0, margins.top()), qMax(0, margins.right()),
                   qMax(0, margins.bottom()));
    if (!m_bShowArrow)
        return grown;
    switch (arrowEdge(m_direction)) {
    case Edge::Top: grown.setTop(grown.top() + kArrowLength); break;
    case Edge::Bottom: grown.setBottom(grown.bottom() + kArrowLength); break;
    case Edge::Left: grown.setLeft(grown.left() + kArrowLength); break;
    case Edge::Right: grown.setRight(grown.right() + kArrowLength); break;
    }
    return grown;
}

QRect TipBubble::bodyRect(const QRect &rect) const
{
    if (!m_bShowArrow)
        return rect;
    switch (arrowEdge(m_direction)) {
    case Edge::Top: return rect.adjusted(0, kArrowLength, 0, 0);
    case Edge::Bottom: return rect.adjusted(0, 0, 0, -kArrowLength);
    case Edge::Left: return rect.adjusted(kArrowLength, 0, 0, 0);
    case Edge::Right: return rect.adjusted(0, 0, -kArrowLength, 0);
    }
    return rect;
}

// The point of the arrow, in tip coordinates; also the anchor of the centred sides.
QPoint TipBubble::arrowTip(const QSize &size) const
{
    const int w = size.width();
    const int h = size.height();
    switch (m_direction) {
    // Corner directions keep the arrow 15 px from the anchored corner: for TopLeft a 100x40 tip
    // gives (85, 40).
    case QCustomToolTip::BottomRight: return {kArrowInset, 0};
    case QCustomToolTip::BottomLeft: return {w - kArrowInset, 0};
    case QCustomToolTip::TopRight: return {kArrowInset, h};
    case QCustomToolTip::TopLeft: return {w - kArrowInset, h};
    case QCustomToolTip::Top: return {w / 2, h};
    case QCustomToolTip::Bottom: return {w / 2, 0};
    case QCustomToolTip::Left: return {w, h / 2};
    case QCustomToolTip::Right: return {0, h / 2};
    }
    return {w / 2, 0};
}

QPoint TipBubble::topLeftFor(const QPoint &anchor, const QSize &size) const
{
    const int w = size.width();
    const int h = size.height();
    // Corner directions put the tip's own corner on the anchor, so the arrow points 15 px beside
    // it. The centred sides put the arrow's point there: a 150x70 tip with Top at (500, 400)
    // starts at (425, 330).
    switch (m_direction) {
    case QCustomToolTip::BottomRight: return anchor;
    case QCustomToolTip::BottomLeft: return anchor - QPoint(w, 0);
    case QCustomToolTip::TopRight: return anchor - QPoint(0, h);
    case QCustomToolTip::TopLeft: return anchor - QPoint(w, h);
    default: return anchor - arrowTip(size);
    }
}

QRect TipBubble::screenAreaFor(const QPoint &anchor, const QWidget *widget, const QSize &tip)
{
    // No screen contains an anchor that lies off the desktop; the widget's screen and then the
    // primary one stand in. Without a screen the result is an empty rectangle.
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen && widget)
        screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect();
    QRect free = screen->availableGeometry();
    // A tip anchored over its control's window stays within the window's
    // width where it fits there; above or below the window it may go, so
    // that it never covers its control.
    const QWidget *window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible())
        return free;
    const QRect frame = window->frameGeometry();
    if (anchor.x() < frame.left() || anchor.x() > frame.right())
        return free;
    const int left = qMax(free.left(), frame.left());
    const int right = qMin(free.right(), frame.right());
    // QRect::right() is left + width - 1, hence the + 1: edges 100 and 499 leave room for a tip
    // 400 wide. A wider tip keeps the whole screen width.
    if (right - left + 1 >= tip.width()) {
        free.setLeft(left);
        free.setRight(right);
    }
    return free;
}

void TipBubble::paint(QPainter &painter, const QRect &rect, const QColor &background) const
{
    const QRect body = bodyRect(rect);
    QPainterPath path;
    path.addRoundedRect(body, m_iRadius, m_iRadius);

    if (m_bShowArrow) {
        // arrowTip() counts from (0, 0), so rect must start there for arrow and body to line up.
        const QPoint tip = arrowTip(rect.size());
        // Keeps the arrow's base off the rounded corners: radius 6 gives 12, so in a tip 100 wide
        // x stays within 12 to 88. The qMax() keeps the upper limit from falling below the lower
        // one in a very small tip.
        const int bound = m_iRadius + kArrowHalfWidth;
        QPolygonF arrow;
        switch (arrowEdge(m_direction)) {
        case Edge::Top:
        case Edge::Bottom: {
            const int x = qBound(bound, tip.x(), qMax(bound, rect.width() - bound));
            // QRect::bottom() names the last row inside the body; + 1 reaches its real edge, so no
            // gap opens before the arrow.
            const int baseY = arrowEdge(m_direction) == Edge::Top ? body.top() : body.bottom() + 1;
            arrow << QPointF(x, tip.y()) << QPointF(x - kArrowHalfWidth, baseY) << QPointF(x + kArrowHalfWidth, baseY);
            break;
        }
        case Edge::Left:
        case Edge::Right: {
            const int y = qBound(bound, tip.y(), qMax(bound, rect.height() - bound));
            const int baseX = arrowEdge(m_direction) == Edge::Left ? body.left() : body.right() + 1;
            arrow << QPointF(tip.x(), y) << QPointF(baseX, y - kArrowHalfWidth) << QPointF(baseX, y + kArrowHalfWidth);
            break;
        }
        }
        QPainterPath arrowPath;
        arrowPath.addPolygon(arrow);
        arrowPath.closeSubpath();
        // Filling one united outline keeps a translucent background even where body and arrow
        // meet.
        path = path.united(arrowPath);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, background);
}
