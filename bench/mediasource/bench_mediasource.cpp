// The media source's road from a file to pictures: the capture library's back
// player decoding a 1080p30 H.264 file, with the source's frame filter turning
// every frame into the 32-bit RGB picture a channel reads. The reference is a
// bare libavcodec + swscale loop over the same file, set up like the player
// (automatic decoder threads, bilinear scaler, padded RGB lines), holding as
// many more pictures as the source lets wait for a late tick. Each road
// runs once, in a fresh copy of this program: the reference, the source with
// its clock far ahead (as fast as the player goes), then the source at speed
// 1, paced like a live channel. Pictures per second, process CPU per picture
// and peak resident memory growth are held against the reference, and at
// speed 1 the rate against the file's own.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "capture/CVideoFrameFilter.h"
#include "capture/QtAVBackPlayer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFps = 30;
// A clock this fast never holds a decoded frame back.
constexpr double kUnpacedSpeed = 1000;
// The player's picture lines: the RGB bytes plus the scaler's slack, 64-aligned.
constexpr int kLineSlack = 64;
constexpr int lineBytes(int width)
{
    return (width * 4 + kLineSlack + 63) & ~63;
}
// The pictures the source may hold beyond the one a frame goes into, with no
// tick taking any. The decoder's own memory grows with its threads, so with
// few cores a bare reference would make this fixed allowance look large: the
// reference holds as many, filled before its clock starts, and the memory
// pair weighs what the source holds beyond them.
constexpr int kWaitingPictures = CVideoFrameFilter::kWaiting;
static_assert(CVideoFrameFilter::kPictureFormat == QImage::Format_RGB32, "the reference scales into BGRA, as the source");
constexpr double kPageMib = 4.0 / 1024;
constexpr int kFixtureTimeoutMs = 120000;
// Beyond the file's own length, for opening and a loaded machine.
constexpr int kPlayerGraceMs = 60000;

int fixtureSeconds()
{
    return BenchRatio::shortMode() ? 2 : 10;
}

QString ffmpegTool()
{
    static const QString path = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    return path;
}

// User and system time of every thread of the process, in ms.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A line of /proc/self/status in MiB; -1 when it cannot be read.
double statusMib(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).simplified().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// The growth of the resident memory's high-water mark over one road. Where
// the kernel lets it, the mark restarts at the current size; elsewhere the
// fresh program's start-up peak stays in, close to its size at the start.
class PeakMemory
{
public:
    PeakMemory()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || clear.write("5", 1) != 1)
            qInfo("[bench_mediasource] the resident high-water mark cannot be reset");
        m_start = statusMib("VmRSS:");
    }

    // MiB, at least a page so a ratio stays defined; -1 without /proc.
    double growthMib() const
    {
        const double peak = statusMib("VmHWM:");
        if (m_start < 0 || peak < 0)
            return -1;
        return std::max(peak - m_start, kPageMib);
    }

private:
    double m_start = -1;
};

struct RoadResult
{
    QString error;
    int pictures = 0;
    double seconds = 0;   // from the start to the last picture
    // From the second picture to the last. The filter works a frame ahead of
    // the clock, which starts at the first picture, so the first two arrive
    // together; the pacing shows from the second on.
    double pacedSeconds = 0;
    double cpuMs = 0;
    double peakGrowthMib = -1;

    double perSecond() const { return pictures / seconds; }
    double pacedPerSecond() const { return (pictures - 2) / pacedSeconds; }
    double cpuMsPerPicture() const { return cpuMs / pictures; }
};

struct Fixture
{
    QString error;
    QString path;
};

Fixture makeFixture(const QTemporaryDir &dir)
{
    if (!dir.isValid())
        return {QStringLiteral("no temporary folder"), {}};
    const QString path = dir.filePath(QStringLiteral("testsrc2-1080p30.mp4"));
    const QStringList arguments = {
        QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(kWidth).arg(kHeight).arg(kFps),
        QStringLiteral("-t"), QString::number(fixtureSeconds()), QStringLiteral("-c:v"), QStringLiteral("libx264"),
        QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
        QStringLiteral("-y"), path};
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(ffmpegTool(), arguments);
    const bool finished = ffmpeg.waitForFinished(kFixtureTimeoutMs);
    if (!finished)
        ffmpeg.kill();
    if (!finished || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(ffmpeg.readAll()).trimmed().right(300);
        return {QStringLiteral("ffmpeg made no 1080p H.264 file: %1").arg(output), {}};
    }
    return {{}, path};
}

