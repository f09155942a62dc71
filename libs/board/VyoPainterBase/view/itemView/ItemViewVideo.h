#pragma once

#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPixmap>

namespace VyoPainterBase {

// A video card: the cover (or a background until it arrives) cropped to the
// card's shape with rounded corners, a play icon and the duration, its text
// scaled from a 160 x 90 card. It only draws.
class ItemViewVideo : public ItemViewObject, public ItemDataVideo::View
{
public:
    static constexpr int kReferenceWidth = 160;
    static constexpr int kReferenceHeight = 90;

    explicit ItemViewVideo(BaseItemData *itemData);

    void setRect(const QRectF &rect) override;
    void setDuration(double seconds) override;
    void setCover(const QPixmap &cover) override { m_cover = cover; }
    QString durationText() const { return m_durationText; }
    double aspect() const { return m_aspect; }

    // "--:--" for 0, mm:ss up to an hour, h:mm:ss beyond.
    static QString formatDuration(int seconds);
    // The middle of the picture at the width to height ratio; null for a
    // ratio of 0.1 or less.
    static QPixmap cropToAspect(const QPixmap &picture, double aspect);
    // The text rectangles of the duration (shadow, then text) on a card.
    static QRect shadowRect(const QRectF &card, double kx, double ky);
    static QRect textRect(const QRectF &card, double kx, double ky);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPixmap masked(const QPixmap &picture) const;

    QPixmap m_cover;
    int m_duration = 0;
    QString m_durationText = QStringLiteral("00:00");
    QPixmap m_playIcon;
    QPixmap m_cardPicture;
    QPixmap m_mask;
    QString m_backgroundPath;
    double m_aspect = 1.77777;
    bool m_coverUsed = false;
};

} // namespace VyoPainterBase
