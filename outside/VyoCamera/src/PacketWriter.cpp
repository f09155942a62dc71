#include "PacketWriter.h"

#include "FfmpegSupport.h"
#include "VyoAirPlayerTypes.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cerrno>
#include <chrono>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Beyond this much waiting to be written the output cannot keep up (seconds
// of the largest profile).
constexpr qint64 kMaxQueuedBytes = 32 * 1024 * 1024;
// Socket read/write time-out of a push connection.
constexpr const char *kPushTimeoutUs = "5000000";

struct FailureCodes
{
    int open;
    int header;
    int write;
    int backlog;
};

constexpr FailureCodes kFileCodes = {VyoCameraErrorFileOpen, VyoCameraErrorFileWrite, VyoCameraErrorFileWrite,
                                     VyoCameraErrorFileWrite};
constexpr FailureCodes kPushCodes = {VyoCameraErrorPushConnect, VyoCameraErrorPushHeader, VyoCameraErrorPushWrite,
                                     VyoCameraErrorPushBacklog};

const FailureCodes &codesOf(OutputTarget::Kind kind)
{
    return kind == OutputTarget::Kind::File ? kFileCodes : kPushCodes;
}

} // namespace

class PacketWriter::Core
{
public:
    Core(const OutputTarget &target, Events events)
        : m_target(target)
        , m_events(std::move(events))
    {
    }
    ~Core();

    void run();
    int open();
    int writeQueued();
    void fail(int code);
    void abandon();
    // The owner goes: no event is called from now on.
    void detachEvents();
    static int interruptCallback(void *opaque);

    const OutputTarget m_target;
    AVCodecParameters *m_parameters[2] = {nullptr, nullptr};
    int m_timeBases[2][2] = {};
    AVFormatContext *m_format = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_endedWake;
    std::deque<std::pair<AVPacket *, int>> m_queue;   // guarded by m_mutex
    qint64 m_queuedBytes = 0;                          // guarded by m_mutex
    bool m_finishing = false;                          // guarded by m_mutex
    bool m_ended = false;                              // guarded by m_mutex

    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_started{false};
    std::atomic<qint64> m_bytes{0};
    // Where the file's last whole fragment ends: all of it reached the disk
    // and nothing of a later one was written. Writer thread only.
    qint64 m_wholeBytes = 0;

private:
    void noteWholeFragments();
    void cutToWholeFragments();
    // Events run under this lock; the owner's going waits for a running one.
    std::mutex m_eventsMutex;
    Events m_events;   // guarded by m_eventsMutex
    template<typename Call>
    void callEvent(Call call);
};

PacketWriter::PacketWriter(const OutputTarget &target, const AVCodecContext *video, const AVCodecContext *audio,
                           Events events)
    : m_core(std::make_shared<Core>(target, std::move(events)))
{
    const AVCodecContext *codecs[2] = {video, audio};
    for (int stream = 0; stream < 2; ++stream) {
        m_core->m_parameters[stream] = avcodec_parameters_alloc();
        avcodec_parameters_from_context(m_core->m_parameters[stream], codecs[stream]);
        m_core->m_timeBases[stream][0] = codecs[stream]->time_base.num;
        m_core->m_timeBases[stream][1] = codecs[stream]->time_base.den;
    }
}

// A writer the system holds in a call is left to end on its own: the thread
// keeps the core alive and frees it when the call returns.
PacketWriter::~PacketWriter()
{
    abandon();
    if (!m_thread.joinable())
        return;
    if (waitEnded(EndWaitMs)) {
        m_thread.join();
        return;
    }
    qWarning().noquote() << "VyoCamera:" << m_core->m_target.logName
                         << "does not finish: the system holds its writer; it is left behind";
    m_core->detachEvents();
    m_thread.detach();
}

PacketWriter::Core::~Core()
{
    for (auto &queued : m_queue)
        av_packet_free(&queued.first);
    for (AVCodecParameters *&parameters : m_parameters)
        avcodec_parameters_free(&parameters);
}

