#include <QtAV/VideoFrameExtractor.h>

#include "VideoFrameExtractorPrivate.h"

#include <QMutexLocker>

namespace QtAV {

VideoFrameExtractor::VideoFrameExtractor(QObject *parent)
    : QObject(parent)
    , d(new VideoFrameExtractorPrivate(this))
{
}

VideoFrameExtractor::~VideoFrameExtractor() = default;

void VideoFrameExtractor::setSource(const QString &url)
{
    QMutexLocker lock(&d->mutex);
    d->source = url;
}

QString VideoFrameExtractor::source() const
{
    QMutexLocker lock(&d->mutex);
    return d->source;
}

void VideoFrameExtractor::setPosition(qint64 ms)
{
    bool autoExtract = false;
    {
        QMutexLocker lock(&d->mutex);
        d->position = qMax<qint64>(0, ms);
        autoExtract = d->autoExtract;
    }
    if (autoExtract)
        extract();
}

qint64 VideoFrameExtractor::position() const
{
    QMutexLocker lock(&d->mutex);
    return d->position;
}

void VideoFrameExtractor::setAutoExtract(bool autoExtract)
{
    QMutexLocker lock(&d->mutex);
    d->autoExtract = autoExtract;
}

bool VideoFrameExtractor::autoExtract() const
{
    QMutexLocker lock(&d->mutex);
    return d->autoExtract;
}

void VideoFrameExtractor::setAsync(bool async)
{
    QMutexLocker lock(&d->mutex);
    d->async = async;
}

bool VideoFrameExtractor::async() const
{
    QMutexLocker lock(&d->mutex);
    return d->async;
}

void VideoFrameExtractor::setPrecision(int ms)
{
    QMutexLocker lock(&d->mutex);
    d->precision = qMax(0, ms);
}

int VideoFrameExtractor::precision() const
{
    QMutexLocker lock(&d->mutex);
    return d->precision;
}

void VideoFrameExtractor::extract()
{
    if (async())
        d->request();
    else
        d->extractNow();
}

} // namespace QtAV
