/*
 * Mixes the microphone, the system monitor and the players' own sound into one block of
 * interleaved stereo floats on a shared frame clock. The captures push into fifos that the
 * aligners place on that clock, while player samples come through a playback tap, stamped with the
 * time they will sound. Each mix call first observes the sources, then settles how far they are
 * ready, and advances m_mixed, the frame up to which sound has been handed out. Heard player sound
 * is taken either from the monitor or from the tap, as m_recordingSystem decides.
 */
#include "RecorderSound.h"

#include "AudioCapture.h"
#include "EngineContext.h"
#include "SampleFifo.h"

#include <QDebug>

#include <algorithm>

RecorderSound::RecorderSound(EngineContext &engine, bool systemAudio, Events events)
    : m_engine(engine)
    , m_events(std::move(events))
    , m_systemAudio(systemAudio)
    , m_microphoneFifo(std::make_shared<SampleFifo>())
    , m_systemFifo(std::make_shared<SampleFifo>())
    , m_microphone(m_microphoneFifo, true, 0,
                   engine.microphones().isOpen() ? SoundAligner::Placement::Continues
                                                 : SoundAligner::Placement::EndsNow)
{
    // Set before the playback tap exists, so heard sound is held back from its first delivery.
    m_recordingSystem = systemAudio;
    m_microphoneTap = m_engine.microphones().addTap(m_microphoneFifo, [this] {
        if (m_events.captureLost)
            m_events.captureLost();
    });
    m_playbackTap = m_engine.playback().add(
        [this](int source, const float *samples, int frames, bool heard, qint64 aheadUs) {
            // Sound that is not heard cannot reach the monitor, so it is delivered here even while
            // the system is recorded.
            if (!(heard && m_recordingSystem))
                m_players.deliver(source, samples, frames, m_engine.nowUs() + aheadUs);
        });
}

RecorderSound::~RecorderSound()
{
    // Both taps call back into this object, so they are removed before its members go.
    m_engine.microphones().removeTap(m_microphoneTap);
    m_engine.playback().remove(m_playbackTap);
    m_systemCapture.reset();
}

void RecorderSound::openSystemSound(qint64 clock)
{
    if (!m_systemAudio)
        return;
    m_systemCapture.reset();
    // Until the monitor is known not to open, the players' heard sound is
    // left to it: mixed in as well, it would sound twice.
    if (!m_engine.soundServer().connect()) {
        m_recordingSystem = false;
        return;
    }
    AudioCapture::Sinks sinks;
    // The sink holds its own share of the fifo and does not need this object.
    sinks.samples = [fifo = m_systemFifo](const float *samples, int frames) { fifo->push(samples, frames); };
    sinks.lost = [] {};
    QString error;
    m_systemCapture = AudioCapture::open(AudioCapture::kDefaultMonitor, std::move(sinks), &error);
    if (!m_systemCapture) {
        m_recordingSystem = false;
        qWarning().noquote() << "PlayerAVRecorder: cannot record the system sound:" << error;
        if (m_events.openFailed)
            m_events.openFailed();
        return;
    }
    m_recordingSystem = true;
    // A new output is a new source: placed afresh where it starts.
    m_system = std::make_unique<SoundAligner>(m_systemFifo, true, std::max(clock, m_mixed));
}

void RecorderSound::observe(qint64 clock, qint64 clockUs)
{
    // What the captures hold ends now, however long ago the clock was read.
    const qint64 now = clock + std::max<qint64>(m_engine.nowUs() - clockUs, 0) * SoundAligner::kRate / 1000000;
    m_microphone.observe(clock, m_mixed, now);
    if (m_system)
        m_system->observe(clock, m_mixed, now);
    m_players.observe(clock, clockUs, m_mixed);
}

// The slowest source sets the limit; a closed microphone is left out, or it would hold up the mix.
qint64 RecorderSound::settle(qint64 clock, qint64 clockUs)
{
    observe(clock, clockUs);
    qint64 ready = clock;
    if (m_engine.microphones().isOpen())
        ready = std::min(ready, m_microphone.readyUntil(clock));
    if (m_system)
        ready = std::min(ready, m_system->readyUntil(clock));
    return ready;
}

int RecorderSound::mix(qint64 clock, qint64 clockUs, bool final)
{
    const qint64 ready = settle(clock, clockUs);
    checkMicrophone(clock);
    const qint64 target = final ? clock : SoundAligner::mixTarget(clock, ready);
    if (target <= m_mixed)
        return 0;
    // Counted in frames: from 48000 to 48480 gives 480 frames, 960 floats.
    const int count = int(target - m_mixed);
    m_mix.assign(size_t(count) * 2, 0.0f);
    m_microphone.mixInto(m_mix.data(), m_mixed, count);
    if (m_system)
        m_system->mixInto(m_mix.data(), m_mixed, count);
    m_players.mixInto(m_mix.data(), m_mixed, count);
    // Clamped only after the sum: 0.8 and 0.7 make 1.5, which becomes 1.0.
    for (float &sample : m_mix)
        sample = std::clamp(sample, -1.0f, 1.0f);
    m_mixed = target;
    return count;
}

// Told once a stop: a microphone that was unplugged is told by captureLost,
// one that is closed is no stop.
void RecorderSound::checkMicrophone(qint64 clock)
{
    if (!m_engine.microphones().isOpen()) {
        m_microphoneOpenSince = -1;
        return;
    }
    // A microphone just opened gets kStoppedFrames of grace before silence counts as a stop.
    if (m_microphoneOpenSince < 0)
        m_microphoneOpenSince = clock;
    const bool stopped = m_microphone.hasStopped(clock)
        && clock - m_microphoneOpenSince > SoundAligner::kStoppedFrames;
    if (stopped && !m_stopReported) {
        m_stopReported = true;
        qWarning() << "PlayerAVRecorder: the open microphone delivers nothing; the piece goes on with silence";
        if (m_events.stopped)
            m_events.stopped();
    } else if (!stopped && m_stopReported && !m_microphone.hasStopped(clock)) {
        // The grace after reopening also makes stopped false, hence the second hasStopped test
        // before the report is re-armed.
        m_stopReported = false;
        qInfo() << "PlayerAVRecorder: the microphone delivers sound again";
    }
}