const OutputTarget &PacketWriter::target() const
{
    return m_core->m_target;
}

bool PacketWriter::hasFailed() const
{
    return m_core->m_failed;
}

bool PacketWriter::isStreaming() const
{
    return m_core->m_started && !m_core->m_failed;
}

qint64 PacketWriter::bytesWritten() const
{
    return m_core->m_bytes;
}

void PacketWriter::start()
{
    m_thread = std::thread([core = m_core] { core->run(); });
}

void PacketWriter::write(const AVPacket *packet, int stream)
{
    Core &core = *m_core;
    {
        std::lock_guard<std::mutex> lock(core.m_mutex);
        if (core.m_finishing || core.m_failed)
            return;
        if (core.m_queuedBytes <= kMaxQueuedBytes) {
            core.m_queue.emplace_back(av_packet_clone(packet), stream);
            core.m_queuedBytes += packet->size;
            core.m_wake.notify_all();
            return;
        }
    }
    qWarning().noquote() << "VyoCamera:" << core.m_target.logName << "does not keep up; dropping it";
    core.fail(codesOf(core.m_target.kind).backlog);
    core.abandon();
}

void PacketWriter::finish()
{
    std::lock_guard<std::mutex> lock(m_core->m_mutex);
    m_core->m_finishing = true;
    m_core->m_wake.notify_all();
}

void PacketWriter::abandon()
{
    m_core->abandon();
}

void PacketWriter::Core::abandon()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_abandoned = true;
    m_finishing = true;
    m_wake.notify_all();
}

bool PacketWriter::waitEnded(int ms)
{
    std::unique_lock<std::mutex> lock(m_core->m_mutex);
    return m_core->m_endedWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_core->m_ended; });
}

void PacketWriter::Core::detachEvents()
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    m_events = Events();
}

template<typename Call>
void PacketWriter::Core::callEvent(Call call)
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    call(m_events);
}

int PacketWriter::Core::interruptCallback(void *opaque)
{
    return static_cast<Core *>(opaque)->m_abandoned ? 1 : 0;
}

void PacketWriter::Core::run()
{
    const int error = open();
    const int written = error == 0 ? writeQueued() : 0;
    if (m_format) {
        avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
    }
    // The file is whole before the failure is told: its piece is read next.
    if (written != 0)
        cutToWholeFragments();
    if (error != 0 || written != 0)
        fail(error != 0 ? error : written);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
    m_endedWake.notify_all();
}

int PacketWriter::Core::open()
{
    const FailureCodes &codes = codesOf(m_target.kind);
    const bool file = m_target.kind == OutputTarget::Kind::File;
    if (avformat_alloc_output_context2(&m_format, nullptr, file ? "mp4" : "flv", nullptr) < 0)
        return codes.open;
    m_format->interrupt_callback = {&Core::interruptCallback, this};
    for (int stream = 0; stream < 2; ++stream) {
        AVStream *out = avformat_new_stream(m_format, nullptr);
        avcodec_parameters_copy(out->codecpar, m_parameters[stream]);
        out->codecpar->codec_tag = 0;
        out->time_base = {m_timeBases[stream][0], m_timeBases[stream][1]};
    }
    m_format->streams[0]->avg_frame_rate = av_inv_q(m_format->streams[0]->time_base);
    AVDictionary *io = nullptr;
    av_dict_set(&io, "protocol_whitelist", file ? "file" : "rtmp,rtmps,tcp,tls", 0);
    if (!file)
        av_dict_set(&io, "rw_timeout", kPushTimeoutUs, 0);
    const int opened = avio_open2(&m_format->pb, m_target.url.constData(), AVIO_FLAG_WRITE,
                                  &m_format->interrupt_callback, &io);
    av_dict_free(&io);
    if (opened < 0) {
        if (!m_abandoned)
            qWarning().noquote() << "VyoCamera: cannot open" << m_target.logName << ":"
                                 << FfmpegSupport::errorText(opened);
        return codes.open;
    }
    AVDictionary *muxer = nullptr;
    // Fragments from key frame to key frame: all but the last second stays
    // playable when the piece ends by a failure. The header waits for the
    // first fragment, so it holds each stream's start and the sound's edit
    // list: the AAC priming stamped before 0 is skipped, and a video that
    // starts after the sound shows its first frame when it came.
    if (file) {
        av_dict_set(&muxer, "movflags", "frag_keyframe+empty_moov+delay_moov+default_base_moof", 0);
        // Each fragment reaches the file when it is complete, not when a buffer fills.
        av_dict_set(&muxer, "flush_packets", "1", 0);
    } else
        av_dict_set(&muxer, "flvflags", "no_duration_filesize", 0);
    const int header = avformat_write_header(m_format, &muxer);
    av_dict_free(&muxer);
    if (header < 0) {
        if (!m_abandoned)
            qWarning().noquote() << "VyoCamera: cannot start" << m_target.logName << ":"
                                 << FfmpegSupport::errorText(header);
        return codes.header;
    }
    m_started = true;
    noteWholeFragments();
    callEvent([](const Events &events) {
        if (events.started)
            events.started();
    });
    return 0;
}

