#pragma once

#include "VideoEncoder.h"

#include <QString>

#include <vector>

// The recording's sound: AAC-LC, 48 kHz stereo. Takes interleaved float
// samples in any amounts and encodes whole AAC frames; time stamps count
// samples from 0. The first packet carries the encoder's priming, stamped
// before 0: the file's edit list skips it, and the decoder needs it to
// rebuild the first real frame whole. One thread at a time.
class AudioEncoder
{
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    AudioEncoder() = default;
    ~AudioEncoder();
    AudioEncoder(const AudioEncoder &) = delete;
    AudioEncoder &operator=(const AudioEncoder &) = delete;

    QString open(bool globalHeader);
    AVCodecContext *context() const { return m_codec; }

    // `frames` sample frames of kChannels interleaved floats.
    bool write(const float *samples, int frames, const PacketSink &sink);
    bool writeSilence(qint64 frames, const PacketSink &sink);
    // Encodes what is left (a short last frame) and drains the encoder.
    bool flush(const PacketSink &sink);
    qint64 framesTaken() const { return m_framesTaken; }

private:
    bool encodePending(bool partial, const PacketSink &sink);

    AVCodecContext *m_codec = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    std::vector<float> m_pending;   // interleaved, less than one AAC frame after each write
    qint64 m_framesTaken = 0;
    qint64 m_nextPts = 0;
};
