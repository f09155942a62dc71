#pragma once

#include "studiodesk/ChannelData.h"
#include "studiodesk/StaticStickerInfo.h"

#include <QList>
#include <QString>

// One scene. A value; two scenes are equal when their identifiers are.
struct SceneData
{
    QString sceneId;
    QString thumb;   // path of the thumbnail picture
    QString name;
    int channelSel = 0;   // index into channels, not adjusted when they change
    ChannelData mainCamera;   // memory only
    QList<ChannelData> channels;   // background last, later channels in front
    // In the 1280 x 720 frame (720 x 1280 in portrait), oldest first.
    QList<StaticStickerInfo> staticStickers;

    // First channel with exactly this id; the index is left alone when none.
    bool getChannelIndexById(QString channelId, int &channelIndex) const;
    bool getChannelById(QString channelId, ChannelData &channel) const;

    bool operator==(const SceneData &other) const { return sceneId == other.sceneId; }
    bool operator!=(const SceneData &other) const { return !(*this == other); }
};
