/*
 * Measures a live scene and a plain painter in a fixed order and gathers the figures in m_result.
 * run starts the scene with a probe, waits for stamps at both ends, then takes the frame window,
 * the cost of scenes switched away from, the caption comparison, the painter on the same sources
 * and last a still scene. The waits process events themselves, because the preview's ticks arrive
 * through the event loop. An error text in m_result keeps the later steps from running.
 */
#include "PipelineSession.h"

#include "PainterCompositor.h"
#include "StampedCameraSource.h"
#include "StudioScene.h"

#include "BenchRatio.h"

#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsSubtitleItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>


namespace {

constexpr int kSessionFps = 30;
constexpr int kStartTimeoutMs = 30000;
constexpr int kStallMs = 10000;
constexpr int kSettleTicks = kSessionFps;
constexpr int kSwitchedAwayScenes = 4;
// A narration's cue lasts about three seconds.
constexpr int kCueTicks = 3 * kSessionFps;
// Turns of the caption comparison, each side.
constexpr int kCaptionRounds = 2;
constexpr int kCaptionSettleTicks = 3;
// A caption shows in the preview, or leaves it, within two seconds.
constexpr int kCaptionShowTicks = 2 * kSessionFps;

const char *const kCues[] = {
    "Today we look at how the light falls on the water",
    "and why the colours change through the afternoon, from a clear blue to gold",
    "Watch the reflections near the shore",
};

// The share of the caption's white fill that shows white in the preview.
double captionCoverage(const OcuviGraphics::VyoGraphicsScene &canvas, const QImage &caption)
{
    const QImage shown = canvas.showPixmapItem() ? canvas.showPixmapItem()->currentImage() : QImage();
    // The two pictures are compared pixel by pixel, which needs equal sizes.
    if (caption.isNull() || shown.size() != caption.size())
        return 0;
    int fill = 0;
    int white = 0;
    for (int y = 0; y < caption.height(); y += 2)
        for (int x = 0; x < caption.width(); x += 2) {
            const QColor c = caption.pixelColor(x, y);
            // Only opaque, nearly white pixels are the fill; soft edges and the outline would
            // blend with the picture behind.
            if (c.alpha() < 255 || c.red() < 250 || c.green() < 250 || c.blue() < 250)
                continue;
            ++fill;
            const QColor s = shown.pixelColor(x, y);
            // The preview is judged more loosely than the caption, above 230 against 250 and up,
            // so small changes of value on the way still pass as white.
            white += s.red() > 230 && s.green() > 230 && s.blue() > 230 ? 1 : 0;
        }
    // With 100 sampled fill pixels or fewer the share is given as 0. Otherwise 475 white of 500
    // give 0.95.
    return fill > 100 ? double(white) / fill : 0;
}

int ticksMs(int ticks)
{
    // 45 ticks give 1500 ms.
    return ticks * 1000 / kSessionFps;
}

}

PipelineSession::PipelineSession(const Schedule &plan, const QString &videoPath, const QString &picturePath)
    : m_plan(plan)
    , m_videoPath(videoPath)
    , m_picturePath(picturePath)
{
}

PipelineResult PipelineSession::run()
{
    {
        StudioScene live(QStringLiteral("scene-live"), m_videoPath, m_picturePath, true);
        if (!live.error().isEmpty())
            return PipelineResult::failure(live.error());
        {
            // The probe refers to the scene's canvas and camera, so its block ends first. That
            // also ends the reader thread before the painter's CPU is measured, where nothing
            // subtracts it.
            OutputProbe probe(live.canvas(), live.camera());
            live.start();
            const bool started = waitFor([&] { return probe.previewShowedStamp() && probe.cameraShowedStamp(); },
                                         kStartTimeoutMs);
            if (!started)
                return PipelineResult::failure(
                    QStringLiteral("no camera frame reached both the preview and the virtual camera"));
            // One second of ticks passes after the first stamps, so the start itself stays out of
            // the window.
            if (!tickUntil(probe, probe.ticks() + kSettleTicks))
                return m_result;
            measureWindow(probe);
            // Waiting for this tick gets the late memory sample taken while the live scene is the
            // only one; the next step adds four more.
            if (m_result.error.isEmpty() && tickUntil(probe, m_plan.lateMemoryTick))
                measureSwitchedAway(probe);
            if (m_result.error.isEmpty())
                measureCaption(live.canvas(), probe);
        }
        if (!m_result.error.isEmpty())
            return m_result;
        // Without this the scene's own compositing would be counted in the painter's CPU.
        live.stopTicks();
        m_result.painterCpu = measurePainter(live, true);
    }
    // The live scene has been destroyed by here, so its sources add nothing to the still scene's
    // figures.
    if (m_result.error.isEmpty())
        measureStill();
    return m_result;
}

bool PipelineSession::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Ticks are counted in a queued slot, so they move on only while events are processed
        // here. The short sleep keeps the wait from using up a core that the CPU figures would
        // count.
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

