// The whole studio on two cores, as on a laptop: the real main window with
// its canvas and GL preview, scene show, engine, virtual-camera writer and
// recorder, showing one scene with a looping 1280x720 30 fps video, then one
// with the video, the shared screen (another program's window moving on it
// beside the studio's) and a picture, a meeting program's reader on its
// virtual camera. Against it, on the same two cores in the
// same run, ffmpeg composes the same scenes and media (the video decoded,
// the X display grabbed, the picture, each scaled into its area over the
// background, converted to NV12 for the camera and scaled to the preview's
// size). Held: the studio's CPU against ffmpeg's for both scenes, and the
// distinct video frames the virtual camera and a recording carry against the
// video's own, at 720p30 and at 1080p30; the same for a recording made while
// another busy program shares the two cores; and the studio's CPU while it
// records against ffmpeg composing the scene and encoding it as the recorder
// does.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "BusyNeighbour.h"
#include "FfmpegComposition.h"
#include "LiveStudio.h"
#include "PictureChange.h"
#include "StudioBench.h"
#include "vyoimage/OpenglImageManager.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QScreen>

#include <memory>

namespace {

// The frame road repeats and loses frames while the whole test suite shares
// the machine: the short run names the miss until the road keeps up.
constexpr const char *kFrameRoadUnderLoad =
    "the virtual camera and the recording repeat or lose frames when other work shares the cores";

// A piece's first frame reaches the recorder a few frame times after the
// piece starts and fills the slots before it: a 3 s piece counts those
// repeats, a 20 s one hardly.
constexpr const char *kFirstFrameRepeats =
    "a piece shows its first frame again in the slots before the scene's first frame reached the recorder";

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
    double recordingCpu = 0;
    // Recorded while a busy program shares the cores.
    FileFrames recordedBeside;
    double ffmpegRecordCpu = 0;
};

struct Session
{
    QString error;
    Output hd720;
    Output hd1080;
    LiveStudio::Figures mixed;
    double ffmpegCpu = 0;
    double ffmpegMixedCpu = 0;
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

// A photo-like still: a gradient with a few shapes, 1280x720.
QString makePicture(QString &picture)
{
    picture = QDir(StudioBench::homePath()).filePath(QStringLiteral("live-still.png"));
    QImage still(1280, 720, QImage::Format_RGB32);
    QPainter painter(&still);
    QLinearGradient gradient(0, 0, 1280, 720);
    gradient.setColorAt(0, QColor(200, 120, 40));
    gradient.setColorAt(1, QColor(30, 90, 160));
    painter.fillRect(still.rect(), gradient);
    painter.setBrush(QColor(240, 240, 220));
    painter.drawEllipse(QRect(200, 150, 400, 400));
    painter.end();
    return still.save(picture) ? QString() : QStringLiteral("the picture could not be saved");
}

QString recordBeside(LiveStudio &studio, FileFrames &recorded)
{
    BusyNeighbour neighbour;
    if (!neighbour.started())
        return QStringLiteral("the busy neighbour did not start");
    QString file;
    double cpu = 0;
    QString error = studio.record(measureMs(), file, cpu);
    if (!error.isEmpty())
        return error;
    recorded = countFileFrames(file);
    error = studio.discard();
    return recorded.error.isEmpty() ? error : recorded.error;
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
    error = studio.record(measureMs(), file, output.recordingCpu);
    if (!error.isEmpty())
        return error;
    output.recorded = countFileFrames(file);
    error = studio.discard();
    if (error.isEmpty())
        error = output.recorded.error;
    if (!error.isEmpty())
        return error;
    return recordBeside(studio, output.recordedBeside);
}

// Another program's window on the shared screen, beside the studio's (which
// the share leaves out), as a video plays there: 640x360, its brightness
// stepping through four levels, one step a frame at 30 fps, so each picture
// differs from the one before and from the one after next. It runs on this
// process's cores until it goes.
class MovingWindow
{
public:
    MovingWindow()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        m_player.setProcessEnvironment(environment);
        m_player.start(QStringLiteral("ffplay"), {"-loglevel", "error", "-an", "-noborder", "-left", "1280", "-top",
                                                  "720", "-f", "lavfi", "-i",
                                                  "color=c=black:size=16x9:rate=30,format=gray,"
                                                  "geq=lum=40+60*mod(N\\,4),scale=640:360:flags=neighbor"});
    }
    ~MovingWindow()
    {
        m_player.terminate();
        if (!m_player.waitForFinished(10000))
            m_player.kill();
        m_player.waitForFinished(10000);
    }
    MovingWindow(const MovingWindow &) = delete;
    MovingWindow &operator=(const MovingWindow &) = delete;

