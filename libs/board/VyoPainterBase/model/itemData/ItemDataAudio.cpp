#include "ItemDataAudio.h"

#include "VyoPainterBase/view/itemView/ItemViewAudio.h"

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
    if (ItemViewAudio *view = audioView()) {
        view->setPos(0, 0);
        view->setBoundingRect(mediaBox());
        view->setAudioInfo(getUrl(), getDuration());
        setBoundingRect(mediaBox());
    }
    updateGeometry();
}

void ItemDataAudio::setSource(const QString &url, const QString &fileName, int duration)
{
    takeSource(url, fileName, duration);
    if (ItemViewAudio *view = audioView()) {
        view->setAudioInfo(url, duration);
        setBoundingRect(view->sceneBoundingRect());
    }
}

ItemViewAudio *ItemDataAudio::audioView() const
{
    return dynamic_cast<ItemViewAudio *>(getItemView());
}

} // namespace VyoPainterBase
