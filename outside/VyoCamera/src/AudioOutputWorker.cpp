#include "AudioOutputWorker.h"

#include "PcmResampler.h"
#include "PlaybackHub.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {

constexpr int kTickMs = 10;
// The device's own buffer: short, so the queue (which reset and hold act on)
// holds nearly all of the sound.
constexpr int kDeviceBufferMs = 100;
// A new run's sound waits at most this long after it played for a picture
// to tell its delay: the recordings mix a little more behind the clock
// (SoundAligner::kLagFrames), so it still comes in whole.
constexpr qint64 kMaxHeldUs = 80000;

QAudioFormat audioFormat(const PcmQueue::Format &format)
{
    QAudioFormat audio;
    audio.setCodec(QStringLiteral("audio/pcm"));
    audio.setByteOrder(QAudioFormat::LittleEndian);
    audio.setChannelCount(format.channels);
    audio.setSampleRate(format.sampleRate);
    audio.setSampleSize(format.bitsPerSample);
    audio.setSampleType(format.bitsPerSample == 8 ? QAudioFormat::UnSignedInt : QAudioFormat::SignedInt);
    return audio;
}

void logNoDevice(const QString &why)
{
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
        qInfo().noquote() << "AudioPlayer:" << why << "- sound is dropped at real-time pace";
}

} // namespace

AudioOutputWorker::AudioOutputWorker(std::shared_ptr<PcmQueue> queue, PlaybackHub &recordings,
                                     std::function<int()> newSource)
    : m_queue(std::move(queue))
    , m_recordings(recordings)
    , m_newSource(std::move(newSource))
    , m_source(m_newSource())
{
}

AudioOutputWorker::~AudioOutputWorker()
{
    dropDevice();
    m_recordings.forget(m_source);
}

void AudioOutputWorker::open(int channels, int bitsPerSample, int sampleRate)
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(kTickMs);
        connect(m_timer, &QTimer::timeout, this, &AudioOutputWorker::tick);
    }
    dropDevice();
    m_format = {channels, bitsPerSample, sampleRate};
    m_pacedUntilNs = PcmQueue::steadyNowNs();
    m_paceCarryBytes = 0.0;
    if (openDevice(m_format) && m_queue->isHeld())
        m_output->suspend();
    m_timer->start();
}

void AudioOutputWorker::close()
{
    dropDevice();
    if (m_timer)
        m_timer->stop();
}

void AudioOutputWorker::setHeld(bool held)
{
    m_pacedUntilNs = PcmQueue::steadyNowNs();
    m_paceCarryBytes = 0.0;
    if (!m_output)
        return;
    if (held)
        m_output->suspend();
    else
        m_output->resume();
}

void AudioOutputWorker::tick()
{
    // An underrun only says the queue ran dry.
    if (m_output && m_output->error() != QAudio::NoError && m_output->error() != QAudio::UnderrunError) {
        logNoDevice(QStringLiteral("the sound device failed"));
        dropDevice();
    }
    const qint64 room = m_device ? m_output->bytesFree() : bytesToDrop();
    if (room <= 0)
        return;
    // What the device holds yet plays before this sound does; without a
    // device the sound played over the time just gone.
    const qint64 held = m_device ? std::max<qint64>(m_output->bufferSize() - room, 0) : -room;
    bool dry = false;
    const QByteArray sound = m_queue->take(room, &dry);
    m_ranEmpty = sound.size() < room;
    if (m_device && !sound.isEmpty()) {
        m_device->write(sound);
        tellDeviceHeld();
    }
    if (!sound.isEmpty() && m_queue->isRecorded())
        record(sound, held * 1000000 / std::max(m_format.sampleRate * m_format.bytesPerFrame(), 1));
    releaseHeld(false);
    if (dry)
        emit ranDry();
}

bool AudioOutputWorker::openDevice(const PcmQueue::Format &format)
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    const QAudioFormat audio = audioFormat(format);
    if (device.isNull()) {
        logNoDevice(QStringLiteral("no sound device"));
        return false;
    }
    if (!device.isFormatSupported(audio)) {
        qWarning() << "AudioPlayer: the sound device cannot play" << audio;
        return false;
    }
    m_output = new QAudioOutput(device, audio, this);
    m_output->setBufferSize(audio.bytesForDuration(kDeviceBufferMs * 1000));
    m_device = m_output->start();
    if (m_device && m_output->error() == QAudio::NoError)
        return true;
    logNoDevice(QStringLiteral("the sound device did not open"));
    dropDevice();
    return false;
}

void AudioOutputWorker::dropDevice()
{
    if (!m_output)
        return;
    // What the device held yet never plays: the sound after is no
    // continuation of it.
    m_recordings.forget(m_source);
    m_output->stop();
    delete m_output;
    m_output = nullptr;
    m_device = nullptr;
    tellDeviceHeld();
}

