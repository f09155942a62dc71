#pragma once

#include "RecordFrameSource.h"

// The recorded scene's output of the image-effects engine.
class OpenglRecordFrameSource : public RecordFrameSource
{
public:
    void start(int sceneId) override;
    void stop(int sceneId) override;
    bool fetch(int sceneId, QImage &picture) override;
};
