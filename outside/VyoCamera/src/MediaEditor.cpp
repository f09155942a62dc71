/*
 * Splits and joins media files on one worker thread, which takes queued jobs in the order they
 * were posted, so one editor does not run two edits at once. Where it can, an edit copies packets
 * unchanged: a piece that starts on a key frame, or inputs whose stream parameters all match.
 * Otherwise the video is decoded and encoded again. Times are handled in microseconds and shifted
 * so that each output starts near zero. The done callbacks run on the worker thread, after the
 * result is logged.
 */
#include "MediaEditor.h"

#include "AudioEncoder.h"
#include "MediaInput.h"
#include "MediaOutput.h"
#include "MediaUnits.h"
#include "RecorderProfile.h"
#include "VideoEncoder.h"

#include <QDebug>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kDefaultKbps = 2500;

int toInt(MediaEditError error)
{
    return int(error);
}

// Two names of one file, also through links and relative parts.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Canonical paths resolve links but exist only for files that are there. An output not yet
    // written is therefore compared by its absolute path.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// Accepts an absolute path that is not a directory; the file itself need not exist.
bool plainPath(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isAbsolute() && !QFileInfo(path).isDir();
}

VideoSettings settingsLike(const MediaInput &input)
{
    VideoSettings settings;
    settings.width = input.video()->codecpar->width;
    settings.height = input.video()->codecpar->height;
    settings.fps = input.fps();
    const RecorderProfile *profile = RecorderProfile::find(settings.width, settings.height, settings.fps);
    // The bitrate comes from the recorder profile for this size and rate, or is 2500 kbit/s when
    // there is none.
    settings.kbps = profile ? profile->videoKbps : kDefaultKbps;
    // Decoded frames keep their colour: the cut says what the piece said.
    const AVCodecParameters *parameters = input.video()->codecpar;
    settings.colour = {parameters->color_primaries, parameters->color_trc, parameters->color_space,
                       parameters->color_range};
    return settings;
}

// Decides whether packets of both streams can share one output stream. Two missing streams match,
// one missing stream does not. The extradata must be equal byte for byte, because the output
// carries only the first input's decoder set-up. Its size is compared first, so std::equal reads
// no further than either buffer.
bool sameParameters(const AVCodecParameters *a, const AVCodecParameters *b)
{
    if (!a || !b)
        return a == b;
    return a->codec_id == b->codec_id && a->width == b->width && a->height == b->height && a->format == b->format
        && a->sample_rate == b->sample_rate && a->ch_layout.nb_channels == b->ch_layout.nb_channels
        && a->extradata_size == b->extradata_size
        && std::equal(a->extradata, a->extradata + a->extradata_size, b->extradata);
}

const AVCodecParameters *parametersOf(const AVStream *stream)
{
    return stream ? stream->codecpar : nullptr;
}

// One piece of a cut: its frames [first, end) of the input.
struct Piece
{
    size_t first;
    size_t end;
    QString output;
};

// Writes pieces of one input, each to its own file, reusing the same demuxer and decoders. write()
// sets the piece's time range, and the other methods filter and shift packets by it, so write()
// has to come first.
class Splitter
{
public:
    Splitter(MediaInput &input)
        : m_input(input)
    {
    }

    MediaEditError write(const Piece &piece)
    {
        const auto &frames = m_input.frames();
        m_startUs = frames[piece.first].us;
        // A piece ends where the next one's first frame starts, so neighbours neither share a
        // frame nor leave one out. The last piece runs to the end of the video.
        m_endUs = piece.end < frames.size() ? frames[piece.end].us : m_input.videoEndUs();
        // Copied video must begin with a key frame, as later frames are decoded from it. A piece
        // that starts on any other frame is encoded again as a whole; its sound is still copied.
        const bool copy = frames[piece.first].key;
        MediaOutput output;
        std::unique_ptr<VideoEncoder> encoder;
        if (copy) {
            output.addStream(m_input.video()->codecpar);
        } else {
            encoder = std::make_unique<VideoEncoder>();
            if (!encoder->open(settingsLike(m_input)).isEmpty() || !m_input.openDecodersOnce())
                return MediaEditError::WriteFailed;
            output.addStream(encoder->context());
        }
        if (m_input.audio())
            output.addStream(m_input.audio()->codecpar);
        // The previous piece left the demuxer somewhere else, so each piece seeks to its own
        // start.
        if (!output.open(piece.output) || !m_input.seekUs(m_startUs))
            return MediaEditError::WriteFailed;
        const bool written = copy ? copyPackets(output) : reencode(output, *encoder);
        return written && output.close() ? MediaEditError::None : MediaEditError::WriteFailed;
    }

private:
    // The start belongs to the piece and the end does not: a packet exactly on a cut goes to the
    // later piece only.
    bool inPiece(qint64 us) const { return us >= m_startUs && us < m_endUs; }

