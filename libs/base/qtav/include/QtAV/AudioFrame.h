#pragma once

#include <QtAV/AudioFormat.h>

#include <QByteArray>
#include <QMetaType>
#include <QSharedPointer>

struct AVFrame;

namespace QtAV {

// Decoded audio, shared between copies (a reference to an AVFrame).
class AudioFrame
{
public:
    AudioFrame() = default;
    // Takes a new reference on frame's buffers; timestamp in seconds.
    explicit AudioFrame(const AVFrame *frame, qreal timestamp = 0);
    // Interleaved (or planes concatenated) samples in format.
    AudioFrame(const AudioFormat &format, const QByteArray &data, qreal timestamp = 0);

    bool isValid() const;
    AudioFormat format() const { return m_format; }
    int samplesPerChannel() const;
    qreal timestamp() const { return m_timestamp; }
    void setTimestamp(qreal seconds) { m_timestamp = seconds; }
    qreal duration() const; // seconds
    // Interleaved bytes; for planar formats the planes one after the other.
    QByteArray data() const;
    // Resampled to target; an empty frame when that fails.
    AudioFrame to(const AudioFormat &target) const;
    AVFrame *avFrame() const { return m_frame.data(); }

private:
    QSharedPointer<AVFrame> m_frame;
    AudioFormat m_format;
    qreal m_timestamp = 0;
};

} // namespace QtAV

Q_DECLARE_METATYPE(QtAV::AudioFrame)
