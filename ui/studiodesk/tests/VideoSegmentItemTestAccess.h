#pragma once

#include "studiodesk/recordmanager/VideoSegmentItem.h"

// What a piece's drawing is made of: the play-position marker, the kept part's
// box and the waveform in its colours and in grey.
class VideoSegmentItemTestAccess
{
public:
    static QPointF markerPos(const VideoSegmentItem &item) { return item.m_marker; }
    static QRectF normalRect(const VideoSegmentItem &item) { return item.m_normalRect; }
    static QImage normalImage(const VideoSegmentItem &item) { return item.m_normalImage; }
    static QImage greyImage(const VideoSegmentItem &item) { return item.m_greyImage; }
};
