#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// One open sound input delivering 48 kHz stereo float samples on a thread of
// its own: a sound-server source (a microphone, or "@DEFAULT_MONITOR@" for
// what the default output plays) or a synthetic sine ("synthetic:<Hz>").
// Deleting it stops the deliveries before it returns.
class AudioCapture
{
public:
    struct Sinks
    {
        std::function<void(const float *, int)> samples;   // interleaved frames
        std::function<void()> lost;                          // the input stopped delivering; once
    };

    virtual ~AudioCapture() = default;

    static constexpr const char *kDefaultMonitor = "@DEFAULT_MONITOR@";

    // Opens the input; nullptr with the reason in `error` when it does not open.
    static std::unique_ptr<AudioCapture> open(const QByteArray &device, Sinks sinks, QString *error);
    static bool isSynthetic(const QString &device);
};
