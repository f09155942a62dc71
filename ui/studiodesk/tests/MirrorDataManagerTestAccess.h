#pragma once

#include "studiodesk/channelmanager/mirrorDataManager.h"

#include "capture/CMirrorAndroid.h"

// The mirror registry's lists of each kind, and its companion-app receiver
// with the receiver's address, empty while it holds none.
class MirrorDataManagerTestAccess
{
public:
    static QList<mirrorDataManager::ChannelPair> airPlayMirrorChannels(const mirrorDataManager &mirrors)
    {
        return mirrors.m_airPlayChannels;
    }
    static QList<mirrorDataManager::ChannelPair> androidMirrorChannels(const mirrorDataManager &mirrors)
    {
        return mirrors.m_androidChannels;
    }
    static QString androidMirrorUrl(const mirrorDataManager &mirrors)
    {
        return mirrors.m_androidMirror ? mirrors.m_androidMirror->url() : QString();
    }
    static QSharedPointer<CMirrorAndroid> androidMirror(const mirrorDataManager &mirrors)
    {
        return mirrors.m_androidMirror;
    }
};