    bool writeSound(MediaOutput &output, AVPacket *packet)
    {
        const qint64 us = m_input.toUs(packet->pts, m_input.audio());
        if (!inPiece(us))
            return true;
        const qint64 duration = av_rescale_q(packet->duration, m_input.audio()->time_base, kMicroseconds);
        // Sound uses its display time as decoding time too. In a piece that starts at 2,000,000, a
        // packet at 2,021,000 is written at 21,000.
        return output.write(packet, 1, us - m_startUs, us - m_startUs, duration);
    }

    // Reads packets until both streams are past the piece's end.
    template<typename VideoPacket>
    bool eachPacket(MediaOutput &output, VideoPacket video)
    {
        AVPacket *packet = av_packet_alloc();
        bool ok = true;
        bool videoDone = false;
        // A file without sound counts as done with it from the start; otherwise the loop would
        // wait for sound until the file ends.
        bool soundDone = !m_input.audio();
        // The two streams reach the piece's end at different packets, so reading goes on until
        // both have. Running out of packets also ends the loop and leaves ok true, so it is not an
        // error.
        while (ok && !(videoDone && soundDone) && m_input.read(packet)) {
            const bool isVideo = packet->stream_index == m_input.video()->index;
            const AVStream *stream = isVideo ? m_input.video() : m_input.audio();
            const qint64 us = m_input.toUs(packet->pts, stream);
            if (isVideo) {
                videoDone = videoDone || us >= m_endUs;
                ok = video(packet, us);
            } else {
                soundDone = soundDone || us >= m_endUs;
                ok = writeSound(output, packet);
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        return ok;
    }

    bool copyPackets(MediaOutput &output)
    {
        return eachPacket(output, [&](AVPacket *packet, qint64 us) {
            if (!inPiece(us))
                return true;
            const qint64 dts = m_input.toUs(packet->dts, m_input.video());
            // Both times move by the same start, which keeps the distance between decoding and
            // display. The duration is one frame of the input, not the packet's own.
            return output.write(packet, 0, us - m_startUs, dts - m_startUs, m_input.frameUs());
        });
    }

    // Decodes the input and encodes the frames that fall in the piece. Pictures are numbered 0, 1,
    // 2 and so on as they are encoded, so the piece gets an even frame rate even where the input's
    // times are uneven.
    bool reencode(MediaOutput &output, VideoEncoder &encoder)
    {
        qint64 count = 0;
        const qint64 frameUs = m_input.frameUs();
        const auto sink = [&](AVPacket *packet) {
            const AVRational timeBase = encoder.context()->time_base;
            return output.write(packet, 0, av_rescale_q(packet->pts, timeBase, kMicroseconds),
                                av_rescale_q(packet->dts, timeBase, kMicroseconds), frameUs);
        };
        const auto frames = [&](AVFrame *frame, qint64 us) {
            // Frames before the start still have to be decoded, since later ones may build on
            // them; they are dropped here, after decoding.
            if (!inPiece(us))
                return true;
            return encoder.setPicture(frame) && encoder.encode(count++, sink);
        };
        // The sound is already copied as packets by eachPacket(), so decoded samples are ignored.
        const auto noSound = [](const float *, int, qint64) { return true; };
        const bool decoded = eachPacket(output, [&](AVPacket *packet, qint64) {
            return m_input.decode(packet, frames, noSound);
        });
        // The order matters: draining the decoders can still give frames to the encoder, so the
        // encoder is flushed last.
        return decoded && m_input.drainDecoders(frames, noSound) && encoder.flush(sink);
    }

    MediaInput &m_input;
    qint64 m_startUs = 0;
    qint64 m_endUs = 0;
};

} // namespace

namespace {

// The frame each cut point falls on (the nearest frame start); empty with the
// error when the points cannot cut the file into pieces of one frame or more.
MediaEditError cutFrames(const MediaInput &input, const std::vector<double> &pointsMs, std::vector<size_t> *cuts)
{
    const auto &frames = input.frames();
    const qint64 half = input.frameUs() / 2;
    for (const double point : pointsMs) {
        if (!std::isfinite(point) || point <= 0)
            return MediaEditError::BadRequest;
        const qint64 us = qint64(point * 1000);
        // A point within half a frame of the end would leave no frame for the last piece.
        if (us >= input.videoEndUs() - half)
            return MediaEditError::PointBeyondEnd;
        // Searching from half a frame earlier finds the nearest frame start. At 25 frames a second
        // half is 20,000: a point at 1010 ms searches from 990,000 and finds the frame at
        // 1,000,000, while 1030 ms searches from 1,010,000 and finds the one at 1,040,000.
        const auto at = std::lower_bound(frames.begin(), frames.end(), us - half,
                                         [](const MediaInput::Frame &frame, qint64 value) { return frame.us < value; });
        const size_t index = size_t(at - frames.begin());
        // Index 0 would make the first piece empty, and an index not above the last cut would make
        // a later one empty. Points must therefore ascend and fall on different frames.
        if (index == 0 || (!cuts->empty() && index <= cuts->back()))
            return MediaEditError::BadRequest;
        cuts->push_back(index);
    }
    return MediaEditError::None;
}

MediaEditError splitFile(const QString &source, const std::vector<double> &pointsMs,
                         const std::vector<QString> &outputs)
{
    // Each point adds one piece: two points need three outputs.
    if (outputs.size() != pointsMs.size() + 1)
        return MediaEditError::BadRequest;
    for (size_t i = 0; i < outputs.size(); ++i) {
        // All outputs are checked before anything is opened or written. One that names the source
        // would overwrite the file being read, and two that name the same file would overwrite
        // each other.
        if (!plainPath(outputs[i]) || sameFile(outputs[i], source))
            return MediaEditError::BadRequest;
        for (size_t j = 0; j < i; ++j) {
            if (sameFile(outputs[i], outputs[j]))
                return MediaEditError::BadRequest;
        }
    }
    MediaInput input;
    if (!input.open(source) || input.frames().empty())
        return MediaEditError::UnreadableInput;
    std::vector<size_t> cuts;
    if (const MediaEditError refused = cutFrames(input, pointsMs, &cuts); refused != MediaEditError::None)
        return refused;
    // With the outer bounds added, neighbouring entries delimit the pieces: cuts 250 and 500 in
    // 750 frames become 0, 250, 500, 750, which gives three pieces.
    cuts.insert(cuts.begin(), 0);
    cuts.push_back(input.frames().size());
    Splitter splitter(input);
    for (size_t piece = 0; piece < outputs.size(); ++piece) {
        if (splitter.write({cuts[piece], cuts[piece + 1], outputs[piece]}) != MediaEditError::None) {
            // Pieces finished before the failure are deleted, so a failed split does not leave
            // them behind.
            for (size_t written = 0; written < piece; ++written)
                QFile::remove(outputs[written]);
            return MediaEditError::WriteFailed;
        }
    }
    return MediaEditError::None;
}

// Joins inputs whose streams all share their parameters, packet by packet.
bool joinCopies(const std::vector<std::unique_ptr<MediaInput>> &inputs, const QString &dest)
{
    const MediaInput &first = *inputs.front();
    MediaOutput output;
    output.addStream(first.video()->codecpar);
    if (first.audio())
        output.addStream(first.audio()->codecpar);
    if (!output.open(dest))
        return false;
    AVPacket *packet = av_packet_alloc();
    bool ok = true;
    qint64 offsetUs = 0;
    for (const auto &input : inputs) {
        ok = ok && input->seekUs(0);
        const qint64 endUs = input->videoEndUs();
        while (ok && input->read(packet)) {
            const bool isVideo = packet->stream_index == input->video()->index;
            const AVStream *stream = isVideo ? input->video() : input->audio();
            const qint64 pts = input->toUs(packet->pts, stream);
            // A packet without a decoding time takes its display time instead.
            const qint64 dts = packet->dts == AV_NOPTS_VALUE ? pts : input->toUs(packet->dts, stream);
            const qint64 duration = av_rescale_q(packet->duration, stream->time_base, kMicroseconds);
            // Sound outside the file's video would overlap its neighbours.
            if (isVideo || (pts >= 0 && pts < endUs))
                ok = output.write(packet, isVideo ? 0 : 1, pts + offsetUs, dts + offsetUs, duration);
            av_packet_unref(packet);
        }
        // The offset grows by the length of the video, not of the sound. After a first input of 10
        // s, the second one's packets start at 10,000,000.
        offsetUs += endUs;
    }
    av_packet_free(&packet);
    return ok && output.close();
}

// Joins inputs of differing parameters by decoding and encoding everything in
// the first input's size and rate; each input's sound is cut or padded to the
// length of its video so the two stay in step.
bool joinEncoded(const std::vector<std::unique_ptr<MediaInput>> &inputs, const QString &dest)
{
    const VideoSettings settings = settingsLike(*inputs.front());
    VideoEncoder video;
    AudioEncoder audio;
    if (!video.open(settings).isEmpty() || !audio.open(true).isEmpty())
        return false;
    MediaOutput output;
    output.addStream(video.context());
    output.addStream(audio.context());
    if (!output.open(dest))
        return false;
    // Makes a packet sink for one output stream, turning the encoder's time base into
    // microseconds.
    const auto write = [&output](int stream, const AVCodecContext *codec) {
        return [&output, stream, codec](AVPacket *packet) {
            return output.write(packet, stream, av_rescale_q(packet->pts, codec->time_base, kMicroseconds),
                                av_rescale_q(packet->dts, codec->time_base, kMicroseconds),
                                av_rescale_q(packet->duration, codec->time_base, kMicroseconds));
        };
    };
    const PacketSink videoSink = write(0, video.context());
    const PacketSink soundSink = write(1, audio.context());
    qint64 offsetUs = 0;
    qint64 lastPts = -1;
    for (const auto &input : inputs) {
        // The sound position, in samples from the start of the whole output, at which this input's
        // video ends. At 48,000 samples a second, 2.5 s gives 120,000.
        const qint64 soundEnd = (offsetUs + input->videoEndUs()) * AudioEncoder::kSampleRate / 1000000;
        const auto frames = [&](AVFrame *frame, qint64 us) {
            // Time becomes a frame number at the first input's rate: at 25 frames a second, 1 s
            // into an input that starts at 2 s is frame 75.
            const qint64 pts = qint64(std::llround(double(offsetUs + us) * settings.fps / 1e6));
            // Inputs with a higher rate give the same number more than once, and the repeats are
            // dropped. 50 frames a second into 25 gives 0, 1, 1, 2, 2, of which 0, 1, 2 are
            // encoded. A slower input leaves numbers out instead.
            if (pts <= lastPts)
                return true;
            lastPts = pts;
            return video.setPicture(frame) && video.encode(pts, videoSink);
        };
        const auto sound = [&](const float *samples, int count, qint64) {
            // Samples past the end of the video are dropped without an error: with 1000 left and a
            // block of 1024, 1000 are written; with none left the block is skipped.
            const int room = int(std::clamp<qint64>(soundEnd - audio.framesTaken(), 0, count));
            return room == 0 || audio.write(samples, room, soundSink);
        };
        AVPacket *packet = av_packet_alloc();
        bool ok = input->openDecodersOnce() && input->seekUs(0);
        while (ok && input->read(packet)) {
            ok = input->decode(packet, frames, sound);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        if (!ok || !input->drainDecoders(frames, sound))
            return false;
        // Padding comes after draining, which may still deliver sound. An input with no sound at
        // all gets silence for its whole length.
        if (audio.framesTaken() < soundEnd && !audio.writeSilence(soundEnd - audio.framesTaken(), soundSink))
            return false;
        offsetUs += input->videoEndUs();
    }
    // The encoders run on across all inputs and are flushed once, before the output is closed.
    return video.flush(videoSink) && audio.flush(soundSink) && output.close();
}

MediaEditError mergeFiles(const std::vector<QString> &files, const QString &dest)
{
    if (files.empty() || !plainPath(dest))
        return MediaEditError::BadRequest;
    for (const QString &file : files) {
        // The inputs are still being read while dest is written, so dest must not be one of them.
        if (sameFile(file, dest))
            return MediaEditError::BadRequest;
    }
    std::vector<std::unique_ptr<MediaInput>> inputs;
    for (const QString &file : files) {
        auto input = std::make_unique<MediaInput>();
        if (!input->open(file))
            return MediaEditError::UnreadableInput;
        // Shorter than one frame.
        if (input->frames().empty())
            return inputs.empty() ? MediaEditError::FirstTooShort : MediaEditError::UnreadableInput;
        inputs.push_back(std::move(input));
    }
    const MediaInput &first = *inputs.front();
    // One input that differs is enough to have all of them encoded again. A single file matches
    // itself and is copied.
    const bool copy = std::all_of(inputs.begin(), inputs.end(), [&first](const std::unique_ptr<MediaInput> &input) {
        return sameParameters(input->video()->codecpar, first.video()->codecpar)
            && sameParameters(parametersOf(input->audio()), parametersOf(first.audio()));
    });
    const bool joined = copy ? joinCopies(inputs, dest) : joinEncoded(inputs, dest);
    return joined ? MediaEditError::None : MediaEditError::WriteFailed;
}

} // namespace

MediaEditor::MediaEditor()
{
    m_thread = std::thread([this] { run(); });
}

// The worker leaves only when its queue is empty, so jobs already posted still run, callbacks
// included, and the destructor waits for them.
MediaEditor::~MediaEditor()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the worker cannot miss the wake-up between testing the condition
        // and going to sleep.
        m_stopping = true;
        m_wake.notify_all();
    }
    m_thread.join();
}