const Fixture &fixture()
{
    static const QTemporaryDir dir;
    static const Fixture made = makeFixture(dir);
    return made;
}

// A plain decode loop: every frame of the file's video stream scaled into one
// reused buffer of the source's 32-bit pictures.
class ReferenceDecoder
{
public:
    ~ReferenceDecoder()
    {
        sws_freeContext(m_scaler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    QString open(const QString &path)
    {
        if (avformat_open_input(&m_format, path.toLocal8Bit().constData(), nullptr, nullptr) < 0)
            return QStringLiteral("libavformat cannot open the file");
        if (avformat_find_stream_info(m_format, nullptr) < 0)
            return QStringLiteral("libavformat finds no stream information");
        const AVCodec *decoder = nullptr;
        m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (m_stream < 0 || !decoder)
            return QStringLiteral("no video stream with a decoder");
        m_codec = avcodec_alloc_context3(decoder);
        if (!m_codec || avcodec_parameters_to_context(m_codec, m_format->streams[m_stream]->codecpar) < 0)
            return QStringLiteral("no decoder context");
        m_codec->thread_count = 0;
        if (avcodec_open2(m_codec, decoder, nullptr) < 0)
            return QStringLiteral("the decoder does not open");
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
        if (!m_packet || !m_frame)
            return QStringLiteral("no memory for a packet or a frame");
        return {};
    }

    // The pictures made, or -1 for a frame that could not be scaled.
    int run()
    {
        int pictures = 0;
        while (pictures >= 0 && av_read_frame(m_format, m_packet) >= 0) {
            if (m_packet->stream_index == m_stream && avcodec_send_packet(m_codec, m_packet) >= 0)
                pictures = addReceived(pictures);
            av_packet_unref(m_packet);
        }
        if (pictures < 0)
            return -1;
        avcodec_send_packet(m_codec, nullptr);
        return addReceived(pictures);
    }

private:
    int addReceived(int pictures)
    {
        while (avcodec_receive_frame(m_codec, m_frame) >= 0) {
            const bool scaled = scale();
            av_frame_unref(m_frame);
            if (!scaled)
                return -1;
            ++pictures;
        }
        return pictures;
    }

    bool scale()
    {
        const int width = m_frame->width;
        const int height = m_frame->height;
        m_scaler = sws_getCachedContext(m_scaler, width, height, AVPixelFormat(m_frame->format), width, height,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_scaler)
            return false;
        const int stride = lineBytes(width);
        m_picture.resize(size_t(stride) * size_t(height));
        uint8_t *planes[4] = {m_picture.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {stride, 0, 0, 0};
        return sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, height, planes, strides) > 0;
    }

    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_codec = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    SwsContext *m_scaler = nullptr;
    int m_stream = -1;
    std::vector<uint8_t> m_picture;
};

RoadResult runReference(const QString &path)
{
    RoadResult result;
    const PeakMemory memory;
    // Written through, so every page is resident.
    const std::vector<std::vector<uint8_t>> waiting(kWaitingPictures,
                                                    std::vector<uint8_t>(size_t(lineBytes(kWidth)) * kHeight, 0xff));
    const double cpuStart = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    ReferenceDecoder decoder;
    result.error = decoder.open(path);
    if (!result.error.isEmpty())
        return result;
    result.pictures = decoder.run();
    result.seconds = double(wall.nsecsElapsed()) / 1e9;
    result.cpuMs = processCpuMs() - cpuStart;
    result.peakGrowthMib = memory.growthMib();
    if (result.pictures <= 0)
        result.error = QStringLiteral("the reference decoded no picture");
    return result;
}

// Written on the player's video thread, read after the player has stopped.
struct PictureCount
{
    std::atomic<int> pictures{0};
    std::atomic<qint64> secondNs{0};
    std::atomic<qint64> lastNs{0};
};

// Player and filter set up as the media source does; the filter's signal
// marks each picture the source can hand out.
RoadResult runSource(const QString &path, double speed)
{
    RoadResult result;
    const PeakMemory memory;
    const double cpuStart = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    PictureCount count;
    CVideoFrameFilter filter;
    QObject::connect(&filter, &CVideoFrameFilter::positionChanged, [&count, &wall](qint64) {
        const qint64 now = wall.nsecsElapsed();
        if (count.pictures++ == 1)
            count.secondNs = now;
        count.lastNs = now;
    });
    QtAVBackPlayer player(nullptr, QVariantHash());
    player.setOptionsForFormat({{QStringLiteral("stimeout"), QStringLiteral("1000")},
                                {QStringLiteral("multiple_request"), 1},
                                {QStringLiteral("read_ahead_limit"), 65536}});
    QObject::connect(&player, &QtAVBackPlayer::imageExtracted, &filter, &CVideoFrameFilter::setExtractedImage);
    player.setFile(path);
    player.setUsePcmPlayer(true);
    player.installFilter(&filter, std::numeric_limits<int>::max());
    player.setSpeed(speed);

    QEventLoop loop;
    QObject::connect(&player, &QtAV::AVPlayer::stopped, &loop, &QEventLoop::quit);
    QObject::connect(&player, &QtAV::AVPlayer::error, &loop, [&](const QtAV::AVError &error) {
        result.error = QStringLiteral("the player failed: %1").arg(error.string());
        loop.quit();
    });
    const int timeoutMs = int(fixtureSeconds() * 1000 / speed) + kPlayerGraceMs;
    QTimer::singleShot(timeoutMs, &loop, [&] {
        result.error = QStringLiteral("the player did not reach the end within %1 s").arg(timeoutMs / 1000);
        loop.quit();
    });
    player.play();
    loop.exec();

    result.cpuMs = processCpuMs() - cpuStart;
    result.peakGrowthMib = memory.growthMib();
    player.stop();
    player.uninstallFilter(&filter);
    result.pictures = count.pictures;
    result.seconds = double(count.lastNs) / 1e9;
    result.pacedSeconds = double(count.lastNs - count.secondNs) / 1e9;
    QImage last;
    filter.getImage(last);
    if (result.error.isEmpty() && (result.pictures < 3 || last.size() != QSize(kWidth, kHeight)))
        result.error = QStringLiteral("the source got %1 pictures, the last %2x%3")
                           .arg(result.pictures)
                           .arg(last.width())
                           .arg(last.height());
    return result;
}

// Each road runs in a fresh copy of this program: in one process the later
// roads would find the memory of the earlier ones still resident (allocator
// arenas, thread stacks) and look lighter than they are.
const char kRoadVariable[] = "OCUVI_BENCH_MEDIASOURCE_ROAD";
const char kFileVariable[] = "OCUVI_BENCH_MEDIASOURCE_FILE";
const char kResultMark[] = "mediasource road:";

RoadResult runRoad(const QString &road, const QString &path)
{
    if (road == QLatin1String("reference"))
        return runReference(path);
    if (road == QLatin1String("unpaced"))
        return runSource(path, kUnpacedSpeed);
    if (road == QLatin1String("speed1"))
        return runSource(path, 1.0);
    RoadResult unknown;
    unknown.error = QStringLiteral("no road named %1").arg(road);
    return unknown;
}

QByteArray encodeResult(const RoadResult &road)
{
    if (!road.error.isEmpty())
        return "error " + road.error.toUtf8().replace('\n', ' ');
    QByteArray line = "ok " + QByteArray::number(road.pictures);
    for (const double value : {road.seconds, road.pacedSeconds, road.cpuMs, road.peakGrowthMib})
        line += ' ' + QByteArray::number(value, 'g', 12);
    return line;
}

RoadResult decodeResult(const QByteArray &line)
{
    RoadResult road;
    if (line.startsWith("error ")) {
        road.error = QString::fromUtf8(line.mid(6));
        return road;
    }
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 6 || fields[0] != "ok") {
        road.error = QStringLiteral("an unreadable road result: %1").arg(QString::fromUtf8(line));
        return road;
    }
    road.pictures = fields[1].toInt();
    road.seconds = fields[2].toDouble();
    road.pacedSeconds = fields[3].toDouble();
    road.cpuMs = fields[4].toDouble();
    road.peakGrowthMib = fields[5].toDouble();
    return road;
}

// The copy's logs pass through; its one result line comes on standard output.
RoadResult runRoadProcess(const QString &road, const QString &path)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kRoadVariable), road);
    environment.insert(QLatin1String(kFileVariable), path);
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QCoreApplication::applicationFilePath(), QStringList());
    const int timeoutMs = 2 * (fixtureSeconds() * 1000 + kPlayerGraceMs);
    RoadResult result;
    if (!copy.waitForFinished(timeoutMs)) {
        copy.kill();
        copy.waitForFinished();
        result.error = QStringLiteral("the %1 road did not end within %2 s").arg(road).arg(timeoutMs / 1000);
        return result;
    }
    for (const QByteArray &line : copy.readAllStandardOutput().split('\n')) {
        if (line.startsWith(kResultMark))
            return decodeResult(line.mid(int(qstrlen(kResultMark))).trimmed());
    }
    result.error = QStringLiteral("the %1 road gave no result (exit code %2)").arg(road).arg(copy.exitCode());
    return result;
}

