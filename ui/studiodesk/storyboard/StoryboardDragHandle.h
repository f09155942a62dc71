#pragma once

#include <QLabel>

#include <functional>

// A row's grip: a left press and release report where the row was dropped
// (the handle holds the mouse in between, so that may be over any row).
// Interface thread.
class StoryboardDragHandle : public QLabel
{
public:
    using ReleaseHandler = std::function<void(const QPoint &globalPosition)>;

    explicit StoryboardDragHandle(QWidget *parent = nullptr);

    void setReleaseHandler(ReleaseHandler handler) { m_releaseHandler = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ReleaseHandler m_releaseHandler;
    bool m_pressed = false;
};
