#pragma once

#include <QString>

#include <optional>

// What one storyboard row does with one content area.
struct CurrentSceneStoryboardChannelState
{
    QString channelId;
    int channelType = -1;
    bool visible = false;
    QString sourceId;            // meaningful only when visible
    std::optional<int> pageNum;  // 1-based page of a paged source
};
