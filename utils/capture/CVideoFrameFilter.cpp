#include "CVideoFrameFilter.h"

#include <QtAV/Statistics.h>
#include <QtAV/VideoFrame.h>

#include <QDebug>
#include <QTime>


CVideoFrameFilter::CVideoFrameFilter(QObject *parent)
    : QtAV::LibAVFilterVideo(parent)
{
}

QSize CVideoFrameFilter::outputSize(int width, int height, int limitWidth, int limitHeight)
{
    if (width <= 0 || height <= 0)
        return {};
    // Integer arithmetic gives exactly the truncated real-number result, so a
    // 3840 wide stream scaled by 1280/3840 is 1280 wide, not 1279.
    qint64 outWidth = width;
    const bool limited = limitWidth > 0 && limitHeight > 0 && (width > limitWidth || height > limitHeight);
    if (limited) {
        const bool widthScaled = limitWidth < width;
        const bool heightScaled = limitHeight < height;
        const bool widthScaleSmaller = qint64(limitWidth) * height <= qint64(limitHeight) * width;
        if (widthScaled && (!heightScaled || widthScaleSmaller))
            outWidth = limitWidth;
        else
            outWidth = qint64(width) * limitHeight / height;
    }
    outWidth -= outWidth % 4;
    const qint64 outHeight = outWidth * height / width;
    return QSize(int(outWidth), int(outHeight));
}

void CVideoFrameFilter::process(QtAV::Statistics *statistics, QtAV::VideoFrame *frame)
{
    if (!frame || !frame->isValid())
        return;
    int width = statistics ? statistics->video_only.width : 0;
    int height = statistics ? statistics->video_only.height : 0;
    if (m_useLibavFilter) {
        QtAV::LibAVFilterVideo::process(statistics, frame);
        if (!frame->isValid())
            return;
        width = frame->width();
        height = frame->height();
    }
    if (width <= 0 || height <= 0) {
        width = frame->width();
        height = frame->height();
    }
    const quint64 limit = m_outputLimit;
    const QSize size = outputSize(width, height, int(limit >> 32), int(limit & 0xffffffffu));
    if (size.isEmpty()) {
        warnOnce("CVideoFrameFilter: frame too small to show, skipped");
        return;
    }
    const qint64 position = statistics ? QTime(0, 0).msecsTo(statistics->video.current_time) : 0;
    {
        // The skip flag is checked under the lock, so a still set while this
        // frame was being filtered is not overwritten by it.
        QWriteLocker locker(&m_lock);
        if (m_skipNextFrame) {
            m_skipNextFrame = false;
            return;
        }
        if (!convert(*frame, size))
            return;
    }
    // Emitted after the lock is released: a directly connected receiver may
    // read the picture.
    emit positionChanged(position);
}

bool CVideoFrameFilter::convert(const QtAV::VideoFrame &frame, const QSize &size)
{
    // A picture still held by a reader is replaced rather than detached: every
    // pixel is written anyway, so copying the old ones would be wasted.
    if (m_image.size() != size || m_image.format() != QImage::Format_RGB888 || !m_image.isDetached())
        m_image = QtAV::VideoFrame::createPicture(size);
    if (m_image.isNull()) {
        warnOnce("CVideoFrameFilter: no memory for the picture");
        return false;
    }
    if (!frame.convAVFrameToQImageRGB(size.width(), size.height(), m_image)) {
        warnOnce("CVideoFrameFilter: frame conversion to RGB failed");
        return false;
    }
    return true;
}

void CVideoFrameFilter::warnOnce(const char *message)
{
    if (m_warned)
        return;
    m_warned = true;
    qWarning() << message;
}

void CVideoFrameFilter::getImage(QImage &out) const
{
    QReadLocker locker(&m_lock);
    out = m_image;
}

void CVideoFrameFilter::setOutputLimit(int width, int height)
{
    if (width < 0 || height < 0) {
        qWarning() << "CVideoFrameFilter: negative output limit" << width << height << "- no limit";
        width = height = 0;
    }
    m_outputLimit = (quint64(quint32(width)) << 32) | quint32(height);
}

void CVideoFrameFilter::setUseLibavFilter(bool use)
{
    m_useLibavFilter = use;
}

void CVideoFrameFilter::setExtractedImage(const QImage &image)
{
    if (image.isNull()) {
        qWarning() << "CVideoFrameFilter: null still ignored";
        return;
    }
    QWriteLocker locker(&m_lock);
    m_image = image;
    m_skipNextFrame = true;
}
