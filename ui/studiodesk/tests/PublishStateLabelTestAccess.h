#pragma once

#include "studiodesk/publish/PublishStateLabel.h"

// The frame of the uploading loop the mark shows.
class PublishStateLabelTestAccess
{
public:
    static int frameIndex(const PublishStateLabel &label) { return label.m_iFrameIndex % PublishStateLabel::FrameCount; }
};
