#pragma once

#include "VyoPainterBase/model/itemData/ItemDataMedia.h"

#include <QPointer>

class QPixmap;

namespace VyoPainterBase {

class UtilsPixmapMngr;
class VyoPixmapHelper;

// A video of the host's file store placed on the board (item type 212): a
// card with its cover, a play icon and the duration; its homework
// description also names the cover ("thumbnail"). The eraser leaves it.
// Interface thread only.
class ItemDataVideo : public ItemDataMedia
{
    Q_OBJECT

public:
    // What the clip asks of its view: its card, its length and its cover.
    class View
    {
    public:
        virtual void setRect(const QRectF &rect) = 0;
        virtual void setDuration(double seconds) = 0;
        virtual void setCover(const QPixmap &cover) = 0;

    protected:
        ~View() = default;
    };

    ItemDataVideo(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                  const QVector<qreal> &dashPattern);
    ~ItemDataVideo() override;

    // The holder of the cover; the item deletes it.
    void setPixmapHelper(VyoPixmapHelper *helper);
    // The card at the place and size, finished at once; the cover is asked
    // for when the item has a picture holder.
    void setMediaInfo(QPointer<UtilsPixmapMngr> pictures, const QPointF &place, double width, double height,
                      int duration, const QByteArray &fileName, quint8 flag, quint8 sourceKind,
                      const QByteArray &extra);
    // The file's details from the host's answer, and its cover.
    void setSource(QPointer<UtilsPixmapMngr> pictures, const QString &url, const QString &fileName,
                   const QString &thumbnail, int duration);
    void requestCover(QPointer<UtilsPixmapMngr> pictures, const QString &url);
    // Shows the downloaded cover.
    void applyCover();

    QString getThumbnail() const { return m_thumbnail; }

protected:
    void addHomeworkKeys(QJsonObject &homework) const override;

private:
    QPointer<VyoPixmapHelper> m_pixmapHelper;
    QString m_thumbnail;
};

} // namespace VyoPainterBase
