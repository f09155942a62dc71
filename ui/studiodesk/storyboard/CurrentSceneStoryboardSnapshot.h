#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardChannel.h"

#include <QList>
#include <QSize>
#include <QString>

// The content-area layout of a scene when its storyboard was made.
struct CurrentSceneStoryboardSnapshot
{
    QString sceneId;
    QString sceneName;
    QList<CurrentSceneStoryboardChannel> channels;
    QSize outputSize = QSize(1280, 720);
};
