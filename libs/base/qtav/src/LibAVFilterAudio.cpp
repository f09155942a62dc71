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

// How much media time one second of the options' output holds: the
// product of their atempo factors ("atempo=2", "atempo=tempo=2").
double tempoOf(const QString &options)
{
    double tempo = 1.0;
    for (const QString &filter : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString value = filter.trimmed();
        if (!value.startsWith(QLatin1String("atempo=")))
            continue;
        value = value.mid(7);
        if (value.startsWith(QLatin1String("tempo=")))
            value = value.mid(6);
        bool ok = false;
        const double factor = value.toDouble(&ok);
        if (ok && factor > 0)
            tempo *= factor;
    }
    return tempo;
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
    // A seek, a loop's wrap or a frame left out: what the graph holds
    // belongs to another place.
    const double halfFrame = input->sample_rate > 0 ? 0.5 * input->nb_samples / input->sample_rate : 0;
    if (m_nextPts > 0 && input->sample_rate > 0
        && qAbs(frame->timestamp() - (m_startSeconds + double(m_nextPts) / input->sample_rate)) > halfFrame)
        m_runner->restart();
    bool rebuilt = false;
    LibAVFilterGraph *graph = m_runner->graphFor(input, &rebuilt);
    if (!graph)
        return;
    if (rebuilt) {
        m_nextPts = 0;
        m_samplesOut = 0;
        m_startSeconds = frame->timestamp();
        m_tempo = tempoOf(m_runner->graphOptions());
    }
    // The graph wants a steady sample clock; the output is stamped in the
    // input's time from the samples given out.
    AVFrame *stamped = av_frame_clone(input);
    stamped->pts = m_nextPts;
    m_nextPts += input->nb_samples;
    const bool pushed = graph->push(stamped);
    av_frame_free(&stamped);
    if (!pushed)
        return;
    const qint64 givenOut = m_samplesOut;
    int outputRate = 0;
    QList<AudioFrame> parts;
    AVFrame *out = av_frame_alloc();
    while (graph->pull(out)) {
        parts.append(AudioFrame(out));
        outputRate = out->sample_rate;
        m_samplesOut += out->nb_samples;
        av_frame_unref(out);
    }
    av_frame_free(&out);
    if (parts.isEmpty() || outputRate <= 0) {
        *frame = AudioFrame();
        return;
    }
    *frame = joined(parts, m_startSeconds + double(givenOut) / outputRate * m_tempo);
}

} // namespace QtAV
