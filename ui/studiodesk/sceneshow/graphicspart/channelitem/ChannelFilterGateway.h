#pragma once

#include "vyoimage/VyoFilterTypes.h"

// The engine side of a channel: its scene and channel filter ids, and the
// way every image filter of the channel is set in or removed from the engine,
// with an info line for each.
class ChannelFilterGateway
{
public:
    int sceneFilterId() const { return m_iSceneFilterId; }
    void setSceneFilterId(int id) { m_iSceneFilterId = id; }
    int channelFilterId() const { return m_iChannelFilterId; }
    void setChannelFilterId(int id) { m_iChannelFilterId = id; }

    // An avatar change asked for while the scene is paused in the 3D settings
    // view would restart the paused avatar, so it stays out of the engine.
    bool isScenePaused() const { return m_bScenePaused; }
    void setScenePaused(bool paused) { m_bScenePaused = paused; }
    void setSettingsViewShown(bool shown) { m_bSettingsViewShown = shown; }

    // The channel's own filters.
    void set(ImageFilterType kind, FilterParaType code, void *value) const;
    void remove(ImageFilterType kind) const;

    // Any channel's filters, by its ids.
    void set(int sceneId, int channelId, ImageFilterType kind, FilterParaType code, void *value) const;
    static void remove(int sceneId, int channelId, ImageFilterType kind);

private:
    int m_iSceneFilterId = 0;
    int m_iChannelFilterId = 0;
    bool m_bScenePaused = false;
    bool m_bSettingsViewShown = false;
};
