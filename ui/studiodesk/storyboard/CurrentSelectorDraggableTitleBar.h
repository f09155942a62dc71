#pragma once

#include <QPoint>
#include <QWidget>

// The title bar of a frameless storyboard dialog: dragging it with the left
// button moves its top-level window. Paints nothing of its own.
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
    QPoint m_pressOffset;
    bool m_dragging = false;
};
