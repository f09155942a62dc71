/*
 * Scales decoded frames into a small pool of RGB pictures and offers them two ways: getImage gives
 * the newest, takeImage the next one waiting in m_handOver. On the video thread, process() chooses
 * the size, then under the write lock fills a slot nobody else shares, marks it newest and queues
 * it with its media time. A still set from outside takes the same two ways and makes process()
 * drop one frame. Readers hold shared copies, so a slot is written again only once they have let
 * go.
 */
#include "CVideoFrameFilter.h"

#include <QtAV/Statistics.h>
#include <QtAV/VideoFrame.h>

#include <QDebug>
#include <QTime>

#include <cmath>

namespace {

qint64 microseconds(qreal seconds)
{
    return std::llround(seconds * 1e6);
}

}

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
        // Compares limitWidth/width with limitHeight/height by cross-multiplying, in 64 bits so
        // the products cannot overflow. For 1920 x 1080 under 1280 x 600, 1382400 > 1152000, so
        // the height decides: 1920 * 600 / 1080 = 1066, lowered below to 1064, which gives a
        // height of 598.
        const bool widthScaleSmaller = qint64(limitWidth) * height <= qint64(limitHeight) * width;
        if (widthScaled && (!heightScaled || widthScaleSmaller))
            outWidth = limitWidth;
        else
            outWidth = qint64(width) * limitHeight / height;
    }
    outWidth -= outWidth % 4;
    // Taken from the lowered width to keep the ratio. A stream under 4 pixels wide ends at 0 x 0,
    // which process() skips.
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
        // The filter graph can change the size, as a rotation does, so the size in the statistics
        // no longer counts.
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
        // The dropped frame is neither converted nor queued, and no position is emitted for it.
        if (m_skipNextFrame) {
            m_skipNextFrame = false;
            return;
        }
        const QImage *picture = convert(*frame, size);
        if (!picture)
            return;
        m_handOver.put(*picture, microseconds(frame->timestamp()));
    }
    // Emitted after the lock is released: a directly connected receiver may
    // read the picture.
    emit positionChanged(position);
}

const QImage *CVideoFrameFilter::convert(const QtAV::VideoFrame &frame, const QSize &size)
{
    // Every pixel is written, so a picture still held by a reader is never
    // detached: the frame goes into another one.
    int slot = freeSlot(size);
    if (slot < 0) {
        const QImage made = QtAV::VideoFrame::createPicture(size, kPictureFormat);
        if (made.isNull()) {
            warnOnce("CVideoFrameFilter: no memory for the picture");
            return nullptr;
        }
        slot = place(made);
    }
    QImage &picture = m_slots[size_t(slot)];
    if (!frame.convertInto(picture)) {
        warnOnce("CVideoFrameFilter: frame conversion to RGB failed");
        return nullptr;
    }
    // Set only after a successful conversion: a failed one leaves the previous picture as the
    // newest.
    m_newest = slot;
    releaseSpares();
    return &m_slots[size_t(m_newest)];
}

int CVideoFrameFilter::freeSlot(const QSize &size) const
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const QImage &picture = m_slots[i];
        // isDetached() holds only while no reader or queue shares the pixels. The newest is
        // excluded even then, because getImage may still be asked for it.
        if (int(i) != m_newest && picture.isDetached() && picture.size() == size
            && picture.format() == kPictureFormat)
            return int(i);
    }
    return -1;
}

int CVideoFrameFilter::place(const QImage &picture)
{
    if (m_slots.size() < kSlots) {
        m_slots.push_back(picture);
        return int(m_slots.size()) - 1;
    }
    // Whoever holds the picture of the slot after the newest keeps it.
    const int slot = (m_newest + 1) % int(kSlots);
    m_slots[size_t(slot)] = picture;
    return slot;
}

void CVideoFrameFilter::releaseSpares()
{
    int spares = 0;
    // Runs from the back so that erasing leaves the indexes still to visit valid. With slot 2
    // newest and 0, 1, 3, 4 free, 4 and 3 are kept, 1 and 0 are erased, and m_newest moves from 2
    // to 0.
    for (size_t i = m_slots.size(); i-- > 0;) {
        if (int(i) == m_newest || !m_slots[i].isDetached() || ++spares <= kSpares)
            continue;
        m_slots.erase(m_slots.begin() + std::ptrdiff_t(i));
        if (int(i) < m_newest)
            --m_newest;
    }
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
    out = m_newest < 0 ? QImage() : m_slots[size_t(m_newest)];
}

bool CVideoFrameFilter::takeImage(QImage &out, qreal clockSeconds, qint64 *dueUs)
{
    // Any negative clock means that there is none; it must not be converted into a media time.
    return m_handOver.take(out, clockSeconds < 0 ? FrameHandOver::kNoClock : microseconds(clockSeconds), dueUs);
}

bool CVideoFrameFilter::awaitsTick(qreal seconds)
{
    return m_handOver.awaitsReader(microseconds(seconds));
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
    // The still keeps its own size and format, so freeSlot passes its slot over for later frames
    // unless both match.
    m_newest = place(image);
    m_skipNextFrame = true;
    m_handOver.replace(image);
}