// The muxer writes a fragment whole in one call and flushes it: an empty
// buffer after a call that went well is a boundary on the disk.
void PacketWriter::Core::noteWholeFragments()
{
    AVIOContext *io = m_format->pb;
    if (io->error >= 0 && io->buf_ptr == io->buffer)
        m_wholeBytes = avio_tell(io);
}

// A write that failed (a full disk, a folder gone) may have left part of a
// fragment, which no player decodes: the file ends at the last whole one.
void PacketWriter::Core::cutToWholeFragments()
{
    if (m_target.kind != OutputTarget::Kind::File || !m_started || !m_target.url.startsWith("file:"))
        return;
    const QByteArray path = m_target.url.mid(5);
    struct stat file = {};
    if (::stat(path.constData(), &file) != 0 || file.st_size <= m_wholeBytes)
        return;
    if (::truncate(path.constData(), m_wholeBytes) != 0) {
        qWarning().noquote() << "VyoCamera:" << m_target.logName << "keeps a cut fragment:" << strerror(errno);
        return;
    }
    qInfo().noquote() << "VyoCamera:" << m_target.logName << "ends at its last whole fragment," << m_wholeBytes
                      << "of" << qint64(file.st_size) << "bytes kept";
}

int PacketWriter::Core::writeQueued()
{
    const FailureCodes &codes = codesOf(m_target.kind);
    while (true) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_queue.empty() || m_finishing; });
        if (m_abandoned)
            return 0;
        if (m_queue.empty())
            break;
        auto [packet, stream] = m_queue.front();
        m_queue.pop_front();
        m_queuedBytes -= packet->size;
        lock.unlock();
        packet->stream_index = stream;
        av_packet_rescale_ts(packet, AVRational{m_timeBases[stream][0], m_timeBases[stream][1]},
                             m_format->streams[stream]->time_base);
        const int written = av_interleaved_write_frame(m_format, packet);
        av_packet_free(&packet);
        if (written < 0 || m_format->pb->error < 0) {
            if (!m_abandoned)
                qWarning().noquote() << "VyoCamera: writing" << m_target.logName << "failed:"
                                     << FfmpegSupport::errorText(written < 0 ? written : m_format->pb->error);
            return m_abandoned ? 0 : codes.write;
        }
        m_bytes = avio_tell(m_format->pb);
        noteWholeFragments();
    }
    const int trailer = av_write_trailer(m_format);
    avio_flush(m_format->pb);
    if ((trailer < 0 || m_format->pb->error < 0) && !m_abandoned) {
        qWarning().noquote() << "VyoCamera: closing" << m_target.logName << "failed";
        return codes.write;
    }
    return 0;
}

void PacketWriter::Core::fail(int code)
{
    if (m_abandoned || m_failed.exchange(true))
        return;
    callEvent([code](const Events &events) {
        if (events.failed)
            events.failed(code);
    });
}
