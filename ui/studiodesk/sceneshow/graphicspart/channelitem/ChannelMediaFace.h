#pragma once

#include "ChannelIds.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

class ChannelInItemControls;
class ChannelMediaPlayback;
class CMediaType;

// What a channel does with its video or audio source: play and pause asked
// for on the hub or from outside, seeks, the progress slider following the
// player's position reports, the player's start, pause, stop and duration,
// and the play position kept in the scenario. The channel hands in what it
// shows; the outcomes leave on this object's signals and on the hub.
// Main thread.
class ChannelMediaFace : public QObject
{
    Q_OBJECT

public:
    struct Channel
    {
        int channelIndex = 0;
        ChannelIds ids;
        int sourceKind = 0;
        int fileType = 0;
        bool switching = false;        // a source switch animation runs
        CMediaType *media = nullptr;   // the current source as a player, whatever the kind says
        bool chinese = false;          // the interface language picks the loading picture

        bool isMediaKind() const;
        // The request's source id is this channel's video or audio source.
        bool names(const QString &requestedId) const;
    };

    ChannelMediaFace(ChannelMediaPlayback &playback, ChannelInItemControls &controls);

    // The picture shown while an audio source loads; empty for other kinds.
    static QString loadingPicture(int sourceKind, bool chinese);
    static bool isPlaying(const Channel &channel);
    static void resume(const Channel &channel);
    // A hub request for this channel's player outside a switch.
    static bool takesRequest(const Channel &channel, const QString &requestedId);
    static void playOrPause(const Channel &channel, bool play);
    // Requests from outside the item: only for this order and source.
    static void playFromOutside(const Channel &channel, int index, const QString &sourceId, bool play);
    static void seekFromOutside(const Channel &channel, int index, const QString &sourceId, int position);
    // A media the run holds back only loads; the run's play starts it.
    static void start(CMediaType *media, bool holdBack, const QString &picture);

    // A seek by the hub's road once an automatic recording let it through.
    void slide(const Channel &channel, const QString &requestedId, int value);
    void showPosition(int position);
    void positionReported(const Channel &channel, qint64 position);
    void started(const Channel &channel);
    void paused(const Channel &channel, bool paused);
    void stopped(const Channel &channel, bool atEnd);
    void durationReported(const Channel &channel, qint64 milliseconds);
    // Space, Enter and the play button; the usage names what the press did.
    void toggle(const Channel &channel);
    void applyPending(const Channel &channel);
    void setPendingSeek(const Channel &channel, const QString &channelId, const QString &sourceId,
                        qint64 position);
    void savePosition(const Channel &channel);
    // Its scene is switched away: the player pauses and says so as a stop;
    // with close, a phone mirror leaves the scene's mirroring audio.
    void leaveScene(const Channel &channel, bool close);

signals:
    void positionChanged(int channelIndex, QString sourceId, int value);
    void durationChanged(int channelIndex, QString sourceId, int duration);
    void mediaStopped(int channelIndex, QString sourceId);
    void playStateChanged(QString channelId, QString sourceId, bool playing);
    void operated(QString channelId, QString sourceType, QString operate);

private:
    ChannelMediaPlayback &m_playback;
    ChannelInItemControls &m_controls;
};
