#include <QtAV/LibAVFilterVideo.h>
#include <QtAV/VideoFrame.h>

#include "LibAVFilterRunner.h"


extern "C" {
#include <libavutil/frame.h>
}

#include <cmath>

namespace QtAV {

LibAVFilterVideo::LibAVFilterVideo(QObject *parent)
    : VideoFilter(parent)
    , m_runner(std::make_unique<LibAVFilterRunner>(LibAVFilterGraph::Video))
{
}

LibAVFilterVideo::~LibAVFilterVideo() = default;

void LibAVFilterVideo::setOptions(const QString &options)
{
    if (m_runner->setOptions(options))
        emit optionsChanged();
}

QString LibAVFilterVideo::options() const
{
    return m_runner->options();
}

void LibAVFilterVideo::process(Statistics *statistics, VideoFrame *frame)
{
    Q_UNUSED(statistics)
    if (!frame || !frame->isValid())
        return;
    const AVFrame *input = frame->avFrame();
    LibAVFilterGraph *graph = m_runner->graphFor(input);
    if (!graph)
        return;
    AVFrame *stamped = av_frame_clone(input);
    stamped->pts = std::llround(frame->timestamp() * 1e6);
    const bool pushed = graph->push(stamped);
    av_frame_free(&stamped);
    if (!pushed)
        return;
    // Rate changing graphs can give several pictures or none; the newest one is shown.
    VideoFrame result;
    AVFrame *out = av_frame_alloc();
    while (graph->pull(out)) {
        const qreal timestamp = out->pts == AV_NOPTS_VALUE ? frame->timestamp() : out->pts * graph->outputTimeBase();
        result = VideoFrame(out, timestamp);
        av_frame_unref(out);
    }
    av_frame_free(&out);
    *frame = result;
}

} // namespace QtAV
