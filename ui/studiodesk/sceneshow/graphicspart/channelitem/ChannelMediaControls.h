#pragma once

class ChannelInItemControls;
class ChannelItemHover;
class ChannelMediaFace;
class ChannelMediaPlayback;
class CMediaType;
class QObject;
struct ChannelItemState;

// The media bar of a channel item: the progress slider seeks at every move
// of a drag and once for a click, the volume bar and button set, mute and
// give back the volume, the speed menu and the loop button set theirs; each
// change the media takes is stored with the source in the scenario. One
// pressed state serves both sliders, so position reports leave the progress
// slider alone while either is dragged. Main thread.
class ChannelMediaControls
{
public:
    ChannelMediaControls(const ChannelItemState &state, ChannelMediaFace &face, ChannelMediaPlayback &playback,
                         ChannelInItemControls &controls, ChannelItemHover &hover);

    // The bar's controls reach these through the item's slots.

    void progressPressed();
    void progressMoved(int value);
    void progressReleased();
    void progressClicked(int value);
    void volumePressed();
    void volumeMoved(int value);
    void volumeReleased();
    void volumeClicked(int value);
    // 0-100; others are held to it.
    void setVolume(int value);
    // The canvas repaints after the volume button and a speed choice.
    void volumeButton();
    // The speed button only logs: its click opens the menu.
    void speedButton() const;
    // A choice in the speed menu, in tenths: the label shows it, the menu closes.
    void speedChosen(int tenths);
    void setSpeed(int tenths);
    void setLoop(bool loop);

private:
    // The video or audio source the bar drives now; null during a source
    // switch, without a source and for other kinds.
    CMediaType *barMedia() const;
    void seek(int value);
    void repaint() const;

    const ChannelItemState &m_state;
    ChannelMediaFace &m_face;
    ChannelMediaPlayback &m_playback;
    ChannelInItemControls &m_controls;
    ChannelItemHover &m_hover;
};
