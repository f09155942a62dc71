#include "RecorderSession.h"

#include "AudioCapture.h"
#include "AudioEncoder.h"
#include "EngineContext.h"
#include "SampleFifo.h"
#include "VideoEncoder.h"
#include "VyoAirPlayerTypes.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Sound is encoded this far behind the clock, so captured samples are in.
constexpr qint64 kSoundLagUs = 120000;
// A source holding more than this is ahead of the clock: its oldest goes.
constexpr qint64 kMaxSoundBacklogFrames = AudioEncoder::kSampleRate / 4;
// Slots wait this long for the first frame before black is encoded.
constexpr qint64 kFirstFrameWaitUs = 1000000;
// An open microphone that delivers nothing this long is reported (sources
// may deliver in blocks of a few hundred ms).
constexpr qint64 kMicQuietUs = 2000000;
constexpr qint64 kProgressUs = 1000000;
// A stop waits this long for the outputs to drain, then abandons them.
constexpr int kDrainMs = 3000;
// Frames waiting for their slot beyond this many seconds' worth are dropped.
constexpr int kMaxWaitingSeconds = 2;

} // namespace

RecorderSession::RecorderSession(EngineContext &engine, SessionEvents events)
    : m_engine(engine)
    , m_events(std::move(events))
{
}

RecorderSession::~RecorderSession()
{
    detach();
    stop();
    for (auto &writer : m_writers)
        writer->abandon();
    // Deleted by a direct receiver of closed: the thread touches nothing after it.
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else if (m_thread.joinable())
        m_thread.join();
    if (m_microphoneTap)
        m_engine.microphones().removeTap(m_microphoneTap);
    if (m_outputListener)
        m_engine.removeOutputListener(m_outputListener);
}

template<typename... Args, typename... Values>
void RecorderSession::report(const std::function<void(Args...)> &event, Values &&...values) const
{
    if (!m_detached && event)
        event(std::forward<Values>(values)...);
}

void RecorderSession::detach()
{
    m_detached = true;
}

int RecorderSession::start(const SessionSetup &setup)
{
    m_setup = setup;
    const RecorderProfile &profile = *setup.profile;
    m_video = std::make_unique<VideoEncoder>();
    VideoSettings settings;
    settings.width = profile.width;
    settings.height = profile.height;
    settings.fps = profile.fps;
    settings.kbps = profile.videoKbps;
    settings.hardware = setup.engine == VideoEngine::Hardware;
    QString error = m_video->open(settings);
    m_audio = std::make_unique<AudioEncoder>();
    if (error.isEmpty())
        error = m_audio->open(true);
    if (!error.isEmpty()) {
        qWarning().noquote() << "PlayerAVRecorder: cannot start:" << error;
        return VyoCameraErrorEncoder;
    }
    m_firstUs = m_engine.nowUs();
    m_progressAtUs = m_firstUs;
    m_microphone = std::make_shared<SampleFifo>();
    m_microphoneTap = m_engine.microphones().addTap(m_microphone, [this] { report(m_events.captureLost); });
    if (setup.systemAudio) {
        m_systemSound = std::make_shared<SampleFifo>();
        m_outputListener = m_engine.addOutputListener([this] {
            m_outputChanged = true;
            m_wake.notify_all();
        });
    }
    for (const OutputTarget &target : setup.outputs) {
        PacketWriter::Events events;
        events.started = [this, target] { writerStarted(target); };
        events.failed = [this, target](int code) { writerFailed(target, code); };
        m_writers.push_back(
            std::make_unique<PacketWriter>(target, m_video->context(), m_audio->context(), std::move(events)));
    }
    for (auto &writer : m_writers)
        writer->start();
    m_thread = std::thread([this] { run(); });
    return 0;
}

void RecorderSession::setFirstVideoUs(qint64 us)
{
    if (m_slotsStarted) {
        qInfo() << "PlayerAVRecorder: the first video time comes after the first frame; kept as it was";
        return;
    }
    m_firstUs = us;
}

void RecorderSession::addFrame(const QImage &frame)
{
    if (frame.isNull())
        return;
    const qint64 slot = std::max<qint64>(0, slotAt(m_engine.nowUs()));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_takingFrames)
        return;
    m_frames[slot] = frame;
    while (m_frames.size() > size_t(m_setup.profile->fps * kMaxWaitingSeconds))
        m_frames.erase(m_frames.begin());
}

void RecorderSession::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_takingFrames = false;
    if (m_stopping)
        return;
    m_stopping = true;
    m_stopUs = m_engine.nowUs();
    m_wake.notify_all();
}

