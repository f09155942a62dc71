#pragma once

#include <QtAV/LibAVFilterVideo.h>

#include <QImage>
#include <QReadWriteLock>

#include <atomic>

// Turns the frames a player decodes into one current 24-bit RGB picture that a
// source reads at any time. process() runs on the player's video thread and
// converts each frame straight into the reused picture; readers get an
// implicitly shared copy, so reading copies no pixels.
class CVideoFrameFilter : public QtAV::LibAVFilterVideo
{
    Q_OBJECT

public:
    explicit CVideoFrameFilter(QObject *parent = nullptr);

    void process(QtAV::Statistics *statistics, QtAV::VideoFrame *frame) override;

    void getImage(QImage &out) const;
    // The largest output size; applies only when both are non-zero. Takes
    // effect from the next frame.
    void setOutputLimit(int width, int height);
    // Runs the libav filter graph (rotation) before converting.
    void setUseLibavFilter(bool use);
    // Shows the still instead of the next decoded frame.
    void setExtractedImage(const QImage &image);

    // The picture size for a w x h stream under the limit: the width bounded by
    // the limit, lowered to a multiple of 4, the height keeping the ratio.
    static QSize outputSize(int width, int height, int limitWidth, int limitHeight);

signals:
    void positionChanged(qint64 ms);

private:
    bool convert(const QtAV::VideoFrame &frame, const QSize &size);
    void warnOnce(const char *message);

    mutable QReadWriteLock m_lock;
    QImage m_image;                          // guarded by m_lock
    bool m_skipNextFrame = false;            // guarded by m_lock
    std::atomic<bool> m_useLibavFilter{false};
    // Width in the high half, height in the low half: one read gives a
    // consistent pair.
    std::atomic<quint64> m_outputLimit{0};
    bool m_warned = false;                   // video thread only
};
