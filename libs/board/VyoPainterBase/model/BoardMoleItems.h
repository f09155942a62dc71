#pragma once

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The board's worth as courseware: what counts as an item, and when a board
// is worth caching. Interface thread.
class BoardMoleItems
{
public:
    // More items than this make a board worth caching.
    static constexpr int kMoleItemCount = 10;

    // A shape group counts once, its members not at all.
    static int countMoleItems(const QList<QPointer<BaseItemData>> &items);
    static bool isMeetMoleCondition(const QList<QPointer<BaseItemData>> &items);
};

} // namespace VyoPainterBase
