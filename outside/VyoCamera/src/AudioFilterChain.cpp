/*
 * Runs sound through a libavfilter graph built from text: configure joins the chosen filters
 * between a buffer source and a sink, and process pushes one block in and collects whatever is
 * ready. A null m_graph means pass-through, which holds before the first configure, with both
 * filters off and after a failed build.
 */
#include "AudioFilterChain.h"
#include "MediaUnits.h"

#include <QByteArray>
#include <QDebug>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <cstring>

namespace {

// Has to match the frames that process builds: their format, rate, layout and time stamps counted
// in samples.
constexpr const char *kSource = "sample_rate=48000:sample_fmt=flt:channel_layout=stereo:time_base=1/48000";
constexpr const char *kNoiseSuppression = "afftdn";
// Short frames keep the gain's look-ahead near 150 ms.
constexpr const char *kAutomaticGain = "dynaudnorm=f=100:g=3";
// Filters may negotiate another sample format, such as planar; this turns the result back into
// interleaved stereo floats, which process reads from data[0] alone.
constexpr const char *kBackToInput = "aformat=sample_fmts=flt:channel_layouts=stereo:sample_rates=48000";

} // namespace

AudioFilterChain::~AudioFilterChain()
{
    release();
}

void AudioFilterChain::release()
{
    avfilter_graph_free(&m_graph);
    av_frame_free(&m_frame);
    m_source = nullptr;
    m_sink = nullptr;
}

bool AudioFilterChain::configure(bool noiseSuppression, bool automaticGain)
{
    // The old graph goes first, so both early return and failure leave m_graph null and process
    // copying its input.
    release();
    if (!noiseSuppression && !automaticGain)
        return true;
    QByteArray chain;
    if (noiseSuppression)
        chain += kNoiseSuppression;
    if (automaticGain)
        chain += (chain.isEmpty() ? "" : ",") + QByteArray(kAutomaticGain);
    // With both filters on, the text is "afftdn,dynaudnorm=f=100:g=3,aformat=..."; the comma is
    // put only between filters.
    chain += ',' + QByteArray(kBackToInput);

    m_graph = avfilter_graph_alloc();
    m_frame = av_frame_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    AVFilterInOut *outputs = avfilter_inout_alloc();
    bool built = m_graph && m_frame && inputs && outputs
        && avfilter_graph_create_filter(&m_source, avfilter_get_by_name("abuffer"), "in", kSource, nullptr, m_graph) >= 0
        && avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr, m_graph)
            >= 0;
    if (built) {
        // The names are seen from outside the parsed text: the source's open output feeds the
        // chain's "in", and the chain's "out" feeds the sink.
        outputs->name = av_strdup("in");
        outputs->filter_ctx = m_source;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = m_sink;
        built = avfilter_graph_parse_ptr(m_graph, chain.constData(), &inputs, &outputs, nullptr) >= 0
            && avfilter_graph_config(m_graph, nullptr) >= 0;
    }
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (!built) {
        qWarning() << "VyoCamera: the microphone filters" << chain << "cannot be built; sound passes unfiltered";
        release();
    }
    m_pts = 0;
    return built;
}

void AudioFilterChain::process(const float *samples, int frames, std::vector<float> &out)
{
    if (!m_graph) {
        out.assign(samples, samples + size_t(frames) * kChannels);
        return;
    }
    out.clear();
    AVFrame *input = av_frame_alloc();
    input->format = AV_SAMPLE_FMT_FLT;
    input->sample_rate = kSampleRate;
    av_channel_layout_default(&input->ch_layout, kChannels);
    input->nb_samples = frames;
    input->pts = m_pts;
    // Stamps count sample frames since configure: blocks of 480 are stamped 0, 480, 960.
    m_pts += frames;
    bool added = av_frame_get_buffer(input, 0) >= 0;
    if (added) {
        std::memcpy(input->data[0], samples, size_t(frames) * kChannels * sizeof(float));
        added = av_buffersrc_add_frame(m_source, input) >= 0;
    }
    if (!added)
        qWarning() << "VyoCamera: the microphone filters dropped" << frames << "sample frames";
    av_frame_free(&input);
    // One block in may give no frame or several, so the sink is read until it has none ready;
    // `out` can stay empty.
    while (av_buffersink_get_frame(m_sink, m_frame) >= 0) {
        const auto *filtered = reinterpret_cast<const float *>(m_frame->data[0]);
        out.insert(out.end(), filtered, filtered + size_t(m_frame->nb_samples) * kChannels);
        av_frame_unref(m_frame);
    }
}