// The application of every run; in a road's copy it runs the road, prints the
// result and ends the program before any benchmark.
QCoreApplication *mediaSourceApplication(int &argc, char **argv)
{
    QCoreApplication *application = benchGuiApplication(argc, argv);
    const QString road = qEnvironmentVariable(kRoadVariable);
    if (road.isEmpty())
        return application;
    const RoadResult result = runRoad(road, qEnvironmentVariable(kFileVariable));
    std::printf("%s %s\n", kResultMark, encodeResult(result).constData());
    std::fflush(stdout);
    delete application;
    std::exit(EXIT_SUCCESS);
}

struct Session
{
    QString error;
    RoadResult reference;
    RoadResult unpaced;
    RoadResult realTime;
};

QString firstError(const Session &session)
{
    const QString errors[] = {session.reference.error, session.unpaced.error, session.realTime.error};
    for (const QString &error : errors) {
        if (!error.isEmpty())
            return error;
    }
    return {};
}

void logRoad(const char *name, const RoadResult &road)
{
    qInfo("[bench_mediasource] %s: %d pictures in %.2f s, %.2f CPU ms each, peak resident +%.1f MiB", name,
          road.pictures, road.seconds, road.cpuMsPerPicture(), road.peakGrowthMib);
}

Session runSession()
{
    Session session;
    const Fixture &file = fixture();
    if (!file.error.isEmpty()) {
        session.error = file.error;
        return session;
    }
    session.reference = runRoadProcess(QStringLiteral("reference"), file.path);
    session.unpaced = runRoadProcess(QStringLiteral("unpaced"), file.path);
    session.realTime = runRoadProcess(QStringLiteral("speed1"), file.path);
    session.error = firstError(session);
    if (!session.error.isEmpty())
        return session;
    logRoad("reference", session.reference);
    logRoad("source, unpaced", session.unpaced);
    logRoad("source, speed 1", session.realTime);
    BenchRatio::check(session.unpaced.pictures >= session.reference.pictures - 1,
                      QStringLiteral("the source shows every frame (%1 of %2)")
                          .arg(session.unpaced.pictures)
                          .arg(session.reference.pictures));
    return session;
}