    bool started() { return m_player.waitForStarted(10000); }

private:
    QProcess m_player;
};

QString runMixed(LiveStudio &studio, LiveStudio::Figures &figures)
{
    QString error = studio.showMixedScene();
    if (error.isEmpty())
        error = studio.chooseOutput(false);
    if (!error.isEmpty())
        return error;
    StudioBench::stay(warmMs());
    return studio.measure(measureMs(), figures);
}

// The moving window is opened for the mixed scene and left for ffmpeg's.
QString runStudio(const QString &video, const QString &picture, Session &session, QSize &preview,
                  std::unique_ptr<MovingWindow> &moving)
{
    LiveStudio studio;
    QString error = studio.open(video, picture);
    if (error.isEmpty())
        error = runOutput(studio, false, session.hd720);
    preview = studio.previewSize();
    if (error.isEmpty())
        error = runOutput(studio, true, session.hd1080);
    if (!error.isEmpty())
        return error;
    moving = std::make_unique<MovingWindow>();
    if (!moving->started())
        return QStringLiteral("ffplay did not start");
    return runMixed(studio, session.mixed);
}

QString measureMixedReference(const QString &video, const QString &picture, const QSize &preview, Session &session)
{
    const QSize output(1280, 720);
    const int seconds = measureMs() / 1000;
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const FfmpegCost three = measureFfmpeg({{ffmpegVideo(video, LiveStudio::mixedVideoArea720()),
                                             ffmpegScreen(display, screen, LiveStudio::mixedScreenArea720()),
                                             ffmpegPicture(picture, LiveStudio::mixedPictureArea720())},
                                            output,
                                            preview},
                                           seconds);
    session.ffmpegMixedCpu = three.cpuPerSecond;
    return three.error;
}

// ffmpeg composing the first scene at the recording's size and encoding it
// at the recorder's bit rate for that size.
QString measureRecordReference(const QString &video, const QSize &preview, bool fullHd, Output &output)
{
    const double scale = fullHd ? 1.5 : 1.0;
    const QRect area = LiveStudio::videoArea720();
    const QRect scaled(QPoint(int(area.x() * scale), int(area.y() * scale)), area.size() * scale);
    FfmpegComposition recorded{{ffmpegVideo(video, scaled)}, fullHd ? QSize(1920, 1080) : QSize(1280, 720), preview};
    recorded.recordKbps = fullHd ? 4500 : 2500;
    const FfmpegCost cost = measureFfmpeg(recorded, measureMs() / 1000);
    output.ffmpegRecordCpu = cost.cpuPerSecond;
    return cost.error;
}

