#include "ChannelMediaPlayback.h"

#include "capture/CMediaType.h"

#include <QDebug>

void ChannelMediaPlayback::setPlayParams(const QString &speed, int volume, bool loop)
{
    m_strPendingSpeed = speed;
    m_iPendingVolume = qBound(0, volume, 100);
    m_bPendingLoop = loop;
    m_bParamsPending = true;
}

void ChannelMediaPlayback::applyPlayParams(CMediaType *media)
{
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