const Session &session()
{
    static const Session result = runSession();
    return result;
}

// The session runs once, in the first benchmark; every benchmark reports one
// of its values as its iteration time, and as a counter in its own unit.
void reportValue(benchmark::State &state, double value, const char *unit)
{
    if (ffmpegTool().isEmpty()) {
        state.SkipWithError("no ffmpeg tool to make the 1080p file");
        return;
    }
    BenchRatio::reportMeasured(state, session().error, value, unit);
}

void BM_SourceRate(benchmark::State &state)
{
    reportValue(state, session().unpaced.perSecond(), "per_second");
}

void BM_ReferenceRate(benchmark::State &state)
{
    reportValue(state, session().reference.perSecond(), "per_second");
}

void BM_SourceCpuPerPicture(benchmark::State &state)
{
    reportValue(state, session().unpaced.cpuMsPerPicture(), "cpu_ms");
}

void BM_ReferenceCpuPerPicture(benchmark::State &state)
{
    reportValue(state, session().reference.cpuMsPerPicture(), "cpu_ms");
}

void BM_SourcePeakGrowth(benchmark::State &state)
{
    reportValue(state, session().unpaced.peakGrowthMib, "MiB");
}

void BM_ReferencePeakGrowth(benchmark::State &state)
{
    reportValue(state, session().reference.peakGrowthMib, "MiB");
}

