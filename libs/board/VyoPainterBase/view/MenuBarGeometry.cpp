#include "MenuBarGeometry.h"

#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QPainter>
#include <QPixmap>

namespace VyoPainterBase {

void MenuBarGeometry::paintThreeSlice(QPainter *painter, const QPixmap &background, const QRectF &rect)
{
    if (background.isNull())
        return;
    const qreal pw = background.width();
    const qreal ph = background.height();
    const qreal w = rect.width();
    const qreal h = rect.height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(QRectF(rect.x(), rect.y(), h, h), background, QRectF(0, 0, ph, ph));
    painter->drawPixmap(QRectF(rect.right() - h, rect.y(), h, h), background, QRectF(pw - ph, 0, ph, ph));
    painter->drawPixmap(QRectF(rect.x() + h, rect.y(), w - 2 * h, h), background, QRectF(ph, 0, pw - 2 * ph, ph));
    painter->restore();
}

QRect MenuBarGeometry::popupRect(const QGraphicsView *view, const QGraphicsWidget *menu, const QGraphicsWidget *entry,
                                 const QWidget *popup, int visibleBottom)
{
    if (!view || !menu || !entry || !popup)
        return QRect();
    const QRectF entryRect = entry->sceneBoundingRect();
    const QPoint corner = view->mapFromScene(QPointF(entryRect.left(), menu->sceneBoundingRect().top()));
    QRect geometry = popup->geometry();
    const qreal menuHeight = menu->boundingRect().height();
    const int x = int(corner.x() + entryRect.width() / 2 - geometry.width() / 2);
    if (corner.y() + menuHeight + 4 + 9 + geometry.height() > visibleBottom)
        geometry.moveBottomLeft(QPoint(x, corner.y() - 4));
    else
        geometry.moveTopLeft(QPoint(x, int(corner.y() + menuHeight + 4)));
    return geometry;
}

} // namespace VyoPainterBase
