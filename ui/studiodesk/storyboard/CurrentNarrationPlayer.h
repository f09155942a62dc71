#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentNarrationPlaybackOwner.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"
#include "studiodesk/storyboard/RetiredBackPlayer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QtAVBackPlayer;

namespace QtAV {
class AVError;
}

// Plays one narration audio file at a time, whole and at volume 1, for an
// automatic-recording run or a storyboard preview, on a fresh QtAV player
// (with the PCM path) each time. Every signal carries the owner, the run
// token and the asset id of its playback; callbacks of a player that is no
// longer current are dropped, and one that may still be loading is let go as
// RetiredBackPlayer says. No owner pre-empts another: a play while active is
// refused ("busy"). Only an existing local file is opened, with FFmpeg's
// protocols limited to "file". Interface thread.
class CurrentNarrationPlayer : public QObject
{
    Q_OBJECT

public:
    explicit CurrentNarrationPlayer(QObject *parent = nullptr);
    ~CurrentNarrationPlayer() override;

    // A complete token: a run id, a generation other than 0 and a segment.
    bool playForRun(const CurrentSceneAutoRecordToken &token, const QString &assetId, const QString &filePath);
    bool playPreview(const QString &assetId, const QString &filePath);
    bool play(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token, const QString &assetId,
              const QString &filePath);
    // Ends the playback with playbackStopped; nothing when idle.
    void stopPlayback();
    // Only a playing preview pauses or resumes.
    bool setPreviewPaused(bool paused);
    bool isActive() const { return m_owner != CurrentNarrationPlaybackOwner::None; }
    CurrentNarrationPlaybackOwner currentOwner() const { return m_owner; }
    QString currentAssetId() const { return m_assetId; }

    // How long retired players linger; shorter in tests.
    void setRetirementDelays(const RetiredBackPlayer::Delays &delays) { m_retirement = delays; }

signals:
    void playbackStarted(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                         const QString &assetId);
    void playbackPaused(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                        const QString &assetId, bool paused);
    // Every end of a playback, also after playbackFinished and playbackFailed.
    void playbackStopped(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                         const QString &assetId);
    void playbackFinished(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                          const QString &assetId);
    // errorCode: "narration-player-error".
    void playbackFailed(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                        const QString &assetId, const QString &errorCode);
    void playbackPositionChanged(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                                 const QString &assetId, qint64 positionMs);

private:
    // The playback a signal is about, taken before the player goes idle.
    struct Playback
    {
        CurrentNarrationPlaybackOwner owner;
        CurrentSceneAutoRecordToken token;
        QString assetId;
    };

    void createBackend(const QString &filePath);
    bool isCurrent(const QtAVBackPlayer *backend) const;
    void onBackendStopped(const QtAVBackPlayer *backend);
    void onBackendError(const QtAVBackPlayer *backend, const QtAV::AVError &error);
    void retireBackend();
    void reset();
    Playback playback() const { return {m_owner, m_token, m_assetId}; }
    CurrentSceneAutoRecordTraceContext traceContext() const;
    qint64 elapsedMs() const { return m_elapsed.isValid() ? m_elapsed.elapsed() : 0; }
    void reject(const QString &reason, const CurrentSceneAutoRecordToken &token, const QString &assetId) const;

    QtAVBackPlayer *m_backend = nullptr;
    CurrentNarrationPlaybackOwner m_owner = CurrentNarrationPlaybackOwner::None;
    CurrentSceneAutoRecordToken m_token;
    QString m_assetId;
    bool m_endOfMedia = false;
    bool m_backendStarted = false;
    QString m_playbackId;
    QElapsedTimer m_elapsed;
    RetiredBackPlayer::Delays m_retirement;
};