// A placement of new sound counts what the device plays before it: after a
// reset, the sound of before it holds still. Told as it is handed more, from
// when on it plays at its pace: between two of them the server takes it in
// blocks of its own, so the room the device reports then says too little.
void AudioOutputWorker::tellDeviceHeld()
{
    const qint64 held = m_device ? std::max<qint64>(m_output->bufferSize() - m_output->bytesFree(), 0) : 0;
    m_queue->setDeviceHeld(held, PcmQueue::steadyNowNs());
}

void AudioOutputWorker::record(const QByteArray &sound, qint64 aheadUs)
{
    if (!m_recordResampler)
        m_recordResampler = std::make_unique<PcmResampler>();
    const std::vector<float> &converted = m_recordResampler->convert(m_format, sound);
    if (converted.empty())
        return;
    const qint64 frames = qint64(converted.size() / 2);
    const qint64 taken = sound.size() / std::max(m_format.bytesPerFrame(), 1);
    const qint64 takenFrom = m_queue->framesTaken() - taken;
    // The frames of the run before, when a new one begins in this sound.
    qint64 before = 0;
    const PcmQueue::RecordedRun run = m_queue->recordedRun();
    if (run.serial != m_runSerial && run.fromFrame < takenFrom + taken) {
        before = std::clamp<qint64>((run.fromFrame - takenFrom) * frames / std::max<qint64>(taken, 1), 0, frames);
        recordOn(converted.data(), before, aheadUs);
        startRun(run.serial);
    }
    const qint64 restUs = aheadUs + before * 1000000 / PlaybackHub::kRate;
    if (m_holding)
        hold(converted.data() + before * 2, frames - before, restUs);
    else
        recordOn(converted.data() + before * 2, frames - before, restUs);
}

void AudioOutputWorker::recordOn(const float *samples, qint64 frames, qint64 aheadUs)
{
    if (frames <= 0)
        return;
    // The recorded sound goes later or earlier with its picture (the queue's
    // delay) by silence put before it or sound left out, so what the
    // recordings get stays one stream, each frame stamped where it belongs.
    const qint64 rate = PlaybackHub::kRate;
    const qint64 change = (m_queue->recordedDelayUs() - m_recordedDelayUs) * rate / 1000000;
    const qint64 stampUs = aheadUs + m_recordedDelayUs;
    if (change >= 0) {
        m_recorded.assign(size_t(change) * 2, 0.0f);
        m_recorded.insert(m_recorded.end(), samples, samples + frames * 2);
        m_recordedDelayUs += change * 1000000 / rate;
    } else {
        const qint64 left = std::min(-change, frames);
        m_recorded.assign(samples + left * 2, samples + frames * 2);
        m_recordedDelayUs -= left * 1000000 / rate;
    }
    if (!m_recorded.empty())
        m_recordings.deliver(m_source, m_recorded.data(), int(m_recorded.size() / 2), m_device != nullptr, stampUs);
}

// Each run is a source of its own to the recordings: placed by its own
// delay, a run whose pictures are shown earlier than those before needs no
// sound of its start left out, nor one shown later a gap in its sound.
void AudioOutputWorker::startRun(int serial)
{
    releaseHeld(true);
    m_runSerial = serial;
    m_recordings.forget(m_source);
    m_source = m_newSource();
    m_holding = true;
}

void AudioOutputWorker::hold(const float *samples, qint64 frames, qint64 aheadUs)
{
    if (frames <= 0)
        return;
    m_held.push_back({std::vector<float>(samples, samples + frames * 2), PcmQueue::steadyNowNs() + aheadUs * 1000});
}

void AudioOutputWorker::releaseHeld(bool now)
{
    if (!m_holding)
        return;
    const PcmQueue::RecordedRun run = m_queue->recordedRun();
    const bool known = run.serial == m_runSerial && run.delayKnown;
    const qint64 at = PcmQueue::steadyNowNs();
    if (!now && !known && (m_held.empty() || at - m_held.front().playedAtNs < kMaxHeldUs * 1000))
        return;
    m_holding = false;
    m_recordedDelayUs = m_queue->recordedDelayUs();
    for (const HeldSound &sound : m_held)
        recordOn(sound.samples.data(), qint64(sound.samples.size() / 2), (sound.playedAtNs - at) / 1000);
    m_held.clear();
}

qint64 AudioOutputWorker::bytesToDrop()
{
    // Without a device, sound leaves the queue as fast as it would play,
    // from when it came: sound that comes into an emptied queue plays from
    // then on, not from the tick before it came.
    const qint64 now = PcmQueue::steadyNowNs();
    qint64 from = m_pacedUntilNs;
    m_pacedUntilNs = now;
    if (m_queue->isHeld())
        return 0;
    if (m_ranEmpty) {
        from = std::max(from, m_queue->filledAtNs());
        m_paceCarryBytes = 0.0;
    }
    const qint64 elapsedNs = std::max<qint64>(now - from, 0);
    m_paceCarryBytes += double(elapsedNs) * m_format.sampleRate * m_format.bytesPerFrame() / 1e9;
    const qint64 bytes = qint64(m_paceCarryBytes);
    m_paceCarryBytes -= double(bytes);
    return bytes;
}
