/*
 * Finds a scene's channel or sticker by id with a linear scan that stops at the first match;
 * without a match the output argument keeps the caller's value.
 */
#include "SceneInfo.h"

bool SceneInfo::getChannelInfoById(const QString &channelId, ChannelInfo &channel) const
{
    for (const ChannelInfo &candidate : channels) {
        if (candidate.channelId == channelId) {
            channel = candidate;
            return true;
        }
    }
    return false;
}

bool SceneInfo::getStickerIndexById(const QString &stickerId, int &index) const
{
    for (int i = 0; i < staticStickers.size(); ++i) {
        if (staticStickers.at(i).stickerId == stickerId) {
            index = i;
            return true;
        }
    }
    return false;
}
