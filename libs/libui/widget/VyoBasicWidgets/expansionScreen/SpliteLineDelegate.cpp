/*
 * Sizes and paints a separator row, 9 pixels high and as wide as the view gives it.
 */
#include "SpliteLineDelegate.h"

#include <QPainter>

SpliteLineDelegate::SpliteLineDelegate(QObject *parent)
    : ListDelegate(parent)
{
}

QSize SpliteLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), 9);
}

void SpliteLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QRect r = option.rect;
    painter->save();
    painter->setPen(QColor(QStringLiteral("#424242")));
    // A row at y 18 with height 9 puts the line at 18 + 4 = 22.
    const int y = r.y() + r.height() / 2;
    painter->drawLine(0, y, r.width(), y);
    painter->restore();
}
