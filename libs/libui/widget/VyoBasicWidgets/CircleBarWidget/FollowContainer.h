#pragma once

#include <QWidget>

// The row of host widgets that follow the circle menu, newest first: a row
// while the menu floats, a column while it is docked. Sized to its widgets.
class FollowContainer : public QWidget
{
    Q_OBJECT

public:
    explicit FollowContainer(QWidget *parent);

    void addFollowWidget(QWidget *widget);
    // Moves every widget into a new column (vertical) or row, in order.
    void setVertical(bool vertical);
    bool isVertical() const;
};