void MediaEditor::post(std::function<void()> job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
    m_wake.notify_all();
}

void MediaEditor::run()
{
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Awake with nothing queued means the editor is stopping.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs with the mutex released, so post() does not wait for a long edit.
        job();
    }
}

void MediaEditor::split(const QString &source, const std::vector<double> &pointsMs,
                        const std::vector<QString> &outputs, SplitDone done)
{
    // The arguments are captured by value, because the job may run after the caller's own have
    // gone.
    post([source, pointsMs, outputs, done = std::move(done)] {
        const MediaEditError error = splitFile(source, pointsMs, outputs);
        qInfo().noquote() << "VyoExternalMediaManager: split of" << source << "into" << outputs.size()
                          << "pieces:" << (error == MediaEditError::None ? "done" : "error")
                          << toInt(error);
        // The outputs are passed on failure too, so the error code tells whether the files are
        // there.
        done(toInt(error), outputs);
    });
}

void MediaEditor::merge(const std::vector<QString> &files, const QString &dest, MergeDone done)
{
    post([files, dest, done = std::move(done)] {
        const MediaEditError error = mergeFiles(files, dest);
        qInfo().noquote() << "VyoExternalMediaManager: join of" << files.size() << "files into" << dest << ":"
                          << (error == MediaEditError::None ? "done" : "error") << toInt(error);
        // As with a split, dest is passed whatever the result; 0 or not is for the receiver to
        // compare with MediaEditError.
        done(toInt(error), dest);
    });
}
