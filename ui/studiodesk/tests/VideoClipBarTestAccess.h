#pragma once

#include "studiodesk/recordmanager/VideoClipBar.h"

// The clip timeline's play-position pointer and its selected piece.
class VideoClipBarTestAccess
{
public:
    static PointerItem *pointerItem(const VideoClipBar &bar) { return bar.m_pPointerItem; }
    static VideoSegmentItem *currentItem(const VideoClipBar &bar) { return bar.m_pCurrentItem; }
};
