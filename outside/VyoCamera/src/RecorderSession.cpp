#include "RecorderSession.h"

#include "AudioEncoder.h"
#include "EngineContext.h"
#include "RecorderSound.h"
#include "VideoEncoder.h"
#include "VyoAirPlayerTypes.h"
#include "platform/BackgroundThread.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

namespace {

// Slots wait this long for the first frame before black is encoded.
constexpr qint64 kFirstFrameWaitUs = 1000000;
// A stop waits this long for sound a source has not delivered yet (a
// source delivering in blocks of two seconds sends its last one); real time,
// as the sources deliver in it.
constexpr qint64 kStopSoundWaitUs = 2500000;
constexpr qint64 kProgressUs = 1000000;
// A stop waits this long for the outputs to drain, then abandons them.
constexpr int kDrainMs = 3000;
// How long a frame may be held up on its way and still keep its slot: a
// thread of the frame's road that lost the cores to another program for a
// scheduling period or two hands over its frames late and together.
constexpr qint64 kLateUs = 250000;
// A frame may take a slot this far after its arrival's: one a little early,
// or the rest of a burst right after the first frame.
constexpr qint64 kEarlySlots = 2;

} // namespace

RecorderSession::RecorderSession(EngineContext &engine, SessionEvents events)
    : m_engine(engine)
    , m_clock(engine.clock())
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
    if (m_outputListener)
        m_engine.outputListeners().remove(m_outputListener);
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
    m_presets = PresetLadder(profile.fps);
    VideoSettings settings;
    settings.width = profile.width;
    settings.height = profile.height;
    settings.fps = profile.fps;
    settings.kbps = profile.videoKbps;
    settings.hardware = setup.engine == VideoEngine::Hardware;
    QString error;
    // The encoder runs behind the clock with frames waiting for it, the
    // video's decoder and the merge do not: opened on a thread made nicer,
    // its own threads (x264's) are nicer too, and on cores another program
    // shares they give way to the frame road instead of starving it.
    std::thread opener([this, &settings, &error] {
        BackgroundThread::lowerCurrent();
        error = m_video->open(settings);
    });
    opener.join();
    m_audio = std::make_unique<AudioEncoder>();
    if (error.isEmpty())
        error = m_audio->open(true);
    if (!error.isEmpty()) {
        qWarning().noquote() << "PlayerAVRecorder: cannot start:" << error;
        return VyoCameraErrorEncoder;
    }
    m_firstUs = m_clock.nowUs();
    m_progressAtUs = m_firstUs;
    RecorderSound::Events sound;
    sound.captureLost = [this] { report(m_events.captureLost); };
    sound.stopped = [this] { report(m_events.micDataMissing); };
    sound.openFailed = [this] { report(m_events.openFailed); };
    m_sound = std::make_unique<RecorderSound>(m_engine, setup.systemAudio, std::move(sound));
    if (setup.systemAudio) {
        m_outputListener = m_engine.outputListeners().add([this] {
            {
                // Under the lock, so the session's wait cannot miss it.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_outputChanged = true;
            }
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

qint64 RecorderSession::WaitingFrame::bytes() const
{
    const qint64 nv12Bytes = nv12 ? av_image_get_buffer_size(AV_PIX_FMT_NV12, nv12->width, nv12->height, 1) : 0;
    return picture.sizeInBytes() + nv12Bytes;
}

void RecorderSession::addFrame(const QImage &picture, qint64 madeUs, std::shared_ptr<const AVFrame> nv12)
{
    // A frame stamped with the time it was composed for shows then, as the
    // sound it goes with plays then.
    const bool stamped = madeUs >= 0;
    WaitingFrame frame{picture, {}};
    const RecorderProfile &profile = *m_setup.profile;
    // Of another size it is scaled where it is the only form.
    const bool profileSize = nv12 && nv12->width == profile.width && nv12->height == profile.height;
    if (nv12 && nv12->format == AV_PIX_FMT_NV12 && (profileSize || picture.isNull()))
        frame.nv12 = std::move(nv12);
    if (frame.isNull())
        return;
    const qint64 arrived = std::max<qint64>(0, slotAt(stamped ? madeUs : m_clock.nowUs()));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_takingFrames)
        return;
    // Only the first frame's report wants a picture beside the NV12 frame:
    // the frames behind it wait as the NV12 frame alone.
    if (frame.nv12 && (m_firstFrameTaken || !m_frames.empty()))
        frame.picture = QImage();
    const double made = stamped ? std::max(0.0, slotPosition(madeUs)) : 0.0;
    // The frame before going back frees this one's nearest slot.
    const qint64 slot = stamped && stepBackEarlier(made) ? m_lastFrameSlot + 1
        : stamped ? stampedFrameSlot(made, m_lastFrameSlot)
                  : frameSlot(arrived, m_lastFrameSlot, lateSlots(m_setup.profile->fps));
    m_lastFrameMade = made;
    if (m_firstFrameSlot < 0)
        m_firstFrameSlot = slot;
    const auto taken = m_frames.find(slot);
    if (taken != m_frames.end()) {
        // The newer of two in one slot wins, keeping a picture for the report.
        if (frame.picture.isNull())
            frame.picture = taken->second.picture;
        m_waitingBytes += frame.bytes() - taken->second.bytes();
        taken->second = std::move(frame);
        ++m_framesGivenUp;
        m_lastFrameSlot = slot;
        return;
    }
    const qint64 bytes = frame.bytes();
    if (!hasRoomFor(bytes)) {
        if (m_framesRefused++ == 0)
            qWarning() << "PlayerAVRecorder: the encoder is" << m_frames.size()
                       << "frames behind; frames are given up until it catches up";
        ++m_framesGivenUp;
        return;
    }
    m_frames.emplace(slot, std::move(frame));
    m_waitingBytes += bytes;
    m_mostWaitingBytes = std::max(m_mostWaitingBytes, m_waitingBytes);
    m_mostWaitingFrames = std::max(m_mostWaitingFrames, m_frames.size());
    m_lastFrameSlot = slot;
}

qint64 RecorderSession::maxWaitingBytes(const RecorderProfile &profile)
{
    return qint64(kMaxWaitingSeconds) * profile.fps * profile.width * profile.height * 3;
}

bool RecorderSession::hasRoomFor(qint64 bytes) const
{
    return m_frames.size() < size_t(m_setup.profile->fps * kMaxWaitingSeconds)
        && m_waitingBytes + bytes <= maxWaitingBytes(*m_setup.profile);
}

// A frame a little early lands in the slot of the one before it: it takes
// the next slot, which is not encoded yet. A late frame, or each of a burst
// a stalled thread hands over at once, takes the slot after the last one's,
// which the encoder, lateSlots behind, has not reached either. So a source
// at the profile's rate keeps every frame whatever its jitter. Never
// further: a faster source still gives up a frame where two meet, and a
// frame is never shown more than kEarlySlots after it came, so the picture
// stays in step with the sound.
qint64 RecorderSession::frameSlot(qint64 arrived, qint64 lastSlot, qint64 lateSlots)
{
    // The first frame sets the phase a slot before its arrival, so the later
    // ones keep the whole allowance for their own delays.
    if (lastSlot < 0)
        return std::max<qint64>(arrived - 1, 0);
    return std::min(std::max(arrived - lateSlots, lastSlot + 1), arrived + kEarlySlots);
}

// A stamped frame's time does not depend on its road: one held up on its
// way, or handed over with others after a stall, still shows when it was
// composed for, and a tick the scene missed leaves its slot to the frame
// before rather than drawing the next one early. Two nearest to one slot
// take it and the next while that starts less than a slot after the
// second's time; a source faster than the profile's gives up a frame there
// rather than drift a frame behind its sound.
qint64 RecorderSession::stampedFrameSlot(double made, qint64 lastSlot)
{
    const qint64 nearest = qint64(std::floor(made + 0.5));
    if (nearest > lastSlot)
        return nearest;
    return double(lastSlot + 1) < made + 1 ? lastSlot + 1 : lastSlot;
}

bool RecorderSession::earlierGoesBack(double made, qint64 lastSlot, double lastMade, qint64 firstSlot)
{
    const qint64 nearest = qint64(std::floor(made + 0.5));
    return lastSlot - 1 >= std::max<qint64>(firstSlot, 0) && nearest == lastSlot
        && lastMade - double(lastSlot - 1) <= double(lastSlot + 1) - made;
}

// Called with m_mutex held: the frame before, still waiting, goes back to
// the slot before its own when that is free and not encoded yet.
bool RecorderSession::stepBackEarlier(double made)
{
    const qint64 last = m_lastFrameSlot;
    if (!earlierGoesBack(made, last, m_lastFrameMade, m_firstFrameSlot) || last - 1 <= m_encodingSlot
        || m_frames.count(last - 1) != 0 || m_frames.count(last) == 0)
        return false;
    auto frame = m_frames.extract(last);
    frame.key() = last - 1;
    m_frames.insert(std::move(frame));
    m_lastFrameSlot = last - 1;
    return true;
}

// Behind by the slots a late frame may still take, so it finds its slot
// open. While frames come, though late (the first ones of a start, a burst
// after a stall), the encoder waits for them up to twice that long instead
// of showing the last one again; a source that stopped is not waited for.
qint64 RecorderSession::encodeUntilUs(qint64 now) const
{
    const qint64 behindUs = lateSlots(m_setup.profile->fps) * 1000000 / m_setup.profile->fps;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lastFrameSlot < 0)
        return now - behindUs;
    const qint64 newestEndUs = slotStartUs(m_lastFrameSlot + 1) - 1;
    return newestEndUs >= now - 2 * behindUs ? std::min(now - behindUs, newestEndUs) : now - behindUs;
}

qint64 RecorderSession::lateSlots(int fps)
{
    return std::max<qint64>(1, (kLateUs * fps + 999999) / 1000000);
}

void RecorderSession::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_takingFrames = false;
    if (m_stopping)
        return;
    m_stopping = true;
    m_stopUs = m_clock.nowUs();
    m_wake.notify_all();
}

