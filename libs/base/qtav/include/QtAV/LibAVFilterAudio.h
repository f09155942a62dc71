#pragma once

#include <QtAV/Filter.h>

#include <QString>

#include <memory>

namespace QtAV {

class LibAVFilterRunner;

// Runs an FFmpeg audio filter graph text (e.g. "atempo=2") on every frame.
class LibAVFilterAudio : public AudioFilter
{
    Q_OBJECT
public:
    explicit LibAVFilterAudio(QObject *parent = nullptr);
    ~LibAVFilterAudio() override;

    // Empty passes frames through. Thread-safe: the graph is rebuilt on the next frame.
    void setOptions(const QString &options);
    QString options() const;

    // Replaces *frame by the graph's output, which is empty while the graph
    // buffers. The output is stamped where its sound lies in the input's
    // time: the graph's first input time plus the samples given out before
    // it, times the tempo. An input that does not follow on from the last
    // (a seek, a wrap) starts the graph afresh.
    void process(Statistics *statistics, AudioFrame *frame) override;

signals:
    void optionsChanged();

private:
    std::unique_ptr<LibAVFilterRunner> m_runner;
    // The processing thread only, each since the graph was built: samples
    // put in, samples given out, the first input's time and the tempo.
    qint64 m_nextPts = 0;
    qint64 m_samplesOut = 0;
    qreal m_startSeconds = 0;
    double m_tempo = 1.0;
};

} // namespace QtAV
