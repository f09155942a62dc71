/*
 * Draws one of two borrowed SVG icons around the item's origin, chosen by the erase state. Size
 * and state setters ignore an unchanged value, so repeated calls cause no repaint.
 */
#include "ItemViewEraser.h"

#include "VyoPainterBase/interface/VyoPainter.h"

#include <QPainter>
#include <QSvgRenderer>

namespace VyoPainterBase {

ItemViewEraser::ItemViewEraser(VyoPainter *view, const VyoXUuid &id, const QSizeF &size,
                               QSvgRenderer *idleIcon, QSvgRenderer *activeIcon)
    : EraserIcon(nullptr)
    , m_view(view)
    , m_size(size)
    , m_id(id)
    , m_idleIcon(idleIcon)
    , m_activeIcon(activeIcon)
{
    setZValue(kZValue);
}

void ItemViewEraser::setEraserSize(const QSizeF &size)
{
    if (size == m_size)
        return;
    // Must come before m_size changes, because the scene still needs the old boundingRect to
    // update its index and repaint the area left behind.
    prepareGeometryChange();
    m_size = size;
}

void ItemViewEraser::setEraseState(int state)
{
    if (state == m_eraseState)
        return;
    m_eraseState = state;
    update();
}

QRectF ItemViewEraser::boundingRect() const
{
    // A 40 by 20 eraser spans -20 to 20 across and -10 to 10 down.
    return QRectF(-m_size.width() / 2.0, -m_size.height() / 2.0, m_size.width(), m_size.height());
}

void ItemViewEraser::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    QSvgRenderer *icon = m_eraseState != 0 ? m_activeIcon.data() : m_idleIcon.data();
    // The icons are held by QPointer, so a destroyed renderer leaves the cursor undrawn.
    if (!icon)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    icon->render(painter, boundingRect());
}

} // namespace VyoPainterBase
