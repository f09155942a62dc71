#pragma once

#include "studiodesk/recordmanager/RecordFrameSource.h"

// The recorded scene's output of the image-effects engine.
class OpenglRecordFrameSource : public RecordFrameSource
{
public:
    void start(int sceneId, Sink sink) override;
    void stop(int sceneId) override;
};
