// The studio's frame pipeline end to end at 1280x720 and 30 fps, pinned to
// two cores as on a laptop: a camera-like source (with the look the studio
// gives a camera), a shared screen, a playing video and a picture through the
// real canvas, engine, preview and virtual-camera writer. Each camera frame
// carries its number, so the preview and a virtual-camera reader see which
// frame arrived and when. Against it, in the same run, a plain QPainter
// compositor takes the same sources into a preview widget and an NV12 frame;
// then the same for a still scene (the background and a picture). Its CPU
// pairs hold the pipeline alone; the whole studio against ffmpeg is
// bench_studiolive's.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "PipelineSession.h"

#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"
#include "vyoimage/OpenglImageManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr double kLatencyBudgetTicks = 2;
constexpr int kFixtureTimeoutMs = 60000;

PipelineSession::Schedule schedule()
{
    // Five seconds of frames carried even in the short run, so the 2 % a
    // stall may take is more than a single frame.
    if (BenchRatio::shortMode())
        return {150, 60, 120, 30, 120};
    return {600, 300, 3000, 300, 1200};
}

// An H.264 clip longer than a loop of the short run, and a logo.
QString makeFixtures(const QTemporaryDir &dir, QString &video, QString &picture)
{
    if (!dir.isValid())
        return QStringLiteral("no temporary folder");
    picture = dir.filePath(QStringLiteral("logo.png"));
    QImage logo(480, 270, QImage::Format_ARGB32);
    logo.fill(QColor(250, 250, 250, 220));
    QPainter(&logo).fillRect(40, 40, 400, 190, QColor(200, 40, 60));
    if (!logo.save(picture))
        return QStringLiteral("the logo was not saved");
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return QStringLiteral("no ffmpeg tool to make the video");
    video = dir.filePath(QStringLiteral("clip-720p30.mp4"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                           QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("testsrc2=size=1280x720:rate=30"), QStringLiteral("-t"),
                           QStringLiteral("6"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                           QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
                           QStringLiteral("yuv420p"), QStringLiteral("-y"), video});
    const bool finished = process.waitForFinished(kFixtureTimeoutMs);
    if (!finished)
        process.kill();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("ffmpeg made no video: %1").arg(QString::fromLocal8Bit(process.readAll()).right(300));
    return {};
}

PipelineResult runSession()
{
    if (!BenchRatio::pinToTwoCores())
        return PipelineResult::failure(QStringLiteral("the process cannot be pinned to two cores"));
    if (!OpenglImageManager::instance()->checkIsOpenGLSupport())
        return PipelineResult::failure(QStringLiteral("no OpenGL"));
    QTemporaryDir dir;
    QString video;
    QString picture;
    const QString error = makeFixtures(dir, video, picture);
    if (!error.isEmpty())
        return PipelineResult::failure(error);
    PipelineResult result = PipelineSession(schedule(), video, picture).run();
    settleReleasedThreads();
    VirtualCamWorker::releaseSharedQueue();
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
    return result;
}

double p95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(values.size() * 0.95))];
}

// Held in every run: frames of the right size really arrive at both ends.
void checkRun(const PipelineResult &result)
{
    BenchRatio::check(result.error.isEmpty(), QStringLiteral("the pipeline ran: %1").arg(result.error));
    if (!result.error.isEmpty())
        return;
    const std::pair<const char *, const OutputWindow *> ends[] = {{"preview", &result.preview},
                                                                  {"virtual camera", &result.camera}};
    for (const auto &end : ends) {
        BenchRatio::check(end.second->newFrames > 0,
                          QStringLiteral("camera frames reached the %1").arg(QLatin1String(end.first)));
        BenchRatio::check(end.second->wrongSize == 0, QStringLiteral("every %1 frame is 1280x720 (%2 are not)")
                                                          .arg(QLatin1String(end.first))
                                                          .arg(end.second->wrongSize));
        BenchRatio::check(end.second->backwards == 0, QStringLiteral("the %1 shows the frames in order (%2 went back)")
                                                          .arg(QLatin1String(end.first))
                                                          .arg(end.second->backwards));
    }
    BenchRatio::check(result.captionShown, QStringLiteral("the caption shows in the preview"));
    BenchRatio::check(result.captionCleared, QStringLiteral("the caption is gone from the preview once cleared"));
    BenchRatio::check(result.painterFrames > 0 && result.painterWrongSize == 0,
                      QStringLiteral("the QPainter compositor composed 1280x720 frames"));
}