qint64 RecorderSession::slotAt(qint64 us) const
{
    return qint64(std::floor(slotPosition(us)));
}

double RecorderSession::slotPosition(qint64 us) const
{
    return double(us - m_firstUs) * m_setup.profile->fps / 1e6;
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
    // As nice as the encoder's threads, and the encoder a preset change
    // opens here is made as nice.
    BackgroundThread::lowerCurrent();
    m_sound->openSystemSound(soundFrameAt(m_clock.nowUs()));
    int failure = 0;
    bool stopping = false;
    qint64 stopUs = 0;
    while (failure == 0 && !stopping) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            const qint64 now = m_clock.nowUs();
            const qint64 untilUs = std::max(slotStartUs(std::max(m_nextSlot, slotAt(now)) + 1), now + 1000);
            m_clock.waitUntil(lock, m_wake, untilUs, [this] { return m_stopping || m_failure != 0 || m_outputChanged; });
            failure = m_failure;
            stopping = m_stopping;
            stopUs = m_stopUs;
        }
        if (failure != 0 || stopping)
            break;
        if (m_outputChanged.exchange(false)) {
            report(m_events.outputChanged);
            m_sound->openSystemSound(soundFrameAt(m_clock.nowUs()));
        }
        const qint64 now = m_clock.nowUs();
        if (!encodeVideoUntil(encodeUntilUs(now), false) || !encodeSound(now, false))
            failure = VyoCameraErrorEncoder;
        reportProgress(now);
    }
    if (failure == 0)
        failure = finish(stopUs);
    else
        endWriters();
    m_sound.reset();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        qInfo() << "PlayerAVRecorder: at most" << m_mostWaitingFrames << "frames," << m_mostWaitingBytes / (1024 * 1024)
                << "MiB, waited for the encoder;" << m_slotsRepeated << "slots had no frame of their own;"
                << m_video->conversions() << "pictures converted for the encoder;" << m_presetChanges
                << "preset changes";
        if (m_framesGivenUp > 0)
            qWarning() << "PlayerAVRecorder:" << m_framesGivenUp << "frames given up," << m_framesRefused
                       << "of them for want of room, the rest more than their slots held";
    }
    if (failure != 0) {
        qWarning() << "PlayerAVRecorder: failed with" << failure;
        report(m_events.failed, failure);
    }
    releaseEncoding();
    qInfo() << "PlayerAVRecorder: closed";
    m_ended = true;
    // A copy: its receiver may delete this session.
    const std::function<void()> closed = m_events.closed;
    if (!m_detached && closed)
        closed();
}

