#pragma once

#include <QWidget>

// The rounded frame over the storyboard table: everything below contentHeight
// and the table's square corners are painted over with the panel's colour.
// Passes the mouse through. Interface thread.
class StoryboardTableFrameOverlay : public QWidget
{
public:
    explicit StoryboardTableFrameOverlay(QWidget *parent = nullptr);

    // Clamped to 0..height(); an unchanged value repaints nothing.
    void setContentHeight(int height);
    int contentHeight() const { return m_contentHeight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_contentHeight = 0;
};
