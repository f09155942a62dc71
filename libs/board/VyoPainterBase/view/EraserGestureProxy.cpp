/*
 * Moves the eraser gesture grab between a board's viewport and a host's widget, and picks that
 * gesture out of the widget's events. Attach and detach mirror each other and need the same
 * viewport and filter.
 */
#include "EraserGestureProxy.h"

#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoPainterEraserGesture.h"

#include <QGestureEvent>
#include <QWidget>

namespace VyoPainterBase {

// Detach an earlier proxy first, as only the newest one is remembered.
void EraserGestureProxy::attach(QWidget *proxy, QWidget *viewport, QObject *filter)
{
    m_proxy = proxy;
    if (!proxy)
        return;
    proxy->installEventFilter(filter);
    VyoGesture::ungrab(viewport, VyoGesture::PainterEraser);
    VyoGesture::grab(proxy, VyoGesture::PainterEraser);
}

void EraserGestureProxy::detach(QWidget *viewport, QObject *filter)
{
    if (!m_proxy)
        return;
    m_proxy->removeEventFilter(filter);
    VyoGesture::ungrab(m_proxy, VyoGesture::PainterEraser);
    VyoGesture::grab(viewport, VyoGesture::PainterEraser);
    m_proxy = nullptr;
}

VyoPainterEraserGesture *EraserGestureProxy::gestureOf(const QObject *watched, QEvent *event) const
{
    // The type check must precede the cast to QGestureEvent below.
    if (!m_proxy || watched != m_proxy.data() || event->type() != QEvent::Gesture)
        return nullptr;
    QGesture *gesture = static_cast<QGestureEvent *>(event)->gesture(VyoGesture::type(VyoGesture::PainterEraser));
    return qobject_cast<VyoPainterEraserGesture *>(gesture);
}

} // namespace VyoPainterBase
