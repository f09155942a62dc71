#pragma once

#include "OutputProbe.h"

#include <QString>

#include <functional>

class StudioScene;
namespace OcuviGraphics {
class VyoGraphicsScene;
}

// One run of the frame pipeline, start to end, and what it measured.
struct PipelineResult
{
    QString error;
    OutputWindow preview;
    OutputWindow camera;
    // Camera frames the source made in the measured window, and how many
    // of them reached each end.
    int offered = 0;
    int taken = 0;   // of those, taken into the engine by a tick
    int previewCarried = 0;
    int cameraCarried = 0;
    double earlyMemoryMib = 0;
    double lateMemoryMib = 0;
    // CPU seconds per second of the process, less the virtual-camera reader
    // (another program in the studio).
    double oneSceneCpu = 0;
    double switchedAwayCpu = 0;
    double painterCpu = 0;
    double stillSceneCpu = 0;
    double stillPainterCpu = 0;
    int painterFrames = 0;
    int painterWrongSize = 0;
    // New camera frames the preview showed per second, without and with a
    // narration's caption; whether the caption was seen in the preview and
    // gone once cleared.
    double plainPreviewFps = 0;
    double captionPreviewFps = 0;
    bool captionShown = false;
    bool captionCleared = false;

    static PipelineResult failure(const QString &error)
    {
        PipelineResult result;
        result.error = error;
        return result;
    }
};

// The live scene ticks on the real canvas while its outputs are watched: a
// measured window for the frames carried and their latencies, memory early
// and late, then the CPU it takes alone and with four more scenes switched
// away. Then its ticks stop and the QPainter compositor runs on the same
// sources, still playing. Before that, the live scene's preview rate is
// measured without and with a caption, in turns. Last, a still scene (the background and a picture)
// ticks, and the compositor composes the same.
//
// Main thread only.
class PipelineSession
{
public:
    struct Schedule
    {
        int measuredTicks;
        int earlyMemoryTick;
        int lateMemoryTick;
        int cpuTicks;
        // Ticks each side of the caption comparison.
        int captionTicks;
    };

    PipelineSession(const Schedule &plan, const QString &videoPath, const QString &picturePath);
    PipelineResult run();

private:
    // Runs the event loop until the live scene has ticked that often; false
    // with the result's error set when the ticks stall.
    bool tickUntil(const OutputProbe &probe, int tick);
    bool waitFor(const std::function<bool()> &done, int timeoutMs);
    void sampleMemory(int tick);
    double cpuPerSecond(const OutputProbe &probe, int ticks);
    // The process's CPU per second while the event loop runs for that many
    // frame intervals.
    double cpuWhileRunning(int ticks);
    void measureWindow(OutputProbe &probe);
    void measureSwitchedAway(const OutputProbe &probe);
    void measureCaption(OcuviGraphics::VyoGraphicsScene &canvas, const OutputProbe &probe);
    // Ticks on with the caption shown or cleared, its text changing as a
    // narration's cues do; adds the fresh preview frames and the seconds.
    bool captionRound(OcuviGraphics::VyoGraphicsScene &canvas, const OutputProbe &probe, bool caption, int ticks,
                      double &frames, double &seconds);
    // Ticks on until shown() holds, at most a few seconds' worth.
    bool tickUntilShown(const OutputProbe &probe, const std::function<bool()> &shown);
    double measurePainter(const StudioScene &scene, bool countFrames);
    void measureStill();

    const Schedule m_plan;
    const QString m_videoPath;
    const QString m_picturePath;
    PipelineResult m_result;
};
