// The whole studio on two cores, as on a laptop: the real main window with
// its canvas and GL preview, scene show, engine, virtual-camera writer and
// recorder, showing one scene with a looping 1280x720 30 fps video, a meeting
// program's reader on its virtual camera. Against it, on the same two cores
// in the same run, ffmpeg composes the same scene and media (the video
// decoded, scaled into its area over the background, converted to NV12 for
// the camera and scaled to the preview's size). Held: the studio's CPU
// against ffmpeg's, and the distinct video frames the virtual camera and a
// recording carry against the video's own, at 720p30 and at 1080p30.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "FfmpegComposition.h"
#include "LiveStudio.h"
#include "PictureChange.h"
#include "StudioBench.h"
#include "vyoimage/OpenglImageManager.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>

namespace {

constexpr int kVideoSeconds = 60;

int measureMs()
{
    return BenchRatio::shortMode() ? 3000 : 20000;
}

// The players, the merge and the recorder's first frames settle first.
int warmMs()
{
    return BenchRatio::shortMode() ? 1000 : 3000;
}

struct Output
{
    LiveStudio::Figures live;
    FileFrames recorded;
};

struct Session
{
    QString error;
    Output hd720;
    Output hd1080;
    double ffmpegCpu = 0;
};

QString makeVideo(QString &video)
{
    video = QDir(StudioBench::homePath()).filePath(QStringLiteral("live-720p30.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-y", "-nostdin", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30", "-t",
                  QString::number(kVideoSeconds), "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
                  video});
    const bool made = ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit
                      && ffmpeg.exitCode() == 0;
    return made ? QString() : QStringLiteral("ffmpeg made no video");
}

QString runOutput(LiveStudio &studio, bool fullHd, Output &output)
{
    QString error = studio.chooseOutput(fullHd);
    if (!error.isEmpty())
        return error;
    StudioBench::stay(warmMs());
    error = studio.measure(measureMs(), output.live);
    if (!error.isEmpty())
        return error;
    QString file;
    error = studio.record(measureMs(), file);
    if (!error.isEmpty())
        return error;
    output.recorded = countFileFrames(file);
    error = studio.discard();
    return output.recorded.error.isEmpty() ? error : output.recorded.error;
}

QString runStudio(const QString &video, Session &session, QSize &preview)
{
    LiveStudio studio;
    QString error = studio.open(video);
    if (error.isEmpty())
        error = runOutput(studio, false, session.hd720);
    preview = studio.previewSize();
    if (error.isEmpty())
        error = runOutput(studio, true, session.hd1080);
    return error;
}

Session runSession()
{
    Session session;
    if (!BenchRatio::pinToTwoCores()) {
        session.error = QStringLiteral("the process cannot be pinned to two cores");
        return session;
    }
    if (!OpenglImageManager::instance()->checkIsOpenGLSupport()) {
        session.error = QStringLiteral("no OpenGL");
        return session;
    }
    QString video;
    session.error = makeVideo(video);
    QSize preview;
    if (session.error.isEmpty())
        session.error = runStudio(video, session, preview);
    settleReleasedThreads();
    if (!session.error.isEmpty())
        return session;
    // ffmpeg runs once the studio has gone, on the same two cores.
    const FfmpegCost reference =
        measureFfmpeg({video, QSize(1280, 720), LiveStudio::videoArea720(), preview}, measureMs() / 1000);
    session.error = reference.error;
    session.ffmpegCpu = reference.cpuPerSecond;
    qInfo("[bench_studiolive] preview %dx%d; 720p: %.2f cores, %d of %.0f pictures, file %d of %d; 1080p: %.2f "
          "cores, %d of %.0f pictures, file %d of %d; ffmpeg %.2f cores",
          preview.width(), preview.height(), session.hd720.live.cpuPerSecond, session.hd720.live.changes,
          session.hd720.live.sourceFrames, session.hd720.recorded.changes, session.hd720.recorded.frames - 1,
          session.hd1080.live.cpuPerSecond, session.hd1080.live.changes, session.hd1080.live.sourceFrames,
          session.hd1080.recorded.changes, session.hd1080.recorded.frames - 1, session.ffmpegCpu);
    return session;
}

const Session &session()
{
    static const Session result = runSession();
    static const bool checked =
        (BenchRatio::check(result.error.isEmpty(), QStringLiteral("the studio ran: %1").arg(result.error)), true);
    Q_UNUSED(checked)
    return result;
}

// Each value is measured once, in the session, and reported by a benchmark
// of its own.
struct Value
{
    const char *benchmark;
    double (*read)(const Session &);
    const char *unit;
};

const Value kValues[] = {
    {"BM_StudioCpu720", [](const Session &s) { return s.hd720.live.cpuPerSecond; }, "cpu_per_second"},
    {"BM_FfmpegCpu720", [](const Session &s) { return s.ffmpegCpu; }, "cpu_per_second"},
    {"BM_CameraPictures720", [](const Session &s) { return double(s.hd720.live.changes); }, "frames"},
    {"BM_SourcePictures720", [](const Session &s) { return s.hd720.live.sourceFrames; }, "frames"},
    {"BM_RecordedPictures720", [](const Session &s) { return double(s.hd720.recorded.changes); }, "frames"},
    {"BM_RecordedFrames720", [](const Session &s) { return double(s.hd720.recorded.frames - 1); }, "frames"},
    {"BM_CameraPictures1080", [](const Session &s) { return double(s.hd1080.live.changes); }, "frames"},
    {"BM_SourcePictures1080", [](const Session &s) { return s.hd1080.live.sourceFrames; }, "frames"},
    {"BM_RecordedPictures1080", [](const Session &s) { return double(s.hd1080.recorded.changes); }, "frames"},
    {"BM_RecordedFrames1080", [](const Session &s) { return double(s.hd1080.recorded.frames - 1); }, "frames"},
};

void registerValues()
{
    for (const Value &value : kValues) {
        benchmark::RegisterBenchmark(value.benchmark,
                                     [value](benchmark::State &state) {
                                         BenchRatio::reportMeasured(state, session().error, value.read(session()),
                                                                    value.unit);
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
}

QCoreApplication *makeApplication(int &argc, char **argv)
{
    return StudioBench::application(argc, argv, "benchlive");
}

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(makeApplication);
    registerValues();
    // The studio composes the scene once a tick for its preview, camera and
    // recorder under Mesa's software renderer: twice ffmpeg's plain
    // composition of the same scene is the most it may cost.
    BenchRatio::registerPair(QStringLiteral("studio CPU vs ffmpeg's composition, one 720p30 video, two cores"),
                             manual("BM_StudioCpu720"), manual("BM_FfmpegCpu720"), BenchRatio::atMost(2.0));
    // Every frame of the video reaches the meeting program and the file; a
    // frame shown twice (its neighbour lost) is a stutter the viewer sees.
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 720p30"),
                             manual("BM_CameraPictures720"), manual("BM_SourcePictures720"),
                             BenchRatio::atLeast(0.99));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 720p30"),
                             manual("BM_RecordedPictures720"), manual("BM_RecordedFrames720"),
                             BenchRatio::atLeast(0.99));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 1080p30"),
                             manual("BM_CameraPictures1080"), manual("BM_SourcePictures1080"),
                             BenchRatio::atLeast(0.97));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 1080p30"),
                             manual("BM_RecordedPictures1080"), manual("BM_RecordedFrames1080"),
                             BenchRatio::atLeast(0.97));
    return true;
}

const bool registered = registerPairs();

} // namespace
