#pragma once

#include <QString>

// Which scene, channel and source a channel item's helper acts for.
struct ChannelIds
{
    QString sceneId;
    QString channelId;
    QString sourceId;
};
