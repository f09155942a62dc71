/*
 * Looks up a scene's channel by id with a linear scan; getChannelById goes through
 * getChannelIndexById, so both agree on which channel wins when ids repeat.
 */
#include "SceneData.h"

bool SceneData::getChannelIndexById(QString channelId, int &channelIndex) const
{
    const int count = channels.size();
    for (int i = 0; i < count; ++i) {
        if (channels.at(i).channelId == channelId) {
            channelIndex = i;
            return true;
        }
    }
    return false;
}

bool SceneData::getChannelById(QString channelId, ChannelData &channel) const
{
    int index = -1;
    if (!getChannelIndexById(channelId, index))
        return false;
    channel = channels.at(index);
    return true;
}
