/*
 * Paints the add tile and turns a press and a release into a click signal. The enabled and hovered
 * flags choose pictures and colours, and each change of them asks for a repaint. Painting also
 * leaves behind the rectangle in which a release counts, so no click is reported before the first
 * paint.
 */
#include "AddContentItem.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

const QRectF kBounds(0, 0, 196, 119);
// Leaves 9 px free on the left and 8 above, but 11 on the right (196 - 9 - 176) and 12 below (119
// - 8 - 99).
const QRectF kDrawnArea(9, 8, 176, 99);

} // namespace

AddContentItem::AddContentItem(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setAcceptHoverEvents(true);
}

void AddContentItem::setAddEnabled(bool enabled)
{
    m_bEnabled = enabled;
    update(boundingRect());
}

QRectF AddContentItem::innerRect()
{
    // Takes the same inset from both sides, which gives 178 by 103, a little more than kDrawnArea.
    return kBounds.adjusted(9, 8, -9, -8);
}

QPointF AddContentItem::addContentWindowOffset()
{
    // The middle of the drawn area's top edge: 9 + 176 / 2 = 97.
    return QPointF(97, 8);
}

QRectF AddContentItem::boundingRect() const
{
    return kBounds;
}

// Covers the margin too, so hovering starts there already; a click is narrowed to m_hitRect on
// release.
QPainterPath AddContentItem::shape() const
{
    QPainterPath path;
    path.addRect(kBounds);
    return path;
}

void AddContentItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF area = kDrawnArea;
    QString background = QStringLiteral(":/surface/resources/surface/channel/addcontent_disabled.png");
    if (m_bEnabled)
        background = m_bHovered ? QStringLiteral(":/surface/resources/surface/channel/addcontent_hover.png")
                                : QStringLiteral(":/surface/resources/surface/channel/addcontent_normal.png");
    const QPixmap picture(background);
    if (!picture.isNull())
        painter->drawPixmap(area, picture, QRectF(picture.rect()));
    const QImage icon(m_bEnabled ? QStringLiteral(":/surface/resources/surface/common/add.png")
                                 : QStringLiteral(":/surface/resources/surface/common/add_disable.png"));
    // Centred across the area, as (176 - 16) / 2 = 80. The icon ends at y 56, and the caption
    // starts 8 px below it at 64.
    const QRectF iconRect(area.left() + 80, area.top() + 32, 16, 16);
    if (!icon.isNull())
        painter->drawImage(iconRect, icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QFont captionFont = painter->font();
    captionFont.setPixelSize(14);
    painter->setFont(captionFont);
    painter->setPen(QColor(m_bEnabled ? "#4257FF" : "#C6C6C8"));
    painter->drawText(QRectF(area.left(), iconRect.bottom() + 8, area.width(), 17),
                      Qt::AlignHCenter | Qt::AlignVCenter, tr("Add Source"));
    m_hitRect = area;
}

void AddContentItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    emit signalHoverAddItem();
    // Kept while disabled too, so an item enabled under the pointer shows its hover picture at
    // once.
    m_bHovered = true;
    update(boundingRect());
    QGraphicsObject::hoverEnterEvent(event);
}

void AddContentItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    emit signalLeaveAddItem();
    m_bHovered = false;
    update(boundingRect());
    QGraphicsObject::hoverLeaveEvent(event);
}

void AddContentItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base handler ignores the press for an item that can be neither moved nor selected, so it
    // has to run before the accept below.
    QGraphicsObject::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
    // Accepted for every button, so the release comes here too.
    event->accept();
}

void AddContentItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Moving too far makes it no click. With a drag distance of 10, a press at (50, 50) counts
    // when released at (54, 53), a length of 7, but not at (57, 54), a length of 11.
    if (m_hitRect.contains(event->pos())
        && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance() && m_bEnabled)
        emit signalClickedAddItem();
    QGraphicsObject::mouseReleaseEvent(event);
}
