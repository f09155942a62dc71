#pragma once

#include "vyocommonlib/widgets/EdgeHitTest.h"

#include <QPoint>
#include <QRect>
#include <Qt>

#include <memory>

class QEvent;
class QHoverEvent;
class QMouseEvent;
class QRubberBand;
class QWidget;
struct FramelessHelperSettings;

// One widget taken over by a FramelessHelper: follows its mouse to set resize
// cursors and to move or resize it, and gives it back as it was.
class FramelessWidgetState
{
public:
    FramelessWidgetState(QWidget *widget, const FramelessHelperSettings *settings);
    ~FramelessWidgetState();
    FramelessWidgetState(const FramelessWidgetState &) = delete;
    FramelessWidgetState &operator=(const FramelessWidgetState &) = delete;

    void handleWidgetEvent(QEvent *event);
    // Creates the rubber band while either rubber-band switch is on.
    void updateRubberBandStatus();
    // The widget is being destroyed: nothing is given back to it.
    void forgetWidget();

private:
    void handleMousePressEvent(QMouseEvent *event);
    void handleMouseReleaseEvent(QMouseEvent *event);
    void endLeftDrag();
    void handleMouseMoveEvent(QMouseEvent *event);
    void handleLeaveEvent();
    void handleHoverMoveEvent(QHoverEvent *event);
    void updateCursorShape(const QPoint &globalPos);
    void resizeWidget(const QPoint &globalPos);
    void moveWidget(const QPoint &globalPos);
    // The place nearest target where a window of size lies wholly inside
    // available (its top left where it is larger); target for an empty one.
    static QPoint keptOnScreen(const QPoint &target, const QSize &size, const QRect &available);
    bool resizesRubberBand() const;
    bool movesRubberBand() const;

    const FramelessHelperSettings *m_settings;
    std::unique_ptr<QRubberBand> m_rubberBand;
    QWidget *m_widget;
    QPoint m_dragPos;
    EdgeHitTest m_pressedHit;
    EdgeHitTest m_currentHit;
    bool m_leftButtonPressed = false;
    bool m_cursorShapeChanged = false;
    bool m_leftButtonTitlePressed = false;
    Qt::WindowFlags m_windowFlags;
};
