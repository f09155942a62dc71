#pragma once

#include "AudioCapture.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// A record stream of the sound server (PulseAudio protocol), on libpulse's
// own thread. Never starts a server.
class PulseCapture : public AudioCapture
{
public:
    explicit PulseCapture(Sinks sinks);
    ~PulseCapture() override;

    // Blocks until the stream records or fails.
    bool open(const QByteArray &device, QString *error);

private:
    bool connectContext(QString *error);
    bool connectStream(const QByteArray &device, QString *error);
    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);
    static void streamReadable(pa_stream *stream, size_t bytes, void *self);

    const Sinks m_sinks;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    bool m_recording = false;   // on the loop's thread, or under its lock
    bool m_lost = false;        // on the loop's thread, or under its lock
};
