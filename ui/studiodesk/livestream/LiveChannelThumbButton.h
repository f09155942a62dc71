#pragma once

#include <QPixmap>
#include <QPushButton>

// The round picture that opens a live channel row: the account's picture
// (or the platform's logo) clipped to a circle, and, when asked for, the
// platform's logo as a small badge in the lower right corner. Scaled copies
// are kept per device pixel ratio; a new picture shows at the next paint.
class LiveChannelThumbButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int Side = 40;
    static constexpr int BadgeSide = 13;

    LiveChannelThumbButton(QWidget *parent, bool showBadge);

    void setAvatar(const QPixmap &picture);
    void setBadge(const QPixmap &picture);

    // The size a badge picture is drawn at: shrunk by a whole factor until
    // it fits 13 x 13.
    static QSize badgeSize(const QSize &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBadge(QPainter &painter, const QRectF &area, qreal ratio);

    bool m_avatarChanged = false;
    QPixmap m_avatar;
    QPixmap m_cachedAvatar;
    qreal m_avatarRatio = 1.0;
    const bool m_showBadge;
    bool m_badgeChanged = false;
    QPixmap m_badge;
    QPixmap m_cachedBadge;
    qreal m_badgeRatio = 1.0;
};
