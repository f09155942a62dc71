#pragma once

#include <QString>

// Which channel of a scene carries the scene's 3D avatar; a channel filter
// id of -1 means the scene carries none.
struct AvatarBindInfo
{
    QString sceneId;
    QString channelId;
    QString sourceId;
    int sceneFilterId = -1;
    int channelFilterId = -1;
    bool mainCamera = false;
    QString virtual3dID;
};
