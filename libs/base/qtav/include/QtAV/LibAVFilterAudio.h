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

    // Replaces *frame by the graph's output, which is empty while the graph buffers.
    void process(Statistics *statistics, AudioFrame *frame) override;

signals:
    void optionsChanged();

private:
    std::unique_ptr<LibAVFilterRunner> m_runner;
    qint64 m_nextPts = 0;
};

} // namespace QtAV
