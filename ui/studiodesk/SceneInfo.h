#pragma once

#include "studiodesk/ChannelInfo.h"
#include "studiodesk/StaticStickerInfo.h"

#include <QList>
#include <QString>

// One earlier-interface scene with its channels and static stickers; equal to
// another when the identifiers are.
struct SceneInfo
{
    QString sceneId;
    QString name;
    QString thumnail;
    int channelSel = 0;
    QList<ChannelInfo> channels;
    QList<StaticStickerInfo> staticStickers;

    bool operator==(const SceneInfo &other) const { return sceneId == other.sceneId; }

    // The first channel with that identifier, copied out.
    bool getChannelInfoById(const QString &channelId, ChannelInfo &channel) const;
    bool getStickerIndexById(const QString &stickerId, int &index) const;
};
