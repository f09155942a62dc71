#include "ChannelMediaPlayback.h"

#include "capture/CMediaType.h"

#include <QDebug>

void ChannelMediaPlayback::watch(CMediaType *media, QObject *context, Listener &listener)
{
    QObject::connect(media, &CMediaType::DurationChanged, context,
                     [&listener](qint64 milliseconds) { listener.mediaDurationChanged(milliseconds); });
    QObject::connect(media, &CMediaType::PositionChanged, context, [this, &listener](qint64 position) {
        m_iPosition = position;
        listener.mediaPositionChanged(position);
    });
    QObject::connect(media, &CMediaType::Started, context, [this] { m_bPlaying = true; });
    QObject::connect(media, &CMediaType::Paused, context, [this](bool paused) { m_bPlaying = !paused; });
    QObject::connect(media, &CMediaType::Stopped, context, [this, &listener] {
        m_bPlaying = false;
        listener.mediaStopped();
    });
    QObject::connect(media, &CMediaType::ChangeRect, context, [&listener](QRect rect) {
        if (rect.width() > 0 && rect.height() > 0)
            listener.mediaPictureResized(rect.size());
    });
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