const PipelineResult &session()
{
    static const PipelineResult result = runSession();
    static const bool checked = (checkRun(result), true);
    Q_UNUSED(checked)
    return result;
}

// The run happens once, in the first benchmark; each reports one value.
void report(benchmark::State &state, double value, const char *unit)
{
    BenchRatio::reportMeasured(state, session().error, value, unit);
}

// Arrivals without a readable stamp are shown beside the count.
void reportCarried(benchmark::State &state, int carried, const OutputWindow &end)
{
    report(state, carried, "frames");
    state.counters["unreadable"] = end.unreadable;
}

void BM_PreviewCarried(benchmark::State &state)
{
    reportCarried(state, session().previewCarried, session().preview);
}

void BM_CameraCarried(benchmark::State &state)
{
    reportCarried(state, session().cameraCarried, session().camera);
}

void BM_CameraOffered(benchmark::State &state)
{
    report(state, session().offered, "frames");
}

void BM_PreviewLatencyP95(benchmark::State &state)
{
    report(state, p95(session().preview.latencyTicks), "ticks");
}

void BM_CameraLatencyP95(benchmark::State &state)
{
    report(state, p95(session().camera.latencyTicks), "ticks");
}

void BM_LatencyBudget(benchmark::State &state)
{
    report(state, kLatencyBudgetTicks, "ticks");
}

void BM_PainterCpu(benchmark::State &state)
{
    report(state, session().painterCpu, "cpu_per_second");
}

void BM_StillSceneCpu(benchmark::State &state)
{
    report(state, session().stillSceneCpu, "cpu_per_second");
}

void BM_StillPainterCpu(benchmark::State &state)
{
    report(state, session().stillPainterCpu, "cpu_per_second");
}

void BM_SwitchedAwayCpu(benchmark::State &state)
{
    report(state, session().switchedAwayCpu, "cpu_per_second");
}

void BM_OneSceneCpu(benchmark::State &state)
{
    report(state, session().oneSceneCpu, "cpu_per_second");
}

void BM_CaptionPreviewFps(benchmark::State &state)
{
    report(state, session().captionPreviewFps, "frames_per_second");
}

void BM_PlainPreviewFps(benchmark::State &state)
{
    report(state, session().plainPreviewFps, "frames_per_second");
}

void BM_LateResidentMemory(benchmark::State &state)
{
    report(state, session().lateMemoryMib, "MiB");
}

void BM_EarlyResidentMemory(benchmark::State &state)
{
    report(state, session().earlyMemoryMib, "MiB");
}

QCoreApplication *makeApplication(int &argc, char **argv)
{
    // Never the running studio's queue.
    qputenv("OCUVI_VCAM_SHM_PREFIX", qgetenv("OCUVI_TEST_SHM_PREFIX") + "benchfp" + QByteArray::number(getpid()) + '_');
    return benchWidgetApplication(argc, argv);
}

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

BENCHMARK(BM_PreviewCarried)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CameraCarried)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CameraOffered)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PreviewLatencyP95)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CameraLatencyP95)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LatencyBudget)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PainterCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StillSceneCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StillPainterCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SwitchedAwayCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_OneSceneCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CaptionPreviewFps)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PlainPreviewFps)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LateResidentMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EarlyResidentMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

