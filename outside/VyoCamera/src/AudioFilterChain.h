#pragma once

#include <vector>

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

// The microphone's optional filters, libavfilter's "afftdn" (noise
// suppression) and "dynaudnorm" (automatic gain), on 48 kHz stereo
// interleaved float. Without either the samples pass unchanged. One thread at
// a time.
class AudioFilterChain
{
public:
    AudioFilterChain() = default;
    ~AudioFilterChain();
    AudioFilterChain(const AudioFilterChain &) = delete;
    AudioFilterChain &operator=(const AudioFilterChain &) = delete;

    // Rebuilds the chain; false (and no filtering) when it cannot be built.
    bool configure(bool noiseSuppression, bool automaticGain);
    // Replaces `out` with what the chain gives back for these frames; the
    // filters hold some sound back, so the amount may differ.
    void process(const float *samples, int frames, std::vector<float> &out);

private:
    void release();

    AVFilterGraph *m_graph = nullptr;
    AVFilterContext *m_source = nullptr;
    AVFilterContext *m_sink = nullptr;
    AVFrame *m_frame = nullptr;
    long long m_pts = 0;
};
