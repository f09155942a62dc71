#include "CustomTextItem.h"

#include <QFontMetrics>
#include <QPainter>

CustomTextItem::CustomTextItem(QSizeF size, QGraphicsItem *parent)
    : QGraphicsSimpleTextItem(parent)
    , m_size(size)
{
}

void CustomTextItem::setText(const QString &text)
{
    m_strText = text;
    m_strElided = QFontMetrics(m_font).elidedText(text, Qt::ElideMiddle, int(boundingRect().width()));
    update();
}

void CustomTextItem::setFont(const QFont &font)
{
    m_font = font;
    setText(m_strText);
}

void CustomTextItem::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QRectF CustomTextItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

QPainterPath CustomTextItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void CustomTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setFont(m_font);
    QPen pen = painter->pen();
    pen.setColor(m_color);
    painter->setPen(pen);
    painter->drawText(boundingRect(), Qt::AlignCenter, m_strElided);
}
