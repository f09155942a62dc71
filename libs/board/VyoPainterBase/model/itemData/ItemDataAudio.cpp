/*
 * Stores the clip's details through the media base class first, then passes them on to the view if
 * one is bound. The data therefore holds the details even when there is no graphics item to show
 * them.
 */
#include "ItemDataAudio.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"

#include <QGraphicsItem>

namespace VyoPainterBase {

ItemDataAudio::ItemDataAudio(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                             const QVector<qreal> &dashPattern)
    : ItemDataMedia(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Audio);
}

void ItemDataAudio::setMediaInfo(const QPointF &place, double width, double height, int duration,
                                 const QByteArray &fileName, quint8 flag, quint8 sourceKind, const QByteArray &data)
{
    takeMediaInfo(place, width, height, duration, fileName, flag, sourceKind, data);
    QGraphicsItem *graphics = getGraphicsItem();
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<View>();
    if (graphics && outline && view) {
        // The item goes back to the origin before its area is set, so the media box serves both as
        // the view's rectangle and as the item's own.
        graphics->setPos(0, 0);
        outline->setBoundingRect(mediaBox());
        view->setAudioInfo(getUrl(), getDuration());
        setBoundingRect(mediaBox());
    }
    updateGeometry();
}

void ItemDataAudio::setSource(const QString &url, const QString &fileName, int duration)
{
    takeSource(url, fileName, duration);
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<View>();
    if (graphics && view) {
        // Only the source changes here, so the position and box stay and the area is read back
        // from the graphics item.
        view->setAudioInfo(url, duration);
        setBoundingRect(graphics->sceneBoundingRect());
    }
}

} // namespace VyoPainterBase