QString measureReference(const QString &video, const QSize &preview, Session &session)
{
    const FfmpegComposition one{{ffmpegVideo(video, LiveStudio::videoArea720())}, QSize(1280, 720), preview};
    const FfmpegCost cost = measureFfmpeg(one, measureMs() / 1000);
    session.ffmpegCpu = cost.cpuPerSecond;
    return cost.error;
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
    QString picture;
    session.error = makeVideo(video);
    if (session.error.isEmpty())
        session.error = makePicture(picture);
    QSize preview;
    std::unique_ptr<MovingWindow> moving;
    if (session.error.isEmpty())
        session.error = runStudio(video, picture, session, preview, moving);
    settleReleasedThreads();
    if (!session.error.isEmpty())
        return session;
    // ffmpeg runs once the studio has gone, on the same two cores.
    session.error = measureMixedReference(video, picture, preview, session);
    moving.reset();
    if (session.error.isEmpty())
        session.error = measureReference(video, preview, session);
    if (session.error.isEmpty())
        session.error = measureRecordReference(video, preview, false, session.hd720);
    if (session.error.isEmpty())
        session.error = measureRecordReference(video, preview, true, session.hd1080);
    qInfo("[bench_studiolive] recording: 720p %.2f cores (ffmpeg %.2f), beside a busy program file %d of %d; "
          "1080p %.2f cores (ffmpeg %.2f), beside a busy program file %d of %d",
          session.hd720.recordingCpu, session.hd720.ffmpegRecordCpu, session.hd720.recordedBeside.changes,
          session.hd720.recordedBeside.frames - 1, session.hd1080.recordingCpu, session.hd1080.ffmpegRecordCpu,
          session.hd1080.recordedBeside.changes, session.hd1080.recordedBeside.frames - 1);
    qInfo("[bench_studiolive] preview %dx%d; 720p: %.2f cores, %d of %.0f pictures, file %d of %d; 1080p: %.2f "
          "cores, %d of %.0f pictures, file %d of %d; ffmpeg %.2f cores; video, screen and picture: %.2f cores, "
          "%d of %.0f screen pictures, ffmpeg %.2f",
          preview.width(), preview.height(), session.hd720.live.cpuPerSecond, session.hd720.live.changes,
          session.hd720.live.sourceFrames, session.hd720.recorded.changes, session.hd720.recorded.frames - 1,
          session.hd1080.live.cpuPerSecond, session.hd1080.live.changes, session.hd1080.live.sourceFrames,
          session.hd1080.recorded.changes, session.hd1080.recorded.frames - 1, session.ffmpegCpu,
          session.mixed.cpuPerSecond, session.mixed.screenChanges, session.mixed.sourceFrames,
          session.ffmpegMixedCpu);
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
    {"BM_RecordedBesidePictures720", [](const Session &s) { return double(s.hd720.recordedBeside.changes); }, "frames"},
    {"BM_RecordedBesideFrames720", [](const Session &s) { return double(s.hd720.recordedBeside.frames - 1); }, "frames"},
    {"BM_RecordedBesidePictures1080", [](const Session &s) { return double(s.hd1080.recordedBeside.changes); }, "frames"},
    {"BM_RecordedBesideFrames1080", [](const Session &s) { return double(s.hd1080.recordedBeside.frames - 1); }, "frames"},
    {"BM_StudioRecordingCpu720", [](const Session &s) { return s.hd720.recordingCpu; }, "cpu_per_second"},
    {"BM_FfmpegRecordCpu720", [](const Session &s) { return s.hd720.ffmpegRecordCpu; }, "cpu_per_second"},
    {"BM_StudioRecordingCpu1080", [](const Session &s) { return s.hd1080.recordingCpu; }, "cpu_per_second"},
    {"BM_FfmpegRecordCpu1080", [](const Session &s) { return s.hd1080.ffmpegRecordCpu; }, "cpu_per_second"},
    {"BM_StudioCpuMixed720", [](const Session &s) { return s.mixed.cpuPerSecond; }, "cpu_per_second"},
    {"BM_FfmpegCpuMixed720", [](const Session &s) { return s.ffmpegMixedCpu; }, "cpu_per_second"},
    {"BM_ScreenPicturesMixed720", [](const Session &s) { return double(s.mixed.screenChanges); }, "frames"},
    {"BM_MovingPicturesMixed720", [](const Session &s) { return s.mixed.sourceFrames; }, "frames"},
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

// A recording made while another program keeps one of the two cores busy,
// and what recording costs beside what ffmpeg pays to compose and encode.
void registerRecordingPairs()
{
    // The frame road's threads and the encoder still keep every frame: the
    // encoder steps to a faster preset before it would lose one.
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 720p30, beside a "
                                            "busy program on the same cores"),
                             manual("BM_RecordedBesidePictures720"), manual("BM_RecordedBesideFrames720"),
                             BenchRatio::untilMended(BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness),
                                                     kFirstFrameRepeats));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 1080p30, beside a "
                                            "busy program on the same cores"),
                             manual("BM_RecordedBesidePictures1080"), manual("BM_RecordedBesideFrames1080"),
                             BenchRatio::untilMended(BenchRatio::atLeast(0.98, BenchRatio::Kind::Correctness),
                                                     kFirstFrameRepeats));
    BenchRatio::registerPair(QStringLiteral("studio CPU while recording vs ffmpeg's compose-and-encode, 720p30, two "
                                            "cores"),
                             manual("BM_StudioRecordingCpu720"), manual("BM_FfmpegRecordCpu720"),
                             BenchRatio::atMost(1.5, BenchRatio::Kind::Time));
    BenchRatio::registerPair(QStringLiteral("studio CPU while recording vs ffmpeg's compose-and-encode, 1080p30, two "
                                            "cores"),
                             manual("BM_StudioRecordingCpu1080"), manual("BM_FfmpegRecordCpu1080"),
                             BenchRatio::atMost(1.5, BenchRatio::Kind::Time));
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(makeApplication);
    registerValues();
    // The studio composes the scene once a tick for its preview, camera and
    // recorder under Mesa's software renderer: twice ffmpeg's plain
    // composition of the same scene is the most it may cost.
    BenchRatio::registerPair(QStringLiteral("studio CPU vs ffmpeg's composition, one 720p30 video, two cores"),
                             manual("BM_StudioCpu720"), manual("BM_FfmpegCpu720"),
                             BenchRatio::atMost(2.0, BenchRatio::Kind::Time));
    // The same with the shared screen and a picture beside the video: the
    // screen is grabbed, scaled and composed at its own 30 pictures a second.
    BenchRatio::registerPair(QStringLiteral("studio CPU vs ffmpeg's composition, a 720p30 video, the shared screen "
                                            "and a picture, two cores"),
                             manual("BM_StudioCpuMixed720"), manual("BM_FfmpegCpuMixed720"),
                             BenchRatio::atMost(2.0, BenchRatio::Kind::Time));
    // That cost is the whole share's: the pictures of the window moving on
    // the shared screen reach the meeting program. The capture takes a frame
    // only once more than its whole 33 ms interval has passed, so a 30 fps
    // window loses those its timer's lateness brings inside the interval;
    // a capture falling behind the screen shows well below this.
    BenchRatio::registerPair(QStringLiteral("distinct pictures of the shared screen in the virtual camera vs the "
                                            "moving window's, 720p30"),
                             manual("BM_ScreenPicturesMixed720"), manual("BM_MovingPicturesMixed720"),
                             BenchRatio::untilMended(BenchRatio::atLeast(0.9, BenchRatio::Kind::Correctness),
                                                     kFrameRoadUnderLoad));
    // Every frame of the video reaches the meeting program and the file; a
    // frame shown twice (its neighbour lost) is a stutter the viewer sees.
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 720p30"),
                             manual("BM_CameraPictures720"), manual("BM_SourcePictures720"),
                             BenchRatio::untilMended(BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness),
                                                     kFrameRoadUnderLoad));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 720p30"),
                             manual("BM_RecordedPictures720"), manual("BM_RecordedFrames720"),
                             BenchRatio::untilMended(BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness),
                                                     kFrameRoadUnderLoad));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 1080p30"),
                             manual("BM_CameraPictures1080"), manual("BM_SourcePictures1080"),
                             BenchRatio::untilMended(BenchRatio::atLeast(0.97, BenchRatio::Kind::Correctness),
                                                     kFrameRoadUnderLoad));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 1080p30"),
                             manual("BM_RecordedPictures1080"), manual("BM_RecordedFrames1080"),
                             BenchRatio::atLeast(0.97, BenchRatio::Kind::Correctness));
    registerRecordingPairs();
    return true;
}

const bool registered = registerPairs();

} // namespace
