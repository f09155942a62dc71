#pragma once

#include <QString>
#include <QtGlobal>

class CMediaType;

// The play state of a channel's video or audio source: the play parameters
// asked for, which wait for the media's start when deferred, those in effect,
// whether it plays, its last reported position and a position to seek to.
class ChannelMediaPlayback
{
public:
    // False, and a log line, when the media would not pause.
    static bool pause(CMediaType *media);
    // Volume 0-100 (clamped), the speed as text ("1.5").
    void setPlayParams(const QString &speed, int volume, bool loop);
    // Hands the waiting parameters to the media; a speed that is not a
    // positive number is logged and left out.
    void applyPlayParams(CMediaType *media);
    // A new source starts without loop, volume or speed in effect.
    void resetApplied();
    // Starts the media; loadingPicture, when given, shows in place of frames
    // meanwhile (an audio source's).
    static void start(CMediaType *media, const QString &loadingPicture);
    // A playing media pauses or resumes; a stopped one starts when asked to
    // play, and otherwise shows the loading picture when given.
    static void playOrPause(CMediaType *media, bool play, const QString &loadingPicture);
    // Pause and play follow the player's own state, so a stale flag cannot invert them.
    static void togglePause(CMediaType *media);

    // The in-item controls' side. Each answers whether the media changed,
    // so the caller stores the new value in the scenario.
    // A volume 0-100 (others are clamped) unlike the one in effect.
    bool applyVolume(CMediaType *media, int volume);
    // The volume button: mutes, or gives back the volume from before the
    // mute, remembered here and in the stored AV volume (storedAV, which
    // takes the new remembered value). Answers the volume to apply.
    int volumeButtonValue(int &storedAV);
    // A speed of the menu, in tenths, unlike the last one chosen there.
    bool applyMenuSpeed(CMediaType *media, int tenths);
    // The speed shown on the bar, from the menu's tenths ("1.5" and "1.5x").
    void showMenuSpeed(int tenths);
    static QString speedText(int tenths);
    bool applyLoop(CMediaType *media, bool loop);

    int volume() const { return m_iVolume; }
    bool isMuted() const { return m_bMuted; }
    bool isLoop() const { return m_bLoop; }
    QString speed() const { return m_strSpeed; }
    QString speedLabel() const { return m_strSpeedLabel; }
    bool isPlaying() const { return m_bPlaying; }
    // One flag for a drag of the progress slider or of the volume bar:
    // position reports leave the progress slider alone meanwhile.
    bool isSliderPressed() const { return m_bSliderPressed; }
    void setSliderPressed(bool pressed) { m_bSliderPressed = pressed; }
    // The waiting seek, once: false when none waits.
    bool takePendingSeek(qint64 &position);

    void setPlaying(bool playing) { m_bPlaying = playing; }
    qint64 position() const { return m_iPosition; }
    void setPosition(qint64 position) { m_iPosition = position; }
    void setDuration(qint64 milliseconds) { m_iDuration = milliseconds; }
    // A stop reached the end: within its last second, or the player said so.
    bool hasEnded(CMediaType *media) const;
    void setPendingSeek(qint64 position);
    bool hasPendingSeek() const { return m_bSeekPending; }
    // A place the presenter asked for since: the saved one is not restored.
    void dropPendingSeek() { m_bSeekPending = false; }
    qint64 pendingSeek() const { return m_iPendingSeek; }

private:
    bool m_bParamsPending = false;
    QString m_strPendingSpeed;
    int m_iPendingVolume = 100;
    bool m_bPendingLoop = false;
    QString m_strSpeed = QStringLiteral("1.0");
    QString m_strSpeedLabel = QStringLiteral("1x");
    int m_iVolume = -1;
    bool m_bMuted = false;
    bool m_bLoop = false;
    bool m_bPlaying = false;
    qint64 m_iPosition = 0;   // last reported, ms
    qint64 m_iDuration = 0;
    int m_iVolumeBeforeMute = 0;
    int m_iSpeedValue = 0;     // tenths, last chosen in the menu
    bool m_bSliderPressed = false;
    qint64 m_iPendingSeek = 0;
    bool m_bSeekPending = false;
};
