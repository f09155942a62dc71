// The whole studio on two cores, as on a laptop, assembled as the studio's
// main assembles it (its allocation policy and application attributes, the
// main window placed as after the sign-in, the first start's scene): the real
// main window with its canvas and preview, scene show, engine, virtual-camera
// writer and recorder, showing the first scene with a looping 1280x720 30 fps
// video (1920x1080 in a 1080p output) added to its document area over its
// background picture, then one
// with the video, the shared screen (another program's window moving on it
// beside the studio's) and a picture, a meeting program's reader on its
// virtual camera. Against it, on the same two cores in the
// same run, ffmpeg composes the same scenes and media (the video decoded,
// the moving window's region of the X display grabbed, the pictures, each
// scaled into its area over the background, converted to NV12 for the camera
// and scaled to the preview's size). Held: the studio's CPU against ffmpeg's
// for both scenes and at 1080p30, and the distinct video frames the virtual
// camera and a recording carry against the video's own, at 720p30 and at
// 1080p30; the camera's told apart by the stamp each video frame carries,
// also while a busy process shares the two cores, and the queue's writes a
// second against its rate; the same for a recording made while another busy
// program, started in a session of its own as a user's other programs are,
// shares the two cores (at 1080p against the share of real time ffmpeg keeps
// composing and encoding the scene beside the same program), the most memory the studio holds meanwhile against
// a quiet recording's and the recorder's changes of preset in any 10 s
// against one; and the studio's CPU while it records against
// ffmpeg composing the scene and encoding it as the recorder does.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "FfmpegComposition.h"
#include "LiveClips.h"
#include "LiveStudio.h"
#include "MessageCapture.h"
#include "PictureChange.h"
#include "PresetChanges.h"
#include "StampCount.h"
#include "StudioBench.h"
#include "ocuviApplication.h"
#include "vyoimage/OpenglImageManager.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <memory>

