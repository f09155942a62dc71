#include "LibAVFilterGraph.h"

#include <QDebug>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace QtAV {

namespace {

QString sourceArguments(LibAVFilterGraph::Kind kind, const AVFrame *frame)
{
    if (kind == LibAVFilterGraph::Video) {
        const int sarNum = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio.num : 1;
        const int sarDen = frame->sample_aspect_ratio.den > 0 ? frame->sample_aspect_ratio.den : 1;
        return QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=1/1000000:pixel_aspect=%4/%5")
            .arg(frame->width)
            .arg(frame->height)
            .arg(frame->format)
            .arg(sarNum)
            .arg(sarDen);
    }
    // abuffer needs a named layout; an unspecified order gets the usual one for the count.
    AVChannelLayout channels{};
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&channels, frame->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&channels, &frame->ch_layout);
    char layout[128] = {};
    av_channel_layout_describe(&channels, layout, sizeof(layout));
    av_channel_layout_uninit(&channels);
    return QStringLiteral("time_base=1/%1:sample_rate=%1:sample_fmt=%2:channel_layout=%3")
        .arg(frame->sample_rate)
        .arg(QString::fromLatin1(av_get_sample_fmt_name(AVSampleFormat(frame->format))))
        .arg(QString::fromLatin1(layout));
}

} // namespace

LibAVFilterGraph::LibAVFilterGraph(Kind kind, const AVFrame *frame)
    : m_kind(kind)
    , m_format(frame->format)
    , m_width(frame->width)
    , m_height(frame->height)
    , m_sampleRate(frame->sample_rate)
    , m_channels(frame->ch_layout.nb_channels)
{
}

LibAVFilterGraph::~LibAVFilterGraph()
{
    avfilter_graph_free(&m_graph);
}

std::unique_ptr<LibAVFilterGraph> LibAVFilterGraph::create(Kind kind, const QString &options, const AVFrame *frame)
{
    std::unique_ptr<LibAVFilterGraph> graph(new LibAVFilterGraph(kind, frame));
    if (!graph->build(options, frame))
        return nullptr;
    return graph;
}

bool LibAVFilterGraph::build(const QString &options, const AVFrame *frame)
{
    const bool video = m_kind == Video;
    m_graph = avfilter_graph_alloc();
    const AVFilter *source = avfilter_get_by_name(video ? "buffer" : "abuffer");
    const AVFilter *sink = avfilter_get_by_name(video ? "buffersink" : "abuffersink");
    if (!m_graph || !source || !sink)
        return false;
    m_graph->nb_threads = 1;
    const QByteArray args = sourceArguments(m_kind, frame).toUtf8();
    int ret = avfilter_graph_create_filter(&m_source, source, "in", args.constData(), nullptr, m_graph);
    if (ret >= 0)
        ret = avfilter_graph_create_filter(&m_sink, sink, "out", nullptr, nullptr, m_graph);
    if (ret < 0) {
        qWarning() << "LibAVFilterGraph: cannot create the graph ends, error" << ret;
        return false;
    }
    AVFilterInOut *outputs = avfilter_inout_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    const QByteArray text = (options.trimmed().isEmpty() ? QString::fromLatin1(video ? "null" : "anull") : options).toUtf8();
    ret = avfilter_graph_parse_ptr(m_graph, text.constData(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (ret >= 0)
        ret = avfilter_graph_config(m_graph, nullptr);
    if (ret < 0) {
        qWarning() << "LibAVFilterGraph: cannot build the filter graph" << options << "error" << ret;
        return false;
    }
    return true;
}

bool LibAVFilterGraph::accepts(const AVFrame *frame) const
{
    if (frame->format != m_format)
        return false;
    if (m_kind == Video)
        return frame->width == m_width && frame->height == m_height;
    return frame->sample_rate == m_sampleRate && frame->ch_layout.nb_channels == m_channels;
}

bool LibAVFilterGraph::push(const AVFrame *frame)
{
    const int ret = av_buffersrc_add_frame_flags(m_source, const_cast<AVFrame *>(frame), AV_BUFFERSRC_FLAG_KEEP_REF);
    if (ret < 0)
        qWarning() << "LibAVFilterGraph: the graph refused a frame, error" << ret;
    return ret >= 0;
}

bool LibAVFilterGraph::pull(AVFrame *out)
{
    return av_buffersink_get_frame(m_sink, out) >= 0;
}

double LibAVFilterGraph::outputTimeBase() const
{
    return av_q2d(av_buffersink_get_time_base(m_sink));
}

} // namespace QtAV
