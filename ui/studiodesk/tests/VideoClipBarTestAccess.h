#pragma once

#include "studiodesk/recordmanager/VideoClipBar.h"

// The clip timeline's play-position pointer and its time, its selected piece
// and the wave pictures of removed pieces.
class VideoClipBarTestAccess
{
public:
    static PointerItem *pointerItem(const VideoClipBar &bar) { return bar.m_pPointerItem; }
    static VideoSegmentItem *currentItem(const VideoClipBar &bar) { return bar.m_pCurrentItem; }
    static qint64 pointerTime(const VideoClipBar &bar) { return bar.m_iPointerTime; }
    static QStringList removedWavePics(const VideoClipBar &bar) { return bar.m_removedWavePics; }
};
