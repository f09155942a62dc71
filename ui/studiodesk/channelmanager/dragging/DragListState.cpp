/*
 * Works out drop positions, the indicator strip and edge scrolling for a dragged list row from
 * plain numbers. moveIndicator turns the pointer position into a row, the row into a strip, and
 * reports what to repaint. Both calculations take scrollValue into account, so it must be current.
 */
#include "DragListState.h"

#include <algorithm>

void DragListState::setLayoutParams(int spacing, int rowHeight, int indicatorOffset)
{
    m_spacing = spacing;
    m_rowHeight = rowHeight;
    m_indicatorOffset = indicatorOffset;
}

int DragListState::influenceRow(int y, int lastRow) const
{
    // The first k from -1 on whose row middle lies at or below the pointer.
    const int step = pitch();
    // With the default sizes and no scrolling, y = 100 gives 100 - 8 - 33 = 59. Rounding up by the
    // pitch of 82 makes k = 1, and the result is row 0.
    const int beyondMiddle = y + scrollValue - m_spacing - m_rowHeight / 2;
    int k = 0;
    if (beyondMiddle <= -step)
        k = -1;
    else if (beyondMiddle > 0)
        k = (beyondMiddle + step - 1) / step;
    return std::min(k, lastRow) - 1;
}

QRect DragListState::indicatorRect(int row, int itemCount, int width) const
{
    int top = 0;
    if (row > itemCount) {
        const double past = 2.0 * m_spacing * (itemCount - 1) + m_spacing + double(itemCount) * m_rowHeight
                            + m_spacing / 2 - m_indicatorOffset / 2 - scrollValue;
        top = int(past);
    } else if (row >= 0) {
        // By default row 0 gives 66 + 8 + 0 + 8 - 1 = 81, the middle of the gap before row 1.
        top = (row + 1) * m_rowHeight + m_spacing + 2 * m_spacing * row + m_spacing - m_indicatorOffset / 2
              - scrollValue;
    }
    return QRect(0, top, width, 2);
}

DragListState::IndicatorMove DragListState::moveIndicator(int y, int lastRow, int itemCount, int width)
{
    IndicatorMove move;
    previousIndicator = indicator;
    const int row = influenceRow(y, lastRow);
    indicator = indicatorRect(row, itemCount, width);
    // After hideIndicator the old strip is an invalid rectangle, so no previous area is reported.
    if (previousIndicator != indicator && previousIndicator.isValid())
        move.previous = previousIndicator;
    move.current = indicator;
    if (row != maxInfluenceRow) {
        move.rowChanged = true;
        maxInfluenceRow = row;
    }
    return move;
}

QRect DragListState::hideIndicator()
{
    previousIndicator = indicator;
    indicator = QRect(0, 0, 0, 0);
    return previousIndicator;
}

int DragListState::autoScrollStep(int y, int listHeight)
{
    const int zone = edgeZone();
    int direction = 0;
    if (y >= listHeight - zone && scrollValue < scrollRange)
        direction = 1;
    else if (y <= zone && scrollValue > 0)
        direction = -1;
    if (direction == 0) {
        scrollTicks = 0;
        return 0;
    }
    // The first scrollDelay ticks in an edge zone return 0, and leaving the zone restarts the
    // wait.
    if (scrollTicks >= scrollDelay)
        return direction;
    ++scrollTicks;
    return 0;
}
