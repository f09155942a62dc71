#pragma once

#include <QPixmap>

class QWidget;

// The translucent picture of a dragged row: every pixel keeps 178/255 of
// its alpha.
class DragPreview
{
public:
    static QPixmap translucent(const QPixmap &picture);
    // The row rendered with its window background and children, made
    // translucent.
    static QPixmap ofRow(QWidget *row);
};
