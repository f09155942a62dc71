/*
 * Keeps the play state of one media source and applies volume, speed, loop and pause to the
 * player. Parameters set in advance wait until applyPlayParams() hands them over, while the apply
 * methods act at once and skip values already in effect. The waiting seek is only stored here; the
 * caller takes it and moves the player.
 */
#include "ChannelMediaPlayback.h"

#include "capture/CMediaType.h"

#include "capture/QtAVBackPlayer.h"

#include <QDebug>

namespace {

const qint64 kMediaEndMarginMs = 1000;

} // namespace

bool ChannelMediaPlayback::hasEnded(CMediaType *media) const
{
    // With a duration of 60000, a stop at 59200 counts as the end because it is past 59000, while
    // one at 58000 does not unless the player reports the end itself. An unknown duration leaves
    // only the player's word.
    return (m_iDuration > 0 && m_iPosition >= m_iDuration - kMediaEndMarginMs)
           || (media->getPlayer() && media->getPlayer()->mediaStatus() == QtAV::EndOfMedia);
}

bool ChannelMediaPlayback::pause(CMediaType *media)
{
    if (media->pause(true))
        return true;
    qInfo() << "closeVideoOrAudioSource-- pause false";
    return false;
}

void ChannelMediaPlayback::setPlayParams(const QString &speed, int volume, bool loop)
{
    m_strPendingSpeed = speed;
    m_iPendingVolume = qBound(0, volume, 100);
    m_bPendingLoop = loop;
    m_bParamsPending = true;
}

void ChannelMediaPlayback::applyPlayParams(CMediaType *media)
{
    // Volume and loop are handed over once per setPlayParams(), so a later start does not undo a
    // change made meanwhile. The speed below is outside this flag and is set again on each call.
    if (m_bParamsPending) {
        media->setVolume(m_iPendingVolume / 100.0);
        m_iVolume = m_iPendingVolume;
        m_bMuted = m_iPendingVolume == 0;
        media->repeat(m_bPendingLoop);
        m_bLoop = m_bPendingLoop;
        m_bParamsPending = false;
    }
    if (m_strPendingSpeed.isEmpty())
        return;
    bool ok = false;
    const double speed = m_strPendingSpeed.toDouble(&ok);
    // A text that is no number or not above 0 leaves the shown speed and its label as they were.
    if (!ok || speed <= 0) {
        qInfo() << "channel item: media speed ignored:" << m_strPendingSpeed;
        return;
    }
    media->setSpeed(speed);
    m_strSpeed = m_strPendingSpeed;
    m_strSpeedLabel = m_strPendingSpeed + QLatin1Char('x');
}

void ChannelMediaPlayback::resetApplied()
{
    m_bLoop = false;
    // -1 lies outside the clamped range 0 to 100, so the next applyVolume() always reaches the new
    // media.
    m_iVolume = -1;
    m_strSpeed.clear();
}

void ChannelMediaPlayback::start(CMediaType *media, const QString &loadingPicture)
{
    media->play();
    if (!loadingPicture.isEmpty())
        media->setReplaceImg(loadingPicture);
}

void ChannelMediaPlayback::playOrPause(CMediaType *media, bool play, const QString &loadingPicture)
{
    if (media->isPlaying()) {
        // For a media already playing, play false pauses it and play true lifts the pause.
        media->pause(!play);
        return;
    }
    if (play)
        start(media, loadingPicture);
    else if (!loadingPicture.isEmpty())
        media->setReplaceImg(loadingPicture);
}

void ChannelMediaPlayback::togglePause(CMediaType *media)
{
    media->pause(media->isPlaying() && !media->isPaused());
}

void ChannelMediaPlayback::setPendingSeek(qint64 position)
{
    m_iPendingSeek = position;
    m_bSeekPending = true;
}

bool ChannelMediaPlayback::takePendingSeek(qint64 &position)
{
    // Tested by flag, not by value, because 0 is a valid place. The caller's variable stays
    // unchanged when nothing waits.
    if (!m_bSeekPending)
        return false;
    m_bSeekPending = false;
    position = m_iPendingSeek;
    return true;
}

bool ChannelMediaPlayback::applyVolume(CMediaType *media, int volume)
{
    const int value = qBound(0, volume, 100);
    if (value != volume)
        qInfo() << "channel item: volume" << volume << "held to" << value;
    // Compared after clamping: with 100 in effect, a request for 130 is logged but does not touch
    // the media.
    if (value == m_iVolume)
        return false;
    media->setVolume(value / 100.0);
    m_iVolume = value;
    m_bMuted = value == 0;
    return true;
}

int ChannelMediaPlayback::volumeButtonValue(int &storedAV)
{
    // With volume 70, the first press remembers 70 and returns 0. Once that 0 is applied, the next
    // press finds a current volume of 0, takes the 70 from storedAV and returns it. If both are 0,
    // the answer is 50.
    m_bMuted = !m_bMuted;
    int value = m_bMuted ? 0 : m_iVolumeBeforeMute;
    m_iVolumeBeforeMute = qMax(0, m_iVolume);
    if (m_iVolumeBeforeMute == 0 && storedAV != 0) {
        value = storedAV;
        m_iVolumeBeforeMute = storedAV;
    } else if (m_iVolumeBeforeMute == 0) {
        value = 50;
    }
    storedAV = m_iVolumeBeforeMute;
    return value;
}

bool ChannelMediaPlayback::applyMenuSpeed(CMediaType *media, int tenths)
{
    if (tenths == m_iSpeedValue)
        return false;
    if (tenths <= 0) {
        qInfo() << "channel item: menu speed ignored:" << tenths;
        return false;
    }
    media->setSpeed(tenths / 10.0);
    m_iSpeedValue = tenths;
    return true;
}

void ChannelMediaPlayback::showMenuSpeed(int tenths)
{
    m_strSpeed = speedText(tenths);
    m_strSpeedLabel = m_strSpeed + QLatin1Char('x');
}

QString ChannelMediaPlayback::speedText(int tenths)
{
    // One decimal is kept even for whole speeds: 15 gives "1.5" and 20 gives "2.0".
    return QString::number(tenths / 10.0, 'f', 1);
}

bool ChannelMediaPlayback::applyLoop(CMediaType *media, bool loop)
{
    if (loop == m_bLoop)
        return false;
    media->repeat(loop);
    m_bLoop = loop;
    return true;
}
