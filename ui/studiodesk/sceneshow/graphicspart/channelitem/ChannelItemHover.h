#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHitArea.h"

// The hover flags of a channel item's controls and whether its volume popup
// and speed menu are open.
class ChannelItemHover : public ChannelItemHitArea
{
public:
    // Clears every flag, then sets those of the area: its own flag for a
    // button, the popup's open state for the volume and speed controls.
    // Each answers whether a flag changed, so the item is drawn again.
    bool hover(int area);
    void clear();
    // The media bar's flags and the popups stay while the pointer leaves.
    bool clearButtons();
    bool isSet(int area) const;
    bool isVolumeBarShown() const { return m_bVolumeBarShown; }
    bool isSpeedMenuShown() const { return m_bSpeedMenuShown; }
    void closeVolumeBar() { m_bVolumeBarShown = false; }
    void closeSpeedMenu() { m_bSpeedMenuShown = false; }

private:
    bool sameAs(const ChannelItemHover &other) const;

    bool m_bFlags[AreaCount] = {};
    bool m_bVolumeBarShown = false;
    bool m_bSpeedMenuShown = false;
};
