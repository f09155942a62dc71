/*
 * Draws the alignment guides as one passive item that takes neither hover nor mouse buttons, with
 * paint colouring each line by the flag the lit setters left in m_bLit.
 */
#include "vyoGraphicsBenchmarkLineItem.h"

#include <QGraphicsScene>
#include <QPainter>

vyoGraphicsBenchmarkLineItem::vyoGraphicsBenchmarkLineItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_rect(rect)
{
    setAcceptHoverEvents(false);
    setAcceptedMouseButtons(Qt::NoButton);
    // Above the channel items, whose z value is 0 to 10 for indexes 0 to 10.
    setZValue(98);
}

vyoGraphicsBenchmarkLineItem::~vyoGraphicsBenchmarkLineItem() = default;

void vyoGraphicsBenchmarkLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->fillRect(m_rect, Qt::transparent);
    const QRectF r = m_rect;
    const qreal m = kInnerMargin;
    // The order must be that of the Line enum, since the loop uses one index for both the line and
    // its flag. In a 1280 by 720 area at the origin the inner lines lie at x 22 and 1258 and at y
    // 22 and 698.
    const QLineF lines[LineCount] = {
        QLineF(r.left(), r.center().y(), r.right(), r.center().y()),
        QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()),
        QLineF(r.left() + m, r.top(), r.left() + m, r.bottom()),
        QLineF(r.left(), r.top() + m, r.right(), r.top() + m),
        QLineF(r.right() - m, r.top(), r.right() - m, r.bottom()),
        QLineF(r.left(), r.bottom() - m, r.right(), r.bottom() - m),
    };
    for (int line = 0; line < LineCount; ++line) {
        QPen pen = painter->pen();
        pen.setWidthF(1.0);
        pen.setColor(m_bLit[line] ? QColor(11, 75, 242, 178) : QColor(102, 102, 102, 123));
        painter->setPen(pen);
        painter->drawLine(lines[line]);
    }
}

void vyoGraphicsBenchmarkLineItem::setBenchmarkRect(const QRectF &rect)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    // Has to come before m_rect changes, because boundingRect() returns m_rect and Qt must learn
    // of the old area first.
    prepareGeometryChange();
    m_rect = rect;
    update();
    if (scene())
        scene()->update();
}

void vyoGraphicsBenchmarkLineItem::setCenterLinesLit(bool horizontalLine, bool verticalLine)
{
    m_bLit[HorizontalCentre] = horizontalLine;
    m_bLit[VerticalCentre] = verticalLine;
}

void vyoGraphicsBenchmarkLineItem::setInnerLinesLit(bool left, bool top, bool right, bool bottom)
{
    m_bLit[LeftInner] = left;
    m_bLit[TopInner] = top;
    m_bLit[RightInner] = right;
    m_bLit[BottomInner] = bottom;
}
