#pragma once

#include "studiodesk/storyboard/CurrentSceneSourceOption.h"

#include <QList>
#include <QString>

#include <optional>

// One content area of a scene as the storyboard snapshot holds it.
struct CurrentSceneStoryboardChannel
{
    QString channelId;
    QString name;
    int channelType = -1;
    bool visible = false;
    QString currentSourceId;
    std::optional<int> currentPageNum;
    QList<CurrentSceneSourceOption> sources;
};
