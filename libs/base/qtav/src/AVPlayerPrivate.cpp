#include "AVPlayerPrivate.h"

#include "AVDemuxThread.h"

#include <QtAV/AVClock.h>
#include <QtAV/AudioFrame.h>
#include <QtAV/AudioOutput.h>
#include <QtAV/Filter.h>
#include <QtAV/VideoFrame.h>
#include <QtAV/VideoRenderer.h>

#include <QDebug>
#include <QMutexLocker>

namespace QtAV {

AVPlayerPrivate::AVPlayerPrivate(AVPlayer *player)
    : q(player)
    , clock(new AVClock(player))
    , audio(new AudioOutput(player))
{
}

AVPlayerPrivate::~AVPlayerPrivate()
{
    stopSession();
}

void AVPlayerPrivate::post(int forSession, std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        q,
        [this, forSession, fn = std::move(fn)] {
            if (forSession == session && demux)
                fn();
        },
        Qt::QueuedConnection);
}

bool AVPlayerPrivate::startSession()
{
    stopSession();
    if (file.isEmpty()) {
        qWarning() << "AVPlayer: no file to load";
        return false;
    }
    ++session;
    position = 0;
    currentRepeat = 0;
    {
        QMutexLocker lock(&statisticsMutex);
        statistics.reset();
    }
    demux = new AVDemuxThread(this, session);
    setMediaStatus(LoadingMedia);
    demux->start();
    return true;
}

void AVPlayerPrivate::stopSession()
{
    if (!demux)
        return;
    // Joins the demux and decoding threads; they watch the abort flag in every wait.
    delete demux;
    demux = nullptr;
    ++session;
    loaded = false;
    playing = false;
    paused = false;
    clock->pause(false);
    audio->clear();
}

void AVPlayerPrivate::setMediaStatus(MediaStatus newStatus)
{
    if (newStatus == status)
        return;
    status = newStatus;
    emit q->mediaStatusChanged(newStatus);
}

void AVPlayerPrivate::fail(const AVError &error)
{
    qWarning().noquote() << "AVPlayer:" << error.string();
    stopSession();
    setMediaStatus(InvalidMedia);
    emit q->error(error);
}

void AVPlayerPrivate::finishAtEnd()
{
    playRequested = false;
    stopSession();
    setMediaStatus(EndOfMedia);
    emit q->stopped();
}

void AVPlayerPrivate::runFilters(Statistics *stats, AudioFrame *frame)
{
    QMutexLocker lock(&filterMutex);
    for (Filter *filter : qAsConst(audioFilters)) {
        if (!frame->isValid())
            return;
        if (filter->isEnabled())
            static_cast<AudioFilter *>(filter)->process(stats, frame);
    }
}

void AVPlayerPrivate::runFilters(Statistics *stats, VideoFrame *frame)
{
    QMutexLocker lock(&filterMutex);
    for (Filter *filter : qAsConst(videoFilters)) {
        if (!frame->isValid())
            return;
        if (filter->isEnabled())
            static_cast<VideoFilter *>(filter)->process(stats, frame);
    }
}

void AVPlayerPrivate::render(const VideoFrame &frame)
{
    QMutexLocker lock(&rendererMutex);
    if (renderer)
        renderer->receive(frame);
}

bool AVPlayerPrivate::pictureShown(qreal seconds) const
{
    std::function<bool(qreal)> shown;
    {
        QMutexLocker lock(&filterMutex);
        shown = firstPictureShown;
    }
    return !shown || shown(seconds);
}

Statistics AVPlayerPrivate::updateStatistics(const std::function<void(Statistics &)> &change)
{
    QMutexLocker lock(&statisticsMutex);
    change(statistics);
    return statistics;
}

qint64 AVPlayerPrivate::stopPositionMs() const
{
    const qint64 stop = stopPosition;
    return stop <= 0 ? std::numeric_limits<qint64>::max() : stop;
}

} // namespace QtAV