qint64 RecorderSession::slotAt(qint64 us) const
{
    return qint64(std::floor(double(us - m_firstUs) * m_setup.profile->fps / 1e6));
}

qint64 RecorderSession::slotStartUs(qint64 slot) const
{
    return m_firstUs + qint64(std::ceil(double(slot) * 1e6 / m_setup.profile->fps));
}

void RecorderSession::writerStarted(const OutputTarget &target)
{
    qInfo().noquote() << "PlayerAVRecorder: writing" << target.logName;
    if (target.kind == OutputTarget::Kind::Push)
        report(m_events.pushStarted, target.channelId);
    if (!m_recordStarted.exchange(true))
        report(m_events.recordStarted);
}

void RecorderSession::writerFailed(const OutputTarget &target, int code)
{
    if (target.kind == OutputTarget::Kind::Push)
        report(m_events.pushFailed, target.channelId, code);
    const bool allFailed = std::all_of(m_writers.begin(), m_writers.end(),
                                       [](const std::unique_ptr<PacketWriter> &writer) { return writer->hasFailed(); });
    if (target.kind == OutputTarget::Kind::Push && !allFailed)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_failure == 0)
        m_failure = target.kind == OutputTarget::Kind::Push ? VyoCameraErrorPushAllFailed : code;
    m_wake.notify_all();
}

void RecorderSession::run()
{
    if (m_setup.systemAudio)
        openSystemSound();
    int failure = 0;
    bool stopping = false;
    qint64 stopUs = 0;
    while (failure == 0 && !stopping) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            const qint64 now = m_engine.nowUs();
            const qint64 waitUs = slotStartUs(std::max(m_nextSlot, slotAt(now)) + 1) - now;
            m_wake.wait_for(lock, std::chrono::microseconds(std::max<qint64>(waitUs, 1000)),
                            [this] { return m_stopping || m_failure != 0 || m_outputChanged; });
            failure = m_failure;
            stopping = m_stopping;
            stopUs = m_stopUs;
        }
        if (failure != 0 || stopping)
            break;
        if (m_outputChanged.exchange(false)) {
            report(m_events.outputChanged);
            openSystemSound();
        }
        const qint64 now = m_engine.nowUs();
        if (!encodeVideoUntil(now, false) || !encodeSoundUntil(now - kSoundLagUs))
            failure = VyoCameraErrorEncoder;
        checkMicrophone(now);
        reportProgress(now);
    }
    if (failure == 0)
        failure = finish(stopUs);
    else
        endWriters();
    m_systemCapture.reset();
    if (failure != 0) {
        qWarning() << "PlayerAVRecorder: failed with" << failure;
        report(m_events.failed, failure);
    }
    qInfo() << "PlayerAVRecorder: closed";
    m_ended = true;
    // A copy: its receiver may delete this session.
    const std::function<void()> closed = m_events.closed;
    if (!m_detached && closed)
        closed();
}

void RecorderSession::openSystemSound()
{
    m_systemCapture.reset();
    if (!m_engine.soundServer().connect())
        return;
    AudioCapture::Sinks sinks;
    sinks.samples = [fifo = m_systemSound](const float *samples, int frames) { fifo->push(samples, frames); };
    sinks.lost = [] {};
    QString error;
    m_systemCapture = AudioCapture::open(AudioCapture::kDefaultMonitor, std::move(sinks), &error);
    if (m_systemCapture)
        return;
    qWarning().noquote() << "PlayerAVRecorder: cannot record the system sound:" << error;
    report(m_events.openFailed);
}

int RecorderSession::finish(qint64 stopUs)
{
    // The sound up to the stop is mostly in: the run kept kSoundLagUs of it
    // waiting. The piece ends at once, so closed follows the stop closely.
    const bool encoded = encodeVideoUntil(stopUs, true) && encodeSoundUntil(stopUs)
        && m_video->flush([this](AVPacket *packet) { return distribute(packet, 0); })
        && m_audio->flush([this](AVPacket *packet) { return distribute(packet, 1); });
    endWriters();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_failure != 0)
        return m_failure;
    return encoded ? 0 : VyoCameraErrorEncoder;
}

