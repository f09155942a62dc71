#pragma once

#include <QObject>

#include <atomic>

namespace QtAV {

class AudioFrame;
class Statistics;
class VideoFrame;

// Runs on the player's decoding threads, in installation order, before output.
class Filter : public QObject
{
    Q_OBJECT
public:
    explicit Filter(QObject *parent = nullptr);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

signals:
    void enabledChanged(bool enabled);

private:
    std::atomic_bool m_enabled{true};
};

class AudioFilter : public Filter
{
    Q_OBJECT
public:
    using Filter::Filter;
    // Called on the audio thread; may replace *frame.
    virtual void process(Statistics *statistics, AudioFrame *frame) = 0;
};

class VideoFilter : public Filter
{
    Q_OBJECT
public:
    using Filter::Filter;
    // Called on the video thread; may replace *frame.
    virtual void process(Statistics *statistics, VideoFrame *frame) = 0;
};

} // namespace QtAV
