#include <QtAV/AVPlayer.h>

#include "AVDemuxThread.h"
#include "AVPlayerPrivate.h"

#include <QtAV/AVClock.h>
#include <QtAV/AudioOutput.h>
#include <QtAV/Filter.h>

#include <QDebug>
#include <QMutexLocker>

namespace QtAV {

namespace {

void insertFilter(QList<Filter *> &filters, Filter *filter, int index)
{
    filters.removeAll(filter);
    filters.insert(qBound(0, index, filters.size()), filter);
}

} // namespace

bool AVPlayer::addFilter(Filter *filter, bool audio, int index)
{
    if (!filter)
        return false;
    {
        QMutexLocker lock(&d->filterMutex);
        insertFilter(audio ? d->audioFilters : d->videoFilters, filter, index);
    }
    // A deleted filter leaves the chain; it waits for a frame being filtered to finish.
    disconnect(filter, &QObject::destroyed, this, nullptr);
    connect(filter, &QObject::destroyed, this, [this, filter] {
        QMutexLocker lock(&d->filterMutex);
        d->audioFilters.removeAll(filter);
        d->videoFilters.removeAll(filter);
    }, Qt::DirectConnection);
    return true;
}

AVPlayer::AVPlayer(QObject *parent)
    : QObject(parent)
    , d(new AVPlayerPrivate(this))
{
}

AVPlayer::~AVPlayer()
{
    d->stopSession();
}

void AVPlayer::setFile(const QString &file)
{
    if (file == d->file)
        return;
    stop();
    d->file = file;
    d->duration = 0;
}

QString AVPlayer::file() const
{
    return d->file;
}

bool AVPlayer::load()
{
    // As after a failed open: a play() still pending starts once the media is open.
    const bool playAfterLoad = d->playRequested;
    stop();
    if (!d->startSession())
        return false;
    d->playRequested = playAfterLoad;
    if (playAfterLoad) {
        d->playing = true;
        d->demux->requestStart();
    }
    return true;
}

bool AVPlayer::isLoaded() const
{
    return d->loaded;
}

bool AVPlayer::isPlaying() const
{
    return d->playing;
}

bool AVPlayer::isPaused() const
{
    return d->paused;
}

MediaStatus AVPlayer::mediaStatus() const
{
    return d->status;
}

qint64 AVPlayer::position() const
{
    return d->position;
}

qint64 AVPlayer::duration() const
{
    return d->duration;
}

qint64 AVPlayer::startPosition() const
{
    return d->startPosition;
}

qint64 AVPlayer::stopPosition() const
{
    return d->stopPosition;
}

void AVPlayer::setStartPosition(qint64 ms)
{
    d->startPosition = qMax<qint64>(0, ms);
}

void AVPlayer::setStopPosition(qint64 ms)
{
    d->stopPosition = ms <= 0 ? std::numeric_limits<qint64>::max() : ms;
}

void AVPlayer::setTimeRange(qint64 start, qint64 stop)
{
    setStartPosition(start);
    setStopPosition(stop);
}

void AVPlayer::setRepeat(int max)
{
    d->repeatMax = max < 0 ? -1 : max;
}

int AVPlayer::repeat() const
{
    return d->repeatMax;
}

int AVPlayer::currentRepeat() const
{
    return d->currentRepeat;
}

void AVPlayer::setBufferMode(BufferMode mode)
{
    d->bufferMode = mode;
}

BufferMode AVPlayer::bufferMode() const
{
    return d->bufferMode;
}

void AVPlayer::setBufferValue(qint64 value)
{
    d->bufferValue = value;
}

qint64 AVPlayer::bufferValue() const
{
    return d->bufferValue;
}

void AVPlayer::setInterruptTimeout(qint64 ms)
{
    d->interruptTimeout = ms;
}

qint64 AVPlayer::interruptTimeout() const
{
    return d->interruptTimeout;
}

void AVPlayer::setInterruptOnTimeout(bool interrupt)
{
    d->interruptOnTimeout = interrupt;
}

bool AVPlayer::isInterruptOnTimeout() const
{
    return d->interruptOnTimeout;
}

void AVPlayer::setSeekType(SeekType type)
{
    d->seekType = type;
}

SeekType AVPlayer::seekType() const
{
    return SeekType(int(d->seekType));
}

void AVPlayer::setMediaEndAction(MediaEndAction action)
{
    d->mediaEndAction = int(action);
}

MediaEndAction AVPlayer::mediaEndAction() const
{
    return MediaEndAction(int(d->mediaEndAction));
}

void AVPlayer::setOptionsForFormat(const QVariantHash &options)
{
    d->formatOptions = options;
}

QVariantHash AVPlayer::optionsForFormat() const
{
    return d->formatOptions;
}

AVClock *AVPlayer::masterClock() const
{
    return d->clock;
}

AudioOutput *AVPlayer::audio() const
{
    return d->audio;
}

void AVPlayer::setRenderer(VideoRenderer *renderer)
{
    QMutexLocker lock(&d->rendererMutex);
    d->renderer = renderer;
}

VideoRenderer *AVPlayer::renderer() const
{
    QMutexLocker lock(&d->rendererMutex);
    return d->renderer;
}

void AVPlayer::setFirstPictureShown(std::function<bool(qreal seconds)> shown)
{
    QMutexLocker lock(&d->filterMutex);
    d->firstPictureShown = std::move(shown);
}

bool AVPlayer::installFilter(AudioFilter *filter, int index)
{
    return addFilter(filter, true, index);
}

bool AVPlayer::installFilter(VideoFilter *filter, int index)
{
    return addFilter(filter, false, index);
}

bool AVPlayer::uninstallFilter(AudioFilter *filter)
{
    if (filter)
        disconnect(filter, &QObject::destroyed, this, nullptr);
    QMutexLocker lock(&d->filterMutex);
    return d->audioFilters.removeAll(filter) > 0;
}

bool AVPlayer::uninstallFilter(VideoFilter *filter)
{
    if (filter)
        disconnect(filter, &QObject::destroyed, this, nullptr);
    QMutexLocker lock(&d->filterMutex);
    return d->videoFilters.removeAll(filter) > 0;
}

QList<Filter *> AVPlayer::audioFilters() const
{
    QMutexLocker lock(&d->filterMutex);
    return d->audioFilters;
}

QList<Filter *> AVPlayer::videoFilters() const
{
    QMutexLocker lock(&d->filterMutex);
    return d->videoFilters;
}

Statistics AVPlayer::statistics() const
{
    QMutexLocker lock(&d->statisticsMutex);
    return d->statistics;
}

void AVPlayer::play()
{
    if (d->playing) {
        if (d->paused)
            pause(false);
        return;
    }
    if (!d->demux && !d->startSession())
        return;
    d->playRequested = true;
    d->playing = true;
    d->demux->requestStart();
}

void AVPlayer::play(const QString &file)
{
    setFile(file);
    play();
}

void AVPlayer::pause(bool p)
{
    if (!d->playing || p == d->paused)
        return;
    d->paused = p;
    d->clock->pause(p);
    emit paused(p);
}

void AVPlayer::togglePause()
{
    pause(!d->paused);
}

void AVPlayer::stop()
{
    d->playRequested = false;
    const bool wasPlaying = d->playing;
    d->stopSession();
    if (wasPlaying)
        emit stopped();
}

void AVPlayer::seek(qint64 ms)
{
    if (!d->demux || !d->playing) {
        qDebug() << "AVPlayer: not playing, ignoring a seek to" << ms << "ms";
        return;
    }
    d->demux->requestSeek(ms);
}

void AVPlayer::setSpeed(qreal speed)
{
    d->clock->setSpeed(speed);
}

} // namespace QtAV
