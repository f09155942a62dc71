/*
 * Opens one audio capture, filters and scales its samples and publishes them to the shared hub.
 * Each open() and close() raises m_generation, and the capture's callbacks carry the number they
 * were created with, so late calls from an earlier capture are dropped. Where both locks are held,
 * m_mutex is taken before the hub's. Events are raised after m_mutex is released.
 */
#include "MicrophoneInput.h"

#include "AudioCapture.h"
#include "EngineContext.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// One level every 100 ms of sound.
constexpr int kLevelFrames = 4800;

} // namespace

MicrophoneInput::MicrophoneInput(EngineContext &engine, Events events)
    : m_engine(engine)
    , m_events(std::move(events))
{
}

MicrophoneInput::~MicrophoneInput()
{
    close();
}

int MicrophoneInput::open(const QString &deviceId)
{
    close();
    if (!AudioCapture::isSynthetic(deviceId) && !m_engine.soundServer().hasInput(deviceId)) {
        qWarning().noquote() << "AudioPlayer: no audio input" << deviceId << "in the last enumeration";
        return -1;
    }
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Raised before the capture is opened, so samples that arrive while AudioCapture::open()
        // is still running already match.
        generation = ++m_generation;
        m_readyReported = false;
        m_filters.configure(m_noiseSuppression, m_automaticGain);
    }
    AudioCapture::Sinks sinks;
    sinks.samples = [this, generation](const float *samples, int frames) { take(generation, samples, frames); };
    sinks.lost = [this, generation] { lost(generation); };
    QString error;
    std::unique_ptr<AudioCapture> capture = AudioCapture::open(deviceId.toUtf8(), std::move(sinks), &error);
    if (!capture) {
        qWarning().noquote() << "AudioPlayer: cannot open" << deviceId << ":" << error;
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_capture = std::move(capture);
    m_engine.microphones().setOpen(true);
    qInfo().noquote() << "AudioPlayer: microphone" << deviceId << "open";
    return 0;
}

void MicrophoneInput::close()
{
    std::unique_ptr<AudioCapture> capture;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        capture = std::move(m_capture);
        // A callback already waiting for the lock finds a different number when it gets in, and
        // returns without publishing.
        ++m_generation;
        if (capture)
            m_engine.microphones().setOpen(false);
    }
    // Outside the lock: the capture's thread may be waiting for it.
    capture.reset();
}

int MicrophoneInput::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // NaN and infinity mute the microphone, as std::clamp would let NaN through; 1.5 becomes 1.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    return 0;
}

void MicrophoneInput::setNoiseSuppression(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (on == m_noiseSuppression)
        return;
    m_noiseSuppression = on;
    m_filters.configure(m_noiseSuppression, m_automaticGain);
}

void MicrophoneInput::setAutomaticGain(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (on == m_automaticGain)
        return;
    m_automaticGain = on;
    m_filters.configure(m_noiseSuppression, m_automaticGain);
}

bool MicrophoneInput::automaticGain() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_automaticGain;
}

void MicrophoneInput::setLevelNotify(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notify = on;
    // Starts the meter afresh, since the peak also gathers while notifying is off.
    m_peak = 0.0f;
    m_peakFrames = 0;
}

void MicrophoneInput::take(quint64 generation, const float *samples, int frames)
{
    bool ready = false;
    // Negative means no level is due, which keeps a silent peak of 0 reportable.
    float level = -1.0f;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation)
            return;
        ready = !m_readyReported;
        m_readyReported = true;
        m_filters.process(samples, frames, m_processed);
        for (float &sample : m_processed) {
            sample *= m_volume;
            // Measured after filters and volume, so a volume of 0 shows a level of 0.
            m_peak = std::max(m_peak, std::abs(sample));
        }
        m_peakFrames += frames;
        // Checked once per block: blocks of 480 frames report on the tenth, blocks of 1024 on the
        // fifth, at 5120. The surplus is not carried over.
        if (m_notify && m_peakFrames >= kLevelFrames) {
            level = std::min(m_peak, 1.0f);
            m_peak = 0.0f;
            m_peakFrames = 0;
        }
        // The samples are interleaved stereo, so 960 values are 480 frames. Publishing under
        // m_mutex keeps close() from slipping in between the generation check and the push.
        m_engine.microphones().publish(m_processed.data(), int(m_processed.size() / 2));
    }
    // Called without the lock, so a handler may use setters such as setVolume() without deadlock.
    if (ready && m_events.ready)
        m_events.ready();
    if (level >= 0 && m_events.level)
        m_events.level(level);
}

// m_capture is left in place, as this runs on the capture's own thread; close() or the next open()
// releases it.
void MicrophoneInput::lost(quint64 generation)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation)
            return;
    }
    qWarning() << "AudioPlayer: the open microphone stopped delivering";
    m_engine.microphones().reportLost();
    if (m_events.captureLost)
        m_events.captureLost();
}
