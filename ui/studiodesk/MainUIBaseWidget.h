#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

class FramelessHelper;

// The base of the studio's main window. Whether the window draws its own
// frame is read once from the settings: frameless, the window paints its own
// background, FramelessHelper moves and resizes it and this class reports
// drags and resizes as signals; native, the window keeps the system frame and
// every operation below is inert.
class MainUIBaseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainUIBaseWidget(QWidget *parent = nullptr);
    ~MainUIBaseWidget() override;

    void setCanMove(bool canMove);
    // Reported positions are clamped into the rectangle; null removes the limit.
    void setRectOfCanMove(QRect *rect);
    // Where a press may start a reported drag or a double click (widget coordinates).
    void setRectOfCanDrag(QRect rect);
    void setRectOfCanResize(bool rubberBand, unsigned int borderWidth, bool applyRubberBand);
    void setWidgetResizable(bool resizable);
    void setWidgetTitleHeight(unsigned int height);
    void setEnableRightBottomResizeArea(bool enable);

    bool isFrameless() const;
    // Back to a saved size, centred on the available area less 40 px of its
    // height (room for a task bar the area does not report).
    void restoreToSize(const QSize &size, const QRect &availableArea);

signals:
    void sig_windowMoved(QPoint oPos);
    void sig_doubleclickCanDragRect();
    void sig_windowMovefinished();
    void sig_windowResizefinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool isOnResizeBand(const QPoint &pos) const;
    QPoint clampedToMoveLimit(QPoint target) const;

    bool m_bCanMove = false;
    std::optional<QRect> m_rectOfCanMove;
    std::optional<QRect> m_rectOfCanDrag;
    bool m_bCanDrag = true;
    bool m_bMoving = false;
    FramelessHelper *m_pWindowMover = nullptr;
    bool m_bFrameless = false;
    QPoint m_dragOffset;
    bool m_bMoved = false;
    bool m_bResizable = false;
    bool m_bResizing = false;
    QPoint m_pressPos;
};
