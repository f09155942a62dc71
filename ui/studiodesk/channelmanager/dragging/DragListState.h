#pragma once

#include <QRect>

// The drag state both draggable channel lists share: where the dragged row
// would go (the max influence row), the drop indicator strip and the wait
// before the list scrolls by itself at its edges. Plain values; the lists
// repaint and scroll.
class DragListState
{
public:
    // The two rectangles a move of the indicator repaints.
    struct IndicatorMove
    {
        QRect previous;   // valid when the strip moved away from it
        QRect current;
        bool rowChanged = false;
    };

    void setLayoutParams(int spacing, int rowHeight, int indicatorOffset);
    int spacing() const { return m_spacing; }
    int rowHeight() const { return m_rowHeight; }
    int pitch() const { return m_rowHeight + 2 * m_spacing; }
    // How near an edge the pointer scrolls the list.
    int edgeZone() const { return m_rowHeight / 2 + m_spacing; }

    // The row after which a row dropped at list y goes (-1: before the
    // first), clamped so that it never passes lastRow - 1.
    int influenceRow(int y, int lastRow) const;
    // The 2-pixel strip at the gap after row in a list of itemCount items.
    QRect indicatorRect(int row, int itemCount, int width) const;
    // Moves the indicator to list y.
    IndicatorMove moveIndicator(int y, int lastRow, int itemCount, int width);
    // Takes the indicator away, keeping it as the previous rectangle; returns
    // the area to repaint.
    QRect hideIndicator();

    // One auto-scroll tick for the pointer at list y: -1, +1 or 0.
    int autoScrollStep(int y, int listHeight);

    // Where the dragged row ends once the one at dragRow is gone, when it is
    // inserted at target (the max influence row + 1).
    static int indexAfterMove(int dragRow, int maxInfluenceRow, int target)
    {
        return dragRow < maxInfluenceRow ? target - 1 : target;
    }
    // The drop puts the row back where it was.
    bool dropsInPlace() const { return dragRow == maxInfluenceRow || dragRow == maxInfluenceRow + 1; }

    bool dragging = false;
    QRect previousIndicator;
    QRect indicator;
    int maxInfluenceRow = -1;
    int dragRow = -1;
    int scrollRange = 0;
    int scrollValue = 0;
    int scrollTicks = 0;
    int scrollDelay = 20;

private:
    int m_spacing = 8;
    int m_rowHeight = 66;
    int m_indicatorOffset = 2;
};
