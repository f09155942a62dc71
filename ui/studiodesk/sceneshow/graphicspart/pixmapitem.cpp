#include "pixmapitem.h"

#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QOpenGLWidget>
#include <QPainter>

namespace {

const QColor kPixmapitemBackground(53, 53, 53, 255);

} // namespace

pixmapitem::pixmapitem(const QRect &rect, QGraphicsItem *)
    : m_itemRect(rect)
{
}

QRectF pixmapitem::boundingRect() const
{
    return mapRectToScene(m_itemRect);
}

void pixmapitem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    const OcuviRenderLog::Scope trace("preview.fallbackPaint", this, -1, -1);
    trace.image("image", m_image);
    const bool openGl = qobject_cast<QOpenGLWidget *>(widget) != nullptr;
    if (!openGl || m_bFirstPaint)
        painter->fillRect(boundingRect(), kPixmapitemBackground);
    if (openGl)
        m_bFirstPaint = false;
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(m_itemRect.toRect(), m_image);
}

void pixmapitem::setItemRect(const QRect &rect)
{
    prepareGeometryChange();
    m_itemRect = rect;
    update(boundingRect());
}

void pixmapitem::submitImage(const QImage &picture)
{
    const OcuviRenderLog::Scope trace("preview.fallbackSubmit", this, -1, -1);
    trace.image("image", picture);
    m_image = picture;
    update();
}

void pixmapitem::fill(const QColor &colour)
{
    m_image.fill(colour);
}

QImage pixmapitem::image() const
{
    return m_image;
}
