#pragma once

#include "studiodesk/channelmanager/SourceItem.h"

// The card, caption and play slider a source tile draws, which the tile
// drops for a missing source.
class SourceItemTestAccess
{
public:
    static CustomImageNodeItem *node(const SourceItem &tile) { return tile.m_pNode; }
    static CustomTextItem *caption(const SourceItem &tile) { return tile.m_pCaption; }
    static CustomSliderItem *slider(const SourceItem &tile) { return tile.m_pSlider; }
};