void BM_SourceRealTimeRate(benchmark::State &state)
{
    reportValue(state, session().realTime.pacedPerSecond(), "per_second");
}

void BM_FileRate(benchmark::State &state)
{
    reportValue(state, kFps, "per_second");
}

void BM_SourceRealTimeCpuPerPicture(benchmark::State &state)
{
    reportValue(state, session().realTime.cpuMsPerPicture(), "cpu_ms");
}

BENCHMARK(BM_SourceRate)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReferenceRate)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SourceCpuPerPicture)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReferenceCpuPerPicture)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SourcePeakGrowth)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReferencePeakGrowth)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SourceRealTimeRate)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FileRate)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SourceRealTimeCpuPerPicture)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

// Without ffmpeg there is no file: the runs say so and no ratio is expected.
bool registerPairs()
{
    BenchRatio::setApplicationFactory(mediaSourceApplication);
    if (ffmpegTool().isEmpty()) {
        qInfo("[bench_mediasource] skipped: no ffmpeg tool to make the 1080p H.264 file");
        return false;
    }
    const QString reference = QStringLiteral("bare libavcodec + swscale");
    // The player layer's thread hand-offs and the frame filter may cost a
    // tenth of the bare decoder's rate, a quarter more CPU per picture and
    // 15 % more memory peak than the reference holding the same pictures for
    // late canvas ticks, no more: two more 1080p pictures (8 MiB each) miss
    // it on two cores.
    BenchRatio::registerPair(QStringLiteral("media source 1080p pictures per second vs %1").arg(reference),
                             manual("BM_SourceRate"), manual("BM_ReferenceRate"),
                             BenchRatio::atLeast(0.9, BenchRatio::Kind::Time));
    BenchRatio::registerPair(QStringLiteral("media source CPU ms per picture vs %1").arg(reference),
                             manual("BM_SourceCpuPerPicture"), manual("BM_ReferenceCpuPerPicture"),
                             BenchRatio::atMost(1.25, BenchRatio::Kind::Time));
    BenchRatio::registerPair(QStringLiteral("media source peak resident growth vs %1").arg(reference),
                             manual("BM_SourcePeakGrowth"), manual("BM_ReferencePeakGrowth"),
                             BenchRatio::atMost(1.15, BenchRatio::Kind::Correctness));
    // At speed 1 a channel shows the file's own rate: 5 % of the frames late
    // at most.
    BenchRatio::registerPair(QStringLiteral("media source pictures per second at speed 1 vs the file's %1").arg(kFps),
                             manual("BM_SourceRealTimeRate"), manual("BM_FileRate"),
                             BenchRatio::atLeast(0.95, BenchRatio::Kind::Time));
    // Pacing adds waits, not work.
    BenchRatio::registerPair(QStringLiteral("media source CPU ms per picture at speed 1 vs %1").arg(reference),
                             manual("BM_SourceRealTimeCpuPerPicture"), manual("BM_ReferenceCpuPerPicture"),
                             BenchRatio::atMost(1.25, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