// Waits tick by tick, so the 10 second limit applies to a single stall and not to the whole wait,
// and memory can be sampled on the way. It returns true at once for a tick already passed; false
// means that the error is set.
bool PipelineSession::tickUntil(const OutputProbe &probe, int tick)
{
    while (probe.ticks() < tick) {
        const int before = probe.ticks();
        const bool ticked = waitFor([&] { return probe.ticks() > before; }, kStallMs);
        sampleMemory(probe.ticks());
        if (!ticked) {
            m_result.error = QStringLiteral("the live scene stopped ticking at tick %1").arg(before);
            return false;
        }
    }
    return true;
}

void PipelineSession::sampleMemory(int tick)
{
    // Each figure is taken once, at the first sample on or after its tick; a value above 0 marks
    // it as taken.
    if (m_result.earlyMemoryMib <= 0 && tick >= m_plan.earlyMemoryTick)
        m_result.earlyMemoryMib = BenchRatio::residentMib();
    if (m_result.lateMemoryMib <= 0 && tick >= m_plan.lateMemoryTick)
        m_result.lateMemoryMib = BenchRatio::residentMib();
}

// The frames the camera makes in the window are looked for at both ends by
// their stamps; the ends are watched on until they show the last of them
// (or a later one), two seconds at most. A frame made before the window
// does not count.
void PipelineSession::measureWindow(OutputProbe &probe)
{
    // The number made so far is also the number of the next frame. With 100 made here and 160 at
    // the end, offered is 60 and the stamps looked for run from 100 to 159.
    const int first = probe.cameraFramesMade();
    probe.setMeasuring(true);
    bool ticked = tickUntil(probe, probe.ticks() + m_plan.measuredTicks);
    m_result.offered = probe.cameraFramesMade() - first;
    const int last = first + m_result.offered - 1;
    // A last frame that does not show in time leaves the error empty, and the window still counts
    // with that frame missing. Only a scene that stopped ticking discards it.
    ticked = ticked && (tickUntilShown(probe, [&] { return probe.bothShowed(last); }) || m_result.error.isEmpty());
    probe.setMeasuring(false);
    if (!ticked)
        return;
    m_result.preview = probe.preview();
    m_result.camera = probe.camera();
    m_result.previewCarried = m_result.preview.carried(first, m_result.offered);
    m_result.cameraCarried = m_result.camera.carried(first, m_result.offered);
    // Where a frame went missing: before the tick took it, or after.
    m_result.taken = probe.cameraFramesTaken(first, m_result.offered);
    qInfo("[bench_framepipeline] camera frames: %d made, %d taken by a tick, %d in the preview, %d in the virtual "
          "camera", m_result.offered, m_result.taken, m_result.previewCarried, m_result.cameraCarried);
}

double PipelineSession::cpuPerSecond(const OutputProbe &probe, int ticks)
{
    QElapsedTimer wall;
    wall.start();
    // The reader's time is taken off both readings, so their difference leaves it out. 3 CPU
    // seconds over 10 seconds of wall time give 0.3.
    const double cpu = BenchRatio::processCpuSeconds() - probe.readerCpuSeconds();
    // The 0 is no measurement: tickUntil has set the error by then.
    if (!tickUntil(probe, probe.ticks() + ticks))
        return 0;
    const double used = BenchRatio::processCpuSeconds() - probe.readerCpuSeconds() - cpu;
    return used / (double(wall.nsecsElapsed()) / 1e9);
}

double PipelineSession::cpuWhileRunning(int ticks)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = BenchRatio::processCpuSeconds();
    // For phases without a probe, whose ticks can't be counted, so the length comes from the wall
    // clock. The limit lies a second beyond the goal, so the goal normally ends the wait.
    waitFor([&] { return wall.elapsed() >= ticksMs(ticks); }, ticksMs(ticks) + 1000);
    return (BenchRatio::processCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
}

void PipelineSession::measureSwitchedAway(const OutputProbe &probe)
{
    // Taken before the other scenes exist, as the figure that switchedAwayCpu is compared with.
    m_result.oneSceneCpu = cpuPerSecond(probe, m_plan.cpuTicks);
    // Holds the scenes until the function returns, so they are all still there during the second
    // CPU reading.
    std::vector<std::unique_ptr<StudioScene>> away;
    for (int i = 0; i < kSwitchedAwayScenes; ++i) {
        away.push_back(std::make_unique<StudioScene>(QStringLiteral("scene-away-%1").arg(i), m_videoPath,
                                                     m_picturePath, false));
        if (!away.back()->error().isEmpty()) {
            m_result.error = away.back()->error();
            return;
        }
        away.back()->start();
    }
    // The scenes run for a second before they are switched away, and another second passes before
    // the CPU is read, so neither starting nor switching falls into the figure.
    if (!tickUntil(probe, probe.ticks() + kSettleTicks))
        return;
    for (const auto &scene : away)
        scene->switchAway();
    if (!tickUntil(probe, probe.ticks() + kSettleTicks))
        return;
    m_result.switchedAwayCpu = cpuPerSecond(probe, m_plan.cpuTicks);
}

