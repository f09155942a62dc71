#pragma once

#include <QtAV/Filter.h>

#include <QString>

#include <memory>

namespace QtAV {

class LibAVFilterRunner;

// Runs an FFmpeg video filter graph text (e.g. "transpose=1") on every frame.
class LibAVFilterVideo : public VideoFilter
{
    Q_OBJECT
public:
    explicit LibAVFilterVideo(QObject *parent = nullptr);
    ~LibAVFilterVideo() override;

    // Empty passes frames through. Thread-safe: the graph is rebuilt on the next frame.
    void setOptions(const QString &options);
    QString options() const;

    // Replaces *frame by the filtered picture, an empty frame while the graph buffers.
    void process(Statistics *statistics, VideoFrame *frame) override;

signals:
    void optionsChanged();

private:
    std::unique_ptr<LibAVFilterRunner> m_runner;
};

} // namespace QtAV
