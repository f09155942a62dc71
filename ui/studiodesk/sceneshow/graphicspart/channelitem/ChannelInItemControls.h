#pragma once

class CustomSliderItem;
class CustomSpeedMenuItem;
class CustomVolumeBarItem;
class QGraphicsItem;
class QPointF;

// The media controls inside a channel item: the progress slider, the volume
// bar and the speed menu. They are child items of the channel item, which
// deletes them, and stay hidden until the control bar shows them.
class ChannelInItemControls
{
public:
    // A press, move or release the canvas routes to one control.
    enum class Phase { Press, Move, Release };
    // The control of a hit area (progress slider, volume bar or speed menu);
    // other areas are ignored. The point is in the item's coordinates.
    void route(int area, Phase phase, const QPointF &point);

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
