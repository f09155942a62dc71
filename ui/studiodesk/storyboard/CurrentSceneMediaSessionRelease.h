#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"

#include <QString>

// One media session to cancel when a run ends early.
struct CurrentSceneMediaSessionRelease
{
    CurrentSceneAutoRecordToken token;
    QString sceneId;
    QString channelId;
    QString sourceId;
};