namespace {

int measureMs()
{
    return BenchRatio::shortMode() ? 3000 : 20000;
}

// A recording beside a busy program lasts long enough for the encoder's
// presets to step down and up again.
int besideMs()
{
    return BenchRatio::shortMode() ? 3000 : 60000;
}

// The players, the merge and the recorder's first frames settle first.
int warmMs()
{
    return BenchRatio::shortMode() ? 1000 : 3000;
}

// Each change of preset opens a new libx264 with a key frame of its own: a
// recording beside a neighbour changes at most once in this long.
constexpr double kChangeSpanSeconds = 10;

struct Output
{
    LiveStudio::Figures live;
    // The same while a busy process shares the two cores.
    LiveStudio::Figures liveBusy;
    FileFrames recorded;
    double recordingCpu = 0;
    double recordingPeakMib = 0;
    // Recorded while a busy program shares the cores.
    FileFrames recordedBeside;
    double besidePeakMib = 0;
    PresetChanges presetChanges;   // the recorder's own, beside the busy program
    double ffmpegRecordCpu = 0;
    // ffmpeg composing and encoding the same scene beside the same busy
    // program for as long: how far it kept up with real time.
    FfmpegCost ffmpegBeside;
    // The share of real time ffmpeg kept beside the neighbour: on a machine
    // too slow for the scene no program keeps every frame, and the studio's
    // recording is held to what ffmpeg kept.
    double keptBeside() const { return std::clamp(ffmpegBeside.keptSpeed, 0.0, 1.0); }
};

// The looping clips, one for each output size.
struct Clips
{
    QString hd720;
    QString hd1080;
    const QString &of(bool fullHd) const { return fullHd ? hd1080 : hd720; }
};

struct Session
{
    QString error;
    Output hd720;
    Output hd1080;
    LiveStudio::Figures mixed;
    double ffmpegCpu = 0;
    double ffmpegCpu1080 = 0;
    double ffmpegMixedCpu = 0;
    QString background;   // the first scene's picture
};

// Each frame carries its number as a stamp, which the camera's reader and the
// file's count tell frames apart by.
QString makeVideo(const QSize &size, QString &video)
{
    static_assert(LiveClips::kSeconds * 30 == StampCount::kLoopFrames, "the reader knows the loop's length");
    return LiveClips::make(LiveClips::folder(StudioBench::homePath()), size, video);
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

// Another program beside the studio, on this process's cores, until it goes.
class Neighbour
{
public:
    Neighbour(const QString &program, const QStringList &arguments)
    {
        // Started from this process, it would be in the studio's session,
        // which the kernel's autogroups share with the studio thread by
        // thread; a user's other program is in a session of its own, which
        // gets its half of a core however many threads the studio runs.
        // setsid replaces itself by the program: the same process.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral("setsid"), QStringList{program} + arguments);
    }
    ~Neighbour()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    Neighbour(const Neighbour &) = delete;
    Neighbour &operator=(const Neighbour &) = delete;

    bool started() { return m_process.waitForStarted(10000); }

private:
    QProcess m_process;
};

// A program that takes all of one core it can get: a shell's busy loop.
std::unique_ptr<Neighbour> busyNeighbour()
{
    return std::make_unique<Neighbour>(QStringLiteral("sh"), QStringList{"-c", "while :; do :; done"});
}

QString measureBusy(LiveStudio &studio, LiveStudio::Figures &figures)
{
    const std::unique_ptr<Neighbour> neighbour = busyNeighbour();
    if (!neighbour->started())
        return QStringLiteral("the busy neighbour did not start");
    StudioBench::stay(warmMs());
    return studio.measure(measureMs(), figures);
}

QString recordBeside(LiveStudio &studio, Output &output)
{
    const std::unique_ptr<Neighbour> neighbour = busyNeighbour();
    if (!neighbour->started())
        return QStringLiteral("the busy neighbour did not start");
    LiveStudio::Recording recording;
    MessageCapture log;
    QString error = studio.record(besideMs(), recording);
    if (error.isEmpty())
        error = output.presetChanges.read(log.messages());
    if (!error.isEmpty())
        return error;
    output.besidePeakMib = recording.peakMib;
    output.recordedBeside = countFileFrames(recording.file, LiveStudio::videoFraction());
    error = studio.discard();
    return output.recordedBeside.error.isEmpty() ? error : output.recordedBeside.error;
}

QString runOutput(LiveStudio &studio, bool fullHd, Output &output)
{
    QString error = studio.showClip(fullHd);
    if (error.isEmpty())
        error = studio.chooseOutput(fullHd);
    if (!error.isEmpty())
        return error;
    StudioBench::stay(warmMs());
    error = studio.measure(measureMs(), output.live);
    if (error.isEmpty())
        error = measureBusy(studio, output.liveBusy);
    if (!error.isEmpty())
        return error;
    LiveStudio::Recording recording;
    error = studio.record(measureMs(), recording);
    if (!error.isEmpty())
        return error;
    output.recordingCpu = recording.cpuPerSecond;
    output.recordingPeakMib = recording.peakMib;
    output.recorded = countFileFrames(recording.file, LiveStudio::videoFraction());
    error = studio.discard();
    if (error.isEmpty())
        error = output.recorded.error;
    if (!error.isEmpty())
        return error;
    return recordBeside(studio, output);
}

// Where the moving window stands on the screen.
const QRect kMovingWindow(1280, 720, 640, 360);

// Another program's window on the shared screen, beside the studio's (which
// the share leaves out), as a video plays there: 640x360, its brightness
// stepping through four levels, one step a frame at 30 fps, so each picture
// differs from the one before and from the one after next.
std::unique_ptr<Neighbour> movingWindow()
{
    return std::make_unique<Neighbour>(
        QStringLiteral("ffplay"),
        QStringList{"-loglevel", "error", "-an", "-noborder", "-left", QString::number(kMovingWindow.x()), "-top",
                    QString::number(kMovingWindow.y()), "-f", "lavfi", "-i",
                    "color=c=black:size=16x9:rate=30,format=gray,"
                    "geq=lum=40+60*mod(N\\,4),scale=640:360:flags=neighbor"});
}

QString runMixed(LiveStudio &studio, LiveStudio::Figures &figures)
{
    QString error = studio.showMixedScene(kMovingWindow);
    if (error.isEmpty())
        error = studio.chooseOutput(false);
    if (!error.isEmpty())
        return error;
    StudioBench::stay(warmMs());
    return studio.measure(measureMs(), figures);
}

// The moving window is opened for the mixed scene and left for ffmpeg's.
QString runStudio(const Clips &clips, const QString &picture, Session &session, QSize &preview,
                  std::unique_ptr<Neighbour> &moving)
{
    LiveStudio studio;
    QString error = studio.open(clips.hd720, clips.hd1080, picture);
    session.background = studio.backgroundPicture();
    if (error.isEmpty())
        error = runOutput(studio, false, session.hd720);
    preview = studio.previewSize();
    if (error.isEmpty())
        error = runOutput(studio, true, session.hd1080);
    if (!error.isEmpty())
        return error;
    moving = movingWindow();
    if (!moving->started())
        return QStringLiteral("ffplay did not start");
    return runMixed(studio, session.mixed);
}

// Only the moving window's region is grabbed: what changes on the screen,
// not the screen's whole 1920x1080 on every picture.
QString measureMixedReference(const QString &video, const QString &picture, const QSize &preview, Session &session)
{
    const QSize output(1280, 720);
    const int seconds = measureMs() / 1000;
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    const FfmpegCost three = measureFfmpeg({{ffmpegVideo(video, LiveStudio::mixedVideoArea720()),
                                             ffmpegScreenRegion(display, kMovingWindow, LiveStudio::mixedScreenArea720()),
                                             ffmpegPicture(picture, LiveStudio::mixedPictureArea720())},
                                            output,
                                            preview},
                                           seconds);
    session.ffmpegMixedCpu = three.cpuPerSecond;
    return three.error;
}

QRect scaled(const QRect &area, double factor)
{
    return QRect(qRound(area.x() * factor), qRound(area.y() * factor), qRound(area.width() * factor),
                 qRound(area.height() * factor));
}

// The first scene: its background picture, the video in the document area.
FfmpegComposition firstScene(const QString &video, const QString &background, const QSize &output,
                             const QSize &preview)
{
    const double factor = output.width() / 1280.0;
    return {{ffmpegPicture(background, QRect(QPoint(0, 0), output)),
             ffmpegVideo(video, scaled(LiveStudio::videoArea720(), factor))},
            output,
            preview};
}

// ffmpeg composing the first scene with the clip of the recording's size and
// encoding it at the recorder's bit rate for that size.
FfmpegComposition recordComposition(const Clips &clips, const QSize &preview, bool fullHd, const Session &session)
{
    FfmpegComposition recorded =
        firstScene(clips.of(fullHd), session.background, fullHd ? QSize(1920, 1080) : QSize(1280, 720), preview);
    recorded.recordKbps = fullHd ? 4500 : 2500;
    return recorded;
}

QString measureRecordReference(const Clips &clips, const QSize &preview, bool fullHd, Session &session)
{
    const FfmpegCost cost = measureFfmpeg(recordComposition(clips, preview, fullHd, session), measureMs() / 1000);
    (fullHd ? session.hd1080 : session.hd720).ffmpegRecordCpu = cost.cpuPerSecond;
    return cost.error;
}

// ffmpeg composing the 1080p scene and encoding it, beside the same busy
// program started the same way, for as long as the studio recorded beside
// it. Without the camera's and the preview's outputs, which cost it half a
// core more than the studio's: held to what the studio does besides, it
// would keep less than the studio and hide the frames the studio loses.
QString measureRecordBesideReference(const Clips &clips, const QSize &preview, Session &session)
{
    const std::unique_ptr<Neighbour> neighbour = busyNeighbour();
    if (!neighbour->started())
        return QStringLiteral("the busy neighbour did not start");
    FfmpegComposition recorded = recordComposition(clips, preview, true, session);
    recorded.recordOnly = true;
    FfmpegCost &cost = session.hd1080.ffmpegBeside;
    cost = measureFfmpeg(recorded, besideMs() / 1000);
    if (cost.error.isEmpty() && cost.keptSpeed <= 0)
        cost.error = QStringLiteral("ffmpeg told no speed beside the busy program");
    return cost.error;
}

QString measureReference(const Clips &clips, const QSize &preview, Session &session)
{
    const FfmpegCost cost =
        measureFfmpeg(firstScene(clips.hd720, session.background, QSize(1280, 720), preview), measureMs() / 1000);
    session.ffmpegCpu = cost.cpuPerSecond;
    if (!cost.error.isEmpty())
        return cost.error;
    const FfmpegCost fullHd =
        measureFfmpeg(firstScene(clips.hd1080, session.background, QSize(1920, 1080), preview), measureMs() / 1000);
    session.ffmpegCpu1080 = fullHd.cpuPerSecond;
    return fullHd.error;
}

Session runSession()
{
    Session session;
    // The clips are made on every core the run may use, before the pinning:
    // what ffmpeg takes to encode them is no part of what is measured.
    Clips clips;
    QString picture;
    session.error = makeVideo(QSize(1280, 720), clips.hd720);
    if (session.error.isEmpty())
        session.error = makeVideo(QSize(1920, 1080), clips.hd1080);
    if (session.error.isEmpty())
        session.error = makePicture(picture);
    if (session.error.isEmpty() && !BenchRatio::pinToTwoCores())
        session.error = QStringLiteral("the process cannot be pinned to two cores");
    if (session.error.isEmpty() && !OpenglImageManager::instance()->checkIsOpenGLSupport())
        session.error = QStringLiteral("no OpenGL");
    QSize preview;
    std::unique_ptr<Neighbour> moving;
    if (session.error.isEmpty())
        session.error = runStudio(clips, picture, session, preview, moving);
    settleReleasedThreads();
    if (!session.error.isEmpty())
        return session;
    // ffmpeg runs once the studio has gone, on the same two cores.
    session.error = measureMixedReference(clips.hd720, picture, preview, session);
    moving.reset();
    if (session.error.isEmpty())
        session.error = measureReference(clips, preview, session);
    if (session.error.isEmpty())
        session.error = measureRecordReference(clips, preview, false, session);
    if (session.error.isEmpty())
        session.error = measureRecordReference(clips, preview, true, session);
    if (session.error.isEmpty())
        session.error = measureRecordBesideReference(clips, preview, session);
    const StampCount &beside = session.hd1080.recordedBeside.stamps;
    qInfo("[bench_studiolive] recording: 720p %.2f cores (ffmpeg %.2f), beside a busy program file %d of %d; "
          "1080p %.2f cores (ffmpeg %.2f), beside a busy program file %d of %d, the clip's frames %d in order, "
          "%d distinct, of %d it played, %d backwards",
          session.hd720.recordingCpu, session.hd720.ffmpegRecordCpu, session.hd720.recordedBeside.changes,
          session.hd720.recordedBeside.frames - 1, session.hd1080.recordingCpu, session.hd1080.ffmpegRecordCpu,
          session.hd1080.recordedBeside.changes, session.hd1080.recordedBeside.frames - 1, beside.inOrder(),
          beside.distinct(), beside.played(), beside.backwards());
    const FfmpegCost &ffmpegBeside = session.hd1080.ffmpegBeside;
    qInfo("[bench_studiolive] ffmpeg composing and encoding 1080p beside the busy program: speed %.3fx at the "
          "end, %.3fx meanwhile, so %.3f of real time kept (%d frames in %.1f s, %.2f cores); the studio held to "
          "%.0f of the %d frames played",
          ffmpegBeside.speed, ffmpegBeside.keptSpeed, session.hd1080.keptBeside(), ffmpegBeside.frames, ffmpegBeside.wallSeconds,
          ffmpegBeside.cpuPerSecond, beside.played() * session.hd1080.keptBeside(), beside.played());
    for (const auto &[name, output] : {std::make_pair("720p", &session.hd720), std::make_pair("1080p", &session.hd1080)}) {
        qInfo("[bench_studiolive] recording %s: peak resident %.0f MiB quietly, %.0f MiB beside a busy program; "
              "%d preset changes beside it (the recorder's count), at most %d in %.0f s",
              name, output->recordingPeakMib, output->besidePeakMib, output->presetChanges.count(),
              output->presetChanges.mostWithin(kChangeSpanSeconds), kChangeSpanSeconds);
        for (const QString &change : output->presetChanges.lines())
            qInfo("[bench_studiolive]   %s", qPrintable(change));
    }
    qInfo("[bench_studiolive] preview %dx%d; 720p: %.2f cores, %d of %.0f pictures, file %d of %d; 1080p: %.2f "
          "cores, %d of %.0f pictures, file %d of %d; ffmpeg %.2f cores, at 1080p %.2f; video, screen and "
          "picture: %.2f cores, %d of %d screen pictures (%.0f at 30 fps), ffmpeg %.2f",
          preview.width(), preview.height(), session.hd720.live.cpuPerSecond, session.hd720.live.changes,
          session.hd720.live.sourceFrames, session.hd720.recorded.changes, session.hd720.recorded.frames - 1,
          session.hd1080.live.cpuPerSecond, session.hd1080.live.changes, session.hd1080.live.sourceFrames,
          session.hd1080.recorded.changes, session.hd1080.recorded.frames - 1, session.ffmpegCpu,
          session.ffmpegCpu1080, session.mixed.cpuPerSecond, session.mixed.screenChanges, session.mixed.screenShown,
          session.mixed.sourceFrames,
          session.ffmpegMixedCpu);
    for (const auto &[name, figures] : {std::make_pair("720p", &session.hd720.live),
                                        std::make_pair("720p busy", &session.hd720.liveBusy),
                                        std::make_pair("1080p", &session.hd1080.live),
                                        std::make_pair("1080p busy", &session.hd1080.liveBusy)})
        qInfo("[bench_studiolive] %s camera: %d of %d stamped frames, %d backwards, %.2f writes a second", name,
              figures->stamps, figures->stampsPlayed, figures->backwards, figures->writesPerSecond);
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
    {"BM_CameraPictures720", [](const Session &s) { return double(s.hd720.live.stamps); }, "frames"},
    {"BM_SourcePictures720", [](const Session &s) { return double(s.hd720.live.stampsPlayed); }, "frames"},
    {"BM_CameraPicturesBusy720", [](const Session &s) { return double(s.hd720.liveBusy.stamps); }, "frames"},
    {"BM_SourcePicturesBusy720", [](const Session &s) { return double(s.hd720.liveBusy.stampsPlayed); }, "frames"},
    {"BM_QueueRate720", [](const Session &s) { return s.hd720.live.writesPerSecond; }, "frames_per_second"},
    {"BM_QueueRateBusy720", [](const Session &s) { return s.hd720.liveBusy.writesPerSecond; }, "frames_per_second"},
    {"BM_RecordedPictures720", [](const Session &s) { return double(s.hd720.recorded.changes); }, "frames"},
    {"BM_RecordedFrames720", [](const Session &s) { return double(s.hd720.recorded.frames - 1); }, "frames"},
    {"BM_StudioCpu1080", [](const Session &s) { return s.hd1080.live.cpuPerSecond; }, "cpu_per_second"},
    {"BM_FfmpegCpu1080", [](const Session &s) { return s.ffmpegCpu1080; }, "cpu_per_second"},
    {"BM_CameraPictures1080", [](const Session &s) { return double(s.hd1080.live.stamps); }, "frames"},
    {"BM_SourcePictures1080", [](const Session &s) { return double(s.hd1080.live.stampsPlayed); }, "frames"},
    {"BM_CameraPicturesBusy1080", [](const Session &s) { return double(s.hd1080.liveBusy.stamps); }, "frames"},
    {"BM_SourcePicturesBusy1080", [](const Session &s) { return double(s.hd1080.liveBusy.stampsPlayed); }, "frames"},
    {"BM_QueueRate1080", [](const Session &s) { return s.hd1080.live.writesPerSecond; }, "frames_per_second"},
    {"BM_QueueRateBusy1080", [](const Session &s) { return s.hd1080.liveBusy.writesPerSecond; }, "frames_per_second"},
    {"BM_NominalRate", [](const Session &) { return 30.0; }, "frames_per_second"},
    {"BM_RecordedPictures1080", [](const Session &s) { return double(s.hd1080.recorded.changes); }, "frames"},
    {"BM_RecordedFrames1080", [](const Session &s) { return double(s.hd1080.recorded.frames - 1); }, "frames"},
    {"BM_RecordedBesidePictures720", [](const Session &s) { return double(s.hd720.recordedBeside.changes); }, "frames"},
    {"BM_RecordedBesideFrames720", [](const Session &s) { return double(s.hd720.recordedBeside.frames - 1); }, "frames"},
    {"BM_RecordedBesidePictures1080", [](const Session &s) { return double(s.hd1080.recordedBeside.changes); }, "frames"},
    {"BM_RecordedBesideFrames1080", [](const Session &s) { return double(s.hd1080.recordedBeside.frames - 1); }, "frames"},
    {"BM_RecordedBesideStamps1080", [](const Session &s) { return double(s.hd1080.recordedBeside.stamps.inOrder()); }, "frames"},
    {"BM_RecordedBesidePlayed1080", [](const Session &s) { return double(s.hd1080.recordedBeside.stamps.played()); }, "frames"},
    {"BM_FfmpegKeptBeside1080", [](const Session &s) { return s.hd1080.keptBeside(); }, "fraction"},
    // What the studio is held to beside the neighbour: what it played, or
    // its file's frames, at the share of real time ffmpeg kept.
    {"BM_RecordedBesideKeptPlayed1080",
     [](const Session &s) { return s.hd1080.recordedBeside.stamps.played() * s.hd1080.keptBeside(); }, "frames"},
    {"BM_RecordedBesideKeptFrames1080",
     [](const Session &s) { return (s.hd1080.recordedBeside.frames - 1) * s.hd1080.keptBeside(); }, "frames"},
    {"BM_RecordingPeakMib1080", [](const Session &s) { return s.hd1080.recordingPeakMib; }, "mib"},
    {"BM_RecordingBesidePeakMib1080", [](const Session &s) { return s.hd1080.besidePeakMib; }, "mib"},
    // None at all still reads as measured.
    {"BM_PresetChangesBeside1080",
     [](const Session &s) { return std::max(double(s.hd1080.presetChanges.mostWithin(kChangeSpanSeconds)), 0.001); },
     "changes"},
    {"BM_OneChange", [](const Session &) { return 1.0; }, "changes"},
    {"BM_StudioRecordingCpu720", [](const Session &s) { return s.hd720.recordingCpu; }, "cpu_per_second"},
    {"BM_FfmpegRecordCpu720", [](const Session &s) { return s.hd720.ffmpegRecordCpu; }, "cpu_per_second"},
    {"BM_StudioRecordingCpu1080", [](const Session &s) { return s.hd1080.recordingCpu; }, "cpu_per_second"},
    {"BM_FfmpegRecordCpu1080", [](const Session &s) { return s.hd1080.ffmpegRecordCpu; }, "cpu_per_second"},
    {"BM_StudioCpuMixed720", [](const Session &s) { return s.mixed.cpuPerSecond; }, "cpu_per_second"},
    {"BM_FfmpegCpuMixed720", [](const Session &s) { return s.ffmpegMixedCpu; }, "cpu_per_second"},
    {"BM_ScreenPicturesMixed720", [](const Session &s) { return double(s.mixed.screenChanges); }, "frames"},
    {"BM_MovingPicturesMixed720", [](const Session &s) { return double(s.mixed.screenShown); }, "frames"},
};

void registerValues()
{
    for (const Value &value : kValues) {
        BenchRatio::registerMeasured(
            value.benchmark, [] { return session().error; }, [value] { return value.read(session()); }, value.unit);
    }
}

QCoreApplication *makeApplication(int &argc, char **argv)
{
    ocuviApplication::prepareProcess();
    QCoreApplication *application = StudioBench::application(argc, argv, "benchlive");
    ocuviApplication::tendProcess(application);
    return application;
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
    // encoder steps to a faster preset before it would lose one, and the
    // video is decoded ahead of its clock, so a decoding thread that loses
    // the cores for a while still has the scene's next pictures ready.
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 720p30, beside a "
                                            "busy program on the same cores"),
                             manual("BM_RecordedBesidePictures720"), manual("BM_RecordedBesideFrames720"),
                             BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness));
    // At 1080p the two cores may be too slow for the scene beside the
    // neighbour: the frames are held to the share of real time ffmpeg kept
    // composing and encoding the same scene beside the same neighbour, so a
    // quiet machine still demands every frame and a starved one what ffmpeg
    // kept.
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 1080p30, beside a "
                                            "busy program on the same cores"),
                             manual("BM_RecordedBesidePictures1080"), manual("BM_RecordedBesideKeptFrames1080"),
                             BenchRatio::atLeast(0.98, BenchRatio::Kind::Correctness));
    BenchRatio::registerPair(QStringLiteral("studio CPU while recording vs ffmpeg's compose-and-encode, 720p30, two "
                                            "cores"),
                             manual("BM_StudioRecordingCpu720"), manual("BM_FfmpegRecordCpu720"),
                             BenchRatio::atMost(1.5, BenchRatio::Kind::Time));
    // The clip's frames the file shows, each once and in order, against those
    // the clip played from the first of them to the last, at the share of
    // real time ffmpeg kept beside the same neighbour: a frame lost or shown
    // out of its order is one the viewer misses.
    BenchRatio::registerPair(QStringLiteral("recording distinct frames beside a neighbour, 1080p"),
                             manual("BM_RecordedBesideStamps1080"), manual("BM_RecordedBesideKeptPlayed1080"),
                             BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness));
    // The 1080p clip decoded, the scene made once a tick for the preview, the
    // camera and the file, and x264 at the options ffmpeg is given: little
    // more than ffmpeg pays for the same.
    BenchRatio::registerPair(QStringLiteral("CPU while recording 1080p vs ffmpeg's compose-and-encode"),
                             manual("BM_StudioRecordingCpu1080"), manual("BM_FfmpegRecordCpu1080"),
                             BenchRatio::atMost(1.15, BenchRatio::Kind::Time));
    // The ladder steps down at once when encoding falls behind and up only
    // after headroom held, a change holding its ground a while whatever the
    // load: the most changes the recorder made in any 10 s of its recording
    // beside the neighbour.
    BenchRatio::registerPair(QStringLiteral("preset changes beside a neighbour per 10 s of recording vs one"),
                             manual("BM_PresetChangesBeside1080"), manual("BM_OneChange"),
                             BenchRatio::atMost(1.0, BenchRatio::Kind::Correctness));
    // The frames an encoder short of cores keeps waiting, and those the
    // scene and the video make up after a stall, are bounded and given back:
    // the most the process holds while recording beside the neighbour, the
    // encoder's change of preset included, stays near a quiet recording's.
    // Held as a resource in the full run, whose 60 s recording the bound is
    // for: a short run's 3 s recording ends at the change's own peak.
    BenchRatio::registerPair(QStringLiteral("peak resident memory recording 1080p beside a neighbour vs quietly"),
                             manual("BM_RecordingBesidePeakMib1080"), manual("BM_RecordingPeakMib1080"),
                             BenchRatio::atMost(1.1, BenchRatio::Kind::Time));
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(makeApplication);
    registerValues();
    // The studio composes the scene once a tick for its preview, camera and
    // recorder under Mesa's software renderer: one and a half times ffmpeg's
    // composition of the same scene is the most it may cost.
    BenchRatio::registerPair(QStringLiteral("studio CPU vs ffmpeg's composition, one 720p30 video, two cores"),
                             manual("BM_StudioCpu720"), manual("BM_FfmpegCpu720"),
                             BenchRatio::atMost(1.5, BenchRatio::Kind::Time));
    BenchRatio::registerPair(QStringLiteral("studio CPU vs ffmpeg's composition, one video in a 1080p30 output, two "
                                            "cores"),
                             manual("BM_StudioCpu1080"), manual("BM_FfmpegCpu1080"),
                             BenchRatio::atMost(1.5, BenchRatio::Kind::Time));
    // The same with the shared screen and a picture beside the video: the
    // screen is grabbed, scaled and composed at its own 30 pictures a second.
    // ffmpeg grabs only the moving window's region, so the screen's share is
    // not hidden behind the cost of grabbing all of it; the studio reads and
    // scales again only what changed on the screen, and pays one and a half
    // times ffmpeg's at the most.
    BenchRatio::registerPair(QStringLiteral("studio CPU vs ffmpeg's composition, a 720p30 video, the shared screen "
                                            "and a picture, two cores"),
                             manual("BM_StudioCpuMixed720"), manual("BM_FfmpegCpuMixed720"),
                             BenchRatio::atMost(1.5, BenchRatio::Kind::Time));
    // That cost is the whole share's: the pictures of the window moving on
    // the shared screen reach the meeting program. They are counted against
    // the pictures the screen itself showed meanwhile, read from the display
    // far more often than the window changes: a window that shows fewer on
    // a loaded machine is no picture the share lost. The capture keeps a
    // deadline a frame time after the one before, so its timer's lateness
    // loses no picture; a capture falling behind the screen shows well below
    // this.
    BenchRatio::registerPair(QStringLiteral("distinct pictures of the shared screen in the virtual camera vs the "
                                            "pictures the screen showed, 720p30"),
                             manual("BM_ScreenPicturesMixed720"), manual("BM_MovingPicturesMixed720"),
                             BenchRatio::atLeast(0.9, BenchRatio::Kind::Correctness));
    // Every frame of the video reaches the meeting program and the file; a
    // frame shown twice (its neighbour lost) is a stutter the viewer sees.
    // The camera's frames are told apart by the stamp each video frame
    // carries, against the video's frames from the first stamp seen to the
    // last: never above 1.
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 720p30"),
                             manual("BM_CameraPictures720"), manual("BM_SourcePictures720"),
                             BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness));
    // A browser or a meeting program beside the studio: the frame threads
    // still take what they need.
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 720p30, a "
                                            "busy process on the same two cores"),
                             manual("BM_CameraPicturesBusy720"), manual("BM_SourcePicturesBusy720"),
                             BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 1080p30, a "
                                            "busy process on the same two cores"),
                             manual("BM_CameraPicturesBusy1080"), manual("BM_SourcePicturesBusy1080"),
                             BenchRatio::atLeast(0.98, BenchRatio::Kind::Correctness));
    // The queue is written at its rate, a frame a frame time: never faster,
    // whatever the load (bursts and repeats), and not slower while the
    // machine keeps up.
    const struct
    {
        const char *benchmark;
        const char *output;
    } rates[] = {{"BM_QueueRate720", "720p30"},
                 {"BM_QueueRateBusy720", "720p30, a busy process on the same two cores"},
                 {"BM_QueueRate1080", "1080p30"},
                 {"BM_QueueRateBusy1080", "1080p30, a busy process on the same two cores"}};
    for (const auto &rate : rates) {
        const QString label = QStringLiteral("virtual-camera queue writes a second vs its 30 fps, %1")
                                  .arg(QLatin1String(rate.output));
        BenchRatio::registerPair(label + QStringLiteral(", at most"), manual(rate.benchmark),
                                 manual("BM_NominalRate"), BenchRatio::atMost(1.01, BenchRatio::Kind::Correctness));
        BenchRatio::registerPair(label + QStringLiteral(", at least"), manual(rate.benchmark),
                                 manual("BM_NominalRate"), BenchRatio::atLeast(0.99, BenchRatio::Kind::Time));
    }
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 720p30"),
                             manual("BM_RecordedPictures720"), manual("BM_RecordedFrames720"),
                             BenchRatio::atLeast(0.99, BenchRatio::Kind::Correctness));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the virtual camera vs the video's, 1080p30"),
                             manual("BM_CameraPictures1080"), manual("BM_SourcePictures1080"),
                             BenchRatio::atLeast(0.98, BenchRatio::Kind::Correctness));
    BenchRatio::registerPair(QStringLiteral("distinct video frames in the recording vs its frames, 1080p30"),
                             manual("BM_RecordedPictures1080"), manual("BM_RecordedFrames1080"),
                             BenchRatio::atLeast(0.97, BenchRatio::Kind::Correctness));
    registerRecordingPairs();
    return true;
}

const bool registered = registerPairs();

} // namespace
