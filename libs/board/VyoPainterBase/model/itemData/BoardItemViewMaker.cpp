/*
 * Scans the table from the start and lets the first row of the wanted kind make the view.
 */
#include "BoardItemViewMaker.h"

namespace VyoPainterBase {

BoardItemView *BoardItemViewMaker::make(Kind kind, BaseItemData &data)
{
    for (int i = 0; i < kItemViewMakerCount; ++i) {
        if (kItemViewMakers[i].kind == kind)
            return kItemViewMakers[i].make(data);
    }
    return nullptr;
}

} // namespace VyoPainterBase
