#pragma once

#include <QString>

class ChannelInItemControls;
class ChannelMediaPlayback;
class CMediaType;

// The media bar of a channel item: the progress slider seeks at every move
// of a drag and once for a click, the volume bar and button set, mute and
// give back the volume, the speed menu and the loop button set theirs; each
// change the media takes is stored with the source in the scenario. One
// pressed state serves both sliders, so position reports leave the progress
// slider alone while either is dragged. Main thread.
class ChannelMediaControls
{
public:
    struct Ids
    {
        QString sceneId;
        QString channelId;
        QString sourceId;
    };

    // What the bar needs of its item.
    class Host
    {
    public:
        // The video or audio source the bar drives now; null during a source
        // switch, without a source and for other kinds.
        virtual CMediaType *barMedia() const = 0;
        virtual Ids barIds() const = 0;
        // A seek by the hub's road, which an automatic recording refuses.
        virtual void seekFromBar(int position) = 0;
        virtual void closeBarSpeedMenu() = 0;
        virtual void repaintBar() = 0;

    protected:
        ~Host() = default;
    };

    ChannelMediaControls(Host &host, ChannelMediaPlayback &playback, ChannelInItemControls &controls);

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
    void volumeButton();
    // A choice in the speed menu, in tenths: the label shows it, the menu closes.
    void speedChosen(int tenths);
    void setSpeed(int tenths);
    void setLoop(bool loop);

private:
    void seek(int value);

    Host &m_host;
    ChannelMediaPlayback &m_playback;
    ChannelInItemControls &m_controls;
};