// An ended session stays with its recorder until the next start: the
// encoders (the software encoder's look-ahead and reference pictures, tens
// of MiB at 720p) and the frames that were still waiting at the stop go now.
// The writers took the codecs' parameters when they were made.
void RecorderSession::releaseEncoding()
{
    m_video.reset();
    m_audio.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_takingFrames = false;
    m_frames.clear();
    m_waitingBytes = 0;
}

int RecorderSession::finish(qint64 stopUs)
{
    // The piece ends with the last frame handed over: the frames still on
    // their way at the stop are not waited for, and their slots would only
    // show it again (an early one may wait a slot or two ahead). Without a
    // frame that recent the last slot is whole. The sound lasts to the end of
    // the picture; most of it is in; a source that delivers late gets a
    // moment, so closed still follows the stop closely.
    qint64 videoEndUs = stopUs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_lastFrameSlot >= 0 && slotAt(stopUs) - m_lastFrameSlot <= lateSlots(m_setup.profile->fps))
            videoEndUs = slotStartUs(m_lastFrameSlot + 1) - 1;
    }
    bool encoded = encodeVideoUntil(videoEndUs, true);
    const qint64 endUs = slotStartUs(m_nextSlot);
    const auto soundDeadline = std::chrono::steady_clock::now() + std::chrono::microseconds(kStopSoundWaitUs);
    // Judged at the end's time, not now: the encoding above may have taken
    // seconds, and a source is given up as stopped only for a quiet before
    // the end, never for the stop's own delay, so its last block still ends
    // the piece.
    const qint64 endFrame = soundFrameAt(endUs);
    const auto settled = [this, endUs, endFrame] { return m_sound->settle(endFrame, endUs) >= endFrame; };
    while (!settled() && std::chrono::steady_clock::now() < soundDeadline) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_failure != 0; }))
            break;
    }
    encoded = encoded && encodeSound(endUs, true)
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