// The caption is rendered when its text changes and handed over unchanged
// on the other ticks, so it may cost the preview little. In turns, so a
// change of the machine's load falls on both sides.
void PipelineSession::measureCaption(OcuviGraphics::VyoGraphicsScene &canvas, const OutputProbe &probe)
{
    double plainFrames = 0;
    double plainSeconds = 0;
    double captionFrames = 0;
    double captionSeconds = 0;
    // 600 caption ticks give rounds of 300, two without and two with the caption, so each side is
    // watched for 600 ticks.
    const int ticks = m_plan.captionTicks / kCaptionRounds;
    for (int round = 0; round < kCaptionRounds; ++round) {
        if (!captionRound(canvas, probe, false, ticks, plainFrames, plainSeconds)
            || !captionRound(canvas, probe, true, ticks, captionFrames, captionSeconds))
            return;
    }
    // The rate comes from summed frames and seconds, so a round weighs by its length.
    m_result.plainPreviewFps = plainSeconds > 0 ? plainFrames / plainSeconds : 0;
    m_result.captionPreviewFps = captionSeconds > 0 ? captionFrames / captionSeconds : 0;
    // The caption still shown: the preview carries it, then loses it, each
    // within the ticks a loaded machine may take to show a change.
    const QImage caption = canvas.subtitleItem() ? canvas.subtitleItem()->subtitlePicture() : QImage();
    m_result.captionShown = tickUntilShown(probe, [&] { return captionCoverage(canvas, caption) > 0.9; });
    // The caption's picture was fetched before this because the check for its leaving still
    // compares against it.
    canvas.clearSubtitleItem();
    m_result.captionCleared = tickUntilShown(probe, [&] { return captionCoverage(canvas, caption) < 0.1; });
}

bool PipelineSession::tickUntilShown(const OutputProbe &probe, const std::function<bool()> &shown)
{
    // The condition is tested before each wait, so one that already holds costs no tick. A false
    // result can mean that 60 ticks ran out, which sets no error, or that the scene stalled, which
    // does.
    const int end = probe.ticks() + kCaptionShowTicks;
    while (!shown()) {
        if (probe.ticks() >= end || !tickUntil(probe, probe.ticks() + 1))
            return false;
    }
    return true;
}

bool PipelineSession::captionRound(OcuviGraphics::VyoGraphicsScene &canvas, const OutputProbe &probe, bool caption,
                                   int ticks, double &frames, double &seconds)
{
    // Only a plain round clears the caption. The last round is a caption one, so its text is still
    // up when measureCaption looks for it.
    if (!caption)
        canvas.clearSubtitleItem();
    // Keeps the change from the round before out of the timed part.
    if (!tickUntil(probe, probe.ticks() + kCaptionSettleTicks))
        return false;
    const int freshBefore = probe.previewFreshFrames();
    const int end = probe.ticks() + ticks;
    QElapsedTimer wall;
    wall.start();
    for (int cue = 0; probe.ticks() < end; ++cue) {
        if (caption)
            canvas.createSubtitleItem(QString::fromUtf8(kCues[cue % std::size(kCues)]));
        // The last cue is cut short at the end of the round: 200 ticks are split into 90, 90 and
        // 20.
        if (!tickUntil(probe, std::min(end, probe.ticks() + kCueTicks)))
            return false;
    }
    // Adds to the caller's totals, which run on over the rounds of one side.
    frames += probe.previewFreshFrames() - freshBefore;
    seconds += double(wall.nsecsElapsed()) / 1e9;
    return true;
}

// The scene's ticks are stopped; its sources still run, as they do for the
// studio's own measurement.
double PipelineSession::measurePainter(const StudioScene &scene, bool countFrames)
{
    PainterCompositor painter(scene.layers());
    if (!painter.error().isEmpty()) {
        m_result.error = painter.error();
        return 0;
    }
    painter.start();
    // The painter runs for a second first, so showing the widget and the first pictures stay out
    // of the CPU figure.
    cpuWhileRunning(kSettleTicks);
    painter.setMeasuring(countFrames);
    const double cpu = cpuWhileRunning(m_plan.cpuTicks);
    painter.setMeasuring(false);
    painter.stop();
    // Read after stop has joined the worker, since the counters are plain ints that it writes.
    if (countFrames) {
        m_result.painterFrames = painter.newFrames();
        m_result.painterWrongSize = painter.wrongSize();
    }
    return cpu;
}

void PipelineSession::measureStill()
{
    StudioScene still(QStringLiteral("scene-still"), m_videoPath, m_picturePath, true, StudioScene::Content::Still);
    if (!still.error().isEmpty()) {
        m_result.error = still.error();
        return;
    }
    still.start();
    cpuWhileRunning(kSettleTicks);
    // No probe runs here, so the CPU of the whole process is taken and no reader has to be
    // subtracted.
    m_result.stillSceneCpu = cpuWhileRunning(m_plan.cpuTicks);
    still.stopTicks();
    // Frames are not counted, which also keeps painterFrames and painterWrongSize from the live
    // scene as they are.
    m_result.stillPainterCpu = measurePainter(still, false);
}
