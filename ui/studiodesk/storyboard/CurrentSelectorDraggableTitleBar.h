#pragma once

#include <QPoint>
#include <QWidget>

// The title bar of the storyboard's frameless pickers: dragging it with the
// left button moves the whole window. It paints nothing of its own beyond
// its style sheet.
class CurrentSelectorDraggableTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit CurrentSelectorDraggableTitleBar(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_dragOffset;   // press position from the window frame's top-left
    bool m_dragging = false;
};
