#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

class FramelessHelper;

// Frameless window base of the studio's dialogs. Its FramelessHelper moves the
// window from the title band and resizes it from the borders; the dialog
// itself reports drags (clamped to an optional move limit) and resizes as
// signals.
class VYOCOMMONLIB_EXPORT BaseMoveDialog : public QWidget
{
    Q_OBJECT

public:
    explicit BaseMoveDialog(QWidget *parent = nullptr, bool canMove = true, bool translucentBackground = true,
                            bool dialogWindow = false);

    void setCanMove(bool canMove);
    // Reported positions stay inside rect; null removes the limit.
    void setRectOfCanMove(const QRect *rect);
    // Only a press inside rect (widget coordinates) reports drags.
    void setRectOfCanDrag(const QRect &rect);
    // The border width and the title height hold for every frameless window.
    void setRectOfCanResize(bool rubberBandOnResize, int borderWidth, bool applyRubberBand);
    void setWidgetResizable(bool resizable);
    void setWidgetTitleHeight(int height);
    void setEnableRightBottomResizeArea(bool enable);
    bool isMoving() const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

signals:
    void sig_windowMoved(QPoint oPos);
    void sig_doubleclickCanDragRect();
    void sig_windowMovefinished();
    void sig_windowResizefinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool isOnResizeBand(const QPoint &pos) const;

    bool m_canMove;
    std::optional<QRect> m_moveLimit;
    std::optional<QRect> m_dragArea;
    bool m_dragAllowed = true;
    bool m_moving = false;
    FramelessHelper *m_windowMover = nullptr;
    QPoint m_dragPos;
    bool m_moved = false;
    bool m_resizable = false;
    bool m_resizing = false;
    QPoint m_pressPos;
};
