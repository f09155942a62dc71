#pragma once

#include <QPointer>

class QEvent;
class QObject;
class QWidget;
class VyoPainterEraserGesture;

namespace VyoPainterBase {

// A host's widget that recognises the eraser gesture in place of the board's
// viewport: the gesture is grabbed on one or the other, and the board
// filters the proxy's events for it. Interface thread only.
class EraserGestureProxy
{
public:
    // The viewport gives the gesture up to the proxy, whose events go through
    // the filter. A null proxy is only forgotten.
    void attach(QWidget *proxy, QWidget *viewport, QObject *filter);
    // The gesture goes back to the viewport; nothing without a proxy.
    void detach(QWidget *viewport, QObject *filter);
    // The eraser gesture of an event the proxy received; null for any other.
    VyoPainterEraserGesture *gestureOf(const QObject *watched, QEvent *event) const;

private:
    QPointer<QWidget> m_proxy;
};

} // namespace VyoPainterBase
