/*
 * Records float sound from a PulseAudio server and hands it to the sinks on the threaded
 * mainloop's own thread. Opening starts that thread, then connects the context and the stream
 * under its lock, sleeping until a state callback signals a change. Once the stream is ready, the
 * same callbacks report a lost connection instead, at most once. The destructor takes down
 * whatever part of this was built, so a failed open needs no cleanup of its own.
 */
#include "PulseCapture.h"
#include "MediaUnits.h"

#include <pulse/pulseaudio.h>

#include <vector>

namespace {

constexpr int kFragmentMs = 20;

} // namespace

PulseCapture::PulseCapture(Sinks sinks)
    : m_sinks(std::move(sinks))
{
}

PulseCapture::~PulseCapture()
{
    // Without a loop there is no context or stream either: open makes the loop first.
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        // Callbacks go before the disconnect, whose own state change would otherwise be reported
        // as a loss during destruction.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_unlock(m_loop);
    // Stopping joins the loop's thread, which may need the lock to finish, so the lock is released
    // first.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

bool PulseCapture::open(const QByteArray &device, QString *error)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
        *error = QStringLiteral("no sound thread");
        return false;
    }
    pa_threaded_mainloop_lock(m_loop);
    // The stream needs a ready context; the first step that fails leaves its reason in error.
    const bool opened = connectContext(error) && connectStream(device, error);
    pa_threaded_mainloop_unlock(m_loop);
    return opened;
}

bool PulseCapture::connectContext(QString *error)
{
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Ocuvi");
    pa_context_set_state_callback(m_context, &PulseCapture::contextStateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        *error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        return false;
    }
    // The lock is held from reading the state until the wait releases it, so no change slips
    // between them. Each wake reads the state again, as a signal does not say what changed.
    while (true) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state)) {
            *error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
            return false;
        }
        pa_threaded_mainloop_wait(m_loop);
    }
}

bool PulseCapture::connectStream(const QByteArray &device, QString *error)
{
    const pa_sample_spec spec = {PA_SAMPLE_FLOAT32LE, kSampleRate, kChannels};
    m_stream = pa_stream_new(m_context, "Ocuvi capture", &spec, nullptr);
    pa_stream_set_state_callback(m_stream, &PulseCapture::streamStateChanged, this);
    pa_stream_set_read_callback(m_stream, &PulseCapture::streamReadable, this);
    pa_buffer_attr buffering = {};
    buffering.maxlength = uint32_t(-1);
    // With PA_STREAM_ADJUST_LATENCY the server fits the source's latency to this size, so sound
    // comes in steps of about 20 ms.
    buffering.fragsize = uint32_t(pa_usec_to_bytes(kFragmentMs * PA_USEC_PER_MSEC, &spec));
    // A microphone that goes away ends the stream (rather than moving it to
    // another input), so the owner hears of it.
    const bool monitor = device == kDefaultMonitor;
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | (monitor ? 0 : PA_STREAM_DONT_MOVE));
    if (pa_stream_connect_record(m_stream, device.constData(), &buffering, flags) < 0) {
        *error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        return false;
    }
    while (true) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        if (state == PA_STREAM_READY) {
            // From here on a bad state is a loss for the sinks; before, it is open's own failure.
            m_recording = true;
            return true;
        }
        if (!PA_STREAM_IS_GOOD(state)) {
            *error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
            return false;
        }
        pa_threaded_mainloop_wait(m_loop);
    }
}

void PulseCapture::contextStateChanged(pa_context *context, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    pa_threaded_mainloop_signal(capture->m_loop, 0);
    // A failing context takes its stream down too, so both callbacks may see it; m_lost lets one
    // report through.
    if (capture->m_recording && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) && !capture->m_lost) {
        capture->m_lost = true;
        // Runs on the loop's thread: a receiver must not destroy the capture here, as the
        // destructor joins this thread.
        capture->m_sinks.lost();
    }
}

void PulseCapture::streamStateChanged(pa_stream *stream, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    pa_threaded_mainloop_signal(capture->m_loop, 0);
    if (capture->m_recording && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)) && !capture->m_lost) {
        capture->m_lost = true;
        capture->m_sinks.lost();
    }
}

void PulseCapture::streamReadable(pa_stream *stream, size_t, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    std::vector<float> silence;
    while (pa_stream_readable_size(stream) > 0) {
        const void *data = nullptr;
        size_t bytes = 0;
        // Zero bytes means an empty buffer, which must not be dropped.
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // With two channels, 7680 bytes are 7680 / 8 = 960 frames.
        const int frames = int(bytes / (sizeof(float) * kChannels));
        if (data) {
            capture->m_sinks.samples(static_cast<const float *>(data), frames);
        } else {
            // A hole in the stream: silence of its length.
            silence.assign(size_t(frames) * kChannels, 0.0f);
            capture->m_sinks.samples(silence.data(), frames);
        }
        // Moves on to the next fragment; the data peeked is invalid afterwards, so the sinks must
        // be done with it by then.
        pa_stream_drop(stream);
    }
}
