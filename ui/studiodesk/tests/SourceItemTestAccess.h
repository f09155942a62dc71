#pragma once

#include "channelmanager/SourceItem.h"

// The card a source tile draws, which the tile drops for a missing source.
class SourceItemTestAccess
{
public:
    static CustomImageNodeItem *node(const SourceItem &tile) { return tile.m_pNode; }
};