qint64 RecorderSession::firstWaitingSlot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames.empty() ? -1 : m_frames.begin()->first;
}

RecorderSession::WaitingFrame RecorderSession::takeFrame(qint64 slot)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto end = m_frames.upper_bound(slot);
    if (end == m_frames.begin())
        return {};
    QImage picture;
    for (auto waiting = m_frames.begin(); waiting != end; ++waiting) {
        m_waitingBytes -= waiting->second.bytes();
        if (!waiting->second.picture.isNull())
            picture = waiting->second.picture;
    }
    WaitingFrame frame = std::move(std::prev(end)->second);
    // The first frame's report takes the picture of a frame given up
    // before it when its own waited without one.
    if (!m_firstFrameTaken && frame.picture.isNull())
        frame.picture = picture;
    m_framesGivenUp += int(std::distance(m_frames.begin(), end)) - 1;
    m_frames.erase(m_frames.begin(), end);
    m_firstFrameTaken = true;
    return frame;
}

// The scene's NV12 frame goes in without a second conversion.
bool RecorderSession::setPicture(const WaitingFrame &frame)
{
    return frame.nv12 ? m_video->setNv12Picture(frame.nv12.get()) : m_video->setPicture(frame.picture);
}

bool RecorderSession::encodeVideoUntil(qint64 us, bool lastSlot)
{
    const double position = double(us - m_firstUs) * m_setup.profile->fps / 1e6;
    const qint64 target = qint64(lastSlot ? std::ceil(position) : std::floor(position));
    const auto sink = [this](AVPacket *packet) { return distribute(packet, 0); };
    while (m_nextSlot < target) {
        if (!m_video->hasPicture()) {
            // The video starts with the first frame in its own slot: the
            // slots before it stay out of the file, whose start times keep
            // the sound before it in step, rather than showing it early.
            m_nextSlot = std::max(m_nextSlot, firstWaitingSlot());
            m_encodingSlot = m_nextSlot;
            if (m_nextSlot >= target)
                return true;
        }
        // Where the encoder puts its key frame of the second anyway: a second
        // after its first frame, or after the last.
        const qint64 encoded = m_keyFrameSlot < 0 ? 0 : m_nextSlot - m_keyFrameSlot;
        if (encoded > 0 && !choosePreset(encoded % m_setup.profile->fps == 0))
            return false;
        const auto began = std::chrono::steady_clock::now();
        const WaitingFrame frame = takeFrame(m_nextSlot);
        if (frame.isNull() && m_video->hasPicture())
            ++m_slotsRepeated;
        if (!frame.isNull()) {
            if (!setPicture(frame))
                return false;
            if (!m_firstFrameReported && !frame.picture.isNull()) {
                m_firstFrameReported = true;
                report(m_events.firstFrame, frame.picture.convertToFormat(QImage::Format_BGR888));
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
        if (m_keyFrameSlot < 0)
            m_keyFrameSlot = m_nextSlot;
        if (!m_video->encode(m_nextSlot, sink))
            return false;
        m_presets.addFrame(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count());
        m_encodingSlot = ++m_nextSlot;
    }
    return true;
}

// The key frame of every second may change the preset: a second that took
// nearly all its frame times steps to a faster one, calm seconds try the
// better one again. Between key frames an encoder far behind the clock steps
// faster at once; the new encoder starts with a key frame, its seconds
// counted from there. Frames waiting meanwhile keep their slots.
bool RecorderSession::choosePreset(bool keyFrame)
{
    if (!m_video->isSoftware() || m_presetsRefused)
        return true;
    const int fps = m_setup.profile->fps;
    const qint64 now = m_clock.nowUs();
    const qint64 behind = std::max<qint64>(0, slotAt(now) - m_nextSlot - lateSlots(fps));
    const int from = m_presets.step();
    const int to = keyFrame ? m_presets.judge(behind, now) : m_presets.judgeBacklog(behind, now);
    if (to == from)
        return true;
    const auto change = m_video->usePresetStep(to, [this](AVPacket *packet) { return distribute(packet, 0); });
    if (change == VideoEncoder::PresetChange::Kept)
        return true;
    if (change == VideoEncoder::PresetChange::Refused) {
        // The encoder started again at its step; the ladder stays there.
        m_presetsRefused = true;
        m_keyFrameSlot = m_nextSlot;
        return true;
    }
    m_presets.moveTo(to, now);
    ++m_presetChanges;
    m_keyFrameSlot = m_nextSlot;
    const char *quality = to > from ? "lowered the picture's quality" : "raised the picture's quality";
    const QByteArray at = QByteArray::number(double(now - m_firstUs) / 1e6, 'f', 1);
    if (keyFrame)
        qInfo().nospace() << "PlayerAVRecorder: at " << at.constData() << " s encoding took "
                          << qRound(m_presets.lastLoad() * 100) << " % of the frame time; " << quality << " to the "
                          << PresetLadder::at(to).preset << " preset";
    else
        qInfo().nospace() << "PlayerAVRecorder: at " << at.constData() << " s encoding fell " << behind
                          << " frames behind; " << quality << " to the " << PresetLadder::at(to).preset << " preset";
    return change == VideoEncoder::PresetChange::Changed;
}

qint64 RecorderSession::soundFrameAt(qint64 us) const
{
    return (us - m_firstUs) * AudioEncoder::kSampleRate / 1000000;
}

bool RecorderSession::encodeSound(qint64 us, bool final)
{
    const int frames = m_sound->mix(soundFrameAt(us), us, final);
    if (frames <= 0)
        return true;
    return m_audio->write(m_sound->samples(), frames, [this](AVPacket *packet) { return distribute(packet, 1); });
}

bool RecorderSession::distribute(AVPacket *packet, int stream)
{
    for (auto &writer : m_writers)
        writer->write(packet, stream);
    return true;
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
