/*
 * Draws a picture clipped to a circle, with an optional logo badge, from scaled copies kept
 * between paints. The setters only store a picture, mark it changed and ask for a repaint; the
 * scaling waits for paintEvent, where the device pixel ratio is known. Avatar and badge each have
 * their own flag, ratio and copy, so one is rebuilt without the other.
 */
#include "LiveChannelThumbButton.h"

#include "vyocommonlib/vyocommonlib.h"

#include <QPainter>
#include <QtDebug>

#include <cmath>

namespace {

const char kDefaultAvatar[] = ":/res/resources/newui/live/default_avatar.svg";
const qreal kRatioEpsilon = 0.000001;

} // namespace

LiveChannelThumbButton::LiveChannelThumbButton(QWidget *parent, bool showBadge)
    : QPushButton(parent), m_avatar(QString::fromLatin1(kDefaultAvatar)), m_showBadge(showBadge)
{
    setFixedSize(Side, Side);
}

void LiveChannelThumbButton::setAvatar(const QPixmap &picture)
{
    m_avatar = picture;
    m_avatarChanged = true;
    update();
}

void LiveChannelThumbButton::setBadge(const QPixmap &picture)
{
    m_badge = picture;
    m_badgeChanged = true;
    update();
}

QSize LiveChannelThumbButton::badgeSize(const QSize &picture)
{
    if (picture.width() <= BadgeSide && picture.height() <= BadgeSide)
        return picture;
    // Both quotients are rounded up and the larger one wins: 30 x 20 gives max(3, 2) = 3 and is
    // drawn at 10 x 7.
    const int factor = qMax((picture.width() + BadgeSide - 1) / BadgeSide, (picture.height() + BadgeSide - 1) / BadgeSide);
    return QSize(qRound(qreal(picture.width()) / factor), qRound(qreal(picture.height()) / factor));
}

void LiveChannelThumbButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF area(rect());
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (std::fabs(ratio - m_avatarRatio) > kRatioEpsilon || m_cachedAvatar.isNull() || m_avatarChanged) {
        QPixmap clipped;
        // Scaled in device pixels: at ratio 2 the copy is 80 x 80 with a radius of 40. On failure
        // the changed flag stays set, so an earlier copy is still drawn and the next paint tries
        // again.
        if (vyocommonlib::scaleAndClipPixmap2(m_avatar, area.size() * ratio, area.height() * ratio / 2, clipped)) {
            m_cachedAvatar = clipped;
            m_avatarRatio = ratio;
            m_avatarChanged = false;
        } else {
            qInfo() << "process pix failed";
        }
    }
    if (!m_cachedAvatar.isNull())
        painter.drawPixmap(rect(), m_cachedAvatar);
    if (m_showBadge)
        paintBadge(painter, area, ratio);
}

void LiveChannelThumbButton::paintBadge(QPainter &painter, const QRectF &area, qreal ratio)
{
    const QSize size = badgeSize(m_badge.size());
    if (std::fabs(ratio - m_badgeRatio) > kRatioEpsilon || m_cachedBadge.isNull() || m_badgeChanged) {
        m_cachedBadge = m_badge.isNull() ? QPixmap()
                                         : m_badge.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_badgeRatio = ratio;
        m_badgeChanged = false;
    }
    // Without a badge picture the white disc is left out too.
    if (m_cachedBadge.isNull())
        return;
    // On the 40 x 40 button the disc starts at (27, 27).
    const QRectF disc(area.right() - BadgeSide, area.bottom() - BadgeSide, BadgeSide, BadgeSide);
    painter.save();
    painter.setPen(QPen(QColor(QStringLiteral("#F4F4F4")), 0.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(disc, BadgeSide / 2.0, BadgeSide / 2.0);
    painter.restore();
    const QPointF offset((BadgeSide - size.width()) / 2.0, (BadgeSide - size.height()) / 2.0);
    painter.drawPixmap(QRectF(disc.topLeft() + offset, QSizeF(size)).toRect(), m_cachedBadge);
}