void RecorderSession::endWriters()
{
    for (auto &writer : m_writers)
        writer->finish();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
    for (auto &writer : m_writers) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!writer->waitEnded(int(std::max<qint64>(left.count(), 0)))) {
            // What did not drain is not all there: the stop reports it.
            qWarning().noquote() << "PlayerAVRecorder:" << writer->target().logName << "did not drain; abandoned";
            const bool file = writer->target().kind == OutputTarget::Kind::File;
            writerFailed(writer->target(), file ? VyoCameraErrorFileWrite : VyoCameraErrorPushWrite);
            writer->abandon();
        }
    }
    for (auto &writer : m_writers)
        writer->waitEnded(kDrainMs);
}

QImage RecorderSession::takeFrame(qint64 slot)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto end = m_frames.upper_bound(slot);
    if (end == m_frames.begin()) {
        // Before the first frame its slot is not reached yet: it fills the slots before it.
        return m_video->hasPicture() || m_frames.empty() ? QImage() : m_frames.begin()->second;
    }
    const QImage frame = std::prev(end)->second;
    m_frames.erase(m_frames.begin(), end);
    return frame;
}

bool RecorderSession::encodeVideoUntil(qint64 us, bool lastSlot)
{
    const double position = double(us - m_firstUs) * m_setup.profile->fps / 1e6;
    const qint64 target = qint64(lastSlot ? std::ceil(position) : std::floor(position));
    const auto sink = [this](AVPacket *packet) { return distribute(packet, 0); };
    while (m_nextSlot < target) {
        const QImage frame = takeFrame(m_nextSlot);
        if (!frame.isNull()) {
            if (!m_video->setPicture(frame))
                return false;
            if (!m_firstFrameReported) {
                m_firstFrameReported = true;
                report(m_events.firstFrame, frame.convertToFormat(QImage::Format_BGR888));
            }
        }
        if (!m_video->hasPicture()) {
            // Held for the first frame a while.
            if (!lastSlot && us - m_firstUs < kFirstFrameWaitUs)
                return true;
            QImage black(m_setup.profile->width, m_setup.profile->height, QImage::Format_BGR888);
            black.fill(Qt::black);
            m_video->setPicture(black);
        }
        m_slotsStarted = true;
        if (!m_video->encode(m_nextSlot, sink))
            return false;
        ++m_nextSlot;
    }
    return true;
}

bool RecorderSession::encodeSoundUntil(qint64 us)
{
    const qint64 target = (us - m_firstUs) * AudioEncoder::kSampleRate / 1000000;
    const qint64 needed = target - m_soundFrames;
    if (needed <= 0)
        return true;
    m_mix.assign(size_t(needed) * SampleFifo::kChannels, 0.0f);
    m_mixSource.resize(m_mix.size());
    for (const auto &source : {m_microphone, m_systemSound}) {
        if (!source)
            continue;
        const int got = source->read(m_mixSource.data(), int(needed));
        for (size_t i = 0; i < size_t(got) * SampleFifo::kChannels; ++i)
            m_mix[i] += m_mixSource[i];
        source->trim(kMaxSoundBacklogFrames);
    }
    for (float &sample : m_mix)
        sample = std::clamp(sample, -1.0f, 1.0f);
    m_soundFrames = target;
    return m_audio->write(m_mix.data(), int(needed), [this](AVPacket *packet) { return distribute(packet, 1); });
}

bool RecorderSession::distribute(AVPacket *packet, int stream)
{
    for (auto &writer : m_writers)
        writer->write(packet, stream);
    return true;
}

void RecorderSession::checkMicrophone(qint64 now)
{
    if (m_micDataReported || !m_engine.microphones().isOpen()) {
        m_micQuietSinceUs = -1;
        return;
    }
    const qint64 pushed = m_microphone->pushedFrames();
    if (pushed != m_micPushedSeen || m_micQuietSinceUs < 0) {
        m_micPushedSeen = pushed;
        m_micQuietSinceUs = now;
        return;
    }
    if (now - m_micQuietSinceUs < kMicQuietUs)
        return;
    m_micDataReported = true;
    qWarning() << "PlayerAVRecorder: the open microphone delivers nothing";
    report(m_events.micDataMissing);
}

void RecorderSession::reportProgress(qint64 now)
{
    if (now - m_progressAtUs < kProgressUs)
        return;
    qint64 bytes = 0;
    int streaming = 0;
    for (const auto &writer : m_writers) {
        bytes += writer->bytesWritten();
        streaming += writer->isStreaming() && writer->target().kind == OutputTarget::Kind::Push ? 1 : 0;
    }
    m_progressAtUs = now;
    if (streaming > 0)
        report(m_events.pushing, streaming, int((bytes - m_progressBytes) / 1024));
    m_progressBytes = bytes;
}