bool registerPairs()
{
    BenchRatio::setApplicationFactory(makeApplication);
    const PipelineSession::Schedule plan = schedule();
    // Every frame the camera makes reaches both ends, in order: the canvas
    // tick takes it in, the channel hands it over, the merge of the same
    // tick shows it. The camera keeps its own clock, as a sensor does, and
    // each frame it made in the window is looked for by its stamp; a tick
    // that comes late takes the frame the camera keeps for it on the next
    // frame time. 2 % allows a stall of the machine.
    BenchRatio::registerPair(QStringLiteral("camera frames carried to the preview vs offered"),
                             manual("BM_PreviewCarried"), manual("BM_CameraOffered"),
                             BenchRatio::atLeast(0.98, BenchRatio::Kind::Correctness));
    BenchRatio::registerPair(QStringLiteral("camera frames carried to the virtual camera vs offered"),
                             manual("BM_CameraCarried"), manual("BM_CameraOffered"),
                             BenchRatio::atLeast(0.98, BenchRatio::Kind::Correctness));
    // What the pipeline costs on top of drawing the scene: the merge under
    // Mesa's software renderer, the read-back, the NV12 frame and the GL
    // preview, against QPainter, swscale and a raster preview on the same
    // sources, the sources' own work on both sides. The whole studio's cost
    // against ffmpeg's is bench_studiolive's.
    BenchRatio::registerPair(QStringLiteral("pipeline CPU vs the QPainter compositor's, same live scene"),
                             manual("BM_OneSceneCpu"), manual("BM_PainterCpu"),
                             BenchRatio::atMost(2.0, BenchRatio::Kind::Time));
    // A scene that does not change is not merged again: its outputs keep
    // their pictures, while the compositor draws every frame.
    BenchRatio::registerPair(QStringLiteral("pipeline CPU vs the QPainter compositor's, still scene"),
                             manual("BM_StillSceneCpu"), manual("BM_StillPainterCpu"),
                             BenchRatio::atMost(0.3, BenchRatio::Kind::Time));
    // A camera frame shows within two ticks of the tick that took it in:
    // the tick waits for its own merge, so most show within that tick.
    BenchRatio::registerPair(QStringLiteral("tick-to-preview latency p95 vs %1 ticks").arg(kLatencyBudgetTicks),
                             manual("BM_PreviewLatencyP95"), manual("BM_LatencyBudget"),
                             BenchRatio::atMost(1, BenchRatio::Kind::Time));
    BenchRatio::registerPair(QStringLiteral("tick-to-virtual-camera latency p95 vs %1 ticks").arg(kLatencyBudgetTicks),
                             manual("BM_CameraLatencyP95"), manual("BM_LatencyBudget"),
                             BenchRatio::atMost(1, BenchRatio::Kind::Time));
    // Scenes switched away hold their threads and pictures but tick nothing:
    // four of them may cost a little bookkeeping, no more.
    BenchRatio::registerPair(QStringLiteral("process CPU with four switched-away scenes vs one scene"),
                             manual("BM_SwitchedAwayCpu"), manual("BM_OneSceneCpu"),
                             BenchRatio::atMost(1.15, BenchRatio::Kind::Time));
    // The caption is rendered only when its text or size changes; the tick
    // hands the stored picture over, one more layer in the same merge.
    BenchRatio::registerPair(QStringLiteral("preview frames per second with a caption vs without, same scene"),
                             manual("BM_CaptionPreviewFps"), manual("BM_PlainPreviewFps"),
                             BenchRatio::atLeast(0.9, BenchRatio::Kind::Time));
    // A loop that runs for hours holds its memory.
    BenchRatio::registerPair(QStringLiteral("resident memory after %1 ticks vs after %2")
                                 .arg(plan.lateMemoryTick)
                                 .arg(plan.earlyMemoryTick),
                             manual("BM_LateResidentMemory"), manual("BM_EarlyResidentMemory"),
                             BenchRatio::atMost(1.05, BenchRatio::Kind::Correctness));
    return true;
}

const bool registered = registerPairs();

} // namespace
