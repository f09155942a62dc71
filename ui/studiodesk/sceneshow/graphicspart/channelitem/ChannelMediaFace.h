#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QtGlobal>

class ChannelInItemControls;
class ChannelMediaPlayback;
class ChannelSourceSlot;
class CMediaType;
struct ChannelItemState;

// What a channel does with its video or audio source: play and pause asked
// for on the hub or from outside, seeks, the progress slider following the
// player's position reports, the player's start, pause, stop and duration,
// and the play position kept in the scenario. It reads the channel's state
// and current source; the outcomes leave on this object's signals and on
// the hub. Main thread.
class ChannelMediaFace : public QObject
{
    Q_OBJECT

public:
    ChannelMediaFace(const ChannelItemState &state, const ChannelSourceSlot &sources, ChannelMediaPlayback &playback,
                     ChannelInItemControls &controls);

    // The current source as a player, whatever the kind says; null for none.
    CMediaType *media() const;
    // The picture shown while an audio source loads; empty for other kinds.
    QString loadingPicture() const;
    // Whether the video or audio plays now, as its player says (a player
    // restarting its session reports a start while paused).
    bool isPlaying() const;
    void resume();
    // Follows the player's reports into the play state and on to the
    // signals; the connections end with the context object.
    void watch(CMediaType *media, QObject *context);
    // A media the automatic recording holds back only loads; its play starts it.
    void start(CMediaType *media, bool holdBack);

    // Requests of the hub and of the bar, for this channel's player outside
    // a switch; an automatic recording refuses them (traced).
    void playPauseAsked(const QString &sourceId, bool play);
    void seekAsked(const QString &sourceId, int value);
    // Space, Enter and the play button; the usage names what the press did.
    void toggleAsked();
    // Requests from outside the item: only for this order and source; a
    // seek also waits for no transition to run.
    void playFromOutside(int index, const QString &sourceId, bool play);
    void seekFromOutside(int index, const QString &sourceId, int position);

    void durationReported(qint64 milliseconds);
    void applyPending();
    // A position to seek to once playback starts; only for this channel's
    // current video or audio source and a position of 0 or more.
    void setPendingSeek(const QString &channelId, const QString &sourceId, qint64 position);
    // Stores the last reported play position in the scenario.
    void savePosition();
    // Its scene is switched away: the player pauses and says so as a stop;
    // with close, a phone mirror leaves the scene's mirroring audio.
    void leaveScene(bool close);

signals:
    void positionChanged(int channelIndex, QString sourceId, int value);
    void durationChanged(int channelIndex, QString sourceId, int duration);
    void mediaStopped(int channelIndex, QString sourceId);
    void playStateChanged(QString channelId, QString sourceId, bool playing);
    void operated(QString channelId, QString sourceType, QString operate);
    // Only sizes with both sides above 0.
    void pictureResized(QSize size);

private:
    // The request's source id is this channel's video or audio source.
    bool names(const QString &requestedId) const;
    bool takesRequest(const QString &requestedId) const;
    bool refused(const char *action) const;
    void showPosition(int position);
    void positionReported(qint64 position);
    void started();
    void paused(bool paused);
    void stopped(bool atEnd);

    const ChannelItemState &m_state;
    const ChannelSourceSlot &m_sources;
    ChannelMediaPlayback &m_playback;
    ChannelInItemControls &m_controls;
};
