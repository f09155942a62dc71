#pragma once

#include "studiodesk/channelmanager/mirrorDataManager.h"

// The mirror registry's list of companion-app areas.
class MirrorDataManagerTestAccess
{
public:
    static QList<mirrorDataManager::ChannelPair> androidMirrorChannels(const mirrorDataManager &mirrors)
    {
        return mirrors.m_androidChannels;
    }
};
