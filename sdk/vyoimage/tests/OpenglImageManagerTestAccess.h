#pragma once

#include "ImgManager.h"
#include "vyoimage/OpenglImageManager.h"

// The engine's live channel objects behind the facade's ids.
class OpenglImageManagerTestAccess
{
public:
    static ImageFilters *channel(OpenglImageManager &engine, int sceneId, int channelId)
    {
        return engine.m_registry ? engine.m_registry->findChannelFilters(sceneId, channelId) : nullptr;
    }
};
