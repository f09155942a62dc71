#pragma once

#include <QImage>
#include <QMetaType>
#include <QSharedPointer>
#include <QSize>

struct AVFrame;

namespace QtAV {

// A decoded picture: a reference to an AVFrame, shared between copies.
class VideoFrame
{
public:
    VideoFrame() = default;
    // Takes a new reference on frame's buffers; timestamp in seconds.
    explicit VideoFrame(const AVFrame *frame, qreal timestamp = 0);

    bool isValid() const;
    int width() const;
    int height() const;
    QSize size() const { return QSize(width(), height()); }
    int pixelFormat() const; // AVPixelFormat, -1 when empty
    qreal timestamp() const { return m_timestamp; }
    void setTimestamp(qreal seconds) { m_timestamp = seconds; }
    AVFrame *avFrame() const { return m_frame.data(); }

    // A new image in fmt, scaled to dst when that is valid.
    QImage toImage(QImage::Format fmt = QImage::Format_RGB888, const QSize &dst = QSize()) const;
    // Scales into out's own pixels, which must be width x height RGB888. A
    // picture from createPicture is written in place; any other goes through
    // a padded scratch buffer, as the scaler writes past the end of a line.
    bool convAVFrameToQImageRGB(int width, int height, QImage &out) const;
    // The same into a picture of any format createPicture makes, at its own
    // size: one pass from the decoder's planes to the picture a reader draws.
    bool convertInto(QImage &out) const;

    // A picture whose lines carry the slack the scaler needs, so conversions
    // write straight into it; null for an empty size or an unknown format.
    static QImage createPicture(const QSize &size, QImage::Format fmt = QImage::Format_RGB888);

private:
    QSharedPointer<AVFrame> m_frame;
    qreal m_timestamp = 0;
};

} // namespace QtAV

Q_DECLARE_METATYPE(QtAV::VideoFrame)
