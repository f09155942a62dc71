#pragma once

class CustomSliderItem;
class CustomSpeedMenuItem;
class CustomVolumeBarItem;
class QGraphicsItem;

// The media controls inside a channel item: the progress slider, the volume
// bar and the speed menu. They are child items of the channel item, which
// deletes them, and stay hidden until the control bar shows them.
class ChannelInItemControls
{
public:
    void create(QGraphicsItem *item);
    void hideAll();

    CustomSliderItem *progressSlider() const { return m_pProgressSlider; }
    CustomVolumeBarItem *volumeBar() const { return m_pVolumeBar; }
    CustomSpeedMenuItem *speedMenu() const { return m_pSpeedMenu; }

private:
    CustomSliderItem *m_pProgressSlider = nullptr;
    CustomVolumeBarItem *m_pVolumeBar = nullptr;
    CustomSpeedMenuItem *m_pSpeedMenu = nullptr;
};
