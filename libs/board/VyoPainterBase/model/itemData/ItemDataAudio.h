#pragma once

#include "VyoPainterBase/model/itemData/ItemDataMedia.h"

namespace VyoPainterBase {

class ItemViewAudio;

// An audio clip placed on the board (item type 211): a box its view plays
// through the host's player.
class ItemDataAudio : public ItemDataMedia
{
    Q_OBJECT

public:
    ItemDataAudio(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                  const QVector<qreal> &dashPattern);

    void setMediaInfo(const QPointF &place, double width, double height, int duration, const QByteArray &fileName,
                      quint8 flag, quint8 sourceKind, const QByteArray &data);
    // The file information of a homework file, once it arrives.
    void setSource(const QString &url, const QString &fileName, int duration);
    // Null while the clip has no view.
    ItemViewAudio *audioView() const;
};

} // namespace VyoPainterBase
