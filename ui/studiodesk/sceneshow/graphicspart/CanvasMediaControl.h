#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class vyoGraphicsRectItem;
struct CurrentSceneAutoRecordToken;

namespace OcuviGraphics {

// Which channel items of a canvas a media request reaches and how: play and
// pause, seeks, play parameters and positions, scene switches and phone
// mirrors' audio. Requests for one channel name its item (null: nothing
// happens); each item acts only while its current source has the id and is
// a video or audio file. The automatic recording's channel states and media
// commands go the same way. Lists are the canvas's channel items, topmost
// first. Main thread.
class CanvasMediaControl
{
public:
    using Items = QList<vyoGraphicsRectItem *>;

    // Its scene is switched away (or shown again): media pause, mirrors give
    // up their share of the audio when switching away.
    static void leaveScene(const Items &items, bool switchingAway);
    // The channels whose video or audio plays now.
    static QStringList playingChannels(const Items &items);
    // Plays the media of these channels again; a channel gone meanwhile is skipped.
    static void resume(const Items &items, const QStringList &channelIds);
    // Volume 0-100, the speed as text ("1.5"); deferred values wait for the
    // media's start.
    static void setPlayParams(vyoGraphicsRectItem *item, const QString &sourceId, const QString &speed, int volume,
                              bool loop, bool deferred);
    // The media settings window's values wait for the end of a running transition.
    static void applySettings(vyoGraphicsRectItem *item, const QString &sourceId, const QString &speed, int volume,
                              bool loop);
    // The position a switch to a video or audio starts from, once it plays.
    static void setPendingPosition(vyoGraphicsRectItem *item, const QString &sourceId, qint64 position);
    static void seek(vyoGraphicsRectItem *item, int index, const QString &sourceId, int position);
    static void playOrPause(vyoGraphicsRectItem *item, int index, const QString &sourceId, bool play);
    // Every item: phone mirrors open their audio again, media store their
    // play positions in the scenario.
    static void openMirrorAudio(const Items &items);
    static void savePositions(const Items &items);

    // Automatic recording's requests for a channel: false without its item.
    static bool applyState(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                           const QString &sourceId, bool isMedia, int pageIndex, int pageBufferMs);
    static bool isRequestValid(const vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token,
                               const QString &sourceId, bool isMedia);
    static bool cancel(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    static bool confirmSource(vyoGraphicsRectItem *item);
    static bool play(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    static bool reset(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    static bool stop(vyoGraphicsRectItem *item, const CurrentSceneAutoRecordToken &token, const QString &sourceId);
    // The item shows that source, or the picture or page loaded from that file.
    static bool hasSource(const vyoGraphicsRectItem *item, const QString &sourceId);
    static bool isShowing(const vyoGraphicsRectItem *item, const QString &filePath);

    CanvasMediaControl() = delete;
};

} // namespace OcuviGraphics
