#include "ThumbnailPlacement.h"

#include <QRectF>

namespace {

QRect scaledRect(const QRect &rect, qreal ratio)
{
    return QRect(int(rect.x() * ratio), int(rect.y() * ratio), int(rect.width() * ratio),
                 int(rect.height() * ratio));
}

} // namespace

ThumbnailPlacement ThumbnailPlacement::compute(const QSize &tileSize, const QRect &visibleRect,
                                               const QSize &windowSize, qreal ratio)
{
    ThumbnailPlacement placement;
    const QRect tile(QPoint(0, 0), tileSize);
    placement.area = scaledRect(tile.adjusted(3, 3, -3, -25), ratio);
    if (windowSize.isEmpty() || placement.area.isEmpty())
        return placement;

    const QRect visible = scaledRect(visibleRect, ratio);
    const QSize fitted = windowSize.scaled(placement.area.size(), Qt::KeepAspectRatio);
    const int offX = (placement.area.width() - fitted.width()) / 2;
    const int offY = (placement.area.height() - fitted.height()) / 2;
    const QPoint corner = placement.area.topLeft() + QPoint(offX, offY);
    placement.destination = QRect(corner, fitted);

    // A tile cut at its bottom edge loses the 3-pixel top margin of its height.
    qreal height = visible.height();
    if (visibleRect.top() == 0 && visibleRect.height() < tileSize.height())
        height -= 3 * ratio;
    QRect clip(corner.x() + visible.left(), corner.y() + visible.top(), visible.width(), int(height));
    clip.adjust(0, 0, -offX, -offY);
    placement.shown = placement.destination & clip;

    placement.visible = !visibleRect.isEmpty() && !placement.shown.isEmpty();
    if (!placement.visible) {
        placement.shown = QRect();
        placement.source = QRect(QPoint(0, 0), windowSize);
        return placement;
    }
    // The window pixels beside the shown part stay out.
    const QRect &d = placement.destination;
    const QRect &i = placement.shown;
    const qreal columns = qreal(windowSize.width()) / d.width();
    const qreal rows = qreal(windowSize.height()) / d.height();
    const QRectF source((i.left() - d.left()) * columns, (i.top() - d.top()) * rows, i.width() * columns,
                        i.height() * rows);
    placement.source = source.toRect() & QRect(QPoint(0, 0), windowSize);
    return placement;
}
