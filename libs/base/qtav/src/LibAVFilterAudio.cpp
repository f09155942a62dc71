#include <QtAV/AudioFrame.h>
#include <QtAV/LibAVFilterAudio.h>

#include "LibAVFilterRunner.h"

#include <QDebug>

extern "C" {
#include <libavutil/frame.h>
}

namespace QtAV {

namespace {

// One frame holding the samples of all parts, in order.
AudioFrame joined(const QList<AudioFrame> &parts, qreal timestamp)
{
    if (parts.size() == 1) {
        AudioFrame only = parts.first();
        only.setTimestamp(timestamp);
        return only;
    }
    const AudioFormat format = parts.first().format();
    QVector<QByteArray> planes(format.planeCount());
    for (const AudioFrame &part : parts) {
        const QByteArray bytes = part.data();
        const int planeBytes = bytes.size() / format.planeCount();
        for (int plane = 0; plane < planes.size(); ++plane)
            planes[plane].append(bytes.constData() + plane * planeBytes, planeBytes);
    }
    QByteArray all;
    for (const QByteArray &plane : qAsConst(planes))
        all.append(plane);
    return AudioFrame(format, all, timestamp);
}

} // namespace

LibAVFilterAudio::LibAVFilterAudio(QObject *parent)
    : AudioFilter(parent)
    , m_runner(std::make_unique<LibAVFilterRunner>(LibAVFilterGraph::Audio))
{
}

LibAVFilterAudio::~LibAVFilterAudio() = default;

void LibAVFilterAudio::setOptions(const QString &options)
{
    if (m_runner->setOptions(options))
        emit optionsChanged();
}

QString LibAVFilterAudio::options() const
{
    return m_runner->options();
}

void LibAVFilterAudio::process(Statistics *statistics, AudioFrame *frame)
{
    Q_UNUSED(statistics)
    if (!frame || !frame->isValid())
        return;
    const AVFrame *input = frame->avFrame();
    bool rebuilt = false;
    LibAVFilterGraph *graph = m_runner->graphFor(input, &rebuilt);
    if (!graph)
        return;
    if (rebuilt)
        m_nextPts = 0;
    // The graph wants a steady sample clock; the player keeps the real timestamps.
    AVFrame *stamped = av_frame_clone(input);
    stamped->pts = m_nextPts;
    m_nextPts += input->nb_samples;
    const bool pushed = graph->push(stamped);
    av_frame_free(&stamped);
    if (!pushed)
        return;
    QList<AudioFrame> parts;
    AVFrame *out = av_frame_alloc();
    while (graph->pull(out)) {
        parts.append(AudioFrame(out));
        av_frame_unref(out);
    }
    av_frame_free(&out);
    *frame = parts.isEmpty() ? AudioFrame() : joined(parts, frame->timestamp());
}

} // namespace QtAV
