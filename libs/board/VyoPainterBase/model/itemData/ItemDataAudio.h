#pragma once

#include "VyoPainterBase/model/itemData/ItemDataMedia.h"

namespace VyoPainterBase {

// An audio clip placed on the board (item type 211): a box its view plays
// through the host's player.
class ItemDataAudio : public ItemDataMedia
{
    Q_OBJECT

public:
    // What the clip asks of its view besides its area.
    class View
    {
    public:
        virtual void setAudioInfo(const QString &url, double duration) = 0;
        // The clip's player, which the board's playback drives.
        virtual void togglePlay() = 0;
        virtual void stopPlaying() = 0;
        virtual bool isPlaying() const = 0;

    protected:
        ~View() = default;
    };

    ItemDataAudio(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                  const QVector<qreal> &dashPattern);

    void setMediaInfo(const QPointF &place, double width, double height, int duration, const QByteArray &fileName,
                      quint8 flag, quint8 sourceKind, const QByteArray &data);
    // The file information of a homework file, once it arrives.
    void setSource(const QString &url, const QString &fileName, int duration);
    quint8 getAudioFlag() const { return getMediaFlag(); }
};

} // namespace VyoPainterBase
